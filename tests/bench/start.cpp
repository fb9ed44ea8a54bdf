// The start of Ruradizo with the title screen off (TitelAus=1): from the
// title screen's making to the main window's first paint, on an empty
// address file and on one of 32000 cards, beside a minimal Qt window shown
// until its first paint, in the same run. Run it on a display with a window
// manager (QT_QPA_PLATFORM=xcb) to see what the user sees.
#include "kartendaten.h"
#include "vergleich.h"

#include "addressbook/adressdatei.h"
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "common/ini.h"
#include "common/programm.h"
#include "platform/dateien/dateien.h"
#include "platform/startwerte.h"
#include "shell/titel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// Set when the watched window has been painted.
struct Gezeichnet final : QObject {
    bool ja = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ja = true;
        return false;
    }
};

bool warten(const Gezeichnet& g)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!g.ja && uhr.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return g.ja;
}

void minimalesFenster()
{
    QWidget w;
    w.resize(640, 480);
    Gezeichnet g;
    w.installEventFilter(&g);
    w.show();
    warten(g);
}

void titelAus(benchmark::State& state)
{
    QTemporaryDir prog, win;
    plat::setProgrammOrdner(prog.path());
    plat::setWindowsOrdner(win.path());
    plat::dateiSchreiben(prog.filePath(QStringLiteral("ZivEroro.Ini")), "[Allgemein]\r\nNoInstanceWatch=1\r\n");
    plat::dateiSchreiben(win.filePath(QStringLiteral("DUVAZAZ.INI")),
                         "[Allgemein]\r\nUser=Bench\r\n[Ruradizo]\r\nTitelAus=1\r\nAutoTip=0\r\n");
    const QStringList karten = state.range(0) ? bench::karten(32000) : QStringList{LeererSatz()};
    const QByteArray datei = Adressdatei::bytes(QStringLiteral("Kunden"), karten);

    Gezeichnet g;
    QPointer<Main> main;
    Titel::setMainErzeugen([&] {
        auto* m = new Main;
        m->installEventFilter(&g);
        main = m;
        return m;
    });
    bench::Vergleich v(state, bench::Vergleich::eigene(minimalesFenster));
    for (auto _ : state) {
        state.PauseTiming();
        plat::startwerteHerstellen();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        plat::dateiSchreiben(prog.filePath(QStringLiteral("ruradizo.dat")), datei);
        g.ja = false;
        state.ResumeTiming();
        v.messen([&] {
            TitelStarten();
            if (!warten(g))
                state.SkipWithError("the main window was never painted");
        });
        state.PauseTiming();
        delete main.data();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    Titel::setMainErzeugen({});
    state.counters["Karten"] = double(karten.size());
}

} // namespace

// Arg: an empty address file (0) or one of 32000 cards (1).
BENCHMARK(titelAus)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
