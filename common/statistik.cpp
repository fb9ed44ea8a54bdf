/*
 * Keeps usage counts in the program's settings through IniLesen and IniSchreiben. StatistikStart
 * raises Stat_Starts, records the first start date once and stamps the latest start. StatistikEnde
 * adds the minutes since that Stat_StartLast stamp to Stat_RunMinutes, and StatistikText turns the
 * stored values into German sentences. Version is built from the platform's program version, and
 * FrageFaellig keeps a date stamp for each key in the "Fragen" section.
 */
#include "common/statistik.h"

#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/text.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/datum.h"
#include "platform/runtime.h"
#include "platform/system.h"

QString Version;

namespace {

// A count as it is stored: one leading blank, or the minus sign.
QString zahlText(std::int32_t n)
{
    // So 5 is stored as " 5" and -3 as "-3".
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// Whole minutes between two times, each cut to its minute.
qint64 minutenZwischen(const QDateTime& von, const QDateTime& bis)
{
    const auto aufMinute = [](const QDateTime& t) {
        return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
    };
    // Cutting off the seconds first counts the minute boundaries crossed: 10:59:50 to 11:00:10 is
    // 1 minute, while 11:00:05 to 11:00:55 is 0.
    return aufMinute(von).secsTo(aufMinute(bis)) / 60;
}

} // namespace

QString VersionErmitteln()
{
    const plat::ProgrammVersion v = plat::programmVersion();
    // The minor, padded to two digits, and the revision, padded to four, follow the major with no
    // dot between them.
    Version = QString::number(v.major) + QLatin1Char('.') + rt::Format(v.minor, QStringLiteral("00"))
              + rt::Format(v.revision, QStringLiteral("0000"));
    return Version;
}

QString VersionMitPunkten()
{
    const plat::ProgrammVersion v = plat::programmVersion();
    return QString::number(v.major) + QLatin1Char('.') + rt::Format(v.minor, QStringLiteral("00")) + QLatin1Char('.')
           + rt::Format(v.revision, QStringLiteral("0000"));
}

void StatistikStart()
{
    // A count that is no 32-bit number starts again.
    const double bisher = rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("Stat_Starts"), QStringLiteral("0")));
    // Only a stored count from -2147483648 up to 2147483646 is raised by one, so the result stays
    // inside 32 bits; any other value restarts at 1.
    const std::int32_t starts = bisher >= -2147483648.0 && bisher < 2147483647.0 ? rt::CLng(bisher + 1) : 1;
    IniSchreiben(QString(), QString(), QStringLiteral("Stat_Starts"), zahlText(starts));
    const QString erster = IniLesen(QString(), QString(), QStringLiteral("Stat_StartFirst"));
    // The first start date is written only when the stored one is no date, so it survives later
    // starts.
    if (!rt::IsDate(erster))
        IniSchreiben(QString(), QString(), QStringLiteral("Stat_StartFirst"), rt::datumText(plat::heute()));
    IniSchreiben(QString(), QString(), QStringLiteral("Stat_StartLast"), rt::zeitpunktText(plat::jetzt()));
    VersionErmitteln();
}

void StatistikEnde()
{
    const QDateTime jetzt = plat::jetzt();
    // When the stored stamp is missing or cannot be read, start stays at jetzt and no minutes are
    // added.
    QDateTime start = jetzt;
    Z::Ueberspringen([&] {
        const auto gelesen = rt::datumLesen(
            IniLesen(QString(), QString(), QStringLiteral("Stat_StartLast"), rt::zeitpunktText(jetzt)));
        if (gelesen)
            start = *gelesen;
    });
    Z::Ueberspringen([&] {
        const double summe = rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("Stat_RunMinutes"),
                                              QStringLiteral("0")))
                             + double(minutenZwischen(start, jetzt));
        IniSchreiben(QString(), QString(), QStringLiteral("Stat_RunMinutes"), zahlText(rt::CLng(summe)));
    });
    // Each of these writes runs in its own Z::Ueberspringen call, apart from the others.
    Z::Ueberspringen([] { IniSchreiben(QString(), QString(), QStringLiteral("Dir"), AppPfad()); });
    Z::Ueberspringen([] { IniSchreiben(QString(), QString(), QStringLiteral("Ver"), Version); });
    // "VerBit" gets the version text with "32" appended.
    Z::Ueberspringen([] { IniSchreiben(QString(), QString(), QStringLiteral("VerBit"), Version + QStringLiteral("32")); });
}

