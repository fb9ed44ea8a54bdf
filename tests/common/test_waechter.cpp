// The user name, the read-only decision and the start guards.
#include "common/ini.h"
#include "common/programm.h"
#include "common/waechter.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/terminate.h"
#include "support/umgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace {

// The variables the user name may come from, in any spelling.
const char* const kNamensVariablen[] = {"user", "userid", "station", "username"};

// Shared fixture for the user-name, read-only and start-guard tests. The settings files it reads
// and writes live in the harness's program and Windows folders, reached through prog() and win().
class WaechterTest : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        // The program name shows up in message titles and in the instance guard, so every test
        // starts with the same one.
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        // An empty command line keeps NurLesenPruefen from finding the read-only word unless a
        // test sets it.
        Z::setBefehlszeile(QString());
        // The environment of the test run must not give a user name.
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Compares every variable of the test run, in any case, with the listed names. Each match
        // is saved in m_env and removed, so BenutzerName finds only what a test sets.
        for (const QString& k : env.keys())
            for (const char* v : kNamensVariablen)
                if (k.compare(QLatin1String(v), Qt::CaseInsensitive) == 0) {
                    m_env.append({k.toLocal8Bit(), env.value(k).toLocal8Bit()});
                    qunsetenv(k.toLocal8Bit().constData());
                }
        // The current folder is a folder inside a folder of the test's own,
        // so that both places of READONLY.TXT are ours.
        ASSERT_TRUE(m_eltern.isValid());
        // aktuell becomes the current folder, so both the current folder and its parent are
        // temporary and disappear with m_eltern.
        QDir(m_eltern.path()).mkdir(QStringLiteral("aktuell"));
        m_vorher = QDir::currentPath();
        QDir::setCurrent(m_eltern.path() + QStringLiteral("/aktuell"));
    }
    void TearDown() override
    {
        QDir::setCurrent(m_vorher);
        // Removes every spelling the tests set (all upper case, all lower case and the mixed User,
        // Station and Username), so no name leaks into the next test. Then the variables that
        // SetUp removed come back.
        for (const char* v : kNamensVariablen) {
            qunsetenv(QByteArray(v).toUpper().constData());
            qunsetenv(v);
        }
        qunsetenv("User");
        qunsetenv("Station");
        qunsetenv("Username");
        for (const auto& [k, w] : m_env)
            qputenv(k.constData(), w);
        Umgebung::TearDown();
    }

    QString aktuell(const QString& name) const { return m_eltern.path() + QStringLiteral("/aktuell/") + name; }
    QString eltern(const QString& name) const { return m_eltern.path() + QLatin1Char('/') + name; }

    // Path of ZivEroro.Ini in the program folder, where NetzWache keeps its entries.
    QString ziv() const { return prog(QStringLiteral("ZivEroro.Ini")); }
    // Gives <fehlt> for an absent key, so an empty value and a missing key read differently.
    QString zivLesen(const char* abschnitt, const char* schluessel) const
    {
        return IniLesen(ziv(), QString::fromLatin1(abschnitt), QString::fromLatin1(schluessel),
                        QStringLiteral("<fehlt>"));
    }
    void benutzerSpeichern(const QString& name)
    {
        // An empty file name writes the name into the default settings file, which the tests find
        // as DUVAZAZ.INI in the Windows folder.
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), name);
    }

private:
    QTemporaryDir m_eltern;
    QString m_vorher;
    // Name and value of each variable removed in SetUp, restored in TearDown.
    QList<std::pair<QByteArray, QByteArray>> m_env;
};

// ---------------------------------------------------------------------------
// BenutzerName

TEST_F(WaechterTest, GespeicherterNameWirdGekuerztUndGrossGeschriebenAberNichtUmgeschrieben)
{
    benutzerSpeichern(QStringLiteral("mustermann"));
    const QByteArray vorher = lesen(win("DUVAZAZ.INI"));
    // On reading, the stored value is cut to seven characters and capitalised (mustermann gives
    // Musterm). The byte comparison after it shows nothing is written back.
    EXPECT_EQ(BenutzerName(), QStringLiteral("Musterm"));
    EXPECT_EQ(lesen(win("DUVAZAZ.INI")), vorher);
}

