// The input help on small fixture files, and the post-code and bank-code
// look-ups with the take-over command.
#include "addressbook/adressbuch.h"
#include "addressbook/plz.h"
#include "common/ini.h"
#include "common/programm.h"
#include "eingabe_fixture.h"
#include "support/grenzen.h"
#include "platform/eingabegrenze.h"

#include <QLineEdit>

using Eingabehilfe = EingabeTest;

TEST_F(Eingabehilfe, PhoneNumbersOfTheCardOnceEachAndOnlyAChoiceStores)
{
    laden({satz({{1, "Huber"}, {7, "0221 1"}, {8, "0221 2"}, {13, "0221 1"}})});
    m->Buch().alsGesichertMarkieren();
    // The first double-click is cancelled, so the card keeps its saved mark.
    auswahl.abbrechen();
    m->Feld_DblClick(12);
    // The list opens with an empty entry, then each number once, though fields 7 and 13 both hold
    // "0221 1".
    EXPECT_EQ(auswahl.gezeigt[0].eintraege, (QStringList{QString(), QStringLiteral("0221 1"), QStringLiteral("0221 2")}));
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    auswahl.waehle({QStringLiteral("0221 2")});
    m->Feld_DblClick(12);
    EXPECT_EQ(feldImSatz(0, 12), QStringLiteral("0221 2"));
    // Storing the choice also puts today's date into field 16.
    EXPECT_EQ(feldImSatz(0, 16), heute());
    // The selection list is left empty after the choice.
    EXPECT_EQ(auswahlKanal().ListCount(), 0);
}

TEST_F(Eingabehilfe, ValueListOfAFieldOverAllCards)
{
    laden({satz({{1, "A"}, {6, " Österreich "}}), satz({{1, "B"}, {6, "Deutschland"}}),
           satz({{1, "C"}, {6, "deutschland"}}), satz({{1, "D"}, {6, "Deutschland"}}), satz({{1, "E"}})},
          4);
    // This differs from card A's value only in case and blanks.
    m->FeldTextSetzen(6, QStringLiteral(" ÖSTERREICH"));
    auswahl.waehle({QStringLiteral("deutschland")});
    m->Feld_DblClick(6);
    const auto& g = auswahl.gezeigt[0];
    // Values are trimmed and shown once each; "Deutschland" and "deutschland" differ only in case,
    // so both stay.
    EXPECT_EQ(g.eintraege, (QStringList{QString(), QStringLiteral("Deutschland"), QStringLiteral("deutschland"),
                                        QStringLiteral("Österreich")}));
    // The field's value, in any case and with blanks around it, is current.
    EXPECT_EQ(g.aktuell, 3);
    // Here only one entry may be picked.
    EXPECT_EQ(g.single, 1);
    // The chosen value is stored with a blank after it, in the field and in the card's record
    // alike.
    EXPECT_EQ(m->FeldText(6), QStringLiteral("deutschland "));
    EXPECT_EQ(feldImSatz(4, 6), QStringLiteral("deutschland "));
    // Cancelled: nothing changes.
    auswahl.abbrechen();
    m->Feld_DblClick(6);
    EXPECT_EQ(m->FeldText(6), QStringLiteral("deutschland "));
    // Fields without help offer nothing.
    m->Feld_DblClick(3);
    // No list opens for field 3, so the count stays at the two shown before.
    EXPECT_EQ(auswahl.gezeigt.size(), 2u);
}

