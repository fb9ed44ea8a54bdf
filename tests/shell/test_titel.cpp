// The title screen: its pictures, the skip rule, the two ticks, the Ctrl
// key's statistics and a main window that fails to start.
#include "addressbook/adressbuch.h"
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "common/ini.h"
#include "common/programm.h"
#include "common/statistik.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/terminate.h"
#include "shell/bilder.h"
#include "shell/titel.h"
#include "support/umgebung.h"

#include <QDate>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>

class TitelTest : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        Z::setBefehlszeile(QString());
        schreiben(prog(QStringLiteral("ZivEroro.Ini")), "[Allgemein]\r\nNoInstanceWatch=1\r\n");
        schreiben(win(QStringLiteral("DUVAZAZ.INI")), "[Allgemein]\r\nUser=Test\r\n");
    }
    void TearDown() override
    {
        Titel::setStrgAbfrage({});
        Titel::setMainErzeugen({});
        Titel::setPause({});
        delete titel.data();
        delete main;
        Umgebung::TearDown();
    }
    void laden()
    {
        titel = new Titel;
        titel->Form_Load();
        main = titel->hauptfenster();
    }

    QPointer<Titel> titel;
    Main* main = nullptr;
};

TEST_F(TitelTest, TheHolidayPictureByDate)
{
    struct Fall {
        int monat, tag, bild;
    } const faelle[] = {
        {1, 1, 7},   {1, 2, -1},  {3, 20, 2},   {6, 21, 3},   {9, 23, 4},   {12, 21, 5}, {12, 6, 1},  {12, 20, 6},
        {12, 9, 6},  {12, 8, -1}, {12, 23, 6},  {12, 24, 0},  {12, 25, 0},  {12, 26, 0}, {12, 27, -1}, {12, 31, 7},
        {12, 2, -1}, {2, 12, -1}, {3, 21, -1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FeierBildNummer(QDate(2026, f.monat, f.tag)), f.bild) << f.tag << "." << f.monat;
}

TEST_F(TitelTest, ThePicturesHaveTheirSizes)
{
    EXPECT_EQ(EmblemBild(0).size(), QSize(98, 109));
    EXPECT_EQ(EmblemBild(1).size(), QSize(98, 104));
    for (int i = 0; i < 8; ++i) {
        const QImage b = FeierBild(i).toImage();
        EXPECT_EQ(b.size(), QSize(32, 32));
        // Each picture draws something, and no two are alike.
        EXPECT_NE(b, QImage(32, 32, b.format())) << i;
        for (int k = 0; k < i; ++k)
            EXPECT_NE(b, FeierBild(k).toImage()) << i << " " << k;
    }
}

TEST_F(TitelTest, LoadingShowsVersionEmblemAndTheDaysPicture)
{
    // 12 December: the candle.
    laden();
    EXPECT_FALSE(titel->geschlossen());
    EXPECT_EQ(titel->bezInfoDo->text(), QStringLiteral("Lade Programm Version 32-Bit 8.01.0188"));
    EXPECT_TRUE(titel->Emblem[0]->isVisibleTo(titel));
    EXPECT_FALSE(titel->Emblem[1]->isVisibleTo(titel));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(titel->ImageFeier[i]->isVisibleTo(titel), i == 6) << i;
    EXPECT_EQ(main, nullptr);

    // Shown, as the user sees it: the groove is found in the window's own
    // pixels (a long grey line with a white one under it), the day's picture
    // lies above it and the emblem below it, both wholly inside the window,
    // and what is on the screen at their places is their pictures over the
    // window's grey.
    titel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(titel));
    const QImage fenster = titel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(fenster.size(), titel->size());
    const QRgb grau = qRgb(128, 128, 128), weiss = qRgb(255, 255, 255);
    const auto laengsterLauf = [&](int y, QRgb farbe) {
        int best = 0, lauf = 0;
        for (int x = 0; x < fenster.width(); ++x) {
            lauf = fenster.pixel(x, y) == farbe ? lauf + 1 : 0;
            best = std::max(best, lauf);
        }
        return best;
    };
    int rille = -1;
    for (int y = 0; y + 1 < fenster.height() && rille < 0; ++y)
        if (laengsterLauf(y, grau) > fenster.width() * 3 / 4 && laengsterLauf(y + 1, weiss) > fenster.width() * 3 / 4)
            rille = y;
    ASSERT_GE(rille, 0) << "no groove on the title screen";

    const auto zeigt = [&](QLabel* label, const QPixmap& bild) {
        SCOPED_TRACE(label->objectName().toStdString());
        ASSERT_TRUE(label->isVisible());
        ASSERT_FALSE(label->pixmap().isNull());
        EXPECT_EQ(label->pixmap().toImage(), bild.toImage());
        EXPECT_TRUE(titel->rect().contains(label->geometry())) << label->geometry().x() << "," << label->geometry().y();
        QImage erwartet(bild.size(), QImage::Format_RGB32);
        erwartet.fill(qRgb(192, 192, 192));
        QPainter(&erwartet).drawPixmap(0, 0, bild);
        const QRect ort(label->geometry().topLeft(), bild.size());
        EXPECT_EQ(fenster.copy(ort), erwartet);
    };
    zeigt(titel->ImageFeier[6], FeierBild(6));
    EXPECT_LT(titel->ImageFeier[6]->geometry().bottom(), rille);
    zeigt(titel->Emblem[0], EmblemBild(0));
    EXPECT_GT(titel->Emblem[0]->geometry().top(), rille + 1);
}