TEST_F(WaechterTest, NameAusUmgebungOderWinIniWirdGespeichert)
{
    struct Fall {
        const char* variable;  // nullptr: none, DefName of WIN.INI instead
        const char* wert;
        const char* name;
    };
    // A variable's value is trimmed, capitalised and cut to seven characters (emilia-lotta gives
    // Emilia-) before being stored under Allgemein/User. When no variable is set, DefName from [MS
    // User Info] in WIN.INI is used the same way.
    const Fall faelle[] = {
        {"USER", "petra", "Petra"},        // the variable "User" in any spelling
        {"USERID", "  karl  ", "Karl"},
        {"Station", "emilia-lotta", "Emilia-"},
        {"USERNAME", "fritz", "Fritz"},
        {nullptr, "  hugo  ", "Hugo"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        // Removing the settings file clears the name stored by the previous row.
        QFile::remove(win("DUVAZAZ.INI"));
        if (f.variable)
            qputenv(f.variable, f.wert);
        else
            schreiben(win("WIN.INI"), QByteArray("[MS User Info]\r\nDefName=") + f.wert + "\r\n");
        EXPECT_EQ(BenutzerName(), QString::fromLatin1(f.name));
        EXPECT_EQ(IniLesen(QString(), QStringLiteral("Allgemein"), QStringLiteral("User")),
                  QString::fromLatin1(f.name));
        if (f.variable)
            qunsetenv(f.variable);
    }

    // "User" comes before "Username"; once stored, the environment no longer
    // counts.
    QFile::remove(win("DUVAZAZ.INI"));
    qputenv("User", "anna");
    qputenv("Username", "zora");
    EXPECT_EQ(BenutzerName(), QStringLiteral("Anna"));
    qputenv("User", "bernd");
    // Once Anna is stored, a changed variable is ignored.
    EXPECT_EQ(BenutzerName(), QStringLiteral("Anna"));
}

TEST_F(WaechterTest, OhneQuelleWirdGefragtBisEinBrauchbarerNameKommt)
{
    // Queued answers are taken in order. Cancel, an empty answer and blanks only bring the
    // question again. A name with =, brackets or ; is refused with a message that must be answered
    // before the next question.
    skript.eingabe(std::nullopt);                       // Cancel
    skript.eingabe(QString());                          // nothing
    skript.eingabe(QStringLiteral("   "));              // blanks only
    skript.eingabe(QStringLiteral("a=b"));              // would break the keys
    skript.meldung(plat::vbOK);
    skript.eingabe(QStringLiteral("[x]"));
    skript.meldung(plat::vbOK);
    skript.eingabe(QStringLiteral("ab;c"));
    skript.meldung(plat::vbOK);
    skript.eingabe(QStringLiteral("jürgen lang"));      // kept as typed, cut to 7

    // A typed name keeps its case. Its first seven characters, "jürgen ", end in a blank that is
    // trimmed away.
    EXPECT_EQ(BenutzerName(), QStringLiteral("jürgen"));
    EXPECT_EQ(IniLesen(QString(), QStringLiteral("Allgemein"), QStringLiteral("User")),
              QStringLiteral("jürgen"));

    int fragen = 0;
    for (const auto& g : skript.gezeigt()) {
        if (g.art != QLatin1String("InputBox"))
            continue;
        ++fragen;
        EXPECT_EQ(g.titel, QStringLiteral("Benutzername"));
        EXPECT_EQ(g.text, QStringLiteral("Wählen Sie bitte einen Benutzernamen aus. Dieser darf bis zu 7 "
                                         "Zeichen lang sein."));
    }
    // Seven questions for seven answers, and three refusals. Each question brings one beep of kind
    // 32.
    EXPECT_EQ(fragen, 7);
    EXPECT_EQ(skript.meldungen().size(), 3);
    EXPECT_EQ(toene.ereignisse.count(QStringLiteral("piep 32")), 7);
}

// A typed name that the settings file cannot hold whole is told once, and
// the run goes on with the name as it was stored.
TEST_F(WaechterTest, EinGetippterNameMitZeichenDieDieDateiNichtHaeltWirdGesagt)
{
    skript.eingabe(QStringLiteral("Ωmega"));
    skript.meldung(plat::vbOK);
    // Ω cannot be stored, so the file holds ? in its place, and the name returned is the stored
    // one. The single message names the character and its code point.
    EXPECT_EQ(BenutzerName(), QStringLiteral("?mega"));
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].startsWith(
        QStringLiteral("Diese Zeichen kann die Einstellungsdatei nicht speichern: »Ω« (U+03A9).")))
        << skript.meldungen()[0].toStdString();
    // The message carries the same title as the question.
    EXPECT_EQ(skript.gezeigt().back().titel, QStringLiteral("Benutzername"));
}

