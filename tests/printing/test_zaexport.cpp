/*
 * Tests for the window that fills a mask's text from the loaded card and copies it to the
 * clipboard on OK. Each test starts with one card loaded and the clipboard holding "vorher", so a
 * test can tell whether anything was copied. Masks are written as .msk files with maske(), and the
 * chosen mask's name is read back from the setting "AnschriftZaMaske". After each change to masks
 * or settings a new window is opened with oeffnen(), and each new window chooses its mask again.
 */
#include "common/programm.h"
#include "druckfenster_fixture.h"
#include "platform/eingabegrenze.h"
#include "printing/zaexport.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

class ZAexportTest : public DruckFensterTest {
protected:
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        // By the masks below, field 1 is Nachname, 2 Vorname, 5 Ort and 11 Zusatzbemerkung; the
        // "°°" in field 11 comes out as a line break.
        laden({karte({{1, "Müller"}, {2, "Anna"}, {5, "Berlin"}, {11, "Zeile eins°°Zeile zwei"}})});
        // Seeded so that the cancel and Esc tests can show the clipboard was left alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    }
    // A fresh window on the model for each call.
    std::unique_ptr<ZAexport> oeffnen() { return std::make_unique<ZAexport>(*m); }
    static QString ablage() { return QGuiApplication::clipboard()->text(); }
};

TEST_F(ZAexportTest, TheStoredMaskIsChosenWithoutRegardToCaseElseAnschriftElseTheFirst)
{
    maske(QStringLiteral("Anschrift.msk"), QStringLiteral("{Vorname} {Nachname}\r\n{Ort}\r\n"));
    maske(QStringLiteral("Brief.msk"), QStringLiteral("Liebe {Vorname},\r\n"));
    maske(QStringLiteral("Alt.msk"), QStringLiteral("{Nachname}"));

    auto z = oeffnen();
    // With no stored choice, "Anschrift" wins even though it is not the first of the three.
    EXPECT_EQ(z->windowTitle(), QStringLiteral("Anschrift in Zwischenablage"));
    ASSERT_EQ(z->ComboMasken->count(), 3);
    EXPECT_EQ(z->ComboMasken->currentText(), QStringLiteral("Anschrift"));
    // The mask's CR LF pairs become single line breaks and the trailing break is dropped:
    // "{Vorname} {Nachname}\r\n{Ort}\r\n" gives "Anna Müller\nBerlin".
    EXPECT_EQ(z->Text->text(), QStringLiteral("Anna Müller\nBerlin"));

    // The stored "BRIEF" still selects "Brief", so the match ignores case.
    einstellen(QStringLiteral("AnschriftZaMaske"), QStringLiteral("BRIEF"));
    z = oeffnen();
    EXPECT_EQ(z->ComboMasken->currentText(), QStringLiteral("Brief"));
    EXPECT_EQ(z->Text->text(), QStringLiteral("Liebe Anna,"));

    // With no Anschrift and no stored choice, the first entry, here "Alt", is taken.
    QFile::remove(prog(QStringLiteral("Anschrift.msk")));
    einstellen(QStringLiteral("AnschriftZaMaske"), QString());
    EXPECT_EQ(oeffnen()->ComboMasken->currentText(), QStringLiteral("Alt"));
}

TEST_F(ZAexportTest, OkCopiesTheBoxAsEditedAndRemembersTheMask)
{
    maske(QStringLiteral("Anschrift.msk"), QStringLiteral("{Vorname} {Nachname}"));
    maske(QStringLiteral("Notiz.msk"), QStringLiteral("{Nachname}:\r\n{Zusatzbemerkung}"));
    auto z = oeffnen();
    z->show();
    // Choosing another mask discards what was typed.
    z->Text->setPlainText(QStringLiteral("getippt"));
    // Index 1 is Notiz and index 0 is Anschrift, as the read-only part below shows.
    z->ComboMasken->setCurrentIndex(1);
    EXPECT_EQ(z->Text->text(), QStringLiteral("Müller:\nZeile eins\nZeile zwei"));
    z->Text->appendPlainText(QStringLiteral("Gruß"));
    z->befOK->click();
    EXPECT_TRUE(z->isHidden());
    // The clipboard gets the box as edited, with the appended line, not the mask's fill.
    EXPECT_EQ(ablage(), QStringLiteral("Müller:\nZeile eins\nZeile zwei\nGruß"));
    // The mask is remembered by its name without ".msk".
    EXPECT_EQ(einstellung(QStringLiteral("AnschriftZaMaske")), QStringLiteral("Notiz"));

    // Also in read-only mode.
    NurLesen = -1;
    // In read-only mode the stored "Notiz" is still chosen, and OK still copies and stores.
    z = oeffnen();
    EXPECT_EQ(z->ComboMasken->currentText(), QStringLiteral("Notiz"));
    z->ComboMasken->setCurrentIndex(0);
    z->befOk_Click();
    EXPECT_EQ(ablage(), QStringLiteral("Anna Müller"));
    EXPECT_EQ(einstellung(QStringLiteral("AnschriftZaMaske")), QStringLiteral("Anschrift"));
    // Reset so that later tests run in normal mode.
    NurLesen = 0;
}

