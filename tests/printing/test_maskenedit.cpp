/*
 * Exercises the mask editor: the fixture builds a MaskenEdit on the base print-window fixture's
 * object and installs a file dialog that hands back queued paths and records each request. Tests
 * drive menu actions and handlers directly. They then check the editor text, the Status and
 * Position panels, the mask file bytes on disk and the font key in Masken.Ini. Answers queued on
 * skript decide what message boxes and the font dialog return. SetUp installs the dialog before
 * building the editor, and TearDown undoes this in reverse order.
 */
#include "addressbook/dateikanal.h"
#include "common/schrift.h"
#include "common/fehler.h"
#include "druckfenster_fixture.h"
#include "platform/error.h"
#include "platform/eingabegrenze.h"
#include "platform/dateien/dateien.h"
#include "printing/maskenedit.h"
#include "support/grenzen.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

namespace {

// The address-file dialog: gives back the path queued, records what it was
// asked.
struct DateiWahl : DateiDialog {
    // Paths returned one per call, in order. Once empty, the dialog returns an empty Bezeichnung,
    // which the editor takes as a cancelled dialog.
    QStringList antworten;
    // Each request as it arrived. This lets tests check the name the editor proposed and whether
    // it asked to load or to save.
    std::vector<FileKanal> gefragt;
    void zeigen(FileKanal& kanal) override
    {
        // Recorded before the answer overwrites Bezeichnung, so the proposed name is kept.
        gefragt.push_back(kanal);
        kanal.Bezeichnung = antworten.isEmpty() ? QString() : antworten.takeFirst();
    }
};

} // namespace

class MaskenEditTest : public DruckFensterTest {
protected:
    void SetUp() override
    {
        // The base fixture supplies m, which the editor is built on.
        DruckFensterTest::SetUp();
        setDateiDialog(&wahl);
        e = std::make_unique<MaskenEdit>(*m);
    }
    void TearDown() override
    {
        // The editor goes first, before the dialog it was built with is unregistered.
        e.reset();
        setDateiDialog(nullptr);
        DruckFensterTest::TearDown();
    }
    QString status() const { return e->Panel(QStringLiteral("Status"))->text(); }
    QString position()
    {
        // Runs the hint timer's handler by hand, so the Position panel reflects the current cursor
        // without waiting for the timer.
        e->TimerHinweise_Timer();
        return e->Panel(QStringLiteral("Position"))->text();
    }
    QString ini() const { return prog(QStringLiteral("Masken.Ini")); }

    DateiWahl wahl;
    std::unique_ptr<MaskenEdit> e;
};

TEST_F(MaskenEditTest, OpensEmptyWithTheSortedPlaceholders)
{
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Masken-Editor"));
    EXPECT_EQ(status(), QStringLiteral("Bereit"));
    EXPECT_EQ(e->Text1->text(), QString());
    EXPECT_EQ(e->AktuelleMaske, QString());
    EXPECT_TRUE(e->TimerHinweise->isActive());
    // Brace-wrapped entries are fields, and the rest are fixed words, all in one list.
    ASSERT_EQ(e->ListeFelder->count(), 28);
    QStringList eintraege;
    for (int i = 0; i < e->ListeFelder->count(); ++i)
        eintraege << e->ListeFelder->item(i)->text();
    for (const char* s : {"{Nachname}", "{PLZ}", "{Index}", "{@Datum}", "{@Uhrzeit}", "An", "Absender"})
        EXPECT_TRUE(eintraege.contains(QString::fromUtf8(s))) << s;
    // Sorted as a sorted list files them: letter case ignored.
    const auto vor = [&](const char* a, const char* b) {
        return eintraege.indexOf(QString::fromUtf8(a)) < eintraege.indexOf(QString::fromUtf8(b));
    };
    EXPECT_TRUE(vor("Absender", "An"));
    EXPECT_TRUE(vor("{Datentelefon}", "{eMail}"));
    EXPECT_TRUE(vor("{eMail}", "{erstellt am}"));
    EXPECT_TRUE(vor("{Nachname}", "{Vorname}"));
}