// The name is cut at 7 characters, a character beyond 16 bits ("𝄞") being
// one: it is kept whole, and the settings file stores it as "?", named, or
// it is left out whole.
TEST_F(WaechterTest, DerNameWirdNachSiebenGanzenZeichenGekuerzt)
{
    // One character outside 16 bits, taking two UTF-16 units in a QString, yet counting as one of
    // the seven.
    const QString schluessel = QStringLiteral("\U0001D11E");
    struct Fall {
        const char* variable; // nullptr: typed
        QString wert;
        QString name;
        bool gesagt;
    } const faelle[] = {
        {nullptr, QStringLiteral("abcdef") + schluessel + QStringLiteral("x"), QStringLiteral("abcdef?"), true},
        {"USER", QStringLiteral("abcdefg") + schluessel, QStringLiteral("Abcdefg"), false},
    };
    // Typed, "abcdef" plus the clef plus x: the clef is the seventh character, kept whole, stored
    // as ? and named in a message. From USER, "abcdefg" already fills seven characters, so the
    // clef is left out and nothing needs saying.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert.toStdString());
        QFile::remove(win("DUVAZAZ.INI"));
        skript.leeren();
        if (f.variable)
            qputenv(f.variable, f.wert.toUtf8());
        else
            skript.eingabe(f.wert);
        if (f.gesagt)
            skript.meldung(plat::vbOK);
        EXPECT_EQ(BenutzerName(), f.name);
        EXPECT_EQ(IniLesen(QString(), QStringLiteral("Allgemein"), QStringLiteral("User")), f.name);
        ASSERT_EQ(skript.meldungen().size(), f.gesagt ? 1 : 0);
        if (f.gesagt)
            EXPECT_TRUE(skript.meldungen()[0].startsWith(QStringLiteral("Diese Zeichen kann die Einstellungsdatei "
                                                                        "nicht speichern: »")
                                                         + schluessel + QStringLiteral("« (U+1D11E).")))
                << skript.meldungen()[0].toStdString();
        if (f.variable)
            qunsetenv(f.variable);
    }
}

// ---------------------------------------------------------------------------
// NurLesenPruefen

TEST_F(WaechterTest, NurLesenDurchBefehlszeile)
{
    // The word readonly anywhere in the command line, in any case and even inside another word,
    // makes the run read-only. "read only" with a blank does not.
    const std::pair<const char*, int> faelle[] = {
        {"Datei=Kunden READONLY", 1}, {"/nichtreadonlyhier", 1}, {"Datei=Kunden", 0}, {"read only", 0}};
    for (const auto& [zeile, erwartet] : faelle) {
        SCOPED_TRACE(zeile);
        NurLesen = 1;  // decided afresh
        Z::setBefehlszeile(QString::fromLatin1(zeile));
        NurLesenPruefen();
        EXPECT_EQ(NurLesen, erwartet);
    }
}

