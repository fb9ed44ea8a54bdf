/*
 * Checks the envelope dialog Umschlag against the DruckFensterTest fixture: each test builds a
 * fresh dialog with oeffnen over the two cards SetUp loads, drives it through its controls, menu
 * actions and click handlers, and then inspects what the recording printer druck, the scripted
 * dialogs and answers in skript, and the stored settings hold. The tests cover opening defaults,
 * mask choice and filling, sender and font storage, text swapping and keys, and then printed
 * positions, fonts, margins, log records and failures. Because settings persist between openings
 * inside a test, reopening is how stored values are verified.
 */
#include "common/schrift.h"
#include "common/fehler.h"
#include "druckfenster_fixture.h"
#include "platform/error.h"
#include "platform/eingabegrenze.h"
#include "platform/dateien/dateien.h"
#include "platform/kuerzel.h"
#include "printing/umschlag.h"
#include "printing/ueberweisung.h"
#include "support/pdftext.h"
#include "support/zahlfaelle.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

// Mask text with field placeholders and CRLF breaks; filled from card 1 it reads "Anna
// Müller\nHauptstraße 1\n12345 Berlin", so the dialog shows plain \n breaks and no trailing one.
const char* const ANSCHRIFT = "{Vorname} {Nachname}\r\n{Straße}\r\n{PLZ} {Ort}\r\n";

QString text(const plat::MehrzeilenFeld* box)
{
    return box->text();
}

} // namespace

class UmschlagTest : public DruckFensterTest {
protected:
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        // The first card fills all five fields; the second has only the two names, which is what
        // makes its street and town lines empty when it is selected later.
        laden({karte({{1, "Müller"}, {2, "Anna"}, {3, "Hauptstraße 1"}, {4, "12345"}, {5, "Berlin"}}),
               karte({{1, "Huber"}, {2, "Max"}})});
    }
    // A new dialog on each call, so every opening reads the stored settings again; tests rely on
    // this to see what was written.
    std::unique_ptr<Umschlag> oeffnen() { return std::make_unique<Umschlag>(*m); }

    // The address lines as printed: text, x, y.
    struct Zeile {
        QString text;
        double x, y;
    };
    // Keeps only texts whose top is at or below abY, which cuts off the sender printed above 5.5
    // cm; callers pass y0 - 0.01 so a first address line exactly at y0 survives rounding.
    std::vector<Zeile> gedruckt(double abY = 0) const
    {
        std::vector<Zeile> z;
        for (const auto& t : druck.sichtbar())
            if (t.y >= abY)
                z.push_back({t.text, t.x, t.y});
        return z;
    }
};

// With no mask files the mask list and address stay empty while the sender shows its placeholder,
// the address is left-aligned and the job portrait.
TEST_F(UmschlagTest, OpeningWithoutMasksLeavesTheAddressEmpty)
{
    auto u = oeffnen();
    EXPECT_EQ(u->windowTitle(), QStringLiteral("Briefumschlag"));
    EXPECT_EQ(u->bezDrucker->text(), QStringLiteral("Drucker: Testdrucker"));
    EXPECT_EQ(u->ComboMasken->count(), 0);
    EXPECT_EQ(text(u->TxtAnschrift), QString());
    EXPECT_EQ(text(u->TxtAbsender), QStringLiteral("Ihr Absender"));
    EXPECT_TRUE(u->mnuAnschrLinks->isChecked());
    EXPECT_FALSE(u->mnuLandscape->isChecked());
    ASSERT_EQ(u->KombiFormat->count(), 8);
    EXPECT_EQ(u->KombiFormat->itemText(0), QStringLiteral("22.0 x 11.0 cm Umschlag DL (breit)"));
    EXPECT_EQ(u->KombiFormat->itemText(7), QStringLiteral("35.3 x 25.0 cm Umschlag B4"));
}

TEST_F(UmschlagTest, StoredSizeChoosesTheEnvelope)
{
    struct Fall { const char* wert; int index; };
    // A missing key gives index 1; out-of-range numbers and text give 0; a leading space is
    // accepted; halves go to the even neighbour (2.5 gives 2, 3.5 gives 4); 7.4 gives 0 although
    // it rounds to 7, while 6.6 gives 7.
    const Fall faelle[] = {{nullptr, 1}, {"9", 0}, {"-1", 0}, {"7", 7}, {" 3", 3},
                           {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"6.6", 7}, {"7.4", 0}, {"-0.2", 0}};
    for (const Fall& f : faelle) {
        // The missing case must stay first, since every later case leaves its value stored for the
        // next opening.
        if (f.wert)
            einstellen(QStringLiteral("Umschlagsgröße"), QString::fromUtf8(f.wert));
        EXPECT_EQ(oeffnen()->KombiFormat->currentIndex(), f.index) << (f.wert ? f.wert : "missing");
    }
}

