// The input help over a full address list of 32000 cards: the value list of
// one field (collected, sorted, each value once), with and without the real
// selection list on screen, and the post-code take-over, first on empty
// post-code files (every code new) and then again (every town known).
#include "addressbook/adresse.h"
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/eingabedialoge.h"
#include "addressbook/adressbuch.h"
#include "addressbook/hauptfenster.h"
#include "addressbook/plz.h"
#include "platform/dialogs.h"
#include "platform/dateien/dateien.h"
#include "shell/auswahl.h"
#include "shell/eingabedialoge_einsetzen.h"

#include <benchmark/benchmark.h>

#include "umfeld.h"
#include "vergleich.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const char* const kOrte[] = {"Hamburg", "München", "Köln", "Frankfurt am Main", "Stuttgart", "Düsseldorf"};

QStringList karten(int anzahl, int postleitzahlen)
{
    QStringList z;
    z.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        AdressFelder f;
        f[0] = i % 3 ? QStringLiteral("Kunden") : QStringLiteral("Privat");
        f[1] = QStringLiteral("Name %1").arg(i);
        f[2] = QStringLiteral("Vorname %1").arg(i % 300);
        f[4] = QString::number(10000 + (i * 7919) % postleitzahlen);
        f[5] = QString::fromUtf8(kOrte[i % 6]);
        f[6] = i % 4 ? QStringLiteral("Deutschland") : QStringLiteral("Österreich");
        f[9] = QStringLiteral("Benutzer %1").arg(i % 8);
        f[10] = QStringLiteral("Abteilung %1").arg(i);
        f[16] = QStringLiteral("03.04.2025");
        f[21] = QStringLiteral("Sehr geehrte Damen und Herren");
        z << SatzBilden(f);
    }
    return z;
}

// Takes every message box as OK.
struct Ok final : plat::DialogProvider {
    int messageBox(const QString&, int, const QString&) override { return plat::vbOK; }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> colorDialog(const QColor&, const QString&) override { return {}; }
    std::optional<QFont> fontDialog(const QFont&, const QString&) override { return {}; }
    std::optional<QString> fileDialog(bool, const QString&, const QString&, const QString&) override { return {}; }
    bool printerDialog(plat::Drucker&, const QString&) override { return false; }
    std::optional<plat::SchriftWahl> fontColorDialog(const plat::SchriftWahl&, int, int, const QString&) override
    {
        return {};
    }
};

// The user cancels the list at once: what is measured is the collecting.
struct Abbruch final : AuswahlDialog {
    int eintraege = 0;
    void zeigen(AuswahlKanal& k) override { eintraege = k.ListCount(); }
};

struct Umfeld {
    QTemporaryDir prog, win;
    Ok ok;
    Main fenster;
    Umfeld()
    {
        plat::setProgrammOrdner(prog.path());
        plat::setWindowsOrdner(win.path());
        plat::setDialoge(&ok);
        plat::setDialogEltern(&fenster);
        fenster.show();
        QApplication::processEvents();
    }
    void laden(int postleitzahlen)
    {
        fenster.Buch().Adressen()->setzeZeilen(karten(32000, postleitzahlen));
        fenster.ListIndexSetzen(31999);
    }
    void plzLeeren()
    {
        for (const QString& d : QDir(prog.path()).entryList({QStringLiteral("plz*.txt")}))
            QFile::remove(prog.filePath(d));
    }
};

Umfeld& umfeld()
{
    return benchUmfeld<Umfeld>();
}

void werteliste(benchmark::State& state)
{
    Umfeld& u = umfeld();
    u.laden(8000);
    Abbruch abbruch;
    setAuswahlDialog(&abbruch);
    const int feld = int(state.range(0));
    for (auto _ : state)
        u.fenster.Feld_DblClick(feld);
    setAuswahlDialog(nullptr);
    state.counters["eintraege"] = abbruch.eintraege;
}

// Cancels the selection list right after its list has first been painted.
struct NachDemZeichnen final : QObject {
    bool gezeichnet = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !gezeichnet) {
            gezeichnet = true;
            QTimer::singleShot(0, [] { Auswahl::instanz().befAbbruch->click(); });
        }
        return false;
    }
};

// The value list of 32000 different values until the list is on the
// screen, beside the same for a field of 8 values. Run it on a display with
// a window manager (QT_QPA_PLATFORM=xcb) to see what the user sees.
void wertelisteAufDemSchirm(benchmark::State& state)
{
    Umfeld& u = umfeld();
    u.laden(8000);
    EingabeDialogeAnmelden();
    NachDemZeichnen filter;
    Auswahl::instanz().Liste->viewport()->installEventFilter(&filter);
    const auto zeigen = [&](int feld) {
        filter.gezeichnet = false;
        u.fenster.Feld_DblClick(feld);
        if (!filter.gezeichnet)
            state.SkipWithError("the list was never painted");
    };
    bench::Vergleich v(state, bench::Vergleich::eigene([&] { zeigen(9); }));
    for (auto _ : state)
        v.messen([&] { zeigen(10); });
    Auswahl::instanz().Liste->viewport()->removeEventFilter(&filter);
    setAuswahlDialog(nullptr);
}

void uebernahmeNeu(benchmark::State& state)
{
    Umfeld& u = umfeld();
    u.laden(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        u.plzLeeren();
        state.ResumeTiming();
        u.fenster.mnuPLZvonEingaben_Click();
    }
}

void uebernahmeBekannt(benchmark::State& state)
{
    Umfeld& u = umfeld();
    u.laden(int(state.range(0)));
    u.plzLeeren();
    u.fenster.mnuPLZvonEingaben_Click();
    for (auto _ : state)
        u.fenster.mnuPLZvonEingaben_Click();
}

} // namespace

// Field 0: two values; 6: two; 9: eight; 10: 32000 different ones.
BENCHMARK(werteliste)->Arg(0)->Arg(6)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(wertelisteAufDemSchirm)->Unit(benchmark::kMillisecond);
BENCHMARK(uebernahmeNeu)->Arg(800)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(uebernahmeBekannt)->Arg(800)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(2);
