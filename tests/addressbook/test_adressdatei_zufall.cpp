// The address-file reader on random input: cards written by the program come
// back as they were written, and whatever bytes a file holds, every card read
// is one line that the list can take.
#include "addressbook/adressdatei.h"
#include "addressbook/adresse.h"
#include "support/umgebung.h"
#include "support/zufall.h"

#include <gtest/gtest.h>

namespace {

// What a card's fields can hold: ANSI text without TAB and line ends (a line
// break of the remarks is stored as "°°"); ";" never reaches a card, since
// the editors type it as ",".
const QStringList feldTeile = {
    QStringLiteral("Meier"), QStringLiteral("ä"), QStringLiteral("ß"), QStringLiteral("€"), QStringLiteral("Š"),
    QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("°"),
    QStringLiteral("°°"), QStringLiteral("\""), QStringLiteral("="), QStringLiteral("["), QStringLiteral("12345"),
    QStringLiteral("ÿ"), QStringLiteral("~"), QStringLiteral("%"), QStringLiteral(","), QStringLiteral("\\"),
};

QString zufallsKarte(Zufall& z)
{
    AdressFelder f;
    for (QString& feld : f)
        feld = z.chance(50) ? QString() : z.text(feldTeile, z.zahl(1, 6));
    if (z.chance(30))
        f[11] = f[11] + QStringLiteral("\r\n") + z.text(feldTeile, 3);
    return SatzBilden(f);
}

class AdressdateiZufall : public Umgebung {};

TEST_F(AdressdateiZufall, WrittenCardsReadBackAsTheyWere)
{
    const std::uint32_t saat = 20261212;
    Zufall z(saat);
    for (int fall = 0; fall < 400; ++fall) {
        QStringList karten;
        const int anzahl = z.zahl(0, 30);
        for (int i = 0; i < anzahl; ++i)
            karten << zufallsKarte(z);
        // The description is never empty: the describe command keeps the old one then.
        const QString beschreibung = z.text(feldTeile, z.zahl(1, 5)) + (z.chance(20) ? QStringLiteral(";x") : QString());
        const Adressdatei::Inhalt gelesen = Adressdatei::zerlegen(Adressdatei::bytes(beschreibung, karten));
        ASSERT_EQ(gelesen.beschreibung, beschreibung) << "seed " << saat << ", case " << fall;
        ASSERT_EQ(gelesen.zeilen, karten) << "seed " << saat << ", case " << fall;
        ASSERT_FALSE(gelesen.voll);
    }
}

TEST_F(AdressdateiZufall, AnyBytesGiveCardsTheListCanTake)
{
    const std::uint32_t saat = 4711;
    Zufall z(saat);
    const QStringList teile = {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\t"),
                               QStringLiteral(";"), QStringLiteral(".."), QStringLiteral(" "), QStringLiteral("x"),
                               QStringLiteral("ä"), QStringLiteral("°°"), QString(QChar(0)), QString(QChar(0x81))};
    for (int fall = 0; fall < 2000; ++fall) {
        QByteArray bytes;
        const int n = z.zahl(0, 60);
        for (int i = 0; i < n; ++i)
            bytes += z.chance(10) ? QByteArray(1, char(z.zahl(0, 255))) : z.eins(teile).toLatin1();
        const int platz = z.zahl(0, 12);
        const Adressdatei::Inhalt gelesen = Adressdatei::zerlegen(bytes, platz);
        const std::string fallText = "seed " + std::to_string(saat) + ", case " + std::to_string(fall) + ": "
                                     + bytes.toHex().toStdString();
        ASSERT_LE(gelesen.zeilen.size(), platz) << fallText;
        for (const QString& zeile : gelesen.zeilen) {
            ASSERT_FALSE(zeile.isEmpty()) << fallText;
            ASSERT_FALSE(zeile.startsWith(QLatin1Char('\t'))) << fallText;
            ASSERT_FALSE(zeile.contains(QLatin1Char('\r')) || zeile.contains(QLatin1Char('\n'))) << fallText;
            ASSERT_FALSE(zeile.contains(QLatin1Char(';'))) << fallText;
        }
    }
}

} // namespace
