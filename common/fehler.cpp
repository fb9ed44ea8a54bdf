/*
 * Reports failures through one Abort/Retry/Ignore box. melden logs the failure into section
 * "Fehler" of the shared settings file, sounds, and builds the message from the caller's text, the
 * error text with its number and a hint from tipp. The two FehlerMelden overloads feed it from a
 * bare number or an RtError, and a handler registered at start-up sends event-loop exceptions the
 * same way through alsRtError. FehlerMelder::weiter records the last failure, honours silent
 * numbers and turns the answer into the leave and retry flags that ausfuehren in the header reads.
 * InEntwicklungsumgebung decides development mode from a test override, an environment variable or
 * an attached debugger.
 */
#include "common/fehler.h"

#include "common/ini.h"
#include "common/programm.h"
#include "common/text.h"
#include "common/ton.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/datum.h"
#include "platform/anwendung.h"
#include "platform/dialogs.h"

#include "platform/system.h"

namespace Z {
namespace {
// -1 means no override, so detection runs again on every call.
int g_modus = -1;
} // namespace

void setEntwicklungsmodus(int modus)
{
    g_modus = modus;
}
} // namespace Z

bool InEntwicklungsumgebung()
{
    // An override of 0 or more decides alone: 0 means not under development, and any other value
    // means under development even without a debugger.
    if (Z::g_modus >= 0)
        return Z::g_modus != 0;
    const QByteArray schalter = qgetenv("RURADIZO_ENTWICKLUNG");
    // An empty value or "0" falls through to the debugger check instead of returning false.
    if (!schalter.isEmpty() && schalter != "0")
        return true;
    return plat::debuggerAngehaengt();
}

// ---------------------------------------------------------------------------
// The common error report

namespace {

// The pairs of number and access kind are checked before the switch, so error 70 while reading
// gets the read hint instead of the generic write-protection one; a number without a hint gives
// "".
QString tipp(int nummer, plat::RtError::Zugriff zugriff)
{
    // A denied permission means the write protection only for writing the
    // file itself.
    if (nummer == 70 && zugriff == plat::RtError::Zugriff::Lesen)
        return QStringLiteral("Tip: Haben Sie das Recht, die Datei zu lesen?");
    if (nummer == 70 && zugriff == plat::RtError::Zugriff::Ordner)
        return QStringLiteral("Tip: Haben Sie das Recht, in diesem Ordner Dateien anzulegen?");
    if (nummer == 482 && zugriff == plat::RtError::Zugriff::Einrichtung)
        return QStringLiteral("Tip: Wählen Sie unter »Druckereinrichtung« einen Drucker oder eine PDF-Datei.");
    if (nummer == 482 && zugriff == plat::RtError::Zugriff::Annahme)
        return QStringLiteral("Tip: Ist der Drucker in der Druckerverwaltung für Aufträge freigegeben?");
    switch (nummer) {
    case 482: return QStringLiteral("Tip: Ist der Drucker angeschaltet?");
    case 52: case 53: case 64: case 75: case 76: return QStringLiteral("Tip: Ist der Dateiname in Ordnung?");
    case 70: return QStringLiteral("Tip: Ist der Schreibschutz entfernt?");
    case 71: return QStringLiteral("Tip: Ist eine Diskette eingelegt?");
    case 380: return QStringLiteral("Tip: Evtl. andere Schriftart wählen.");
    default: return QString();
    }
}

int melden(int nummer, const QString& fehlerText, const QString& text,
           plat::RtError::Zugriff zugriff = plat::RtError::Zugriff::Sonst, int vorgabe = plat::vbIgnore)
{
    // Error 0 returns 0 at once, with no cursor change, sound, log entry or box.
    if (nummer == 0)
        return 0;
    plat::setMauszeiger(plat::vbDefault);
    // A negative number gets no report line; 53 with error text "X" gives "X (53).".
    const QString bericht = nummer > 0
        ? fehlerText + QStringLiteral(" (") + QString::number(nummer) + QStringLiteral(").")
        : QString();
    TonAusgeben(QStringLiteral("#SystemHand"));

    const QString programm = Z::programmDateiName();
    const QString abschnitt = QStringLiteral("Fehler");
    // The same keys are overwritten each time, so the section holds only the latest failure.
    IniSchreiben(QString(), abschnitt, QStringLiteral("Programm"), programm);
    IniSchreiben(QString(), abschnitt, QStringLiteral("Wann"),
                 rt::zeitpunktText(plat::jetzt()));
    IniSchreiben(QString(), abschnitt, QStringLiteral("Nummer"),
                 QString::number(nummer) + QStringLiteral(", ") + fehlerText);
    // Our failures carry no source line number.
    IniSchreiben(QString(), abschnitt, QStringLiteral("Pos"), QStringLiteral("0"));
    IniSchreiben(QString(), abschnitt, QStringLiteral("Txt1"), text);
    IniSchreiben(QString(), abschnitt, QStringLiteral("Txt2"), bericht);

    // "~~" separates the parts and then becomes an empty line; text "A", report "B (70)." and a
    // hint give "A", a blank line, "B (70).", a blank line, then the hint.
    QString meldung = text;
    if (!meldung.isEmpty())
        meldung += QStringLiteral("~~");
    meldung += bericht;
    const QString t = tipp(nummer, zugriff);
    if (!t.isEmpty())
        meldung += QStringLiteral("~~") + t;
    meldung = Ersetzen(meldung, QStringLiteral("~"), QStringLiteral("\r\n"));

    // vbAbort makes the first button the default and vbRetry the second; any other value makes it
    // the third.
    const int knopf = vorgabe == plat::vbAbort   ? plat::vbDefaultButton1
                      : vorgabe == plat::vbRetry ? plat::vbDefaultButton2
                                                 : plat::vbDefaultButton3;
    const int antwort = plat::MsgBox(meldung, plat::vbAbortRetryIgnore | plat::vbExclamation | knopf | 4096,
                                     QStringLiteral("Fehler in ") + programm);
    // Any other answer, including a box closed without a button, counts as Abort.
    if (antwort == plat::vbRetry || antwort == plat::vbIgnore)
        return antwort;
    return plat::vbAbort;
}

} // namespace

