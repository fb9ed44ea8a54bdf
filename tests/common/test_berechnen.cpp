// The formula evaluator: its documented quirks, each operator level, and the
// failure mark.
#include "common/berechnen.h"
#include "platform/clock.h"
#include "support/umgebung.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <numbers>

namespace {

constexpr double fehlt = std::numeric_limits<double>::quiet_NaN();

struct Fall {
    const char* formel;
    double wert;   // fehlt: the evaluation fails
    double toleranz = 0;
};

class BerechnenTest : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        BerechnenTabellenVerwerfen(); // "@TODAY" from this test's clock
    }

    static void pruefen(const Fall& f)
    {
        const QString eingabe = QString::fromUtf8(f.formel);
        QString text = eingabe;
        const double wert = Berechnen(text);
        if (std::isnan(f.wert)) {
            EXPECT_EQ(wert, 0) << f.formel;
            EXPECT_EQ(text, QStringLiteral("%") + eingabe) << f.formel;
            return;
        }
        EXPECT_EQ(text, eingabe) << f.formel << ": a success leaves the text alone";
        if (f.toleranz > 0)
            EXPECT_NEAR(wert, f.wert, f.toleranz) << f.formel;
        else
            EXPECT_DOUBLE_EQ(wert, f.wert) << f.formel;
    }

    static void pruefen(std::initializer_list<Fall> faelle)
    {
        for (const Fall& f : faelle)
            pruefen(f);
    }
};

// The behaviour that stored formulas rely on, quirks included.
TEST_F(BerechnenTest, BekannteFaelle)
{
    pruefen({
        {"12,5+7,5", 20},
        {"2+3*4", 14},
        {"8/4/2", 1},
        {"2^3^2", 64},          // powers group from the left
        {"-2^2", 4},            // the sign is raised with its number
        {"2*-3^2", 18},
        {"5--3", 8},
        {"5+-3", 2},
        {"-(2+3)", -5},
        {"7\\2", 3},
        {"7.5\\2", 4},          // 7.5 rounds to 8
        {"-7MOD3", -1},
        {"5/0", fehlt},
        {"LOG(0)", fehlt},
        {"SQR(-1)", fehlt},
        {"(1+2", fehlt},
        {"()", 0},
        {"3!", 6},
        {"171!", fehlt},
        {"00005!", fehlt},      // five digits
        {"2.5!", 2.12},         // 5! joined behind "2."
        {"SIN(0)", 0},
        {"SIN(PI/2)", 1},
        {"2PI", 23.14159265358979, 1e-12}, // joined, not multiplied
        {"2(3)", 23},
        {"exp(2)", std::numbers::e, 1e-15}, // "e" is the constant, "xp" is passed over
        {"EXP(2)", 7.38905609893065, 1e-13},
        {"COSH(2)", 1},         // "COS" of the empty operand, then "H2"
        {"1=1", -1},
        {"2>3", 0},
        {"3<=5", 0},            // 3<"" is 0, then 0=5
        {"\"abc\"=\"ABC\"", -1},
        {"(1=1)AND(2=3)", 0},
        {"(1=1)OR(2=3)", -1},
        {"NOT(1=2)", -1},
        {"NOT 5", -6},
        {"1=1AND2=3", -1},      // "D2" reads as 0
        {"5MOD2^2", 5},
        {"5MOD(2^2)", 1},
        {"1E3+1", 1001},
        {"1E+3", 1000},
        {"5*", 5},
        {"*5", fehlt},
        {"", 0},
        {"Hallo", 0},
        {"COSMOS", 1},
    });
}

TEST_F(BerechnenTest, ZweimalDasselbeErgebnis)
{
    const char* formeln[] = {"SIN(PI/2)+@TODAY", "2(3)*e", "(1=1)AND(2<3)"};
    for (const char* f : formeln) {
        QString a = QString::fromLatin1(f);
        const double erst = Berechnen(a);
        QString zwischen = QStringLiteral("(((5/0)))");
        Berechnen(zwischen);
        QString b = QString::fromLatin1(f);
        EXPECT_EQ(Berechnen(b), erst) << f;
    }
}

