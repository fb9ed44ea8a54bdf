// The card commands, the menu update, the numbering run.
#include "fenster_fixture.h"

#include "addressbook/adressbuch.h"
#include "addressbook/adressindex.h"
#include "addressbook/fensterkanal.h"
#include "common/ini.h"
#include "platform/ansi.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest/QTest>

using namespace plat;

class Karten : public FensterTest {
protected:
    // Writes the key with an empty file and section, the same arguments the numbering tests use to
    // read AdressIndex back, so a value set here is the one the window under test reads.
    void einstellung(const char* schluessel, const char* wert)
    {
        IniSchreiben(QString(), QString(), QString::fromUtf8(schluessel), QString::fromUtf8(wert));
    }
    // Reads field 1 of the stored line in the list model, not the editor, so it shows only what a
    // store or delete actually left in the list.
    QString nachname(int i) const { return SatzFeld(m->Buch().Adressen()->zeile(i), 1); }
};

TEST_F(Karten, ANewCardIsDatedNumberedAndStored)
{
    // With the counter at 41 the new card takes 41, and the counter then stands one past it:
    // NeuerAdressIndex(0) reports 42.
    zaehler("41");
    // Two cards loaded, so the new card is appended at index 2 and the count becomes 3.
    laden(namen(2));
    m->show();
    QApplication::setActiveWindow(m.get());
    m->PulEinfügen_Click();

    ASSERT_EQ(m->ListCount(), 3);
    EXPECT_EQ(m->ListIndex(), 2);
    const AdressFelder f = SatzFelder(m->Buch().Adressen()->zeile(2));
    EXPECT_EQ(f[15], heute());
    EXPECT_EQ(f[16], heute());
    EXPECT_EQ(f[IndexFeld], QStringLiteral("41"));
    EXPECT_EQ(f[0], QStringLiteral(" "));
    // The undo copy of a new card is the empty record, not the dated one, so a first undo shows an
    // empty card.
    EXPECT_EQ(m->Buch().UndoZeile(), LeererSatz());
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    // After a new card the caret goes to field 2, not to the surname.
    EXPECT_EQ(QApplication::focusWidget(), teile(*m).Feld(2));
    // Panel texts carry a blank on each side, and the position counts from 1: index 2 of 3 cards
    // reads "Pos. 3 von 3".
    EXPECT_EQ(panel("Index"), QStringLiteral(" #41 "));
    EXPECT_EQ(panel("Position"), QStringLiteral(" Pos. 3 von 3 "));
    EXPECT_EQ(NeuerAdressIndex(0), 42);

    // Undo shows the empty card; a second undo brings the dated card back.
    const QString datiert = m->Buch().Adressen()->zeile(2);
    // Undo swaps the line with its undo copy, so a second undo brings back the dated line and its
    // editor text.
    m->mnuUndo_Click();
    EXPECT_EQ(m->Buch().Adressen()->zeile(2), LeererSatz());
    EXPECT_EQ(m->FeldText(15), QString());
    m->mnuUndo_Click();
    EXPECT_EQ(m->Buch().Adressen()->zeile(2), datiert);
    EXPECT_EQ(m->FeldText(15), heute());
}

TEST_F(Karten, ACopyKeepsEveryFieldButTheDatesAndTheNumber)
{
    zaehler("7");
    AdressFelder f;
    // Each field gets its own text f0, f1, ..., so a shifted, lost or swapped field in the copy
    // fails at its own index.
    for (int i = 0; i < AnzahlFelder; ++i)
        f[i] = QStringLiteral("f%1").arg(i);
    f[15] = QStringLiteral("01.02.2003");
    f[16] = QStringLiteral("04.05.2006");
    f[23] = QStringLiteral("3");
    const QString original = SatzBilden(f);
    // The original is selected (second argument 0) and "B" follows it; the copy is appended as the
    // third card.
    laden({original, karte(QStringLiteral("B"))}, 0);
    m->PulKopieren_Click();

    ASSERT_EQ(m->ListCount(), 3);
    EXPECT_EQ(m->ListIndex(), 2);
    EXPECT_EQ(m->Buch().Adressen()->zeile(0), original);
    const AdressFelder kopie = SatzFelder(m->Buch().Adressen()->zeile(2));
    for (int i = 0; i < AnzahlFelder; ++i) {
        if (i == 15 || i == 16)
            EXPECT_EQ(kopie[i], heute());
        else if (i == IndexFeld)
            EXPECT_EQ(kopie[i], QStringLiteral("7"));
        else
            EXPECT_EQ(kopie[i], f[i]) << i;
    }
    // The copy's undo copy is the original's line, not an empty record as for a new card.
    EXPECT_EQ(m->Buch().UndoZeile(), original);
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
}

