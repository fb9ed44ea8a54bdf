// The search box: words, patterns, the walk from the card after the current
// one, colours, status texts and sounds, the timer, Enter, the command, and
// searches asked for while one runs.
#include "addressbook/adressbuch.h"
#include "addressbook/dateidialog_antworten.h"
#include "common/ini.h"
#include "fenster_fixture.h"
#include "satz_aus.h"

#include "addressbook/adressliste.h"

#include "platform/eingabegrenze.h"
#include "platform/zufall.h"

#include <QAction>
#include <QGroupBox>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QTest>

namespace {

const QColor LILA(128, 0, 255);
const QColor ROT(255, 0, 0);

} // namespace

class Suche : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        plat::setToene(&(Umgebung::toene));
        plat::setZufall([] { return 0.0; });
        schreiben(prog(QStringLiteral("Sgn_Jo.Wav")), "RIFF");
        schreiben(prog(QStringLiteral("Sgn_No.Wav")), "RIFF");
    }

    // Five cards of a small address book.
    static QStringList adressbuch()
    {
        return {
            satzAus({{0, "Privat"}, {1, "Müller"}, {2, "Hans"}, {3, "Hauptstraße 5"}, {4, "20095"}, {5, "Hamburg"}}),
            satzAus({{0, "Kunden"}, {1, "Meier"}, {2, "Anna"}, {3, "Lindenweg 19a"}, {5, "München"}, {7, "089 1234"}}),
            satzAus({{0, "Privat"}, {1, "Schmidt"}, {2, "Jürgen"}, {3, "Am Bach 3"}, {5, "Köln"}}),
            satzAus({{0, "Kunden"}, {1, "Ärger"}, {2, "Otto"}, {3, "Gasse [7"}, {5, "Hamburg"}, {11, "Nr #12\r\nbitte"}}),
            satzAus({{0, "Privat"}, {1, "Weber"}, {2, "Eva"}, {3, "Hafenstraße 1"}, {5, "Bremen"}}),
        };
    }
    void suchen(const QString& text)
    {
        teile(*m).TxtSuche()->setText(text);
        m->AdresseSuchen();
    }
    QColor farbe() const { return teile(*m).TxtSuche()->palette().color(QPalette::Text); }
    QString klang(const char* datei) const { return QStringLiteral("spiel ") + prog(QString::fromUtf8(datei)); }
};

struct SuchFall {
    const char* text;
    int vorher;
    int gefunden; // -1: nothing found
};

class SuchTabelle : public Suche, public ::testing::WithParamInterface<SuchFall> {};