TEST_F(MaskenEditTest, InsertingPutsTheEntryAndABlankAtTheCursor)
{
    e->Text1->setPlainText(QStringLiteral("Hallo Welt"));
    QTextCursor c = e->Text1->textCursor();
    // Position 6 lies between "Hallo " and "Welt".
    c.setPosition(6);
    e->Text1->setTextCursor(c);
    // Without a selected entry nothing happens.
    e->befFeldEinfg->click();
    EXPECT_EQ(e->Text1->text(), QStringLiteral("Hallo Welt"));

    const auto plz = e->ListeFelder->findItems(QStringLiteral("{PLZ}"), Qt::MatchExactly);
    ASSERT_EQ(plz.size(), 1);
    e->ListeFelder->setCurrentItem(plz[0]);
    e->befFeldEinfg->click();
    EXPECT_EQ(e->Text1->text(), QStringLiteral("Hallo {PLZ} Welt"));
    // The list selection is cleared after inserting, so a second click inserts nothing.
    EXPECT_TRUE(e->ListeFelder->selectedItems().isEmpty());

    // A selection in the text is replaced.
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    e->Text1->setTextCursor(c);
    const auto an = e->ListeFelder->findItems(QStringLiteral("An"), Qt::MatchExactly);
    ASSERT_EQ(an.size(), 1);
    e->ListeFelder->setCurrentItem(an[0]);
    // The double-click handler inserts just as the button does.
    e->ListeFelder_DblClick();
    // "Hallo" is replaced by "An" plus its blank, and the old space remains, giving two spaces.
    EXPECT_EQ(e->Text1->text(), QStringLiteral("An  {PLZ} Welt"));
}

TEST_F(MaskenEditTest, SaveWritesTheTextWithOneLineEndAndTheFontUnderTheNameInCapitals)
{
    e->Text1->setPlainText(QStringLiteral("{Vorname} {Nachname}"));
    SchriftSetzen(e->Text1, QStringLiteral("Courier New;12;-1;0;0;255;"), QStringLiteral("Alles"));
    wahl.antworten << prog(QStringLiteral("Umschlag.msk"));
    e->mnuSpeichern->trigger();
    ASSERT_EQ(wahl.gefragt.size(), 1u);
    // With no mask loaded yet, the dialog is asked to save and proposes no name.
    EXPECT_TRUE(wahl.gefragt[0].Speichern);
    EXPECT_FALSE(wahl.gefragt[0].Laden);
    EXPECT_EQ(wahl.gefragt[0].Kürzel, QStringLiteral("Msk"));
    EXPECT_EQ(wahl.gefragt[0].Bezeichnung, QString());
    EXPECT_EQ(lesen(prog(QStringLiteral("Umschlag.msk"))), QByteArray("{Vorname} {Nachname}\r\n"));
    // The font is stored under the file's base name in capitals.
    EXPECT_EQ(IniLesen(ini(), QStringLiteral("MaskenFonts"), QStringLiteral("UMSCHLAG")),
              QStringLiteral("Courier New;12;-1;0;0;255;"));
    // The raw file is checked because the key lookup ignores case, as the dotted-name test shows
    // by reading "brief".
    EXPECT_TRUE(lesen(ini()).contains("UMSCHLAG="));
    EXPECT_EQ(e->AktuelleMaske, QStringLiteral("UMSCHLAG"));
    EXPECT_EQ(status(), QStringLiteral("Maske UMSCHLAG gespeichert."));

    // Loading gives the text with its line end; saving it unchanged adds one.
    e->mnuLöschen->trigger();
    EXPECT_EQ(e->Text1->text(), QString());
    EXPECT_EQ(status(), QStringLiteral("Bereit"));
    EXPECT_EQ(e->AktuelleMaske, QStringLiteral("UMSCHLAG"));
    // A different font is set, so the load must restore the stored one.
    SchriftSetzen(e->Text1, QStringLiteral("Arial;8;0;0;0;0;"), QStringLiteral("Alles"));
    // The first answer is for the load and the second for the save that follows.
    wahl.antworten << prog(QStringLiteral("Umschlag.msk")) << prog(QStringLiteral("Umschlag.msk"));
    e->mnuLaden->trigger();
    EXPECT_TRUE(wahl.gefragt[1].Laden);
    // The load dialog proposes the current mask name.
    EXPECT_EQ(wahl.gefragt[1].Bezeichnung, QStringLiteral("UMSCHLAG"));
    // The stored CR LF comes back as "\n". Saving appends another line end, so the file ends up
    // with two.
    EXPECT_EQ(e->Text1->text(), QStringLiteral("{Vorname} {Nachname}\n"));
    EXPECT_EQ(SchriftLesen(e->Text1), QStringLiteral("Courier New;12;-1;0;0;255;"));
    EXPECT_EQ(status(), QStringLiteral("Maske UMSCHLAG geladen."));
    e->mnuSpeichern_Click();
    EXPECT_EQ(lesen(prog(QStringLiteral("Umschlag.msk"))), QByteArray("{Vorname} {Nachname}\r\n\r\n"));
}