TEST_F(Eingabehilfe, TextBlocksAreAppendedToTheRemarksWithinTheLine)
{
    // Trailing blanks are dropped, and the empty line is not offered.
    schreiben(prog(QStringLiteral("Liste11.txt")), "Bitte zur\xfc""ckrufen   \r\nKunde\r\n\r\nAbholer\r\n");
    laden({satz({{0, "R"}, {1, "Huber"}, {11, "  alt"}})});
    auswahl.waehle({QStringLiteral("Kunde"), QStringLiteral("Bitte zurückrufen")});
    m->Feld_DblClick(11);
    // With single at 0, several blocks may be chosen at once.
    EXPECT_EQ(auswahl.gezeigt[0].single, 0);
    EXPECT_EQ(auswahl.gezeigt[0].eintraege,
              (QStringList{QString(), QStringLiteral("Abholer"), QStringLiteral("Bitte zurückrufen"), QStringLiteral("Kunde")}));
    // The old remark loses its leading blanks, and each block follows with one blank. The blocks
    // come in the list's order, not the order passed to waehle.
    EXPECT_EQ(m->FeldText(11), QStringLiteral("altBitte zurückrufen Kunde "));
    EXPECT_EQ(auswahlKanal().CheckSingle, 1);

    // Blocks never push the card's line past 1024 characters.
    m->FeldTextSetzen(10, QString(1023 - 24 - 1 - 5 - 10 - 30, QLatin1Char('z')));
    m->FeldTextSetzen(11, QString(30, QLatin1Char('b')));
    auswahl.waehle({QStringLiteral("Abholer")});
    m->Feld_DblClick(11);
    EXPECT_EQ(m->FeldText(11), QString(30, QLatin1Char('b')) + QStringLiteral("A"));
    EXPECT_EQ(m->Buch().Adressen()->zeile(0).size(), 1024);
}

TEST_F(Eingabehilfe, EMailProposalsFromTheFileTheNamesAndThePhone)
{
    schreiben(prog(QStringLiteral("Liste14.txt")), "@example.org\r\n");
    laden({satz({{1, "Müller"}, {2, "Eva"}, {7, "0221 / 12-3"}, {14, "eva"}})});
    auswahl.waehle({QStringLiteral("@example.org")});
    m->Feld_DblClick(14);
    // The proposals are the file's entry, the phone's digits with and without "001", and the name
    // combinations with "ü" written as "ue".
    QStringList erwartet{QStringLiteral("@example.org"), QStringLiteral("0221123"), QStringLiteral("0221123001"),
                         QStringLiteral("E.Mueller"),    QStringLiteral("EMueller"), QStringLiteral("Eva.Mueller"),
                         QStringLiteral("Eva_Mueller"),  QStringLiteral("EvaMueller"), QStringLiteral("Mueller"),
                         QStringLiteral("Mueller_Eva"),  QStringLiteral("MuellerEva")};
    QStringList gezeigt = auswahl.gezeigt[0].eintraege;
    // Only the set of proposals is checked, so both lists are sorted before they are compared.
    std::sort(gezeigt.begin(), gezeigt.end());
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(gezeigt, erwartet);
    // The chosen entry is appended to the "eva" already in the field.
    EXPECT_EQ(m->FeldText(14), QStringLiteral("eva@example.org"));

    // No first name, no phone: the surname alone is offered once.
    m->FeldTextSetzen(2, QString());
    m->FeldTextSetzen(7, QString());
    auswahl.abbrechen();
    m->Feld_DblClick(14);
    // Sorted as German text: punctuation before letters.
    EXPECT_EQ(auswahl.gezeigt[1].eintraege, (QStringList{QStringLiteral("_Mueller"), QStringLiteral(".Mueller"),
                                                         QStringLiteral("@example.org"), QStringLiteral("Mueller"),
                                                         QStringLiteral("Mueller_")}));
}