TEST_P(SuchTabelle, FindsTheNextCardHoldingEveryWord)
{
    const SuchFall& f = GetParam();
    laden(adressbuch(), f.vorher);
    Umgebung::toene.ereignisse.clear();
    suchen(QString::fromUtf8(f.text));

    if (f.gefunden >= 0) {
        EXPECT_EQ(m->ListIndex(), f.gefunden) << f.text;
        EXPECT_EQ(m->Buch().UndoZeile(), m->Buch().Adressen()->zeile(f.gefunden));
        EXPECT_EQ(m->FeldText(1), SatzFeld(m->Buch().Adressen()->zeile(f.gefunden), 1));
        EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));
        EXPECT_EQ(farbe(), teile(*m).Feld(1)->palette().color(QPalette::Text));
        EXPECT_EQ(Umgebung::toene.ereignisse, QStringList{klang("Sgn_Jo.Wav")});
    } else {
        EXPECT_EQ(m->ListIndex(), f.vorher) << f.text;
        EXPECT_EQ(panel("Status"), QStringLiteral("Gesuchten Text nicht gefunden"));
        EXPECT_EQ(farbe(), ROT);
        EXPECT_EQ(Umgebung::toene.ereignisse, QStringList{klang("Sgn_No.Wav")});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Woerter, SuchTabelle,
    ::testing::Values(
        // Several words in any order and case, anywhere in the line; the walk
        // starts after the current card and wraps.
        SuchFall{"hamburg müller", 2, 0}, SuchFall{"MÜLLER hamburg", 4, 0}, SuchFall{"  hans   hamburg ", 3, 0},
        SuchFall{"hamburg", 0, 3}, SuchFall{"hamburg", 3, 0}, SuchFall{"ärger", 0, 3}, SuchFall{"ÄRGER", 0, 3},
        // Across field borders: the TAB between name and first name.
        SuchFall{"meier?anna", 0, 1},
        // "?" any one character, "#" a digit, lists and their negation.
        SuchFall{"19??", 0, 1}, SuchFall{"2009#", 1, 0}, SuchFall{"#12", 0, -1}, SuchFall{"[a-c]ach", 0, 2},
        SuchFall{"[!x]eier", 0, 1}, SuchFall{"[!m]eier", 0, -1}, SuchFall{"h[ae]", 4, 0},
        // "#" stands for every digit, 0 and 9 included.
        SuchFall{"08#", 0, 1}, SuchFall{"200#5", 1, 0}, SuchFall{"#8# 1234", 0, 1},
        // Only blanks part the words: "/ , ; |" are searched for as they stand.
        SuchFall{"hans/hamburg", 1, -1}, SuchFall{"hans,hamburg", 1, -1}, SuchFall{"hans;hamburg", 1, -1},
        SuchFall{"hans|hamburg", 1, -1}, SuchFall{"hans hamburg", 1, 0},
        // A "[" without its "]" is a plain character.
        SuchFall{"[7", 0, 3}, SuchFall{"gasse [", 4, 3},
        // The remarks' line break is held as "°°".
        SuchFall{"[#]12°°bitte", 0, 3},
        // No hit: red, the sound, the status text, the selection stays.
        SuchFall{"zzz", 2, -1}, SuchFall{"müller bremen", 1, -1},
        // No words: the next card.
        SuchFall{"", 1, 2}, SuchFall{"   ", 4, 0}));

TEST_F(Suche, TheCurrentCardIsTestedLastAndCountsAsFound)
{
    laden(adressbuch(), 1);
    suchen(QStringLiteral("lindenweg"));
    EXPECT_EQ(m->ListIndex(), 1);
    EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));
    EXPECT_EQ(Umgebung::toene.ereignisse.last(), klang("Sgn_Jo.Wav"));

    // A longer text searches on from the card after the current one.
    suchen(QStringLiteral("hamb"));
    EXPECT_EQ(m->ListIndex(), 3);
    suchen(QStringLiteral("hambu"));
    EXPECT_EQ(m->ListIndex(), 0);
}

TEST_F(Suche, AnEmptyListFindsNothingWithOrWithoutWords)
{
    laden({});
    for (const char* text : {"müller", ""}) {
        suchen(QString::fromUtf8(text));
        EXPECT_EQ(m->ListIndex(), -1);
        EXPECT_EQ(panel("Status"), QStringLiteral("Gesuchten Text nicht gefunden"));
    }
}

TEST_F(Suche, AFoundCardBecomesTheUndoCopyAndTheBoxKeepsTheFocus)
{
    laden(adressbuch(), 0);
    m->show();
    QApplication::setActiveWindow(m.get());
    teile(*m).Feld(2)->setFocus();
    suchen(QStringLiteral("köln"));
    ASSERT_EQ(m->ListIndex(), 2);
    EXPECT_EQ(m->Buch().UndoZeile(), m->Buch().Adressen()->zeile(2));
    EXPECT_EQ(QApplication::focusWidget(), teile(*m).TxtSuche());
    EXPECT_EQ(teile(*m).TxtSuche()->cursorPosition(), 4);
    EXPECT_FALSE(teile(*m).TxtSuche()->hasSelectedText());
    EXPECT_FALSE(FeldHatteFokus);
}