TEST_F(MaskenEditTest, ASavedMaskKeepsItsNoBreakSpaces)
{
    e->Text1->setPlainText(QStringLiteral("{Vorname}\u00a0{Nachname}\n{PLZ}\u00a0{Ort}"));
    wahl.antworten << prog(QStringLiteral("Anschrift.msk"));
    e->mnuSpeichern->trigger();
    // U+00A0 is written as the single byte A0, not as UTF-8, and each line ends with CR LF.
    EXPECT_EQ(lesen(prog(QStringLiteral("Anschrift.msk"))),
              QByteArray("{Vorname}\xa0{Nachname}\r\n{PLZ}\xa0{Ort}\r\n"));
}

TEST_F(MaskenEditTest, AMaskThatTheDiskRefusesIsToldAndNeverCalledSaved)
{
    schreiben(prog(QStringLiteral("Brief.msk")), "alt\r\n");
    // 30000 characters are more than the 20000-byte limit set below.
    e->Text1->setPlainText(QString(30000, QLatin1Char('x')));
    wahl.antworten << prog(QStringLiteral("Brief.msk"));
    // Answers the error message that the failing save shows.
    skript.meldung(plat::vbIgnore);
    {
        // The size limit applies only inside this block.
        testing_rz::DateiGroessenGrenze grenze(20000);
        e->mnuSpeichern_Click();
    }
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].startsWith(QStringLiteral("Es ist ein Fehler beim Speichern der Maske aufgetreten.")));
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Datenträger voll (61)")));
    EXPECT_EQ(status(), QStringLiteral("Maske speichern..."));
    // The old content survives, so the failed write did not replace the file.
    EXPECT_EQ(lesen(prog(QStringLiteral("Brief.msk"))), QByteArray("alt\r\n"));
    EXPECT_EQ(e->AktuelleMaske, QString());
}

TEST_F(MaskenEditTest, LoadingWithoutAStoredFontKeepsTheFontAndADottedNameIsKeyedByItsFirstPart)
{
    // The last line has no line end, and no font key exists for this mask.
    schreiben(prog(QStringLiteral("Brief.alt.msk")), "Zeile 1\r\nZeile 2");
    SchriftSetzen(e->Text1, QStringLiteral("Times New Roman;10;0;-1;0;128;"), QStringLiteral("Alles"));
    const QString vorher = SchriftLesen(e->Text1);
    wahl.antworten << prog(QStringLiteral("Brief.alt.msk"));
    e->mnuLaden_Click();
    // Loading appends a final "\n" to the last line as well.
    EXPECT_EQ(e->Text1->text(), QStringLiteral("Zeile 1\nZeile 2\n"));
    EXPECT_EQ(SchriftLesen(e->Text1), vorher);
    // The name is cut at the first dot and set in capitals.
    EXPECT_EQ(e->AktuelleMaske, QStringLiteral("BRIEF"));

    wahl.antworten << prog(QStringLiteral("Brief.alt.msk"));
    e->mnuSpeichern_Click();
    // The save writes the current font under that key.
    EXPECT_EQ(IniLesen(ini(), QStringLiteral("MaskenFonts"), QStringLiteral("brief")), vorher);
}

TEST_F(MaskenEditTest, CancelledDialogsAndUnreadableFilesChangeNothing)
{
    e->Text1->setPlainText(QStringLiteral("Text"));
    // No answer is queued, so the dialog is cancelled: the status keeps its in-progress text, and
    // no ini file is created.
    e->mnuSpeichern_Click();
    EXPECT_EQ(status(), QStringLiteral("Maske speichern..."));
    EXPECT_FALSE(QFile::exists(ini()));
    EXPECT_EQ(e->AktuelleMaske, QString());

    e->mnuLaden_Click();
    EXPECT_EQ(status(), QStringLiteral("Maske laden..."));
    EXPECT_EQ(e->Text1->text(), QStringLiteral("Text"));

    // A chosen file that has gone: skipped under normal use, so the text
    // stays; under development the failure shows.
    wahl.antworten << prog(QStringLiteral("Weg.msk"));
    // A missing file raises an RtError in the fixture's mode.
    EXPECT_THROW(e->mnuLaden_Click(), plat::RtError);
    // With the mode at 0 the same failure is skipped. It is set back to -1 afterwards.
    Z::setEntwicklungsmodus(0);
    wahl.antworten << prog(QStringLiteral("Weg.msk"));
    e->mnuLaden_Click();
    Z::setEntwicklungsmodus(-1);
    EXPECT_EQ(e->Text1->text(), QStringLiteral("Text"));
    EXPECT_EQ(e->AktuelleMaske, QString());
}

