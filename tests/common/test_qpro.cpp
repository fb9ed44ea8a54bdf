// The routines that stand in for the closed library.
#include "common/qpro.h"
#include "platform/error.h"
#include "platform/zahlen.h"
#include "support/umgebung.h"

#include <QDir>

namespace {

TEST(QPro, InCountZaehltOhneUeberlappung)
{
    struct Fall { const char* text; const char* suche; int erwartet; };
    const Fall faelle[] = {
        {"a\r\nb\r\nc", "\r\n", 2},
        {"", "\r\n", 0},
        {"abc", "", 0},
        {"aaaa", "aa", 2},       // not overlapping: "aa|aa"
        {"aaa", "aa", 1},
        {"\r\n\r", "\r", 2},
        {"Müller", "ü", 1},
        {"abc", "ABC", 0},       // letter case counts
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(InCount(QString::fromUtf8(f.text), QString::fromUtf8(f.suche)), f.erwartet)
            << f.text << " / " << f.suche;
}

TEST(QPro, QInstr2FindetAbStart)
{
    struct Fall { int start; const char* text; const char* suche; int erwartet; };
    const Fall faelle[] = {
        {1, "hallo welt", "welt", 7},
        {7, "hallo welt", "welt", 7},
        {8, "hallo welt", "welt", 0},
        {1, "hallo welt", "", 1},        // an empty search text is found
        {0, "hallo welt", "h", 1},       // a start below 1 counts as 1
        {1, "", "x", 0},
        {1, "", "", 1},
        {12, "hallo welt", "", 0},       // beyond the end nothing is found
        {1, "abcabc", "c", 3},
        {4, "abcabc", "c", 6},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(QInstr2(f.start, QString::fromUtf8(f.text), QString::fromUtf8(f.suche)), f.erwartet)
            << f.start << " " << f.text << " / " << f.suche;
}

class FileSizeTest : public Umgebung {};

TEST_F(FileSizeTest, GroesseOhneRuecksichtAufSchreibweise)
{
    schreiben(prog("Ruradizo.Dat"), QByteArray(1234, 'x'));
    schreiben(prog("leer.dat"), QByteArray());
    EXPECT_EQ(FileSize(prog("RURADIZO.DAT")), 1234);
    EXPECT_EQ(FileSize(prog("Leer.Dat")), 0);
    for (const QString& pfad : {prog("fehlt.dat"), prog(""), QString()}) {
        try {
            FileSize(pfad);
            ADD_FAILURE() << "no error for " << pfad.toStdString();
        } catch (const plat::RtError& e) {
            EXPECT_EQ(e.nummer(), 53);
        }
    }
}

TEST(QPro, CtrlKeyOhneGedrueckteTaste)
{
    // Offscreen no key is held.
    EXPECT_EQ(CtrlKey(), 0);
}

TEST(QPro, CompactUndASCII)
{
    EXPECT_EQ(Compact(QStringLiteral(" 1 + 2  * 3 ")), QStringLiteral("1+2*3"));
    EXPECT_EQ(Compact(QStringLiteral("a\tb")), QStringLiteral("a\tb")); // blanks only

    EXPECT_EQ(ASCII(QStringLiteral("%5")), 37);
    EXPECT_EQ(ASCII(QStringLiteral("A")), 65);
    EXPECT_EQ(ASCII(QStringLiteral("€")), 128); // the Windows code, not Unicode
    EXPECT_NE(ASCII(QString()), 37);
}

TEST(QPro, PositionenAbEins)
{
    struct PFall {
        const char* text;
        int pos;
    };
    for (const PFall& f : {PFall{"(a(b)c)d", 7}, PFall{"()", 2}, PFall{"((x))(y)", 5}, PFall{"(()", 0},
                           PFall{"x()", 0}, PFall{"", 0}, PFall{"(a))", 3}})
        EXPECT_EQ(PMatch(QString::fromLatin1(f.text)), f.pos) << f.text;

    const QString t = QStringLiteral("a\"b\"c"); // quotes at 2 and 4
    const QString q = QStringLiteral("\"");
    EXPECT_EQ(QInstrB(5, t, q), 4);
    EXPECT_EQ(QInstrB(4, t, q), 4); // an occurrence at the start counts
    EXPECT_EQ(QInstrB(3, t, q), 2);
    EXPECT_EQ(QInstrB(1, t, q), 0);
    EXPECT_EQ(QInstrB(0, t, q), 0);
    EXPECT_EQ(QInstrB(99, t, q), 4);
    EXPECT_EQ(QInstrB(2, QStringLiteral("abab"), QStringLiteral("ab")), 1);
    EXPECT_EQ(QInstrB(3, QStringLiteral("abab"), QStringLiteral("ab")), 3);

    EXPECT_EQ(MaxInt(-3, 7), 7);
    EXPECT_EQ(MinInt(-3, 7), -3);
    EXPECT_EQ(MinInt(32767, -32768), -32768);
}

TEST(QPro, Date2NumZaehltTageSeit1899)
{
    EXPECT_EQ(Date2Num(QStringLiteral("01-01-1900")), 2);
    EXPECT_EQ(Date2Num(QStringLiteral("12-12-2026")), 46368);
    EXPECT_EQ(Date2Num(QStringLiteral("12-13-2026")), 46369);
    EXPECT_EQ(Date2Num(QStringLiteral("02-29-2024")) + 1, Date2Num(QStringLiteral("03-01-2024")));
    for (const char* kein : {"02-30-2026", "13-01-2026", "12.12.2026", "1-1-2026", ""})
        EXPECT_EQ(Date2Num(QString::fromLatin1(kein)), 0) << kein;
}

TEST(QPro, Factorial)
{
    EXPECT_EQ(Factorial(0), 1);
    EXPECT_EQ(Factorial(1), 1);
    EXPECT_EQ(Factorial(5), 120);
    EXPECT_EQ(Factorial(20), 2432902008176640000.0);
    // 170! correctly rounded, the largest factorial a double holds.
    EXPECT_EQ(Factorial(170), 7.257415615307999e306);
    EXPECT_EQ(rt::CStr(Factorial(170)), QStringLiteral("7.257415615308E+306"));
    for (int n : {-1, 171}) {
        try {
            Factorial(n);
            ADD_FAILURE() << n;
        } catch (const plat::RtError& e) {
            EXPECT_EQ(e.nummer(), 5);
        }
    }
}

} // namespace