TEST_F(TitelTest, TheFirstTickStartsTheMainWindowAndTheSecondClosesTheTitle)
{
    laden();
    titel->Zeit_Timer();
    main = titel->hauptfenster();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->gestartet());
    EXPECT_EQ(main->Buch().AdressDateiPfad(), prog(QStringLiteral("ruradizo.dat")));
    EXPECT_TRUE(titel->Anzeige->isVisibleTo(titel));
    EXPECT_FALSE(titel->geschlossen());
    titel->Zeit_Timer();
    EXPECT_TRUE(titel->geschlossen());
    EXPECT_FALSE(titel->isVisible());
}

TEST_F(TitelTest, TheSkipRuleRunsBothTicksWhileLoading)
{
    struct Fall {
        const char* titelAus;
        std::uint32_t ticks;
        bool uebersprungen;
    } const faelle[] = {
        {"1", 3600000, true}, {" 1", 3600000, true}, {"2", 3600000, false}, {"yes", 3600000, false},
        {"0", 30000, true},   {"0", 120000, false},
    };
    for (const Fall& f : faelle) {
        IniSchreiben(QString(), QString(), QStringLiteral("TitelAus"), QString::fromUtf8(f.titelAus));
        plat::uhrStellen(startZeit(), f.ticks);
        laden();
        EXPECT_EQ(titel->geschlossen(), f.uebersprungen) << f.titelAus << " " << f.ticks;
        EXPECT_EQ(main != nullptr, f.uebersprungen) << f.titelAus << " " << f.ticks;
        delete titel.data();
        delete main;
        main = nullptr;
    }
}

TEST_F(TitelTest, TheStartStateReachesTheMainWindow)
{
    titel = new Titel;
    titel->setWindowState(Qt::WindowMaximized);
    titel->Form_Load();
    titel->show();
    EXPECT_EQ(titel->StartFensterStatus, 2);
    EXPECT_FALSE(titel->windowState() & Qt::WindowMaximized);
    titel->Zeit_Timer();
    main = titel->hauptfenster();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
}

