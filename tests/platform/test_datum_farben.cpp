/*
 * Tests how date texts are parsed and formatted, how a pause behaves on the real clock and on a
 * clock the test sets, how colour numbers map to colours, and how twips convert to pixels. In the
 * dates, each case checks that IsDate and CDate agree. A colour number keeps red in its low byte,
 * and a number with its high bit set names a system colour by index. A widget reads back the
 * number it was given, so it can return the system colour's number rather than the colour it
 * resolves to.
 */
#include "platform/clock.h"
#include "platform/datum.h"
#include "platform/error.h"
#include "platform/farben.h"
#include "platform/twips.h"
#include "support/umgebung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

TEST_F(Umgebung, DateTextsInGermanOrderWithYearWindowAndTime)
{
    struct Fall {
        const char* text;
        QDateTime erwartet; // invalid: no date
    };
    // A text without a time parses to midnight of its day.
    const QTime mitternacht(0, 0);
    const Fall faelle[] = {
        {"24.05.1999", QDateTime(QDate(1999, 5, 24), mitternacht)},
        {"1.2.99", QDateTime(QDate(1999, 2, 1), mitternacht)},
        {"1.2.29", QDateTime(QDate(2029, 2, 1), mitternacht)},
        {"1.2.30", QDateTime(QDate(1930, 2, 1), mitternacht)},
        {"  3/4/2001 ", QDateTime(QDate(2001, 4, 3), mitternacht)},
        {"2001-04-03", QDateTime(QDate(2001, 4, 3), mitternacht)},
        {"24.12", QDateTime(QDate(2026, 12, 24), mitternacht)},  // the current year
        {"24.12.", QDateTime(QDate(2026, 12, 24), mitternacht)},
        {"12.12.2026 10:59:59", QDateTime(QDate(2026, 12, 12), QTime(10, 59, 59))},
        {"12.12.2026  9:05", QDateTime(QDate(2026, 12, 12), QTime(9, 5))},
        {"29.02.2024", QDateTime(QDate(2024, 2, 29), mitternacht)},
        {"29.02.2025", QDateTime()},
        {"31.04.2025", QDateTime()},
        {"", QDateTime()},
        {"abc", QDateTime()},
        {"12", QDateTime()},
        {"12.12.2026x", QDateTime()},
        {"12.12.20266", QDateTime()},
        {"12.12.2026 25:00", QDateTime()},
        {"12.12.2026 10", QDateTime()},
        {"123.12.2026", QDateTime()},
    };
    for (const Fall& f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        // The cases expect that IsDate says yes exactly when CDate gives a value, so no text
        // passes one check and fails the other.
        EXPECT_EQ(rt::IsDate(text), f.erwartet.isValid()) << f.text;
        if (f.erwartet.isValid())
            EXPECT_EQ(rt::CDate(text), f.erwartet) << f.text;
        else
            EXPECT_THROW(
                try { rt::CDate(text); } catch (const plat::RtError& e) {
                    // The number is checked inside the catch and the error is thrown on, so
                    // EXPECT_THROW still sees an RtError.
                    EXPECT_EQ(e.nummer(), 13);
                    throw;
                },
                plat::RtError)
                << f.text;
    }
    EXPECT_EQ(rt::datumText(QDate(2026, 1, 5)), QStringLiteral("05.01.2026"));
    EXPECT_EQ(rt::zeitpunktText(QDateTime(QDate(2026, 1, 5), QTime(7, 8, 9))), QStringLiteral("05.01.2026 07:08:09"));
}

// A pause where nothing else runs: slept through on the real clock, passed
// at once on a clock the test holds (which moves by it).
TEST_F(Umgebung, APauseSleepsOnTheRealClockAndPassesAtOnceOnATestsClock)
{
    for (const int ms : {500, 1, 0, -3}) {
        SCOPED_TRACE(ms);
        // The clock is set again on each pass, so the pauses do not add up: for 500 the tick count
        // becomes 3600500, and for -3 it stays 3600000, since a negative pause counts as zero.
        plat::uhrStellen(startZeit(), 3600000);
        QElapsedTimer uhr;
        uhr.start();
        plat::schlafen(ms);
        // Even the 500 ms pause must return within 250 ms, so it cannot have slept on the real
        // clock.
        EXPECT_LT(uhr.elapsed(), 250);
        EXPECT_EQ(plat::tickCount(), 3600000u + std::uint32_t(std::max(ms, 0)));
        EXPECT_EQ(plat::jetzt(), startZeit().addMSecs(std::max(ms, 0)));
    }
    plat::uhrFreigeben();
    QElapsedTimer uhr;
    uhr.start();
    plat::schlafen(60);
    // Once the clock is released the pause really sleeps; 59 leaves one millisecond of slack.
    EXPECT_GE(uhr.elapsed(), 59);
}

