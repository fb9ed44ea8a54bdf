// The main window on a full address list of 32000 cards of realistic length:
// selecting and showing a card, storing a keystroke, new, copied and deleted
// cards at the end and in the middle. Each includes the repaint that follows.
#include "kartendaten.h"
#include "vergleich.h"

#include "addressbook/adresse.h"
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/adressbuch.h"
#include "addressbook/hauptfenster.h"
#include "common/ini.h"
#include "platform/dateien/dateien.h"

#include <benchmark/benchmark.h>

#include "umfeld.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

struct Umfeld {
    QTemporaryDir prog, win;
    QStringList alle = bench::karten(32000);
    Main fenster;
    Umfeld()
    {
        plat::setProgrammOrdner(prog.path());
        plat::setWindowsOrdner(win.path());
        IniSchreiben(QString(), QString(), QStringLiteral("BestätigeLöschen"), QStringLiteral("0"));
        fenster.show();
        QApplication::processEvents();
    }
    void laden(QStringList zeilen, int auswahl)
    {
        fenster.Buch().Adressen()->setzeZeilen(std::move(zeilen));
        fenster.ListIndexSetzen(auswahl);
        QApplication::processEvents();
    }
};

Umfeld& umfeld()
{
    return benchUmfeld<Umfeld>();
}

void waehlenUndZeigen(benchmark::State& state)
{
    Umfeld& u = umfeld();
    u.laden(u.alle, 0);
    int i = 0;
    for (auto _ : state) {
        i = (i + 7919) % 32000;
        u.fenster.ListIndexSetzen(i);
        QApplication::processEvents();
    }
}

void tastendruckSpeichern(benchmark::State& state)
{
    Umfeld& u = umfeld();
    u.laden(u.alle, 16000);
    int n = 0;
    for (auto _ : state) {
        u.fenster.FeldTextSetzen(1, QStringLiteral("Müller%1").arg(n++ % 10));
        u.fenster.AdresseUebernehmen(0);
        QApplication::processEvents();
    }
}

// New and copied cards on a list of 31999, taken away again untimed.
void neuAmEnde(benchmark::State& state)
{
    Umfeld& u = umfeld();
    u.laden(u.alle.mid(0, 31999), int(state.range(0)));
    for (auto _ : state) {
        if (state.range(1))
            u.fenster.PulKopieren_Click();
        else
            u.fenster.PulEinfügen_Click();
        QApplication::processEvents();
        state.PauseTiming();
        u.fenster.Buch().Adressen()->entfernen(31999);
        u.fenster.ListIndexSetzen(int(state.range(0)));
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void loeschen(benchmark::State& state)
{
    Umfeld& u = umfeld();
    const int stelle = int(state.range(0));
    u.laden(u.alle, stelle);
    for (auto _ : state) {
        u.fenster.PulAusschneiden_Click();
        QApplication::processEvents();
        state.PauseTiming();
        u.laden(u.alle, stelle);
        state.ResumeTiming();
    }
}

} // namespace

// Numbering every card (Weiteres, Index), on cards that have no number yet
// (as after an import) or all have one. Beside it awk gives the same cards
// of the file their numbers.
void nummerieren(benchmark::State& state)
{
    Umfeld& u = umfeld();
    QStringList zeilen = u.alle;
    if (state.range(0) == 0)
        for (QString& z : zeilen) {
            AdressFelder f = SatzFelder(z);
            f[IndexFeld].clear();
            z = SatzBilden(f);
        }
    const QString datei = u.prog.filePath(QStringLiteral("Nummern.Dat"));
    plat::dateiSchreiben(datei, Adressdatei::bytes(QStringLiteral("Kunden"), zeilen));
    bench::Vergleich v(state, bench::werkzeug(QStringLiteral("awk"),
                                              {QStringLiteral("-F\t"), QStringLiteral("-vOFS=\t"),
                                               QStringLiteral("{ if ($24 + 0 <= 0) $24 = n++; print }"), datei}));
    for (auto _ : state) {
        state.PauseTiming();
        u.laden(zeilen, 0);
        state.ResumeTiming();
        v.messen([&] {
            u.fenster.mnuIndexSetNew_Click();
            QApplication::processEvents();
        });
    }
    state.counters["Karten"] = u.fenster.ListCount();
}

BENCHMARK(waehlenUndZeigen)->Unit(benchmark::kMicrosecond);
BENCHMARK(tastendruckSpeichern)->Unit(benchmark::kMicrosecond);
// Args: selected card, copy (1) or new (0).
BENCHMARK(neuAmEnde)->Args({31998, 0})->Args({16000, 0})->Args({16000, 1})->Unit(benchmark::kMicrosecond);
// Arg: the card deleted (the last one, one in the middle).
BENCHMARK(loeschen)->Arg(31999)->Arg(16000)->Unit(benchmark::kMicrosecond);
// Arg: the cards have numbers already (1) or none (0).
BENCHMARK(nummerieren)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

