// The delimited import on random files: every line of the file becomes one
// card of 24 fields without a line break, which the address file keeps as
// it is.
#include "addressbook/eine_karte.h"
#include "exchange/adrimport.h"
#include "platform/ansi.h"
#include "support/umgebung.h"
#include "support/testzufall.h"

#include <gtest/gtest.h>

namespace {

class ImportZufall : public Umgebung {};

TEST_F(ImportZufall, EachLineIsOneCardOf24Fields)
{
    const std::uint32_t saat = 5101;
    Zufall z(saat);
    const QStringList teile = {
        QStringLiteral("Meier"), QStringLiteral(";"), QStringLiteral(";;"), QStringLiteral("\t"), QStringLiteral(","),
        QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\""), QStringLiteral(" "),
        QStringLiteral("12345 Berlin"), QStringLiteral("1234"), QStringLiteral("D-12345"), QStringLiteral("°°"),
        QStringLiteral("ä"), QStringLiteral("€"),
    };
    const QStringList trenner = {QStringLiteral(";"), QStringLiteral("{Tab}"), QStringLiteral("{LF}"), QString(),
                                 QStringLiteral(","), QStringLiteral(" "), QStringLiteral("\"")};
    for (int fall = 0; fall < 1500; ++fall) {
        // Text and now and then any byte (DOS umlauts among them).
        QByteArray datei;
        const int n = z.zahl(0, 30);
        for (int i = 0; i < n; ++i)
            datei += z.chance(10) ? QByteArray(1, char(z.zahl(0, 255))) : plat::toAnsi(z.eins(teile));
        const QChar t = ImportTrennzeichen(z.eins(trenner));
        for (const QString& zeile : ImportDateiZeilen(plat::fromAnsi(datei)))
            ASSERT_TRUE(EineKarte(QLatin1Char('\t') + ImportVorschauZeile(zeile, t)))
                << "seed " << saat << ", case " << fall << ", separator " << int(t.unicode()) << ": "
                << datei.toHex().toStdString();
    }
}

} // namespace
