// The address book as a document: every change of its cards, by whichever
// operation of the list, marks it unsaved and reaches the disk at the next
// save; loading leaves it saved. Without a window, and through the main
// window's save.
#include "addressbook/adressbuch.h"
#include "addressbook/adressliste.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "platform/dateien/dateien.h"
#include "fenster_fixture.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

// Two cards and a description, as another run wrote them, in Windows-1252.
const QByteArray kDatei = "..Kunden\r\nR\tM\xfcller\t\r\nR\tWeber\t\r\n";

// The document alone: no window is made.
class Dokument : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
    }
};

// The document through the main window that shows it.
using DokumentImFenster = FensterTest;

// Loads path into the document as the main window does, without one.
void buchLaden(Adressbuch& buch, const QString& pfad)
{
    buch.AdressDateiPfadSetzen(pfad);
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
    Adressbuch::Gelesen gelesen = buch.dateiLesen(melder);
    ASSERT_TRUE(gelesen.ganz);
    buch.einlesen(std::move(gelesen));
}

TEST_F(Dokument, LoadsAndSavesWithoutAWindow)
{
    schreiben(prog("Kunden.Dat"), kDatei);
    Adressbuch buch;
    std::vector<bool> gemeldet;
    QObject::connect(&buch, &Adressbuch::ungesichertGeaendert, [&](bool u) { gemeldet.push_back(u); });
    buchLaden(buch, prog("Kunden.Dat"));
    EXPECT_EQ(buch.Ungesichert(), 0);
    EXPECT_TRUE(gemeldet.empty()) << "a load is no change";
    EXPECT_EQ(buch.DateiBeschreibung(), QStringLiteral("Kunden"));
    EXPECT_EQ(buch.Adressen()->zeilen(), (QStringList{QStringLiteral("R\tMüller\t"), QStringLiteral("R\tWeber\t")}));

    // Nothing changed: nothing to write.
    buch.Adressen()->setzeZeile(1, QStringLiteral("R\tWeber-Neu\t"));
    EXPECT_EQ(buch.Ungesichert(), 1);
    EXPECT_EQ(gemeldet, std::vector<bool>{true});
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
    ASSERT_TRUE(buch.speichern(buch.AdressDateiPfad(), melder));
    EXPECT_EQ(buch.Ungesichert(), 0);
    EXPECT_EQ(gemeldet, (std::vector<bool>{true, false}));
    EXPECT_EQ(lesen(prog("Kunden.Dat")), QByteArray("..Kunden\r\nR\tM\xfcller\t\r\nR\tWeber-Neu\t\r\n"));

    // The description changes no card but the file.
    buch.DateiBeschreiben(QStringLiteral("Stammkunden"));
    EXPECT_EQ(buch.Ungesichert(), 1);
    ASSERT_TRUE(buch.speichern(buch.AdressDateiPfad(), melder));
    EXPECT_EQ(lesen(prog("Kunden.Dat")), QByteArray("..Stammkunden\r\nR\tM\xfcller\t\r\nR\tWeber-Neu\t\r\n"));

    // Loaded again: saved, whatever the list did before.
    buch.Adressen()->entfernen(0);
    buchLaden(buch, prog("Kunden.Dat"));
    EXPECT_EQ(buch.Ungesichert(), 0);
    EXPECT_EQ(buch.Adressen()->anzahl(), 2);
}

TEST_F(Dokument, EveryOperationOfTheListMarksTheFileUnsaved)
{
    const QString zeile = QStringLiteral("R\tNeu\t");
    const std::pair<const char*, std::function<void(AdressListe&)>> faelle[] = {
        {"anhaengen", [&](AdressListe& l) { l.anhaengen(zeile); }},
        {"anhaengen (lines)", [&](AdressListe& l) { l.anhaengen(QStringList{zeile, zeile}); }},
        {"setzeZeile", [&](AdressListe& l) { l.setzeZeile(0, zeile); }},
        {"entfernen", [](AdressListe& l) { l.entfernen(1); }},
        {"ersetzen", [&](AdressListe& l) { l.ersetzen({zeile, l.zeile(1)}); }},
        {"setzeZeilen", [&](AdressListe& l) { l.setzeZeilen({zeile}); }},
        {"leeren", [](AdressListe& l) { l.leeren(); }},
    };
    schreiben(prog("Kunden.Dat"), kDatei);
    for (const auto& [name, aendern] : faelle) {
        Adressbuch buch;
        buchLaden(buch, prog("Kunden.Dat"));
        ASSERT_EQ(buch.Ungesichert(), 0) << name;
        aendern(*buch.Adressen());
        EXPECT_EQ(buch.Ungesichert(), 1) << name;
        // And the change reaches the disk.
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
        const QString pfad = prog(QStringLiteral("Kopie.Dat"));
        ASSERT_TRUE(buch.speichern(pfad, melder)) << name;
        QByteArray erwartet = "..Kunden\r\n";
        for (const QString& z : buch.Adressen()->zeilen())
            erwartet += z.toLatin1() + "\r\n";
        EXPECT_EQ(lesen(pfad), erwartet) << name;
    }
}