TEST_F(Eingabehilfe, TownAndBankByDoubleClickAndNothingInReadOnlyMode)
{
    // The town look-up runs only with this switch on.
    OrtAusPlzAn = true;
    // There are three bank lines: one with a name, one with the code alone and one with no blank
    // between code and text.
    schreiben(prog(QStringLiteral("BLZ.txt")), "00001234 Kleine Bank\r\n00005678\r\n00009999Keine\r\n");
    PlzLernen(QStringLiteral("53111"), QStringLiteral("Bonn, Beuel"));
    // The card's code "1234" finds the entry "00001234", as the bank check below shows.
    laden({satz({{1, "Huber"}, {4, "53111"}, {5, "Alt"}, {18, "1234"}, {19, "Alte Bank"}})});
    m->Buch().alsGesichertMarkieren();
    auswahl.abbrechen();
    // A cancelled choice keeps the town, yet the card then counts one unsaved change.
    m->Feld_DblClick(5);
    EXPECT_EQ(m->FeldText(5), QStringLiteral("Alt"));
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    // "Beuel" is one of the two towns learned for 53111.
    auswahl.waehle({QStringLiteral("Beuel")});
    m->Feld_DblClick(5);
    EXPECT_EQ(feldImSatz(0, 5), QStringLiteral("Beuel"));

    m->Feld_DblClick(19);
    EXPECT_EQ(feldImSatz(0, 19), QStringLiteral("Kleine Bank"));
    // A code without a name, a line without the blank and a code not in the file each leave the
    // bank field empty.
    for (const char* code : {"5678", "9999", "4711"}) {
        m->FeldTextSetzen(19, QStringLiteral("Alte Bank"));
        m->FeldTextSetzen(18, QString::fromLatin1(code));
        m->Feld_DblClick(19);
        EXPECT_EQ(m->FeldText(19), QString()) << code;
    }

    // In read-only mode, double-clicks on the town and the country change nothing.
    NurLesen = 1;
    m->FeldTextSetzen(5, QStringLiteral("Alt"));
    m->Feld_DblClick(5);
    m->Feld_DblClick(6);
    EXPECT_EQ(m->FeldText(5), QStringLiteral("Alt"));
    NurLesen = 0;
}

TEST_F(Eingabehilfe, ZoomTakesTheTextOnlyWhenConfirmedAndNeverInReadOnlyMode)
{
    laden({satz({{1, "Huber"}, {11, "ab\r\ncd"}})});
    teile(*m).FeldBemerkung()->setFocus();
    QTextCursor c = teile(*m).FeldBemerkung()->textCursor();
    c.setPosition(3); // before "c": after the line break, two characters
    c.setPosition(4, QTextCursor::KeepAnchor);
    teile(*m).FeldBemerkung()->setTextCursor(c);
    // The answers are used in turn: the first, marked 1, is not taken over, and the second, marked
    // 0, is.
    zoom.antworten = {{QStringLiteral("verworfen"), 1}, {QStringLiteral("neu\r\nZeile"), 0}};
    m->bezZoom11_Click();
    ASSERT_EQ(zoom.gezeigt.size(), 1u);
    EXPECT_EQ(zoom.gezeigt[0].Text, QStringLiteral("ab\r\ncd"));
    // The zoom counts the line break as two characters, so the editor's position 3 becomes 4.
    EXPECT_EQ(zoom.gezeigt[0].SelStart, 4);
    EXPECT_EQ(zoom.gezeigt[0].SelLength, 1);
    EXPECT_EQ(zoom.gezeigt[0].Caption, QStringLiteral("Zoom (Ruradizo Zusatz-Bemerkungen)"));
    EXPECT_EQ(m->FeldText(11), QStringLiteral("ab\r\ncd"));
    m->bezZoom11_Click();
    // The record holds the line break as "°°".
    EXPECT_EQ(feldImSatz(0, 11), QStringLiteral("neu°°Zeile"));

    NurLesen = 1;
    zoom.antworten = {{QStringLiteral("anders"), 0}};
    // In read-only mode even an answer marked 0 is not taken.
    m->bezZoom11_Click();
    EXPECT_EQ(feldImSatz(0, 11), QStringLiteral("neu°°Zeile"));
    NurLesen = 0;
}

