// The about box, linked without the address book.
#include "common/ini.h"
#include "common/programm.h"
#include "info/info.h"
#include "info/namenszug.h"
#include "platform/dateien/dateien.h"
#include "platform/laufwerk.h"
#include "support/umgebung.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

// Each test starts with the program file named "Ruradizo" and an ini file whose [Allgemein]
// section sets User=Anna; the system information shows that user as "Anna".
class InfoTest : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        // This is set before any box is loaded, because the caption and the statistics title both
        // take this name.
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        schreiben(win(QStringLiteral("DUVAZAZ.INI")), "[Allgemein]\r\nUser=Anna\r\n");
    }
    void TearDown() override
    {
        // The box is released after each test, so the next test gets a new box and reads its
        // settings again.
        InfoFreigeben();
        Umgebung::TearDown();
    }
    // Splits the system information label at each newline; a loaded box gives eight lines, and the
    // last one is empty.
    QStringList zeilen(Info& info) const { return info.SysInfo->text().split(QLatin1Char('\n')); }
};

TEST_F(InfoTest, TheCaptionCarriesVersionAndTheProgramFilesDate)
{
    // Titelzeile adds " vom <date>" only when a date is given; with an empty date, as in the
    // second call, the caption ends at the version.
    EXPECT_EQ(Info::Titelzeile(QStringLiteral("Ruradizo"), QStringLiteral("8.01.0188"), QStringLiteral("28.01.1998")),
              QStringLiteral("Ruradizo, Version 32-Bit 8.01.0188 vom 28.01.1998"));
    EXPECT_EQ(Info::Titelzeile(QStringLiteral("Quandel"), QStringLiteral("8.01.0188"), QString()),
              QStringLiteral("Quandel, Version 32-Bit 8.01.0188"));

    // InfoFenster returns one shared box until InfoFreigeben is called; Form_Load fills the
    // caption and the label.
    Info& info = InfoFenster();
    info.Form_Load();
    // The date of the running program's own file.
    const QString datum =
        QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toString(QStringLiteral("dd.MM.yyyy"));
    // The date is the last change of the running test binary's own file, so the expected caption
    // is built at run time.
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Ruradizo, Version 32-Bit 8.01.0188 vom ") + datum);
}

TEST_F(InfoTest, TheSystemInformationLines)
{
    Info& info = InfoFenster();
    info.Form_Load();
    const QStringList z = zeilen(info);
    // The eight lines are: user, current folder, program folder, a blank line, the version
    // heading, the Kombrel line, the version number and a trailing blank line.
    ASSERT_EQ(z.size(), 8);
    EXPECT_EQ(z[0], QStringLiteral("Benutzername oder Rechnerstation: Anna"));
    EXPECT_TRUE(z[1].startsWith(QStringLiteral("Aktueller "))) << z[1].toStdString();
    // The folder is shown in lower case. The word before "-Ordner" depends on the kind of drive,
    // so only the start and end of the line are checked.
    EXPECT_TRUE(z[1].endsWith(QStringLiteral("-Ordner: ") + plat::aktuellerOrdner().toLower())) << z[1].toStdString();
    EXPECT_EQ(z[2], QStringLiteral("Programm ") + Info::OrdnerArt(plat::programmOrdner()) + QStringLiteral("-Ordner: ")
                        + plat::programmOrdner().toLower());
    EXPECT_EQ(z[3], QString());
    EXPECT_EQ(z[4], QStringLiteral("Version 32-Bit"));
    // Shows "?" while the ini file has no Kombrel32 value.
    EXPECT_EQ(z[5], QStringLiteral("Kombrel ?"));
    EXPECT_EQ(z[6], QStringLiteral("8.01.0188"));
    EXPECT_EQ(z[7], QString());

    // Loaded once: a later change of the setting shows at the next run only.
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("Kombrel32"), QStringLiteral("3.1"));
    // Showing and hiding the box does not run Form_Load again, so the new value is not seen yet.
    info.show();
    info.hide();
    EXPECT_EQ(zeilen(info)[5], QStringLiteral("Kombrel ?"));
    InfoFreigeben();
    Info& neu = InfoFenster();
    neu.Form_Load();
    // Only a box loaded after the release reads the new Kombrel32 value.
    EXPECT_EQ(zeilen(neu)[5], QStringLiteral("Kombrel 3.1"));
}

