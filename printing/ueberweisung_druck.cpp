// The transfer form's print command: the account log, the payer history and
// the two form layouts.
#include "printing/ueberweisung.h"

#include "common/dateihilfen.h"
#include "common/drucken.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/listen.h"
#include "common/text.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/dateien/dateien.h"
#include "platform/printer.h"
#include "platform/prozess.h"
#include "platform/runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// The date separator of the system's short date ("." in German).
QString datumsTrenner()
{
    for (const QChar c : QLocale().dateFormat(QLocale::ShortFormat))
        if (!c.isLetter())
            return QString(c);
    return QStringLiteral(".");
}

// An amount is printed and logged only when its text begins with a
// positive number, read with the comma that the field types ("0,50").
bool betragDa(const QString& betrag)
{
    return ZahlMitKomma(betrag) > 0;
}

// One value at its place: three steps, each repeated alone on Retry.
bool drucken(Z::Druckjob& job, double x, double y, const QString& text)
{
    plat::Drucker& d = plat::drucker();
    return job.schritt([&] { d.setCurrentX(x); }) && job.schritt([&] { d.setCurrentY(y); })
        && job.schritt([&] { d.print(text); });
}

// The form's font: Courier New first, so that a font name the printer
// does not know falls back to it, then the chosen one.
bool schriftSetzen(Z::Druckjob& job, const QString& gewaehlt)
{
    plat::Drucker& d = plat::drucker();
    return job.schritt([&] { d.setFontName(QStringLiteral("Courier New")); })
        && job.schritt([&] { d.setFontName(gewaehlt); });
}

} // namespace

QString Überweisung::KontenLog() const
{
    return AppPfad() + QStringLiteral("/Konto_") + DosDateiName(TxtAuftraggeberKontoNr->currentText())
        + QStringLiteral(".Log");
}

void Überweisung::KontoLogSchreiben()
{
    const QString betrag = TxtBetrag->text();
    const QStringList zeilen = {
        QString(),
        QString(79, QLatin1Char('-')),
        QString(),
        QStringLiteral("Wann: ") + QLocale().toString(plat::jetzt(), QStringLiteral("dd.MM.yyyy HH:mm, dddd")),
        QStringLiteral("Von:  ") + TxtAuftraggeberName->currentText() + QStringLiteral(", Konto: ")
            + TxtAuftraggeberKontoNr->currentText() + QStringLiteral(", BLZ: ") + TxtAuftraggeberBLZ->currentText(),
        QStringLiteral("DM:   ") + (betragDa(betrag) ? betrag : QString()),
        QStringLiteral("An:   ") + TxtEmpfängerName->text() + QStringLiteral(", Konto: ") + TxtEmpfängerKontoNr->text()
            + QStringLiteral(", BLZ: ") + TxtEmpfängerBLZ->text(),
        QStringLiteral("Bem:  ") + TxtVerwendung1->text(),
        QString(6, QLatin1Char(' ')) + TxtVerwendung2->text(),
    };
    // The payee's account comes from the address file.
    const plat::BuchDaten daten;
    const QString log = KontenLog();
    plat::ansiSpeichern(zeilen.join(plat::CRLF) + plat::CRLF, QStringLiteral("das Kontoprotokoll"),
                        [&](const QByteArray& bytes) { plat::dateiAnhaengen(log, bytes); });
}

void Überweisung::mnuDrucken_Click()
{
    // An amount that the form cannot take is refused: nothing is logged or
    // printed.
    bool betragGut = false;
    Z::Ueberspringen([&] { betragGut = BetragUebernehmen(); });
    if (!betragGut)
        return;
    // Without a printer no form can be printed, so nothing is logged.
    if (!DruckerBereit())
        return;
    // A log entry that did not reach the file is told; Abort prints nothing.
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Schreiben des Kontoprotokolls aufgetreten."));
    // What the log could not hold is told before the form prints.
    Z::ZeichenMelder zeichen(windowTitle());
    const bool geloggt = melder.schritt([&] { KontoLogSchreiben(); });
    zeichen.melden();
    if (!geloggt)
        return;
    for (QComboBox* liste : {TxtAuftraggeberName, TxtAuftraggeberKontoNr, TxtAuftraggeberBank, TxtAuftraggeberBLZ})
        Z::Ueberspringen([&] { ListeVerlaufEintragen(liste, 9); });
    // A form is always printed, so that the log entry just written stands
    // for one: the laser form unless the classic one is chosen.
    if (optFormular[0]->isChecked())
        Z::Ueberspringen([&] { DruckeKlassisch(); });
    else
        Z::Ueberspringen([&] { DruckeLaserformular(); });
}

void Überweisung::mnuProtokoll_Click()
{
    const QString vorgabe = WindowsVerzeichnis() + QStringLiteral("/NotePad.Exe");
    const QString editor = IniLesen(QString(), QStringLiteral("Allgemein"), QStringLiteral("PrgTxtEdit"), vorgabe);
    const QString log = KontenLog();
    if (!DateiVorhanden(log))
        return;
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Starten des Programms aufgetreten."));
    melder.schritt([&] {
        // Without an editor of the user's choice the desktop's own text
        // editor shows the log.
        if (editor == vorgabe && !plat::existiert(editor))
            plat::adresseOeffnen(log);
        else
            plat::programmStarten(editor, {log}, QString());
    });
}

