/*
 * Checks the system-information helpers and the holiday lookup row by row. Each table pairs an
 * input with the exact text or number expected, and the loop streams the input so that a failing
 * row names itself. The display, memory and version checks compare against the platform layer's
 * own readings rather than fixed values. The Feiertage fixture writes its own feiertag.ini into
 * the program folder before each test, so the lookup runs on known entries until the last test
 * swaps in the shipped file.
 */
#include "common/feiertag.h"
#include "common/systeminfo.h"
#include "platform/system.h"
#include "support/umgebung.h"

#include <QDir>
#include <QFile>

#include <limits>

TEST(SystemInfo, DayAndMonthNames)
{
    struct Fall {
        int nr;
        const char* format;
        const char* erwartet;
    };
    // As tested, "wt" gives the full weekday with 1 as Sonntag and 7 as Samstag, "wt2" gives two
    // letters, "mo" the full month and "mo3" three letters, whatever the case of the code. A
    // number out of range gives a placeholder that depends on the code, and an unknown or empty
    // code gives an empty string.
    const Fall faelle[] = {
        {1, "WT", "Sonntag"}, {7, "wt", "Samstag"}, {0, "wt", "Tag???"},  {8, "wt", "Tag???"},
        {2, "Wt2", "Mo"},     {0, "wt2", "??"},     {3, "mo", "März"},     {13, "mo", "Monat???"},
        {3, "MO3", "Mär"},    {12, "mo3", "Dez"},   {13, "mo3", "???"},    {-1, "mo3", "???"},
        {3, "tag", ""},       {3, "", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TagMonatName(f.nr, QString::fromLatin1(f.format)), QString::fromUtf8(f.erwartet))
            << f.nr << " " << f.format;
}

TEST(SystemInfo, ColoursFromBitsPerPixel)
{
    struct Fall {
        int bits;
        std::int32_t erwartet;
    };
    // The count is 2 to the power of the bits (8 gives 256), held in 32 bits: 30 still gives 1 <<
    // 30, and from 31 on the result stays at the largest int32.
    const Fall faelle[] = {{0, 1},        {1, 2},
                           {4, 16},       {8, 256},
                           {16, 65536},   {24, 16777216},
                           {30, 1 << 30}, {31, std::numeric_limits<std::int32_t>::max()},
                           {32, std::numeric_limits<std::int32_t>::max()}};
    for (const Fall& f : faelle)
        EXPECT_EQ(FarbAnzahlAusBits(f.bits), f.erwartet) << f.bits;
    // The display itself: whatever its depth, a positive count.
    EXPECT_EQ(FarbAnzahl(), FarbAnzahlAusBits(plat::farbTiefe()));
    EXPECT_GT(FarbAnzahl(), 0);
}

TEST(SystemInfo, ProcessorTexts)
{
    EXPECT_EQ(ProzessorText(860), QStringLiteral("Intel 860"));
    EXPECT_EQ(ProzessorText(586), QStringLiteral("Pentium (586)"));
    EXPECT_EQ(ProzessorText(21064), QStringLiteral("ALPHA 21064"));
    EXPECT_EQ(ProzessorText(4000), QStringLiteral("MIPS R4000"));
    EXPECT_EQ(ProzessorText(8664), QString());
    EXPECT_EQ(ProzessorText(0), QString());
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_EQ(ProzessorTyp(), QStringLiteral("Pentium (586)"));
#endif
}

TEST(SystemInfo, MemoryAndSystemVersion)
{
    // Argument 1 asks for the total memory and 0 for the free memory, both as 32-bit counts.
    const std::int32_t gesamt = ArbeitsspeicherLesen(1);
    const std::int32_t frei = ArbeitsspeicherLesen(0);
    EXPECT_GT(gesamt, 0);
    EXPECT_GT(frei, 0);
    EXPECT_LE(frei, gesamt);
    // Beyond 2 GB the 32-bit result stays at its largest number.
    if (plat::speicherGesamt() > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
        EXPECT_EQ(gesamt, std::numeric_limits<std::int32_t>::max());

    const auto v = plat::systemVersion();
    ASSERT_TRUE(v.has_value());
    const QString text = WindowsVersion();
    EXPECT_TRUE(text.startsWith(v->name + QLatin1Char(' '))) << text.toStdString();
    // Expected tail: major, then minor padded to two digits, then build padded to four, so 10, 0
    // and 42 give " 10.00.0042".
    EXPECT_TRUE(text.endsWith(QStringLiteral(" %1.%2.%3")
                                  .arg(v->major)
                                  .arg(v->minor, 2, 10, QLatin1Char('0'))
                                  .arg(v->build, 4, 10, QLatin1Char('0'))))
        << text.toStdString();
    // Lowering the whole text and putting the name back must change nothing, so only the name may
    // hold capitals.
    EXPECT_EQ(text, text.toLower().replace(0, v->name.size(), v->name)) << "the suffix is in lower case";
}

TEST_F(Umgebung, ShortByteTexts)
{
    struct Fall {
        double zahl;
        const char* erwartet;
    };
    // Each unit is a factor of 1024 (1536 gives 1,5 k), with a decimal comma, up to E. Below 1024
    // the number stays whole with a trailing blank and keeps its sign; once a unit is chosen only
    // the magnitude shows, so -2048 gives 2,0 k.
    const Fall faelle[] = {
        {500, "500 "},          {0, "0 "},          {1023, "1023 "},    {1024, "1,0 k"},
        {1536, "1,5 k"},        {1048576, "1,0 M"}, {-500, "-500 "},    {-2048, "2,0 k"},
        {1073741824.0 * 3, "3,0 G"}, {1099511627776.0, "1,0 T"}, {1152921504606846976.0 * 2, "2,0 E"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(BytesKurz(f.zahl), QString::fromLatin1(f.erwartet)) << f.zahl;
}

namespace {

class Feiertage : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        // Mixes yearly entries (day.month) with one-off entries (day.month.year): one is padded
        // with blanks and one holds only blanks.
        schreiben(prog(QStringLiteral("feiertag.ini")),
                  "[FEIERTAGE]\r\n"
                  "25.12=1. Weihnachtstag\r\n"
                  "01.05=Maifeiertag\r\n"
                  "01.05.2008=  Christi Himmelfahrt  \r\n"
                  "24.12.1999=   \r\n"
                  "24.12=Heiligabend\r\n"
                  "03.04.2026=Karfreitag\r\n");
    }
};

} // namespace

TEST_F(Feiertage, LookUpTable)
{
    struct Fall {
        const char* datum;
        const char* normal;
        const char* erwartet;
    };
    // Each row also checks that Feiertag rewrites its argument in place to dd.mm.yyyy. Single
    // digits are padded, two-digit years land in 1999 and 2026 as 99 and 26 show, and an ISO date
    // is turned round.
    const Fall faelle[] = {
        {"25.12.1999", "25.12.1999", "1. Weihnachtstag"},
        {"1.5.2008", "01.05.2008", "Christi Himmelfahrt"},  // the one-off entry wins
        {"01.05.2009", "01.05.2009", "Maifeiertag"},
        {"24.12.99", "24.12.1999", "Heiligabend"},           // a one-off entry of blanks is none
        {"3.4.26", "03.04.2026", "Karfreitag"},
        {"03.04.2027", "03.04.2027", ""},
        {"13.12.2026", "13.12.2026", ""},
        {"2026-12-25", "25.12.2026", "1. Weihnachtstag"},
    };
    for (const Fall& f : faelle) {
        QString datum = QString::fromLatin1(f.datum);
        EXPECT_EQ(Feiertag(datum), QString::fromUtf8(f.erwartet)) << f.datum;
        EXPECT_EQ(datum, QString::fromLatin1(f.normal));
    }
}

TEST_F(Feiertage, NoDateAndNoFileGiveNoHoliday)
{
    // An impossible date is neither rewritten nor found.
    QString keins = QStringLiteral("31.02.2026");
    EXPECT_EQ(Feiertag(keins), QString());
    EXPECT_EQ(keins, QStringLiteral("31.02.2026"));
    QString leer;
    EXPECT_EQ(Feiertag(leer), QString());

    // Without the file, even a listed date gives an empty result.
    QFile::remove(prog(QStringLiteral("feiertag.ini")));
    QString tag = QStringLiteral("25.12.2026");
    EXPECT_EQ(Feiertag(tag), QString());
}

TEST_F(Feiertage, TheShippedFileKnowsTheNationalHolidays)
{
    const QString ordner = testing_rz::programmOrdner();
    QFile::remove(prog(QStringLiteral("feiertag.ini")));
    // The shipped file is stored under another spelling of the name than the fixture's file, and
    // the lookup finds it either way.
    ASSERT_TRUE(QFile::copy(QDir(ordner).filePath(QStringLiteral("Feiertag.Ini")), prog(QStringLiteral("Feiertag.Ini"))));
    struct Fall {
        const char* datum;
        const char* erwartet;
    };
    // Movable dates are listed per year: Reformationstag counts for 2017 only, Easter Sunday is no
    // holiday, and a date with two holidays gives both names joined.
    const Fall faelle[] = {
        {"01.01.2027", "Neujahr"},         {"03.04.2026", "Karfreitag"},
        {"06.04.2026", "Ostermontag"},     {"14.05.2026", "Christi Himmelfahrt"},
        {"25.05.2026", "Pfingstmontag"},   {"01.05.2026", "Tag der Arbeit"},
        {"03.10.2026", "Tag der Deutschen Einheit"}, {"26.12.2026", "2. Weihnachtstag"},
        {"31.10.2017", "Reformationstag"}, {"31.10.2026", ""},
        {"05.04.2026", ""},                {"01.05.2008", "Tag der Arbeit und Christi Himmelfahrt"},
    };
    for (const Fall& f : faelle) {
        QString datum = QString::fromLatin1(f.datum);
        EXPECT_EQ(Feiertag(datum), QString::fromUtf8(f.erwartet)) << f.datum;
    }
}
