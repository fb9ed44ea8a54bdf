// The address-file reader on random input: cards written by the program come
// back as they were written, and whatever bytes a file holds, every card read
// is one line that the list can take.
#include "addressbook/adressdatei.h"
#include "addressbook/adresse.h"
#include "support/umgebung.h"
#include "support/testzufall.h"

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
    // What UTF-8 looks like in Windows-1252: a file of such cards is all
    // UTF-8 in its high bytes.
    QStringLiteral("Ã©"), QStringLiteral("Ã¼"), QStringLiteral("Ã\u0178"), QStringLiteral("â‚¬"), QStringLiteral("Â°"),
};

// A card as the editors give it, and the line its store builds.
struct Karte {
    AdressFelder felder;
    SatzText satz;
};

Karte zufallsKarte(Zufall& z)
{
    Karte k;
    AdressFelder& f = k.felder;
    for (QString& feld : f)
        feld = z.chance(50) ? QString() : z.text(feldTeile, z.zahl(1, 6));
    // Line breaks in the remarks, with degree signs beside them.
    for (int n = z.zahl(0, 3); n > 0; --n) {
        f[11] += z.chance(40) ? QStringLiteral("°") : QString();
        f[11] += QStringLiteral("\r\n");
        f[11] += z.chance(20) ? QStringLiteral("°") : QString();
        f[11] += z.text(feldTeile, z.zahl(0, 3));
    }
    k.satz = SatzFuerDatei(f);
    return k;
}

class AdressdateiZufall : public Umgebung {};

TEST_F(AdressdateiZufall, WrittenCardsReadBackAsTheyWere)
{
    const std::uint32_t saat = 20261212;
    Zufall z(saat);
    for (int fall = 0; fall < 400; ++fall) {
        QStringList karten;
        std::vector<Karte> gegeben;
        const int anzahl = z.zahl(0, 30);
        for (int i = 0; i < anzahl; ++i) {
            gegeben.push_back(zufallsKarte(z));
            karten << gegeben.back().satz.text;
        }
        // The description is never empty: the describe command keeps the old one then.
        const QString beschreibung = z.text(feldTeile, z.zahl(1, 5)) + (z.chance(20) ? QStringLiteral(";x") : QString());
        // Read as a load reads it when nobody agreed to a conversion: a file
        // of our own is never taken for UTF-8.
        QByteArray bytes = Adressdatei::bytes(beschreibung, karten);
        const QByteArray geschrieben = bytes;
        ASSERT_FALSE(Adressdatei::utf8Umwandeln(bytes).utf8) << "seed " << saat << ", case " << fall;
        ASSERT_EQ(bytes, geschrieben);
        const Adressdatei::Inhalt gelesen = Adressdatei::zerlegen(bytes);
        ASSERT_EQ(gelesen.beschreibung, beschreibung) << "seed " << saat << ", case " << fall;
        ASSERT_EQ(gelesen.zeilen, karten) << "seed " << saat << ", case " << fall;
        ASSERT_FALSE(gelesen.voll);
        // Each card reads back field by field as the editors gave it (a
        // "°°" given is a line break by the file's rule), or its store
        // named the field that would not.
        for (size_t k = 0; k < gegeben.size(); ++k) {
            const AdressFelder zurueck = SatzFelder(gelesen.zeilen[qsizetype(k)]);
            for (int i = 1; i < AnzahlFelder; ++i)
                if (zurueck[i] != FeldLesen(gegeben[k].felder[i]))
                    ASSERT_TRUE(gegeben[k].satz.anders.contains(i))
                        << "seed " << saat << ", case " << fall << ", card " << k << ", field " << i;
        }
    }
}

// A file written elsewhere in UTF-8 gives the cards that the same fields
// typed into the editors give, and names what the typed fields name: its
// lines are cut at TAB and ";" before anything is converted, whatever a
// character composes to (the Greek question mark to ";", a letter and a
// combining mark to one letter).
TEST_F(AdressdateiZufall, AUtf8FileGivesTheCardsItsFieldsGiveTyped)
{
    const std::uint32_t saat = 37;
    Zufall z(saat);
    const QStringList teile = {
        QStringLiteral("Meier"), QStringLiteral("\u037E"), QStringLiteral("\u037E\u037E"), QStringLiteral("u"),
        QStringLiteral("\u0308"), QStringLiteral("\u0301"), QStringLiteral("ä"), QStringLiteral("\u00A0"),
        QStringLiteral("°"), QStringLiteral("°°"), QStringLiteral(" "), QStringLiteral(".."), QStringLiteral("\u212A"),
        QStringLiteral("\u1FEF"), QStringLiteral("\u0141"), QStringLiteral("\U0001F600"), QStringLiteral("€"),
        QStringLiteral(","), QStringLiteral("Ã©"),
    };
    for (int fall = 0; fall < 600; ++fall) {
        const std::string fallText = "seed " + std::to_string(saat) + ", case " + std::to_string(fall);
        const QString beschreibung = z.text(teile, z.zahl(1, 4));
        SatzText erwartet;
        static_cast<plat::AnsiText&>(erwartet) = plat::alsAnsi(QStringLiteral("..") + beschreibung);
        QStringList karten;
        QString text = QStringLiteral("..") + beschreibung + QStringLiteral("\r\n");
        for (int k = z.zahl(0, 8); k > 0; --k) {
            AdressFelder f;
            for (QString& feld : f) {
                feld = z.chance(40) ? QString() : z.text(teile, z.zahl(1, 4));
                text += feld + (z.chance(70) ? QStringLiteral("\t") : QStringLiteral(";"));
            }
            text += z.chance(50) ? QStringLiteral("\r\n") : QStringLiteral("\n");
            const SatzText satz = SatzFuerDatei(f);
            karten << satz.text;
            HinweiseSammeln(erwartet, satz);
        }
        QByteArray bytes = "\xEF\xBB\xBF" + text.toUtf8();
        const Adressdatei::Umwandlung u = Adressdatei::utf8Umwandeln(bytes);
        ASSERT_TRUE(u.utf8) << fallText;
        const Adressdatei::Inhalt gelesen = Adressdatei::zerlegen(bytes);
        ASSERT_EQ(gelesen.beschreibung, erwartet.text.mid(2)) << fallText;
        ASSERT_EQ(gelesen.zeilen, karten) << fallText;
        ASSERT_EQ(u.zeichen.fremd, erwartet.fremd) << fallText;
        ASSERT_EQ(u.zeichen.ersetzt, erwartet.ersetzt) << fallText;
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
