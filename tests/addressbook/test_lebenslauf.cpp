// The main window's life cycle on a temporary program folder: the start-up,
// the first paint, every way of leaving, and the idle time-out.
#include "addressbook/adressbuch.h"
#include "addressbook/adressdatei.h"
#include "addressbook/adressliste.h"
#include "addressbook/dateikanal.h"
#include "addressbook/fensterkanal.h"
#include "common/ini.h"
#include "common/programm.h"
#include "fenster_fixture.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/eingabegrenze.h"
#include "platform/dateien/dateien.h"
#include "platform/startwerte.h"
#include "platform/terminate.h"
#include "support/grenzen.h"
#include "support/zahlfaelle.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The file dialog: records that it was shown and cancels.
struct AbbrechenderDialog final : DateiDialog {
    int gezeigt = 0;
    void zeigen(FileKanal& kanal) override
    {
        ++gezeigt;
        kanal.Bezeichnung.clear();
    }
};

QByteArray dateiMit(std::initializer_list<const char*> namen)
{
    QByteArray b = "..Testdatei\r\n";
    int n = 0;
    for (const char* name : namen) {
        AdressFelder f;
        f[0] = QStringLiteral("R");
        f[1] = QString::fromUtf8(name);
        f[IndexFeld] = QString::number(++n);
        b += plat::toAnsi(SatzBilden(f)) + "\r\n";
    }
    return b;
}

} // namespace

class Lebenslauf : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        // The single-instance guard has its own tests with real processes;
        // here the test process must not become "the" instance.
        schreiben(prog(QStringLiteral("ZivEroro.Ini")), "[Allgemein]\r\nNoInstanceWatch=1\r\n");
        schreiben(win(QStringLiteral("DUVAZAZ.INI")), "[Allgemein]\r\nUser=Test\r\n");
        setDateiDialog(&dialog);
        programmFenster().Tips = [this](KartenFenster&) { ++tipps; };
    }
    void TearDown() override
    {
        programmFenster().Tips = nullptr;
        setDateiDialog(nullptr);
        FensterTest::TearDown();
    }

    void starten(const QString& befehlszeile = QString())
    {
        Z::setBefehlszeile(befehlszeile);
        m->Form_Load();
    }
    QString wert(const char* schluessel) const
    {
        return IniLesen(QString(), QString(), QString::fromUtf8(schluessel), QStringLiteral("<fehlt>"));
    }
    void setzen(const char* schluessel, const QString& w)
    {
        IniSchreiben(QString(), QString(), QString::fromUtf8(schluessel), w);
    }
    // The shown card's surname after a change typed into it and stored.
    void aendern(const QString& nachname)
    {
        m->FeldTextSetzen(1, nachname);
        m->AdresseUebernehmen(0);
    }
    // The file's bytes once aendern("Neu") has been saved: the first card
    // has the new name and today's change date, every other byte is as it
    // was.
    QByteArray nachAenderung(const QByteArray& alt) const
    {
        QList<QByteArray> zeilen = alt.split('\n');
        AdressFelder f = SatzFelder(QString::fromLatin1(zeilen[1].chopped(1)));
        f[1] = QStringLiteral("Neu");
        f[16] = heute();
        zeilen[1] = plat::toAnsi(SatzBilden(f)) + '\r';
        return zeilen.join('\n');
    }
    QAction* befehl(const char* name) const { return m->findChild<QAction*>(QString::fromUtf8(name)); }
    // A new run on that file with an idle time-out of one minute, one card
    // changed to that surname.
    void neuerLaufMitAenderung(const QByteArray& datei, const QString& nachname)
    {
        schreiben(prog(QStringLiteral("ruradizo.dat")), datei);
        schreiben(win(QStringLiteral("DUVAZAZ.INI")), "[Allgemein]\r\nUser=Test\r\n[Ruradizo]\r\nTimeOut=1\r\n");
        plat::startwerteHerstellen();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        skript.leeren();
        m = std::make_unique<Main>();
        starten();
        aendern(nachname);
    }

    AbbrechenderDialog dialog;
    int tipps = 0;
};

TEST_F(Lebenslauf, StartOnAnEmptyFolderCreatesTheDefaultFileAndSetsTheValues)
{
    starten();
    EXPECT_EQ(m->Buch().AdressDateiPfad(), prog(QStringLiteral("ruradizo.dat")));
    EXPECT_EQ(lesen(prog(QStringLiteral("ruradizo.dat"))), plat::toAnsi(LeererSatz()) + "\r\n");
    EXPECT_EQ(m->ListCount(), 1);
    EXPECT_EQ(ProgrammOrdner, plat::programmOrdner());
    EXPECT_EQ(VorlagenIni, QString());
    EXPECT_EQ(FeldTrenner, QStringLiteral("\t"));
    EXPECT_EQ(NeueZeile, QStringLiteral("\r\n"));
    // The start-up's own clock tick filled the panels; the statistics count
    // the start.
    EXPECT_EQ(panel("Datum"), QStringLiteral(" 12.12.2026 "));
    EXPECT_EQ(panel("Zeit"), QStringLiteral(" 10:30 "));
    EXPECT_EQ(wert("Stat_Starts"), QStringLiteral("1"));
    EXPECT_TRUE(teile(*m).ZeitTimeOut()->isActive());
    EXPECT_EQ(teile(*m).ZeitTimeOut()->interval(), 30000);
    // The input options of a first run.
    EXPECT_TRUE(OrtAusPlzAn);
    EXPECT_FALSE(AutoFormatUCaseAn);
    EXPECT_FALSE(AutoFormatTrimAn);
    EXPECT_TRUE(m->gestartet());
}

TEST_F(Lebenslauf, TheCommandLineChoosesTheFile)
{
    schreiben(prog(QStringLiteral("kunden.Dat")), dateiMit({"Kunde"}));
    schreiben(prog(QStringLiteral("Kunden2.Dat")), dateiMit({"Zwei"}));
    schreiben(prog(QStringLiteral("a.Dat")), dateiMit({"A"}));
    struct Fall {
        const char* zeile;
        const char* datei;
        const char* nachname;
    } const faelle[] = {
        {"Datei=kunden", "kunden.Dat", "Kunde"},
        {"DATEI=KUNDEN", "kunden.Dat", "Kunde"},
        {"Datei=C:\\Daten\\Kunden2.txt", "Kunden2.Dat", "Zwei"},
        {"Datei=a.b", "a.Dat", "A"},
        {"Datei=kunden Datei=a", "a.Dat", "A"},
    };
    for (const Fall& f : faelle) {
        m = std::make_unique<Main>();
        starten(QString::fromUtf8(f.zeile));
        EXPECT_EQ(m->Buch().AdressDateiPfad(), prog(QString::fromUtf8(f.datei))) << f.zeile;
        EXPECT_EQ(m->FeldText(1), QString::fromUtf8(f.nachname)) << f.zeile;
    }
    EXPECT_TRUE(skript.gezeigt().empty());
}

TEST_F(Lebenslauf, AMissingNamedFileIsReportedAndTheDefaultUsed)
{
    struct Fall {
        const char* zeile;
        const char* name;
    } const faelle[] = {{"Datei=fehlt", "FEHLT.DAT"}, {"Datei=", "1.DAT"}};
    for (const Fall& f : faelle) {
        skript.leeren();
        skript.meldung(plat::vbOK);
        m = std::make_unique<Main>();
        starten(QString::fromUtf8(f.zeile));
        ASSERT_EQ(skript.gezeigt().size(), 1u) << f.zeile;
        const auto& g = skript.gezeigt()[0];
        EXPECT_EQ(g.text, QStringLiteral("Angegebene Datei ") + QString::fromUtf8(f.name)
                              + QStringLiteral(" nicht gefunden.\rBenutze Standarddatei."));
        EXPECT_EQ(g.stil, plat::vbOKOnly + plat::vbExclamation);
        EXPECT_EQ(g.titel, QStringLiteral("Datei öffnen"));
        EXPECT_EQ(m->Buch().AdressDateiPfad(), prog(QStringLiteral("ruradizo.dat")));
        // A "Datei=" word keeps the file dialog closed at the first paint.
        setzen("AuswahlÖffnen", QStringLiteral("1"));
        m->Form_Paint();
        EXPECT_EQ(dialog.gezeigt, 0);
    }
    EXPECT_EQ(toene.arten.size(), 2u);
}

