// The list import on a delimited file of 40000 lines written by a DOS
// program (its umlauts in the DOS code page), through the real window: the
// preview ("Datei auswählen") and the take-over into an empty address list
// ("Adressen übernehmen", which takes the 32000 the list holds). Beside it
// iconv converts the same file from the DOS code page, in the same run.
#include "vergleich.h"

#include "addressbook/adressliste.h"
#include "addressbook/adressbuch.h"
#include "addressbook/hauptfenster.h"
#include "exchange/adrimport.h"
#include "platform/dialogs.h"
#include "platform/dateien/dateien.h"

#include <benchmark/benchmark.h>

#include "umfeld.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

// The import file chosen in the open-file dialog.
struct Datei final : plat::DialogProvider {
    QString pfad;
    int messageBox(const QString&, int, const QString&) override { return plat::vbOK; }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> colorDialog(const QColor&, const QString&) override { return {}; }
    std::optional<QFont> fontDialog(const QFont&, const QString&) override { return {}; }
    std::optional<QString> fileDialog(bool, const QString&, const QString&, const QString&) override { return pfad; }
    bool printerDialog(plat::Drucker&, const QString&) override { return false; }
    std::optional<plat::SchriftWahl> fontColorDialog(const plat::SchriftWahl&, int, int, const QString&) override
    {
        return {};
    }
};

// "Müller;Hauptstraße 5;12345 Köln;0221 1234;Kunde", the umlauts and ß in
// the DOS code page (0x81 ü, 0x84 ä, 0x94 ö, 0xE1 ß).
QByteArray importDatei(int zeilen)
{
    QByteArray b;
    for (int i = 0; i < zeilen; ++i) {
        b += "\"M\x81ller " + QByteArray::number(i) + "\";Hauptstra\xE1" "e " + QByteArray::number(i % 200)
             + ";" + QByteArray::number(10000 + i % 89999) + " K\x94ln-S\x81" "d;0221 " + QByteArray::number(100000 + i)
             + ";Kunde seit " + QByteArray::number(1990 + i % 30) + ", R\x81" "ckruf erbeten, Stra\xE1" "enseite\r\n";
    }
    return b;
}

struct Umfeld {
    QTemporaryDir prog, win;
    Datei dialoge;
    Main fenster;
    Umfeld()
    {
        plat::setProgrammOrdner(prog.path());
        plat::setWindowsOrdner(win.path());
        dialoge.pfad = prog.filePath(QStringLiteral("import.txt"));
        plat::dateiSchreiben(dialoge.pfad, importDatei(40000));
        plat::setDialoge(&dialoge);
        plat::setDialogEltern(&fenster);
        fenster.show();
        QApplication::processEvents();
    }
    std::function<bool()> iconv() const
    {
        return bench::werkzeug(QStringLiteral("iconv"),
                               {QStringLiteral("-f"), QStringLiteral("CP850"), QStringLiteral("-t"),
                                QStringLiteral("UTF-8"), dialoge.pfad});
    }
};

Umfeld& umfeld()
{
    return benchUmfeld<Umfeld>();
}

void vorschau(benchmark::State& state)
{
    Umfeld& u = umfeld();
    AdrImport f(u.fenster);
    f.show();
    QApplication::processEvents();
    bench::Vergleich v(state, u.iconv());
    for (auto _ : state)
        v.messen([&] {
            f.befDatei_Click();
            QApplication::processEvents();
        });
    state.counters["Zeilen"] = f.Liste->count();
}

void uebernehmen(benchmark::State& state)
{
    Umfeld& u = umfeld();
    AdrImport f(u.fenster);
    f.show();
    QApplication::processEvents();
    f.befDatei_Click();
    bench::Vergleich v(state, u.iconv());
    for (auto _ : state) {
        state.PauseTiming();
        u.fenster.Buch().Adressen()->leeren();
        u.fenster.ListIndexSetzen(-1);
        f.show();
        QApplication::processEvents();
        state.ResumeTiming();
        v.messen([&] {
            f.befImport_Click();
            QApplication::processEvents();
        });
    }
    state.counters["Karten"] = u.fenster.ListCount();
}

} // namespace

BENCHMARK(vorschau)->Unit(benchmark::kMillisecond);
BENCHMARK(uebernehmen)->Unit(benchmark::kMillisecond);
