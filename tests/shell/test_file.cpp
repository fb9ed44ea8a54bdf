// The address-file dialog, driven offscreen on files in a temporary program
// folder.
#include "addressbook/dateikanal.h"
#include "common/dateihilfen.h"
#include "common/programm.h"
#include "platform/dateien/dateien.h"
#include "shell/file.h"
#include "support/grenzen.h"
#include "support/umgebung.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Each test starts from five files in the program folder: four whose extension is Dat in some
// letter case, and one .txt file that also has a description line. Tests change fields of the one
// File instance, such as amEnde and bezAusschluss, so TearDown hands it to File::verwerfen before
// the base tear-down.
class FileDialog : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        // The size shown later is worked out here: the description line is 19 characters plus CR
        // LF (21), then 1200 bytes of x, then CR LF, giving 1223 bytes, displayed as "1.223".
        schreiben(prog("Ruradizo.Dat"), "..Kunden~Stand 1998\r\n" + QByteArray(1200, 'x') + "\r\n");
        // This file has no line starting with "..", so it gets no description.
        schreiben(prog("b.dat"), "a\tb\r\n");
        // Two dots in the name check that only the part after the last dot is taken as the
        // extension.
        schreiben(prog("a.b.Dat"), "..Punkte\r\n");
        // An empty file has no size digits in the hint.
        schreiben(prog("leer.DAT"), QByteArray());
        // This file has a description line but the wrong extension, so a listing that included it
        // would fail the list check.
        schreiben(prog("notiz.txt"), "..keine Adressdatei\r\n");
        // Two days before the test's clock (12.12.2026 10:30).
        QFile f(prog("Ruradizo.Dat"));
        // QFile::setFileTime needs an open file, so the file is opened before its modification
        // time is set.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime(QDate(2026, 12, 10), QTime(10, 30)), QFileDevice::FileModificationTime);
    }
    void TearDown() override
    {
        File::verwerfen();
        Umgebung::TearDown();
    }

    // Fills the channel as a caller does and shows the dialog (not modally,
    // so the test can drive it); the set-up runs right after showing.
    File& oeffnen(const QString& vorschlag, bool speichern, const QString& kuerzel = QStringLiteral("Dat"))
    {
        File& f = File::instanz();
        f.Bezeichnung->setText(vorschlag);
        f.Kürzel->setText(kuerzel);
        (speichern ? f.Speichern : f.Laden)->setChecked(true);
        // The folder is set before show() because the set-up that fills the list runs on showing.
        f.setOrdner(AppPfad());
        f.show();
        // processEvents lets that set-up run before the dialog is returned, so callers see a
        // filled list and a selection.
        QCoreApplication::processEvents();
        return f;
    }
    // The items come back in list order, so comparisons also check the order the dialog shows.
    QStringList liste(File& f) const
    {
        QStringList r;
        for (int i = 0; i < f.Datei1->count(); ++i)
            r << f.Datei1->item(i)->text();
        return r;
    }
    // Both checks are needed: clearSelection leaves a current item in place, and that item must
    // then count as no choice.
    QString gewaehlt(File& f) const
    {
        auto* item = f.Datei1->currentItem();
        return item && item->isSelected() ? item->text() : QString();
    }
    void klicken(File& f, const QString& name)
    {
        // MatchFixedString compares the whole text without regard to case; requiring exactly one
        // hit keeps a misspelled name from passing silently.
        const auto treffer = f.Datei1->findItems(name, Qt::MatchFixedString);
        ASSERT_EQ(treffer.size(), 1) << name.toStdString();
        // As a mouse click: current, selected, and the click signal.
        f.Datei1->setCurrentItem(treffer[0]);
        treffer[0]->setSelected(true);
        // setCurrentItem and setSelected do not emit itemClicked, so the signal is emitted by hand
        // to reach the dialog's click handling.
        emit f.Datei1->itemClicked(treffer[0]);
    }
    // Each character goes out as its own KeyPress with no key code, only text, and sendEvent
    // delivers it at once. The widget's typing filter therefore sees it as typed, unlike setText.
    static void tippen(QWidget* w, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &druck);
        }
    }
};