TEST_F(Lebenslauf, ReadOnlyLocksTheChangingCommandsAndTheEditors)
{
    starten(QStringLiteral("ReadOnly"));
    ASSERT_EQ(NurLesen, 1);
    EXPECT_TRUE(m->Buch().schreibgeschuetzt());
    for (const char* name : {"PulSichern", "PulEnde", "PulEinfügen", "PulAusschneiden", "PulKopieren", "PulAnlegen",
                             "mnuDateiBeschreiben", "mnuDateiHinzufügen"})
        EXPECT_FALSE(befehl(name)->isEnabled()) << name;
    // Submenus and every item in them, so that no shortcut gets through.
    for (QMenu* menue : {m->mnuIndex, m->mnuAdrImport}) {
        EXPECT_FALSE(menue->menuAction()->isEnabled()) << menue->objectName().toStdString();
        for (QAction* a : menue->actions())
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
    for (const char* name : {"PulÖffnen", "PulAbbruch"})
        EXPECT_TRUE(befehl(name)->isEnabled()) << name;
    QAction* ende = m->ToolbarKnopf(QStringLiteral("Ende"));
    EXPECT_TRUE(ende->isEnabled());
    EXPECT_EQ(ende->toolTip(), QStringLiteral("Beendet das Programm"));
    for (int i = 0; i < AnzahlFelder; ++i) {
        const bool gesperrt = i == 11 ? teile(*m).FeldBemerkung()->isReadOnly() : teile(*m).FeldZeile(i)->isReadOnly();
        EXPECT_TRUE(gesperrt) << i;
    }
}

// However a run becomes read-only, its address book refuses to be written;
// a file converted from UTF-8 while it was read counts as changed, yet
// opening another file never offers to save it, and nothing is written.
TEST_F(Lebenslauf, AReadOnlyRunNeverOffersToSaveAConvertedFileNorWritesIt)
{
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QByteArray utf8 = "\xEF\xBB\xBF..Kunden\r\nR\tM\xC3\xBCller\r\n";
    const struct Fall {
        const char* name;
        const char* befehlszeile;
        bool dateiGesperrt;
    } faelle[] = {
        {"the word readonly", "readonly", false},
        {"a write-protected address file", "", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(pfad);
        schreiben(pfad, utf8);
        if (f.dateiGesperrt)
            ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0444), 0);
        plat::startwerteHerstellen();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        skript.leeren();
        m = std::make_unique<Main>();
        skript.meldung(plat::vbOK);
        starten(QString::fromUtf8(f.befehlszeile));
        ASSERT_EQ(NurLesen, 1);
        EXPECT_TRUE(m->Buch().schreibgeschuetzt());
        // The conversion is told without a word of saving.
        ASSERT_EQ(skript.meldungen().size(), 1);
        EXPECT_EQ(skript.meldungen()[0], QStringLiteral("Die Adressdatei »") + pfad
                                             + QStringLiteral("« ist im Zeichensatz UTF-8 geschrieben. Ruradizo hat "
                                                              "sie beim Einlesen in den Zeichensatz seiner "
                                                              "Adressdateien (Windows-1252) umgewandelt."));
        ASSERT_EQ(m->Buch().Ungesichert(), 1);

        // Opening another file goes straight to the file dialog.
        skript.leeren();
        const int vorher = dialog.gezeigt;
        befehl("PulÖffnen")->trigger();
        EXPECT_EQ(skript.meldungen(), QStringList{});
        EXPECT_EQ(dialog.gezeigt, vorher + 1);

        // The save itself writes nothing, and the document still holds the
        // file as it was loaded.
        m->DateiSpeichern();
        EXPECT_EQ(skript.meldungen(), QStringList{});
        EXPECT_EQ(lesen(pfad), utf8);
        EXPECT_EQ(m->Buch().AdressDateiPfad(), pfad);
        EXPECT_EQ(QDir(prog(QString())).entryList({QStringLiteral("*.dat"), QStringLiteral("*.bak"),
                                                   QStringLiteral(".*.rz-*")},
                                                  QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("ruradizo.dat")});
        ::chmod(QFile::encodeName(pfad).constData(), 0644);
    }
}

TEST_F(Lebenslauf, TheTemplateFileShowsOrHidesTheLetterCommand)
{
    // The letter command stands in its menu from the start.
    QAction* brief = m->Befehl(QStringLiteral("mnuBrfAnWord"));
    ASSERT_TRUE(brief);
    starten();
    EXPECT_FALSE(brief->isVisible());
    EXPECT_TRUE(VorlagenIni.isEmpty());

    schreiben(prog(QStringLiteral("vorlagen.ini")), "[Test]\r\n");
    m = std::make_unique<Main>();
    brief = m->Befehl(QStringLiteral("mnuBrfAnWord"));
    starten();
    EXPECT_TRUE(brief->isVisible());
    EXPECT_EQ(VorlagenIni, prog(QStringLiteral("vorlagen.ini")));
}

TEST_F(Lebenslauf, TheFirstPaintOpensTheFileDialogAndTheTipOnce)
{
    setzen("AuswahlÖffnen", QStringLiteral("1"));
    starten();
    m->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.gezeigt, 1);
    // AutoTip is on when missing.
    EXPECT_EQ(tipps, 1);
    // Cancelled: the default file stays open.
    EXPECT_EQ(m->Buch().AdressDateiPfad(), prog(QStringLiteral("ruradizo.dat")));
    m->hide();
    m->show();
    QCoreApplication::processEvents();
    m->Form_Paint();
    EXPECT_EQ(dialog.gezeigt, 1);
    EXPECT_EQ(tipps, 1);

    setzen("AuswahlÖffnen", QStringLiteral("0"));
    setzen("AutoTip", QStringLiteral("0"));
    m = std::make_unique<Main>();
    starten();
    m->Form_Paint();
    EXPECT_EQ(dialog.gezeigt, 1);
    EXPECT_EQ(tipps, 1);
}

TEST_F(Lebenslauf, SaveAndEndWritesEverythingAndEnds)
{
    schreiben(prog(QStringLiteral("ruradizo.dat")), dateiMit({"Erste", "Zweite"}));
    setzen("Adr_Speichern_In", prog(QStringLiteral("uebergabe.txt")));
    setzen("Adr_IniSpeichern_In", prog(QStringLiteral("uebergabe.ini")));
    starten();
    m->ListIndexSetzen(1);
    aendern(QStringLiteral("Geändert"));
    EXPECT_THROW(m->pulEnde_Click(), plat::ProgrammBeendet);

    const QByteArray datei = lesen(prog(QStringLiteral("ruradizo.dat")));
    EXPECT_TRUE(datei.contains(plat::toAnsi(QStringLiteral("\tGeändert\t"))));
    EXPECT_TRUE(datei.contains("\tErste\t"));
    EXPECT_FALSE(QFile::exists(prog(QStringLiteral("ruradizo.BAK"))));
    EXPECT_TRUE(lesen(win(QStringLiteral("DUVAZAZ.INI"))).contains("User_Test_ruradizo_Pos= 1\r\n"));
    EXPECT_EQ(wert("SchriftEin"), QStringLiteral("Arial;9;0;0;0;0;"));
    EXPECT_NE(wert("Form_Höhe"), QStringLiteral("<fehlt>"));
    EXPECT_NE(wert("Stat_RunMinutes"), QStringLiteral("<fehlt>"));
    const QList<QByteArray> zeilen = lesen(prog(QStringLiteral("uebergabe.txt"))).split('\n');
    ASSERT_EQ(zeilen.size(), 25); // 24 lines and the empty rest after the last line end
    EXPECT_EQ(zeilen[1], plat::toAnsi(QStringLiteral("Geändert\r")));
    EXPECT_EQ(IniLesen(prog(QStringLiteral("uebergabe.ini")), QStringLiteral("ZuletztBez"), QStringLiteral("Nachname")),
              QStringLiteral("Geändert"));
}

// Runs a menu item's or toolbar button's command as its trigger does. The
// program ends inside it, and the harness's end is an exception, which must
// not pass through QAction's own code: that is built without exception
// cleanups and would leave a reference behind.
namespace {
void befehlAusfuehren(QAction* a)
{
    emit a->triggered(a->isChecked());
}
} // namespace

TEST_F(Lebenslauf, EachWayToEndInBothModes)
{
    // Trigger, read-only, whether the file and the settings are written.
    struct Fall {
        const char* name;
        std::function<void(Main&)> ausloesen;
        bool nurLesen;
        bool gespeichert;
    } const faelle[] = {
        {"F12", [](Main& w) { befehlAusfuehren(w.PulEnde); }, false, true},
        {"Beenden", [](Main& w) { befehlAusfuehren(w.PulAbbruch); }, false, false},
        {"Beenden, read-only", [](Main& w) { befehlAusfuehren(w.PulAbbruch); }, true, false},
        {"toolbar", [](Main& w) { befehlAusfuehren(w.ToolbarKnopf(QStringLiteral("Ende"))); }, false, true},
        {"toolbar, read-only", [](Main& w) { befehlAusfuehren(w.ToolbarKnopf(QStringLiteral("Ende"))); }, true, false},
        {"close box", [](Main& w) { w.Form_QueryUnload(); }, false, true},
        {"close box, read-only", [](Main& w) { w.Form_QueryUnload(); }, true, false},
    };
    for (const Fall& f : faelle) {
        const QByteArray vorher = dateiMit({"Alt"});
        schreiben(prog(QStringLiteral("ruradizo.dat")), vorher);
        schreiben(win(QStringLiteral("DUVAZAZ.INI")), "[Allgemein]\r\nUser=Test\r\n");
        plat::startwerteHerstellen();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        m = std::make_unique<Main>();
        starten(f.nurLesen ? QStringLiteral("readonly") : QString());
        // The card is changed in both modes; read-only runs never save it.
        aendern(QStringLiteral("Neu"));
        EXPECT_THROW(f.ausloesen(*m), plat::ProgrammBeendet) << f.name;
        const QByteArray nachher = lesen(prog(QStringLiteral("ruradizo.dat")));
        EXPECT_EQ(nachher != vorher, f.gespeichert) << f.name;
        EXPECT_EQ(wert("Form_Weite") != QStringLiteral("<fehlt>"), f.gespeichert) << f.name;
        EXPECT_EQ(wert("User_Test_ruradizo_Pos") != QStringLiteral("<fehlt>"), f.gespeichert) << f.name;
        // Every end adds the run time and clears this user's guard entry.
        EXPECT_NE(wert("Stat_RunMinutes"), QStringLiteral("<fehlt>")) << f.name;
    }
    // F12 is off in read-only mode.
    plat::startwerteHerstellen();
    m = std::make_unique<Main>();
    starten(QStringLiteral("readonly"));
    EXPECT_FALSE(m->PulEnde->isEnabled());
    EXPECT_NO_THROW(m->PulEnde->trigger());
}

