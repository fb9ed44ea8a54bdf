/*
 * Tests the run statistics kept in the settings file. StatistikStart counts starts and stamps the
 * first and last start, StatistikEnde adds the minutes since the last-start stamp and writes the
 * folder and version, and StatistikText turns the stored values into sentences chosen by mode.
 * FrageFaellig decides by day boundaries whether a question is due again and restamps it when it
 * is. The clock is set with plat::uhrStellen or moved forward with plat::uhrVorstellen so every
 * stamp is predictable. IniLesen and IniSchreiben with an empty file name reach the same file that
 * datei() reads raw.
 */
#include "common/fehler.h"
#include "common/ini.h"
#include "common/programm.h"
#include "common/statistik.h"
#include "platform/clock.h"
#include "support/umgebung.h"

namespace {

// The text StatistikText returns whenever there is no data to report.
const QString kSorry = QStringLiteral("Sorry, aber keine Datengrundlage vorhanden.");

class Statistik : public Umgebung {
protected:
    // Version is cleared so each test sees VersionErmitteln fill it in anew.
    void SetUp() override
    {
        Umgebung::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        Version.clear();
    }
    // Undoes the per-test settings before the base class tears down, in the reverse order of
    // SetUp.
    void TearDown() override
    {
        Z::setEntwicklungsmodus(-1);
        Z::setProgrammDateiName(QString());
        Umgebung::TearDown();
    }
    // The "<fehlt>" default tells a missing key apart from an empty value.
    static QString wert(const QString& schluessel, const QString& abschnitt = QString())
    {
        return IniLesen(QString(), abschnitt, schluessel, QStringLiteral("<fehlt>"));
    }
    static void setzen(const QString& schluessel, const QString& w)
    {
        IniSchreiben(QString(), QString(), schluessel, w);
    }
    // Reads the raw bytes so tests can check exact formatting, such as the blank before the number
    // in "Stat_Starts= 1".
    QByteArray datei() const { return lesen(win(QStringLiteral("DUVAZAZ.INI"))); }
};

} // namespace

TEST_F(Statistik, VersionTexts)
{
    // VersionErmitteln both returns the version and stores it in Version; VersionMitPunkten groups
    // it as "8.01.0188".
    EXPECT_EQ(VersionErmitteln(), QStringLiteral("8.010188"));
    EXPECT_EQ(Version, QStringLiteral("8.010188"));
    EXPECT_EQ(VersionMitPunkten(), QStringLiteral("8.01.0188"));
}

TEST_F(Statistik, StartsAreCountedAndTheFirstDateIsKept)
{
    StatistikStart();
    EXPECT_TRUE(datei().contains("Stat_Starts= 1\r\n")) << datei().toStdString();
    EXPECT_EQ(wert(QStringLiteral("Stat_StartFirst")), QStringLiteral("12.12.2026"));
    EXPECT_EQ(wert(QStringLiteral("Stat_StartLast")), QStringLiteral("12.12.2026 10:30:00"));
    EXPECT_EQ(Version, QStringLiteral("8.010188"));

    // Moves the clock on by three days and five seconds: the count and the last stamp change, the
    // first date does not.
    plat::uhrVorstellen(qint64(3) * 86400 * 1000 + 5000);
    StatistikStart();
    EXPECT_TRUE(datei().contains("Stat_Starts= 2\r\n"));
    EXPECT_EQ(wert(QStringLiteral("Stat_StartFirst")), QStringLiteral("12.12.2026"));
    EXPECT_EQ(wert(QStringLiteral("Stat_StartLast")), QStringLiteral("15.12.2026 10:30:05"));

    // A first date edited into something else is replaced at the next start.
    setzen(QStringLiteral("Stat_StartFirst"), QStringLiteral("gestern"));
    StatistikStart();
    EXPECT_EQ(wert(QStringLiteral("Stat_StartFirst")), QStringLiteral("15.12.2026"));
}

