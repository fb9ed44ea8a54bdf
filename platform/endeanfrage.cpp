#include "platform/endeanfrage.h"

#include "platform/dialogs.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

namespace {

int g_paar[2] = {-1, -1};
// Set by the signal, cleared once the event loop has taken the request.
volatile sig_atomic_t g_gekommen = 0;

std::function<void()>& anfrage()
{
    static std::function<void()> f;
    return f;
}

// Nobody answers from now on: the boxes open now close with the answer for
// nobody, so that a save waiting in one of them goes on and the run can end.
void anfragen()
{
    niemandDaSetzen();
    if (anfrage())
        anfrage()();
}

// Only what is safe inside a signal handler: one byte into the pipe; the
// event loop does the rest.
void signalEmpfangen(int)
{
    g_gekommen = 1;
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_paar[0], &b, 1);
}

} // namespace

void endeAnfrageEinrichten(std::function<void()> f)
{
    anfrage() = std::move(f);
    if (g_paar[0] >= 0)
        return;
    // Not handed on to the programs that this one starts.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_paar) != 0)
        return;
    auto* melder = new QSocketNotifier(g_paar[1], QSocketNotifier::Read, qApp);
    QObject::connect(melder, &QSocketNotifier::activated, qApp, [] {
        char b;
        [[maybe_unused]] const ssize_t n = ::read(g_paar[1], &b, 1);
        g_gekommen = 0;
        anfragen();
    });
    struct sigaction sa = {};
    sa.sa_handler = signalEmpfangen;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    // A closed terminal or lost SSH session (SIGHUP) and Ctrl+C in the
    // terminal (SIGINT) end the run as a shutdown does: saved, not lost.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &sa, nullptr);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager&) { anfragen(); });
}

bool endeAnfrageVorziehen()
{
    if (g_gekommen)
        niemandDaSetzen();
    return niemandDa();
}

} // namespace plat