// A document that may not be written refuses each of its saves: nothing
// is written (the file, a backup, a file beside it), the save says it failed,
// and the cards stay unsaved; also for a file converted from UTF-8 while it
// was read, which counts as changed.
TEST_F(Dokument, AWriteProtectedDocumentRefusesEverySaveAndWritesNothing)
{
    const QByteArray utf8 = "..Kunden\r\nR\tM\xc3\xbcller\t\r\n";
    const struct Fall {
        const char* name;
        QByteArray datei;
        std::function<bool(Adressbuch&, Z::FehlerMelder&)> speichern;
    } faelle[] = {
        {"in place", kDatei, [](Adressbuch& b, Z::FehlerMelder& m) { return b.speichern(b.AdressDateiPfad(), m); }},
        {"under another name", kDatei,
         [&](Adressbuch& b, Z::FehlerMelder& m) { return b.speichern(prog("Kopie.Dat"), m); }},
        {"beside", kDatei, [](Adressbuch& b, Z::FehlerMelder& m) { return !b.speichernDaneben(m).isEmpty(); }},
        {"UTF-8, in place", utf8,
         [](Adressbuch& b, Z::FehlerMelder& m) { return b.speichern(b.AdressDateiPfad(), m); }},
    };
    for (const Fall& f : faelle) {
        schreiben(prog("Kunden.Dat"), f.datei);
        Adressbuch buch;
        EXPECT_FALSE(buch.schreibgeschuetzt()) << f.name;
        buch.schreibschutzSetzen();
        buchLaden(buch, prog("Kunden.Dat"));
        ASSERT_TRUE(buch.schreibgeschuetzt()) << f.name << ": a load keeps it";
        buch.Adressen()->setzeZeile(0, QStringLiteral("R\tNeu\t"));
        ASSERT_EQ(buch.Ungesichert(), 1) << f.name;

        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
        EXPECT_FALSE(f.speichern(buch, melder)) << f.name;
        EXPECT_FALSE(melder.verlassen()) << f.name << ": a refusal is no failure to report";
        EXPECT_EQ(buch.Ungesichert(), 1) << f.name;
        EXPECT_EQ(buch.AdressDateiPfad(), prog("Kunden.Dat")) << f.name;
        EXPECT_EQ(lesen(prog("Kunden.Dat")), f.datei) << f.name;
        EXPECT_EQ(QDir(prog("")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Kunden.Dat")})
            << f.name << ": no backup, no copy, no file beside";
    }
}

// Another run saves the same file: this run sees it changed before it writes
// over it, also when the other run's file has exactly the size of this one's
// (a letter changed in a name), and not when the other run wrote back the
// very bytes both read.
TEST_F(Dokument, AFileAnotherRunSavedIsSeenChangedWhateverItsSize)
{
    const struct Fall {
        const char* name;
        QString neu; // the other run's second card; empty: saved unchanged
        qint64 laengerUm; // the other run's file against the one both read
        bool geaendert;
    } faelle[] = {
        {"a letter, same size", QStringLiteral("R\tWebar\t"), 0, true},
        {"a longer name", QStringLiteral("R\tWeberin\t"), 2, true},
        {"the same bytes again", QString(), 0, false},
    };
    const QString pfad = prog("Kunden.Dat");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schreiben(pfad, kDatei);
        Adressbuch dieser, anderer;
        buchLaden(dieser, pfad);
        buchLaden(anderer, pfad);
        if (!f.neu.isEmpty())
            anderer.Adressen()->setzeZeile(1, f.neu);
        else
            anderer.alsUngesichertMarkieren();
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
        ASSERT_TRUE(anderer.speichern(pfad, melder));
        const QByteArray gespeichert = lesen(pfad);
        ASSERT_EQ(gespeichert.size(), kDatei.size() + f.laengerUm);
        ASSERT_EQ(gespeichert == kDatei, !f.geaendert);

        EXPECT_EQ(dieser.fremdGeaendert(), f.geaendert);
        // The other run, which wrote it, knows the file as it is.
        EXPECT_FALSE(anderer.fremdGeaendert());
    }
}

// The main window's own save writes a card that reached the list through
// the list's operation, not through the window's commands.
TEST_F(DokumentImFenster, ACardAppendedToTheListIsSavedByTheWindow)
{
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    schreiben(prog("Kunden.Dat"), kDatei);
    m->Buch().AdressDateiPfadSetzen(prog("Kunden.Dat"));
    m->DateiLaden();
    ASSERT_EQ(m->Buch().Ungesichert(), 0);
    ASSERT_EQ(panel("Unsaved"), QString());

    m->Buch().Adressen()->anhaengen(QStringLiteral("R\tZimmermann\t"));
    EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));
    m->DateiSpeichern();
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    EXPECT_EQ(panel("Unsaved"), QString());
    EXPECT_EQ(lesen(prog("Kunden.Dat")), QByteArray("..Kunden\r\nR\tM\xfcller\t\r\nR\tWeber\t\r\nR\tZimmermann\t\r\n"));
}