TEST_F(Eingabehilfe, PostCodeLookUpAndLearning)
{
    struct Fall {
        const char* plz;
        const char* datei; // nullptr: not usable
    } const faelle[] = {{"53111", "plz5.txt"}, {" 01067 ", "plz0.txt"}, {"+49", "plz9.txt"},
                        {"0", nullptr},        {"", nullptr},           {"D-53111", nullptr}};
    for (const Fall& f : faelle) {
        PlzLernen(QString::fromLatin1(f.plz), QStringLiteral(" Ort "));
        // The town is learned trimmed, and for an unusable code nothing is found.
        EXPECT_EQ(PlzOrtSuchen(QString::fromLatin1(f.plz), 1), f.datei ? QStringLiteral("Ort") : QString()) << f.plz;
        if (f.datei)
            EXPECT_EQ(IniLesen(prog(QString::fromLatin1(f.datei)), QStringLiteral("PLZ"),
                               QString::fromLatin1(f.plz).trimmed()), QStringLiteral("Ort"));
    }
    // Keys and values that would spoil the file are not learned.
    PlzLernen(QStringLiteral("5=3"), QStringLiteral("A"));
    PlzLernen(QStringLiteral("5[3]"), QStringLiteral("A"));
    PlzLernen(QStringLiteral("53119"), QStringLiteral("A\r\nB"));
    // The line break in the town keeps 53119 from being learned, and none of the three tries shows
    // a message.
    EXPECT_EQ(PlzOrtSuchen(QStringLiteral("53119"), 0), QString());
    EXPECT_TRUE(skript.gezeigt().empty());

    PlzLernen(QStringLiteral("53113"), QStringLiteral(", Bonn"));
    // The leading comma is dropped, so the look-up gives "Bonn".
    EXPECT_EQ(PlzOrtSuchen(QStringLiteral("53113"), 1), QStringLiteral("Bonn"));
    PlzLernen(QStringLiteral("53113"), QStringLiteral("Bonn, Beuel"));
    // With 0 the look-up returns the stored value as it stands, here with both towns.
    EXPECT_EQ(PlzOrtSuchen(QStringLiteral("53113"), 0), QStringLiteral("Bonn, Beuel"));
    auswahl.abbrechen();
    // When the choice is cancelled, the look-up returns the value passed third.
    EXPECT_EQ(PlzOrtSuchen(QStringLiteral("53113"), 1, QStringLiteral("jetzt")), QStringLiteral("jetzt"));
    // Only the digits are kept.
    EXPECT_EQ(NurZiffern(QStringLiteral("0221 / 12-34")), QStringLiteral("02211234"));
}

TEST_F(Eingabehilfe, TakeOverLearnsNewTownsAndCountsThem)
{
    // "Bonn" and "bonn " are one town for 53111, and "D-1" is no usable post code.
    laden({satz({{1, "A"}, {4, "53111"}, {5, "Bonn"}}), satz({{1, "B"}, {4, "53111"}, {5, "bonn "}}),
           satz({{1, "C"}, {4, "53111"}, {5, "Beuel"}}), satz({{1, "D"}, {4, "53112"}, {5, "X"}}),
           satz({{1, "E"}, {4, "D-1"}, {5, "Dorf"}})});
    skript.meldung(plat::vbOK);
    m->mnuPLZvonEingaben_Click();
    EXPECT_EQ(PlzOrtSuchen(QStringLiteral("53111"), 0), QStringLiteral("Bonn, Beuel"));
    // The card with 53112 and "X" leaves nothing to find for that code.
    EXPECT_EQ(PlzOrtSuchen(QStringLiteral("53112"), 0), QString());
    skript.meldung(plat::vbOK);
    // A second run over the same cards finds nothing new.
    m->mnuPLZvonEingaben_Click();
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("2 Postleitzahlen wurden übernommen."));
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Postleitzahlen Übernahme"));
    EXPECT_EQ(skript.gezeigt()[0].stil, plat::vbOKOnly + plat::vbInformation);
    EXPECT_EQ(skript.gezeigt()[1].text, QStringLiteral("Keine Postleitzahlen wurden übernommen."));
    // After the message, the status line is back to "Bereit".
    EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));

    laden({satz({{1, "F"}, {4, "60311"}, {5, "Frankfurt"}})});
    skript.meldung(plat::vbOK);
    m->mnuPLZvonEingaben_Click();
    // One taken over is reported in the singular.
    EXPECT_EQ(skript.gezeigt()[2].text, QStringLiteral("1 Postleitzahl wurde übernommen."));
}