TEST_F(Karten, NewAndCopyStopAtTheCapacity)
{
    QStringList voll;
    // One card short of the capacity, so the first new card fills the list exactly and every later
    // one must be refused.
    for (int i = 0; i < AdressKapazitaet - 1; ++i)
        voll << karte(QStringLiteral("K"));
    laden(voll);
    m->PulEinfügen_Click(); // 31999 -> 32000
    EXPECT_EQ(m->ListCount(), AdressKapazitaet);

    // Two OK replies are queued for the two refusals that follow; each shown message takes the
    // next reply in order.
    skript.meldung(vbOK);
    skript.meldung(vbOK);
    m->PulEinfügen_Click();
    m->PulKopieren_Click();
    EXPECT_EQ(m->ListCount(), AdressKapazitaet);
    // Each refusal beeps with the stop sound, once per command, and adds no card.
    EXPECT_EQ(toene.arten, std::vector<int>({mbStopp, mbStopp}));
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    // The refusal texts break their lines with "\r\r", and the two commands differ only in the
    // second sentence.
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("Kein Platz mehr in der aktuellen Ruradizoliste.\r\rEs kann "
                                                       "keine Adresse mehr angelegt werden!"));
    EXPECT_EQ(skript.gezeigt()[1].text, QStringLiteral("Kein Platz mehr in der aktuellen Ruradizoliste.\r\rDie "
                                                       "Ruradizo kann nicht mehr kopiert werden!"));
    for (const auto& g : skript.gezeigt()) {
        EXPECT_EQ(g.stil, vbOKOnly + vbExclamation);
        EXPECT_EQ(g.titel, QStringLiteral("Ruradizo meldet Speicherproblem"));
    }
}

TEST_F(Karten, StoringWithNoCardSelectedNeverGoesBeyondTheCapacity)
{
    QStringList voll;
    for (int i = 0; i < AdressKapazitaet; ++i)
        voll << karte(QStringLiteral("K"));
    laden(voll);
    // With no card selected, a store adds a new card instead of replacing one, which is what the
    // full list must refuse.
    m->ListIndexSetzen(-1);
    m->FeldTextSetzen(1, QStringLiteral("Neu"));
    // Marking the list saved first makes Ungesichert() of 0 afterwards prove that the refused
    // store changed nothing.
    m->Buch().alsGesichertMarkieren();
    skript.meldung(vbOK);
    m->AdresseUebernehmen(0);
    EXPECT_EQ(m->ListCount(), AdressKapazitaet);
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Neu")); // the typed text stays
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_EQ(skript.meldungen()[0], QStringLiteral("Kein Platz mehr in der aktuellen Ruradizoliste.\r\rEs kann "
                                                     "keine Adresse mehr angelegt werden!"));
    // One card less: the card is added as before.
    m->Buch().Adressen()->entfernen(0);
    // With capacity minus one cards the store is allowed again: the count returns to the capacity
    // and one change is unsaved.
    m->AdresseUebernehmen(0);
    EXPECT_EQ(m->ListCount(), AdressKapazitaet);
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
}

