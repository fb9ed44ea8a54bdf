/*
 * Checks the helpers of common/text.h against tables of input and exact expected output, with each
 * loop streaming the input so that a failing row names itself. Most cases are pure string
 * functions. The number and duration cases rely on the German default locale set inside that test.
 * The last test drives a real QLineEdit to check that insertion replaces the selection and emits a
 * single change.
 */
#include "common/text.h"
#include "support/umgebung.h"

#include <QLineEdit>

namespace {
// One row for a helper that takes three strings: the text, what to find and the replacement,
// followed by the expected result.
struct Fall3 {
    QString a, b, c, erwartet;
};
} // namespace

TEST(Text, ErsetzenReplacesEveryOccurrence)
{
    // Matching ignores case, umlauts included (AaA gives bbb, and {NAME} finds {Name}). A
    // replacement that contains the searched text is not searched again (xax gives xaax), and an
    // empty search text leaves the input unchanged.
    const QList<Fall3> faelle = {
        {QStringLiteral("Anna~Bert~Carl"), QStringLiteral("~"), QStringLiteral("\r\n"), QStringLiteral("Anna\r\nBert\r\nCarl")},
        {QStringLiteral("~~"), QStringLiteral("~"), QStringLiteral("\r\n"), QStringLiteral("\r\n\r\n")},
        {QStringLiteral("~"), QStringLiteral("~"), QStringLiteral("\r\n"), QStringLiteral("\r\n")},
        {QStringLiteral("Feld {Name}"), QStringLiteral("{NAME}"), QStringLiteral("Meier"), QStringLiteral("Feld Meier")},
        {QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("bbb")},
        {QStringLiteral("AaA"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("bbb")},
        {QStringLiteral("xax"), QStringLiteral("a"), QStringLiteral("aa"), QStringLiteral("xaax")},
        {QStringLiteral("ÄÖ ä"), QStringLiteral("ä"), QStringLiteral("ae"), QStringLiteral("aeÖ ae")},
        {QString(), QStringLiteral("a"), QStringLiteral("b"), QString()},
        {QStringLiteral("abc"), QString(), QStringLiteral("x"), QStringLiteral("abc")},
    };
    for (const Fall3& f : faelle)
        EXPECT_EQ(Ersetzen(f.a, f.b, f.c), f.erwartet) << f.a.toStdString() << " / " << f.b.toStdString();
    // The exact variant matches case, so only the lower-case a's change.
    EXPECT_EQ(ErsetzenGenau(QStringLiteral("Feld {Name}"), QStringLiteral("{NAME}"), QStringLiteral("x")), QStringLiteral("Feld {Name}"));
    EXPECT_EQ(ErsetzenGenau(QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("bAb"));
}

TEST(Text, SonderzeichenFilterUndUmlaute)
{
    // Umlauts and ß become two letters each, and symbols such as © and ½ become short ASCII
    // spellings. ÿ, Ø and ø become y and 0, while € passes through unchanged.
    EXPECT_EQ(SonderzeichenUmschreiben(QStringLiteral("Jürgen Weiß")), QStringLiteral("Juergen Weiss"));
    EXPECT_EQ(SonderzeichenUmschreiben(QStringLiteral("© 1998")), QStringLiteral("(c) 1998"));
    EXPECT_EQ(SonderzeichenUmschreiben(QStringLiteral("Ä")), QStringLiteral("Ae"));
    EXPECT_EQ(SonderzeichenUmschreiben(QStringLiteral("ÄÄ")), QStringLiteral("AeAe"));
    EXPECT_EQ(SonderzeichenUmschreiben(QStringLiteral("½ µ ± Ø ø ÿ € x")), QStringLiteral("1/2 Mikro +- 0 0 y € x"));
    // Keeps only the characters listed in the second argument, so capitals, the blank and ü all
    // drop.
    EXPECT_EQ(ZeichenFiltern(QStringLiteral("Max Müller"), QStringLiteral("abcdefghijklmnopqrstuvwxyz")), QStringLiteral("axller"));
    // DOS code page umlauts, read as Windows text: „ ” \x81 á Ž ™ š
    EXPECT_EQ(DosUmlauteWandeln(QString::fromUtf16(u"M\u201Eller \u201D\u0081\u00E1 \u017D\u2122\u0161")),
              QStringLiteral("Mäller öüß ÄÖÜ"));
}

TEST(Text, NamensSchreibweise)
{
    // A letter after a blank, hyphen, dot or bracket starts a word and is upper-cased, and the
    // rest go lower. An apostrophe does not start a word, and a final .txt stays lower while .de
    // does not.
    const QList<std::pair<QString, QString>> faelle = {
        {QStringLiteral("mÜLLER-lüdenscheidt"), QStringLiteral("Müller-Lüdenscheidt")},
        {QStringLiteral("o'neil"), QStringLiteral("O'neil")},
        {QStringLiteral("notiz.txt"), QStringLiteral("Notiz.txt")},
        {QStringLiteral("anna.berta.txt"), QStringLiteral("Anna.Berta.txt")},
        {QStringLiteral("www.firma.de"), QStringLiteral("Www.Firma.De")},
        {QStringLiteral("x"), QStringLiteral("X")},
        {QString(), QString()},
        {QStringLiteral("hans(peter) [ab]c"), QStringLiteral("Hans(Peter) [Ab]C")},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(NamensSchreibweise(ein), aus) << ein.toStdString();
}

TEST(Text, ZahlKurzUndDauerText)
{
    // The default locale supplies the decimal comma expected below and stays set for later tests
    // in the same process.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // From 1000 on, the number takes a k, M or T unit per factor of 1000 with one decimal. The
    // unit is chosen before rounding, so 999999 gives 1000,0 k, and a negative number loses its
    // sign.
    const QList<std::pair<double, QString>> zahlen = {
        {0, QStringLiteral("0,000 ")}, {5, QStringLiteral("5,0 ")}, {999, QStringLiteral("999 ")},
        {0.25, QStringLiteral("0,25 ")}, {1000, QStringLiteral("1,0 k")}, {1500, QStringLiteral("1,5 k")},
        {-2500000, QStringLiteral("2,5 M")}, {999999, QStringLiteral("1000,0 k")}, {3e12, QStringLiteral("3,0 T")},
    };
    for (const auto& [x, text] : zahlen)
        EXPECT_EQ(ZahlKurz(x), text) << x;
    // Up to 60 the text is whole seconds, with the singular for 1, then minutes with one decimal
    // up to 3599, hours up to 129599, and from 36 hours on days, then years. The sign is dropped,
    // and halves round to even: 1.5 and 2.5 both give 2.
    const QList<std::pair<double, QString>> dauern = {
        {0, QStringLiteral("0 Sekunden")}, {1, QStringLiteral("1 Sekunde")}, {60, QStringLiteral("60 Sekunden")},
        {61, QStringLiteral("1,0 Minuten")}, {90, QStringLiteral("1,5 Minuten")}, {3599, QStringLiteral("60,0 Minuten")},
        {3600, QStringLiteral("1,0 Stunden")}, {129599, QStringLiteral("36,0 Stunden")}, {129600, QStringLiteral("1,5 Tage")},
        {31557600, QStringLiteral("1,0 Jahre")}, {-61, QStringLiteral("1,0 Minuten")}, {1.5, QStringLiteral("2 Sekunden")},
        {2.5, QStringLiteral("2 Sekunden")},
    };
    for (const auto& [s, text] : dauern)
        EXPECT_EQ(DauerText(s), text) << s;
}

TEST(Text, TelefonFormatieren)
{
    // Only digits are kept. A slash, hyphen or dot splits off the first part, and an empty first
    // part drops. Each part is grouped in pairs from the right, so 1234567 gives 123 45 67, and
    // 49401234567, with no separator, gives 494 01 23 45 67.
    const QList<std::pair<QString, QString>> faelle = {
        {QStringLiteral("040-1234567"), QStringLiteral("040 / 123 45 67")},
        {QStringLiteral("01234/567890"), QStringLiteral("012 34 / 56 78 90")},
        {QStringLiteral("+49 (40) 1234567"), QStringLiteral("494 01 23 45 67")},
        {QStringLiteral("12.34"), QStringLiteral("12 / 34")},
        {QStringLiteral("/123"), QStringLiteral("123")},
        {QStringLiteral("1"), QStringLiteral("1")},
        {QString(), QString()},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(TelefonFormatieren(ein), aus) << ein.toStdString();
}

TEST(Text, TextEinfuegenReplacesTheSelection)
{
    QLineEdit feld;
    feld.setText(QStringLiteral("Hallo Welt"));
    // Selects Welt (start 6, length 4). The inserted Du replaces it, and the cursor lands right
    // after it at 6 + 2 = 8.
    feld.setSelection(6, 4);
    int aenderungen = 0;
    QObject::connect(&feld, &QLineEdit::textChanged, [&] { ++aenderungen; });
    TextEinfuegen(&feld, QStringLiteral("Du"));
    EXPECT_EQ(feld.text(), QStringLiteral("Hallo Du"));
    EXPECT_EQ(feld.cursorPosition(), 8);
    // The replacement is a single edit, so textChanged fires once.
    EXPECT_EQ(aenderungen, 1);
    // With no selection, the text goes in at the cursor.
    feld.setCursorPosition(int(feld.text().size()));
    TextEinfuegen(&feld, QStringLiteral("!"));
    EXPECT_EQ(feld.text(), QStringLiteral("Hallo Du!"));
}
