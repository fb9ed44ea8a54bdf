// An address file of 32000 cards written elsewhere in UTF-8 (with the byte
// order mark), read as a load reads it: converted field by field to
// Windows-1252 and split into cards. Each card holds umlauts, a character
// the file cannot hold and a Greek question mark, so no card takes the short
// way of pure Windows-1252 text. Beside it iconv converts the same file to
// Windows-1252 (dropping what it cannot hold), in the same run.
#include "addressbook/adressdatei.h"
#include "kartendaten.h"
#include "platform/dateien/dateien.h"
#include "vergleich.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

struct Datei {
    QTemporaryDir ordner;
    QString pfad = ordner.path() + QStringLiteral("/Fremd.Dat");
    QByteArray bytes;
    Datei()
    {
        QString text = QStringLiteral("..Kunden aus \u0141\u00F3d\u017A\r\n");
        for (const QString& karte : bench::karten(Adressdatei::Kapazitaet))
            text += QString(karte).replace(QStringLiteral("Hauptstraße"),
                                           QStringLiteral("\u0141\u00F3d\u017A-Stra\u00DFe\u037E"))
                    + QStringLiteral("\r\n");
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
        plat::dateiSchreiben(pfad, bytes);
    }
};

Datei& datei()
{
    static Datei d;
    return d;
}

void utf8Laden(benchmark::State& state)
{
    Datei& d = datei();
    int karten = 0;
    bench::Vergleich v(state, bench::werkzeug(QStringLiteral("iconv"), {QStringLiteral("-c"), QStringLiteral("-f"),
                                                                         QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                                                         QStringLiteral("CP1252"), d.pfad}));
    for (auto _ : state) {
        v.messen([&] {
            QByteArray b = plat::dateiLesen(d.pfad);
            benchmark::DoNotOptimize(Adressdatei::utf8Umwandeln(b).utf8);
            karten = int(Adressdatei::zerlegen(std::move(b)).zeilen.size());
        });
    }
    state.counters["Karten"] = karten;
    state.counters["MB"] = double(d.bytes.size()) / 1e6;
}

BENCHMARK(utf8Laden)->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace
