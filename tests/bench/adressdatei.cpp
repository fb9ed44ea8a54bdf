// Loading and saving an address file of the full 32000 cards (about 6 MB),
// beside the time it takes merely to read the file's bytes.
#include "addressbook/adressbuch.h"
#include "addressbook/adressliste.h"
#include "addressbook/adressdatei.h"
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "platform/dateien/dateien.h"
#include "vergleich.h"

#include <benchmark/benchmark.h>

#include "umfeld.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <unistd.h>

namespace {

// Cards of realistic length (about 190 bytes), umlauts and "°°" included.
QStringList karten()
{
    QStringList z;
    z.reserve(Adressdatei::Kapazitaet);
    for (int i = 0; i < Adressdatei::Kapazitaet; ++i)
        z << QStringLiteral(" Kunden\tMüller %1\tJürgen\tGroße Straße %2\t%3\tKöln\t\t0221/%4\t"
                            "\t\t\tNur vormittags°°Rechnung an Zentrale\t"
                            "0171/%4\t\tjm%1@example.de\t01.02.1998\t12.12.2026\t%4\t37050198\t"
                            "Sparkasse\t24.12.1960\tHerrn\t\t%1")
                 .arg(i)
                 .arg(i % 200)
                 .arg(50667 + i % 90)
                 .arg(1000000 + i);
    return z;
}

struct Datei {
    QTemporaryDir ordner;
    QString pfad = ordner.path() + QStringLiteral("/Ruradizo.Dat");
    QStringList zeilen = karten();
    Datei() { plat::dateiSchreiben(pfad, Adressdatei::bytes(QStringLiteral("Kunden"), zeilen)); }
};

Datei& datei()
{
    static Datei d;
    return d;
}

// The file's bytes merely read, as the measure of loading.
std::function<bool()> bytesLesen(const QString& pfad)
{
    return bench::Vergleich::eigene([pfad] { benchmark::DoNotOptimize(plat::dateiLesen(pfad).constData()); });
}

// The file's cards merely parsed (read and split into lines), as the
// measure of the window's whole load.
std::function<bool()> nurZerlegen(const QString& pfad)
{
    return bench::Vergleich::eigene([pfad] {
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
        bool gelesen = false;
        benchmark::DoNotOptimize(Adressdatei::zerlegen(Adressdatei::laden(pfad, melder, &gelesen)).zeilen.size());
    });
}

void nurBytesLesen(benchmark::State& state)
{
    Datei& d = datei();
    qint64 groesse = 0;
    for (auto _ : state) {
        const QByteArray b = plat::dateiLesen(d.pfad);
        groesse = b.size();
        benchmark::DoNotOptimize(b.constData());
    }
    state.counters["MB"] = double(groesse) / 1e6;
}

void laden(benchmark::State& state)
{
    Datei& d = datei();
    int anzahl = 0;
    bench::Vergleich v(state, bytesLesen(d.pfad));
    for (auto _ : state) {
        v.messen([&] {
            Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
            bool gelesen = false;
            const Adressdatei::Inhalt inhalt = Adressdatei::zerlegen(Adressdatei::laden(d.pfad, melder, &gelesen));
            anzahl = int(inhalt.zeilen.size());
        });
    }
    state.counters["Karten"] = anzahl;
}

void speichern(benchmark::State& state)
{
    Datei& d = datei();
    for (auto _ : state) {
        // The whole safe save: backup copy, flushed temporary file, rename,
        // backup removed.
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
        const bool ok = Adressdatei::schreiben(d.pfad, Adressdatei::bytes(QStringLiteral("Kunden"), d.zeilen),
                                               Adressdatei::Sicherung::Normal, melder);
        if (!ok)
            state.SkipWithError("save failed");
    }
}

// The main window's whole load and save: the list model filled, the stored
// position selected and shown, the status texts, the repaint after it.
struct Fenster {
    QTemporaryDir prog, win;
    Main fenster;
    Fenster()
    {
        plat::setProgrammOrdner(prog.path());
        plat::setWindowsOrdner(win.path());
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Bench"));
        fenster.Buch().AdressDateiPfadSetzen(prog.path() + QStringLiteral("/Ruradizo.Dat"));
        plat::dateiSchreiben(fenster.Buch().AdressDateiPfad(), plat::dateiLesen(datei().pfad));
        fenster.show();
        QApplication::processEvents();
    }
};

Fenster& fenster()
{
    return benchUmfeld<Fenster>();
}

void fensterLaden(benchmark::State& state)
{
    Fenster& f = fenster();
    bench::Vergleich v(state, nurZerlegen(f.fenster.Buch().AdressDateiPfad()));
    for (auto _ : state) {
        v.messen([&] {
            f.fenster.DateiLaden();
            QApplication::processEvents();
        });
    }
    state.counters["Karten"] = f.fenster.ListCount();
}

void fensterSpeichern(benchmark::State& state)
{
    Fenster& f = fenster();
    f.fenster.DateiLaden();
    for (auto _ : state) {
        f.fenster.Buch().alsUngesichertMarkieren();
        f.fenster.DateiSpeichern();
        QApplication::processEvents();
        if (f.fenster.Buch().Ungesichert() != 0)
            state.SkipWithError("save failed");
    }
}

BENCHMARK(nurBytesLesen)->Unit(benchmark::kMillisecond);
BENCHMARK(laden)->Unit(benchmark::kMillisecond);
BENCHMARK(speichern)->Unit(benchmark::kMillisecond);
BENCHMARK(fensterLaden)->Unit(benchmark::kMillisecond);
BENCHMARK(fensterSpeichern)->Unit(benchmark::kMillisecond);


// --- A file far beyond the capacity: a million cards, about 200 MB ---
// The document's load (read, checked, split; the cards past 32000 only
// counted) of that file and of a file of exactly 32000 cards, beside a plain
// read of the big file into one buffer of its size with its lines counted;
// one of each after the other. What the big file costs beyond the full one
// over the plain read: "Faktor". Its save (backup copy, flushed new file,
// rename) beside writing its bytes twice with fsync.
struct GrosseDatei {
    QTemporaryDir ordner;
    QString gross = ordner.path() + QStringLiteral("/Gross.Dat");
    QString voll = ordner.path() + QStringLiteral("/Voll.Dat");
    GrosseDatei()
    {
        const QByteArray satz = Adressdatei::bytes(QStringLiteral("Kunden"), karten());
        // The description line once, then the 32000 cards again and again.
        const qsizetype kopf = satz.indexOf('\n') + 1;
        QByteArray b = satz;
        b.reserve(kopf + (satz.size() - kopf) * 32);
        for (int i = 1; i < 1000000 / Adressdatei::Kapazitaet + 1; ++i)
            b.append(satz.constData() + kopf, satz.size() - kopf);
        plat::dateiSchreiben(gross, b);
        plat::dateiSchreiben(voll, satz);
    }
};

GrosseDatei& grosseDatei()
{
    static GrosseDatei d;
    return d;
}

qint64 zeilenZaehlen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    QByteArray b(f.size(), Qt::Uninitialized);
    if (f.read(b.data(), b.size()) != b.size())
        return -1;
    return std::count(b.cbegin(), b.cend(), '\n');
}

