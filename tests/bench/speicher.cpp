// The resident memory of a window with a full address file of 32000 cards
// (about 6.5 MB), after loading it, after a search through every card and
// after a sort: the highest resident size so far (VmHWM) and the present one
// (VmRSS), in MB, and the highest over the file's size ("Faktor"). A process
// of its own, so nothing else of the benchmarks counts.
#include "kartendaten.h"

#include "addressbook/adressbuch.h"
#include "addressbook/adressdatei.h"
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "addressbook/hauptfenster_teile.h"
#include "common/ini.h"
#include "platform/dateien/dateien.h"

#include <benchmark/benchmark.h>

#include "umfeld.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A value of /proc/self/status in MB.
double statusMb(const char* schluessel)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith(schluessel))
            return z.mid(qsizetype(qstrlen(schluessel))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void ladenSuchenSortieren(benchmark::State& state)
{
    QTemporaryDir prog, win;
    plat::setProgrammOrdner(prog.path());
    plat::setWindowsOrdner(win.path());
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Bench"));
    const QString pfad = prog.path() + QStringLiteral("/Ruradizo.Dat");
    plat::dateiSchreiben(pfad, Adressdatei::bytes(QStringLiteral("Kunden"), bench::karten(32000)));
    const double dateiMb = double(QFile(pfad).size()) / 1024.0 / 1024.0;
    double geladen = 0, gesucht = 0, sortiert = 0, jetzt = 0;
    for (auto _ : state) {
        Main fenster;
        fenster.Buch().AdressDateiPfadSetzen(pfad);
        fenster.show();
        QApplication::processEvents();
        fenster.DateiLaden();
        QApplication::processEvents();
        geladen = statusMb("VmHWM:");
        teile(fenster).TxtSuche()->setText(QStringLiteral("xyz"));
        teile(fenster).zeitSuche()->stop();
        fenster.AdresseSuchen();
        QApplication::processEvents();
        gesucht = statusMb("VmHWM:");
        fenster.mnuSort_Click(1);
        QApplication::processEvents();
        sortiert = statusMb("VmHWM:");
        jetzt = statusMb("VmRSS:");
        fenster.Buch().alsGesichertMarkieren();
    }
    state.counters["Datei_MB"] = dateiMb;
    state.counters["Spitze_geladen_MB"] = geladen;
    state.counters["Spitze_gesucht_MB"] = gesucht;
    state.counters["Spitze_sortiert_MB"] = sortiert;
    state.counters["Jetzt_MB"] = jetzt;
    state.counters["Faktor"] = sortiert / dateiMb;
}

} // namespace

BENCHMARK(ladenSuchenSortieren)->Unit(benchmark::kMillisecond)->Iterations(1);