void Überweisung::DruckeKlassisch()
{
    plat::Drucker& d = plat::drucker();
    Z::Druckjob job;
    if (!job.oeffnen(randOben(), randLinks()) || !schriftSetzen(job, ComboSchrift->currentText())
        || !job.schritt([&] { d.setFontSize(13); }) || !job.schritt([&] { d.setFontBold(true); })
        || !job.schritt([&] { d.setFontItalic(false); }))
        return;

    if (strgPrintDate->isChecked()) {
        const QString t = datumsTrenner();
        const QDate heute = plat::heute();
        const QString datum = QString::number(heute.day()) + t + QString::number(heute.month()) + t
            + heute.toString(QStringLiteral("yy"));
        if (!drucken(job, 6.3, -1.5, datum))
            return;
    }
    const QString betrag = TxtBetrag->text();
    struct Wert {
        double x, y;
        QString text;
        bool drucken;
    };
    const Wert werte[] = {
        {0, 0, TxtEmpfängerName->text(), true},
        {0, 0.9, TxtEmpfängerKontoNr->text(), true},
        {9.5, 0.9, TxtEmpfängerBLZ->text(), true},
        {0, 1.8, TxtEmpfängerBank->text(), true},
        {5.6, 2.5, TxtWährung->currentText(), !TxtWährung->currentText().isEmpty()},
        {7.6, 2.5, betrag, betragDa(betrag)},
        {0, 3.4, TxtVerwendung1->text(), true},
        {0, 4.2, TxtVerwendung2->text(), true},
        {0, 5.1, TxtAuftraggeberName->currentText(), true},
        {0, 5.99, TxtAuftraggeberKontoNr->currentText(), true},
    };
    for (const Wert& w : werte)
        if (w.drucken && !drucken(job, w.x, w.y, w.text))
            return;
    job.beenden();
}

void Überweisung::DruckeLaserformular()
{
    plat::Drucker& d = plat::drucker();
    const double links = randLinks();
    const double oben = randOben();
    Z::Druckjob job;
    if (!job.oeffnen(oben, links) || !schriftSetzen(job, ComboSchrift->currentText()))
        return;

    const QString betrag = TxtBetrag->text();
    const bool mitBetrag = betragDa(betrag);
    const QString waehrung = TxtWährung->currentText();
    const QString datum = plat::heute().toString(QStringLiteral("d.M.yyyy"));
    const QString zName = TxtAuftraggeberName->currentText();
    const QString zKonto = TxtAuftraggeberKontoNr->currentText();
    const QString zBLZ = TxtAuftraggeberBLZ->currentText();
    const QString eName = TxtEmpfängerName->text();
    const QString eKonto = TxtEmpfängerKontoNr->text();
    const QString eBLZ = TxtEmpfängerBLZ->text();

    // The sheet holds two forms; the margins count in the scale and again in
    // each form's origin, as the stationery was measured that way.
    for (const double versatz : {8.5, 19.1}) {
        const bool oberes = versatz == 8.5;
        const double x0 = links - 1.5;
        const double y0 = oben + versatz - 1.9;
        if (!job.schritt([&] { d.setFontSize(13); }) || !job.schritt([&] { d.setFontBold(false); })
            || !job.schritt([&] { d.setFontItalic(false); }))
            return;
        // The cut mark: a small cross at (x0 + 15, y0).
        if (!job.schritt([&] { d.line(x0 + 14.8, y0, x0 + 15.2, y0); })
            || !job.schritt([&] { d.line(x0 + 15, y0 - 0.2, x0 + 15, y0 + 0.2); }))
            return;
        if (!oberes && strgPrintDate->isChecked() && !drucken(job, x0 + 8.4, y0 + 0.9, datum))
            return;

        struct Wert {
            double x, y;
            QString text;
            bool drucken;
        };
        const Wert werte[] = {
            {0.7, 0.9, TxtAuftraggeberBank->currentText(), true},
            {5.7, 0.9, zBLZ, true},
            {0.9, 2.2, eName, true},
            {1, 3.1, eKonto, true},
            {10.5, 3.1, eBLZ, true},
            {0.9, 3.9, TxtEmpfängerBank->text(), true},
            {6.5, 4.75, waehrung, !waehrung.isEmpty()},
            {8.5, 4.75, betrag, mitBetrag},
            {0.9, 5.6, TxtVerwendung1->text(), true},
            {0.9, 6.45, TxtVerwendung2->text(), true},
            {0.9, 7.3, zName, true},
            {0.9, 8.15, zKonto, true},
            {6.5, 8.15, betrag, mitBetrag},
        };
        for (const Wert& w : werte)
            if (w.drucken && !drucken(job, x0 + w.x, y0 + w.y, w.text))
                return;
        if (!oberes)
            continue;

        // The payer's receipt beside the upper form.
        const std::pair<QString, bool> quittung[] = {
            {QStringLiteral("Auftraggeber"), true},
            {QString(), false},
            {zName, false},
            {QStringLiteral("KontoNr: ") + zKonto, false},
            {QStringLiteral("BLZ    : ") + zBLZ, false},
            {QString(), false},
            {QString(), false},
            {QStringLiteral("Empfänger"), true},
            {QString(), false},
            {eName, false},
            {QStringLiteral("KontoNr: ") + eKonto, false},
            {QStringLiteral("BLZ    : ") + eBLZ, false},
            {QStringLiteral("Betrag : ") + betrag + (waehrung.isEmpty() ? QString() : QLatin1Char(' ') + waehrung),
             false},
            {QString(), false},
            {QString(), false},
            {TxtVerwendung1->text(), false},
            {TxtVerwendung2->text(), false},
            {QString(), false},
            {QString(), false},
            {QStringLiteral("Datum  : ") + datum, false},
        };
        if (!job.schritt([&] { d.setFontSize(8); }) || !job.schritt([&] { d.setCurrentY(y0 + 0.9); }))
            return;
        for (const auto& [text, fett] : quittung)
            if (!job.schritt([&] { d.setFontBold(fett); }) || !job.schritt([&] { d.setCurrentX(x0 + 15.3); })
                || !job.schritt([&] { d.print(text); }))
                return;
    }
    job.beenden();
}