TEST_F(TitelTest, ANormalStartKeepsTheStateThatTheMainWindowsPlacementGave)
{
    // Stored smaller than 2000 twips both ways: the main window comes up
    // maximised, and the title screen's normal state does not undo that.
    IniSchreiben(QString(), QString(), QStringLiteral("Form_Höhe"), QStringLiteral("1500"));
    IniSchreiben(QString(), QString(), QStringLiteral("Form_Weite"), QStringLiteral("1500"));
    laden();
    titel->show();
    ASSERT_EQ(titel->StartFensterStatus, 0);
    titel->Zeit_Timer();
    main = titel->hauptfenster();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(TitelTest, HoldingCtrlShowsTheStatisticsAndWaits)
{
    int strg = 1;
    Titel::setStrgAbfrage([&] { return strg; });
    IniSchreiben(QString(), QString(), QStringLiteral("Stat_StartFirst"), QStringLiteral("02.12.2026"));
    IniSchreiben(QString(), QString(), QStringLiteral("Stat_Starts"), QStringLiteral("22"));
    IniSchreiben(QString(), QString(), QStringLiteral("Stat_RunMinutes"), QStringLiteral("110"));
    // Held during the skip's two ticks too: the title waits.
    IniSchreiben(QString(), QString(), QStringLiteral("TitelAus"), QStringLiteral("1"));
    laden();
    EXPECT_FALSE(titel->geschlossen());
    EXPECT_EQ(titel->TitelZaehler, 0);
    EXPECT_EQ(titel->bezInfoDo->text(), StatistikText(2));
    EXPECT_TRUE(titel->bezInfoDo->text().contains(QStringLiteral("Starts pro Tag"))) << titel->bezInfoDo->text().toStdString();
    titel->Zeit_Timer();
    EXPECT_EQ(titel->hauptfenster(), nullptr);
    strg = 0;
    titel->Zeit_Timer();
    main = titel->hauptfenster();
    EXPECT_NE(main, nullptr);
}

TEST_F(TitelTest, TheLinesAreInPlainSmallSansSerifAndShownWhole)
{
    // The window's own font is the name's, bold; its lines are not.
    laden();
    ASSERT_TRUE(titel->font().bold());
    for (QLabel* zeile : {titel->bezInfoDo, titel->BezAutor}) {
        EXPECT_FALSE(zeile->font().bold()) << zeile->objectName().toStdString();
        EXPECT_NEAR(zeile->font().pointSizeF(), 8.25, 0.3) << zeile->objectName().toStdString();
        EXPECT_EQ(zeile->font().styleHint(), QFont::SansSerif) << zeile->objectName().toStdString();
    }
    // The longest statistics line, with Ctrl held: whole inside the
    // label, which grows upwards only, into the band right of the emblem.
    const QRect entwurf = titel->bezInfoDo->geometry();
    Titel::setStrgAbfrage([] { return 1; });
    IniSchreiben(QString(), QString(), QStringLiteral("Stat_StartFirst"), QStringLiteral("12.12.2026"));
    IniSchreiben(QString(), QString(), QStringLiteral("Stat_Starts"), QStringLiteral("123456789"));
    IniSchreiben(QString(), QString(), QStringLiteral("Stat_RunMinutes"), QStringLiteral("987654321"));
    for (int tick = 0; tick < 2; ++tick) {
        titel->Zeit_Timer();
        QLabel* l = titel->bezInfoDo;
        ASSERT_EQ(l->text(), StatistikText(2));
        const QRect noetig = l->fontMetrics().boundingRect(
            QRect(0, 0, l->width(), 1000), Qt::AlignHCenter | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text());
        EXPECT_LE(noetig.width(), l->width()) << l->text().toStdString();
        EXPECT_LE(noetig.height(), l->height()) << l->text().toStdString();
        EXPECT_EQ(l->x(), entwurf.x());
        EXPECT_EQ(l->width(), entwurf.width());
        EXPECT_EQ(l->geometry().bottom(), entwurf.bottom());
        EXPECT_GT(l->y(), titel->BezAutor->geometry().bottom());
        // A short line again: back in its one line.
        IniSchreiben(QString(), QString(), QStringLiteral("Stat_Starts"), QStringLiteral("2"));
        IniSchreiben(QString(), QString(), QStringLiteral("Stat_RunMinutes"), QStringLiteral("3"));
    }
    EXPECT_FALSE(titel->bezInfoDo->wordWrap());
}

TEST_F(TitelTest, AMainWindowThatFailsIsReportedRetriedOrEndsTheProgram)
{
    int versuche = 0;
    Titel::setMainErzeugen([&]() -> Main* {
        if (++versuche == 1)
            throw plat::RtError(70, QStringLiteral("ZivEroro.Ini"));
        return new Main;
    });
    skript.meldung(plat::vbRetry);
    laden();
    titel->Zeit_Timer();
    main = titel->hauptfenster();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_TRUE(skript.gezeigt()[0].text.startsWith(QStringLiteral("Es ist ein Fehler beim Aufbau des Titelbildes aufgetreten #1")))
        << skript.gezeigt()[0].text.toStdString();
    EXPECT_EQ(versuche, 2);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());

    // Ignore, when not even the window could be made: nothing to show, the
    // program ends.
    delete titel.data();
    delete main;
    main = nullptr;
    Titel::setMainErzeugen([]() -> Main* { throw plat::RtError(7, QString()); });
    skript.meldung(plat::vbIgnore);
    laden();
    EXPECT_THROW(titel->Zeit_Timer(), plat::ProgrammBeendet);
    Titel::setMainErzeugen({});

    // A tick left before the main window came: the next tick ends the
    // program rather than leave it running without a window.
    delete titel.data();
    delete main;
    main = nullptr;
    Titel::setStrgAbfrage([]() -> int { throw plat::RtError(5, QStringLiteral("Strg")); });
    skript.meldung(plat::vbAbort);
    laden();
    titel->Zeit_Timer();
    EXPECT_EQ(titel->hauptfenster(), nullptr);
    EXPECT_THROW(titel->Zeit_Timer(), plat::ProgrammBeendet);
    Titel::setStrgAbfrage({});

    // Abort: without its main window the program ends.
    delete titel.data();
    delete main;
    main = nullptr;
    Titel::setMainErzeugen([]() -> Main* { throw plat::RtError(70, QStringLiteral("ZivEroro.Ini")); });
    skript.meldung(plat::vbAbort);
    laden();
    EXPECT_THROW(titel->Zeit_Timer(), plat::ProgrammBeendet);
}