TEST_F(Karten, CopyAndDeleteWithoutACard)
{
    // An empty list leaves nothing selected, so copy and delete each refuse with their own message
    // and title, and nothing is marked unsaved.
    laden({});
    skript.meldung(vbOK);
    skript.meldung(vbOK);
    m->PulKopieren_Click();
    m->PulAusschneiden_Click();
    EXPECT_EQ(skript.meldungen(),
              QStringList({QStringLiteral("Bitte eine Adresse auswählen, die kopiert werden soll."),
                           QStringLiteral("Bitte eine Adresse auswählen, welche gelöscht werden soll.")}));
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Adresse kopieren"));
    EXPECT_EQ(skript.gezeigt()[1].titel, QStringLiteral("Adresse löschen"));
    EXPECT_EQ(m->ListCount(), 0);
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
}

TEST_F(Karten, DeletingSelectsTheNextCard)
{
    // Each case deletes card weg of karten cards named Karte 1, Karte 2, ...; the card at the same
    // index is selected, or the new last card when the last one went, or none when the list is
    // empty.
    struct Fall {
        const char* name;
        int karten;
        int weg;
        int auswahl;       // selected afterwards
        const char* name2; // its surname
    } const faelle[] = {
        {"middle", 5, 2, 2, "Karte 4"},
        {"last", 5, 4, 3, "Karte 4"},
        {"first", 5, 0, 0, "Karte 2"},
        {"only", 1, 0, -1, ""},
    };
    // Turns the delete question off so every case deletes without a queued reply.
    einstellung("BestätigeLöschen", "0");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        laden(namen(f.karten), f.weg);
        m->PulAusschneiden_Click();
        EXPECT_EQ(m->ListCount(), f.karten - 1);
        EXPECT_EQ(m->ListIndex(), f.auswahl);
        EXPECT_EQ(m->FeldText(1), QString::fromUtf8(f.name2));
        // After a delete the undo copy is the newly selected line, so undo does not bring the
        // deleted card back.
        EXPECT_EQ(m->Buch().UndoZeile(), m->GewaehlteZeile());
        EXPECT_EQ(m->Buch().Ungesichert(), 1);
        // The unsaved marker shows as " * " in its panel after each delete.
        EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));
    }
    // The list is empty and so are the editors: the next store is a new,
    // empty card, not the deleted one.
    EXPECT_EQ(panel("Position"), QStringLiteral(" Pos. 0 von 0 "));
    EXPECT_EQ(panel("Index"), QStringLiteral(" # "));
    // After the "only" case the list and editors are empty; the store adds one card whose surname
    // is empty.
    m->AdresseUebernehmen(0);
    ASSERT_EQ(m->ListCount(), 1);
    EXPECT_EQ(SatzFeld(m->Buch().Adressen()->zeile(0), 1), QString());
}

TEST_F(Karten, DeletingAsksFirst)
{
    laden(namen(3), 1);
    // Yes deletes, No keeps.
    skript.meldung(vbNo);
    // Answering No keeps all three cards and marks nothing unsaved.
    m->PulAusschneiden_Click();
    EXPECT_EQ(m->ListCount(), 3);
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    skript.meldung(vbYes);
    m->PulAusschneiden_Click();
    EXPECT_EQ(m->ListCount(), 2);
    EXPECT_EQ(nachname(1), QStringLiteral("Karte 3"));
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    // The question breaks lines with "\r\n" and quotes the surname in » «.
    EXPECT_EQ(skript.gezeigt()[0].text,
              QStringLiteral("Sind Sie sicher, dass die Adresse\r\n»Karte 2«\r\ngelöscht werden soll?"));
    EXPECT_EQ(skript.gezeigt()[0].stil, vbYesNo + vbQuestion);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Adresse löschen?"));

    // A card whose first 15 fields are empty goes without a question; the
    // name in the question is what the editor shows.
    AdressFelder leer;
    // Field 15 lies past the first 15 fields (0 to 14), so this card still counts as empty and is
    // deleted with no reply queued.
    leer[15] = heute();
    laden({SatzBilden(leer), karte(QStringLiteral("X"))}, 0);
    m->PulAusschneiden_Click();
    EXPECT_EQ(m->ListCount(), 1);
    skript.meldung(vbYes);
    // The surname is changed in the editor only, not stored; the question still quotes the edited
    // text.
    m->FeldTextSetzen(1, QStringLiteral("Geändert"));
    m->PulAusschneiden_Click();
    EXPECT_TRUE(skript.meldungen().last().contains(QStringLiteral("»Geändert«")));
}