TEST_F(UmschlagTest, TheStoredMaskIsFoundWithoutRegardToCaseAndFilledFromTheSelectedCard)
{
    maske(QStringLiteral("Umschlag.msk"), QStringLiteral("Umschlag"));
    maske(QStringLiteral("Brief.msk"), QString::fromUtf8(ANSCHRIFT));
    maske(QStringLiteral("anders.MSK"), QStringLiteral("x"));
    // A file without the mask extension must not show up in the list.
    schreiben(prog(QStringLiteral("keine.txt")), "y");

    auto u = oeffnen();
    // The lowercase "anders.MSK" is listed, so the extension matches regardless of case; entries
    // are sorted without regard to case and shown without extension.
    ASSERT_EQ(u->ComboMasken->count(), 3);
    EXPECT_EQ(u->ComboMasken->itemText(0), QStringLiteral("anders"));
    EXPECT_EQ(u->ComboMasken->itemText(1), QStringLiteral("Brief"));
    EXPECT_EQ(u->ComboMasken->itemText(2), QStringLiteral("Umschlag"));
    // The default mask.
    EXPECT_EQ(u->ComboMasken->currentText(), QStringLiteral("Umschlag"));

    // The stored mask name "BRIEF" still selects the entry "Brief".
    einstellen(QStringLiteral("User_Test_UmschlagsMaske"), QStringLiteral("BRIEF"));
    u = oeffnen();
    EXPECT_EQ(u->ComboMasken->currentText(), QStringLiteral("Brief"));
    EXPECT_EQ(text(u->TxtAnschrift), QStringLiteral("Anna Müller\nHauptstraße 1\n12345 Berlin"));

    // A name no file has: the first entry.
    einstellen(QStringLiteral("User_Test_UmschlagsMaske"), QStringLiteral("Weg"));
    EXPECT_EQ(oeffnen()->ComboMasken->currentText(), QStringLiteral("anders"));

    // Choosing an entry fills the box anew, over the user's edits.
    u->TxtAnschrift->setPlainText(QStringLiteral("von Hand"));
    u->ComboMasken->setCurrentIndex(1);
    // Calling the click handler refills the address from the current card and overwrites the
    // hand-typed text.
    u->ComboMasken_Click();
    EXPECT_EQ(text(u->TxtAnschrift), QStringLiteral("Anna Müller\nHauptstraße 1\n12345 Berlin"));
    // Selects the second card, Huber/Max, whose street, post code and town are empty.
    m->ListIndexSetzen(1);
    u->ComboMasken_Click();
    // The blank of the empty town line keeps the line breaks before it.
    EXPECT_EQ(text(u->TxtAnschrift), QStringLiteral("Max Huber\n\n"));
}

TEST_F(UmschlagTest, SenderPerFileWinsOverTheStoredSenderAlsoAfterStoring)
{
    m->Buch().AdressDateiPfadSetzen(prog(QStringLiteral("Kunden.dat")));
    // In the stored sender "**" separates lines; the box shows them as \n.
    einstellen(QStringLiteral("User_Test"), QStringLiteral("Anna**Weg 1"));
    auto u = oeffnen();
    EXPECT_EQ(text(u->TxtAbsender), QStringLiteral("Anna\nWeg 1"));

    // The per-file key takes the base name "Kunden" of the address file set above.
    einstellen(QStringLiteral("UmschlagSpezialAbsender_Kunden"), QStringLiteral("Firma"));
    u = oeffnen();
    EXPECT_EQ(text(u->TxtAbsender), QStringLiteral("Firma"));
    u->TxtAbsender->setPlainText(QStringLiteral("Neu\nZeile 2"));
    // Storing writes the box into the general sender key, read back with CRLF and kept in the INI
    // file with "**" between lines, while the per-file key stays untouched and still wins on the
    // next opening.
    u->PulEinstellSichern_Click();
    EXPECT_EQ(einstellung(QStringLiteral("User_Test")), QStringLiteral("Neu\r\nZeile 2"));
    EXPECT_TRUE(lesen(win(QStringLiteral("DUVAZAZ.INI"))).contains("User_Test=Neu**Zeile 2\r\n"));
    EXPECT_EQ(text(oeffnen()->TxtAbsender), QStringLiteral("Firma"));

    // Another address file has no per-file key, so the general sender stored above appears.
    m->Buch().AdressDateiPfadSetzen(prog(QStringLiteral("Andere.dat")));
    EXPECT_EQ(text(oeffnen()->TxtAbsender), QStringLiteral("Neu\nZeile 2"));
}