TEST_F(TitelTest, OnlyATitleScreenThatIsShownPausesBeforeTheMainWindow)
{
    int pausen = 0;
    Titel::setPause([&] { ++pausen; });
    // Skipped (TitelAus=1, or Windows just started): never shown, no pause.
    IniSchreiben(QString(), QString(), QStringLiteral("TitelAus"), QStringLiteral("1"));
    laden();
    ASSERT_TRUE(titel->geschlossen());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(pausen, 0);
    delete main;
    main = nullptr;
    delete titel.data();

    // Ctrl held during the skip: the title screen is shown and waits, and
    // its first tick pauses as on a normal start.
    int strg = 1;
    Titel::setStrgAbfrage([&] { return strg; });
    laden();
    ASSERT_FALSE(titel->geschlossen());
    titel->show();
    strg = 0;
    titel->Zeit_Timer();
    main = titel->hauptfenster();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(pausen, 1);
}

TEST_F(TitelTest, ANormalStartPausesHalfASecondBeforeTheMainWindow)
{
    laden();
    titel->show();
    const std::uint32_t vorher = plat::tickCount();
    titel->Zeit_Timer();
    main = titel->hauptfenster();
    ASSERT_NE(main, nullptr);
    EXPECT_GE(plat::tickCount() - vorher, 500u);
}