TEST_F(BerechnenTest, JedeStufe)
{
    pruefen({
        // parentheses: inner text first, nested
        {"((2+3)*(4-1))", 15},
        {"2*(3+(4*5))", 46},
        {"(+5)*2", 10},
        {"-(-(2))", 2},
        {"3-(1-5)", 7},
        // functions, by the table; a name takes the one number behind it
        {"ABS(-3)", 3},
        {"SQR(16)", 4},
        {"CLG(1000)", 3},
        {"LOG(e)", 1},
        {"ATN(1)*4", 3.14159265358979, 1e-14},
        {"ARCSIN(.5)", 0.523598775598299, 1e-14},
        {"ARCCOS(0,5)", 1.0471975511966, 1e-13},
        {"ARCSEC(2)", 0.857071947850131, 1e-14},
        {"ARCCOT(0)", 1.5707963267949, 1e-13},
        {"COT(1)", 0.642092615934331, 1e-14},
        {"SEC(0)", 1},
        {"CSC(PI/2)", 1},
        {"SINH(0)+TANH(0)+ARCSINH(0)+ARCTANH(0)", 0},
        {"SECH(0)", 1},
        {"ARCCOSH(1)+ARCSECH(1)", 0},
        {"TAN(PI/4)", 1, 1e-14},
        {"NOT-1", 0},
        {"SQR16SQR9", 43},      // "4" joined to "3"
        {"sqr(16)", 4},         // names in any case
        // factorial
        {"0!", 1},
        {"!", 1},
        {"10!", 3628800},
        {"0170!", 7.257415615308e306, 1e294},
        // sign pairs are folded once, before "^"
        {"3++4", 7},
        {"3-+4", -1},
        // powers
        {"2^10", 1024},
        {"2^-1", .5},
        {"4^.5", 2},
        // product level: leftmost first, the four share one level
        {"1/3", .333333333333333},  // every step keeps 15 digits
        {"1/3*3", .999999999999999},
        {"12\\5*2", 4},
        {"7MOD4*3", 9},
        {"2*3MOD4", 2},
        {"-7\\2", -3},
        {"7MOD-3", 1},
        {"2.5\\1", 2},          // halves round to even
        // sum level
        {"10-3-2", 5},
        {"1-5+3", -1},
        {"2*(1-5)-3", -11},
        {"1E-3+1", 1.001},
        {"2D2-1", 199},
        {"-", 0},
        // comparisons on numbers and on quoted texts
        {"2<3", -1},
        {"3>2", -1},
        {"1+1=2", -1},
        {"\"ABC\"<\"ABD\"", -1},
        {"\"b\">\"A\"", -1},
        {"\"X\"=\"Y\"", 0},
        {"\"\"=\"\"", -1},
        {"\"A\"=\"A\"AND\"B\"=\"B\"", -1},
        {"\"PI\"=\"PI\"", -1},  // quotes keep the constant's name
        {"\"pi\"=\"PI\"", -1},
        {"\"Ä\"=\"ä\"", -1},
        // logic
        {"6AND3", 2},
        {"6OR3", 7},
        {"1OR2AND0", 1},        // every AND before any OR
        {"(2<3)AND(3<4)", -1},
        // constants match in their own case only
        {"pi", 0},
        {"@TODAY", 46368},
        {"@today", 0},
        {"@TODAY-@TODAY", 0},
    });
}