TEST(Farben, NumbersHoldRedInTheLowByte)
{
    EXPECT_EQ(plat::farbeAusNummer(255), QColor(255, 0, 0));
    EXPECT_EQ(plat::farbeAusNummer(0xFF0000), QColor(0, 0, 255));
    // 0x123456 splits as blue 0x12, green 0x34 and red 0x56.
    EXPECT_EQ(plat::farbeAusNummer(0x123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(plat::nummerAusFarbe(QColor(0x56, 0x34, 0x12)), 0x123456);
    EXPECT_EQ(plat::nummerAusFarbe(Qt::white), 0xFFFFFF);
    // Beyond 24 bits, and negative numbers that name no system colour, are no colour.
    EXPECT_FALSE(plat::farbeAusNummer(0x1000000).isValid());
    EXPECT_FALSE(plat::farbeAusNummer(-1).isValid());
    EXPECT_FALSE(plat::farbeAusNummer(std::int32_t(0x80000000u) + 25).isValid());
    // Window text (index 8) follows the desktop's palette.
    const std::int32_t fensterText = std::int32_t(0x80000008u);
    EXPECT_TRUE(plat::istSystemFarbe(fensterText));
    EXPECT_EQ(plat::farbeAusNummer(fensterText), QApplication::palette().color(QPalette::Text));
}

TEST(Farben, SystemColourOfAWidgetComesBackUnchanged)
{
    const std::int32_t fensterText = std::int32_t(0x80000008u);
    // The high bit set, with index 5.
    const std::int32_t hintergrund = std::int32_t(0x80000005u);
    QLineEdit editor;
    QLabel label;
    for (QWidget* w : {static_cast<QWidget*>(&editor), static_cast<QWidget*>(&label)}) {
        ASSERT_TRUE(plat::textFarbeSetzen(w, fensterText));
        // The widget gives back the system colour's number, not the colour it resolved to.
        EXPECT_EQ(plat::textFarbe(w), fensterText);
        ASSERT_TRUE(plat::hintergrundFarbeSetzen(w, hintergrund));
        EXPECT_EQ(plat::hintergrundFarbe(w), hintergrund);
        // A plain colour replaces it, and is read back as itself.
        ASSERT_TRUE(plat::textFarbeSetzen(w, 0x0000FF));
        EXPECT_EQ(plat::textFarbe(w), 0x0000FF);
        // Under the low-byte layout, 0x0000FF is pure red.
        EXPECT_EQ(w->palette().color(w->foregroundRole()), QColor(255, 0, 0));
        // A number that is no colour changes nothing.
        EXPECT_FALSE(plat::textFarbeSetzen(w, 0x7FFFFFFF));
        EXPECT_EQ(plat::textFarbe(w), 0x0000FF);
    }
    // A system colour whose widget was recoloured by hand is read as the new colour.
    plat::textFarbeSetzen(&editor, fensterText);
    QPalette p = editor.palette();
    p.setColor(QPalette::Text, QColor(1, 2, 3));
    editor.setPalette(p);
    // Red 1, green 2 and blue 3 pack as 0x030201.
    EXPECT_EQ(plat::textFarbe(&editor), 0x030201);
}

TEST(Twips, FifteenPerPixelAt96Dpi)
{
    const QScreen* schirm = QGuiApplication::primaryScreen();
    ASSERT_NE(schirm, nullptr);
    // The expected numbers hold only at 96 dpi, where 1440 twips per inch make 15 twips per pixel.
    if (schirm->logicalDotsPerInch() != 96)
        GTEST_SKIP() << "the screen is not at 96 dpi";
    EXPECT_DOUBLE_EQ(plat::twipsProPixel(), 15);
    EXPECT_EQ(plat::twipsZuPixel(1500), 100);
    // 1507 / 15 = 100.47 rounds to 100, and 1508 / 15 = 100.53 rounds to 101.
    EXPECT_EQ(plat::twipsZuPixel(1507), 100);
    EXPECT_EQ(plat::twipsZuPixel(1508), 101);
    // 640 pixels × 15 = 9600 twips.
    EXPECT_DOUBLE_EQ(plat::pixelZuTwips(640), 9600);
}