namespace {
// A failure that reached the event loop goes to the common error report;
// every program that reports failures links this file.
const bool g_ereignisFehlerGemeldet = [] {
    // The lambda runs once, when this file's globals are initialised, so the handler is registered
    // without any call from the program.
    plat::setEreignisFehlerMelder([](const std::exception_ptr& fehler) {
        FehlerMelden(Z::alsRtError(fehler), QStringLiteral("Es ist ein Fehler aufgetreten."));
    });
    return true;
}();
} // namespace

// Takes the platform's text for the number, with access kind Sonst and Ignore as the Enter answer.
int FehlerMelden(int fehler, const QString& text)
{
    return melden(fehler, plat::fehlerText(fehler), text);
}

int FehlerMelden(const plat::RtError& fehler, const QString& text, int vorgabe)
{
    return melden(fehler.nummer(), fehler.text(), text, fehler.zugriff(), vorgabe);
}

namespace Z {

// Rethrowing is how the type is found; an exception that derives from none of these types is not
// caught and leaves this function.
plat::RtError alsRtError(const std::exception_ptr& fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const plat::RtError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return plat::RtError(7);
    } catch (const std::exception& e) {
        return plat::RtError(5, QString(), QString::fromLocal8Bit(e.what()));
    }
}

// The failure and the text are stored before the silent check, so letzterFehler also shows silent
// failures; m_wiederholen is reset so that only a Retry in this call repeats the step.
bool FehlerMelder::weiter(const plat::RtError& e, bool pflicht)
{
    m_bericht = e;
    m_berichtText = m_text;
    m_wiederholen = false;
    if (m_alleStill || m_still.contains(e.nummer())) {
        m_verlassen = true;
        return false;
    }
    // The button explanations follow the text after an empty line.
    const QString text = m_antworten.isEmpty() ? m_text : m_text + QStringLiteral("~~") + m_antworten;
    // A mandatory step always offers Abort as the Enter answer, whatever m_vorgabe says.
    switch (FehlerMelden(e, text, pflicht ? int(plat::vbAbort) : m_vorgabe)) {
    case plat::vbRetry:
        m_wiederholen = true;
        return true;
    case plat::vbIgnore:
        // Ignore on a mandatory step falls through and leaves, as Abort does.
        if (!pflicht)
            return true;
        [[fallthrough]];
    default:
        m_verlassen = true;
        return false;
    }
}

} // namespace Z