// The start reads and splits the address file on another core while the
// windows are built. The load takes that work only for exactly the bytes it
// reads itself, and what it takes is what its own split would give.
TEST_F(Dokument, TheWorkDoneAheadGivesWhatTheLoadWouldAndOnlyForItsBytes)
{
    const auto laden = [](Adressbuch& buch, const QString& pfad) {
        buch.AdressDateiPfadSetzen(pfad);
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
        Adressbuch::Gelesen gelesen = buch.dateiLesen(melder);
        EXPECT_TRUE(gelesen.ganz);
        return buch.einlesen(std::move(gelesen));
    };
    QByteArray voll = "..Voll\r\n";
    for (int i = 0; i <= Adressdatei::Kapazitaet; ++i)
        voll += "R\t" + QByteArray::number(i) + "\t\r\n";
    const std::pair<const char*, QByteArray> dateien[] = {
        {"Windows-1252", kDatei},
        {"UTF-8 with a letter it cannot hold", "\xef\xbb\xbf..Kunden\r\nR\tM\xc3\xbcller\t\r\nR\tW\xc5\x82odek\t\r\n"},
        {"more cards than the list holds", voll},
        {"no description, a lone CR", "R;Meier;\rR;Schulz"},
    };
    const QString pfad = prog(QStringLiteral("Kunden.Dat"));
    for (const auto& [name, bytes] : dateien) {
        SCOPED_TRACE(name);
        schreiben(pfad, bytes);
        Adressbuch allein;
        const Adressbuch::Eingelesen a = laden(allein, pfad);

        Adressdatei::vorarbeitStarten(pfad);
        Adressbuch vorher;
        const Adressbuch::Eingelesen b = laden(vorher, pfad);
        // The load took the work: nothing is left to take.
        EXPECT_FALSE(Adressdatei::vorarbeitNehmen(pfad).has_value());
        EXPECT_EQ(vorher.Adressen()->zeilen(), allein.Adressen()->zeilen());
        EXPECT_EQ(vorher.DateiBeschreibung(), allein.DateiBeschreibung());
        EXPECT_EQ(vorher.Ungesichert(), allein.Ungesichert());
        EXPECT_EQ(b.umwandlung.utf8, a.umwandlung.utf8);
        EXPECT_EQ(b.umwandlung.zeichen.fremd, a.umwandlung.zeichen.fremd);
        EXPECT_EQ(b.voll, a.voll);
        EXPECT_EQ(b.uebrigAnzahl, a.uebrigAnzahl);
        // It knows the file as read: the save finds it unchanged and writes
        // the same bytes as the document that split it itself.
        EXPECT_FALSE(vorher.fremdGeaendert());
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
        ASSERT_TRUE(allein.speichern(prog(QStringLiteral("Allein.Dat")), melder));
        ASSERT_TRUE(vorher.speichern(prog(QStringLiteral("Vorher.Dat")), melder));
        EXPECT_EQ(lesen(prog(QStringLiteral("Vorher.Dat"))), lesen(prog(QStringLiteral("Allein.Dat"))));
    }

    // UTF-8 without the byte order mark: the work ahead leaves it as the
    // bytes are; a load the user agreed to converts it from the same bytes.
    for (const bool zugestimmt : {false, true}) {
        SCOPED_TRACE(zugestimmt ? "agreed" : "not asked");
        schreiben(pfad, "..Kunden\r\nR\tCaf\xc3\xa9\t\r\n");
        Adressdatei::vorarbeitStarten(pfad);
        Adressbuch buch;
        buch.AdressDateiPfadSetzen(pfad);
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
        Adressbuch::Gelesen gelesen = buch.dateiLesen(melder);
        ASSERT_TRUE(gelesen.vorarbeit.has_value());
        const Adressbuch::Eingelesen e = buch.einlesen(std::move(gelesen), {}, zugestimmt);
        EXPECT_EQ(e.umwandlung.utf8, zugestimmt);
        EXPECT_EQ(buch.Adressen()->zeilen(),
                  QStringList{zugestimmt ? QStringLiteral("R\tCafé\t") : QStringLiteral("R\tCafÃ©\t")});
        EXPECT_EQ(buch.Ungesichert(), zugestimmt ? 1 : 0);
    }

    // Another file, a second taking: nothing.
    schreiben(pfad, kDatei);
    Adressdatei::vorarbeitStarten(pfad);
    EXPECT_FALSE(Adressdatei::vorarbeitNehmen(prog(QStringLiteral("Andere.Dat"))).has_value());
    const std::optional<Adressdatei::Vorarbeit> genommen = Adressdatei::vorarbeitNehmen(pfad);
    ASSERT_TRUE(genommen.has_value());
    EXPECT_EQ(genommen->gelesen, kDatei);
    EXPECT_EQ(genommen->inhalt.zeilen, Adressdatei::zerlegen(kDatei).zeilen);
    EXPECT_FALSE(Adressdatei::vorarbeitNehmen(pfad).has_value());

    // The load's check: the very bytes when the file holds them, else the
    // file's own, also when only one byte or the length differs.
    const QByteArray gleich = plat::dateiLesenWie(pfad, genommen->gelesen);
    EXPECT_EQ(gleich.constData(), genommen->gelesen.constData());
    for (const QByteArray& anders : {QByteArray("..Kunden\r\nR\tM\xfcller\t\r\nR\tWebez\t\r\n"),
                                     kDatei + "R", kDatei.chopped(1), QByteArray()}) {
        const QByteArray gelesen = plat::dateiLesenWie(pfad, anders);
        EXPECT_EQ(gelesen, kDatei);
        EXPECT_NE(gelesen.constData(), anders.constData());
    }

    // A file changed after the work ahead read it: the load splits what it
    // reads now.
    schreiben(pfad, kDatei);
    Adressdatei::vorarbeitStarten(pfad);
    schreiben(pfad, "..Kunden\r\nR\tSchulz\t\r\n");
    Adressbuch geaendert;
    laden(geaendert, pfad);
    EXPECT_EQ(geaendert.Adressen()->zeilen(), QStringList{QStringLiteral("R\tSchulz\t")});
    EXPECT_FALSE(geaendert.fremdGeaendert());

    // Nothing there, or no regular file: no work, and it never waits on it.
    Adressdatei::vorarbeitStarten(prog(QStringLiteral("Fehlt.Dat")));
    EXPECT_FALSE(Adressdatei::vorarbeitNehmen(prog(QStringLiteral("Fehlt.Dat"))).has_value());
    const QString fifo = prog(QStringLiteral("Rohr.Dat"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Adressdatei::vorarbeitStarten(fifo);
    EXPECT_FALSE(Adressdatei::vorarbeitNehmen(fifo).has_value());
}

} // namespace

TEST_F(Dokument, TheBackupCopiesOnlyTheAddressFileItselfNeverWhatWasPutAtItsName)
{
    // After the check for changes, something else is put at the file's
    // name (a link to a private file, another file): the backup refuses it,
    // and with the report left nothing is copied or written.
    const QString pfad = prog("ruradizo.dat");
    const QString privat = prog("privat.txt");
    for (bool verweis : {true, false}) {
        SCOPED_TRACE(verweis ? "link" : "another file");
        skript.leeren();
        QFile::remove(pfad);
        QFile::remove(prog("ruradizo.BAK"));
        schreiben(pfad, kDatei);
        schreiben(privat, "export GEHEIM=1\n");
        Adressbuch buch;
        buchLaden(buch, pfad);
        buch.Adressen()->anhaengen({QStringLiteral("Neu\t")});
        ASSERT_FALSE(buch.fremdGeaendert());
        QFile::remove(pfad);
        if (verweis)
            ASSERT_EQ(::symlink(QFile::encodeName(privat).constData(), QFile::encodeName(pfad).constData()), 0);
        else
            schreiben(pfad, "export GEHEIM=1\n");
        skript.meldung(plat::vbAbort);
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
        EXPECT_FALSE(buch.speichern(pfad, melder));
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("ausgetauscht"))) << skript.gezeigt()[0].text.toStdString();
        EXPECT_EQ(skript.gezeigt()[0].stil & 0x300, plat::vbDefaultButton1);
        EXPECT_FALSE(QFile::exists(prog("ruradizo.BAK")));
        EXPECT_EQ(lesen(privat), QByteArray("export GEHEIM=1\n"));
        EXPECT_EQ(lesen(pfad), QByteArray("export GEHEIM=1\n"));
        EXPECT_EQ(buch.Ungesichert(), 1);
    }
}