TEST_F(UmschlagTest, StoringWritesEveryChoiceAndTheOlderFontKeysWin)
{
    maske(QStringLiteral("Brief.msk"), QStringLiteral("x"));
    auto u = oeffnen();
    u->KombiFormat->setCurrentIndex(4);
    // Triggering toggles the checked left-alignment item off, which is stored as "0".
    u->mnuAnschrLinks->trigger();
    EXPECT_FALSE(u->mnuAnschrLinks->isChecked());
    SchriftSetzen(u->TxtAbsender, QStringLiteral("Courier New;10;-1;0;0;255;"), QStringLiteral("Alles"));
    u->PulEinstellSichern->trigger();
    EXPECT_EQ(einstellung(QStringLiteral("Umschlagsgröße")), QStringLiteral("4"));
    // The raw INI bytes show the size number written with a leading space.
    EXPECT_TRUE(lesen(win(QStringLiteral("DUVAZAZ.INI"))).contains("Umschlagsgr\xF6\xDF" "e= 4\r\n"));
    EXPECT_EQ(einstellung(QStringLiteral("User_Test_AnschriftAlign")), QStringLiteral("0"));
    EXPECT_EQ(einstellung(QStringLiteral("User_Test_UmschlagsMaske")), QStringLiteral("Brief"));
    EXPECT_EQ(einstellung(QStringLiteral("User_Test_FontAbs")), QStringLiteral("Courier New;10;-1;0;0;255;"));
    // The address font is stored even though it was never changed, as whatever the box holds.
    EXPECT_EQ(einstellung(QStringLiteral("User_Test_FontAns")), SchriftLesen(u->TxtAnschrift));

    u = oeffnen();
    EXPECT_EQ(u->KombiFormat->currentIndex(), 4);
    EXPECT_FALSE(u->mnuAnschrLinks->isChecked());
    EXPECT_EQ(u->TxtAbsender->font().family(), QStringLiteral("Courier New"));

    // The older key is read first, and storing never replaces it.
    einstellen(QStringLiteral("Font_Abs_Test"), QStringLiteral("Times New Roman;9;0;-1;0;0;"));
    u = oeffnen();
    EXPECT_EQ(u->TxtAbsender->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(u->TxtAbsender->font().italic());
    u->PulEinstellSichern_Click();
    EXPECT_EQ(oeffnen()->TxtAbsender->font().family(), QStringLiteral("Times New Roman"));
}

TEST_F(UmschlagTest, SwappingExchangesTheTextsButNotTheFonts)
{
    auto u = oeffnen();
    u->TxtAnschrift->setPlainText(QStringLiteral("An\nDich"));
    // The font is captured before the swap to show it stays with its box while the texts move.
    const QFont anschrift = u->TxtAnschrift->font();
    u->mnuFlipAA->trigger();
    EXPECT_EQ(text(u->TxtAbsender), QStringLiteral("An\nDich"));
    EXPECT_EQ(text(u->TxtAnschrift), QStringLiteral("Ihr Absender"));
    EXPECT_EQ(u->TxtAnschrift->font(), anschrift);
}

// A no-break space typed into a box stays one: in the stored sender, byte
// for byte, and through the swap of the two texts.
TEST_F(UmschlagTest, NoBreakSpacesStayInTheStoredSenderAndThroughTheSwap)
{
    const QString absender = QStringLiteral("Hans\u00a0Meier\nWeg\u00a01\n10115\u00a0Berlin");
    auto u = oeffnen();
    u->TxtAbsender->setPlainText(absender);
    u->PulEinstellSichern->trigger();
    // Each no-break space lands in the file as a single byte and the lines are joined with "**";
    // the stream output prints the file when the check fails.
    EXPECT_TRUE(lesen(win(QStringLiteral("DUVAZAZ.INI"))).contains("User_Test=Hans\xa0Meier**Weg\xa0" "1**10115\xa0" "Berlin\r\n"))
        << lesen(win(QStringLiteral("DUVAZAZ.INI"))).toStdString();
    EXPECT_EQ(text(oeffnen()->TxtAbsender), absender);

    u->TxtAnschrift->setPlainText(QStringLiteral("Lager\u00a0Nord"));
    u->mnuFlipAA->trigger();
    EXPECT_EQ(text(u->TxtAbsender), QStringLiteral("Lager\u00a0Nord"));
    EXPECT_EQ(text(u->TxtAnschrift), absender);
}

TEST_F(UmschlagTest, CtrlVInABoxSwapsInsteadOfPasting)
{
    auto u = oeffnen();
    u->TxtAnschrift->setPlainText(QStringLiteral("Du"));
    u->show();
    u->activateWindow();
    // Key clicks only reach the box once the window is active, hence the wait before sending
    // Ctrl+V.
    ASSERT_TRUE(QTest::qWaitForWindowActive(u.get()));
    u->TxtAnschrift->setFocus();
    QTest::keyClick(u->TxtAnschrift, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(u->TxtAbsender), QStringLiteral("Du"));
    EXPECT_EQ(text(u->TxtAnschrift), QStringLiteral("Ihr Absender"));

    schreiben(prog(QStringLiteral("Ruradizo.hlp")), "?");
    // F1 in a box opens the envelope's help topic.
    QTest::keyClick(u->TxtAnschrift, Qt::Key_F1);
    // hilfe records each help request; the envelope's topic is the number after the last bar.
    ASSERT_EQ(hilfe.size(), 1);
    EXPECT_TRUE(hilfe[0].endsWith(QStringLiteral("|265"))) << hilfe[0].toStdString();
}

TEST_F(UmschlagTest, EscTheCloseBoxAndBackOnlyHide)
{
    auto u = oeffnen();
    // The same dialog is shown and dismissed three ways in turn; it must end up hidden each time,
    // and close() reports that the window was not closed.
    for (int weg = 0; weg < 3; ++weg) {
        u->show();
        if (weg == 0)
            u->reject();
        else if (weg == 1)
            EXPECT_FALSE(u->close());
        else
            u->PulEnde->trigger();
        EXPECT_TRUE(u->isHidden()) << weg;
    }
}

TEST_F(UmschlagTest, PrinterSetupRefreshesTheLabelAlsoWhenCancelled)
{
    auto u = oeffnen();
    // A null choice stands for a cancelled printer dialog; the label is still rebuilt and keeps
    // the current printer name.
    skript.druckerWahl(std::nullopt);
    u->bezDrucker_DblClick();
    EXPECT_EQ(u->bezDrucker->text(), QStringLiteral("Drucker: Testdrucker"));
    skript.druckerWahl(QStringLiteral("Laser"));
    // The menu item takes the same path as the double-click on the label and shows the newly
    // chosen printer.
    u->PulDruckerEinrichten->trigger();
    EXPECT_EQ(u->bezDrucker->text(), QStringLiteral("Drucker: Laser"));
}

TEST_F(UmschlagTest, EachBoxTakesItsFontAndColourFromTheDialogUpTo50Points)
{
    auto u = oeffnen();
    plat::SchriftWahl wahl;
    wahl.schrift = QFont(QStringLiteral("Courier New"), 30);
    wahl.farbe = 255;
    // Two answers are queued: the first font dialog gets Courier New 30 in colour 255, the second
    // is cancelled.
    skript.schriftFarbe(wahl);
    skript.schriftFarbe(std::nullopt);
    const QString anschrift = SchriftLesen(u->TxtAnschrift);
    u->PulSchriftAbsender->trigger();
    u->PulSchriftAnschrift->trigger();
    // gezeigt lists the dialogs shown; both font dialogs offered the size range 4 to 50.
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("4..50"));
    EXPECT_EQ(skript.gezeigt()[1].text, QStringLiteral("4..50"));
    EXPECT_EQ(SchriftLesen(u->TxtAbsender), QStringLiteral("Courier New;30;0;0;0;255;"));
    // The cancelled second dialog left the address font exactly as it was.
    EXPECT_EQ(SchriftLesen(u->TxtAnschrift), anschrift);
}

