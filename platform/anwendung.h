#pragma once
// The application object of both programs (and of the tests): no failure
// leaves an event handler. Qt is not exception-safe across its event
// delivery, so a failure that escapes a slot, an event or a timer would end
// the process and lose every unsaved card. Here it is reported, the event is
// dropped, and the program goes on. For the same reason a write beyond the
// file-size limit fails with its error instead of ending the process.
#include <QApplication>
#include <exception>
#include <functional>

namespace plat {

class Anwendung : public QApplication {
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

// Tells the user in a message box what the file code took back of a save
// that was killed (on the error output when nobody is there). Each
// application object installs it as the receiver of those notes
// (setZuruecknahmeMelder); a window that tells it its own way passes on to
// it once it is gone.
void zuruecknahmeMelden(const QString& hinweis);

// Who reports a failure that reached the event loop (the common error
// report installs itself). Without one, a plain message box tells it.
void setEreignisFehlerMelder(std::function<void(const std::exception_ptr&)> melder);

} // namespace plat