TEST_F(Suche, TheBoxIsPurpleWhileTheSearchRunsAndShowsItsProgress)
{
    // 200 cards, none matching: the progress never shows below 0 %.
    QStringList viele;
    for (int i = 0; i < 200; ++i)
        viele << satzAus({{1, "Name"}});
    laden(viele, 0);
    QStringList stati;
    QList<QColor> farben;
    plat::setZufall([&] {
        stati << panel("Status");
        farben << farbe();
        return 0.995;
    });
    suchen(QStringLiteral("xyz"));
    ASSERT_EQ(stati.size(), 200);
    EXPECT_EQ(stati[0], QStringLiteral("Suche Adresse..."));
    EXPECT_EQ(stati[1], QStringLiteral("Suche Adresse...0%"));  // 1 of 200: -0.5 shown as 0
    EXPECT_EQ(stati[100], QStringLiteral("Suche Adresse...49%")); // 100 of 200
    EXPECT_EQ(stati[199], QStringLiteral("Suche Adresse...99%")); // 98.5 rounded
    for (const QColor& c : farben)
        EXPECT_EQ(c, LILA);
    EXPECT_EQ(panel("Status"), QStringLiteral("Gesuchten Text nicht gefunden"));

    // Without a random number above 0.99 the text stays as it was.
    stati.clear();
    plat::setZufall([&] {
        stati << panel("Status");
        return 0.99;
    });
    suchen(QStringLiteral("xyz"));
    EXPECT_EQ(stati.back(), QStringLiteral("Suche Adresse..."));
}

TEST_F(Suche, TheTimerSearchesOnceAfterAChangeAndNotForAnEmptyBox)
{
    laden(adressbuch(), 0);
    EXPECT_FALSE(teile(*m).zeitSuche()->isActive());
    EXPECT_EQ(teile(*m).zeitSuche()->interval(), 333);

    teile(*m).TxtSuche()->setText(QStringLiteral("bremen"));
    EXPECT_TRUE(teile(*m).zeitSuche()->isActive());
    EXPECT_EQ(m->ListIndex(), 0);
    m->zeitSuche_Timer();
    EXPECT_FALSE(teile(*m).zeitSuche()->isActive());
    EXPECT_EQ(m->ListIndex(), 4);

    // Double-click empties the box; the tick then only switches off.
    m->TxtSuche_DblClick();
    EXPECT_EQ(teile(*m).TxtSuche()->text(), QString());
    EXPECT_TRUE(teile(*m).zeitSuche()->isActive());
    m->zeitSuche_Timer();
    EXPECT_FALSE(teile(*m).zeitSuche()->isActive());
    EXPECT_EQ(m->ListIndex(), 4);

    // The real timer, 333 ms after typing.
    m->show();
    QApplication::setActiveWindow(m.get());
    teile(*m).TxtSuche()->setFocus();
    QTest::keyClicks(teile(*m).TxtSuche(), QStringLiteral("bach"));
    EXPECT_EQ(m->ListIndex(), 4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m->ListIndex() == 2; }, 2000));
    EXPECT_FALSE(teile(*m).zeitSuche()->isActive());
}

TEST_F(Suche, TheBoxTakesTwentyFiveCharactersAlsoFromTheProgram)
{
    EXPECT_EQ(teile(*m).RahmenSuche()->title(), QStringLiteral("Adresse suchen"));
    teile(*m).TxtSuche()->setText(QString(30, QLatin1Char('x')));
    EXPECT_EQ(teile(*m).TxtSuche()->text().size(), 25);
}

TEST_F(Suche, EnterSearchesAtOnceAndIsSwallowed)
{
    laden(adressbuch(), 0);
    m->show();
    QApplication::setActiveWindow(m.get());
    teile(*m).TxtSuche()->setText(QStringLiteral("hamburg"));
    teile(*m).TxtSuche()->setFocus();
    bool weiter = false;
    QObject::connect(teile(*m).TxtSuche(), &QLineEdit::returnPressed, [&] { weiter = true; });
    QTest::keyClick(teile(*m).TxtSuche(), Qt::Key_Return);
    EXPECT_EQ(m->ListIndex(), 3);
    QTest::keyClick(teile(*m).TxtSuche(), Qt::Key_Enter);
    EXPECT_EQ(m->ListIndex(), 0);
    EXPECT_FALSE(weiter);

    // Enter in an empty box: the next card.
    teile(*m).TxtSuche()->clear();
    QTest::keyClick(teile(*m).TxtSuche(), Qt::Key_Return);
    EXPECT_EQ(m->ListIndex(), 1);
}

