// Sorting and searching the main window's full address list of 32000 cards:
// the sort command by each of its keys (the list shuffled before each run),
// and searches that walk the whole list, with their yields to the window
// before every card. Each includes the repaint that follows.
//
// The same cards lie in a file as the address file holds them, and grep and
// sort (LC_ALL=C sort -f by the same field) do the same work on it in the
// same run.
#include "kartendaten.h"
#include "vergleich.h"

#include "addressbook/adressdatei.h"
#include "addressbook/adressliste.h"
#include "addressbook/sortieren.h"
#include "addressbook/adressbuch.h"
#include "addressbook/hauptfenster.h"
#include "addressbook/hauptfenster_teile.h"
#include "common/ini.h"
#include "platform/dateien/dateien.h"
#include "platform/sortierung.h"

#include <benchmark/benchmark.h>

#include "umfeld.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

namespace {

// Dates spread over thirty years, so a date sort has real work to do; and
// half the cards with an address addition out of a few, the other half
// without one, so that the fields after it decide among most cards.
QStringList mitDaten(QStringList zeilen)
{
    static const QStringList zusaetze = {QStringLiteral("c/o Müller GmbH & Co. KG"), QStringLiteral("Abteilung Einkauf"),
                                         QStringLiteral("z. Hd. Frau Weber"), QStringLiteral("Gebäude B, 3. Stock")};
    std::mt19937 zufall(42);
    for (QString& z : zeilen) {
        AdressFelder f = SatzFelder(z);
        const QDate erstellt = QDate(1995, 1, 1).addDays(int(zufall() % 10000));
        f[15] = erstellt.toString(QStringLiteral("dd.MM.yyyy"));
        f[16] = erstellt.addDays(int(zufall() % 1000)).toString(QStringLiteral("dd.MM.yyyy"));
        if (zufall() % 2)
            f[10] = zusaetze[qsizetype(zufall() % 4)];
        z = SatzBilden(f);
    }
    std::shuffle(zeilen.begin(), zeilen.end(), zufall);
    return zeilen;
}

struct Umfeld {
    QTemporaryDir prog, win;
    QStringList alle = mitDaten(bench::karten(32000));
    Main fenster;
    QString datei = prog.filePath(QStringLiteral("Ruradizo.Dat"));
    Umfeld()
    {
        plat::setProgrammOrdner(prog.path());
        plat::setWindowsOrdner(win.path());
        plat::dateiSchreiben(datei, Adressdatei::bytes(QStringLiteral("Kunden"), alle));
        fenster.show();
        QApplication::processEvents();
    }
    void laden(int auswahl)
    {
        fenster.Buch().Adressen()->setzeZeilen(alle);
        fenster.ListIndexSetzen(auswahl);
        QApplication::processEvents();
    }
};

Umfeld& umfeld()
{
    return benchUmfeld<Umfeld>();
}

// The second argument: the load on the machine (processes that keep a core
// busy each) while ours and sort run; the load average seen at the end
// shows what else ran.
void sortieren(benchmark::State& state)
{
    Umfeld& u = umfeld();
    const int feld = int(state.range(0));
    const bench::Last last(int(state.range(1)));
    // LC_ALL=C sort by that field, letter case ignored.
    const QString k = QString::number(feld + 1);
    {
        bench::Vergleich v(state, bench::werkzeug(QStringLiteral("sort"),
                                                    {QStringLiteral("-f"), QStringLiteral("-t\t"),
                                                     QStringLiteral("-k") + k + QLatin1Char(',') + k, u.datei},
                                                    true));
        for (auto _ : state) {
            state.PauseTiming();
            u.laden(16000);
            state.ResumeTiming();
            v.messen([&] {
                u.fenster.mnuSort_Click(feld);
                QApplication::processEvents();
            });
        }
    }
    state.counters["Last"] = bench::lastJetzt();
}

// The sort by surname after a search: the cards' lower-case texts are
// there and stay for the next search.
void sortierenNachSuche(benchmark::State& state)
{
    Umfeld& u = umfeld();
    teile(u.fenster).TxtSuche()->setText(QStringLiteral("xyz"));
    teile(u.fenster).zeitSuche()->stop();
    bench::Vergleich v(state, bench::werkzeug(QStringLiteral("sort"),
                                                {QStringLiteral("-f"), QStringLiteral("-t\t"),
                                                 QStringLiteral("-k2,2"), u.datei},
                                                true));
    for (auto _ : state) {
        state.PauseTiming();
        u.laden(16000);
        u.fenster.AdresseSuchen();
        QApplication::processEvents();
        state.ResumeTiming();
        v.messen([&] {
            u.fenster.mnuSort_Click(1);
            QApplication::processEvents();
        });
    }
}

// The parts of a sort by surname without the window: the rotated keys, and
// their order by German collation.
void nurSchluessel(benchmark::State& state)
{
    Umfeld& u = umfeld();
    for (auto _ : state)
        for (const QString& z : u.alle)
            benchmark::DoNotOptimize(SortSchluessel(z, 1));
}

void nurReihenfolge(benchmark::State& state)
{
    Umfeld& u = umfeld();
    QStringList schluessel;
    for (const QString& z : u.alle)
        schluessel << SortSchluessel(z, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::sortierteReihenfolge(schluessel));
}

// Words that no card holds: every card is tested once.
void suchenOhneTreffer(benchmark::State& state)
{
    Umfeld& u = umfeld();
    u.laden(0);
    teile(u.fenster).TxtSuche()->setText(state.range(0) ? QStringLiteral("m?ller#x [a-c]zz") : QStringLiteral("xyz"));
    teile(u.fenster).zeitSuche()->stop();
    bench::Vergleich v(state, bench::werkzeug(QStringLiteral("grep"), {QStringLiteral("-ci"), QStringLiteral("xyz"), u.datei}));
    for (auto _ : state) {
        v.messen([&] {
            u.fenster.AdresseSuchen();
            QApplication::processEvents();
        });
    }
}

// The first search after a load: every card's lower-case text is made.
void suchenNachLaden(benchmark::State& state)
{
    Umfeld& u = umfeld();
    teile(u.fenster).TxtSuche()->setText(QStringLiteral("xyz"));
    teile(u.fenster).zeitSuche()->stop();
    bench::Vergleich v(state, bench::werkzeug(QStringLiteral("grep"), {QStringLiteral("-ci"), QStringLiteral("xyz"), u.datei}));
    for (auto _ : state) {
        state.PauseTiming();
        u.laden(0);
        state.ResumeTiming();
        v.messen([&] {
            u.fenster.AdresseSuchen();
            QApplication::processEvents();
        });
    }
}

// The same search after a sort by surname: the lower-case texts of the
// cards are the ones the search made before the sort, carried along.
void suchenNachSortieren(benchmark::State& state)
{
    Umfeld& u = umfeld();
    u.laden(0);
    teile(u.fenster).TxtSuche()->setText(QStringLiteral("xyz"));
    teile(u.fenster).zeitSuche()->stop();
    u.fenster.AdresseSuchen();
    u.fenster.mnuSort_Click(1);
    QApplication::processEvents();
    bench::Vergleich v(state, bench::werkzeug(QStringLiteral("grep"), {QStringLiteral("-ci"), QStringLiteral("xyz"), u.datei}));
    for (auto _ : state) {
        v.messen([&] {
            u.fenster.AdresseSuchen();
            QApplication::processEvents();
        });
    }
}

// Two words found only on the card before the current one.
void suchenLetzteKarte(benchmark::State& state)
{
    Umfeld& u = umfeld();
    u.laden(1);
    const QString gesucht = SatzFeld(u.alle[0], 1);
    teile(u.fenster).TxtSuche()->setText(gesucht + QStringLiteral(" ") + SatzFeld(u.alle[0], 5));
    teile(u.fenster).zeitSuche()->stop();
    for (auto _ : state) {
        state.PauseTiming();
        u.fenster.ListIndexSetzen(1);
        state.ResumeTiming();
        u.fenster.AdresseSuchen();
        QApplication::processEvents();
    }
}

} // namespace

// Args: the key field; the added load (none, or a process for each of eight
// cores).
BENCHMARK(sortieren)
    ->ArgsProduct({{0, 1, 4, 6, 7, 10, 15, 16}, {0, 8}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(sortierenNachSuche)->Unit(benchmark::kMillisecond);
BENCHMARK(nurSchluessel)->Unit(benchmark::kMillisecond);
BENCHMARK(nurReihenfolge)->Unit(benchmark::kMillisecond);
// Arg: plain word (0) or patterns (1).
BENCHMARK(suchenOhneTreffer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(suchenNachSortieren)->Unit(benchmark::kMillisecond);
BENCHMARK(suchenNachLaden)->Unit(benchmark::kMillisecond);
BENCHMARK(suchenLetzteKarte)->Unit(benchmark::kMillisecond);
