#include "platform/anwendung.h"

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/fensterrahmen.h"
#include "platform/terminate.h"

#include <QEvent>
#include <QTimer>

#include <csignal>

namespace plat {

namespace {

std::function<void(const std::exception_ptr&)>& melder()
{
    static std::function<void(const std::exception_ptr&)> f;
    return f;
}

// True while a failure is being reported: the report's own loop delivers
// further events (a timer that fails at every tick), whose failures are
// dropped instead of stacking one report on the other.
bool g_meldetGerade = false;

void melden(const std::exception_ptr& fehler)
{
    if (g_meldetGerade) {
        try {
            std::rethrow_exception(fehler);
        } catch (const std::exception& e) {
            qWarning("Fehler während einer Fehlermeldung übergangen: %s", e.what());
        }
        return;
    }
    g_meldetGerade = true;
    try {
        if (melder()) {
            melder()(fehler);
        } else {
            try {
                std::rethrow_exception(fehler);
            } catch (const std::exception& e) {
                MsgBox(QString::fromLocal8Bit(e.what()), vbOKOnly | vbExclamation);
            }
        }
    } catch (const ProgrammBeendet&) {
        g_meldetGerade = false;
        throw;
    } catch (const std::exception& e) {
        qWarning("Fehler beim Melden eines Fehlers: %s", e.what());
    }
    g_meldetGerade = false;
}

} // namespace

Anwendung::Anwendung(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // A write beyond the file-size limit (ulimit -f) must fail with its
    // error, to be reported with the cards still in the list, instead of
    // ending the process by the signal's default.
    struct sigaction ignorieren = {};
    ignorieren.sa_handler = SIG_IGN;
    sigemptyset(&ignorieren.sa_mask);
    ::sigaction(SIGXFSZ, &ignorieren, nullptr);
    // Every window of the program opens, and comes back from maximised,
    // wholly on the screen.
    fensterImSchirmHalten(this);
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis)
{
    std::exception_ptr fehler;
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const RtError&) {
        fehler = std::current_exception();
    } catch (const std::exception&) {
        fehler = std::current_exception();
    }
    // The ending of the program (ProgrammBeendet) is no failure: it passes.
    if (ereignis->type() == QEvent::Paint || ereignis->type() == QEvent::UpdateRequest)
        // No dialog inside a paint: the report comes right after it.
        QTimer::singleShot(0, this, [fehler] { melden(fehler); });
    else
        melden(fehler);
    return false;
}

void setEreignisFehlerMelder(std::function<void(const std::exception_ptr&)> f)
{
    melder() = std::move(f);
}

} // namespace plat