TEST_F(Suche, TheCommandTakesTheLastFieldsSelectionOrItsWholeText)
{
    laden(adressbuch(), 0);
    m->show();
    QApplication::setActiveWindow(m.get());
    ASSERT_EQ(m->PulSuchen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    ASSERT_EQ(m->PulSuchen->text(), QStringLiteral("&Suche Text"));

    // A field had the focus after the box: its selected text is taken.
    teile(*m).Feld(5)->setFocus();
    LetztesFeld = 5;
    FeldHatteFokus = true;
    teile(*m).FeldZeile(5)->setSelection(0, 3); // "Ham"
    m->PulSuchen_Click();
    EXPECT_EQ(teile(*m).TxtSuche()->text(), QStringLiteral("Ham"));
    EXPECT_EQ(m->ListIndex(), 3);
    EXPECT_FALSE(FeldHatteFokus);
    EXPECT_TRUE(teile(*m).zeitSuche()->isActive());
    // The delayed search moves on once more.
    m->zeitSuche_Timer();
    EXPECT_EQ(m->ListIndex(), 0);

    // Nothing selected: the whole text, cut to 25 characters.
    m->FeldTextSetzen(3, QStringLiteral("Hauptstraße 5 und noch mehr Text"));
    m->AdresseUebernehmen(1);
    teile(*m).Feld(3)->setFocus();
    LetztesFeld = 3;
    FeldHatteFokus = true;
    teile(*m).FeldZeile(3)->deselect();
    m->PulSuchen_Click();
    EXPECT_EQ(teile(*m).TxtSuche()->text(), QStringLiteral("Hauptstraße 5 und noch me"));
    EXPECT_EQ(m->ListIndex(), 0);

    // The box had the focus last: it keeps its text.
    teile(*m).TxtSuche()->setText(QStringLiteral("bremen"));
    LetztesFeld = 1;
    FeldHatteFokus = false;
    m->PulSuchen_Click();
    EXPECT_EQ(teile(*m).TxtSuche()->text(), QStringLiteral("bremen"));
    EXPECT_EQ(m->ListIndex(), 4);

    // The remarks' selection.
    LetztesFeld = 11;
    FeldHatteFokus = true;
    m->ListIndexSetzen(3);
    QTextCursor c = teile(*m).FeldBemerkung()->textCursor();
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    teile(*m).FeldBemerkung()->setTextCursor(c);
    m->PulSuchen_Click();
    EXPECT_EQ(teile(*m).TxtSuche()->text(), QStringLiteral("Nr #"));

    // Through its menu and shortcut.
    teile(*m).TxtSuche()->setText(QStringLiteral("köln"));
    FeldHatteFokus = false;
    QTest::keyClick(m.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(m->ListIndex(), 2);
}

TEST_F(Suche, ASearchAskedForWhileOneRunsRunsAfterIt)
{
    QStringList karten;
    for (int i = 0; i < 6; ++i)
        karten << satzAus({{1, "Karte"}, {2, i % 2 ? "ungerade" : "gerade"}});
    laden(karten, 0);
    teile(*m).TxtSuche()->setText(QStringLiteral("karte"));
    teile(*m).zeitSuche()->stop();

    // Enter and the command during the first yield: each runs once the
    // search before it is through, none inside it.
    int gestartet = 0;
    QTimer::singleShot(0, m.get(), [&] {
        ++gestartet;
        int enter = 13;
        m->TxtSuche_KeyPress(enter);
        FeldHatteFokus = false;
        m->PulSuchen_Click();
        EXPECT_EQ(m->ListIndex(), 0); // nothing ran yet
    });
    m->AdresseSuchen();
    EXPECT_EQ(gestartet, 1);
    EXPECT_EQ(m->ListIndex(), 3);
    EXPECT_EQ(Umgebung::toene.ereignisse.count(klang("Sgn_Jo.Wav")), 3);

    // A tick while a search runs leaves the timer on for the next one.
    QTimer::singleShot(0, m.get(), [&] {
        teile(*m).zeitSuche()->start();
        m->zeitSuche_Timer();
        EXPECT_TRUE(teile(*m).zeitSuche()->isActive());
    });
    m->AdresseSuchen();
    EXPECT_EQ(m->ListIndex(), 4);
    EXPECT_TRUE(teile(*m).zeitSuche()->isActive());
    m->zeitSuche_Timer();
    EXPECT_FALSE(teile(*m).zeitSuche()->isActive());
    EXPECT_EQ(m->ListIndex(), 5);
}

TEST_F(Suche, CardsDeletedWhileTheSearchYieldsAreNotLookedFor)
{
    QStringList karten;
    for (int i = 0; i < 8; ++i)
        karten << satzAus({{1, i == 1 ? "Ziel" : "Karte"}});
    laden(karten, 6);
    QTimer::singleShot(0, m.get(), [&] {
        for (int i = 7; i >= 3; --i)
            m->Buch().Adressen()->entfernen(i);
    });
    suchen(QStringLiteral("ziel"));
    EXPECT_EQ(m->ListIndex(), 1);
    EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));

    // All cards gone meanwhile: nothing found, no card touched.
    QTimer::singleShot(0, m.get(), [&] { m->Buch().Adressen()->leeren(); });
    suchen(QStringLiteral("ziel"));
    EXPECT_EQ(m->ListCount(), 0);
    EXPECT_EQ(panel("Status"), QStringLiteral("Gesuchten Text nicht gefunden"));
}