TEST_F(Lebenslauf, AFailedWriteKeepsTheProgramAndTheCards)
{
    schreiben(prog(QStringLiteral("ruradizo.dat")), dateiMit({"Alt"}));
    starten();
    aendern(QStringLiteral("Neu"));
    plat::setSchreibStoerung(plat::SchreibStoerung::Schreiben, QStringLiteral("ruradizo.dat"), 5);
    skript.meldung(plat::vbAbort);
    m->pulEnde_Click(); // returns: the program goes on
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Neu"));
    EXPECT_TRUE(lesen(prog(QStringLiteral("ruradizo.dat"))).contains("\tAlt\t"));
    EXPECT_EQ(wert("Form_Weite"), QStringLiteral("<fehlt>"));
    // The idle time-out takes the same road: it does not end either, and
    // counts the idle minutes afresh.
    IniSchreiben(QString(), QString(), QStringLiteral("TimeOut"), QStringLiteral("1"));
    m->ZeitTimeOut_Timer();
    plat::setSchreibStoerung(plat::SchreibStoerung::Schreiben, QStringLiteral("ruradizo.dat"), 5);
    skript.meldung(plat::vbAbort);
    m->ZeitTimeOut_Timer();
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    EXPECT_EQ(LeerlaufMinuten, 0.0f);
    EXPECT_EQ(skript.gezeigt().size(), 2u);
    // Once the disk takes the file again, the next try saves and ends.
    plat::setSchreibStoerung(plat::SchreibStoerung::Keine);
    EXPECT_THROW(m->pulEnde_Click(), plat::ProgrammBeendet);
    EXPECT_TRUE(lesen(prog(QStringLiteral("ruradizo.dat"))).contains("\tNeu\t"));
}