TEST_F(WaechterTest, NurLesenDurchDieErsteDatDatei)
{
    const auto schuetzen = [](const QString& pfad) {
        // Leaves read permission only, for owner and group, so the file counts as write-protected.
        ASSERT_TRUE(QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    };
    NurLesenPruefen();
    // Without any .dat file in the program folder, nothing makes the run read-only.
    EXPECT_EQ(NurLesen, 0) << "no .dat file";

    // Only the first listed file counts.
    schreiben(prog("a.dat"), "..\r\n");
    schreiben(prog("b.dat"), "..\r\n");
    // Only b.dat is protected. a.dat is listed first and is writable, so the run stays writable.
    schuetzen(prog("b.dat"));
    NurLesenPruefen();
    EXPECT_EQ(NurLesen, 0);

    schuetzen(prog("a.dat"));
    NurLesenPruefen();
    EXPECT_EQ(NurLesen, 1);
}

TEST_F(WaechterTest, NurLesenDurchMarkierungsdateiMitIhremText)
{
    struct Fall {
        const char* name;
        QByteArray hier;    // READONLY.TXT in the current folder (empty: none)
        QByteArray drueber; // in its parent
        QString meldung;    // "" = no message
    };
    // Longer than the 600 characters the message shows before it cuts the text and adds "...".
    const QByteArray lang(700, 'x');
    // A tilde turns into a line break, and trailing empty lines drop. A file in the current folder
    // wins over its parent's, and the parent's is found under a lower-case name too. A file of
    // line breaks only gives read-only without a message.
    const Fall faelle[] = {
        {"im aktuellen Ordner", "Nur~Lesen\r\nZweite Zeile\r\n\r\n", {}, QStringLiteral("Nur\r\nLesen\rZweite Zeile")},
        {"im Elternordner", {}, "Gesperrt", QStringLiteral("Gesperrt")},
        {"beide: der aktuelle gilt", "Hier", "Dr\xfc" "ber", QStringLiteral("Hier")},
        {"nur Zeilenumbrüche", "\r\n\r\n", {}, QString()},
        {"700 Zeichen", lang, {}, QString(600, QLatin1Char('x')) + QStringLiteral("...")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(aktuell("READONLY.TXT"));
        QFile::remove(eltern("READONLY.TXT"));
        skript.leeren();
        toene.ereignisse.clear();
        // A null array stands for no file; any other array, even an empty one, is written.
        if (!f.hier.isNull())
            schreiben(aktuell("READONLY.TXT"), f.hier);
        if (!f.drueber.isNull())
            schreiben(eltern("readonly.txt"), f.drueber);
        if (!f.meldung.isEmpty())
            skript.meldung(plat::vbOK);

        NurLesenPruefen();

        // Any marker file makes the run read-only, whether or not a message follows.
        EXPECT_EQ(NurLesen, 1);
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(skript.gezeigt().empty());
            EXPECT_TRUE(toene.ereignisse.isEmpty());
        } else {
            ASSERT_EQ(skript.gezeigt().size(), 1u);
            EXPECT_EQ(skript.gezeigt()[0].text, f.meldung);
            // The message has style 64, a title of the program name plus ", nur Leserechte", and a
            // beep of kind 48.
            EXPECT_EQ(skript.gezeigt()[0].stil, 64);
            EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizo, nur Leserechte"));
            EXPECT_EQ(toene.ereignisse, QStringList({"piep 48", "stopp"}));
        }
    }
}

// ---------------------------------------------------------------------------
// NetzWache

class NetzWacheTest : public WaechterTest {
protected:
    void SetUp() override
    {
        WaechterTest::SetUp();
        // Anna is stored as this run's user, so entries of other names count as someone else.
        benutzerSpeichern(QStringLiteral("Anna"));
    }
    void eintragen(const char* user, const char* seit)
    {
        // Replaces the whole of ZivEroro.Ini with a [UserJetzt] entry holding a user and a start
        // time.
        schreiben(ziv(), QByteArray("[UserJetzt]\r\nUser=") + user + "\r\nSeit=" + seit + "\r\n");
    }
    static QString warnung(const QString& dauer, const QString& wer)
    {
        // The expected warning for a fresh entry of another user: how long and by whom, then what
        // the three answers do.
        return QStringLiteral("Das Programm wird seit ") + dauer + QStringLiteral(" von ") + wer
               + QStringLiteral(" benutzt.\r\n\r\nWählen Sie, ob Sie\r\n\r\n* Ja, das Programm nur mit "
                                "Leserechten\r\n\r\n* Nein, das Programm mit allen Rechten (evtl. "
                                "Datenverlust)\r\n\r\n* Abbrechen, das Programm nicht\r\n\r\nstarten "
                                "wollen. Wenn Sie unschlüssig sind, drücken Sie nur Enter.");
    }
};

TEST_F(NetzWacheTest, WarntNurVorEinemAnderenFrischenEintrag)
{
    // The clock stands at 12.12.2026 10:30:00.
    struct Fall {
        const char* user;
        const char* seit;
        bool warnt;
    };
    // An entry warns when its start lies within 300 minutes of now in either direction, with the
    // seconds dropped first. An unreadable time, our own name or an empty name gives no warning.
    const Fall faelle[] = {
        {"Bernd", "12.12.2026 05:30:00", true},   // exactly 300 minutes
        {"Bernd", "12.12.2026 05:30:59", true},   // cut to the minute: 300
        {"Bernd", "12.12.2026 05:29:59", false},  // 301 minutes
        {"Bernd", "12.12.2026 15:30:00", true},   // ahead by 300 minutes
        {"Bernd", "12.12.2026 15:31:00", false},
        {"Bernd", "kein Datum", false},
        {"Anna", "12.12.2026 10:00:00", false},   // our own entry
        {"", "12.12.2026 10:00:00", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.user) + " " + f.seit);
        skript.leeren();
        NurLesen = 0;
        eintragen(f.user, f.seit);
        // vbNo takes the entry over, so every row ends with Anna's entry at the current time.
        if (f.warnt)
            skript.meldung(plat::vbNo);
        // 1 marks the start of a run; the later tests pass 0 for its end.
        NetzWache(1);
        EXPECT_EQ(skript.gezeigt().size(), f.warnt ? 1u : 0u);
        // Without a warning, or after "Nein", this run takes the entry.
        EXPECT_EQ(zivLesen("UserJetzt", "User"), QStringLiteral("Anna"));
        EXPECT_EQ(zivLesen("UserJetzt", "Seit"), QStringLiteral("12.12.2026 10:30:00"));
        EXPECT_EQ(NurLesen, 0);
    }
}