TEST_F(FileDialog, ListeAuswahlUndHinweise)
{
    // The proposal is lower case, yet Ruradizo.Dat is chosen and the name field takes the spelling
    // from disk without the extension.
    File& f = oeffnen(QStringLiteral("ruradizo"), false);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Datei laden"));
    // Every file of the extension, whatever its case; no other file.
    EXPECT_EQ(liste(f), QStringList({"a.b.Dat", "b.dat", "leer.DAT", "Ruradizo.Dat"}));
    EXPECT_EQ(gewaehlt(f), QStringLiteral("Ruradizo.Dat"));
    EXPECT_EQ(f.Bezeichnung->text(), QStringLiteral("Ruradizo"));
    EXPECT_TRUE(f.befOk->isEnabled());
    // File time 10.12.2026 10:30 against the clock's 12.12.2026 10:30 gives 2,0 days; the size is
    // the 1223 bytes written in SetUp.
    EXPECT_EQ(f.BezHinweise->text(), prog("Ruradizo.Dat") + QStringLiteral("\nVom: 10.12.2026 10:30 - 2,0 Tage alt\n"
                                                                            "Größe: 1.223 Bytes"));
    EXPECT_EQ(f.BezInfo->text(), QStringLiteral("Kunden\nStand 1998"));

    // Another click describes the other file; a file without a description
    // line shows none, an empty one no size digits.
    klicken(f, QStringLiteral("b.dat"));
    EXPECT_EQ(f.Bezeichnung->text(), QStringLiteral("b"));
    EXPECT_EQ(f.BezInfo->text(), QString());
    klicken(f, QStringLiteral("leer.DAT"));
    EXPECT_TRUE(f.BezHinweise->text().endsWith(QStringLiteral("\nGröße:  Bytes")));
}

TEST_F(FileDialog, AmEndeUndAusschluss)
{
    File& f = File::instanz();
    // amEnde is set on the instance before it is shown, because oeffnen does not touch it and the
    // instance keeps it.
    f.amEnde->setChecked(true);
    File& g = oeffnen(QString(), false);
    EXPECT_EQ(gewaehlt(g), QStringLiteral("Ruradizo.Dat"));
    // The dialog is hidden before being shown again for the next case.
    g.mnuAbbrechen_Click();

    // A name that holds the excluded text, or is held by it, is no choice.
    f.amEnde->setChecked(false);
    // The upper-case text still excludes "Ruradizo.Dat", so the exclusion test ignores case.
    f.bezAusschluss->setText(QStringLiteral("RADIZO"));
    File& h = oeffnen(QString(), false);
    klicken(h, QStringLiteral("Ruradizo.Dat"));
    EXPECT_EQ(gewaehlt(h), QString());
    EXPECT_EQ(h.BezInfo->text(), QStringLiteral("Keine gültige Datei."));
    EXPECT_FALSE(h.befOk->isEnabled());
    klicken(h, QStringLiteral("b.dat"));
    EXPECT_TRUE(h.befOk->isEnabled());
}

TEST_F(FileDialog, OkErstNachEchterAuswahl)
{
    // A proposal that matches no file: nothing selected, OK stays off.
    File& f = oeffnen(QStringLiteral("gibtsnicht"), false);
    // A proposal that matches no file selects nothing, and the menu OK follows the button.
    EXPECT_EQ(gewaehlt(f), QString());
    EXPECT_FALSE(f.befOk->isEnabled());
    EXPECT_FALSE(f.mnuOk->isEnabled());
    klicken(f, QStringLiteral("b.dat"));
    EXPECT_TRUE(f.befOk->isEnabled());
    EXPECT_TRUE(f.mnuOk->isEnabled());

    // Save mode without a proposal: OK comes with the first typed character.
    f.mnuAbbrechen_Click();
    File& s = oeffnen(QString(), true);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Datei speichern unter"));
    EXPECT_FALSE(s.befOk->isEnabled());
    // Both the space and the dot become underscores as they are typed.
    tippen(s.Bezeichnung, QStringLiteral("mein brief.neu"));
    EXPECT_EQ(s.Bezeichnung->text(), QStringLiteral("mein_brief_neu"));
    EXPECT_TRUE(s.befOk->isEnabled());
}