TEST_F(Lebenslauf, F12OnADiskThatRefusesTheFileKeepsEverything)
{
    // The disk takes no more than the limit: the new file is smaller than
    // a buffered writer's 16 KiB, or larger; or the old file itself is too
    // large for its backup copy.
    struct Fall {
        const char* name;
        int alteKarten;
        int bemerkung;      // characters added to the remarks of the card
        rlim_t grenze;
        bool sicherungDa;   // the backup copy could be made
        const char* alteSicherung = nullptr; // a backup of an earlier save lies there
    };
    const Fall faelle[] = {
        {"klein", 20, 6000, 4096, true},
        {"gross", 20, 40000, 20000, true},
        {"Sicherung", 200, 10, 4096, false},
        {"alte Sicherung", 200, 10, 4096, false, "..Vorige Fassung\r\nKarte\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        plat::startwerteHerstellen();
        m = std::make_unique<Main>();
        skript.leeren();
        QFile::remove(prog(QStringLiteral("ruradizo.BAK")));
        if (f.alteSicherung)
            schreiben(prog(QStringLiteral("ruradizo.BAK")), f.alteSicherung);
        QByteArray alt = "..Testdatei\r\n";
        for (int i = 0; i < f.alteKarten; ++i)
            alt += plat::toAnsi(karte(QStringLiteral("Karte %1").arg(i), QString::number(i + 1))) + "\r\n";
        schreiben(prog(QStringLiteral("ruradizo.dat")), alt);
        starten();
        m->FeldTextSetzen(11, QString(f.bemerkung, QLatin1Char('x')));
        m->AdresseUebernehmen(0);
        setzen("TimeOut", QStringLiteral("1"));
        skript.meldung(plat::vbAbort);
        skript.meldung(plat::vbAbort);
        {
            testing_rz::DateiGroessenGrenze grenze(f.grenze);
            EXPECT_NO_THROW(m->PulEnde->trigger()) << "F12 ended the program";
            // The idle time-out takes the same road.
            for (int tick = 0; tick < 4 && skript.gezeigt().size() < 2; ++tick)
                EXPECT_NO_THROW(m->ZeitTimeOut_Timer()) << "the time-out ended the program";
        }
        ASSERT_EQ(skript.gezeigt().size(), 2u);
        for (const auto& g : skript.gezeigt()) {
            // The report names the file it could not write.
            const QString genannt = f.sicherungDa
                ? QStringLiteral("Die Adressdatei »") + prog(QStringLiteral("ruradizo.dat"))
                      + QStringLiteral("« kann nicht geschrieben werden.")
                : QStringLiteral("Die Sicherungskopie »") + prog(QStringLiteral("ruradizo.BAK"))
                      + QStringLiteral("« kann nicht angelegt werden");
            EXPECT_TRUE(g.text.contains(genannt)) << g.text.toStdString();
            EXPECT_TRUE(g.text.startsWith(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten.")));
            EXPECT_TRUE(g.text.contains(QStringLiteral("Datenträger voll (61)"))) << g.text.toStdString();
        }
        EXPECT_EQ(m->Buch().Ungesichert(), 1);
        EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));
        EXPECT_EQ(m->FeldText(11), QString(f.bemerkung, QLatin1Char('x')));
        EXPECT_EQ(lesen(prog(QStringLiteral("ruradizo.dat"))), alt);
        // A copy that failed part-way leaves an older backup as it was.
        EXPECT_EQ(QFile::exists(prog(QStringLiteral("ruradizo.BAK"))), f.sicherungDa || f.alteSicherung);
        if (f.sicherungDa)
            EXPECT_EQ(lesen(prog(QStringLiteral("ruradizo.BAK"))), alt);
        else if (f.alteSicherung)
            EXPECT_EQ(lesen(prog(QStringLiteral("ruradizo.BAK"))), QByteArray(f.alteSicherung));
        EXPECT_EQ(QDir(prog(QString())).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
    }
}

TEST_F(Lebenslauf, AnAddressFileThatIsThereButCannotBeReadIsToldAndNeverWrittenOver)
{
    // A folder in the default file's place; a file named on the command
    // line that the platform cannot read.
    struct Fall {
        const char* name;
        const char* befehlszeile;
        const char* datei;
        const char* nummer;
    };
    const Fall faelle[] = {
        {"Ordner", "", "ruradizo.dat", "(75)"},
        {"Datei=klein", "Datei=klein", "klein.dat", "(70)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        plat::startwerteHerstellen();
        m = std::make_unique<Main>();
        skript.leeren();
        const QString pfad = prog(QString::fromLatin1(f.datei));
        const QByteArray karten = dateiMit({"Alt", "Bleibt"});
        if (QByteArray(f.name) == "Ordner") {
            QDir().mkpath(pfad);
        } else {
            schreiben(pfad, karten);
            plat::setLeseStoerung(QString::fromLatin1(f.datei), 70);
        }
        skript.meldung(plat::vbIgnore);
        starten(QString::fromLatin1(f.befehlszeile));
        plat::setLeseStoerung(QString());
        // One report, with the cause and the file; no "nicht gefunden".
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        const QString bericht = skript.gezeigt()[0].text;
        EXPECT_TRUE(bericht.contains(pfad)) << bericht.toStdString();
        EXPECT_TRUE(bericht.contains(QString::fromLatin1(f.nummer))) << bericht.toStdString();
        EXPECT_TRUE(bericht.contains(QStringLiteral("nicht überschrieben"))) << bericht.toStdString();
        // A read that is denied gets a tip about reading, not about the
        // write protection.
        if (QByteArray(f.nummer) == "(70)")
            EXPECT_TRUE(bericht.endsWith(QStringLiteral("Tip: Haben Sie das Recht, die Datei zu lesen?")))
                << bericht.toStdString();
        EXPECT_EQ(m->Buch().AdressDateiPfad(), pfad);
        // The run goes on, read-only: nothing can be written over the file.
        EXPECT_EQ(NurLesen, 1);
        EXPECT_TRUE(m->Buch().schreibgeschuetzt());
        EXPECT_TRUE(m->windowTitle().endsWith(QStringLiteral(" - nur Leserechte")));
        EXPECT_FALSE(m->PulEnde->isEnabled());
        EXPECT_FALSE(m->PulSichern->isEnabled());
        m->DateiSpeichern();
        EXPECT_THROW(m->Form_QueryUnload(), plat::ProgrammBeendet);
        if (QByteArray(f.name) == "Ordner")
            EXPECT_TRUE(QFileInfo(pfad).isDir());
        else
            EXPECT_EQ(lesen(pfad), karten);
        EXPECT_FALSE(QFile::exists(prog(QStringLiteral("ruradizo.BAK"))));
    }
}

TEST_F(Lebenslauf, WhatAKilledSaveLeftBesideTheFileGoesAtTheStart)
{
    const QByteArray karten = dateiMit({"Alt"});
    schreiben(prog(QStringLiteral("ruradizo.dat")), karten);
    // A save killed before its rename leaves its temporary file, which goes
    // once it is stale; files of the user's own that merely look alike stay,
    // and so does a writer's that is still at work.
    schreiben(prog(QStringLiteral(".ruradizo.dat.rz-Q7x2Lm.tmp")), "..halb\r\n");
    schreiben(prog(QStringLiteral("ruradizo.dat.Q7x2Lm")), "eigene");
    schreiben(prog(QStringLiteral(".notizen.rz-abc123.tmp")), "eigene");
    testing_rz::resteAltern(prog(QString()));
    schreiben(prog(QStringLiteral(".ruradizo.dat.rz-Jetzt1.tmp")), "..wird geschrieben\r\n");
    starten();
    EXPECT_EQ(QDir(prog(QString())).entryList({QStringLiteral("*ruradizo.dat*"), QStringLiteral("*notizen*")},
                                              QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({QStringLiteral(".notizen.rz-abc123.tmp"), QStringLiteral(".ruradizo.dat.rz-Jetzt1.tmp"),
                           QStringLiteral("ruradizo.dat"), QStringLiteral("ruradizo.dat.Q7x2Lm")}));
    EXPECT_EQ(lesen(prog(QStringLiteral("ruradizo.dat"))), karten);
}

TEST_F(Lebenslauf, TheIdleTimeOut)
{
    // Minutes, read-only, ticks after the start, whether the run ends at the
    // last of them.
    struct Fall {
        const char* timeout;
        bool nurLesen;
        int ticks;
        bool endet;
    } const faelle[] = {
        {"1", false, 1, false},  {"1", false, 2, true},   {"10", false, 19, false}, {"10", false, 20, true},
        {"10", true, 40, false}, {"0", false, 40, false}, {"-1", false, 40, false},
        // Reached at the start-up's own tick already: only later ticks end.
        {"0.5", false, 0, false}, {"0.5", false, 1, true},
    };
    for (const Fall& f : faelle) {
        schreiben(win(QStringLiteral("DUVAZAZ.INI")), "[Allgemein]\r\nUser=Test\r\n");
        setzen("TimeOut", QString::fromUtf8(f.timeout));
        plat::startwerteHerstellen();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        m = std::make_unique<Main>();
        EXPECT_NO_THROW(starten(f.nurLesen ? QStringLiteral("readonly") : QString())) << f.timeout;
        bool geendet = false;
        for (int t = 0; t < f.ticks && !geendet; ++t) {
            try {
                m->ZeitTimeOut_Timer();
            } catch (const plat::ProgrammBeendet&) {
                geendet = true;
                EXPECT_EQ(t, f.ticks - 1) << f.timeout << " ended early";
            }
        }
        EXPECT_EQ(geendet, f.endet) << f.timeout << " after " << f.ticks;
        if (geendet)
            EXPECT_NE(wert("Form_Weite"), QStringLiteral("<fehlt>"));
    }
}

TEST_F(Lebenslauf, ATimeOutEnteredWhileRunningCountsFromTheNextTick)
{
    starten();
    m->ZeitTimeOut_Timer();
    setzen("TimeOut", QStringLiteral("1"));
    // Showing a card counts as activity.
    m->AdresseAnzeigen();
    EXPECT_EQ(LeerlaufMinuten, 0.0f);
    m->ZeitTimeOut_Timer();
    EXPECT_THROW(m->ZeitTimeOut_Timer(), plat::ProgrammBeendet);
}

TEST_F(Lebenslauf, ReadOnlyWritesNoneOfTheWindowsSettings)
{
    starten(QStringLiteral("readonly"));
    m->OptionenSichern();
    EXPECT_EQ(wert("SchriftEin"), QStringLiteral("<fehlt>"));
    EXPECT_EQ(wert("Form_Höhe"), QStringLiteral("<fehlt>"));
}

TEST_F(Lebenslauf, SettingsValuesTooLargeToHoldStartRunAndEndTheProgram)
{
    const char* const schluessel[] = {
        "TimeOut",       "AutoTip",        "AuswahlÖffnen",   "SchriftBackCol", "Form_Höhe",
        "Form_Weite",    "Form_Links",     "Form_Oben",       "Stat_Starts",    "Stat_RunMinutes",
        "OrtAusPlz",     "AutoFormatTrim", "AutoFormatUCase", "User_Test_ruradizo_Pos",
    };
    for (const QString& eingabe : testing_rz::grosseZahlen()) {
        SCOPED_TRACE(eingabe.left(12).toStdString());
        const bool zahl = eingabe == QLatin1String("1e308");
        schreiben(win(QStringLiteral("DUVAZAZ.INI")), "[Allgemein]\r\nUser=Test\r\n");
        for (const char* k : schluessel)
            setzen(k, eingabe);
        setzen("SchriftStd", QStringLiteral("Arial;") + eingabe + QStringLiteral(";0;0;0;") + eingabe);
        plat::startwerteHerstellen();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        m = std::make_unique<Main>();
        tipps = 0;
        dialog.gezeigt = 0;
        starten();
        m->show();
        QCoreApplication::processEvents();
        // Only 1e308 is a number other than 0: the file dialog and the tip.
        EXPECT_EQ(dialog.gezeigt, zahl ? 1 : 0);
        EXPECT_EQ(tipps, zahl ? 1 : 0);
        // A start count that is no number of starts begins again.
        EXPECT_EQ(wert("Stat_Starts"), QStringLiteral("1"));
        // No time-out: none at all, or more minutes than ever pass.
        for (int t = 0; t < 3; ++t)
            EXPECT_NO_THROW(m->ZeitTimeOut_Timer());
        EXPECT_THROW(m->pulEnde_Click(), plat::ProgrammBeendet);
        EXPECT_NE(wert("Stat_RunMinutes"), QString());
    }
    EXPECT_TRUE(skript.gezeigt().empty());
}

namespace {

struct stat lstatVon(const QString& p)
{
    struct stat st {};
    ::lstat(QFile::encodeName(p).constData(), &st);
    return st;
}

} // namespace

TEST_F(Lebenslauf, AnythingButARegularFileAtTheAddressFileIsToldAndNeverReplaced)
{
    // A link to a stick that is not there, a FIFO, a link to a device: the
    // start tells why in German and runs read-only; nothing is read from
    // it, waited for, or put in its place, also not at the end of the run.
    struct Fall {
        const char* name;
        const char* ziel;   // a link to this; "" a link to nothing; nullptr a FIFO
        const char* grund;
    };
    const Fall faelle[] = {
        {"Verknüpfung ins Leere", "", "Ziel der Verknüpfung nicht gefunden (53)."},
        {"FIFO", nullptr, "Keine gewöhnliche Datei (ein Gerät, eine Pipe oder Ähnliches) (75)."},
        {"Gerät", "geraet", "Keine gewöhnliche Datei (ein Gerät, eine Pipe oder Ähnliches) (75)."},
    };
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QString stick = prog(QStringLiteral("Stick/ruradizo.dat"));
    // A null device of the test's own: never the system's.
    const bool geraet = testing_rz::geraetAnlegen(prog(QStringLiteral("geraet")), 3);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.ziel && *f.ziel && !geraet)
            continue;
        plat::startwerteHerstellen();
        m = std::make_unique<Main>();
        skript.leeren();
        QFile::remove(pfad);
        const QString ziel = !f.ziel ? QString() : *f.ziel ? prog(QString::fromUtf8(f.ziel)) : stick;
        if (f.ziel)
            ASSERT_EQ(::symlink(QFile::encodeName(ziel).constData(), QFile::encodeName(pfad).constData()), 0);
        else
            ASSERT_EQ(::mkfifo(QFile::encodeName(pfad).constData(), 0644), 0);
        const struct stat vorher = lstatVon(pfad);
        skript.meldung(plat::vbIgnore);
        {
            testing_rz::FifoFrist frist(pfad);
            starten();
            EXPECT_FALSE(frist.ausgeloest()) << "the start waited at the FIFO";
        }
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        const QString bericht = skript.gezeigt()[0].text;
        EXPECT_TRUE(bericht.startsWith(QStringLiteral("Es ist ein Fehler aufgetreten.\r\nDie Adressdatei »") + pfad
                                       + QStringLiteral("« kann nicht gelesen werden; sie wird nicht überschrieben.")))
            << bericht.toStdString();
        EXPECT_TRUE(bericht.contains(QString::fromUtf8(f.grund))) << bericht.toStdString();
        EXPECT_EQ(NurLesen, 1);
        EXPECT_TRUE(m->Buch().schreibgeschuetzt());
        EXPECT_TRUE(m->windowTitle().endsWith(QStringLiteral(" - nur Leserechte")));
        EXPECT_EQ(m->ListCount(), 0);
        m->DateiSpeichern();
        EXPECT_THROW(m->Form_QueryUnload(), plat::ProgrammBeendet);
        const struct stat nachher = lstatVon(pfad);
        EXPECT_EQ(nachher.st_mode, vorher.st_mode);
        EXPECT_EQ(nachher.st_ino, vorher.st_ino);
        if (f.ziel)
            EXPECT_EQ(QFile::symLinkTarget(pfad), ziel);
        EXPECT_FALSE(QFile::exists(stick));
        EXPECT_EQ(QDir(prog(QString())).entryList({QStringLiteral("*ruradizo*")}, QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("ruradizo.dat")});
    }
}

TEST_F(Lebenslauf, F12KeepsOwnerGroupModeAclAttributesAndEveryNameOfTheFile)
{
    // Another user's file with an ACL and an attribute (root gives the new
    // file all of it), and the same with a second name (written in place,
    // so that both names show the saved cards).
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QString zweiter = prog(QStringLiteral("Kunden.dat"));
    for (bool hartVerknuepft : {false, true}) {
        SCOPED_TRACE(hartVerknuepft);
        plat::startwerteHerstellen();
        m = std::make_unique<Main>();
        skript.leeren();
        QFile::remove(pfad);
        QFile::remove(zweiter);
        const QByteArray alt = dateiMit({"Alt", "Bleibt"});
        schreiben(pfad, alt);
        if (!testing_rz::fremdeDateiMachen(pfad))
            GTEST_SKIP() << "needs root and a file system with ACLs and user attributes";
        if (hartVerknuepft)
            ASSERT_TRUE(testing_rz::zweitenNamenGeben(pfad, zweiter));
        const struct stat vorher = lstatVon(pfad);
        const QByteArray acl = testing_rz::attribut(pfad, "system.posix_acl_access");
        starten();
        aendern(QStringLiteral("Neu"));
        EXPECT_THROW(m->pulEnde_Click(), plat::ProgrammBeendet);
        EXPECT_TRUE(skript.gezeigt().empty());
        EXPECT_EQ(lesen(pfad), nachAenderung(alt));
        const struct stat nachher = lstatVon(pfad);
        EXPECT_EQ(nachher.st_uid, testing_rz::kFremderEigentuemer);
        EXPECT_EQ(nachher.st_gid, testing_rz::kFremdeGruppe);
        EXPECT_EQ(nachher.st_mode, vorher.st_mode);
        EXPECT_EQ(testing_rz::attribut(pfad, "system.posix_acl_access"), acl);
        EXPECT_EQ(testing_rz::attribut(pfad, "user.herkunft"), QByteArray("Kundenstamm"));
        if (hartVerknuepft) {
            EXPECT_EQ(nachher.st_ino, vorher.st_ino);
            EXPECT_EQ(lesen(zweiter), nachAenderung(alt));
        }
        EXPECT_EQ(QDir(prog(QString())).entryList({QStringLiteral("*.BAK"), QStringLiteral("*.tmp"), QStringLiteral("*.alt")},
                                                  QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

TEST_F(Lebenslauf, ABackupThatIsALinkIsReplacedNeverWrittenThrough)
{
    // ruradizo.BAK leads to a file elsewhere, to a device or to nothing:
    // the save's backup takes its name, what it led to stays. Saved whole,
    // and with a write that fails, where the backup stays and the report
    // names the file and where its old content lies.
    QDir().mkpath(prog(QStringLiteral("anderswo")));
    const QString fremd = prog(QStringLiteral("anderswo/wichtig.txt"));
    schreiben(fremd, "bleibt");
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QString bak = prog(QStringLiteral("ruradizo.BAK"));
    const QByteArray alt = dateiMit({"Alt", "Bleibt"});
    const QString geraet = prog(QStringLiteral("geraet"));
    QStringList ziele{fremd, prog(QStringLiteral("Stick/weg.BAK"))};
    if (testing_rz::geraetAnlegen(geraet, 3))
        ziele << geraet;
    for (const QString& ziel : ziele) {
        for (bool gelingt : {true, false}) {
            SCOPED_TRACE(ziel.toStdString() + (gelingt ? " gelingt" : " scheitert"));
            plat::startwerteHerstellen();
            m = std::make_unique<Main>();
            skript.leeren();
            schreiben(pfad, alt);
            QFile::remove(bak);
            ASSERT_EQ(::symlink(QFile::encodeName(ziel).constData(), QFile::encodeName(bak).constData()), 0);
            starten();
            aendern(QStringLiteral("Neu"));
            if (!gelingt) {
                plat::setSchreibStoerung(plat::SchreibStoerung::Schreiben, QStringLiteral("ruradizo.dat"), 5);
                skript.meldung(plat::vbAbort);
            }
            m->DateiSpeichern();
            EXPECT_EQ(lesen(fremd), QByteArray("bleibt"));
            if (ziel == geraet)
                EXPECT_TRUE(S_ISCHR(lstatVon(geraet).st_mode));
            EXPECT_FALSE(QFile::exists(prog(QStringLiteral("Stick/weg.BAK"))));
            if (gelingt) {
                EXPECT_TRUE(skript.gezeigt().empty());
                EXPECT_EQ(lesen(pfad), nachAenderung(alt));
                EXPECT_FALSE(QFileInfo::exists(bak) || QFileInfo(bak).isSymLink());
                continue;
            }
            EXPECT_EQ(lesen(pfad), alt);
            EXPECT_FALSE(QFileInfo(bak).isSymLink());
            EXPECT_EQ(lesen(bak), alt);
            ASSERT_EQ(skript.gezeigt().size(), 1u);
            EXPECT_EQ(skript.gezeigt()[0].text,
                      QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten.\r\nDie Adressdatei »") + pfad
                          + QStringLiteral("« kann nicht geschrieben werden. Ihre bisherige Fassung liegt in »") + bak
                          + QStringLiteral("«.\r\n\r\nDatenträger voll (61)."));
            EXPECT_EQ(m->Buch().Ungesichert(), 1);
        }
    }
}

TEST_F(Lebenslauf, AFolderThatTakesNoFileMakesTheRunReadOnlyAndAnUnreadableFileGetsAReadTip)
{
    // As an ordinary user (the child of alsAndererBenutzer): the program
    // folder takes no new file from that user, while the address file is
    // open to writing; or the folder is open and the file cannot be read.
    // What was shown goes to a file the test reads afterwards.
    struct Fall {
        const char* name;
        QFile::Permissions ordner;
        QFile::Permissions datei;
        const char* gesagt;
    };
    const auto rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                    | QFile::WriteOther;
    const auto rx = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                    | QFile::ExeOther;
    const Fall faelle[] = {
        {"Ordner gesperrt", rx, rw, "dürfen Sie keine Dateien anlegen"},
        {"Datei nicht lesbar", rx | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther,
         QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther, "Tip: Haben Sie das Recht, die Datei zu lesen?"},
    };
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QByteArray karten = dateiMit({"Alt", "Bleibt"});
    testing_rz::fuerAlleOeffnen(win(QString()));
    QFile::setPermissions(win(QStringLiteral("DUVAZAZ.INI")), rw);
    schreiben(prog(QStringLiteral("ZivEroro.Ini")), "[Allgemein]\r\nNoInstanceWatch=1\r\nNoZivEroro=1\r\n");
    QFile::setPermissions(prog(QStringLiteral("ZivEroro.Ini")), rw);
    const QString bericht = win(QStringLiteral("gezeigt.txt"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        plat::startwerteHerstellen();
        m = std::make_unique<Main>();
        skript.leeren();
        QFile::setPermissions(prog(QString()), rx | QFile::WriteOwner);
        schreiben(pfad, karten);
        QFile::setPermissions(pfad, f.datei);
        QFile::setPermissions(prog(QString()), f.ordner);
        const int ergebnis = testing_rz::alsAndererBenutzer([&] {
            skript.meldung(plat::vbOK);
            starten();
            const int nurLesen = NurLesen;
            QFile aus(bericht);
            if (aus.open(QIODevice::WriteOnly))
                aus.write(skript.meldungen().join(QStringLiteral("\n---\n")).toUtf8());
            aus.close();
            m->DateiSpeichern();
            try {
                m->Form_QueryUnload();
            } catch (const plat::ProgrammBeendet&) {
                return nurLesen == 1 ? 0 : 1;
            }
            return 2;
        });
        QFile::setPermissions(prog(QString()), rx | QFile::WriteOwner);
        QFile::setPermissions(pfad, rw);
        EXPECT_EQ(ergebnis, 0) << "1: not read-only, 2: did not end";
        const QString gezeigt = QString::fromUtf8(lesen(bericht));
        EXPECT_EQ(gezeigt.count(QStringLiteral("---")), 0) << "one message only: " << gezeigt.toStdString();
        EXPECT_TRUE(gezeigt.contains(QString::fromUtf8(f.gesagt))) << gezeigt.toStdString();
        if (QByteArray(f.name) == "Ordner gesperrt")
            EXPECT_TRUE(gezeigt.startsWith(QStringLiteral("Im Ordner »") + prog(QString()).chopped(1) + QStringLiteral("«")))
                << gezeigt.toStdString();
        EXPECT_EQ(lesen(pfad), karten);
        EXPECT_EQ(QDir(prog(QString())).entryList({QStringLiteral("*ruradizo*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("ruradizo.dat")});
    }
}

TEST_F(Lebenslauf, AFileAnotherRunSavedMeanwhileIsNeverWrittenOverUnasked)
{
    // How the save comes, the answer to the question (0: nobody can be
    // asked), whether the run ends, and where this run's cards went.
    enum Ziel { Daneben, Ueberschrieben, Ungespeichert };
    struct Fall {
        const char* name;
        std::function<void(Main&)> ausloesen;
        int antwort;
        bool endet;
        Ziel ziel;
    };
    const auto f12 = [](Main& w) { befehlAusfuehren(w.PulEnde); };
    const auto zeitAus = [](Main& w) {
        w.ZeitTimeOut_Timer();
        w.ZeitTimeOut_Timer();
    };
    const Fall faelle[] = {
        {"F12, Ja", f12, plat::vbYes, true, Daneben},
        {"F12, Nein", f12, plat::vbNo, true, Ueberschrieben},
        {"F12, Abbrechen", f12, plat::vbCancel, false, Ungespeichert},
        {"F12, box closed", f12, 0, false, Ungespeichert},
        {"Ctrl+S, Ja", [](Main& w) { befehlAusfuehren(w.PulSichern); }, plat::vbYes, false, Daneben},
        {"idle time-out", zeitAus, -1, true, Daneben},
        {"signal or session end", [](Main& w) { w.endeVonAussen(); }, -1, true, Daneben},
    };
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QString kopie = prog(QStringLiteral("ruradizo_Kopie.dat"));
    const QByteArray anderer = dateiMit({"Alt", "Vom anderen Lauf"});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(kopie);
        neuerLaufMitAenderung(dateiMit({"Alt"}), QStringLiteral("Meins"));
        // The other run saves first.
        schreiben(pfad, anderer);
        if (f.antwort >= 0)
            skript.meldung(f.antwort);
        if (f.antwort == plat::vbYes)
            skript.meldung(plat::vbOK);
        bool geendet = false;
        try {
            f.ausloesen(*m);
        } catch (const plat::ProgrammBeendet&) {
            geendet = true;
        }
        EXPECT_EQ(geendet, f.endet);
        EXPECT_TRUE(skript.alleVerbraucht());

        const auto& gezeigt = skript.gezeigt();
        if (f.antwort >= 0) {
            ASSERT_GE(gezeigt.size(), 1u);
            EXPECT_EQ(gezeigt[0].text,
                      QStringLiteral("Die Adressdatei »") + pfad
                          + QStringLiteral("« ist verändert worden, seit Sie sie geöffnet haben, wohl von einem "
                                           "anderen Programmlauf (auf einem anderen Bildschirm oder Rechner).\r\n\r\n"
                                           "Wählen Sie, ob Sie\r\n\r\n* Ja, Ihre Ruradizo unter dem neuen Namen "
                                           "»ruradizo_Kopie.dat« speichern (beide Dateien bleiben erhalten)\r\n\r\n"
                                           "* Nein, die Datei überschreiben (die Änderungen des anderen gehen "
                                           "verloren)\r\n\r\n* Abbrechen, jetzt nicht speichern\r\n\r\nwollen. Wenn "
                                           "Sie unschlüssig sind, drücken Sie nur Enter."));
            EXPECT_EQ(gezeigt[0].stil, plat::vbYesNoCancel + plat::vbExclamation);
            EXPECT_EQ(gezeigt[0].titel, QStringLiteral("Ruradizo meldet geänderte Datei"));
        }
        if (f.antwort == plat::vbYes) {
            ASSERT_EQ(gezeigt.size(), 2u);
            EXPECT_EQ(gezeigt[1].text,
                      QStringLiteral("Ihre Ruradizo sind in »") + kopie + QStringLiteral("« gespeichert.\r\n\r\n»")
                          + pfad
                          + QStringLiteral("« bleibt, wie der andere Programmlauf sie gespeichert hat. Sie arbeiten "
                                           "jetzt mit »ruradizo_Kopie.dat« weiter."));
        }
        if (f.antwort < 0)
            EXPECT_TRUE(gezeigt.empty());

        const QByteArray datei = lesen(pfad);
        EXPECT_EQ(datei.contains("\tMeins\t"), f.ziel == Ueberschrieben);
        if (f.ziel != Ueberschrieben)
            EXPECT_EQ(datei, anderer);
        EXPECT_EQ(QFile::exists(kopie), f.ziel == Daneben);
        if (f.ziel == Daneben) {
            const QByteArray meine = lesen(kopie);
            EXPECT_TRUE(meine.startsWith("..Testdatei\r\n"));
            EXPECT_TRUE(meine.contains("\tMeins\t"));
            EXPECT_FALSE(meine.contains("Vom anderen Lauf"));
        }
        EXPECT_FALSE(QFile::exists(prog(QStringLiteral("ruradizo.BAK"))));
        EXPECT_FALSE(QFile::exists(prog(QStringLiteral("ruradizo_Kopie.BAK"))));
        if (!geendet)
            EXPECT_EQ(m->Buch().Ungesichert(), f.ziel == Ungespeichert ? 1 : 0);
        // Only an end that could not ask leaves a note for the next start.
        EXPECT_EQ(wert("User_Test_Daneben"), f.antwort < 0 ? QStringLiteral("ruradizo_Kopie.dat") : QStringLiteral("<fehlt>"));
    }
}

TEST_F(Lebenslauf, AfterSavingBesideTheRunWorksOnItsOwnFile)
{
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QString kopie = prog(QStringLiteral("ruradizo_Kopie.dat"));
    schreiben(pfad, dateiMit({"Alt"}));
    // A name already taken beside it is not written over either.
    schreiben(kopie, "..Schon da\r\n");
    starten();
    aendern(QStringLiteral("Erste"));
    schreiben(pfad, dateiMit({"Anders"}));
    skript.meldung(plat::vbYes);
    skript.meldung(plat::vbOK);
    m->PulSichern_Click();
    const QString kopie2 = prog(QStringLiteral("ruradizo_Kopie2.dat"));
    EXPECT_EQ(m->Buch().AdressDateiPfad(), kopie2);
    EXPECT_EQ(lesen(kopie), QByteArray("..Schon da\r\n"));
    // The next saves go there without a question, as long as nobody else
    // writes that file.
    aendern(QStringLiteral("Zweite"));
    m->PulSichern_Click();
    EXPECT_TRUE(lesen(kopie2).contains("\tZweite\t"));
    EXPECT_EQ(lesen(pfad), dateiMit({"Anders"}));
    EXPECT_EQ(skript.gezeigt().size(), 2u);

    // Written again with the same bytes, or gone: nothing of anybody's is
    // lost, so nothing is asked.
    schreiben(kopie2, lesen(kopie2));
    aendern(QStringLiteral("Dritte"));
    m->PulSichern_Click();
    EXPECT_TRUE(lesen(kopie2).contains("\tDritte\t"));
    QFile::remove(kopie2);
    aendern(QStringLiteral("Vierte"));
    m->PulSichern_Click();
    EXPECT_TRUE(lesen(kopie2).contains("\tVierte\t"));
    EXPECT_EQ(skript.gezeigt().size(), 2u);
}

TEST_F(Lebenslauf, TheNextStartTellsWhereTheCardsOfAnEndThatCouldNotAskWent)
{
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    schreiben(pfad, dateiMit({"Alt"}));
    starten();
    aendern(QStringLiteral("Meins"));
    schreiben(pfad, dateiMit({"Anders"}));
    EXPECT_THROW(m->endeVonAussen(), plat::ProgrammBeendet);

    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        skript.leeren();
        if (lauf == 1)
            skript.meldung(plat::vbOK);
        plat::startwerteHerstellen();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        m = std::make_unique<Main>();
        starten();
        // Told once; the run itself works on the file it was started with.
        ASSERT_EQ(skript.gezeigt().size(), lauf == 1 ? 1u : 0u);
        EXPECT_EQ(m->Buch().AdressDateiPfad(), pfad);
        if (lauf == 1) {
            const auto& g = skript.gezeigt()[0];
            EXPECT_EQ(g.text, QStringLiteral("Beim letzten Ende von Ruradizo war die Adressdatei »ruradizo.dat« seit "
                                             "dem Laden von einem anderen Programmlauf verändert worden. Damit nichts "
                                             "verloren geht, wurde sie nicht überschrieben: Ihre Ruradizo von damals "
                                             "liegen in »ruradizo_Kopie.dat« im Programmordner."));
            EXPECT_EQ(g.titel, QStringLiteral("Ruradizo meldet geänderte Datei"));
            EXPECT_EQ(g.stil, plat::vbOKOnly + plat::vbExclamation);
        }
    }
}

TEST_F(Lebenslauf, TheClockTickKeepsTheGuardEntryAlive)
{
    starten();
    const QString ziv = prog(QStringLiteral("ZivEroro.Ini"));
    EXPECT_EQ(IniLesen(ziv, QStringLiteral("UserJetzt"), QStringLiteral("Lebenszeichen")),
              QStringLiteral("12.12.2026 10:30:00"));
    // Six hours of 30-second ticks: the entry never looks left behind.
    for (int tick = 0; tick < 6 * 120; ++tick) {
        plat::uhrVorstellen(30 * 1000);
        m->ZeitTimeOut_Timer();
    }
    EXPECT_EQ(IniLesen(ziv, QStringLiteral("UserJetzt"), QStringLiteral("User")), QStringLiteral("Test"));
    EXPECT_EQ(IniLesen(ziv, QStringLiteral("UserJetzt"), QStringLiteral("Seit")), QStringLiteral("12.12.2026 10:30:00"));
    EXPECT_EQ(IniLesen(ziv, QStringLiteral("UserJetzt"), QStringLiteral("Lebenszeichen")),
              QStringLiteral("12.12.2026 16:30:00"));
}

TEST_F(Lebenslauf, AnEndRequestWhileASavesBoxIsOpenAnswersItForNobodyAndTheRunEnds)
{
    // The idle time-out's save meets a full disk (its report), F12 and
    // Ctrl+S meet a file another run saved (the question): the request comes
    // while the box is open, the box gives nobody's answer, the cards go
    // beside the file, and the run ends, also after a second request.
    enum class Box { Voll, Geaendert };
    struct Fall {
        const char* name;
        Box box;
        std::function<void(Main&)> ausloesen;
        int anfragen;
    };
    const Fall faelle[] = {
        {"idle time-out, full-disk report", Box::Voll,
         [](Main& w) {
             for (int tick = 0; tick < 4; ++tick)
                 w.ZeitTimeOut_Timer();
         },
         1},
        {"F12, full-disk report, two requests", Box::Voll, [](Main& w) { befehlAusfuehren(w.PulEnde); }, 2},
        {"F12, changed-file question", Box::Geaendert, [](Main& w) { befehlAusfuehren(w.PulEnde); }, 1},
        {"Ctrl+S, changed-file question, two requests", Box::Geaendert,
         [](Main& w) {
             befehlAusfuehren(w.PulSichern);
             // The end comes once the save is through and the loop runs.
             QCoreApplication::processEvents();
         },
         2},
    };
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QString kopie = prog(QStringLiteral("ruradizo_Kopie.dat"));
    const QString bak = prog(QStringLiteral("ruradizo.BAK"));
    const QByteArray alt = dateiMit({"Alt"});
    const QByteArray anderer = dateiMit({"Alt", "Vom anderen Lauf"});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const QString& weg : {kopie, bak})
            QFile::remove(weg);
        neuerLaufMitAenderung(alt, QStringLiteral("Neu"));
        if (f.box == Box::Geaendert)
            schreiben(pfad, anderer);

        std::optional<testing_rz::DateiGroessenGrenze> grenze;
        if (f.box == Box::Voll)
            grenze.emplace(rlim_t(alt.size()) + 8);
        // The request runs inside the box, as the signal's notifier runs
        // inside its loop; the box then gives an answer nobody chose.
        skript.meldung(plat::vbRetry);
        testing_rz::BeiOffenerBox box(skript);
        box.vorher = [&] {
            // Room again: only the answer decides where the cards go.
            grenze.reset();
            for (int i = 0; i < f.anfragen; ++i) {
                plat::niemandDaSetzen();
                m->endeVonAussen();
            }
        };
        plat::setDialoge(&box);
        bool geendet = false;
        try {
            f.ausloesen(*m);
        } catch (const plat::ProgrammBeendet& e) {
            geendet = e.code == 0;
        }
        plat::setDialoge(&skript);
        EXPECT_TRUE(geendet);

        // One box, shown before the request; none after it.
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        EXPECT_EQ(skript.gezeigt()[0].titel, f.box == Box::Voll ? QStringLiteral("Fehler in Ruradizo")
                                                                : QStringLiteral("Ruradizo meldet geänderte Datei"));
        EXPECT_EQ(lesen(pfad), f.box == Box::Voll ? alt : anderer);
        // Every card of this run, byte for byte.
        EXPECT_EQ(lesen(kopie), nachAenderung(alt));
        EXPECT_EQ(lesen(bak), f.box == Box::Voll ? alt : QByteArray());
        EXPECT_EQ(QFile::exists(bak), f.box == Box::Voll);
        EXPECT_EQ(wert("User_Test_Daneben"), QStringLiteral("ruradizo_Kopie.dat"));
        EXPECT_EQ(wert("User_Test_DanebenWeil"), f.box == Box::Voll ? QStringLiteral("Schreibfehler") : QString());
    }
}

TEST_F(Lebenslauf, NobodyThereAnswersEveryKindOfBoxWithTheAnswerThatLeavesIt)
{
    struct Fall {
        int stil;
        int antwort;
    } const faelle[] = {
        {plat::vbOKOnly + plat::vbInformation, plat::vbOK},
        {plat::vbOKCancel, plat::vbCancel},
        {plat::vbAbortRetryIgnore + plat::vbDefaultButton3, plat::vbAbort},
        {plat::vbYesNoCancel + plat::vbDefaultButton1, plat::vbCancel},
        {plat::vbYesNo + plat::vbQuestion, plat::vbNo},
        {plat::vbRetryCancel, plat::vbCancel},
    };
    plat::niemandDaSetzen();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.stil);
        EXPECT_EQ(plat::MsgBox(QStringLiteral("Frage"), f.stil, QStringLiteral("Titel")), f.antwort);
    }
    EXPECT_EQ(plat::InputBox(QStringLiteral("Name"), QStringLiteral("Titel"), QStringLiteral("Vorgabe")), QString());
    // Not one was shown.
    EXPECT_TRUE(skript.gezeigt().empty());
}

namespace {
// Whole cards with their index, as the address book writes them (the
// shorter cards of testing_rz::vieleKarten carry no index).
QByteArray vieleKarten(const char* name, int anzahl)
{
    QByteArray b = "..Testdatei\r\n";
    for (int i = 1; i <= anzahl; ++i) {
        AdressFelder f;
        f[0] = QStringLiteral("R");
        f[1] = QString::fromLatin1(name) + QString::number(i);
        f[IndexFeld] = QString::number(i);
        b += plat::toAnsi(SatzBilden(f)) + "\r\n";
    }
    return b;
}
} // namespace

TEST_F(Lebenslauf, AnEndFromOutsideThatCanSaveNowhereShowsTheReportAfterwardsAndTheRunStaysWithItsCards)
{
    // Neither the file nor a file beside it takes the cards (a real
    // file-size limit). The request from outside returns without a box;
    // the report comes from the event loop; a second request while it is
    // open closes it unanswered and tries again; with room, Wiederholen
    // saves and ends.
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QString kopie = prog(QStringLiteral("ruradizo_Kopie.dat"));
    const QByteArray alt = vieleKarten("Alt", 40);
    neuerLaufMitAenderung(alt, QStringLiteral("Neu"));
    std::optional<testing_rz::DateiGroessenGrenze> grenze;
    grenze.emplace(rlim_t(alt.size()) + 8);

    plat::niemandDaSetzen();
    EXPECT_NO_THROW(m->endeVonAussen()) << "the run ended and lost its cards";
    EXPECT_TRUE(skript.gezeigt().empty()) << "a box inside the request from outside";
    EXPECT_FALSE(plat::niemandDa());

    // The report, a second request while it is open, the report again:
    // Abbrechen; then, with room, Wiederholen.
    int boxen = 0;
    testing_rz::BeiOffenerBox box(skript);
    box.vorher = [&] {
        ++boxen;
        if (boxen == 1) {
            plat::niemandDaSetzen();
            m->endeVonAussen();
        }
        if (boxen == 3)
            grenze.reset();
    };
    plat::setDialoge(&box);
    const auto ereignisse = [&] {
        bool geendet = false;
        try {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        } catch (const plat::ProgrammBeendet& e) {
            geendet = e.code == 0;
        }
        return geendet;
    };
    skript.meldung(plat::vbRetry); // nobody's answer: the box was closed
    skript.meldung(plat::vbAbort);
    EXPECT_FALSE(ereignisse());
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    for (const auto& g : skript.gezeigt()) {
        EXPECT_EQ(g.titel, QStringLiteral("Fehler in Ruradizo"));
        EXPECT_EQ(g.stil & 7, plat::vbAbortRetryIgnore);
        EXPECT_TRUE(g.text.startsWith(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten.\r\nDie Adressdatei »")
                                      + pfad + QStringLiteral("« kann nicht geschrieben werden.")))
            << g.text.toStdString();
        EXPECT_TRUE(g.text.contains(QStringLiteral("Ruradizo sollte beendet werden; die Adressdatei »") + pfad
                                    + QStringLiteral("« konnte aber nicht gespeichert werden, auch nicht daneben. "
                                                     "Ruradizo läuft mit den Ruradizo dieses Laufs weiter.")))
            << g.text.toStdString();
        EXPECT_TRUE(g.text.contains(QStringLiteral("Datenträger voll (61).")));
    }
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Neu"));
    EXPECT_EQ(lesen(pfad), alt);
    EXPECT_FALSE(QFile::exists(kopie));
    EXPECT_EQ(QDir(prog(QString())).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());

    // Once more from outside: the report comes again, this time the user
    // has made room and chooses Wiederholen.
    plat::niemandDaSetzen();
    EXPECT_NO_THROW(m->endeVonAussen());
    skript.meldung(plat::vbRetry);
    EXPECT_TRUE(ereignisse());
    plat::setDialoge(&skript);
    EXPECT_EQ(skript.gezeigt().size(), 3u);
    EXPECT_EQ(lesen(pfad), nachAenderung(alt));
    EXPECT_FALSE(QFile::exists(kopie));
}

TEST_F(Lebenslauf, TheReportOfAnEndThatCanSaveNowhereSaysWhatItsOwnButtonsDoAndNothingElse)
{
    // The step that failed is told, with what its own box's buttons would
    // have done left out: the report shown has other buttons. A real
    // file-size limit, below the backup or only below the file.
    const QByteArray alt = vieleKarten("Alt", 40);
    struct Fall {
        const char* name;
        rlim_t grenze;
        QString schritt;
    } const faelle[] = {
        {"the backup", rlim_t(alt.size() / 2),
         QStringLiteral("Die Sicherungskopie »") + prog(QStringLiteral("ruradizo.BAK"))
             + QStringLiteral("« kann nicht angelegt werden; »") + prog(QStringLiteral("ruradizo.dat"))
             + QStringLiteral("« bleibt, wie es ist.")},
        {"the file", rlim_t(alt.size()) + 8,
         QStringLiteral("Die Adressdatei »") + prog(QStringLiteral("ruradizo.dat"))
             + QStringLiteral("« kann nicht geschrieben werden.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const QString& d : QDir(prog(QString())).entryList({QStringLiteral("ruradizo*")}, QDir::Files))
            QFile::remove(prog(d));
        neuerLaufMitAenderung(alt, QStringLiteral("Neu"));
        std::optional<testing_rz::DateiGroessenGrenze> grenze;
        grenze.emplace(f.grenze);
        plat::niemandDaSetzen();
        m->endeVonAussen();
        ASSERT_TRUE(skript.gezeigt().empty());
        skript.meldung(plat::vbAbort);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        grenze.reset();
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        const QString text = skript.gezeigt()[0].text;
        EXPECT_TRUE(text.contains(f.schritt)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("~~Wiederholen: noch einmal speichern und beenden.~Abbrechen oder "
                                                 "Ignorieren: weiterarbeiten und später speichern.~~Datenträger "
                                                 "voll (61).")
                                      .replace(u'~', QStringLiteral("\r\n"))))
            << text.toStdString();
        for (const char* knopf : {"Wiederholen", "Abbrechen", "Ignorieren"})
            EXPECT_EQ(text.count(QString::fromLatin1(knopf)), 1) << knopf << ": " << text.toStdString();
        EXPECT_EQ(m->Buch().Ungesichert(), 1);
    }
}

TEST_F(Lebenslauf, AWriteInPlaceKilledHalfWayIsTakenBackBeforeTheFileIsLoadedOrSaved)
{
    // At the start, at Ctrl+L, at a save that finds the journal, at "Anlegen"
    // onto the file and at "Hinzufügen" of it (with another file open): the
    // old content goes back first, the user is told, and the backup that
    // the save makes is the old file, never the mixture. No way reads the
    // mixed bytes.
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QString journal = prog(QStringLiteral(".ruradizo.dat.rz-journal"));
    const QByteArray alt = vieleKarten("Alt", 300);
    const QByteArray neu = vieleKarten("Neu", 300);
    const QString titel = QStringLiteral("Ruradizo meldet abgebrochenes Speichern");
    enum class Wann { Start, Oeffnen, Speichern, Anlegen, Hinzufuegen };
    struct Waehlen final : DateiDialog {
        void zeigen(FileKanal& kanal) override { kanal.Bezeichnung = QStringLiteral("ruradizo.dat"); }
    } waehlen;
    const QByteArray andere = dateiMit({"Andere"});
    for (const Wann wann : {Wann::Start, Wann::Oeffnen, Wann::Speichern, Wann::Anlegen, Wann::Hinzufuegen}) {
        SCOPED_TRACE(int(wann));
        plat::startwerteHerstellen();
        m = std::make_unique<Main>();
        skript.leeren();
        for (const QString& d : QDir(prog(QString())).entryList({QStringLiteral("*ruradizo*")},
                                                                QDir::Files | QDir::Hidden))
            QFile::remove(prog(d));
        QFile::remove(prog(QStringLiteral("Kunden.dat")));
        schreiben(pfad, alt);
        ASSERT_TRUE(testing_rz::zweitenNamenGeben(pfad, prog(QStringLiteral("Kunden.dat"))));
        const bool anderOffen = wann == Wann::Anlegen || wann == Wann::Hinzufuegen;
        if (anderOffen)
            schreiben(prog(QStringLiteral("andere.dat")), andere);
        if (wann != Wann::Start) {
            starten(anderOffen ? QStringLiteral("Datei=andere") : QString());
            ASSERT_EQ(skript.gezeigt().size(), 0u);
        }
        ASSERT_TRUE(testing_rz::schreibenGetoetet(pfad, neu));
        ASSERT_TRUE(QFile::exists(journal));
        ASSERT_NE(lesen(pfad), alt);
        skript.meldung(plat::vbOK);
        if (wann == Wann::Start) {
            starten();
        } else if (wann == Wann::Oeffnen || anderOffen) {
            setDateiDialog(&waehlen);
            if (wann == Wann::Oeffnen)
                m->PulÖffnen_Click();
            else if (wann == Wann::Anlegen)
                m->PulAnlegen_Click();
            else
                m->mnuDateiHinzufügen_Click();
            setDateiDialog(&dialog);
        } else {
            aendern(QStringLiteral("Geändert"));
            // The write itself fails, so that the backup it made stays.
            plat::setSchreibStoerung(plat::SchreibStoerung::Schreiben, QStringLiteral("ruradizo.dat"), 5);
            skript.meldung(plat::vbAbort);
            m->DateiSpeichern();
        }
        ASSERT_GE(skript.gezeigt().size(), 1u);
        const auto& hinweis = skript.gezeigt()[0];
        EXPECT_EQ(hinweis.titel, titel);
        EXPECT_TRUE(hinweis.text.contains(QStringLiteral("mitten im Schreiben abgebrochen"))) << hinweis.text.toStdString();
        EXPECT_TRUE(hinweis.text.contains(pfad)) << hinweis.text.toStdString();
        EXPECT_FALSE(QFile::exists(journal));
        EXPECT_EQ(lesen(prog(QStringLiteral("Kunden.dat"))), lesen(pfad));
        if (wann == Wann::Speichern) {
            EXPECT_EQ(lesen(pfad), alt);
            EXPECT_EQ(lesen(prog(QStringLiteral("ruradizo.BAK"))), alt);
            EXPECT_EQ(m->Buch().Ungesichert(), 1);
            plat::setSchreibStoerung(plat::SchreibStoerung::Keine);
            continue;
        }
        const QByteArray karten = alt.mid(alt.indexOf('\n') + 1);
        const QByteArray liste = plat::toAnsi(m->Buch().Adressen()->zeilen().join(QStringLiteral("\r\n"))) + "\r\n";
        if (wann == Wann::Hinzufuegen) {
            // The open file's card, then every card of the old version.
            EXPECT_EQ(lesen(pfad), alt);
            EXPECT_EQ(liste, andere.mid(andere.indexOf('\n') + 1) + karten);
            EXPECT_EQ(lesen(prog(QStringLiteral("andere.dat"))), andere);
            continue;
        }
        if (wann == Wann::Anlegen) {
            // The old version with one empty card more, loaded.
            EXPECT_EQ(lesen(pfad), alt + plat::toAnsi(Adressdatei::LeereZeile) + "\r\n");
            EXPECT_EQ(m->Buch().AdressDateiPfad(), pfad);
            EXPECT_TRUE(liste.startsWith(karten));
            EXPECT_EQ(m->Buch().Adressen()->zeilen().size(), 301);
            continue;
        }
        // Loaded whole: every card of the old file in the list.
        EXPECT_EQ(m->Buch().Ungesichert(), 0);
        ASSERT_EQ(m->Buch().Adressen()->zeilen().size(), 300);
        EXPECT_EQ(lesen(pfad), alt);
        EXPECT_EQ(liste, karten);
    }
}

TEST_F(Lebenslauf, AJournalThatCannotBePutBackLoadsNothingAndWritesNothing)
{
    // A journal that is not whole (its sums don't match its content).
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QByteArray karten = dateiMit({"Bleibt"});
    schreiben(pfad, karten);
    struct stat st {};
    ::lstat(QFile::encodeName(pfad).constData(), &st);
    const QString journal = prog(QStringLiteral(".ruradizo.dat.rz-journal"));
    const QByteArray geplant = QByteArray("RZJ1 ") + QByteArray::number(quint64(st.st_dev)) + ' '
                               + QByteArray::number(quint64(st.st_ino)) + " 3 x 3 y\nabc";
    schreiben(journal, geplant);
    skript.meldung(plat::vbAbort);
    starten();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    const QString bericht = skript.gezeigt()[0].text;
    EXPECT_TRUE(bericht.contains(QStringLiteral("nicht zurückgeschrieben werden kann"))) << bericht.toStdString();
    EXPECT_TRUE(bericht.contains(journal)) << bericht.toStdString();
    EXPECT_EQ(m->Buch().Adressen()->zeilen().size(), 0);
    EXPECT_EQ(NurLesen, 1);
    EXPECT_TRUE(m->Buch().schreibgeschuetzt());
    m->DateiSpeichern();
    EXPECT_EQ(lesen(pfad), karten);
    EXPECT_EQ(lesen(journal), geplant);
}

TEST_F(Lebenslauf, ACopyThatAnEarlierVersionsKilledWriteLeftIsGivenAVisibleNameAndTold)
{
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    schreiben(pfad, dateiMit({"Jetzt"}));
    const QByteArray kopie = dateiMit({"Vorher", "Auch"});
    schreiben(prog(QStringLiteral(".ruradizo.dat.rz-Ab12Cd.alt")), kopie);
    skript.meldung(plat::vbOK);
    starten();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    const QString hinweis = skript.gezeigt()[0].text;
    const QString neu = prog(QStringLiteral("ruradizo_Kopie.dat"));
    EXPECT_TRUE(hinweis.contains(QStringLiteral("Sie liegt jetzt in »") + neu + QStringLiteral("«")))
        << hinweis.toStdString();
    EXPECT_EQ(lesen(neu), kopie);
    EXPECT_FALSE(QFile::exists(prog(QStringLiteral(".ruradizo.dat.rz-Ab12Cd.alt"))));
    EXPECT_EQ(m->Buch().Adressen()->zeilen().size(), 1);
}

TEST_F(Lebenslauf, ABackupThatCannotBeMadeIsReportedWithKeepingTheFileAsTheDefault)
{
    // A folder at the backup's name: Enter keeps the file as it is; each
    // button says what it does; only Ignore writes without a backup.
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QByteArray karten = dateiMit({"Alt"});
    struct Fall {
        const char* name;
        int antwort;
        bool geschrieben;
    } const faelle[] = {{"Abbrechen", plat::vbAbort, false}, {"Ignorieren", plat::vbIgnore, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        plat::startwerteHerstellen();
        m = std::make_unique<Main>();
        skript.leeren();
        schreiben(pfad, karten);
        QDir().mkpath(prog(QStringLiteral("ruradizo.BAK")));
        starten();
        aendern(QStringLiteral("Neu"));
        skript.meldung(f.antwort);
        m->DateiSpeichern();
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        const auto& bericht = skript.gezeigt()[0];
        EXPECT_EQ(bericht.stil & 0x300, plat::vbDefaultButton1) << "Enter must keep the file";
        EXPECT_EQ(bericht.stil & 0xF, plat::vbAbortRetryIgnore);
        for (const QString& satz :
             {QStringLiteral("Abbrechen: jetzt nicht speichern; »") + pfad
                  + QStringLiteral("« bleibt, wie es ist, und Ihre Änderungen bleiben im Programm."),
              QStringLiteral("Wiederholen: die Sicherungskopie noch einmal anlegen."),
              QStringLiteral("Ignorieren: ohne Sicherungskopie speichern.")})
            EXPECT_TRUE(bericht.text.contains(satz)) << bericht.text.toStdString();
        EXPECT_EQ(lesen(pfad), f.geschrieben ? nachAenderung(karten) : karten);
        EXPECT_EQ(m->Buch().Ungesichert(), f.geschrieben ? 0 : 1);
        EXPECT_TRUE(QFileInfo(prog(QStringLiteral("ruradizo.BAK"))).isDir());
    }
}

TEST_F(Lebenslauf, AJournalWhoseFileWasReplacedSinceKeepsItsOldContentBesideAndIsTold)
{
    // After the kill, the half-written file was replaced by another one (a
    // copy from elsewhere): that one is loaded as it is, and the old content
    // of the journal lies under a name of its own beside it.
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QByteArray alt = vieleKarten("Alt", 200);
    ASSERT_TRUE(
        testing_rz::schreibenGetoetet(pfad, alt, prog(QStringLiteral("Kunden.dat")), vieleKarten("Neu", 200)));
    QFile::remove(pfad);
    const QByteArray ersatz = dateiMit({"Ersatz"});
    schreiben(pfad, ersatz);
    skript.meldung(plat::vbOK);
    starten();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    const QString abgelegt = prog(QStringLiteral("ruradizo_Kopie.dat"));
    EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("liegt jetzt in »") + abgelegt + QStringLiteral("«")))
        << skript.gezeigt()[0].text.toStdString();
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizo meldet abgebrochenes Speichern"));
    EXPECT_EQ(lesen(abgelegt), alt);
    EXPECT_EQ(lesen(pfad), ersatz);
    EXPECT_EQ(m->Buch().Adressen()->zeilen().size(), 1);
    EXPECT_FALSE(QFile::exists(prog(QStringLiteral(".ruradizo.dat.rz-journal"))));
}