TEST_F(Karten, UndoSwapsTheLineWithItsCopy)
{
    laden(namen(2), 0);
    const QString alt = m->Buch().Adressen()->zeile(0);
    m->FeldTextSetzen(1, QStringLiteral("Neu"));
    m->AdresseUebernehmen(0);
    const QString neu = m->Buch().Adressen()->zeile(0);
    m->Buch().alsGesichertMarkieren(); // as after a save

    m->mnuUndo_Click();
    EXPECT_EQ(m->Buch().Adressen()->zeile(0), alt);
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Karte 1"));
    EXPECT_EQ(m->Buch().UndoZeile(), neu);
    EXPECT_EQ(m->Buch().Ungesichert(), 1); // the undone change reaches the next save
    m->mnuUndo_Click();
    EXPECT_EQ(m->Buch().Adressen()->zeile(0), neu);

    // Nothing selected: nothing happens.
    m->ListIndexSetzen(-1);
    // The undo copy is made to differ from the line, so an undo that ran despite no selection
    // would show in the line or the unsaved count.
    m->Buch().UndoZeileSetzen(alt);
    m->Buch().alsGesichertMarkieren();
    m->mnuUndo_Click();
    EXPECT_EQ(m->ListCount(), 2);
    EXPECT_EQ(m->Buch().Adressen()->zeile(0), neu);
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    EXPECT_EQ(m->Buch().UndoZeile(), alt);
}

