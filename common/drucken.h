#pragma once
// Print jobs on the program's one printer: opening, steps with the common
// error report, ending; word-wrapped printing; the printer setup.
#include "common/fehler.h"

#include <QString>

class QLabel;

namespace Z {

// One print job. Every step runs through the common error report with the
// job's text: Retry runs the failing step again, Ignore goes on with the
// next one, Abort leaves the job. Leaving throws the open document away, so
// nothing half-printed waits on the printer, and puts the pointer back.
// The hourglass is on from construction until the job ends or is left.
class Druckjob {
public:
    explicit Druckjob(QString text = QStringLiteral("Es ist ein Fehler aufgetreten."));
    ~Druckjob();
    Druckjob(const Druckjob&) = delete;
    Druckjob& operator=(const Druckjob&) = delete;

    // Runs one step; false when the job has been left (the caller returns).
    template <class Schritt>
    bool schritt(Schritt&& s)
    {
        if (m_melder.schritt(std::forward<Schritt>(s)))
            return true;
        verlassen();
        return false;
    }

    // A step the job cannot do without: Ignore leaves as Abort does.
    template <class Schritt>
    bool pflichtSchritt(Schritt&& s)
    {
        if (m_melder.pflichtSchritt(std::forward<Schritt>(s)))
            return true;
        verlassen();
        return false;
    }

    // Opens the job: the orientation (when not 0), centimetres, the origin at
    // minus the margins, the font's bold, italic, underline, strikethrough
    // and colour reset (no job inherits them from the one before), size 1
    // and one blank at the origin (0, 0), which begins the document. Each of
    // these is a step; the last one is a step the job cannot do without.
    // An orientation set here is the job's own: ending the job, leaving it
    // and destroying it put the printer's former one back, so that the next
    // job of any window does not come out turned.
    bool oeffnen(double obenCm, double linksCm, int ausrichtung = 0);
    // End of document, the former orientation, then the normal pointer.
    bool beenden();

    bool verlassen() const { return m_melder.verlassen(); }

private:
    void verlassen();
    void ausrichtungZurueck();

    FehlerMelder m_melder;
    bool m_aufgeraeumt = false;
    // The orientation to put back; 0 when the job set none.
    int m_alteAusrichtung = 0;
};

} // namespace Z

// Whether the program's printer can take a job: when it cannot (no printer
// and no PDF file set up), the printer error is reported with the text and
// false returned whatever the answer, unless a retry finds it set up. For
// what must not happen without a print (an account log entry).
bool DruckerBereit(const QString& text = QStringLiteral("Es ist ein Fehler aufgetreten."));

// Prints the text word by word from (X, Y) on, wrapping before a word that
// reaches the right limit, and returns the text that no longer fits above
// the bottom limit ("" when all was printed). Negative X or Y keep the
// current position; a right limit not right of X and a bottom limit not
// below Y mean the defaults (scale width - 1, scale height - 1.5). Words end
// after a blank, a hyphen or a CR; LF characters are dropped.
QString TextImRahmenDrucken(const QString& text, double x = -1, double y = -1, double rechts = -1,
                            double unten = -1);

// "Drucker: " + the printer's device name.
QString DruckerBezeichnung();

// The printer setup (printer, paper, orientation) on the program's printer;
// afterwards the label, when given, names the printer, also after Cancel.
// Failing steps are skipped; with ueberspringenImmer false they propagate
// under development.
void DruckerEinrichten(QLabel* bezDrucker, bool ueberspringenImmer = true);