TEST_F(BerechnenTest, FehlerZeichen)
{
    pruefen({
        // failures that the evaluator tests itself
        {"%5", fehlt},
        {"(%5)", fehlt},
        {")(", fehlt},          // counts agree, pairs do not
        {"^2", fehlt},
        {"/2", fehlt},
        {"=5", fehlt},
        {"5\\0", fehlt},
        {"5MOD0", fehlt},
        {"(1/0)+1", fehlt},
        {"ARCCOSH(.5)", fehlt},
        {"ARCTANH(1)", fehlt},
        {"ARCSECH(2)", fehlt},
        {"ARCCSCH(0)", fehlt},
        {"ARCCOTH(-1)", fehlt},
        {"ARCSIN(2)", fehlt},
        {"ARCSEC(1)", fehlt},
        {"ARCCSC(-1)", fehlt},
        {"COTH(0)", fehlt},
        {"CSC(0)", fehlt},
        {"COT(0)", fehlt},
        {"CLG(-1)", fehlt},
        // only pi/2 itself fails; in parentheses it is rounded to 15 digits first
        {"TAN1.5707963267948966", fehlt},
        {"SEC-1.5707963267948966", fehlt},
        {"TAN(1.5707963267948966)", -286411383293069},
        // arithmetic faults: the mark instead of an error
        {"ARCSIN(1)", fehlt},   // division by zero in its formula
        {"ARCTANH(2)", fehlt},  // logarithm of a negative number
        {"ARCCOSH(-1)", fehlt},
        {"CSCH(0)", fehlt},
        {"EXP(1000)", fehlt},
        {"SINH(-1000)", fehlt},
        {"1E400", fehlt},
        {"1E400-1", fehlt},
        {"1E308*10", fehlt},
        {"10^400", fehlt},
        {"(-8)^(1/3)", fehlt},
        {"0^-1", fehlt},
        {"1\\0.4", fehlt},      // rounds to 0
        {"2147483648\\1", fehlt},
        {"-2147483648\\-1", fehlt},
        {"-2147483648MOD-1", fehlt},
        {"NOT 3000000000", fehlt},
        {"3000000000AND1", fehlt},
        // reading outside the text
        {"AND5", fehlt},
        {"OR", fehlt},
        {"A\"=1", fehlt},
        {"\"PI\"=PI", fehlt},   // the second PI stays: its quotes do not pair
        {"\"A\"=\"B", fehlt},
    });
    // the 32-bit edges themselves still work
    pruefen({{"-2147483648\\1", -2147483648.0}, {"2147483647OR0", 2147483647}, {"-2147483648MOD7", -2}});
}

TEST_F(BerechnenTest, EinMarkeProAufruf)
{
    QString text = QStringLiteral("2*(3+(4/0))");
    EXPECT_EQ(Berechnen(text), 0);
    EXPECT_EQ(text, QStringLiteral("%2*(3+(4/0))")); // inner failures mark once
    EXPECT_EQ(Berechnen(text), 0);
    EXPECT_EQ(text, QStringLiteral("%%2*(3+(4/0))")); // marked again
}

TEST_F(BerechnenTest, SchachtelungstiefeBegrenzt)
{
    const auto geschachtelt = [](int tiefe) {
        return QString(tiefe, QLatin1Char('(')) + QStringLiteral("1+1") + QString(tiefe, QLatin1Char(')'));
    };
    QString flach = geschachtelt(200);
    EXPECT_EQ(Berechnen(flach), 2);
    QString tief = geschachtelt(201);
    EXPECT_EQ(Berechnen(tief), 0);
    EXPECT_TRUE(tief.startsWith(QLatin1Char('%')));
    // far beyond: fails quickly instead of exhausting the stack
    QString sehrTief = geschachtelt(16000);
    EXPECT_EQ(Berechnen(sehrTief), 0);
    EXPECT_TRUE(sehrTief.startsWith(QLatin1Char('%')));
}

TEST_F(BerechnenTest, LangeTexte)
{
    QString summe = QStringLiteral("1");
    for (int i = 0; i < 5000; ++i)
        summe += QStringLiteral("+1");
    EXPECT_EQ(Berechnen(summe), 5001);

    // blanks vanish before the length counts
    QString luftig = QString(100000, QLatin1Char(' ')) + QStringLiteral("7");
    EXPECT_EQ(Berechnen(luftig), 7);

    QString zuLang(40000, QLatin1Char('1'));
    EXPECT_EQ(Berechnen(zuLang), 0);
    EXPECT_TRUE(zuLang.startsWith(QLatin1Char('%')));

    // every "e" grows the text by a whole number: past the limit it fails
    QString wachsend(2000, QLatin1Char('e'));
    EXPECT_EQ(Berechnen(wachsend), 0);
    EXPECT_TRUE(wachsend.startsWith(QLatin1Char('%')));
}

TEST_F(BerechnenTest, HeuteBleibtDerTagDerErstenAuswertung)
{
    QString t = QStringLiteral("@TODAY+1");
    EXPECT_EQ(Berechnen(t), 46369);
    plat::uhrVorstellen(24LL * 3600 * 1000);
    ASSERT_EQ(plat::heute(), QDate(2026, 12, 13));
    QString noch = QStringLiteral("@TODAY");
    EXPECT_EQ(Berechnen(noch), 46368);
}

} // namespace