int dokumentLaden(Adressbuch& buch, const QString& pfad)
{
    buch.AdressDateiPfadSetzen(pfad);
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
    const Adressbuch::Eingelesen e = buch.einlesen(buch.dateiLesen(melder));
    return buch.Adressen()->anzahl() + e.uebrigAnzahl;
}

void grossLaden(benchmark::State& state)
{
    GrosseDatei& d = grosseDatei();
    std::vector<double> referenz, gross, voll;
    qint64 zeilen = 0;
    int karten = 0;
    for (auto _ : state) {
        referenz.push_back(bench::laufMs([&] { zeilen = zeilenZaehlen(d.gross); }));
        Adressbuch a, b;
        gross.push_back(bench::laufMs([&] { karten = dokumentLaden(a, d.gross); }));
        voll.push_back(bench::laufMs([&] { dokumentLaden(b, d.voll); }));
    }
    const double r = bench::median(referenz), g = bench::median(gross), v = bench::median(voll);
    state.counters["Werkzeug_ms"] = r;
    state.counters["Gross_ms"] = g;
    state.counters["Voll_ms"] = v;
    state.counters["Faktor"] = (g - v) / r;
    state.counters["Karten"] = karten;
    state.counters["Zeilen"] = double(zeilen);
}

bool zweimalSchreiben(const QString& ordner, const QByteArray& bytes)
{
    for (const char* name : {"/eins.tmp", "/zwei.tmp"}) {
        QFile f(ordner + QLatin1String(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush() || ::fsync(f.handle()) != 0)
            return false;
    }
    return true;
}

void grossSpeichern(benchmark::State& state)
{
    GrosseDatei& d = grosseDatei();
    Adressbuch buch;
    dokumentLaden(buch, d.gross);
    const QByteArray bytes = plat::dateiLesen(d.gross);
    QTemporaryDir neben;
    std::vector<double> referenz, unsere;
    for (auto _ : state) {
        bool ok = true;
        referenz.push_back(bench::laufMs([&] { ok = zweimalSchreiben(neben.path(), bytes); }));
        buch.alsUngesichertMarkieren();
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
        unsere.push_back(bench::laufMs([&] { ok = buch.speichern(d.gross, melder) && ok; }));
        if (!ok)
            state.SkipWithError("save failed");
    }
    const double r = bench::median(referenz), u = bench::median(unsere);
    state.counters["Werkzeug_ms"] = r;
    state.counters["Unsere_ms"] = u;
    state.counters["Faktor"] = u / r;
    state.counters["Gleich"] = plat::dateiLesen(d.gross) == bytes;
}

BENCHMARK(grossLaden)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(grossSpeichern)->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace

