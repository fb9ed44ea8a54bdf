// One address from the clipboard: the text cut into eight values, each with
// its target field, and the command that stores them in the current card.
#include "addressbook/adressbuch.h"
#include "addressbook/eine_karte.h"
#include "addressbook/fenster_fixture.h"
#include "addressbook/fensterkanal.h"
#include "common/ini.h"
#include "exchange/impza.h"
#include "support/zahlfaelle.h"
#include "support/testzufall.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

using Werte = std::array<QString, ImpZAZeilen>;

// Fills the rows in order from the given literals, read as UTF-8. Rows after the last literal stay
// empty QStrings, so werte({}) is all empty rows and a case lists only the values it expects.
Werte werte(std::initializer_list<const char*> w)
{
    Werte r;
    int i = 0;
    for (const char* s : w)
        r[std::size_t(i++)] = QString::fromUtf8(s);
    return r;
}

} // namespace

// Each case pairs a clipboard text and a version with the rows expected. For example, "Mustermann,
// Hans\r\nHauptstr. 5\r\n12345 Berlin\r\n030 1234\r\n" at version 3 is cut at each CRLF and at the
// comma, and "12345 Berlin" then splits into post code and town, giving six values and two empty
// rows.
TEST(ZwischenablageWerte, CutsTheTextIntoAtMostEightValues)
{
    // The cases use only 3 and 97 for version. At 97 the name splits at its first blank and commas
    // separate the pieces; at 3 a blank inside a name stays.
    struct Fall {
        const char* text;
        double version;
        Werte soll;
    } const faelle[] = {
        {"Mustermann, Hans\r\nHauptstr. 5\r\n12345 Berlin\r\n030 1234\r\n", 3,
         werte({"Mustermann", "Hans", "Hauptstr. 5", "12345", "Berlin", "030 1234"})},
        {"Mustermann Hans,Hauptstr. 5,12345 Berlin,030 1234", 97,
         werte({"Mustermann", "Hans", "Hauptstr. 5", "12345", "Berlin", "030 1234"})},
        // The name is split at a blank only for the old directory.
        {"Hans Peter Meier", 3, werte({"Hans Peter Meier"})},
        {"Hans Peter Meier", 97, werte({"Hans", "Peter Meier"})},
        // A post code and its town: only five digits, a blank and more than
        // two characters after it.
        {"X\r\n12345 Au", 3, werte({"X", "12345 Au"})},
        {"X\r\n12345 Ulm", 3, werte({"X", "12345", "Ulm"})},
        {"X\r\nD-12345 Berlin", 3, werte({"X", "D-12345 Berlin"})},
        {"X\r\n12345,Berlin", 3, werte({"X", "12345", "Berlin"})},
        {"X\r\n02234 12345", 3, werte({"X", "02234", "12345"})},
        // A comma or semicolon inside a value cuts it in every version.
        {"X\r\nHauptstr. 5, Hinterhaus", 3, werte({"X", "Hauptstr. 5", "Hinterhaus"})},
        {"X,Hauptstr. 5; Hinterhaus", 97, werte({"X", "Hauptstr. 5", "Hinterhaus"})},
        // Blanks around values go; TABs cut as line ends do.
        {"  Meier  \t  Weg 1 \r\r\n", 3, werte({"Meier", "Weg 1"})},
        // What is left after seven values goes into the last one, a line each.
        {"L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\nL8\r\nL9\r\nL10\r\nL11\r\n", 3,
         werte({"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8\r\nL9\r\nL10\r\nL11"})},
        {"a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh~i\r\nj", 3, werte({"a", "b", "c", "d", "e", "f", "g", "h\r\ni\r\nj"})},
        // With eight values or fewer a "~" stays.
        {"a~b\r\nc", 3, werte({"a~b", "c"})},
        // Text copied on this system ends its lines with LF alone.
        {"Mustermann, Hans\nHauptstr. 5\n12345 Berlin\n", 3,
         werte({"Mustermann", "Hans", "Hauptstr. 5", "12345", "Berlin"})},
        {"", 3, werte({})},
    };
    for (const Fall& f : faelle) {
        // Puts the text and version into every failure message, so a failing row names its case.
        SCOPED_TRACE(testing::Message() << f.text << " / " << f.version);
        const Werte ist = ZwischenablageWerte(QString::fromUtf8(f.text), f.version);
        // Compares every row, including those expected empty, so a stray extra value or a shifted
        // one fails too.
        for (int i = 0; i < ImpZAZeilen; ++i)
            EXPECT_EQ(ist[std::size_t(i)], f.soll[std::size_t(i)]) << "row " << i;
    }
}

// Sixty lines W1 to W60 at version 3. Rows 0 to 6 take W1 to W7, and row 7 joins the rest with
// CRLF. Only the first fifty pieces are kept, so W51 to W60 never appear.
TEST(ZwischenablageWerte, MoreThanFiftyPiecesKeepTheFirstFifty)
{
    QString text;
    for (int i = 1; i <= 60; ++i)
        text += QStringLiteral("W%1\r\n").arg(i);
    const Werte ist = ZwischenablageWerte(text, 3);
    EXPECT_EQ(ist[0], QStringLiteral("W1"));
    // The start shows the leftover lines are joined with CRLF, not cut or blanked.
    EXPECT_TRUE(ist[7].startsWith(QStringLiteral("W8\r\nW9\r\n")));
    // Ending with W50 shows the fiftieth piece is the last one kept.
    EXPECT_TRUE(ist[7].endsWith(QStringLiteral("\r\nW50")));
}

// Opens the import window on the fixture's main window m. The clipboard is cleared before and
// after each test, so no test sees another's text; AClipboardWithoutTextGivesEmptyRows depends on
// that.
class ImpZATest : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        FensterTest::TearDown();
    }
    // Must run before an ImpZA is built, because the window reads the clipboard when it opens.
    static void ablage(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    // The current text of each row's line edit, in row order.
    static QStringList werteVon(const ImpZA& f)
    {
        QStringList w;
        for (QLineEdit* e : f.Feld)
            w << e->text();
        return w;
    }
    // The combo index of each row's target. Index 0 discards the value, and index i + 1 is field
    // i, as the item texts checked in the next test show.
    static std::vector<int> ziele(const ImpZA& f)
    {
        std::vector<int> z;
        for (QComboBox* k : f.KombiFeldZiel)
            z.push_back(k->currentIndex());
        return z;
    }
    // Runs the command; the window, once open, gets the action.
    void befehl(const std::function<void(ImpZA&)>& aktion)
    {
        bool offen = false;
        // A zero-delay timer fires only once an event loop runs. That happens inside
        // mnuImpZA_Click while the window is shown, so the lambda sees the open window and can
        // drive it.
        QTimer::singleShot(0, m.get(), [&] {
            auto* d = m->findChild<ImpZA*>(QStringLiteral("ImpZA"));
            // A failed ASSERT leaves only the lambda. aktion is then skipped, offen stays false,
            // and the EXPECT after the command reports it.
            ASSERT_NE(d, nullptr);
            offen = d->isVisible();
            aktion(*d);
        });
        // Returns only after the window has closed, whatever the action did.
        mnuImpZA_Click(*m);
        EXPECT_TRUE(offen);
        // Unloaded after every use.
        EXPECT_EQ(m->findChild<ImpZA*>(), nullptr);
    }
};

TEST_F(ImpZATest, OpensWithTheClipboardsValuesAndTheDefaultTargets)
{
    ablage(QStringLiteral("Mustermann, Hans\r\nHauptstr. 5\r\n12345 Berlin\r\n030 1234\r\n"));
    ImpZA f(*m);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ruradizo-Import aus der Zwischenablage"));
    EXPECT_EQ(werteVon(f), QStringList({"Mustermann", "Hans", "Hauptstr. 5", "12345", "Berlin", "030 1234", "", ""}));
    // These indices are fields 1, 2, 3, 4, 5, 7, 8 and 11, each index minus one.
    EXPECT_EQ(ziele(f), std::vector<int>({2, 3, 4, 5, 6, 8, 9, 12}));
    for (QComboBox* k : f.KombiFeldZiel) {
        // One discard entry plus one per field, in field order. The labels are taken from the main
        // window's field labels.
        ASSERT_EQ(k->count(), 25);
        EXPECT_EQ(k->itemText(0), QStringLiteral("--- verwerfen ---"));
        for (int i = 0; i < AnzahlFelder; ++i)
            EXPECT_EQ(k->itemText(i + 1), teile(*m).Bezeichnung1(i)->text());
    }
    EXPECT_EQ(f.KombiFeldZiel[5]->currentText(), QStringLiteral("Telefon"));
    EXPECT_EQ(f.KombiFeldZiel[7]->currentText(), QStringLiteral("Zusatzbemerkung"));
    // strgAbbruch is an unseen check box that starts unchecked.
    // CancellingChangesNeitherTheCardNorTheList shows that a close sets it.
    EXPECT_FALSE(f.strgAbbruch->isChecked());
    EXPECT_FALSE(f.strgAbbruch->isVisibleTo(&f));
    // The shift buttons stay off until a row has had focus.
    EXPECT_FALSE(f.befFelderSchieb[0]->isEnabled());
    // As the default button, befOk is what Return in a row presses.
    EXPECT_TRUE(f.befOk->isDefault());
}

// The version is read when the window is built. With no setting, "Mustermann Hans" stays whole and
// only the comma cuts. The first window is scoped so that it is gone before the setting changes.
TEST_F(ImpZATest, TheVersionOfThePhoneDirectoryProgramComesFromTheSettings)
{
    ablage(QStringLiteral("Mustermann Hans,Hauptstr. 5"));
    {
        ImpZA f(*m);
        EXPECT_EQ(werteVon(f).mid(0, 3), QStringList({"Mustermann Hans", "Hauptstr. 5", ""}));
    }
    IniSchreiben(QString(), QString(), QStringLiteral("DInfoVer"), QStringLiteral("97"));
    ImpZA f(*m);
    EXPECT_EQ(werteVon(f).mid(0, 3), QStringList({"Mustermann", "Hans", "Hauptstr. 5"}));
}

// The clipboard that SetUp cleared gives eight empty rows.
TEST_F(ImpZATest, AClipboardWithoutTextGivesEmptyRows)
{
    ImpZA f(*m);
    EXPECT_EQ(werteVon(f), QStringList(8, QString()));
}

TEST_F(ImpZATest, EachFieldIsTheTargetOfOneRowAtMost)
{
    ImpZA f(*m);
    // Row 5 held index 8 by default, so giving row 0 the same field sets row 5 to discard.
    f.KombiFeldZiel[0]->setCurrentIndex(8); // Telefon
    EXPECT_EQ(ziele(f), std::vector<int>({8, 3, 4, 5, 6, 0, 9, 12}));
    // Any number of rows may discard their values.
    f.KombiFeldZiel[1]->setCurrentIndex(0);
    f.KombiFeldZiel[2]->setCurrentIndex(0);
    EXPECT_EQ(ziele(f), std::vector<int>({8, 0, 0, 5, 6, 0, 9, 12}));
    // Field 5 (index 6) was row 4's, so row 4 drops to discard.
    f.KombiFeldZiel[7]->setCurrentIndex(6);
    EXPECT_EQ(ziele(f), std::vector<int>({8, 0, 0, 5, 0, 0, 9, 6}));
}

TEST_F(ImpZATest, RemovingAndInsertingMoveTheValuesNotTheTargets)
{
    ablage(QStringLiteral("v1\r\nv2\r\nv3\r\nv4\r\nv5\r\nv6\r\nv7\r\nv8"));
    ImpZA f(*m);
    // Makes row 2 current. The label shows its 1-based number and its value, both shift buttons
    // come on, and the value is selected.
    f.Feld_GotFocus(2);
    EXPECT_EQ(f.bezFeldMove->text(), QStringLiteral("3. Feld\nv3"));
    EXPECT_TRUE(f.befFelderSchieb[0]->isEnabled());
    EXPECT_TRUE(f.befFelderSchieb[1]->isEnabled());
    EXPECT_EQ(f.Feld[2]->selectedText(), QStringLiteral("v3"));

    // Removes the current row. Later values move up one row, the last row empties, and every
    // target stays with its row.
    f.befFelderSchieb[0]->click();
    EXPECT_EQ(werteVon(f), QStringList({"v1", "v2", "v4", "v5", "v6", "v7", "v8", ""}));
    EXPECT_EQ(ziele(f), std::vector<int>({2, 3, 4, 5, 6, 8, 9, 12}));
    EXPECT_EQ(f.bezFeldMove->text(), QStringLiteral("3. Feld\nv4"));

    // Inserts an empty value at the current row. The values below move down, and what was in row 7
    // falls off.
    f.befFelderSchieb[1]->click();
    EXPECT_EQ(werteVon(f), QStringList({"v1", "v2", "", "v4", "v5", "v6", "v7", "v8"}));
    f.befFelderSchieb[1]->click();
    // Row 7's value is lost.
    EXPECT_EQ(werteVon(f), QStringList({"v1", "v2", "", "", "v4", "v5", "v6", "v7"}));

    // Removing at the last row has nothing below to move up, so it only empties that row.
    f.Feld_GotFocus(7);
    f.befFelderSchieb[0]->click();
    EXPECT_EQ(werteVon(f), QStringList({"v1", "v2", "", "", "v4", "v5", "v6", ""}));
}

TEST_F(ImpZATest, ValuesTypedAreLimitedButFilledOnesAreNot)
{
    // A 60-character first line shows that values taken from the clipboard keep their full length.
    ablage(QString(60, QLatin1Char('x')) + QStringLiteral("\r\nkurz"));
    ImpZA f(*m);
    EXPECT_EQ(f.Feld[0]->text().size(), 60);
    f.Feld[1]->setFocus();
    f.Feld[1]->end(false);
    QTest::keyClicks(f.Feld[1], QString(60, QLatin1Char('y')));
    // Row 1 held "kurz" (4 characters), so only 46 of the 60 typed characters fit, giving the
    // 50-character limit.
    EXPECT_EQ(f.Feld[1]->text().size(), 50) << f.Feld[1]->text().toStdString();
    f.Feld[7]->end(false);
    QTest::keyClicks(f.Feld[7], QString(60, QLatin1Char('z')));
    // Row 7 was empty and takes all 60 typed characters, so the limit does not hold there.
    EXPECT_EQ(f.Feld[7]->text().size(), 60);
}

TEST_F(ImpZATest, TakingOverFillsTheTargetFieldsAndStoresTheCard)
{
    // A card of the list is overwritten field by field.
    AdressFelder alt;
    alt[1] = QStringLiteral("Alt");
    alt[2] = QStringLiteral("Vorname bleibt");
    alt[6] = QStringLiteral("Land bleibt");
    alt[16] = QStringLiteral("01.01.2000");
    // Two cards with card 0 selected. The import should change only card 0.
    laden({SatzBilden(alt), karte(QStringLiteral("Andere"))}, 0);
    // The blank line gives no value.
    ablage(QStringLiteral("Neu\r\n   \r\nHauptstr. 5\r\nR1\r\nR2\r\nR3\r\nR4\r\nR5\r\nR6\r\nR7"));
    // The nine values are Neu, Hauptstr. 5 and R1 to R5 in rows 0 to 6, with "R6\r\nR7" in row 7.
    befehl([](ImpZA& f) {
        EXPECT_EQ(f.Feld[1]->text(), QStringLiteral("Hauptstr. 5"));
        // A blank row: Vorname keeps its value.
        f.Feld[1]->setText(QStringLiteral("   "));
        f.KombiFeldZiel[2]->setCurrentIndex(1);   // Rubrik zum Einsortieren
        f.KombiFeldZiel[3]->setCurrentIndex(17);  // geändert am: replaced by today
        f.KombiFeldZiel[4]->setCurrentIndex(0);   // discarded
        f.befOk->click();
    });
    // Row 2 put R1 in field 0. Row 3's R2 went to field 16, which ends up with today's date. Row
    // 4's R3 was dropped. Fields 3 to 5 lost their row and keep the old card's empty values.
    ASSERT_EQ(m->ListCount(), 2);
    const AdressFelder neu = SatzFelder(m->Buch().Adressen()->zeile(0));
    EXPECT_EQ(neu[1], QStringLiteral("Neu"));
    EXPECT_EQ(neu[2], QStringLiteral("Vorname bleibt"));
    EXPECT_EQ(neu[0], QStringLiteral("R1"));
    EXPECT_EQ(neu[16], heute());
    EXPECT_EQ(neu[3], QString());
    EXPECT_EQ(neu[4], QString());
    EXPECT_EQ(neu[5], QString());
    EXPECT_EQ(neu[6], QStringLiteral("Land bleibt"));
    EXPECT_EQ(neu[7], QStringLiteral("R4"));
    EXPECT_EQ(neu[8], QStringLiteral("R5"));
    // Row 7's lines reach the remarks as lines.
    EXPECT_EQ(neu[11], QStringLiteral("R6\r\nR7"));
    // The shown card is refreshed as well as the stored list.
    EXPECT_EQ(m->FeldText(11), QStringLiteral("R6\r\nR7"));
    EXPECT_EQ(SatzFelder(m->Buch().Adressen()->zeile(1))[1], QStringLiteral("Andere"));
    // Exactly one unsaved change is counted for the stored card.
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
}

TEST_F(ImpZATest, WithNoCardSelectedTheValuesBecomeANewCard)
{
    laden({karte(QStringLiteral("Erste"))});
    // With no card selected, the takeover appends a card instead of overwriting one.
    m->ListIndexSetzen(-1);
    ablage(QStringLiteral("Mustermann, Hans\r\n12345 Berlin"));
    // Return in row 0 presses the default OK button.
    befehl([](ImpZA& f) { QTest::keyClick(f.Feld[0], Qt::Key_Return); });
    ASSERT_EQ(m->ListCount(), 2);
    // The new card is appended at the end and becomes the selected one.
    EXPECT_EQ(m->ListIndex(), 1);
    const AdressFelder neu = SatzFelder(m->Buch().Adressen()->zeile(1));
    EXPECT_EQ(neu[1], QStringLiteral("Mustermann"));
    EXPECT_EQ(neu[2], QStringLiteral("Hans"));
    // The values fill the rows in order: here the post code meets the
    // street's target.
    EXPECT_EQ(neu[3], QStringLiteral("12345"));
    EXPECT_EQ(neu[4], QStringLiteral("Berlin"));
    // A new card gets today's date in field 16 as well.
    EXPECT_EQ(neu[16], heute());
}

TEST_F(ImpZATest, TextTheAddressFileCannotHoldIsNamedWhenTheCardIsStored)
{
    laden({karte(QStringLiteral("Alt"))}, 0);
    ablage(QStringLiteral("Wiśniewski, Łucja\r\n00-950 Warszawa"));
    // Queues the answer for the one warning box the store shows.
    skript.meldung(plat::vbOK);
    befehl([](ImpZA& f) { QTest::keyClick(f.Feld[0], Qt::Key_Return); });
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_EQ(skript.meldungen()[0],
              QStringLiteral("Diese Zeichen kann die Adressdatei nicht speichern: »ś« (U+015B), »Ł« (U+0141).\r\r"
                             "Sie werden als »?« gespeichert."));
    const AdressFelder neu = SatzFelder(m->Buch().Adressen()->zeile(0));
    EXPECT_EQ(neu[1], QStringLiteral("Wi?niewski"));
    EXPECT_EQ(neu[2], QStringLiteral("?ucja"));
    // The shown field holds the same replaced text as the stored card.
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Wi?niewski"));
}

TEST_F(ImpZATest, CancellingChangesNeitherTheCardNorTheList)
{
    laden({karte(QStringLiteral("Alt"))}, 0);
    ablage(QStringLiteral("Neu"));
    // Three ways to cancel: the button, Escape, and a close. The close is refused (it returns
    // false) but checks strgAbbruch, and befehl still finds the window gone afterwards.
    const std::function<void(ImpZA&)> wege[] = {
        [](ImpZA& f) { f.befAbbrechen->click(); },
        [](ImpZA& f) { QTest::keyClick(&f, Qt::Key_Escape); },
        [](ImpZA& f) {
            EXPECT_FALSE(f.close());
            EXPECT_TRUE(f.strgAbbruch->isChecked());
        },
    };
    for (const auto& weg : wege) {
        befehl(weg);
        EXPECT_EQ(m->ListCount(), 1);
        EXPECT_EQ(SatzFelder(m->Buch().Adressen()->zeile(0))[1], QStringLiteral("Alt"));
        EXPECT_EQ(m->FeldText(1), QStringLiteral("Alt"));
        // Nothing is marked unsaved, so a cancel leaves the address book as it was.
        EXPECT_EQ(m->Buch().Ungesichert(), 0);
    }
}

TEST_F(ImpZATest, TheMenuItemIsThereOnlyWhileTheClipboardHoldsText)
{
    // Hooks the menu item to the command. It is reset at the end so later tests see no hook.
    programmFenster().mnuImpZA = [](KartenFenster& mm) { mnuImpZA_Click(mm); };
    // Opening the Edit menu sets whether the item is enabled from the clipboard's current content.
    m->PulBearbeiten_Click();
    EXPECT_FALSE(m->mnuImpZA->isEnabled());
    ablage(QStringLiteral("Neu"));
    m->PulBearbeiten_Click();
    EXPECT_TRUE(m->mnuImpZA->isEnabled());
    laden({karte(QStringLiteral("Alt"))}, 0);
    // The window opens inside trigger(), so the timer presses OK once it is shown.
    QTimer::singleShot(0, m.get(), [&] { m->findChild<ImpZA*>()->befOk->click(); });
    m->mnuImpZA->trigger();
    EXPECT_EQ(SatzFelder(m->Buch().Adressen()->zeile(0))[1], QStringLiteral("Neu"));
    programmFenster().mnuImpZA = nullptr;
}

TEST_F(ImpZATest, RowZeroIsCurrentOnOpeningAndF1ShowsTheImportHelp)
{
    // The help file must exist for the help request to be recorded in hilfe.
    schreiben(prog(QStringLiteral("Ruradizo.hlp")), "?");
    ablage(QStringLiteral("Meier\r\nHans"));
    befehl([](ImpZA& f) {
        // Row 0 has focus when the window opens, so the label and the remove button are set
        // without a click.
        EXPECT_EQ(f.focusWidget(), f.Feld[0]);
        EXPECT_EQ(f.bezFeldMove->text(), QStringLiteral("1. Feld\nMeier"));
        EXPECT_TRUE(f.befFelderSchieb[0]->isEnabled());
        f.findChild<QAction*>(QStringLiteral("HilfeTaste"))->trigger();
        // Removing the current row from the window's own focus.
        f.befFelderSchieb[0]->click();
        // After removing row 0, row 0 holds the next value and keeps focus.
        EXPECT_EQ(f.Feld[0]->text(), QStringLiteral("Hans"));
        EXPECT_EQ(f.focusWidget(), f.Feld[0]);
        f.befAbbrechen->click();
    });
    ASSERT_EQ(hilfe.size(), 1);
    EXPECT_TRUE(hilfe[0].endsWith(QStringLiteral("Ruradizo.hlp|1|252"))) << hilfe[0].toStdString();
}

TEST_F(ImpZATest, NumbersTooLargeToHoldAreValuesLikeAnyOther)
{
    // Each oversized number is used both as the version setting and as clipboard values.
    for (const QString& wert : testing_rz::grosseZahlen()) {
        SCOPED_TRACE(wert.left(12).toStdString());
        // Also as the version of the phone-directory program: no number, so
        // not the old directory's commas.
        IniSchreiben(QString(), QString(), QStringLiteral("DInfoVer"), wert);
        // Reloads one card each pass, so every case overwrites a fresh card 0.
        laden({karte(QStringLiteral("Alt"))}, 0);
        ablage(QStringLiteral("Meier\r\n") + wert + QStringLiteral("\r\n") + wert
               + QStringLiteral(" Berlin\r\n12345 Ulm"));
        // Five characters whose leading number is positive, a blank and a
        // town: "1e308" is cut as a post code would be.
        QStringList soll{QStringLiteral("Meier"), wert, wert + QStringLiteral(" Berlin"), QStringLiteral("12345"),
                         QStringLiteral("Ulm")};
        if (wert == QLatin1String("1e308")) {
            soll.replace(2, wert);
            soll.insert(3, QStringLiteral("Berlin"));
        }
        befehl([&](ImpZA& f) {
            EXPECT_EQ(werteVon(f).mid(0, soll.size()), soll);
            QTest::mouseClick(f.befOk, Qt::LeftButton);
        });
        const AdressFelder neu = SatzFelder(m->Buch().Adressen()->zeile(0));
        const int zielFeld[] = {1, 2, 3, 4, 5, 7};  // the rows' default targets
        for (int i = 0; i < soll.size(); ++i)
            EXPECT_EQ(neu[zielFeld[i]], soll[i]) << i;
    }
}

// Random clipboard texts, rows on random targets: the card stored is always
// one card of 24 fields without a line break, and every field that a row
// filled holds the row's value.
TEST_F(ImpZATest, RandomClipboardTextsGiveOneCardOf24Fields)
{
    // A fixed seed makes each run draw the same texts. It is printed in every failure so a case
    // can be found again.
    const std::uint32_t saat = 5102;
    Zufall z(saat);
    // The pieces cover each cut rule the first test checks: CRLF, lone CR and LF, TAB, comma,
    // semicolon, "~", blanks, a post code with its town, two numbers, "°°", a non-ASCII letter and
    // a quote.
    const QStringList teile = {
        QStringLiteral("Meier"), QStringLiteral("Hans Peter"), QStringLiteral("\r\n"), QStringLiteral("\r"),
        QStringLiteral("\n"), QStringLiteral("\t"), QStringLiteral(","), QStringLiteral(";"), QStringLiteral("~"),
        QStringLiteral(" "), QStringLiteral("12345 Berlin"), QStringLiteral("02234 12345"), QStringLiteral("°°"),
        QStringLiteral("ä"), QStringLiteral("\""),
    };
    for (int fall = 0; fall < 150; ++fall) {
        const QString text = z.text(teile, z.zahl(0, 25));
        const double version = z.chance(30) ? 97 : 3;
        // The version is stored as text, "97" or "3.0", so the window reads it as a number the way
        // it reads a real setting.
        IniSchreiben(QString(), QString(), QStringLiteral("DInfoVer"), version == 97 ? QStringLiteral("97") : QStringLiteral("3.0"));
        ablage(text);
        laden({karte(QStringLiteral("Alt"))}, 0);
        // Each field the target of one row at most, as the window keeps it.
        std::vector<int> ziel(ImpZAZeilen, 0);
        // A field drawn twice falls back to discard, so setting the targets in the window changes
        // none of them.
        for (int& k : ziel) {
            k = z.zahl(0, AnzahlFelder);
            if (std::count(ziel.begin(), ziel.end(), k) > 1)
                k = 0;
        }
        QStringList werte;
        befehl([&](ImpZA& f) {
            for (int i = 0; i < ImpZAZeilen; ++i)
                f.KombiFeldZiel[i]->setCurrentIndex(ziel[i]);
            // Read after the targets are set, so werte holds exactly what OK takes over.
            werte = werteVon(f);
            f.befOk->click();
        });
        const QString fallText = QStringLiteral("seed %1, case %2: ").arg(saat).arg(fall) + text;
        const QString zeile = m->Buch().Adressen()->zeile(0);
        // The stored line must still be a single card, whatever separators the text held.
        ASSERT_TRUE(EineKarte(zeile)) << fallText.toStdString();
        // The fields as stored: a line break as "°°".
        const QStringList felder = zeile.split(QLatin1Char('\t'));
        for (int i = 0; i < ImpZAZeilen; ++i) {
            // Combo index minus one gives the field, so discard becomes -1.
            const int feld = ziel[i] - 1;
            // The dates and the number are the card's own.
            if (feld < 0 || feld == 15 || feld == 16 || feld == IndexFeld || werte[i].trimmed().isEmpty())
                continue;
            ASSERT_EQ(felder[feld], QString(werte[i]).replace(QStringLiteral("\r\n"), QStringLiteral("°°")))
                << fallText.toStdString() << " row " << i;
        }
    }
}