TEST_F(NetzWacheTest, DieWarnungUndIhreAntworten)
{
    struct Fall {
        const char* name;
        int antwort;
        bool beendet;
        int nurLesen;
        const char* userJetzt;
    };
    // Ja makes the run read-only and leaves Bernd's entry. Nein takes the entry over. Abbrechen
    // and a closed box (answer 0) end the program through plat::ProgrammBeendet, with the entry
    // untouched.
    const Fall faelle[] = {
        {"Ja", plat::vbYes, false, 1, "Bernd"},
        {"Nein", plat::vbNo, false, 0, "Anna"},
        {"Abbrechen", plat::vbCancel, true, 0, "Bernd"},
        {"geschlossen", 0, true, 0, "Bernd"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        skript.leeren();
        toene.ereignisse.clear();
        NurLesen = 0;
        eintragen("Bernd", "12.12.2026 05:30:00");
        skript.meldung(f.antwort);
        bool beendet = false;
        try {
            NetzWache(1);
        } catch (const plat::ProgrammBeendet&) {
            beendet = true;
        }
        EXPECT_EQ(beendet, f.beendet);
        EXPECT_EQ(NurLesen, f.nurLesen);
        EXPECT_EQ(zivLesen("UserJetzt", "User"), QString::fromLatin1(f.userJetzt));
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        // 300 minutes shown as 5,0 Stunden, the same form DauerText gives for 18000 seconds.
        EXPECT_EQ(skript.gezeigt()[0].text, warnung(QStringLiteral("5,0 Stunden"), QStringLiteral("Bernd")));
        // The warning has style 19, and a beep of kind 16 comes with it.
        EXPECT_EQ(skript.gezeigt()[0].stil, 19);
        EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizo meldet anderen Benutzer."));
        EXPECT_EQ(toene.ereignisse, QStringList({"piep 16", "stopp"}));
    }
}

TEST_F(NetzWacheTest, NurLesenNachJaSchreibtAuchAmEndeNichts)
{
    eintragen("Bernd", "12.12.2026 09:00:00");
    skript.meldung(plat::vbYes);
    NetzWache(1);
    const QByteArray vorher = lesen(ziv());
    // A run made read-only by Ja does not clear the other user's entry at its end: the file stays
    // byte for byte the same.
    NetzWache(0);
    EXPECT_EQ(lesen(ziv()), vorher);
}

TEST_F(NetzWacheTest, AmEndeWirdAusgetragen)
{
    NetzWache(1);
    plat::uhrVorstellen(3 * 3600 * 1000);
    // At the end the entry moves to [UserLetzt] with the end time (10:30 plus 3 hours gives
    // 13:30), UserJetzt is emptied, and NoZivEroro is written as 0.
    NetzWache(0);
    EXPECT_EQ(zivLesen("UserJetzt", "User"), QString());
    EXPECT_EQ(zivLesen("UserLetzt", "User"), QStringLiteral("Anna"));
    EXPECT_EQ(zivLesen("UserLetzt", "Raus"), QStringLiteral("12.12.2026 13:30:00"));
    EXPECT_EQ(zivLesen("Allgemein", "NoZivEroro"), QStringLiteral("0"));
}

TEST_F(NetzWacheTest, EinLaufDerDenGanzenTagOffenBleibtGiltWeiterAlsBenutzer)
{
    // Anna's run registers at 10:30 and stays open; the clock tick asks for
    // a sign of life every 30 seconds, which is written each half hour.
    NetzWache(1);
    // The start writes the first sign of life at once.
    EXPECT_EQ(zivLesen("UserJetzt", "Lebenszeichen"), QStringLiteral("12.12.2026 10:30:00"));
    const QByteArray frisch = lesen(ziv());
    // 58 ticks of 30 seconds are 29 minutes, short of the half hour, so the file must be
    // unchanged.
    for (int tick = 0; tick < 58; ++tick) {
        plat::uhrVorstellen(30 * 1000);
        NetzWacheAuffrischen();
    }
    EXPECT_EQ(lesen(ziv()), frisch) << "written more often than every half hour";
    // With the 58 above, 9 times 120 ticks of 30 seconds make nine hours in all, ending at 19:30.
    for (int tick = 0; tick < 9 * 120 - 58; ++tick) {
        plat::uhrVorstellen(30 * 1000);
        NetzWacheAuffrischen();
    }
    // Nine hours later: the start stays as it was, the sign of life is new.
    EXPECT_EQ(zivLesen("UserJetzt", "User"), QStringLiteral("Anna"));
    EXPECT_EQ(zivLesen("UserJetzt", "Seit"), QStringLiteral("12.12.2026 10:30:00"));
    EXPECT_EQ(zivLesen("UserJetzt", "Lebenszeichen"), QStringLiteral("12.12.2026 19:30:00"));

    // Bernd starts: Anna is still at work, for nine hours now.
    benutzerSpeichern(QStringLiteral("Bernd"));
    skript.meldung(plat::vbYes);
    NetzWache(1);
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    // Freshness is judged by the sign of life at 19:30, not by the start. Seit is nine hours old,
    // yet Bernd is warned, and the warning counts the time since Seit.
    EXPECT_EQ(skript.gezeigt()[0].text, warnung(QStringLiteral("9,0 Stunden"), QStringLiteral("Anna")));
    EXPECT_EQ(NurLesen, 1);
    EXPECT_EQ(zivLesen("UserJetzt", "User"), QStringLiteral("Anna"));
    // Bernd's read-only run never writes a sign of life of its own.
    plat::uhrVorstellen(3600 * 1000);
    const QByteArray vorBernd = lesen(ziv());
    // After Ja, Bernd's run is read-only, so the refresh an hour later writes nothing.
    NetzWacheAuffrischen();
    EXPECT_EQ(lesen(ziv()), vorBernd);
}

TEST_F(NetzWacheTest, DasLebenszeichenNimmtKeinenFremdenEintragUeber)
{
    // Who the entry names when Anna's run renews it, and what it names after.
    struct Fall {
        const char* eingetragen;
        const char* danach;
        const char* seit;
    } const faelle[] = {
        {"Bernd", "Bernd", "12.12.2026 11:00:00"}, // took the entry over with "Nein"
        {"", "Anna", "12.12.2026 10:30:00"},       // cleared by another run of Anna's at its end
        {"Anna", "Anna", "12.12.2026 11:00:00"},
    };
    // Each row registers Anna at 10:30, waits 30 minutes and then rewrites the entry by hand.
    // Another name is left alone with no sign of life. An empty entry is taken back with Anna's
    // own start. Anna's own entry keeps the start it holds and gets the new sign of life.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingetragen);
        NurLesen = 0;
        QFile::remove(ziv());
        NetzWache(1);
        plat::uhrVorstellen(30 * 60 * 1000);
        eintragen(f.eingetragen, "12.12.2026 11:00:00");
        NetzWacheAuffrischen();
        EXPECT_EQ(zivLesen("UserJetzt", "User"), QString::fromLatin1(f.danach));
        EXPECT_EQ(zivLesen("UserJetzt", "Seit"), QString::fromLatin1(f.seit));
        EXPECT_EQ(zivLesen("UserJetzt", "Lebenszeichen"),
                  QString::fromLatin1(f.danach) == QStringLiteral("Anna") ? QStringLiteral("12.12.2026 11:00:00")
                                                                           : QStringLiteral("<fehlt>"));
        // Sets the clock back to the start time before the next row.
        plat::uhrStellen(startZeit(), 3600000);
    }
}