// A mask whose file name is taken by a folder cannot be written: the error
// report says so, and neither a font key nor "gespeichert" follows.
TEST_F(MaskenEditTest, ASaveThatFailsIsReportedAndWritesNoFontKey)
{
    const QString ziel = prog(QStringLiteral("Umschlag.msk"));
    ASSERT_TRUE(QDir().mkdir(ziel));
    e->Text1->setPlainText(QStringLiteral("{Vorname} {Nachname}"));
    // Each of the two answers to the error message ends the same way.
    for (const int antwort : {3, 5}) {
        SCOPED_TRACE(antwort);
        // Clears earlier messages, so exactly one is counted per round.
        skript.leeren();
        skript.meldung(antwort);
        wahl.antworten << ziel;
        e->mnuSpeichern->trigger();
        ASSERT_EQ(skript.meldungen().size(), 1);
        EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Es ist ein Fehler beim Speichern der Maske aufgetreten.")))
            << skript.meldungen()[0].toStdString();
        EXPECT_EQ(status(), QStringLiteral("Maske speichern..."));
        EXPECT_EQ(e->AktuelleMaske, QString());
        EXPECT_FALSE(QFile::exists(ini()));
        // The folder is left in place.
        EXPECT_TRUE(plat::istOrdner(ziel));
    }

    // Once the name is free the same save writes the mask and its key.
    ASSERT_TRUE(QDir(ziel).removeRecursively());
    wahl.antworten << ziel;
    e->mnuSpeichern->trigger();
    EXPECT_EQ(lesen(ziel), QByteArray("{Vorname} {Nachname}\r\n"));
    EXPECT_EQ(status(), QStringLiteral("Maske UMSCHLAG gespeichert."));
    EXPECT_TRUE(lesen(ini()).contains("UMSCHLAG="));
}

TEST_F(MaskenEditTest, PositionLineCountsParagraphsAndCharactersWithCrLf)
{
    // With empty text, both the panel and its tooltip show the same notice.
    EXPECT_EQ(position(), QStringLiteral("keine Eingaben"));
    EXPECT_EQ(e->Panel(QStringLiteral("Position"))->toolTip(), QStringLiteral("keine Eingaben"));

    e->Text1->setPlainText(QStringLiteral("abc\nde"));
    // kurz is the panel text, and lang is its tooltip.
    struct Fall { int cursor; const char* kurz; const char* lang; };
    // The total of 7 counts "abc", CR, LF and "de". At position 6 the count reaches 3 + 2 + 2 + 1
    // = 8.
    const Fall faelle[] = {
        {0, " 1 Zeile  1 / 7 Zeichen ", "1. Absatz   1 / 7 Zeichen"},
        // The CR just after the cursor is counted, but not yet its LF.
        {3, " 1 Zeile  4 / 7 Zeichen ", "1. Absatz   4 / 7 Zeichen"},
        // The start of the second line: S = 3 + 2.
        {4, " 2 Zeile  6 / 7 Zeichen ", "2. Absatz   6 / 7 Zeichen"},
        {6, " 2 Zeile  8 / 7 Zeichen ", "2. Absatz   8 / 7 Zeichen"},
    };
    for (const Fall& f : faelle) {
        QTextCursor c = e->Text1->textCursor();
        c.setPosition(f.cursor);
        e->Text1->setTextCursor(c);
        EXPECT_EQ(position(), QString::fromUtf8(f.kurz)) << f.cursor;
        EXPECT_EQ(e->Panel(QStringLiteral("Position"))->toolTip(), QString::fromUtf8(f.lang)) << f.cursor;
    }
}

TEST_F(MaskenEditTest, EndEscAndTheCloseBoxHideWithoutAQuestion)
{
    // The three rounds close through the End menu, reject (the Esc path) and the close box.
    for (int weg = 0; weg < 3; ++weg) {
        e->show();
        e->Text1->setPlainText(QStringLiteral("ungesichert"));
        if (weg == 0)
            e->mnuEnde->trigger();
        else if (weg == 1)
            e->reject();
        else
            EXPECT_FALSE(e->close());
        EXPECT_TRUE(e->isHidden()) << weg;
    }
}

TEST_F(MaskenEditTest, FontDialogIsLimitedTo25Points)
{
    // The font dialog is answered with no result, so the font must stay as it is.
    skript.schriftFarbe(std::nullopt);
    const QString vorher = SchriftLesen(e->Text1);
    e->mnuSchriftFarbe->trigger();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    // The dialog is shown with the size range allowed.
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("4..25"));
    EXPECT_EQ(SchriftLesen(e->Text1), vorher);
}