// The cards beyond the list's capacity are kept in the bytes a load read or
// a save wrote, whose pages before them go back to the system: every save
// writes them unchanged after the list, also after a save that failed, one
// beside the file, and a load through the work done ahead.
TEST_F(Dokument, TheCardsBeyondTheCapacityComeThroughEverySaveUnchanged)
{
    QByteArray liste = "..Voll\r\n";
    for (int i = 0; i < Adressdatei::Kapazitaet; ++i)
        liste += "R;Karte " + QByteArray::number(i) + ";\x81\xe4\r\n";
    // Many pages of them, ";" and bytes of no character, a lone LF and no
    // line end at the end.
    QByteArray rest;
    for (int i = 0; i < 5000; ++i)
        rest += "Rest;" + QByteArray::number(i) + ";\xa0\x80" + (i % 7 ? "\r\n" : "\n");
    rest += "Letzte;ohne Zeilenende";
    const QString pfad = prog(QStringLiteral("Voll.Dat"));
    for (const bool voraus : {false, true}) {
        SCOPED_TRACE(voraus ? "work done ahead" : "read by the load");
        skript.leeren();
        schreiben(pfad, liste + rest);
        if (voraus)
            Adressdatei::vorarbeitStarten(pfad);
        Adressbuch buch;
        buchLaden(buch, pfad);
        ASSERT_EQ(buch.Adressen()->anzahl(), Adressdatei::Kapazitaet);
        const auto listeGespeichert = [&] {
            QByteArray l = "..Voll\r\n";
            for (const QString& z : buch.Adressen()->zeilen())
                l += plat::toAnsi(z) + "\r\n";
            return l;
        };
        // Each save reports through a melder of its own, as the window's.
        const auto speichern = [&](const QString& ziel) {
            Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
            return buch.speichern(ziel, melder);
        };

        // A card longer than before, so the list no longer fits where it was.
        buch.Adressen()->setzeZeile(3, QStringLiteral("R\tKarte 3 mit einem viel längeren Namen\t"));
        ASSERT_TRUE(speichern(pfad));
        EXPECT_EQ(lesen(pfad), listeGespeichert() + rest);

        // A save that fails leaves the file as it was; the next one still
        // has every byte of the rest.
        buch.Adressen()->entfernen(0);
        const QByteArray vorher = lesen(pfad);
        plat::setSchreibStoerung(plat::SchreibStoerung::Schreiben, QStringLiteral("Voll.Dat"), 100);
        skript.meldung(plat::vbAbort);
        EXPECT_FALSE(speichern(pfad));
        plat::setSchreibStoerung(plat::SchreibStoerung::Keine);
        EXPECT_TRUE(skript.alleVerbraucht()) << "the failure was not reported";
        EXPECT_EQ(lesen(pfad), vorher);
        ASSERT_TRUE(speichern(pfad));
        EXPECT_EQ(lesen(pfad), listeGespeichert() + rest);

        // Beside the file, and then that file again.
        buch.Adressen()->setzeZeile(0, QStringLiteral("R\tDaneben\t"));
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
        const QString daneben = buch.speichernDaneben(melder);
        ASSERT_FALSE(daneben.isEmpty());
        EXPECT_EQ(lesen(daneben), listeGespeichert() + rest);
        buch.Adressen()->anhaengen(QStringLiteral("R\tNeu\t"));
        ASSERT_TRUE(speichern(daneben));
        EXPECT_EQ(lesen(daneben), listeGespeichert() + rest);
        QFile::remove(daneben);
        QFile::remove(prog(QStringLiteral("Voll.BAK")));
    }
}
