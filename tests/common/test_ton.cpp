// Sounds and help.
#include "common/fehler.h"
#include "common/programm.h"
#include "common/dateihilfen.h"
#include "common/ton.h"
#include "platform/help.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/sound.h"
#include "support/umgebung.h"

#include <QDir>

namespace {

// Fixture for the sound and help tests: it names the program Ruradizo and makes a temporary folder
// current, so files looked up relative to the current folder are the test's own.
class TonTest : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        m_vorher = QDir::currentPath();
        ASSERT_TRUE(m_cwd.isValid());
        // The previous folder is kept in m_vorher and restored in TearDown, so later tests start
        // where they expect.
        QDir::setCurrent(m_cwd.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(m_vorher);
        // Puts the harness's recording sound output back, because some tests install a local one
        // that no longer exists once they end.
        plat::setToene(&toene);
        Umgebung::TearDown();
    }
    QString cwd(const QString& name) const { return m_cwd.path() + QLatin1Char('/') + name; }

    // Replaces WIN.INI with a [Sounds] section made of the given lines.
    void winIni(const QByteArray& sounds) { schreiben(win("WIN.INI"), "[Sounds]\r\n" + sounds); }

private:
    QTemporaryDir m_cwd;
    QString m_vorher;
};

TEST_F(TonTest, PieptoeneNurBeiGenauerSchreibweiseOhneWinIni)
{
    schreiben(cwd("ding.wav"), "RIFF");
    // Lists the question event under two spellings, so only the name lookup decides which rows
    // reach the file.
    winIni("SystemQuestion=ding.wav,Frage\r\nsystemquestion=ding.wav,Frage\r\n");
    // The six system event names, spelled exactly, each beep with a fixed kind followed by a stop,
    // without reading WIN.INI.
    const std::pair<const char*, QStringList> faelle[] = {
        {"#RingOut", {"piep 48", "stopp"}},
        {"#RingIn", {"piep 32", "stopp"}},
        {"#SystemExclamation", {"piep 48", "stopp"}},
        {"#SystemQuestion", {"piep 32", "stopp"}},
        {"#SystemHand", {"piep 16", "stopp"}},
        {"#SystemAsterisk", {"piep 64", "stopp"}},
        // Another spelling is an event of WIN.INI: its file, before the comma.
        {"#systemquestion", {"spiel ding.wav"}},
    };
    for (const auto& [name, erwartet] : faelle) {
        SCOPED_TRACE(name);
        // Cleared for each row, so only the events of that one call are compared.
        toene.ereignisse.clear();
        TonAusgeben(QString::fromLatin1(name));
        EXPECT_EQ(toene.ereignisse, erwartet);
    }
}

TEST_F(TonTest, DateienSpielenNurWennSieDaSind)
{
    schreiben(cwd("da.wav"), "RIFF");
    schreiben(prog("Sgn_Jo.Wav"), "RIFF");
    winIni("Leer=\r\nFehlt=weg.wav,Beschreibung\r\n");
    // A plain name plays only when its file exists, either relative to the current folder or as a
    // full path. Empty names, wildcards and missing files only stop, as do events with an empty
    // value, a missing file or no entry.
    const std::pair<QString, QString> faelle[] = {
        {prog("Sgn_Jo.Wav"), QStringLiteral("spiel ") + prog("Sgn_Jo.Wav")},
        {QStringLiteral("da.wav"), QStringLiteral("spiel da.wav")},
        {QString(), QStringLiteral("stopp")},
        {QStringLiteral("d?.wav"), QStringLiteral("stopp")},
        {QStringLiteral("*.wav"), QStringLiteral("stopp")},
        {QStringLiteral("fehlt.wav"), QStringLiteral("stopp")},
        {QStringLiteral("#Leer"), QStringLiteral("stopp")},
        {QStringLiteral("#Fehlt"), QStringLiteral("stopp")},
        {QStringLiteral("#Unbekannt"), QStringLiteral("stopp")},
    };
    for (const auto& [name, erwartet] : faelle) {
        SCOPED_TRACE(name.toStdString());
        toene.ereignisse.clear();
        TonAusgeben(name);
        EXPECT_EQ(toene.ereignisse, QStringList{erwartet});
    }
    // None of these cases shows a message.
    EXPECT_TRUE(skript.gezeigt().empty());
}