// The search keeps each card's lower-case text between searches: every way a
// card changes must reach it, so a search finds the new text, never the old.
TEST_F(Suche, CardsChangedBetweenTwoSearchesAreFoundByTheirNewText)
{
    IniSchreiben(QString(), QString(), QStringLiteral("BestätigeLöschen"), QStringLiteral("0"));
    laden(adressbuch(), 4);
    suchen(QStringLiteral("hamburg"));
    ASSERT_EQ(m->ListIndex(), 0);

    // Edited: card 0 moves to Bremen, card 2 to Hamburg.
    m->FeldTextSetzen(5, QStringLiteral("Bremen"));
    m->AdresseUebernehmen(0);
    m->ListIndexSetzen(2);
    m->FeldTextSetzen(5, QStringLiteral("HAMBURG"));
    m->AdresseUebernehmen(0);
    m->ListIndexSetzen(3);
    suchen(QStringLiteral("hamburg"));
    EXPECT_EQ(m->ListIndex(), 2);
    suchen(QStringLiteral("hamburg"));
    EXPECT_EQ(m->ListIndex(), 3);
    suchen(QStringLiteral("hamburg"));
    EXPECT_EQ(m->ListIndex(), 2) << "card 0 was found by its old town";

    // Added at the end.
    m->PulEinfügen_Click();
    m->FeldTextSetzen(1, QStringLiteral("Neuling"));
    m->AdresseUebernehmen(0);
    const int neu = m->ListIndex();
    m->ListIndexSetzen(0);
    suchen(QStringLiteral("neuling"));
    EXPECT_EQ(m->ListIndex(), neu);

    // Deleted: the cards after it move up and are found at their new places.
    m->ListIndexSetzen(1);
    ASSERT_EQ(SatzFeld(m->Buch().Adressen()->zeile(1), 1), QStringLiteral("Meier"));
    m->PulAusschneiden_Click();
    m->ListIndexSetzen(0);
    suchen(QStringLiteral("meier"));
    EXPECT_EQ(panel("Status"), QStringLiteral("Gesuchten Text nicht gefunden"));
    suchen(QStringLiteral("schmidt"));
    EXPECT_EQ(m->ListIndex(), 1);

    // Sorted: every card is found at its place in the new order.
    m->mnuSort_Click(1);
    for (const QString& name : {QStringLiteral("Weber"), QStringLiteral("Ärger"), QStringLiteral("Neuling")}) {
        m->ListIndexSetzen(0);
        suchen(name);
        ASSERT_GE(m->ListIndex(), 0);
        EXPECT_EQ(SatzFeld(m->Buch().Adressen()->zeile(m->ListIndex()), 1), name);
    }

    // Imported from another file, beside a card that changes meanwhile.
    DateiDialogAntworten dialog;
    setDateiDialog(&dialog);
    schreiben(prog("mehr.Dat"), "..Mehr\r\nK\tErster Zugang\r\nK\tZugang aus Datei\r\n");
    dialog.antworten = {prog("mehr.Dat")};
    m->mnuDateiHinzufügen->trigger();
    setDateiDialog(nullptr);
    const int zugang = m->ListCount() - 1;
    m->ListIndexSetzen(0);
    suchen(QStringLiteral("datei zugang"));
    EXPECT_EQ(m->ListIndex(), zugang);
}