TEST_F(InfoTest, TheKindOfDrive)
{
    // These are table cases for laufwerksTypAus. For example, "vfat" when removable gives 2, and
    // an empty name gives 0.
    struct Fall {
        const char* dateisystem;
        bool wechselbar;
        int typ;
    } const faelle[] = {{"ext4", false, 3}, {"vfat", true, 2},   {"nfs4", false, 4}, {"cifs", false, 4},
                        {"iso9660", true, 5}, {"udf", false, 5}, {"tmpfs", false, 6}, {"", false, 0}};
    for (const Fall& f : faelle)
        EXPECT_EQ(plat::laufwerksTypAus(QString::fromUtf8(f.dateisystem), f.wechselbar), f.typ) << f.dateisystem;
    // A path that does not exist gives 1, and OrdnerArt then shows "?".
    EXPECT_EQ(plat::laufwerksTyp(prog(QStringLiteral("gibt-es-nicht"))), 1);
    EXPECT_EQ(Info::OrdnerArt(prog(QStringLiteral("gibt-es-nicht"))), QStringLiteral("?"));
    const int hier = plat::laufwerksTyp(prog(QString()));
    // The test's own folder is an existing drive, so its type must be between 2 and 6; which value
    // depends on the machine.
    EXPECT_TRUE(hier >= 2 && hier <= 6) << hier;
}

TEST_F(InfoTest, SpaceEscEnterAndTheCloseBoxOnlyHide)
{
    Info& info = InfoFenster();
    info.Form_Load();
    // Each key is sent both to the label and to the button, and either one must hide the box.
    for (Qt::Key taste : {Qt::Key_Space, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        info.show();
        // Whichever control has the focus.
        QTest::keyClick(info.SysInfo, taste);
        EXPECT_FALSE(info.isVisible()) << taste;
        info.show();
        QTest::keyClick(info.befAbbrechen, taste);
        EXPECT_FALSE(info.isVisible()) << taste;
    }
    info.show();
    // Closing only hides the box; the same object stays loaded.
    info.close();
    EXPECT_FALSE(info.isVisible());
    // Still the same box, still loaded.
    EXPECT_EQ(&InfoFenster(), &info);
    EXPECT_TRUE(info.geladen());
    info.show();
    QTest::mouseClick(info.befAbbrechen, Qt::LeftButton);
    EXPECT_FALSE(info.isVisible());
}

TEST_F(InfoTest, ADoubleClickOnTheNoticeShowsTheStatistics)
{
    Info& info = InfoFenster();
    info.Form_Load();
    info.show();
    // Queues the OK answer for the message box that the double-click opens, so the test does not
    // wait for a user.
    skript.meldung(plat::vbOK);
    QTest::mouseDClick(info.bezHinweis, Qt::LeftButton);
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("Sorry, aber keine Datengrundlage vorhanden."));
    EXPECT_EQ(skript.gezeigt()[0].stil, 64);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizo, Anwender-Statistik"));
    info.hide();
}

TEST_F(InfoTest, TheNameOfQuandel)
{
    Z::setProgrammDateiName(QStringLiteral("Quandel"));
    Info& info = InfoFenster();
    info.Form_Load();
    EXPECT_TRUE(info.windowTitle().startsWith(QStringLiteral("Quandel, Version 32-Bit"))) << info.windowTitle().toStdString();
}

TEST_F(InfoTest, TheNameGrowsWithTheWindowUpToItsLargestSize)
{
    QPixmap bild(2000, 200);
    QPainter maler(&bild);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(30);
    f.setBold(true);
    double vorher = 0;
    for (int breite : {200, 300, 400}) {
        // NamenszugMalen returns the point size it drew with; wider areas give a larger size.
        const double groesse = NamenszugMalen(maler, breite, QStringLiteral("Ruradizo"), f, 1800, 45);
        EXPECT_GT(groesse, vorher) << breite;
        vorher = groesse;
    }
    // At a width of 2000 the size reaches its upper limit, which is the last argument: 45, or 55
    // in the next call.
    EXPECT_EQ(NamenszugMalen(maler, 2000, QStringLiteral("Ruradizo"), f, 1800, 45), 45);
    EXPECT_EQ(NamenszugMalen(maler, 2000, QStringLiteral("Ruradizo"), f, 1600, 55), 55);
}