// Alt+E opens the settings with their first item highlighted and its
// submenu closed. "S", which two items share, goes to the first of them,
// then to the next and round again; Enter takes the one shown.
TEST_F(UmschlagTest, AltEThenSSAndEnterStoresTheSettings)
{
    plat::menueZugriffVorrang();
    auto u = oeffnen();
    u->show();
    u->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(u.get()));
    // The settings menu is reached as the parent of its store action; its first action holds the
    // font submenu.
    QMenu* einstellungen = qobject_cast<QMenu*>(u->PulEinstellSichern->parent());
    ASSERT_TRUE(einstellungen);
    QAction* schrift = einstellungen->actions().first();
    ASSERT_TRUE(schrift->menu());
    // Opens the settings menu with Alt+E from the address box and waits until it is visible.
    const auto offen = [&] {
        u->TxtAnschrift->setFocus();
        QTest::keyClick(u->TxtAnschrift, Qt::Key_E, Qt::AltModifier);
        return QTest::qWaitFor([&] { return einstellungen->isVisible(); }, 5000);
    };

    // What is highlighted; Qt would open a submenu a moment after.
    const auto zeigt = [&](QAction* soll) {
        // The pause gives a delayed submenu time to open, so a wrongly opened submenu would be
        // caught.
        QTest::qWait(100);
        EXPECT_EQ(einstellungen->activeAction(), soll) << soll->text().toStdString();
        EXPECT_FALSE(schrift->menu()->isVisible());
    };
    ASSERT_TRUE(offen());
    zeigt(schrift);
    // The first S keeps the already highlighted font item, the second moves to the store item, the
    // third wraps back.
    QTest::keyClick(einstellungen, Qt::Key_S);
    zeigt(schrift);
    QTest::keyClick(einstellungen, Qt::Key_S);
    zeigt(u->PulEinstellSichern);
    QTest::keyClick(einstellungen, Qt::Key_S);
    zeigt(schrift);
    // Enter on the submenu's item opens it with its first item shown.
    QTest::keyClick(einstellungen, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return schrift->menu()->isVisible(); }, 5000));
    EXPECT_EQ(schrift->menu()->activeAction(), u->PulSchriftAbsender);
    einstellungen->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !einstellungen->isVisible(); }, 5000));
    // Opening and closing the menus must not have shown any dialog.
    EXPECT_TRUE(skript.gezeigt().empty());

    // A size set just before storing through the keyboard must reach the settings as "3".
    u->KombiFormat->setCurrentIndex(3);
    ASSERT_TRUE(offen());
    for (Qt::Key taste : {Qt::Key_S, Qt::Key_S, Qt::Key_Return})
        QTest::keyClick(einstellungen, taste);
    EXPECT_EQ(einstellung(QStringLiteral("Umschlagsgröße")), QStringLiteral("3"));
    EXPECT_TRUE(skript.gezeigt().empty());
}

// ---------------------------------------------------------------------------
// Printing.

TEST_F(UmschlagTest, AClickOnThePicturePrints)
{
    auto u = oeffnen();
    u->show();
    // A click on the picture prints the envelope, finishes one job and hides the dialog.
    QTest::mouseClick(u->Image1, Qt::LeftButton);
    EXPECT_EQ(druck.beendeteJobs, 1);
    EXPECT_TRUE(u->isHidden());
}

