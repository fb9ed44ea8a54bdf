// The tests' main: the programs' application object (offscreen unless told
// otherwise), German locale, Qt's German texts and the programs' font
// stand-ins, and the development mode on, so that a failure that the program
// would skip shows in the test instead of vanishing (a failure that reaches
// the event loop shows as an unexpected error report).
#include "platform/abbau.h"
#include "platform/anwendung.h"
#include "platform/oberflaeche.h"
#include "support/qtklasse.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QWidget>

namespace {

// Every window of ours (a dialog or main window) that a test shows carries
// its teardown in its type: one derived from a Qt class alone fails the test
// that shows it. (Qt's own windows, and a test's windows without a class of
// their own, have Qt's meta-objects; a control that a test shows on its own
// is no window of the program.)
class FensterPruefer : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        const bool fensterArt = w->inherits("QDialog") || w->inherits("QMainWindow");
        if (w->isWindow() && fensterArt && !testing_rz::klasseVonQt(w->metaObject()) && !dynamic_cast<plat::Fenster*>(w))
            ADD_FAILURE() << "the window " << w->metaObject()->className() << " is shown without plat::Fenster";
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("RURADIZO_ENTWICKLUNG", "1");
    // A machine without a printer queue, as most desktops are, whatever this
    // one has: CUPS is asked at a server that is not there.
    qputenv("CUPS_SERVER", "/nonexistent/ruradizo-tests/cups.sock");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    plat::Anwendung app(argc, argv);
    plat::deutscheOberflaeche();
    app.installEventFilter(new FensterPruefer(&app));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
