// The duplicate removers over a value list as large as an address file can
// make it: 32000 entries, in a plain and in a sorted list box.
#include "common/listen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

namespace {

// 32000 town names with many repeats, as the input help collects them.
QStringList werte(int anzahl, int verschiedene)
{
    QStringList w;
    w.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i)
        w << QStringLiteral("Ort %1").arg((i * 7919) % verschiedene);
    return w;
}

void alleEinmal(benchmark::State& state)
{
    const QStringList eingabe = werte(32000, int(state.range(0)));
    QListWidget liste;
    for (auto _ : state) {
        state.PauseTiming();
        liste.clear();
        liste.addItems(eingabe);
        state.ResumeTiming();
        ListeDoppelteEntfernen(&liste);
    }
    state.counters["uebrig"] = liste.count();
}

void nachbarnSortiert(benchmark::State& state)
{
    QStringList eingabe = werte(32000, int(state.range(0)));
    QListWidget liste;
    liste.setSortingEnabled(true);
    for (auto _ : state) {
        state.PauseTiming();
        liste.clear();
        liste.addItems(eingabe);
        state.ResumeTiming();
        ListeNachbarDoppelteEntfernen(&liste);
    }
    state.counters["uebrig"] = liste.count();
}

} // namespace

BENCHMARK(alleEinmal)->Arg(32000)->Arg(3000)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(nachbarnSortiert)->Arg(32000)->Arg(3000)->Arg(1)->Unit(benchmark::kMillisecond);