TEST_F(UmschlagTest, AddressEdgesFollowTheEnvelopeAndThePrintableWidth)
{
    struct Fall { int format; double bereich; double rechts; double links; double y0; };
    // The right edge is the smaller of envelope width and printable width, less 1.5 cm, and the
    // left edge 8.5 cm before it: DL at 20 gives 18.5 and 10, at 25 gives 22 - 1.5 = 20.5 and 12;
    // C6, 16.2 wide, gives 14.7 and 6.2 either way.
    const Fall faelle[] = {
        {0, 20.0, 18.5, 10.0, 5.5},  // DL wider than the area
        {0, 25.0, 20.5, 12.0, 5.5},  // DL inside it
        {1, 16.2, 14.7, 6.2, 5.9},   // C6
        {1, 19.0, 14.7, 6.2, 5.9},
    };
    for (const Fall& f : faelle) {
        for (bool links : {false, true}) {
            druck.texte.clear();
            druck.bereich = QSizeF(f.bereich, 27.7);
            auto u = oeffnen();
            u->KombiFormat->setCurrentIndex(f.format);
            u->mnuAnschrLinks->setChecked(links);
            u->TxtAnschrift->setPlainText(QStringLiteral("Anna"));
            u->show();
            u->PulDrucken->trigger();
            EXPECT_TRUE(u->isHidden());
            const auto z = gedruckt(f.y0 - 0.01);
            ASSERT_EQ(z.size(), 1u);
            EXPECT_EQ(z[0].text, QStringLiteral("Anna"));
            // Right-aligned text ends at the right edge; "Anna" is four characters of 0.2 cm in
            // the recording printer, so on DL at 20 it starts at 18.5 - 0.8 = 17.7.
            EXPECT_NEAR(z[0].x, links ? f.links : f.rechts - 4 * 0.2, 1e-9) << f.bereich << links;
            EXPECT_NEAR(z[0].y, f.y0, 1e-9);
        }
    }
}

TEST_F(UmschlagTest, AddressLinesStopOneCentimetreAboveTheEnvelopesEdgeButNotBeforeTwelve)
{
    druck.zeilenHoehe = 0.6;
    // Lines 0.69 cm apart from the first line H - 5.5 on; a line is printed
    // while its top is not below the stop line: 12 cm on DL and C6 as
    // always, H - 1 on the taller envelopes.
    struct Fall { int format; double y0; size_t zeilen; };
    // Worked stops: DL 5.5 + 9 × 0.69 = 11.71, next 12.40; C6 5.9 + 8 × 0.69 = 11.42, next 12.11;
    // C5 16.2 - 1 = 15.2 stops after 14.84; B4 24.0 stops after 19.5 + 6 × 0.69 = 23.64.
    const Fall faelle[] = {
        {0, 5.5, 10},  // DL: down to 11.71
        {1, 5.9, 9},   // C6: down to 11.42
        {2, 10.7, 7},  // C5: down to 14.84, stop 15.2
        {3, 17.4, 7},  // C4: stop 21.9
        {6, 12.1, 7},  // B5: stop 16.6
        {7, 19.5, 7},  // B4: stop 24.0
    };
    for (const Fall& f : faelle) {
        for (const QString& anschrift : {QStringLiteral("A\nB\nC\nD"), QStringLiteral("A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL")}) {
            druck.texte.clear();
            auto u = oeffnen();
            u->KombiFormat->setCurrentIndex(f.format);
            u->TxtAnschrift->setPlainText(anschrift);
            u->PulDrucken_Click();
            // The sender is printed above 5.5 cm on every envelope.
            const auto z = gedruckt(5.5);
            // The four-line text is seven characters long and fits on every envelope; the
            // twelve-line one is cut at the case's count.
            const size_t soll = anschrift.size() == 7 ? 4 : f.zeilen;
            ASSERT_EQ(z.size(), soll) << f.format;
            for (size_t i = 0; i < z.size(); ++i) {
                // Line i carries the i-th letter, so no line is skipped or reordered.
                EXPECT_EQ(z[i].text, QString(QChar(char16_t(u'A' + i))));
                EXPECT_NEAR(z[i].y, f.y0 + 0.69 * double(i), 1e-9) << f.format << " " << i;
            }
        }
    }
}

// The address on the tall envelopes, printed into a PDF as "Print to file"
// does: every line is on the paper, post code and town included.
TEST_F(UmschlagTest, EveryAddressLineOfATallEnvelopeIsInThePdf)
{
    // pdftotext must be installed for the PDF checks.
    ASSERT_TRUE(testing_rz::pdfWerkzeugDa()) << "pdftotext missing: run scripts/setup";
    maske(QStringLiteral("Umschlag.msk"), QString::fromUtf8(ANSCHRIFT));
    const struct { int format; const char* name; double hoehe; } faelle[] = {
        {2, "c5.pdf", 16.2},
        {3, "c4.pdf", 22.9},
    };
    for (const auto& f : faelle) {
        const QString pdf = prog(QString::fromUtf8(f.name));
        {
            // The inner block ends with pdfDruck, so the PDF is read only after it is gone.
            testing_rz::PdfDruck pdfDruck(pdf, druck);
            auto u = oeffnen();
            u->KombiFormat->setCurrentIndex(f.format);
            ASSERT_EQ(text(u->TxtAnschrift), QStringLiteral("Anna Müller\nHauptstraße 1\n12345 Berlin"));
            u->PulDrucken_Click();
            // No error message may appear while printing into the PDF.
            EXPECT_TRUE(skript.gezeigt().empty()) << f.name;
        }
        const auto woerter = testing_rz::pdfWoerter(pdf);
        const QStringList texte = testing_rz::pdfTexte(woerter);
        for (const char* w : {"Anna", "Müller", "Hauptstraße", "12345", "Berlin"})
            EXPECT_TRUE(texte.contains(QString::fromUtf8(w))) << f.name << ": " << w << " in "
                                                               << texte.join(QLatin1Char(' ')).toStdString();
        // One below the other, the town still on the envelope.
        const auto y = [&](const char* w) {
            const int i = int(texte.indexOf(QString::fromUtf8(w)));
            // Returns the top of a word's box in points, or -1 when the word is missing, which
            // makes the order checks below fail.
            return i < 0 ? -1.0 : woerter[size_t(i)].yMin;
        };
        EXPECT_LT(y("Anna"), y("Hauptstraße")) << f.name;
        EXPECT_LT(y("Hauptstraße"), y("Berlin")) << f.name;
        // The town must begin above the envelope's lower edge, converted from centimetres to
        // points.
        EXPECT_LT(y("Berlin"), testing_rz::cmInPunkte(f.hoehe)) << f.name;
    }
}

