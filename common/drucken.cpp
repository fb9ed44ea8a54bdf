/*
 * Runs print jobs on the program's one printer. A Druckjob sends each printer call through its
 * FehlerMelder, and on Abort tears the job down: it throws the document away, puts back the saved
 * orientation and resets the pointer. The m_aufgeraeumt flag makes that teardown happen once,
 * whether it comes from verlassen, beenden or the destructor. TextImRahmenDrucken wraps text into
 * a frame word by word with its own melder and returns the unprinted rest. DruckerBereit and
 * DruckerEinrichten check and set up the same printer.
 */
#include "common/drucken.h"

#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/printer.h"

#include <QLabel>

namespace Z {

Druckjob::Druckjob(QString text)
    : m_melder(std::move(text))
{
    plat::setMauszeiger(plat::vbHourglass);
}

Druckjob::~Druckjob()
{
    // The orientation goes back even after a job that ended or was left; the second call does
    // nothing because ausrichtungZurueck zeroes m_alteAusrichtung.
    ausrichtungZurueck();
    // Only the pointer is reset here; killDoc runs only through verlassen.
    if (!m_aufgeraeumt)
        plat::setMauszeiger(plat::vbDefault);
}

void Druckjob::ausrichtungZurueck()
{
    // 0 means this job changed no orientation, so the printer keeps what it has.
    if (m_alteAusrichtung == 0)
        return;
    try {
        plat::drucker().setOrientation(m_alteAusrichtung);
    } catch (...) {
        // It was read from the printer, so the printer takes it.
    }
    // Cleared even when setting it failed, so later calls never try again.
    m_alteAusrichtung = 0;
}

void Druckjob::verlassen()
{
    if (m_aufgeraeumt)
        return;
    // Set before killDoc, so a second Abort or the destructor does not repeat the teardown.
    m_aufgeraeumt = true;
    try {
        plat::drucker().killDoc();
    } catch (...) {
        // The job is left anyway; a printer that cannot even throw the
        // document away has nothing more to tell.
    }
    ausrichtungZurueck();
    plat::setMauszeiger(plat::vbDefault);
}

bool Druckjob::oeffnen(double obenCm, double linksCm, int ausrichtung)
{
    plat::Drucker& d = plat::drucker();
    // Only the first change records the former orientation, so a second oeffnen on the same job
    // keeps the printer's original value.
    if (ausrichtung != 0 && m_alteAusrichtung == 0)
        m_alteAusrichtung = d.orientation();
    // The && chain stops at the first step the user leaves; schritt has already called verlassen
    // by then. Example: obenCm 1.5 sets ScaleTop to -1.5, so y 0 lies 1.5 cm below the top edge.
    return (ausrichtung == 0 || schritt([&] { d.setOrientation(ausrichtung); }))
        && schritt([&] { d.setScaleMode(plat::vbCentimeters); })
        && schritt([&] { d.setScaleTop(-obenCm); })
        && schritt([&] { d.setScaleLeft(-linksCm); })
        && schritt([&] {
               d.setFontBold(false);
               d.setFontItalic(false);
               d.setFontUnderline(false);
               d.setFontStrikethru(false);
               d.setForeColor(0);
           })
        && schritt([&] { d.setFontSize(1); })
        // The blank begins the document: without a document the job has
        // nothing to go on with, whatever the answer.
        && pflichtSchritt([&] {
               d.setCurrentX(0);
               d.setCurrentY(0);
               d.print(QStringLiteral(" "));
           });
}

bool Druckjob::beenden()
{
    // On Ignore, schritt returns true and the job ends as usual; on Abort, verlassen has already
    // cleaned up.
    if (!schritt([] { plat::drucker().endDoc(); }))
        return false;
    ausrichtungZurueck();
    // Marks the job done, so the destructor leaves the pointer alone.
    m_aufgeraeumt = true;
    plat::setMauszeiger(plat::vbDefault);
    return true;
}

} // namespace Z

