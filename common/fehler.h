#pragma once
// The three ways a step's failure is handled: skipped (unless under
// development), reported through the common error report, or left to the
// caller (no handling: the RtError simply propagates).
//
//   Z::Ueberspringen([&] { ... });              // skip
//
//   Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler ... aufgetreten."));
//   if (!melder.schritt([&] { ... }))           // report: Retry runs this
//       return;                                 // step again, Ignore goes on,
//   if (!melder.schritt([&] { ... }))           // Abort leaves
//       return;
#include "platform/error.h"

#include <QSet>
#include <QString>
#include <exception>
#include <new>
#include <optional>

// True under development: a debugger is attached, or RURADIZO_ENTWICKLUNG is
// set to a value other than 0 (the test harness sets it, so that a skipped
// failure shows in a test instead of vanishing).
bool InEntwicklungsumgebung();

// The common error report: records the failure in section "Fehler" of the
// shared settings file, sounds, and asks Abort/Retry/Ignore. Returns 0 for
// error 0 (nothing shown, sounded or written), else 3 (Abort, also a box
// closed without a button), 4 (Retry) or 5 (Ignore). "~" in the text breaks
// the line.
int FehlerMelden(int fehler, const QString& text);
// vorgabe: the answer that Enter gives (vbAbort, vbRetry or vbIgnore).
int FehlerMelden(const plat::RtError& fehler, const QString& text, int vorgabe = 5);

namespace Z {

// Any failure caught from a step as the system's one failure type: an RtError
// as it is, lack of memory as error 7, any other exception as error 5 with
// its own text.
plat::RtError alsRtError(const std::exception_ptr& fehler);

// Runs one step and skips its failure; under development the failure
// propagates. Returns true when the step ran through.
template <class Schritt>
bool Ueberspringen(Schritt&& schritt)
{
    try {
        schritt();
        return true;
    } catch (const plat::RtError&) {
        if (InEntwicklungsumgebung())
            throw;
        return false;
    } catch (const std::exception&) {
        if (InEntwicklungsumgebung())
            throw;
        return false;
    }
}

// Runs one step and skips its failure also under development: for steps
// whose failure must never stop the ones after them (the steps of ending the
// program, of writing the exchange files field by field).
template <class Schritt>
bool StetsUeberspringen(Schritt&& schritt)
{
    try {
        schritt();
        return true;
    } catch (const plat::RtError&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// The report handling of one operation, step by step: a failing step is
// reported through FehlerMelden with the operation's text; Retry runs that
// step again (only that one), Ignore goes on with the next step, Abort
// leaves the operation. Once left, later steps do not run.
class FehlerMelder {
public:
    explicit FehlerMelder(QString text) : m_text(std::move(text)) {}

    // Failures of these numbers are not reported: the operation is left
    // silently.
    FehlerMelder& stillVerlassenBei(int nummer)
    {
        m_still.insert(nummer);
        return *this;
    }

    // Every failure leaves the operation silently.
    FehlerMelder& stillVerlassen()
    {
        m_alleStill = true;
        return *this;
    }

    // The text of later reports (for operations whose text names the step).
    void setText(const QString& text) { m_text = text; }
    // What each button of later reports does, shown after their text ("~"
    // between lines; none unless set). It belongs to those reports alone:
    // a report shown again elsewhere has buttons, and lines, of its own.
    void setAntworten(const QString& antworten) { m_antworten = antworten; }
    // The answer that Enter gives in later reports (vbAbort, vbRetry,
    // vbIgnore; Ignore unless set): where going on would do harm, the
    // default leaves.
    void setVorgabe(int antwort) { m_vorgabe = antwort; }
    const QString& text() const { return m_text; }

    // Runs the step. Returns true to go on with the next step, false when the
    // operation is to be left.
    template <class Schritt>
    bool schritt(Schritt&& schritt)
    {
        return ausfuehren(std::forward<Schritt>(schritt), false);
    }

    // A step the rest cannot do without (a printer that takes no document,
    // a port that does not open): Retry runs it again, but Ignore leaves as
    // Abort does, and Enter means Abort, since going on would only fail
    // again or act on something the user never chose.
    template <class Schritt>
    bool pflichtSchritt(Schritt&& schritt)
    {
        return ausfuehren(std::forward<Schritt>(schritt), true);
    }

    // True once a step's failure left the operation (Abort, or a silent
    // number).
    bool verlassen() const { return m_verlassen; }
    // The number of the last failure, 0 when none arose.
    int letzterFehler() const { return m_bericht ? m_bericht->nummer() : 0; }
    // The last failure and the operation's text at that step: what its
    // report said (without what its buttons did), to be shown again where
    // nobody was there to see it.
    const std::optional<plat::RtError>& letzterBericht() const { return m_bericht; }
    const QString& letzterBerichtText() const { return m_berichtText; }

private:
    template <class Schritt>
    bool ausfuehren(Schritt&& schritt, bool pflicht)
    {
        if (m_verlassen)
            return false;
        for (;;) {
            try {
                schritt();
                return true;
            } catch (const plat::RtError& e) {
                if (!weiter(e, pflicht))
                    return false;
            } catch (const std::exception&) {
                if (!weiter(alsRtError(std::current_exception()), pflicht))
                    return false;
            }
            if (!m_wiederholen)
                return true;
        }
    }

    // Reports the failure; false = leave, else m_wiederholen says whether the
    // step runs again.
    bool weiter(const plat::RtError& e, bool pflicht);

    QString m_text;
    QString m_antworten;
    int m_vorgabe = 5;
    QSet<int> m_still;
    bool m_alleStill = false;
    bool m_verlassen = false;
    bool m_wiederholen = false;
    std::optional<plat::RtError> m_bericht;
    QString m_berichtText;
};

// For tests: overrides the detection (-1 = detect again).
void setEntwicklungsmodus(int modus);

} // namespace Z