TEST_F(FileDialog, NurDieLetzteErweiterungWirdAbgeschnitten)
{
    File& f = oeffnen(QString(), false);
    klicken(f, QStringLiteral("a.b.Dat"));
    EXPECT_EQ(f.Bezeichnung->text(), QStringLiteral("a.b"));
    EXPECT_EQ(f.BezInfo->text(), QStringLiteral("Punkte"));
    // After OK the dialog hides, and the name field holds the full path with extension: the form
    // in which the choice is handed back.
    f.befOk->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Bezeichnung->text(), prog("a.b.Dat"));
}

TEST_F(FileDialog, SpeichernUnterVorschlagUndUeberschreibfrage)
{
    File& f = oeffnen(QStringLiteral("Auszug.Dat"), true);
    // A proposal given with its extension is shown without it, and save mode allows OK for a file
    // that does not exist.
    EXPECT_EQ(f.Bezeichnung->text(), QStringLiteral("Auszug"));
    EXPECT_TRUE(f.befOk->isEnabled());
    f.befOk->click();
    EXPECT_EQ(f.Bezeichnung->text(), prog("Auszug.Dat"));
    EXPECT_FALSE(QFileInfo::exists(prog("Auszug.Dat")));   // the dialog creates nothing

    // An existing file, typed in other case: the question; No keeps the
    // dialog open with the name unchanged, Yes returns the existing file.
    File& g = oeffnen(QString(), true);
    // The upper-case name still finds the existing file, and the question names it in its spelling
    // on disk.
    tippen(g.Bezeichnung, QStringLiteral("RURADIZO"));
    // The answer to the coming box is set up before the click that raises it.
    skript.meldung(plat::vbNo);
    g.befOk->click();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("Datei »") + prog("Ruradizo.Dat")
                                             + QStringLiteral("« besteht bereits.\r\rMöchten Sie, dass diese Datei "
                                                              "überschrieben wird?"));
    EXPECT_EQ(skript.gezeigt()[0].stil, 52);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Datei speichern unter"));
    EXPECT_TRUE(toene.ereignisse.contains(QStringLiteral("piep 32")));
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.Bezeichnung->text(), QStringLiteral("RURADIZO"));
    skript.meldung(plat::vbYes);
    g.befOk->click();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.Bezeichnung->text(), prog("Ruradizo.Dat"));
    // Yes only returns the path; the existing 1223 bytes are left as they were.
    EXPECT_EQ(lesen(prog("Ruradizo.Dat")).size(), 1223);
}

TEST_F(FileDialog, EingefuegterPfadFuehrtNichtAusDemOrdner)
{
    File& f = oeffnen(QString(), true);
    // Pasted text does not pass the typing filter; OK cleans it once more.
    f.Bezeichnung->setText(QStringLiteral("../../etc/passwd\\x"));
    f.befOk->click();
    const QFileInfo ziel(f.Bezeichnung->text());
    // Worked through: each slash and backslash becomes an underscore, the dots stay, and ".Dat" is
    // added, so the result lies directly in the program folder.
    EXPECT_EQ(ziel.absolutePath(), QDir(prog(QString())).absolutePath());
    EXPECT_EQ(ziel.fileName(), QStringLiteral(".._.._etc_passwd_x.Dat"));
}