namespace {

// The next word: up to and including the next blank, hyphen or CR.
qsizetype wortLaenge(const QString& text)
{
    // Example: "ab-cd ef" gives 3, so the word "ab-" keeps its hyphen; with no separator the whole
    // rest is one word.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\r'))
            return i + 1;
    }
    return text.size();
}

} // namespace

QString TextImRahmenDrucken(const QString& text, double x, double y, double rechts, double unten)
{
    plat::Drucker& d = plat::drucker();
    Z::FehlerMelder melder(QStringLiteral("Fehler bei der Textformatierung."));
    QString rest = text;
    // LF is dropped but CR is kept, so a CRLF break becomes a word end through its CR.
    rest.remove(QLatin1Char('\n'));

    // On Abort the caller gets back what was not printed (so far the caller
    // could not tell a cut-off text from one that fit).
    if (!melder.schritt([&] {
            if (x >= 0)
                d.setCurrentX(x);
        })
        || !melder.schritt([&] {
               if (y >= 0)
                   d.setCurrentY(y);
           })
        || !melder.schritt([&] {
               // Example: with x 2 and rechts 1.5, the limit falls back to scale width - 1.
               if (rechts < 0 || rechts <= x)
                   rechts = d.scaleWidth() - 1;
           })
        || !melder.schritt([&] {
               if (unten < 0 || unten <= y)
                   unten = d.scaleHeight() - 1.5;
           }))
        return rest;

    while (!rest.isEmpty()) {
        const QString wort = rest.left(wortLaenge(rest));
        bool umbrechen = false;
        bool voll = false;
        // Measured before printing, so a word whose right end would reach the limit moves to a new
        // line first.
        if (!melder.schritt([&] { umbrechen = d.currentX() + d.textWidth(wort) >= rechts; }))
            return rest;
        if (umbrechen) {
            // An empty print starts the next line; CurrentX then returns to x when x was given.
            if (!melder.schritt([&] { d.print(QString()); })
                || !melder.schritt([&] {
                       if (x >= 0)
                           d.setCurrentX(x);
                   })
                || !melder.schritt([&] { voll = d.currentY() + d.textHeight(QStringLiteral("ABCxyz")) > unten; }))
                return rest;
            // The fit test uses the height of a sample with ascenders and descenders; on a full
            // frame the word not yet printed begins the returned rest.
            if (voll)
                return rest;
        }
        // false keeps the line open, so the next word follows on it.
        if (!melder.schritt([&] { d.print(wort, false); }))
            return rest;
        // The rest shrinks only after a word has printed, so an early return hands that word back
        // too.
        rest = rest.mid(wort.size());
        if (!melder.schritt([&] {
                // Pulls the position back to the frame's left edge when printing left it further
                // left.
                if (d.currentX() < x)
                    d.setCurrentX(x);
            }))
            return rest;
    }
    return QString();
}

bool DruckerBereit(const QString& text)
{
    Z::FehlerMelder melder(text);
    // A mandatory step: Ignore counts as failure, so only a check that succeeds, at first or on
    // Retry, gives true.
    return melder.pflichtSchritt([] { plat::drucker().bereitPruefen(); });
}

QString DruckerBezeichnung()
{
    const QString name = plat::drucker().bezeichnung();
    return QStringLiteral("Drucker: ") + (name.isEmpty() ? QStringLiteral("keiner eingerichtet") : name);
}

void DruckerEinrichten(QLabel* bezDrucker, bool ueberspringenImmer)
{
    // With ueberspringenImmer, every std::exception from the step is swallowed; otherwise
    // Z::Ueberspringen decides.
    const auto ueberspringen = [&](auto&& schritt) {
        if (ueberspringenImmer) {
            try {
                schritt();
            } catch (const std::exception&) {
            }
        } else {
            Z::Ueberspringen(schritt);
        }
    };
    ueberspringen([] { plat::dialoge().printerDialog(plat::drucker(), QStringLiteral("Druckereinrichtung")); });
    // The label is refreshed even when the dialog failed or was cancelled.
    if (bezDrucker)
        ueberspringen([&] { bezDrucker->setText(DruckerBezeichnung()); });
}
