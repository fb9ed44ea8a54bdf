// The list printing window on a full list of 32000 cards: opening (the copy
// of the main list), a new selection by a text filter that marks every third
// card (many separate runs of marks), and the extract file of those cards.
#include "kartendaten.h"
#include "vergleich.h"

#include "addressbook/adressdatei.h"
#include "addressbook/adressliste.h"
#include "addressbook/dateikanal.h"
#include "addressbook/adressbuch.h"
#include "addressbook/hauptfenster.h"
#include "platform/dateien/dateien.h"
#include "printing/listendruck.h"

#include <benchmark/benchmark.h>

#include "umfeld.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

namespace {

struct Auszug final : DateiDialog {
    QString pfad;
    void zeigen(FileKanal& kanal) override { kanal.Bezeichnung = pfad; }
};

struct Umfeld {
    QTemporaryDir prog, win;
    Main fenster;
    Auszug dialog;
    QString datei = prog.filePath(QStringLiteral("Ruradizo.Dat"));
    Umfeld()
    {
        plat::setProgrammOrdner(prog.path());
        plat::setWindowsOrdner(win.path());
        fenster.Buch().Adressen()->setzeZeilen(bench::karten(32000));
        plat::dateiSchreiben(datei, Adressdatei::bytes(QStringLiteral("Kunden"), fenster.Buch().Adressen()->zeilen()));
        fenster.ListIndexSetzen(16000);
        dialog.pfad = prog.filePath(QStringLiteral("Auszug.Dat"));
        setDateiDialog(&dialog);
    }
};

Umfeld& umfeld()
{
    return benchUmfeld<Umfeld>();
}

void oeffnen(benchmark::State& state)
{
    Umfeld& u = umfeld();
    for (auto _ : state) {
        Listendruck f(u.fenster);
        benchmark::DoNotOptimize(f.ListCount());
    }
}

void neuwahlJedeDritte(benchmark::State& state)
{
    Umfeld& u = umfeld();
    Listendruck f(u.fenster);
    f.KombiFilter->setEditText(QStringLiteral("privat"));
    // grep finds the same cards in the file.
    bench::Vergleich v(state, bench::werkzeug(QStringLiteral("grep"), {QStringLiteral("-ci"), QStringLiteral("privat"), u.datei}));
    for (auto _ : state)
        v.messen([&] { f.BefAuswahl_Click(2); });
    state.counters["markiert"] = f.MarkierteAnzahl();
}

void auszugJedeDritte(benchmark::State& state)
{
    Umfeld& u = umfeld();
    Listendruck f(u.fenster);
    f.KombiFilter->setEditText(QStringLiteral("privat"));
    f.BefAuswahl_Click(2);
    for (auto _ : state)
        f.Bef2Datei_Click();
}

} // namespace

BENCHMARK(oeffnen)->Unit(benchmark::kMillisecond);
BENCHMARK(neuwahlJedeDritte)->Unit(benchmark::kMillisecond);
BENCHMARK(auszugJedeDritte)->Unit(benchmark::kMillisecond);