TEST_F(Suche, AfterSortsTheSearchFindsEachCardByItsOwnText)
{
    // The first search makes every card's lower-case text; a sort makes them
    // again in the new order, and a changed card gets its own anew.
    laden(adressbuch(), 0);
    suchen(QStringLiteral("zzz"));
    m->mnuSort_Click(1);
    const auto findet = [&](const char* wort, const char* nachname) {
        m->ListIndexSetzen(0);
        suchen(QString::fromUtf8(wort));
        EXPECT_EQ(m->FeldText(1), QString::fromUtf8(nachname)) << wort;
    };
    findet("lindenweg", "Meier");
    findet("ÄRGER", "Ärger");
    findet("bremen", "Weber");
    m->FeldTextSetzen(5, QStringLiteral("Oldenburg"));
    m->AdresseUebernehmen(0);
    m->mnuSort_Click(5);
    findet("oldenburg", "Weber");
    findet("hauptstraße", "Müller");
    findet("jürgen", "Schmidt");
    suchen(QStringLiteral("bremen"));
    EXPECT_EQ(panel("Status"), QStringLiteral("Gesuchten Text nicht gefunden"));
}

TEST(Kleinschreibung, EveryCardsLowerCaseTextIsQtsLowerCaseWhateverItsCharacters)
{
    // Every Latin-1 character, and lines whose lower case Qt makes longer or
    // by other tables; enough lines that the cores share the work.
    QString latin1;
    for (int c = 1; c < 256; ++c)
        latin1 += QChar(c);
    const QStringList besondere = {latin1,
                                   QString(),
                                   QStringLiteral(""),
                                   QString::fromUtf8("İSTANBUL\tÖzil"),
                                   QString::fromUtf8("ΟΔΟΣ ΑΘΗΝΑΣ\tǅ\tẞ"),
                                   QString::fromUtf8("Müller\tSTRASSE\t\U0001D400")};
    QStringList zeilen;
    for (int i = 0; zeilen.size() < 9000; ++i)
        zeilen << besondere[i % besondere.size()] + QString::number(i);
    zeilen << besondere;
    for (const bool eineSchonGemacht : {false, true}) {
        AdressListe liste;
        liste.setzeZeilen(zeilen);
        if (eineSchonGemacht)
            EXPECT_EQ(liste.gefaltet(3), zeilen[3].toLower());
        liste.alleFalten();
        for (int i = 0; i < zeilen.size(); ++i)
            ASSERT_EQ(liste.gefaltet(i), zeilen[i].toLower()) << i << " " << eineSchonGemacht;
        EXPECT_TRUE(liste.faltungenVerwerfen());
        EXPECT_FALSE(liste.faltungenVerwerfen());
        EXPECT_EQ(liste.gefaltet(8), zeilen[8].toLower());
    }
}
