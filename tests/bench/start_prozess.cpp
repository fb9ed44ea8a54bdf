// The start of the real ruradizo with the title screen off (TitelAus=1), as
// a user sees it: from starting the process to its first window's first
// Expose on an X server with a window manager, on an empty address file and
// on one of 32000 cards; beside a minimal Qt widgets program started the
// same way, one run of each after the other (A B A B). Each run is a process
// of its own, ended after its window has appeared.
#include "kartendaten.h"
#include "vergleich.h"

#include "addressbook/adressdatei.h"
#include "addressbook/adresswerte.h"
#include "platform/dateien/dateien.h"
#include "support/desktop.h"
#include "support/programmstart.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace {

// The process that owns the window, by the pid Qt sets on its top levels.
long fensterPid(Display* d, Window w)
{
    const Atom pid = XInternAtom(d, "_NET_WM_PID", False);
    Atom typ;
    int format;
    unsigned long anzahl, rest;
    unsigned char* daten = nullptr;
    long wert = 0;
    if (XGetWindowProperty(d, w, pid, 0, 1, False, XA_CARDINAL, &typ, &format, &anzahl, &rest, &daten) == Success &&
        daten && anzahl == 1)
        wert = long(*reinterpret_cast<unsigned long*>(daten));
    if (daten)
        XFree(daten);
    return wert;
}

// Starts the program and returns the milliseconds until a window of its
// process got its first Expose (negative when none came within 20 s); the
// process is ended afterwards.
double bisZumFenster(const QString& programm, const QString& winOrdner, const QString& laufzeit,
                     const QProcessEnvironment& env, Display* d)
{
    // Every new top level (before the window manager frames it) is watched
    // for its Expose.
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    QElapsedTimer uhr;
    uhr.start();
    auto p = testing_rz::programmStarten(programm, {}, winOrdner, laufzeit, env);
    const long pid = long(p->processId());
    double ms = -1;
    while (ms < 0 && uhr.elapsed() < 20000) {
        if (!XPending(d)) {
            pollfd f{ConnectionNumber(d), POLLIN, 0};
            poll(&f, 1, 20);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == CreateNotify && e.xcreatewindow.parent == DefaultRootWindow(d)) {
            const Window w = e.xcreatewindow.window;
            XSelectInput(d, w, ExposureMask);
            // Mapped before the selection reached the server: its Expose
            // went by, and the window is on the screen now.
            XWindowAttributes a;
            if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && fensterPid(d, w) == pid)
                ms = double(uhr.nsecsElapsed()) / 1e6;
        } else if (e.type == Expose && fensterPid(d, e.xexpose.window) == pid)
            ms = double(uhr.nsecsElapsed()) / 1e6;
    }
    XSelectInput(d, DefaultRootWindow(d), NoEventMask);
    p->terminate();
    if (!p->waitForFinished(10000)) {
        p->kill();
        p->waitForFinished(5000);
    }
    return ms;
}

void titelAusProzess(benchmark::State& state)
{
    testing_rz::Desktop desktop(QSize(1024, 768));
    if (!desktop.fehler().empty()) {
        state.SkipWithError(desktop.fehler().c_str());
        return;
    }
    const QProcessEnvironment env = desktop.umgebung();
    Display* d = XOpenDisplay(env.value(QStringLiteral("DISPLAY")).toLatin1().constData());
    if (!d) {
        state.SkipWithError("no display");
        return;
    }
    QTemporaryDir prog, win, laufzeit;
    const QString ruradizo = testing_rz::programmKopieren(QStringLiteral("ruradizo"), prog.path());
    const QString minimal = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_minimalfenster");
    plat::dateiSchreiben(prog.filePath(QStringLiteral("ZivEroro.Ini")), "[Allgemein]\r\nNoInstanceWatch=1\r\n");
    plat::dateiSchreiben(win.filePath(QStringLiteral("DUVAZAZ.INI")),
                         "[Allgemein]\r\nUser=Bench\r\n[Ruradizo]\r\nTitelAus=1\r\nAutoTip=0\r\n");
    const QStringList karten = state.range(0) ? bench::karten(32000) : QStringList{LeererSatz()};
    const QByteArray datei = Adressdatei::bytes(QStringLiteral("Kunden"), karten);

    std::vector<double> unsere, referenz;
    for (auto _ : state) {
        plat::dateiSchreiben(prog.filePath(QStringLiteral("ruradizo.dat")), datei);
        const double r = bisZumFenster(minimal, win.path(), laufzeit.path(), env, d);
        const double u = bisZumFenster(ruradizo, win.path(), laufzeit.path(), env, d);
        if (r < 0 || u < 0) {
            state.SkipWithError("a window never appeared");
            break;
        }
        referenz.push_back(r);
        unsere.push_back(u);
        state.SetIterationTime(u / 1000);
    }
    XCloseDisplay(d);
    if (unsere.empty())
        return;
    const double a = bench::median(unsere), b = bench::median(referenz);
    state.counters["Unsere_ms"] = a;
    state.counters["Werkzeug_ms"] = b;
    state.counters["Faktor"] = a / b;
    state.counters["Karten"] = double(karten.size());
}

} // namespace

// Arg: an empty address file (0) or one of 32000 cards (1).
BENCHMARK(titelAusProzess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