TEST_F(ZAexportTest, OkCopiesANoBreakSpaceOfTheCardAsItIs)
{
    // The card is replaced; "\xc2\xa0" is the UTF-8 form of U+00A0.
    laden({karte({{1, "Lager\xc2\xa0Nord"}, {5, "Berlin"}})});
    maske(QStringLiteral("Anschrift.msk"), QStringLiteral("{Nachname}\r\n{Ort}"));
    auto z = oeffnen();
    z->befOK->click();
    EXPECT_EQ(ablage(), QStringLiteral("Lager\u00a0Nord\nBerlin"));
}

TEST_F(ZAexportTest, CancelEscAndTheCloseBoxCopyAndStoreNothing)
{
    maske(QStringLiteral("Anschrift.msk"), QStringLiteral("{Nachname}"));
    maske(QStringLiteral("Brief.msk"), QStringLiteral("{Vorname}"));
    for (int weg = 0; weg < 3; ++weg) {
        auto z = oeffnen();
        z->show();
        // Another mask is chosen so that a store of the choice would show in the setting.
        z->ComboMasken->setCurrentIndex(1);
        if (weg == 0)
            z->befAbbrechen->click();
        else if (weg == 1)
            z->reject();
        else
            EXPECT_FALSE(z->close());
        EXPECT_TRUE(z->isHidden()) << weg;
        EXPECT_EQ(ablage(), QStringLiteral("vorher"));
        // The setting keeps the value it had before the window opened.
        EXPECT_EQ(einstellung(QStringLiteral("AnschriftZaMaske")), QStringLiteral("<fehlt>"));
    }
}

TEST_F(ZAexportTest, ALongFillKeepsItsFirst255Characters)
{
    // 300 characters, a line break counted as its two.
    QString lang = QString(200, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(98, QLatin1Char('b'));
    maske(QStringLiteral("Anschrift.msk"), lang);
    auto z = oeffnen();
    z->befOk_Click();
    // 200 a, then CR LF counted as two, then 53 b: 200 + 2 + 53 = 255, and the CR LF still becomes
    // one line break in the clipboard.
    EXPECT_EQ(ablage(), QString(200, QLatin1Char('a')) + QLatin1Char('\n') + QString(53, QLatin1Char('b')));
}

TEST_F(ZAexportTest, WithoutMasksOkPutsAnEmptyTextAndStoresAnEmptyName)
{
    auto z = oeffnen();
    EXPECT_EQ(z->ComboMasken->count(), 0);
    EXPECT_EQ(z->Text->text(), QString());
    z->befOk_Click();
    EXPECT_EQ(ablage(), QString());
    // Unlike cancelling, OK does store, and the name it stores is empty.
    EXPECT_EQ(einstellung(QStringLiteral("AnschriftZaMaske")), QString());
}

TEST_F(ZAexportTest, KeysF1ShowsItsHelpAndEscLeaves)
{
    maske(QStringLiteral("Anschrift.msk"), QStringLiteral("{Nachname}"));
    auto z = oeffnen();
    z->show();
    z->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(z.get()));
    z->Text->setFocus();
    // A help file is written first so that F1 has one to open; hilfe records each help call.
    schreiben(prog(QStringLiteral("Ruradizo.hlp")), "?");
    QTest::keyClick(z->Text, Qt::Key_F1);
    ASSERT_EQ(hilfe.size(), 1);
    EXPECT_TRUE(hilfe[0].endsWith(QStringLiteral("|25"))) << hilfe[0].toStdString();
    QTest::keyClick(z->Text, Qt::Key_Escape);
    // Esc closes the window without copying.
    EXPECT_TRUE(z->isHidden());
    EXPECT_EQ(ablage(), QStringLiteral("vorher"));
}