// Minutes count the minute boundaries crossed, not the seconds elapsed divided by 60: from
// 10:59:59 to 11:00:01 is two seconds but one boundary, so 1; from 10:30:05 to 10:30:55 none, so
// 0; from 10:00:00 to 12:15:00 is 135, plus 40 gives 175. Across midnight, 23:59:30 to 00:00:10
// adds 1 to 5. A missing or unreadable stamp leaves the sum as it was; a stamp ten minutes ahead
// turns 3 into -7.
TEST_F(Statistik, RunMinutesCountMinuteBoundaries)
{
    struct Fall {
        QString startLetzter;   // "<fehlt>": no key
        QDateTime ende;
        QString summeVorher;    // "<fehlt>": no key
        QString erwartet;
    };
    const QDate tag(2026, 12, 12);
    const QList<Fall> faelle = {
        {QStringLiteral("12.12.2026 10:59:59"), QDateTime(tag, QTime(11, 0, 1)), QStringLiteral("<fehlt>"), QStringLiteral(" 1")},
        {QStringLiteral("12.12.2026 10:30:05"), QDateTime(tag, QTime(10, 30, 55)), QStringLiteral("<fehlt>"), QStringLiteral(" 0")},
        {QStringLiteral("12.12.2026 10:00:00"), QDateTime(tag, QTime(12, 15, 0)), QStringLiteral(" 40"), QStringLiteral(" 175")},
        {QStringLiteral("11.12.2026 23:59:30"), QDateTime(tag, QTime(0, 0, 10)), QStringLiteral(" 5"), QStringLiteral(" 6")},
        {QStringLiteral("<fehlt>"), QDateTime(tag, QTime(12, 0, 0)), QStringLiteral(" 7"), QStringLiteral(" 7")},
        {QStringLiteral("kein Datum"), QDateTime(tag, QTime(12, 0, 0)), QStringLiteral(" 7"), QStringLiteral(" 7")},
        // A start stamp in the future takes minutes away, as the sum says.
        {QStringLiteral("12.12.2026 12:10:00"), QDateTime(tag, QTime(12, 0, 0)), QStringLiteral(" 3"), QStringLiteral("-7")},
    };
    for (const Fall& f : faelle) {
        // Removing the file keeps keys from the previous case out of this one.
        QFile::remove(win(QStringLiteral("DUVAZAZ.INI")));
        if (f.startLetzter != QLatin1String("<fehlt>"))
            setzen(QStringLiteral("Stat_StartLast"), f.startLetzter);
        if (f.summeVorher != QLatin1String("<fehlt>"))
            setzen(QStringLiteral("Stat_RunMinutes"), f.summeVorher);
        plat::uhrStellen(f.ende, 0);
        StatistikEnde();
        EXPECT_TRUE(datei().contains("Stat_RunMinutes=" + f.erwartet.toLatin1() + "\r\n"))
            << f.startLetzter.toStdString() << "\n" << datei().toStdString();
    }
}

TEST_F(Statistik, EndOfRunLeavesFolderAndVersion)
{
    VersionErmitteln();
    StatistikEnde();
    // Dir is the program folder without its trailing separator, and VerBit is the version followed
    // by "32".
    EXPECT_EQ(wert(QStringLiteral("Dir")), prog(QString()).chopped(1));
    EXPECT_EQ(wert(QStringLiteral("Ver")), QStringLiteral("8.010188"));
    EXPECT_EQ(wert(QStringLiteral("VerBit")), QStringLiteral("8.01018832"));
}

// Mode 1 gives starts and minutes, mode 2 the daily averages, and other modes such as 0 and 7 give
// both paragraphs separated by one blank line. Numbers use a dot for thousands and a comma for
// decimals (1234 gives "1.234"). Ninety minutes show as 1,5 hours and one minute as 60 seconds.
// The day count is the number of day boundaries since the first date, at least 1: two days back, 3
// starts and 90 minutes give 1,5 starts and 45,0 minutes per day.
TEST_F(Statistik, TextsByMode)
{
    // Nothing recorded: every mode has no data.
    for (int modus : {0, 1, 2})
        EXPECT_EQ(StatistikText(modus), kSorry) << modus;

    struct Fall {
        QString erster, starts, minuten;
        int modus;
        QString erwartet;
    };
    const QList<Fall> faelle = {
        {"10.12.2026", " 1234", " 2", 1, "1.234 Ausrufe und 2,0 Minuten Laufzeit."},
        {"10.12.2026", " 3", " 90", 2, "1,5 Starts pro Tag und 45,0 Minuten pro Tag."},
        {"10.12.2026", " 3", " 90", 0,
         "Seit dem 10.12.2026 wurde das Programm auf diesem Rechner 3 mal gestartet und lief dabei 1,5 Stunden."
         "\r\n\r\nDas entspricht durchschnittlich 1,5 Starts pro Tag und 45,0 Minuten pro Tag."},
        // The day of the first start counts as one day.
        {"12.12.2026", " 1", " 0", 2, "1,0 Starts pro Tag und 0 Sekunden pro Tag."},
        {"12.12.2026", " 2", " 1", 7,
         "Seit dem 12.12.2026 wurde das Programm auf diesem Rechner 2 mal gestartet und lief dabei 60 Sekunden."
         "\r\n\r\nDas entspricht durchschnittlich 2,0 Starts pro Tag und 60 Sekunden pro Tag."},
        // Day boundaries, not 24-hour spans: from yesterday evening it is one day.
        {"11.12.2026", " 4", " 0", 2, "4,0 Starts pro Tag und 0 Sekunden pro Tag."},
        {"12.12.2025", " 365", " 0", 2, "1,0 Starts pro Tag und 0 Sekunden pro Tag."},
    };
    for (const Fall& f : faelle) {
        setzen(QStringLiteral("Stat_StartFirst"), f.erster);
        setzen(QStringLiteral("Stat_Starts"), f.starts);
        setzen(QStringLiteral("Stat_RunMinutes"), f.minuten);
        const QString text = StatistikText(f.modus);
        EXPECT_EQ(text, f.erwartet) << f.erster.toStdString() << " " << f.modus;
        if (f.modus != 1 && f.modus != 2)
            EXPECT_EQ(text.count(QStringLiteral("\r\n\r\n")), 1);
    }
}