TEST_F(FileDialog, NurLesenVerstecktOkBeimSpeichern)
{
    // With NurLesen set, save mode hides OK, while load mode keeps OK and still disables rename
    // and delete.
    NurLesen = 1;
    File& f = oeffnen(QStringLiteral("neu"), true);
    EXPECT_FALSE(f.befOk->isVisible());
    EXPECT_FALSE(f.mnuOk->isVisible());
    EXPECT_FALSE(f.befUmbennen->isEnabled());
    EXPECT_FALSE(f.befLöschen->isEnabled());
    f.mnuOk_Click();                    // even when reached, nothing is chosen
    EXPECT_TRUE(f.isVisible());
    f.befAbbrechen->click();
    // Cancelling empties the name field, which is how "nothing chosen" reaches the caller.
    EXPECT_EQ(f.Bezeichnung->text(), QString());

    File& g = oeffnen(QStringLiteral("b"), false);
    EXPECT_TRUE(g.befOk->isVisible());
    EXPECT_TRUE(g.mnuOk->isVisible());
    EXPECT_FALSE(g.befLöschen->isEnabled());
}

TEST_F(FileDialog, AbbrechenUndSchliessfeldGebenLeer)
{
    File& f = oeffnen(QStringLiteral("ruradizo"), false);
    EXPECT_EQ(f.Bezeichnung->text(), QStringLiteral("Ruradizo"));
    f.befAbbrechen->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Bezeichnung->text(), QString());

    File& g = oeffnen(QStringLiteral("ruradizo"), false);
    EXPECT_EQ(&g, &f);                  // the one instance, only hidden
    EXPECT_EQ(g.Bezeichnung->text(), QStringLiteral("Ruradizo"));
    // The close box gives the same empty result as cancel.
    g.close();                          // the close box
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.Bezeichnung->text(), QString());
}

TEST_F(FileDialog, UeberDenKanal)
{
    FileKanalAnmelden();
    // Inside the modal loop, once the set-up has run.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            File& f = File::instanz();
            EXPECT_EQ(gewaehlt(f), QStringLiteral("Ruradizo.Dat"));
            klicken(f, QStringLiteral("b.dat"));
            // The double-click accepts the clicked file, so DateiWaehlen returns the full path of
            // b.dat instead of the proposal.
            f.Datei1_DblClick();
        });
    });
    EXPECT_EQ(DateiWaehlen(false, QStringLiteral("Ruradizo.Dat"), QStringLiteral("Dat"), QString()), prog("b.dat"));
    // Rejecting, as Esc does, makes DateiWaehlen return an empty string.
    QTimer::singleShot(0, [&] { File::instanz().reject(); });     // Esc
    EXPECT_EQ(DateiWaehlen(true, QStringLiteral("neu"), QStringLiteral("Dat"), QString()), QString());
    setDateiDialog(nullptr);
}

TEST_F(FileDialog, Loeschen)
{
    File& f = oeffnen(QString(), false);
    // With nothing selected, delete shows only a notice and asks nothing.
    f.Datei1->clearSelection();
    skript.meldung(plat::vbOK);
    f.befLöschen->trigger();
    ASSERT_EQ(skript.meldungen(), QStringList{QStringLiteral("Keine Datei zum Löschen ausgewählt.")});
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Datei löschen"));
    EXPECT_EQ(skript.gezeigt()[0].stil, 48);

    // The recorded boxes are cleared so that the first entry in gezeigt() is the next box.
    skript.leeren();
    klicken(f, QStringLiteral("b.dat"));
    skript.meldung(plat::vbNo);
    f.befLöschen->trigger();
    EXPECT_EQ(skript.meldungen(), QStringList{QStringLiteral("Datei »b.dat« löschen.")});
    EXPECT_EQ(skript.gezeigt()[0].stil, 36);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Datei löschen?"));
    EXPECT_TRUE(QFileInfo::exists(prog("b.dat")));

    // Only Yes deletes: the file leaves the disk and the list, and the emptied name turns OK off
    // again.
    skript.meldung(plat::vbYes);
    f.befLöschen->trigger();
    EXPECT_FALSE(QFileInfo::exists(prog("b.dat")));
    EXPECT_FALSE(liste(f).contains(QStringLiteral("b.dat")));
    EXPECT_EQ(f.Bezeichnung->text(), QString());
    EXPECT_FALSE(f.befOk->isEnabled());
}