TEST_F(UmschlagTest, SenderIsWrappedInItsFrameInItsOwnFontAndTheAddressInBlack)
{
    druck.bereich = QSizeF(25, 27.7);
    auto u = oeffnen();
    u->KombiFormat->setCurrentIndex(1); // C6: 16.2 wide, frame to 12.96 cm down
    SchriftSetzen(u->TxtAbsender, QStringLiteral("Courier New;10;-1;-1;-1;255;"), QStringLiteral("Alles"));
    SchriftSetzen(u->TxtAnschrift, QStringLiteral("Times New Roman;20;0;0;0;65280;"), QStringLiteral("Alles"));
    // 30 words of 5 characters: 6 to a line of 15 cm.
    QString absender;
    for (int i = 0; i < 30; ++i)
        absender += QStringLiteral("wort ");
    u->TxtAbsender->setPlainText(absender.trimmed());
    u->TxtAnschrift->setPlainText(QStringLiteral("Anna"));
    u->PulDrucken_Click();

    const auto alle = druck.sichtbar();
    ASSERT_FALSE(alle.empty());
    // The sender is printed piece by piece; its first piece is the word with its trailing space,
    // at the frame's corner (1, 1).
    EXPECT_EQ(alle[0].text, QStringLiteral("wort "));
    EXPECT_NEAR(alle[0].x, 1, 1e-9);
    EXPECT_NEAR(alle[0].y, 1, 1e-9);
    EXPECT_EQ(alle[0].schrift.family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(alle[0].schrift.bold());
    EXPECT_TRUE(alle[0].schrift.italic());
    // Underline is not taken from the box.
    EXPECT_FALSE(alle[0].schrift.underline());
    EXPECT_EQ(alle[0].farbe, 255);
    double rechts = 0;
    for (const auto& t : alle)
        if (t.text != QStringLiteral("Anna"))
            rechts = std::max(rechts, t.x + t.text.size() * 0.2);
    EXPECT_LT(rechts, 16.2 + 1e-9);
    EXPECT_EQ(alle.back().text, QStringLiteral("Anna"));
    EXPECT_EQ(alle.back().schrift.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(alle.back().schrift.pointSizeF(), 20);
    // The address comes out in colour 0 even though its box was set to 65280.
    EXPECT_EQ(alle.back().farbe, 0);
}

TEST_F(UmschlagTest, MarginsMoveEveryPositionAndTheOutlineIsDrawnUnderDevelopment)
{
    // Top 1 and left 0.5 are added to every position: the sender moves from (1, 1) to (1.5, 2) and
    // the address from (12, 5.5) to (12.5, 6.5).
    einstellen(QStringLiteral("UmschlagRandOben"), QStringLiteral("1"));
    einstellen(QStringLiteral("UmschlagRandLinks"), QStringLiteral("0.5"));
    druck.bereich = QSizeF(25, 27.7);
    auto u = oeffnen();
    u->KombiFormat->setCurrentIndex(0);
    u->TxtAbsender->setPlainText(QStringLiteral("Ich"));
    u->TxtAnschrift->setPlainText(QStringLiteral("Du"));
    u->PulDrucken_Click();
    const auto z = druck.sichtbar();
    ASSERT_EQ(z.size(), 2u);
    EXPECT_NEAR(z[0].x, 1 + 0.5, 1e-9);
    EXPECT_NEAR(z[0].y, 1 + 1, 1e-9);
    // Left-aligned, as by default.
    EXPECT_NEAR(z[1].x, 12 + 0.5, 1e-9);
    EXPECT_NEAR(z[1].y, 5.5 + 1, 1e-9);
    // One outline of the DL envelope, 22 by 11 cm, shifted by the margins to run from (0.5, 1) to
    // (22.5, 12).
    ASSERT_EQ(druck.linien.size(), 1u);
    EXPECT_TRUE(druck.linien[0].rahmen);
    EXPECT_NEAR(druck.linien[0].x1, 0.5, 1e-9);
    EXPECT_NEAR(druck.linien[0].x2, 22.5, 1e-9);
    EXPECT_NEAR(druck.linien[0].y1, 1, 1e-9);
    EXPECT_NEAR(druck.linien[0].y2, 12, 1e-9);
    EXPECT_EQ(druck.beendeteJobs, 1);

    // A negative left margin is applied as well, moving the sender from 1 to 0.5.
    einstellen(QStringLiteral("UmschlagRandLinks"), QStringLiteral("-0.5"));
    druck.texte.clear();
    oeffnen()->PulDrucken_Click();
    EXPECT_NEAR(druck.sichtbar()[0].x, 0.5, 1e-9);
}

TEST_F(UmschlagTest, MarginsAndSizeTooLargeToHoldAreNone)
{
    druck.bereich = QSizeF(25, 27.7);
    // grosseZahlen supplies oversized numbers; each is stored as both margins and the size.
    for (const QString& wert : testing_rz::grosseZahlen()) {
        SCOPED_TRACE(wert.left(12).toStdString());
        einstellen(QStringLiteral("UmschlagRandOben"), wert);
        einstellen(QStringLiteral("UmschlagRandLinks"), wert);
        einstellen(QStringLiteral("Umschlagsgröße"), wert);
        druck.texte.clear();
        auto u = oeffnen();
        // An oversized size gives index 0, not the 1 of a missing key.
        EXPECT_EQ(u->KombiFormat->currentIndex(), 0);
        u->TxtAbsender->setPlainText(QStringLiteral("Ich"));
        u->PulDrucken_Click();
        ASSERT_FALSE(druck.sichtbar().empty());
        // 1e308 is a margin, however far off the page; the others none.
        if (wert == QLatin1String("1e308"))
            EXPECT_GT(druck.sichtbar()[0].x, 1e307);
        else
            EXPECT_NEAR(druck.sichtbar()[0].x, 1, 1e-9);
    }
    // No message may be shown for any of these values.
    EXPECT_TRUE(skript.gezeigt().empty());
}

TEST_F(UmschlagTest, EmptyLinesArePrintedWithoutInk)
{
    druck.zeilenHoehe = 0.6;
    auto u = oeffnen();
    u->KombiFormat->setCurrentIndex(1);
    // An empty address prints nothing below 5.5 cm, yet the job still finishes.
    u->TxtAnschrift->setPlainText(QString());
    u->PulDrucken_Click();
    EXPECT_TRUE(gedruckt(5.5).empty());
    EXPECT_EQ(druck.beendeteJobs, 1);

    // An empty line takes its step like any other.
    druck.texte.clear();
    u = oeffnen();
    u->KombiFormat->setCurrentIndex(1);
    u->TxtAnschrift->setPlainText(QStringLiteral("A\n\nB\n"));
    u->PulDrucken_Click();
    const auto z = gedruckt(5.5);
    ASSERT_EQ(z.size(), 2u);
    // On C6 the blank second line still takes its step, so B sits at 5.9 + 2 × 0.69 = 7.28; the
    // trailing break adds no printed line.
    EXPECT_NEAR(z[1].y, 7.28, 1e-9);
}

TEST_F(UmschlagTest, LandscapeIsForThisJobOnly)
{
    auto u = oeffnen();
    u->mnuLandscape->trigger();
    EXPECT_TRUE(u->mnuLandscape->isChecked());
    u->PulDrucken_Click();
    ASSERT_EQ(druck.ausrichtungen.size(), 1u);
    // ausrichtungen records each orientation set; the job uses 2, and afterwards the printer
    // reports 1 again.
    EXPECT_EQ(druck.ausrichtungen[0], 2);
    EXPECT_EQ(druck.orientation(), 1);
    // Not stored: the next opening is portrait.
    u->PulEinstellSichern_Click();
    EXPECT_FALSE(oeffnen()->mnuLandscape->isChecked());
}

TEST_F(UmschlagTest, TheLogGetsOneRecordWhenItsFileExists)
{
    const QString log = prog(QStringLiteral("Umschlag.log"));
    einstellen(QStringLiteral("UmschlagLogbuch"), log);
    auto u = oeffnen();
    u->TxtAbsender->setPlainText(QStringLiteral("Ich\nHier"));
    u->TxtAnschrift->setPlainText(QStringLiteral("A\nB·C"));
    u->PulDrucken_Click();
    // A missing log file is not created, and printing goes on.
    EXPECT_FALSE(plat::existiert(log)) << "the log is never created";
    EXPECT_EQ(druck.beendeteJobs, 1);

    schreiben(log, "alt\r\n");
    u->PulDrucken_Click();
    // The record is appended after a blank line; box lines are joined with " ~ ", the middle dot
    // in the address comes out as a line break, the text is converted with toAnsi, and the exact
    // timestamp needs the fixture's fixed clock.
    EXPECT_EQ(lesen(log), plat::toAnsi(QStringLiteral("alt\r\n\r\nAm        12.12.2026 10:30\r\nAnschrift A ~ B\r\nC"
                                                      "\r\nAbsender  Ich ~ Hier\r\nUser      Test\r\n")));
}

TEST_F(UmschlagTest, ALogThatCannotBeWrittenIsReportedAndIgnoreGoesOnPrinting)
{
    const QString log = prog(QStringLiteral("Umschlag.log"));
    schreiben(log, "alt\r\n");
    einstellen(QStringLiteral("UmschlagLogbuch"), log);
    // Makes writing to the log fail; the scripted answer 5 is taken by the message that reports
    // it.
    plat::setSchreibStoerung(plat::SchreibStoerung::Schreiben, QStringLiteral("umschlag.log"), 0);
    skript.meldung(5);
    oeffnen()->PulDrucken_Click();
    // Cleared at once so later writes in the test are unaffected.
    plat::setSchreibStoerung(plat::SchreibStoerung::Keine);
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Es ist ein Fehler aufgetreten.")));
    // The failed write leaves the old log content as it was while the job still finishes.
    EXPECT_EQ(lesen(log), QByteArray("alt\r\n"));
    EXPECT_EQ(druck.beendeteJobs, 1);
}

TEST_F(UmschlagTest, AFailingPrintIsReportedAndAbortLeavesTheWindowOpen)
{
    const QString log = prog(QStringLiteral("Umschlag.log"));
    schreiben(log, "");
    einstellen(QStringLiteral("UmschlagLogbuch"), log);
    auto u = oeffnen();
    u->mnuLandscape->setChecked(true);
    u->show();
    // Only the end of the document fails; answer 3 leaves the print, so no job finishes and the
    // dialog stays shown.
    druck.stoerung = [](const QString& was) {
        if (was == QStringLiteral("Ende"))
            throw plat::RtError(482);
    };
    skript.meldung(3);
    u->PulDrucken_Click();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Es ist ein Fehler aufgetreten.")));
    EXPECT_FALSE(u->isHidden());
    EXPECT_EQ(druck.orientation(), 1) << "leaving the job puts the orientation back";
    EXPECT_EQ(druck.beendeteJobs, 0);
    // The log was written before printing started.
    EXPECT_TRUE(lesen(log).contains("Anschrift"));

    // Retry runs only the failing step again.
    int versuche = 0;
    // Only the first end step fails; answer 4 runs it again, so it runs twice and the job finishes
    // once.
    druck.stoerung = [&](const QString& was) {
        if (was == QStringLiteral("Ende") && ++versuche == 1)
            throw plat::RtError(482);
    };
    skript.meldung(4);
    u->PulDrucken_Click();
    EXPECT_EQ(druck.beendeteJobs, 1);
    EXPECT_EQ(versuche, 2);
    EXPECT_TRUE(u->isHidden());
    EXPECT_EQ(druck.orientation(), 1);
}

// However a landscape envelope's job ends, the printer is portrait again,
// and the transfer form printed next comes out portrait.
TEST_F(UmschlagTest, EveryWayOutOfALandscapeEnvelopePutsThePrinterBack)
{
    struct Fall { const char* stoerung; int antwort; bool beendet; };
    // Answer 3 leaves the job at the first output or at the document's end; in every case the
    // orientation must be 1 and no document may stay open.
    const Fall faelle[] = {
        {"", 0, true},       // printed
        {"Text", 3, false},  // Abbrechen at the first output
        {"Ende", 3, false},  // Abbrechen at the end of the document
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.stoerung) + " " + std::to_string(f.antwort));
        druck.ausrichtungen.clear();
        druck.beendeteJobs = 0;
        const QString stoerung = QString::fromUtf8(f.stoerung);
        // Captures this iteration's fault name; in the printed case it is empty.
        druck.stoerung = [&](const QString& was) {
            if (was == stoerung)
                throw plat::RtError(482);
        };
        if (f.antwort != 0)
            skript.meldung(f.antwort);
        auto u = oeffnen();
        u->mnuLandscape->setChecked(true);
        u->PulDrucken_Click();
        ASSERT_FALSE(druck.ausrichtungen.empty());
        EXPECT_EQ(druck.ausrichtungen[0], 2) << "the envelope itself is landscape";
        EXPECT_EQ(druck.beendeteJobs, f.beendet ? 1 : 0);
        EXPECT_EQ(druck.orientation(), 1);
        EXPECT_FALSE(druck.docOffen());

        // The fault is cleared so the transfer form prints normally.
        druck.stoerung = nullptr;
        Überweisung ueberweisung(m.get());
        ueberweisung.mnuDrucken_Click();
        // Exactly one more orientation is set, and it is 1.
        EXPECT_EQ(druck.ausrichtungen.size(), 2u);
        EXPECT_EQ(druck.ausrichtungen.back(), 1) << "the transfer form is portrait";
    }
}