// A Greek question mark looks like ";" and composes to it on the way to
// Windows-1252: pasted through the clipboard, saved and read again, the card
// keeps its 24 fields and the character is stored as a typed ";" is.
TEST_F(ImpZATest, AGreekQuestionMarkPastedNeverBecomesTheSeparator)
{
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    // An address file with one card: "R", "Alt", then empty fields and the card number 7.
    schreiben(prog(QStringLiteral("Kunden.Dat")), "..Kunden\r\nR\tAlt" + QByteArray(22, '\t') + "7\t\r\n");
    m->Buch().AdressDateiPfadSetzen(prog(QStringLiteral("Kunden.Dat")));
    m->DateiLaden();
    ASSERT_EQ(m->ListCount(), 1);
    ablage(QStringLiteral("Hauptstraße 1\u037E Hinterhaus"));
    // One box is expected, the note on the changed character.
    skript.meldung(plat::vbOK);
    befehl([](ImpZA& f) {
        EXPECT_EQ(f.Feld[0]->text(), QStringLiteral("Hauptstraße 1\u037E Hinterhaus"));
        // Index 4 is field 3, where the card's street goes.
        f.KombiFeldZiel[0]->setCurrentIndex(4);  // Straße
        f.befOk->click();
    });
    // Writes the address file so the stored bytes can be compared.
    m->DateiSpeichern();
    // Field 3 holds ß as a single byte and the Greek mark as ",", so the line keeps its tab count
    // and the number 7 stays in place.
    const QByteArray karte = "R\tAlt\t\tHauptstra\xdf" "e 1, Hinterhaus\t" + QByteArray(12, '\t') + "12.12.2026\t"
                             + QByteArray(6, '\t') + "7\t\r\n";
    EXPECT_EQ(lesen(prog(QStringLiteral("Kunden.Dat"))), "..Kunden\r\n" + karte);

    // Reading the file back gives one card again, with field 4 still empty. The mark did not split
    // field 3.
    m->DateiLaden();
    ASSERT_EQ(m->ListCount(), 1);
    EXPECT_TRUE(EineKarte(m->Buch().Adressen()->zeile(0)));
    EXPECT_EQ(m->FeldText(3), QStringLiteral("Hauptstraße 1, Hinterhaus"));
    EXPECT_EQ(m->FeldText(4), QString());
    EXPECT_EQ(m->FeldText(IndexFeld), QStringLiteral("7"));
    // Named once, when the card was stored.
    EXPECT_EQ(skript.meldungen(), QStringList{QStringLiteral("Diese Zeichen speichert die Adressdatei als andere: "
                                                             "»\u037E« (U+037E) als »,«.")});
}