TEST_F(Karten, TheUsersSelectionRunsTheSelectionHandling)
{
    laden(namen(3), 0);
    m->show();
    QApplication::setActiveWindow(m.get());
    teile(*m).Liste()->setFocus();
    // The key goes to the view, so the selection handling runs as for a user: editors and undo
    // copy follow the new card.
    QTest::keyClick(teile(*m).Liste(), Qt::Key_Down);
    EXPECT_EQ(m->ListIndex(), 1);
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Karte 2"));
    EXPECT_EQ(m->Buch().UndoZeile(), m->Buch().Adressen()->zeile(1));
    // A click on empty space or a Ctrl+click never leaves the list without a card.
    const QRect r = teile(*m).Liste()->visualRect(m->Buch().Adressen()->index(1));
    // A Ctrl+click on the selected card must not clear the selection.
    QTest::mouseClick(teile(*m).Liste()->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    EXPECT_EQ(m->ListIndex(), 1);
    // A click near the viewport's bottom edge, below the three rows, lands on empty space and must
    // keep card 1 selected.
    QTest::mouseClick(teile(*m).Liste()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, teile(*m).Liste()->viewport()->height() - 2));
    EXPECT_EQ(m->ListIndex(), 1);
    // A double-click puts the caret into the surname.
    QSignalSpy spy(teile(*m).Liste(), &QAbstractItemView::doubleClicked);
    QTest::mousePress(teile(*m).Liste()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(teile(*m).Liste()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    // The spy ties the focus move to the view's doubleClicked signal firing exactly once.
    EXPECT_EQ(spy.count(), 1);
    // On failure the focused widget's object name is printed, or "-" when nothing has the focus.
    EXPECT_EQ(QApplication::focusWidget(), teile(*m).Feld(1))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
}

TEST_F(Karten, MenuShortcutsWinOverTheEditors)
{
    laden(namen(2), 0);
    m->show();
    QApplication::setActiveWindow(m.get());
    QLineEdit* name = teile(*m).FeldZeile(1);
    name->setFocus();
    m->FeldTextSetzen(1, QStringLiteral("Anders"));
    // The store makes the line differ from its undo copy, so the menu's undo is enabled for the
    // Ctrl+Z below.
    m->AdresseUebernehmen(0);
    // Ctrl+Z is the card's undo, not the line edit's.
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Karte 1"));
    // Ctrl+N makes a new card.
    QTest::keyClick(name, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m->ListCount(), 3);
    // A disabled item's key does nothing at all, in the editor neither.
    m->ListIndexSetzen(0);
    // Opening the menu refreshes its items; card 0 was just selected, so its line equals its undo
    // copy and undo is disabled.
    m->PulBearbeiten_Click(); // the line equals its undo copy now
    EXPECT_FALSE(m->mnuUndo->isEnabled());
    QLineEdit* vorname = teile(*m).FeldZeile(2);
    vorname->setFocus();
    QTest::keyClicks(vorname, QStringLiteral("Eva"));
    // Ctrl+Z must reach neither the disabled menu item nor the line edit's own undo, so the typed
    // "Eva" stays.
    QTest::keyClick(vorname, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(vorname->text(), QStringLiteral("Eva"));
}

TEST_F(Karten, TheAddressMenuIsBroughtUpToDateWhenItOpens)
{
    struct Fall {
        const char* dinfo; // nullptr: missing
        bool v3, v97;
    } const faelle[] = {{nullptr, true, false}, {"3.0", true, false}, {"97", false, true}, {"4", false, false}};
    laden(namen(1));
    // The two imports' windows are there.
    programmFenster().mnuPlzSuche = [](KartenFenster&) {};
    programmFenster().mnuImpZA = [](KartenFenster&) {};
    for (const Fall& f : faelle) {
        // A written setting stays for the next case, so the case with no setting has to come
        // first.
        if (f.dinfo)
            einstellung("DInfoVer", f.dinfo);
        m->PulBearbeiten_Click();
        EXPECT_EQ(m->mnuAdrImpDINFO3->isVisible(), f.v3) << (f.dinfo ? f.dinfo : "-");
        EXPECT_EQ(m->mnuAdrImpDINFO97->isVisible(), f.v97) << (f.dinfo ? f.dinfo : "-");
    }
    // The outside post-code program: visible, enabled only when it exists.
    EXPECT_TRUE(m->mnuPlzSuche->isVisible());
    EXPECT_FALSE(m->mnuPlzSuche->isEnabled());
    // A configured program that does not exist keeps the item disabled; only after the file is
    // written is it enabled.
    einstellung("ExtPlzSuche", prog(QStringLiteral("fehlt.exe")).toUtf8().constData());
    m->PulBearbeiten_Click();
    EXPECT_FALSE(m->mnuPlzSuche->isEnabled());
    schreiben(prog(QStringLiteral("plz.exe")), "x");
    einstellung("ExtPlzSuche", prog(QStringLiteral("plz.exe")).toUtf8().constData());
    m->PulBearbeiten_Click();
    EXPECT_TRUE(m->mnuPlzSuche->isEnabled());

    // Undo only when the line differs from its copy; the clipboard import
    // only with text on the clipboard.
    EXPECT_FALSE(m->mnuUndo->isEnabled());
    m->FeldTextSetzen(1, QStringLiteral("x"));
    m->AdresseUebernehmen(1);
    // With the clipboard empty the clipboard import is disabled; putting text on it enables the
    // import at the next menu refresh.
    QGuiApplication::clipboard()->clear();
    m->PulBearbeiten_Click();
    EXPECT_TRUE(m->mnuUndo->isEnabled());
    EXPECT_FALSE(m->mnuImpZA->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("Anna Huber"));
    m->PulBearbeiten_Click();
    EXPECT_TRUE(m->mnuImpZA->isEnabled());
    programmFenster().mnuPlzSuche = nullptr;
    programmFenster().mnuImpZA = nullptr;
}

TEST_F(Karten, TheNumberingRunNumbersEveryCardWithoutANumber)
{
    // Counter at 10: A has no number and gets 10, B keeps 5, C's -3 counts as no number and gets
    // 11, so the next free number is 12.
    zaehler("10");
    AdressFelder a, b, c;
    a[1] = QStringLiteral("A");
    a[16] = QStringLiteral("01.01.2001");
    b[1] = QStringLiteral("B");
    b[23] = QStringLiteral("5");
    c[1] = QStringLiteral("C");
    c[23] = QStringLiteral("-3");
    laden({SatzBilden(a), SatzBilden(b), SatzBilden(c)}, 0);
    const QString zweite = m->Buch().Adressen()->zeile(1);
    m->mnuIndexSetNew_Click();

    EXPECT_EQ(SatzFeld(m->Buch().Adressen()->zeile(0), 23), QStringLiteral("10"));
    EXPECT_EQ(SatzFeld(m->Buch().Adressen()->zeile(0), 16), QStringLiteral("01.01.2001")); // change date kept
    EXPECT_EQ(m->Buch().Adressen()->zeile(1), zweite);
    EXPECT_EQ(SatzFeld(m->Buch().Adressen()->zeile(2), 23), QStringLiteral("11"));
    EXPECT_EQ(panel("Status"), QStringLiteral("Nächster freier Index bei 12"));
    // The run ends on the last card, and one exclamation beep marks its end.
    EXPECT_EQ(m->ListIndex(), 2);
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    EXPECT_FALSE(teile(*m).ProgressBar()->isVisible());
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
    EXPECT_EQ(toene.arten, std::vector<int>({mbAusruf}));

    // One card: no progress to compute, the card is numbered all the same;
    // at the end of the range the card gets 1, never 0.
    zaehler("999999999");
    laden({karte(QStringLiteral("Einzeln"))});
    m->mnuIndexSetNew_Click();
    // The next free number reported afterwards is 2, one past the 1 the card took.
    EXPECT_EQ(SatzFeld(m->Buch().Adressen()->zeile(0), 23), QStringLiteral("1"));
    EXPECT_EQ(panel("Status"), QStringLiteral("Nächster freier Index bei 2"));
}

namespace {

// A record line as the file holds it (Windows-1252): the fields, each
// followed by a TAB, the fields not given empty.
QByteArray dateiSatz(std::initializer_list<std::pair<int, QByteArray>> felder)
{
    // Field 0 defaults to a single blank, as a new card holds; each field, the last included, is
    // followed by a TAB.
    std::array<QByteArray, AnzahlFelder> f;
    f[0] = " ";
    for (const auto& [i, wert] : felder)
        f[size_t(i)] = wert;
    QByteArray z;
    for (const QByteArray& w : f)
        z += w + '\t';
    return z;
}

} // namespace

TEST_F(Karten, NumberingAFileGivesTheNumbersCounterAndFileOfAStoreOfEachCard)
{
    // The program folder's store at 10, the shared one at 7: the larger
    // wins. Cards without a number (empty, 0, negative, no number at the
    // start) get 10, 11, ... in list order; the others keep theirs as
    // written; the last card is numbered too; nothing else changes.
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    // Counter 10 wins. Müller gets 10, 5 stays, 0 becomes 11, -3 becomes 12, "abc" becomes 13,
    // "7x", " 8" and 999999999 stay, and the last card gets 14, leaving 15 as the next free
    // number.
    zaehler("10", "7");
    const QByteArray rest = "\xc4rzte";
    struct Karte {
        QByteArray vorher, nachher;
    };
    const std::vector<Karte> karten = {
        {dateiSatz({{0, "Kunden"}, {1, "M\xfcller"}, {11, "R\xfc" "ckruf\xb0\xb0vormittags"}, {16, "01.01.2001"}}),
         dateiSatz({{0, "Kunden"}, {1, "M\xfcller"}, {11, "R\xfc" "ckruf\xb0\xb0vormittags"}, {16, "01.01.2001"}, {23, "10"}})},
        {dateiSatz({{1, "Schmidt"}, {23, "5"}}), dateiSatz({{1, "Schmidt"}, {23, "5"}})},
        {dateiSatz({{1, "Null"}, {23, "0"}}), dateiSatz({{1, "Null"}, {23, "11"}})},
        {dateiSatz({{1, "Minus"}, {23, "-3"}}), dateiSatz({{1, "Minus"}, {23, "12"}})},
        {dateiSatz({{1, "Text"}, {23, "abc"}}), dateiSatz({{1, "Text"}, {23, "13"}})},
        {dateiSatz({{1, "Zahl davor"}, {23, "7x"}}), dateiSatz({{1, "Zahl davor"}, {23, "7x"}})},
        {dateiSatz({{1, "Blank davor"}, {23, " 8"}}), dateiSatz({{1, "Blank davor"}, {23, " 8"}})},
        {dateiSatz({{1, "\x80 und \x9f"}, {10, "a\xb0\xb0" "b"}, {23, "999999999"}}),
         dateiSatz({{1, "\x80 und \x9f"}, {10, "a\xb0\xb0" "b"}, {23, "999999999"}})},
        {dateiSatz({{0, "Letzte"}, {1, "Ende"}}), dateiSatz({{0, "Letzte"}, {1, "Ende"}, {23, "14"}})},
    };
    // The header line is copied unchanged into the expected file, so any rewrite of it by the save
    // shows up.
    QByteArray vorher = "..Kunden " + rest + "\r\n";
    QByteArray nachher = vorher;
    for (const Karte& k : karten) {
        vorher += k.vorher + "\r\n";
        nachher += k.nachher + "\r\n";
    }
    m->Buch().AdressDateiPfadSetzen(prog(QStringLiteral("Kunden.Dat")));
    schreiben(m->Buch().AdressDateiPfad(), vorher);
    m->DateiLaden();
    ASSERT_EQ(m->ListCount(), int(karten.size()));

    m->mnuIndexSetNew_Click();
    EXPECT_EQ(panel("Status"), QStringLiteral("Nächster freier Index bei 15"));
    // Both stores are brought to 15, not only the one that held the larger value.
    EXPECT_EQ(IniLesen(prog(QStringLiteral("Ruradizo.Ini")), QStringLiteral("Allgemein"), QStringLiteral("AdressIndex")),
              QStringLiteral("15"));
    EXPECT_EQ(IniLesen(QString(), QString(), QStringLiteral("AdressIndex")), QStringLiteral("15"));
    // The program folder's file holds nothing but this section and key, with CRLF line ends.
    EXPECT_EQ(lesen(prog(QStringLiteral("Ruradizo.Ini"))), QByteArray("[Allgemein]\r\nAdressIndex=15\r\n"));
    // The run ends on the last card, its old line the undo copy.
    EXPECT_EQ(m->ListIndex(), int(karten.size()) - 1);
    EXPECT_EQ(m->FeldText(IndexFeld), QStringLiteral("14"));
    // The undo copy is the last card's old line as read from the file, converted from ANSI.
    EXPECT_EQ(m->Buch().UndoZeile(), plat::fromAnsi(karten.back().vorher));
    EXPECT_EQ(m->Buch().Ungesichert(), 1);

    // Saving must write the file byte for byte as expected: only the number field of the five
    // numbered cards changed, the special bytes included.
    m->DateiSpeichern();
    EXPECT_EQ(lesen(m->Buch().AdressDateiPfad()), nachher);
}

TEST_F(Karten, NumberingByTheLinesGivesWhatStoringEachCardFromTheEditorsGives)
{
    // Lines that a store through the editors changes besides the number:
    // too few or too many fields, an import line (field 0 empty, no blank),
    // "°°" anywhere, remarks with characters their editor turns into blanks
    // or line breaks, control characters, characters the file can't hold.
    const QString tab = QStringLiteral("\t");
    // A card's line as another program may have written it: nothing converted.
    const auto roh = [&](const QString& nachname, const QString& nummer = QString()) {
        AdressFelder f;
        f[0] = QStringLiteral("R");
        f[1] = nachname;
        f[IndexFeld] = nummer;
        QString z;
        for (const QString& feld : f)
            z += feld + tab;
        return z;
    };
    const QStringList zeilen = {
        QStringLiteral(" Kurz\tNur zwei"),
        QStringLiteral("\tImport\t\tStr.\t") + tab.repeated(20),
        QStringLiteral(" Lang\t") + tab.repeated(24) + QStringLiteral("zu viel\tnoch mehr\t"),
        karte(QStringLiteral("Grad\u00B0\u00B0zeichen\u00B0\u00B0\u00B0")),
        QStringLiteral(" R\tBem\t") + tab.repeated(9) + QStringLiteral("a\u00A0b\u2028c\u2029d\uFDD0e\uFDD1f\u00B0\u00B0g") +
            tab.repeated(12) + QStringLiteral("5\t"),
        roh(QStringLiteral("Steuer\u0001\u0007\u001b\u007f\u00A0zeichen")),
        roh(QStringLiteral("Fremd \u0394\u03A9 \U0001F600")),
        karte(QStringLiteral("Zahl"), QStringLiteral("\u00B0\u00B012")),
        roh(QStringLiteral("Letzte \u00A0\u2028"), QStringLiteral("0")),
    };
    struct Ergebnis {
        QStringList zeilen;
        QString undo, zaehler, status;
        int index;
        int grenze;
        QStringList meldungen;
    };
    // alt stores each card through the editors; otherwise the numbering run handles all cards.
    // Each run reloads the lines and resets both counters, so both start alike.
    const auto lauf = [&](bool alt) {
        // The characters the file can't hold are told: those of the
        // walked cards once, those of the last card as its store tells them.
        skript.leeren();
        // Two OK replies for the two messages about characters the file can't hold.
        skript.meldung(plat::vbOK);
        skript.meldung(plat::vbOK);
        zaehler("40", "30");
        // The runs start with card 2 selected, so the comparison also covers where each run leaves
        // the selection.
        laden(zeilen, 2);
        if (alt) {
            // Each card shown in the editors and stored from them.
            for (int i = 0; i < m->ListCount(); ++i) {
                m->ListIndexSetzen(i);
                // Only a number whose value is 0 or less is replaced, taking NeuerAdressIndex(1) -
                // 1 as the card's new number.
                if (KartenNummerWert(m->FeldText(IndexFeld)) <= 0)
                    m->FeldTextSetzen(IndexFeld, QString::number(NeuerAdressIndex(1) - 1));
                m->AdresseUebernehmen(1);
            }
            // The editor path writes the status text itself, in the same words the numbering run
            // uses.
            teile(*m).Panel("Status")->setText(
                           QStringLiteral("Nächster freier Index bei ") + QString::number(NeuerAdressIndex(0)));
        } else {
            m->mnuIndexSetNew_Click();
        }
        // Compares lines, undo copy, stored counter, status text, selection, field 11's length
        // limit and every message shown.
        return Ergebnis{m->Buch().Adressen()->zeilen(),
                        m->Buch().UndoZeile(),
                        IniLesen(QString(), QString(), QStringLiteral("AdressIndex")),
                        panel("Status"),
                        m->ListIndex(),
                        m->FeldMaxLength(11),
                        skript.meldungen()};
    };
    const Ergebnis alt = lauf(true);
    const Ergebnis neu = lauf(false);
    EXPECT_EQ(neu.meldungen, alt.meldungen);
    // Both runs show exactly two messages, one for the walked cards and one for the last card's
    // store.
    EXPECT_EQ(neu.meldungen.size(), 2);
    ASSERT_EQ(neu.zeilen.size(), alt.zeilen.size());
    for (qsizetype i = 0; i < alt.zeilen.size(); ++i)
        EXPECT_EQ(neu.zeilen[i], alt.zeilen[i]) << i;
    EXPECT_EQ(neu.undo, alt.undo);
    EXPECT_EQ(neu.zaehler, alt.zaehler);
    EXPECT_EQ(neu.status, alt.status);
    EXPECT_EQ(neu.index, alt.index);
    EXPECT_EQ(neu.grenze, alt.grenze);
}
