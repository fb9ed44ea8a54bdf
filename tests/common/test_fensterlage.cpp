/*
 * Checks how a stored window placement is turned into one that fits the screen.
 * FensterLageBerechnen is tested on strings and twip sizes alone, first against a whole screen and
 * then against a free part that starts below a panel. FensterLageLaden is then tested on real
 * QMainWindow objects. It reads the four Form_ keys from the program's own settings section and
 * applies them in pixels relative to the primary screen.
 */
#include "common/fensterlage.h"
#include "common/ini.h"
#include "common/programm.h"
#include "platform/twips.h"
#include "support/umgebung.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

TEST(FensterLage, PlacementTable)
{
    // A screen of 12000 x 9000 twips (800 x 600 pixels at 96 dpi).
    const double sh = 9000, sw = 12000;
    // The four values as strings, in the form they would come from the settings file, and the
    // placement they must yield.
    struct Fall {
        const char *h, *w, *l, *t;
        FensterLage erwartet;
    };
    // With nothing stored, left is (12000 - 8000) / 2 = 2000 and top is (9000 - 6000) / 2 = 1500.
    // A top of 3000 puts the bottom edge at exactly 9000 and is kept, while 3001 puts it at 9001
    // and is centred to 1500. A width of 15000 is cut to 12000, after which left 500 reaches past
    // the edge and is centred to 0. "8000,9" reads as 8000 because the comma ends the number.
    const Fall faelle[] = {
        // Fits: kept as stored.
        {"6000", "8000", "100", "200", {6000, 8000, 100, 200, false}},
        // "-1" positions (nothing stored) are centred.
        {"6000", "8000", "-1", "-1", {6000, 8000, 2000, 1500, false}},
        // Too small or too large becomes the screen's size; both: maximised.
        {"1500", "8000", "100", "200", {9000, 8000, 100, 0, false}},
        {"1500", "1999", "0", "0", {9000, 12000, 0, 0, true}},
        {"6000", "15000", "500", "200", {6000, 12000, 0, 200, false}},
        {"2000", "2000", "0", "0", {2000, 2000, 0, 0, false}},
        // Right edge beyond the screen: centred horizontally, top kept.
        {"6000", "8000", "4500", "200", {6000, 8000, 2000, 200, false}},
        {"6000", "8000", "4000", "3000", {6000, 8000, 4000, 3000, false}},
        {"6000", "8000", "4000", "3001", {6000, 8000, 4000, 1500, false}},
        // Exactly the screen: maximised, not moved.
        {"9000", "12000", "0", "0", {9000, 12000, 0, 0, true}},
        // Values that are no numbers count as 0: the screen's size, maximised.
        {"abc", "x", "links", "", {9000, 12000, 0, 0, true}},
        // Leading numbers count, as stored by other versions.
        {"6000.4 Twips", "8000,9", "10", "20", {6000.4, 8000, 10, 20, false}},
    };
    for (const Fall& f : faelle) {
        const FensterLage l = FensterLageBerechnen(QString::fromLatin1(f.h), QString::fromLatin1(f.w),
                                                   QString::fromLatin1(f.l), QString::fromLatin1(f.t), sh, sw);
        EXPECT_EQ(l, f.erwartet) << f.h << " " << f.w << " " << f.l << " " << f.t << " -> " << l.hoehe << " "
                                 << l.weite << " " << l.links << " " << l.oben << " " << l.maximiert;
    }
}

TEST(FensterLage, TheFreePartOfTheScreenBoundsThePlacement)
{
    // A panel of 450 twips at the top of a 12000 x 9000 screen: the free
    // part starts at 450 and is 8550 high; positions still count from the
    // screen's corner.
    struct Fall {
        const char *h, *w, *l, *t;
        FensterLage erwartet;
    } const faelle[] = {
        {"6000", "8000", "100", "500", {6000, 8000, 100, 500, false}},
        // Under the panel, or below the free part: centred in it.
        {"6000", "8000", "100", "0", {6000, 8000, 100, 450 + 1275, false}},
        {"6000", "8000", "100", "3001", {6000, 8000, 100, 450 + 1275, false}},
        {"6000", "8000", "-1", "-1", {6000, 8000, 2000, 450 + 1275, false}},
        // As large as the free part: maximised.
        {"8550", "12000", "0", "450", {8550, 12000, 0, 450, true}},
        {"9000", "12000", "0", "0", {8550, 12000, 0, 450, true}},
    };
    // Top 0 lies under the panel, so it is centred in the free part: 450 + (8550 - 6000) / 2 =
    // 1725. Top 3001 ends at 9001, past the free part's bottom at 450 + 8550 = 9000. A window the
    // size of the whole screen is cut to 8550 high and moved down to 450.
    for (const Fall& f : faelle) {
        const FensterLage l = FensterLageBerechnen(QString::fromLatin1(f.h), QString::fromLatin1(f.w),
                                                   QString::fromLatin1(f.l), QString::fromLatin1(f.t), 8550, 12000, 0, 450);
        EXPECT_EQ(l, f.erwartet) << f.h << " " << f.w << " " << f.l << " " << f.t << " -> " << l.hoehe << " "
                                 << l.weite << " " << l.links << " " << l.oben << " " << l.maximiert;
    }
}