TEST_F(NetzWacheTest, AbgeschaltetOderNurLesenTutNichts)
{
    // NoZivEroro=2 switches the guard off: neither the start nor the end touches the file.
    schreiben(ziv(), "[Allgemein]\r\nNoZivEroro=2\r\n[UserJetzt]\r\nUser=Bernd\r\nSeit=12.12.2026 10:00:00\r\n");
    const QByteArray vorher = lesen(ziv());
    NetzWache(1);
    NetzWache(0);
    EXPECT_EQ(lesen(ziv()), vorher);

    QFile::remove(ziv());
    // A read-only run does not even create the file.
    NurLesen = 1;
    NetzWache(1);
    NetzWache(0);
    EXPECT_FALSE(QFile::exists(ziv()));
}

// ---------------------------------------------------------------------------
// InstanzWache, with real processes

class InstanzWacheTest : public WaechterTest {
protected:
    void TearDown() override
    {
        // Kills helpers still running, waiting up to 5 seconds for each.
        for (auto& p : m_prozesse)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        // The lock and socket files that the helper's runs leave behind.
        for (const QString& ordner : {QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                                      QDir::tempPath()}) {
            QDir d(ordner);
            // Removes entries named after the lower-cased program name plus a hyphen from both
            // folders. QDir::System is needed so that sockets are listed too.
            for (const QString& f : d.entryList({m_name.toLower() + QStringLiteral("-*")}, QDir::Files | QDir::System))
                d.remove(f);
        }
        WaechterTest::TearDown();
    }