QString StatistikText(int modus)
{
    QString text;
    const QString erster = IniLesen(QString(), QString(), QStringLiteral("Stat_StartFirst"));
    if (!erster.isEmpty()) {
        double starts = 0, sekunden = 0;
        qint64 tage = 0;
        bool tageBekannt = false;
        Z::Ueberspringen([&] {
            starts = rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("Stat_Starts"), QStringLiteral("0")));
        });
        Z::Ueberspringen([&] {
            sekunden = rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("Stat_RunMinutes"), QStringLiteral("0")))
                       * 60;
        });
        // tageBekannt is set only after daysTo returns, so a first date that CDate cannot read
        // leaves it false and makes proTag throw.
        Z::Ueberspringen([&] {
            tage = rt::CDate(erster).date().daysTo(plat::heute());
            tageBekannt = true;
        });
        // The day of the first start counts as one day, so the averages
        // exist from the start on.
        if (tage < 1)
            tage = 1;
        // The averages divide by tage, which is at least 1: 30 starts in 10 days give 3 starts a
        // day.
        const auto proTag = [&] {
            if (!tageBekannt)
                throw plat::RtError(13, QStringLiteral("StatistikText"));
            return ZahlKurz(starts / double(tage)) + QStringLiteral("Starts pro Tag und ")
                   + DauerText(sekunden / double(tage)) + QStringLiteral(" pro Tag.");
        };
        const QString startsText = rt::Format(starts, QStringLiteral("#,##0"));
        if (modus == 1) {
            Z::Ueberspringen([&] {
                text = startsText + QStringLiteral(" Ausrufe und ") + DauerText(sekunden) + QStringLiteral(" Laufzeit.");
            });
        } else if (modus == 2) {
            Z::Ueberspringen([&] { text = proTag(); });
        } else {
            Z::Ueberspringen([&] {
                text = QStringLiteral("Seit dem ") + erster + QStringLiteral(" wurde das Programm auf diesem Rechner ")
                       + startsText + QStringLiteral(" mal gestartet und ") + QStringLiteral("lief dabei ")
                       + DauerText(sekunden) + QLatin1Char('.');
            });
            // Without a first date there are no averages: the second sentence
            // is left out whole rather than cut off.
            Z::Ueberspringen([&] { text += plat::CRLF + QStringLiteral("~Das entspricht durchschnittlich ") + proTag(); });
        }
    }
    // The "~" in the full text marks its line break and becomes CR LF here.
    text = Ersetzen(text, QStringLiteral("~"), plat::CRLF);
    // An empty text, whether from no first date or from sentences that were not built, gets the
    // fixed notice.
    if (text.isEmpty())
        text = QStringLiteral("Sorry, aber keine Datengrundlage vorhanden.");
    return text;
}

bool FrageFaellig(const QString& schluessel, int tage)
{
    bool faellig = false;
    Z::Ueberspringen([&] {
        // A missing or unreadable stamp falls back to 01.01.1970, which lies far enough back to
        // make the question due.
        QString stempel = IniLesen(QString(), QStringLiteral("Fragen"), schluessel, QStringLiteral("01.01.1970"));
        if (!rt::IsDate(stempel))
            stempel = QStringLiteral("01.01.1970");
        const qint64 vergangen = rt::CDate(stempel).date().daysTo(plat::heute());
        // The comparison is strict: with tage = 7, a question asked 7 days ago is not due and one
        // asked 8 days ago is. A stamp in the future gives a negative count and is due as well.
        if (vergangen > tage || vergangen < 0) {
            // The stamp is written with the time, but only its date counts when it is read back.
            IniSchreiben(QString(), QStringLiteral("Fragen"), schluessel, rt::zeitpunktText(plat::jetzt()));
            faellig = true;
        }
    });
    return faellig;
}