TEST_F(Statistik, AFirstDateThatIsNoDateLeavesOutTheAverages)
{
    // With development mode 0, the unreadable first date makes mode 2 fall back to kSorry. Modes 1
    // and 0 need no day count and still give text, and mode 0 drops the paragraph with the
    // averages.
    Z::setEntwicklungsmodus(0);
    setzen(QStringLiteral("Stat_StartFirst"), QStringLiteral("irgendwann"));
    setzen(QStringLiteral("Stat_Starts"), QStringLiteral(" 3"));
    setzen(QStringLiteral("Stat_RunMinutes"), QStringLiteral(" 2"));
    EXPECT_EQ(StatistikText(2), kSorry);
    EXPECT_EQ(StatistikText(1), QStringLiteral("3 Ausrufe und 2,0 Minuten Laufzeit."));
    EXPECT_EQ(StatistikText(0), QStringLiteral("Seit dem irgendwann wurde das Programm auf diesem Rechner 3 mal "
                                               "gestartet und lief dabei 2,0 Minuten."));
    // Under development the failure shows.
    Z::setEntwicklungsmodus(1);
    EXPECT_THROW(StatistikText(2), plat::RtError);
}

// A question is due when more than the given number of day boundaries lie between its stamp and
// now: 61 days against 60 is due, 60 is not; against 0, one day later is due but the same day is
// not. A due call restamps the key in the section "Fragen", while a call that is not due leaves
// the stamp alone.
TEST_F(Statistik, DueQuestions)
{
    const QString k = QStringLiteral("Browser1stHTML2nd");
    EXPECT_TRUE(FrageFaellig(k, 60));
    EXPECT_EQ(wert(k, QStringLiteral("Fragen")), QStringLiteral("12.12.2026 10:30:00"));
    EXPECT_FALSE(FrageFaellig(k, 60));
    EXPECT_FALSE(FrageFaellig(k, 0));  // asked today: no day boundary yet

    struct Schritt {
        int tageSpaeter;  // from the last stamp
        int tage;
        bool faellig;
    };
    const Schritt schritte[] = {{60, 60, false}, {61, 60, true}, {1, 0, true}, {1, 1, false}, {2, 1, true}};
    // stempel follows the expected stamp, which moves only on calls that are due.
    QDateTime stempel = Umgebung::startZeit();
    for (const Schritt& s : schritte) {
        const QDateTime jetzt = stempel.addDays(s.tageSpaeter);
        plat::uhrStellen(jetzt, 0);
        EXPECT_EQ(FrageFaellig(k, s.tage), s.faellig) << s.tageSpaeter << " " << s.tage;
        if (s.faellig)
            stempel = jetzt;
        EXPECT_EQ(wert(k, QStringLiteral("Fragen")), stempel.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    }

    // A stamp in the future, or one that is no date, makes the question due.
    for (const char* alt : {"01.01.2030 00:00:00", "Quatsch"}) {
        // A stamp in the future or one that cannot be read counts as due, and the stamp is
        // replaced with the current time.
        IniSchreiben(QString(), QStringLiteral("Fragen"), k, QString::fromLatin1(alt));
        EXPECT_TRUE(FrageFaellig(k, 60)) << alt;
        EXPECT_EQ(wert(k, QStringLiteral("Fragen")), plat::jetzt().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    }
}