namespace {

// Fixture for FensterLageLaden on real windows. It records the primary screen's geometry and the
// twips per pixel, so tests can give stored values in pixels.
class FensterAmSchirm : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        schirm = QGuiApplication::primaryScreen()->geometry();
        tpp = plat::twipsProPixel();
    }
    void TearDown() override
    {
        Z::setProgrammDateiName(QString());
        Umgebung::TearDown();
    }
    // Writes the four keys into the program's own section of the shared file. Pixels are converted
    // to twips with tpp, so the window comes back at the given pixel size.
    void speichern(double h, double w, double l, double t)
    {
        IniSchreiben(QString(), QString(), QStringLiteral("Form_Höhe"), QString::number(h * tpp));
        IniSchreiben(QString(), QString(), QStringLiteral("Form_Weite"), QString::number(w * tpp));
        IniSchreiben(QString(), QString(), QStringLiteral("Form_Links"), QString::number(l * tpp));
        IniSchreiben(QString(), QString(), QStringLiteral("Form_Oben"), QString::number(t * tpp));
    }
    QRect schirm;
    double tpp = 15;
};

} // namespace

TEST_F(FensterAmSchirm, StoredPlacementIsApplied)
{
    QMainWindow fenster;
    speichern(300, 400, 10, 20);
    FensterLageLaden(&fenster);
    EXPECT_FALSE(fenster.isMaximized());
    EXPECT_EQ(fenster.frameGeometry().size(), QSize(400, 300));
    // The position is the frame's top-left corner, offset from the screen's corner.
    EXPECT_EQ(fenster.frameGeometry().topLeft(), schirm.topLeft() + QPoint(10, 20));
}

TEST_F(FensterAmSchirm, NothingStoredKeepsTheSizeAndCentres)
{
    QMainWindow fenster;
    fenster.resize(400, 300);
    FensterLageLaden(&fenster);
    // With no keys stored, the current size stays and the frame is centred using integer halves of
    // the leftover pixels.
    EXPECT_EQ(fenster.frameGeometry().size(), QSize(400, 300));
    EXPECT_EQ(fenster.frameGeometry().topLeft(),
              schirm.topLeft() + QPoint((schirm.width() - 400) / 2, (schirm.height() - 300) / 2));
}

TEST_F(FensterAmSchirm, ScreenSizedWindowIsMaximisedAndAMinimisedOneStays)
{
    QMainWindow gross;
    speichern(schirm.height(), schirm.width(), 0, 0);
    FensterLageLaden(&gross);
    EXPECT_TRUE(gross.windowState() & Qt::WindowMaximized);

    QMainWindow klein;
    klein.resize(200, 100);
    // A minimised window is left alone: its state and size stay even though a placement is stored.
    klein.setWindowState(Qt::WindowMinimized);
    speichern(300, 400, 10, 20);
    FensterLageLaden(&klein);
    EXPECT_EQ(klein.windowState(), Qt::WindowMinimized);
    EXPECT_EQ(klein.size(), QSize(200, 100));
}

TEST_F(FensterAmSchirm, NamePartIsPutInFrontOfTheKeys)
{
    QMainWindow fenster;
    IniSchreiben(QString(), QString(), QStringLiteral("XForm_Höhe"), QString::number(300 * tpp));
    IniSchreiben(QString(), QString(), QStringLiteral("XForm_Weite"), QString::number(400 * tpp));
    IniSchreiben(QString(), QString(), QStringLiteral("XForm_Links"), QStringLiteral("0"));
    IniSchreiben(QString(), QString(), QStringLiteral("XForm_Oben"), QStringLiteral("0"));
    // The name part goes in front of Form_, so these XForm_ keys are the ones that are read.
    FensterLageLaden(&fenster, QStringLiteral("X"));
    EXPECT_EQ(fenster.frameGeometry().size(), QSize(400, 300));
}