TEST_F(Eingabehilfe, TakeOverWritesWhatPlzLernenWouldAndKeepsTheFileReadable)
{
    // A file with an entry of its own, a comma value and a town that
    // another card spells in another case.
    schreiben(prog(QStringLiteral("plz5.txt")), "[PLZ]\r\n53111=, Bonn\r\n50667=K\xf6ln\r\n");
    // "Beuel" joins the file's "Bonn", whose leading comma goes, and "KÖLN" matches "Köln" apart
    // from case and adds nothing. "5=3" and the town with a line break are refused, and "8" is
    // learned with "Acht".
    laden({satz({{1, "A"}, {4, "53111"}, {5, "Beuel"}}), satz({{1, "B"}, {4, "50667"}, {5, "KÖLN"}}),
           satz({{1, "C"}, {4, "5=3"}, {5, "Fehler"}}), satz({{1, "D"}, {4, "53111"}, {5, "Bad\r\nGodesberg"}}),
           satz({{1, "E"}, {4, "8"}, {5, "Acht"}})});
    skript.meldung(plat::vbOK);
    m->mnuPLZvonEingaben_Click();
    // The two counted are 53111 and 8.
    EXPECT_EQ(skript.meldungen(), QStringList{QStringLiteral("2 Postleitzahlen wurden übernommen.")});
    EXPECT_EQ(lesen(prog(QStringLiteral("plz5.txt"))), QByteArray("[PLZ]\r\n53111=Bonn, Beuel\r\n50667=K\xf6ln\r\n"));
    EXPECT_EQ(PlzOrtSuchen(QStringLiteral("8"), 0), QStringLiteral("Acht"));
}

// The message counts only what reached the files: a post code holding the
// card's line-break mark is not learned, and nothing counts when the file
// cannot be written (a real file-size limit, as on a full disk).
TEST_F(Eingabehilfe, TakeOverCountsOnlyWhatWasWritten)
{
    schreiben(prog(QStringLiteral("plz5.txt")), "[PLZ]\r\n53111=Bonn\r\n");
    // "°°" is the record's line-break mark, so "53°°113" is refused and only 53117 counts.
    laden({satz({{1, "A"}, {4, "53°°113"}, {5, "Bonn"}}), satz({{1, "B"}, {4, "53117"}, {5, "Bonn"}})});
    skript.meldung(plat::vbOK);
    m->mnuPLZvonEingaben_Click();
    EXPECT_EQ(skript.meldungen(), QStringList{QStringLiteral("1 Postleitzahl wurde übernommen.")});
    EXPECT_EQ(lesen(prog(QStringLiteral("plz5.txt"))), QByteArray("[PLZ]\r\n53111=Bonn\r\n53117=Bonn\r\n"));

    skript.leeren();
    laden({satz({{1, "C"}, {4, "53119"}, {5, "Beuel"}}), satz({{1, "D"}, {4, "53121"}, {5, "Dransdorf"}})});
    // This first answer goes to the message about the settings file that cannot be written.
    skript.meldung(plat::vbIgnore); // the settings file that cannot be written
    skript.meldung(plat::vbOK);
    {
        // While this object lives, files are limited to 20. plz5.txt already holds 31 bytes,
        // "[PLZ]\r\n53111=Bonn\r\n53117=Bonn\r\n", so no entry can be written.
        testing_rz::DateiGroessenGrenze grenze(20);
        m->mnuPLZvonEingaben_Click();
    }
    ASSERT_EQ(skript.meldungen().size(), 2);
    // The first message names the file that could not be written.
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("plz5.txt"))) << skript.meldungen()[0].toStdString();
    EXPECT_EQ(skript.meldungen()[1], QStringLiteral("Keine Postleitzahlen wurden übernommen."));
    // The file stays as the first run left it.
    EXPECT_EQ(lesen(prog(QStringLiteral("plz5.txt"))), QByteArray("[PLZ]\r\n53111=Bonn\r\n53117=Bonn\r\n"));
}