    // Starts the guard's helper program for this test's program name.
    QProcess* starten()
    {
        // Runs the helper with the offscreen platform so it needs no display, passing the program
        // folder and this test's name. The process stays owned by m_prozesse, so the returned
        // pointer is valid until TearDown.
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(RZ_INSTANZ_HELFER), {prog(QString()), m_name});
        EXPECT_TRUE(p->waitForStarted(10000));
        m_prozesse.push_back(std::move(p));
        return m_prozesse.back().get();
    }

    // Waits until the process printed a line that begins with the text.
    static QString warteAufZeile(QProcess* p, const QString& anfang)
    {
        // Polls for up to 15 seconds, waiting at most 200 ms each round. Lines that do not match
        // are read and dropped. A process that has ended with nothing left to read gives an empty
        // string at once.
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 15000) {
            while (p->canReadLine()) {
                const QString zeile = QString::fromUtf8(p->readLine()).trimmed();
                if (zeile.startsWith(anfang))
                    return zeile;
            }
            if (p->state() == QProcess::NotRunning && !p->canReadLine())
                return QString();
            p->waitForReadyRead(200);
        }
        return QString();
    }

    // An ended second start: at once, normally, without running as first.
    static void endetSofort(QProcess* p)
    {
        // Must end within 10 seconds with exit code 0, and its output must not contain "bereit".
        ASSERT_TRUE(p->waitForFinished(10000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_FALSE(p->readAllStandardOutput().contains("bereit"));
    }

    // Built from the process id and a random number, so parallel test runs share no lock or socket
    // files.
    const QString m_name = QStringLiteral("rztest%1x%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QRandomGenerator::global()->generate());

private:
    std::vector<std::unique_ptr<QProcess>> m_prozesse;
};

TEST_F(InstanzWacheTest, ZweiterStartEndetUndHoltDenErstenNachVorn)
{
    QProcess* erster = starten();
    // bereit is the line of a helper that passed the guard and runs as the first instance.
    ASSERT_EQ(warteAufZeile(erster, QStringLiteral("bereit")), QStringLiteral("bereit"));

    QProcess* zweiter = starten();
    endetSofort(zweiter);
    // The second start asks the first to come to the front. The first reports vorn with its window
    // title and keeps running.
    EXPECT_EQ(warteAufZeile(erster, QStringLiteral("vorn")),
              QStringLiteral("vorn Ruradizo - Testadressen normal aktiv"));
    EXPECT_EQ(erster->state(), QProcess::Running);
    // The switch is written back, so that it shows in the file.
    EXPECT_EQ(zivLesen("Allgemein", "NoInstanceWatch"), QStringLiteral("0"));
}

TEST_F(InstanzWacheTest, NachAbsturzWirdDerNaechsteStartNichtAbgewiesen)
{
    QProcess* erster = starten();
    ASSERT_EQ(warteAufZeile(erster, QStringLiteral("bereit")), QStringLiteral("bereit"));
    erster->kill();  // SIGKILL: no chance to clean up
    ASSERT_TRUE(erster->waitForFinished(5000));

    // The lock left by the killed helper does not count: the new helper becomes first, and the
    // start after it is refused.
    QProcess* naechster = starten();
    EXPECT_EQ(warteAufZeile(naechster, QStringLiteral("bereit")), QStringLiteral("bereit"));
    endetSofort(starten());
}

TEST_F(InstanzWacheTest, NurDieEinsSchaltetDieWacheAb)
{
    QProcess* erster = starten();
    ASSERT_EQ(warteAufZeile(erster, QStringLiteral("bereit")), QStringLiteral("bereit"));

    // NoInstanceWatch=2 leaves the guard on, so a second start still ends. Only 1 lets another
    // helper run beside the first.
    IniSchreiben(ziv(), QStringLiteral("Allgemein"), QStringLiteral("NoInstanceWatch"), QStringLiteral("2"));
    endetSofort(starten());

    IniSchreiben(ziv(), QStringLiteral("Allgemein"), QStringLiteral("NoInstanceWatch"), QStringLiteral("1"));
    QProcess* daneben = starten();
    EXPECT_EQ(warteAufZeile(daneben, QStringLiteral("bereit")), QStringLiteral("bereit"));
}

} // namespace