TEST_F(FileDialog, UmbenennenRegeln)
{
    struct Fall {
        const char* antwort;
        const char* meldung;    // the refusal, or "" when renamed
    };
    // Typed extensions are dropped and Dat is used, so "Kunden.txt" and "Kunden.alt.txt" also end
    // as Kunden.Dat. The old name in another letter case counts as no new name. Space, comma,
    // colon and slash are refused.
    const Fall faelle[] = {
        {"Kunden", ""},
        {"Kunden.txt", ""},
        {"Kunden.alt.txt", ""},
        {"ruradizo", "Sie haben keinen neuen Dateinamen gewählt."},
        {"Neue Kunden", "Ungültiges Zeichen im Dateinamen enthalten."},
        {"a,b", "Ungültiges Zeichen im Dateinamen enthalten."},
        {"c:neu", "Ungültiges Zeichen im Dateinamen enthalten."},
        {"../weg", "Ungültiges Zeichen im Dateinamen enthalten."},
    };
    const QByteArray inhalt = lesen(prog("Ruradizo.Dat"));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.antwort);
        QFile::remove(prog("Kunden.Dat"));
        // Each case restores the original file with its content and date, because a successful
        // case has moved it to Kunden.Dat.
        schreiben(prog("Ruradizo.Dat"), inhalt);
        {
            QFile z(prog("Ruradizo.Dat"));
            ASSERT_TRUE(z.open(QIODevice::ReadWrite));
            z.setFileTime(QDateTime(QDate(2026, 12, 10), QTime(10, 30)), QFileDevice::FileModificationTime);
        }
        skript.leeren();
        File& f = oeffnen(QStringLiteral("Ruradizo"), false);
        skript.eingabe(QString::fromUtf8(fall.antwort));
        // An OK answer is queued only for cases that expect a refusal box.
        if (*fall.meldung)
            skript.meldung(plat::vbOK);
        f.befUmbennen->trigger();
        ASSERT_GE(skript.gezeigt().size(), 1u);
        EXPECT_EQ(skript.gezeigt()[0].text,
                  QStringLiteral("Gegen Sie einen neuen Dateinamen für »Ruradizo« ein.\r\r"
                                 "Das Dateikürzel wird automatisch auf »Dat« gesetzt."));
        EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Datei umbennen"));
        if (*fall.meldung) {
            EXPECT_EQ(skript.meldungen(), QStringList{QString::fromUtf8(fall.meldung)});
            EXPECT_TRUE(QFileInfo::exists(prog("Ruradizo.Dat")));
        } else {
            EXPECT_FALSE(QFileInfo::exists(prog("Ruradizo.Dat")));
            EXPECT_EQ(lesen(prog("Kunden.Dat")), inhalt);
            // Selected and described under its new name, with its old date.
            EXPECT_EQ(gewaehlt(f), QStringLiteral("Kunden.Dat"));
            EXPECT_EQ(f.Bezeichnung->text(), QStringLiteral("Kunden"));
            // The old modification time survives the rename.
            EXPECT_TRUE(f.BezHinweise->text().contains(QStringLiteral("Vom: 10.12.2026 10:30")));
        }
        f.mnuAbbrechen_Click();
    }
}