// The same on the Qt printer into PDF files: a landscape envelope comes out
// landscape; one whose file cannot be written (its folder is missing) is left
// with "Abbrechen"; the transfer form printed next is a portrait page.
TEST_F(UmschlagTest, AfterALandscapeEnvelopeLeftWithAbbrechenTheTransferFormIsPortraitInThePdf)
{
    ASSERT_TRUE(testing_rz::pdfWerkzeugDa()) << "pdftotext missing: run scripts/setup";
    const QString umschlag = prog(QStringLiteral("umschlag.pdf"));
    testing_rz::PdfDruck pdfDruck(umschlag, druck);
    const auto quer = [&] {
        auto u = oeffnen();
        u->mnuLandscape->setChecked(true);
        u->PulDrucken_Click();
    };
    quer();
    auto seiten = testing_rz::pdfSeiten(umschlag);
    ASSERT_EQ(seiten.size(), 1u);
    // A landscape envelope gives a page wider than tall.
    EXPECT_GT(seiten[0].width(), seiten[0].height());

    // The folder does not exist, so writing the PDF fails and answer 3 leaves the job.
    pdfDruck.qt.setPdfDatei(prog(QStringLiteral("fehlt/umschlag.pdf")));
    skript.meldung(3);
    quer();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Es ist ein Fehler aufgetreten.")));
    // After leaving, the Qt printer reports orientation 1 again.
    EXPECT_EQ(pdfDruck.qt.orientation(), 1);

    const QString ueberweisung = prog(QStringLiteral("ueberweisung.pdf"));
    pdfDruck.qt.setPdfDatei(ueberweisung);
    Überweisung f(m.get());
    f.mnuDrucken_Click();
    seiten = testing_rz::pdfSeiten(ueberweisung);
    ASSERT_EQ(seiten.size(), 1u);
    // The transfer form printed next is a page taller than wide.
    EXPECT_LT(seiten[0].width(), seiten[0].height());
}
