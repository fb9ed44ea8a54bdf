// Numbers as text: the number a text begins with, and the text of a number.
#include "platform/error.h"
#include "platform/runtime.h"
#include "platform/zahlen.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// One case of number to text: CStr must give the text exactly, and Str gives the same text with
// one leading blank when wert is 0 or above.
struct TextFall {
    double wert;
    const char* text;
};

// The cases pin three rules: fifteen significant digits, no zero before the point, and exponent
// form with a sign and at least two exponent digits from 1E+15 up and below .0001.
// 999999999999999.9 rounds at fifteen digits to 1000000000000000, which needs sixteen places, so
// it turns into 1E+15; 0.1 + 0.2 rounds to .3, and -0.0 gives 0 without a sign.
TEST(ZahlText, FuenfzehnStellenOhneFuehrendeNullEineExponentenForm)
{
    const TextFall faelle[] = {
        {0, "0"},
        {-0.0, "0"},
        {5, "5"},
        {-5, "-5"},
        {100, "100"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {2.5, "2.5"},
        {1234567.5, "1234567.5"},
        {0.1 + 0.2, ".3"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {-2.0 / 3, "-.666666666666667"},
        {123.456, "123.456"},
        {1e14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e100, "1E+100"},
        {-1.5e300, "-1.5E+300"},
        {0.0001, ".0001"},
        {0.000123, ".000123"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {-2.5e-250, "-2.5E-250"},
    };
    for (const TextFall& f : faelle) {
        EXPECT_EQ(rt::CStr(f.wert), QString::fromLatin1(f.text)) << f.text;
        // A leading blank for 0 and above, where the sign would stand.
        const QString mitBlank = f.wert >= 0 ? QStringLiteral(" ") + QString::fromLatin1(f.text)
                                             : QString::fromLatin1(f.text);
        // -0.0 compares as >= 0, so Str must give " 0" for it as well, matching the signless text.
        EXPECT_EQ(rt::Str(f.wert), mitBlank) << f.text;
    }
}

// Infinity of either sign and NaN give an empty QString, not an error.
TEST(ZahlText, NichtEndlichHatKeinenText)
{
    EXPECT_EQ(rt::CStr(std::numeric_limits<double>::infinity()), QString());
    EXPECT_EQ(rt::Str(-std::numeric_limits<double>::infinity()), QString());
    EXPECT_EQ(rt::CStr(std::nan("")), QString());
}

// Round trip: the text read back is taken whole, lies within a relative 1e-14 of the value, and
// writes back unchanged, for small, negative, huge and fractional values alike.
TEST(ZahlText, GelesenerTextGibtDieZahlAufFuenfzehnStellen)
{
    for (double x : {1.0 / 7, -1e-9 / 3, 6.02214076e23, 12.5, 1e300 / 7}) {
        const QString t = rt::CStr(x);
        qsizetype laenge = 0;
        const double zurueck = rt::ZahlLesen(t, &laenge);
        EXPECT_EQ(laenge, t.size()) << t.toStdString();
        EXPECT_NEAR(zurueck, x, std::fabs(x) * 1e-14) << t.toStdString();
        EXPECT_EQ(rt::CStr(zurueck), t); // stable once written
    }
}

// laenge is how many characters ZahlLesen takes from the start of the text; the Val cases fill it
// with 0 and never check it.
struct LeseFall {
    const char* text;
    double wert;
    int laenge;
};

// ZahlLesen takes the longest beginning that forms a number: E or D opens an exponent only when
// digits follow, a second point or exponent ends the number, and with no digit at the start the
// result is 0 with length 0.
TEST(ZahlLesen, LaengsterZahlAnfang)
{
    const LeseFall faelle[] = {
        {"12.5abc", 12.5, 4},
        {"-.5", -0.5, 3},
        {"+7", 7, 2},
        {"1E3x", 1000, 3},
        {"1D3", 1000, 3},
        {"2e-2", 0.02, 4},
        {"1E+3", 1000, 4},
        {"1E", 1, 1},      // a letter without exponent digits stays outside
        {"1E+", 1, 1},
        {"1E3E4", 1000, 3},
        {"1.2.3", 1.2, 3},
        {"12,5", 12, 2},   // the comma is no decimal point here
        {"5.", 5, 2},
        {"abc", 0, 0},
        {".", 0, 0},
        {"-", 0, 0},
        {"", 0, 0},
        {" 5", 0, 0},      // nothing is skipped
        {"--5", 0, 0},
        {"E5", 0, 0},
    };
    for (const LeseFall& f : faelle) {
        // -1 differs from every expected length, so a call that never writes laenge fails the
        // check.
        qsizetype laenge = -1;
        EXPECT_DOUBLE_EQ(rt::ZahlLesen(QString::fromLatin1(f.text), &laenge), f.wert) << f.text;
        EXPECT_EQ(laenge, f.laenge) << f.text;
    }
    // An exponent out of range gives an infinity that keeps its sign instead of a failure.
    EXPECT_TRUE(std::isinf(rt::ZahlLesen(u"1E400")));
    EXPECT_TRUE(std::signbit(rt::ZahlLesen(u"-1E400")));
    EXPECT_FALSE(std::signbit(rt::ZahlLesen(u"-0"))); // written back as "0"
}

TEST(ZahlLesen, PunktAuchUnterDeutschemSystemGebietsschema)
{
    // Qt takes LC_NUMERIC from the environment; a German system would read
    // "1.5" as 1 with the C library's plain strtod.
    const std::string vorher = std::setlocale(LC_NUMERIC, nullptr);
    bool deutsch = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name)) {
            deutsch = true;
            break;
        }
    // Both reads happen before the ASSERT and the locale is set back first, so a machine without a
    // German locale fails this test without leaving LC_NUMERIC changed for later tests.
    const double wert = rt::ZahlLesen(u"1.5");
    const double val = rt::Val(QStringLiteral("2.25"));
    std::setlocale(LC_NUMERIC, vorher.c_str());
    ASSERT_TRUE(deutsch) << "no German locale: scripts/setup generates de_DE.UTF-8";
    EXPECT_DOUBLE_EQ(wert, 1.5);
    EXPECT_DOUBLE_EQ(val, 2.25);
}

// Unlike ZahlLesen, Val skips blanks and tabs anywhere ("1 2" gives 12), reads &H and &O as hex
// and octal with &HFFFF as -1, and throws RtError number 6 on overflow instead of returning
// infinity.
TEST(Val, LiestWieBisherUeberDenZahlLeser)
{
    const LeseFall faelle[] = {
        {"12,50", 12, 0}, {"1e3x", 1000, 0}, {"abc", 0, 0}, {" 1 2", 12, 0},
        {"\t-3.5", -3.5, 0}, {"&H10", 16, 0}, {"&HFFFF", -1, 0}, {"&O17", 15, 0},
        {"1d2", 100, 0},
    };
    for (const LeseFall& f : faelle)
        EXPECT_DOUBLE_EQ(rt::Val(QString::fromLatin1(f.text)), f.wert) << f.text;
    try {
        rt::Val(QStringLiteral("1E400"));
        FAIL() << "overflow expected";
    } catch (const plat::RtError& e) {
        EXPECT_EQ(e.nummer(), 6);
    }
}

} // namespace
