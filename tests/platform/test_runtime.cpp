/*
 * Checks the runtime helpers in rt against fixed cases. These cover trimming that removes spaces
 * only, Val reading the number at the start of a text, whole-number conversion that rounds halves
 * to even and fails on overflow, and Format patterns whose decimal mark and grouping follow the
 * default QLocale.
 */
#include "platform/error.h"
#include "platform/runtime.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(Runtime, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(rt::Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // Only spaces are trimmed; the tab, CR and LF stay.
    EXPECT_EQ(rt::Trim(QStringLiteral("\ta\r\n ")), QStringLiteral("\ta\r\n"));
    EXPECT_EQ(rt::LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(rt::RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
}

TEST(Runtime, ValReadsTheLeadingNumber)
{
    // A comma ends the number, so "12,50" gives 12. Blanks inside are skipped, so " 1 2 3" gives
    // 123. D works as an exponent like E. A dangling "1e" reads as 1. "&HFFFF" gives -1.
    const QList<std::pair<QString, double>> faelle = {
        {QStringLiteral("12,50"), 12}, {QStringLiteral("1e3x"), 1000}, {QStringLiteral("abc"), 0},
        {QStringLiteral(" 1 2 3"), 123}, {QStringLiteral("-3.5"), -3.5}, {QStringLiteral(".5"), 0.5},
        {QStringLiteral("2D2"), 200}, {QStringLiteral("1e"), 1}, {QStringLiteral("&H10"), 16},
        {QStringLiteral("&HFFFF"), -1}, {QStringLiteral("&O17"), 15}, {QString(), 0}, {QStringLiteral("+7"), 7},
    };
    for (const auto& [text, wert] : faelle)
        EXPECT_DOUBLE_EQ(rt::Val(text), wert) << text.toStdString();
}

TEST(Runtime, WholeNumberConversionRoundsHalvesToEven)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(rt::CInt(2.5), 2);
    EXPECT_EQ(rt::CInt(3.5), 4);
    EXPECT_EQ(rt::CInt(-2.5), -2);
    EXPECT_EQ(rt::CLng(1e9 + 0.5), 1000000000);
    // 32767.5 rounds to 32768, which lies outside the 16-bit range of CInt; 3e9 lies outside the
    // 32-bit range of CLng.
    EXPECT_THROW(rt::CInt(32767.5), plat::RtError);
    EXPECT_THROW(rt::CLng(3e9), plat::RtError);
    try {
        rt::CInt(1e6);
    } catch (const plat::RtError& e) {
        EXPECT_EQ(e.nummer(), 6);
    }
}

TEST(Runtime, FormatPatternsRoundHalvesAwayFromZeroWithTheLocaleMark)
{
    // Under the German locale a comma marks decimals and a dot groups thousands.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Fall { double x; const char* muster; QString text; };
    // Unlike CInt, Format rounds halves away from zero. 2.675 gives 2,68 even though the double
    // lies just below 2.675. -0.004 gives 0,00 with no minus sign, and "#.0" leaves out the
    // leading zero.
    const QList<Fall> faelle = {
        {2.5, "0", QStringLiteral("3")}, {-2.5, "0", QStringLiteral("-3")}, {2.675, "0.00", QStringLiteral("2,68")},
        {1.05, "0.0", QStringLiteral("1,1")}, {0.5, "#.0", QStringLiteral(",5")}, {1234567.891, "#,##0", QStringLiteral("1.234.568")},
        {5.5, "#00.00", QStringLiteral("05,50")}, {0, "0.000", QStringLiteral("0,000")}, {0.004, "0.00", QStringLiteral("0,00")},
        {-0.004, "0.00", QStringLiteral("0,00")}, {9.999, "0.00", QStringLiteral("10,00")}, {12.5, "0.0 k", QStringLiteral("12,5 k")},
        {1234.5, "#,##0.00", QStringLiteral("1.234,50")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(rt::Format(f.x, QLatin1String(f.muster)), f.text) << f.x << " " << f.muster;
    // The same pattern under the US locale swaps the marks.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(rt::Format(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}