TEST_F(FileDialog, UmbenennenAufVorhandeneDatei)
{
    // This differs from "Kunden" only in letter case, so it is the same file to the dialog.
    schreiben(prog("kunden.dat"), "..alt\r\n");
    const QByteArray inhalt = lesen(prog("Ruradizo.Dat"));
    File& f = oeffnen(QStringLiteral("Ruradizo"), false);

    // Another case of the same name is the same file: the question first.
    skript.eingabe(QStringLiteral("Kunden"));
    skript.meldung(plat::vbNo);
    f.befUmbennen->trigger();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_EQ(skript.meldungen()[0], QStringLiteral("Kunden\rbesteht bereits.\r\rMöchten Sie, dass diese Datei "
                                                    "überschrieben wird?"));
    EXPECT_EQ(lesen(prog("kunden.dat")), QByteArray("..alt\r\n"));
    EXPECT_TRUE(QFileInfo::exists(prog("Ruradizo.Dat")));

    // The copy fails: the report, and both files stay whole.
    skript.leeren();
    skript.eingabe(QStringLiteral("Kunden"));
    skript.meldung(plat::vbYes);
    // The second answer is for the error report that the failed write raises.
    skript.meldung(plat::vbIgnore);
    plat::setSchreibStoerung(plat::SchreibStoerung::Schreiben, QStringLiteral("kunden.dat"), 10);
    f.befUmbennen->trigger();
    EXPECT_TRUE(skript.meldungen().last().startsWith(QStringLiteral("Es ist ein Fehler aufgetreten.")));
    // After the failed copy both files are unchanged, and the old file stays selected.
    EXPECT_EQ(lesen(prog("kunden.dat")), QByteArray("..alt\r\n"));
    EXPECT_EQ(lesen(prog("Ruradizo.Dat")), inhalt);
    EXPECT_EQ(gewaehlt(f), QStringLiteral("Ruradizo.Dat"));

    // Yes: the existing file is replaced, the old one goes.
    skript.eingabe(QStringLiteral("Kunden"));
    skript.meldung(plat::vbYes);
    f.befUmbennen->trigger();
    EXPECT_EQ(lesen(prog("kunden.dat")), inhalt);
    EXPECT_FALSE(QFileInfo::exists(prog("Ruradizo.Dat")));
    // The replaced file keeps its spelling on disk, "kunden.dat", in the list.
    EXPECT_EQ(liste(f), QStringList({"a.b.Dat", "b.dat", "kunden.dat", "leer.DAT"}));
    EXPECT_EQ(gewaehlt(f), QStringLiteral("kunden.dat"));
}

TEST_F(FileDialog, UmbenennenOhneAuswahl)
{
    File& f = oeffnen(QString(), false);
    f.Datei1->clearSelection();
    skript.meldung(plat::vbOK);
    f.befUmbennen->trigger();
    EXPECT_EQ(skript.meldungen(), QStringList{QStringLiteral("Keine Datei zum Umbennen ausgewählt.")});
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Datei umbennen"));
}

} // namespace

TEST_F(FileDialog, UmbenennenEinerDateiDieEinAbgebrochenesSpeichernHinterliess)
{
    // A save of Kunden.Dat (it has a second name) was killed half-way. The
    // dialog's first look at the file takes the old version back and says
    // so; the renamed file is that version whole, never the mixture.
    const QByteArray alt = testing_rz::vieleKarten("..Kunden", "Kunde", 500);
    ASSERT_TRUE(testing_rz::schreibenGetoetet(prog("Kunden.Dat"), alt, prog("Zweitname.txt"), "..Neu\r\nR\tNeu\r\n"));
    // The file on disk must differ from the old version, or the later content checks would prove
    // nothing.
    ASSERT_NE(lesen(prog("Kunden.Dat")), alt);

    // This OK answers the one report about the interrupted save.
    skript.meldung(plat::vbOK);
    File& f = oeffnen(QStringLiteral("Kunden"), false);
    skript.eingabe(QStringLiteral("Neu"));
    f.befUmbennen->trigger();
    ASSERT_GE(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("mitten im Schreiben abgebrochen")))
        << skript.meldungen()[0].toStdString();
    // The report comes once, although the file is looked at again when it is renamed.
    EXPECT_EQ(skript.meldungen().size(), 1) << "told more than once";
    EXPECT_EQ(lesen(prog("Neu.Dat")), alt);
    EXPECT_FALSE(QFileInfo::exists(prog("Kunden.Dat")));
    EXPECT_FALSE(QFileInfo::exists(prog(".Kunden.Dat.rz-journal")));
    // The second name holds the old version as well, not the interrupted write.
    EXPECT_EQ(lesen(prog("Zweitname.txt")), alt);
    f.mnuAbbrechen_Click();
}