// A sound output whose beep fails a number of times.
class KaputterTon : public testing_rz::TonAufnahme {
public:
    // Number of beeps still to fail; each failure counts it down, and after that beeps are
    // recorded as usual.
    int fehlschlaege = 1;
    int nummer = 70;
    void piepen(int art) override
    {
        if (fehlschlaege > 0) {
            --fehlschlaege;
            // The runtime error number decides how TonAusgeben treats the failure: 70 is reported,
            // 76 is not (see the tests below).
            throw plat::RtError(nummer);
        }
        TonAufnahme::piepen(art);
    }
};

TEST_F(TonTest, FehlerDerTonausgabeVerlassenNurDieTonausgabe)
{
    struct Fall {
        const char* name;
        int antwort;
        QStringList danach;  // what the sound output did after the failure
    };
    const Fall faelle[] = {
        // The report's own "#SystemHand" plays first, then the routine goes on
        // by the answer.
        {"Abbrechen", plat::vbAbort, {"piep 16", "stopp"}},
        {"Wiederholen", plat::vbRetry, {"piep 16", "stopp", "piep 48", "stopp"}},
        {"Ignorieren", plat::vbIgnore, {"piep 16", "stopp", "stopp"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        KaputterTon ton;
        // Installed for this row only and replaced at the end of the loop body, before ton goes
        // out of scope.
        plat::setToene(&ton);
        skript.leeren();
        // Queues the answer the error message will receive.
        skript.meldung(f.antwort);
        // Abort must not end the program: the harness's terminator would throw.
        EXPECT_NO_THROW(TonAusgeben(QStringLiteral("#SystemExclamation")));
        EXPECT_EQ(skript.meldungen(),
                  QStringList{"Fehler bei Tonausgabe\r\n\r\nZugriff verweigert (70).\r\n\r\n"
                              "Tip: Ist der Schreibschutz entfernt?"});
        // With fehlschlaege at 1, only the first beep of #SystemExclamation fails, so the report's
        // own beep and a retried beep both succeed.
        EXPECT_EQ(ton.ereignisse, f.danach);
        plat::setToene(&toene);
    }
}

TEST_F(TonTest, PfadNichtGefundenUndDauerndeFehlerBleibenStill)
{
    KaputterTon ton;
    // Error 76 is dropped without a message, and the failed beep leaves no event.
    ton.nummer = 76;
    plat::setToene(&ton);
    TonAusgeben(QStringLiteral("#SystemHand"));
    EXPECT_TRUE(skript.gezeigt().empty());
    EXPECT_TRUE(ton.ereignisse.isEmpty());

    // A beep that always fails is reported by the outer call only, never
    // again from inside its own report.
    ton.nummer = 70;
    ton.fehlschlaege = 1000;
    skript.meldung(plat::vbRetry);
    skript.meldung(plat::vbAbort);
    TonAusgeben(QStringLiteral("#SystemHand"));
    // The report's own beep fails as well but is swallowed. Retry repeats the failing beep, which
    // brings a second report, and its Abort ends the routine: two messages in all.
    EXPECT_EQ(skript.gezeigt().size(), 2u);
}

TEST_F(TonTest, HilfedateiWirdInDenFuenfOrdnernGesucht)
{
    // Five files spread over the searched folders. beide.hlp lies in both the current and the
    // program folder, to show which of the two is searched first.
    QDir(win(QString())).mkpath(QStringLiteral("tools"));
    schreiben(win("tools/Nur.Hlp"), "x");
    schreiben(prog("Ruradizo.HLP"), "x");
    schreiben(prog("beide.hlp"), "x");
    schreiben(cwd("beide.hlp"), "x");
    schreiben(win("Fenster.hlp"), "x");

    // The search leaves whatever mouse pointer was set before it.
    plat::setMauszeiger(plat::vbHourglass);
    // Found as it lies on disk, whatever case the caller used.
    EXPECT_EQ(HilfeDateiSuchen(QStringLiteral("ruradizo.hlp")), prog("Ruradizo.HLP"));
    EXPECT_EQ(plat::mauszeiger(), plat::vbHourglass);
    plat::setMauszeiger(plat::vbDefault);
    // The current folder comes before the program folder.
    EXPECT_EQ(HilfeDateiSuchen(QStringLiteral("beide.hlp")), cwd("beide.hlp"));
    EXPECT_EQ(HilfeDateiSuchen(QStringLiteral("FENSTER.HLP")), win("Fenster.hlp"));
    EXPECT_EQ(HilfeDateiSuchen(QStringLiteral("nur.hlp")), win("tools/Nur.Hlp"));
    EXPECT_EQ(HilfeDateiSuchen(QStringLiteral("fehlt.hlp")), QString());
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
}

TEST_F(TonTest, HilfeUndWerbungGehenAnDieHilfeOderMelden)
{
    schreiben(prog("Ruradizo.hlp"), "x");
    // A found file goes to the help viewer as the path on disk with command 1 and the given
    // context number, recorded as path|1|200.
    HilfeZeigen(QStringLiteral("ruradizo.hlp"), 200);
    EXPECT_EQ(hilfe, QStringList{prog("Ruradizo.hlp") + QStringLiteral("|1|200")});

    skript.meldung(plat::vbOK);
    // A missing file brings an exclamation beep and a message of style 48, titled with the program
    // name, that lists the five folders in search order.
    HilfeZeigen(QStringLiteral("Fehlt.hlp"), 200);
    EXPECT_EQ(toene.ereignisse, QStringList({"piep 48", "stopp"}));
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    // What is missing and every folder it was looked for in, in order.
    EXPECT_EQ(skript.gezeigt()[0].text,
              QStringLiteral("Kann die Hilfe »fehlt.hlp« nicht finden.\r\n\r\nGesucht in:\r\n") + cwd(QString()).chopped(1)
                  + QStringLiteral("\r\n") + prog(QString()).chopped(1) + QStringLiteral("\r\n") + win(QString()).chopped(1)
                  + QStringLiteral("\r\n") + SystemVerzeichnis() + QStringLiteral("\r\n") + win(QStringLiteral("tools"))
                  + QStringLiteral("\r\n\r\nDie Hilfedatei wird mit dem Programm nicht mitgeliefert; wer sie hat, legt "
                                   "sie in einen dieser Ordner."));
    EXPECT_EQ(skript.gezeigt()[0].stil, 48);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizo"));

    skript.meldung(plat::vbOK);
    WerbungZeigen();
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_EQ(skript.gezeigt()[1].text, QStringLiteral("Kann leider keine Werbung finden!"));
    EXPECT_EQ(skript.gezeigt()[1].stil, 48);

    hilfe.clear();
    // Werbung.HLP is looked for among the help folders and opened with command 3 and context 0,
    // the same call the contents use.
    schreiben(win("Werbung.HLP"), "x");
    WerbungZeigen();
    EXPECT_EQ(hilfe, QStringList{win("Werbung.HLP") + QStringLiteral("|3|0")});

    // The contents, as the help menu shows them.
    hilfe.clear();
    HilfeInhaltZeigen(QStringLiteral("ruradizo.hlp"));
    EXPECT_EQ(hilfe, QStringList{prog("Ruradizo.hlp") + QStringLiteral("|3|0")});
    skript.meldung(plat::vbOK);
    HilfeInhaltZeigen(QStringLiteral("Fehlt.hlp"));
    ASSERT_EQ(skript.gezeigt().size(), 3u);
    // A missing file gives the contents command the same message that HilfeZeigen shows.
    EXPECT_EQ(skript.gezeigt()[2].text, skript.gezeigt()[0].text);
}

// A help file that is there goes to the desktop's handler for its kind; a
// desktop without one for it says so, naming the file.
TEST_F(TonTest, HilfeDieDerDesktopNichtZeigtWirdGemeldet)
{
    schreiben(prog("Ruradizo.hlp"), "x");
    // With no help viewer set, the found file goes to the desktop's opener, recorded as "öffne"
    // plus the path. The reason the opener gives follows the message's first line after a blank
    // line.
    plat::setHilfeAnzeige({});
    prozesse.oeffnenGrund = QStringLiteral("Auf diesem Desktop ist kein Programm dafür eingerichtet.");
    skript.meldung(plat::vbOK);
    HilfeZeigen(QStringLiteral("ruradizo.hlp"), 400);
    EXPECT_EQ(prozesse.ereignisse, QStringList{QStringLiteral("öffne ") + prog("Ruradizo.hlp")});
    EXPECT_EQ(skript.meldungen(),
              QStringList{QStringLiteral("»") + prog("Ruradizo.hlp") + QStringLiteral("« konnte nicht geöffnet werden.\r\n\r\n"
                                                                                   "Auf diesem Desktop ist kein Programm dafür "
                                                                                   "eingerichtet.")});
}

} // namespace
