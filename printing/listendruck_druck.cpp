// The list printing window's work: the print run page by page, the preview
// of one filled mask, the personal sheet and the extract file.
#include "printing/listendruck.h"

#include "addressbook/adressbuch.h"
#include "addressbook/adressdatei.h"
#include "addressbook/adresswerte.h"
#include "addressbook/kartenfenster.h"
#include "addressbook/dateikanal.h"
#include "addressbook/masken.h"
#include "common/dateihilfen.h"
#include "common/drucken.h"
#include "common/ini.h"
#include "common/qpro.h"
#include "common/schrift.h"
#include "common/text.h"
#include "common/ton.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/farben.h"
#include "platform/dateien/dateien.h"
#include "platform/printer.h"
#include "platform/runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

const QString kDruckFehler = QStringLiteral("Es ist ein Fehler beim Drucken aufgetreten.");

// Masks leave ", , " and runs of blanks behind commas where fields are
// empty; each pass takes one empty element and one blank away.
QString LeereElementeEntfernen(QString text)
{
    for (int i = 0; i < 9; ++i) {
        text = Ersetzen(text, QStringLiteral(",  "), QStringLiteral(", "));
        text = Ersetzen(text, QStringLiteral(", , "), QStringLiteral(", "));
    }
    return text;
}

QString maskenIni()
{
    return (ProgrammOrdner.isEmpty() ? AppPfad() : ProgrammOrdner) + QStringLiteral("/Masken.Ini");
}

// The footer and the end of the page's job.
bool seiteBeenden(Z::Druckjob& job)
{
    return job.schritt([] { AusdruckVermerk(0); }) && job.schritt([] { plat::drucker().endDoc(); });
}

} // namespace

// --- The print run ---

void Listendruck::befOk_Click()
{
    if (MarkierteAnzahl() == 0) {
        TonAusgeben(QStringLiteral("#SystemExclamation"));
        plat::MsgBox(QStringLiteral("Es sind keine Ruradizo zum Drucken ausgewählt!"), plat::vbInformation,
                     QStringLiteral("Ruradizo drucken"));
        return;
    }
    // The job's report handles every step of the run; leaving it throws an
    // open page away and puts the pointer back, so nothing is left waiting.
    bool durch = false;
    {
        Z::Druckjob job(kDruckFehler);
        m_job = &job;
        durch = druckLauf(job);
        m_job = nullptr;
    }
    ProgressBar->hide();
    if (durch)
        hide();
}

bool Listendruck::druckLauf(Z::Druckjob& job)
{
    plat::Drucker& d = plat::drucker();
    ProgressBar->setValue(0);
    ProgressBar->show();

    QString maske;
    if (!job.schritt([&] { maske = ComboMasken->currentIndex() >= 0 ? ComboMasken->currentText() : QString(); }))
        return false;
    if (!job.schritt([&] { d.setScaleMode(plat::vbCentimeters); })
        || !job.schritt([&] {
               m_randCm = rt::ValOderNull(TDruckenRandLinks->text()) / 10;
               d.setScaleLeft(-m_randCm);
           }))
        return false;
    if (!job.schritt([&] {
            if (maske.isEmpty())
                return;
            const QString schrift = IniLesen(maskenIni(), QStringLiteral("MaskenFonts"), maske,
                                             SchriftLesen(TextPrnFont));
            SchriftSetzen(TextPrnFont, schrift, QStringLiteral("Alles"));
        }))
        return false;

    bool seiteOffen = false;
    const int anzahl = ListCount();
    const std::vector<bool> markiert = Markierungen();
    for (int i = 0; i < anzahl; ++i) {
        fortschritt(i, anzahl);
        if (!markiert[size_t(i)])
            continue;
        if (!seiteOffen) {
            SeiteBeginnen();
            if (std::as_const(job).verlassen())
                return false;
            // Cancelled at the page question: that page was never begun.
            if (DruckAbgebrochen)
                break;
            seiteOffen = true;
        }
        QString text;
        int zeilen = 0;
        bool bleibt = false;
        if (!job.schritt([&] { text = MaskeFuellen(maske, Zeile(i)); })
            || !job.schritt([&] { text = LeereElementeEntfernen(text); })
            || !job.schritt([&] { d.print(text); })
            || !job.schritt([&] { zeilen = InCount(text, QStringLiteral("\r")) + 2; })
            || !job.schritt([&] {
                   // The next entry is guessed to be as tall as this one.
                   bleibt = d.scaleHeight() > d.textHeight(QStringLiteral("Ay")) * zeilen + d.currentY() + 0.5
                         && !ODruckenSeiteProAdr->isChecked();
               }))
            return false;
        if (!bleibt) {
            if (!seiteBeenden(job))
                return false;
            seiteOffen = false;
        }
    }
    if (seiteOffen && !seiteBeenden(job))
        return false;
    return true;
}

void Listendruck::SeiteBeginnen()
{
    // Outside a run the page start reports through a job of its own.
    std::unique_ptr<Z::Druckjob> eigener;
    Z::Druckjob* job = m_job;
    if (!job) {
        eigener = std::make_unique<Z::Druckjob>(kDruckFehler);
        job = eigener.get();
    }
    plat::Drucker& d = plat::drucker();
    const QString ueberschrift = TxtÜberschrift->text();
    if (ODruckenWaitForPage->isChecked()
        && !job->schritt([&] {
               const int antwort = plat::MsgBox(QStringLiteral("Drucke jetzt Seite %1 von »%2«.")
                                                    .arg(SeitenZaehler + 1)
                                                    .arg(ueberschrift),
                                                plat::vbOKCancel | plat::vbInformation,
                                                QStringLiteral("Ruradizo-Ausdruck"));
               if (antwort != plat::vbOK)
                   DruckAbgebrochen = true;
           }))
        return;
    // Cancel prints nothing: no job, no heading, no footer.
    if (DruckAbgebrochen)
        return;
    if (!job->oeffnen(0, m_randCm))
        return;
    const QFont schrift = TextPrnFont->font();
    if (!job->schritt([&] {
            d.setFontName(schrift.family());
            d.setFontSize(schrift.pointSizeF());
            d.setFontUnderline(schrift.underline());
            d.setFontStrikethru(schrift.strikeOut());
            d.setFontItalic(schrift.italic());
            d.setFontBold(schrift.bold());
        })
        || !job->schritt([&] { d.setForeColor(plat::textFarbe(TextPrnFont)); }))
        return;
    if (ODruckenSeiteProAdr->isChecked() || ueberschrift.isEmpty())
        return;
    job->schritt([&] { ++SeitenZaehler; })
        && job->schritt([&] { d.setFontSize(schrift.pointSizeF() + 2); })
        && job->schritt([&] { d.print(ueberschrift + QStringLiteral(", Seite ") + QString::number(SeitenZaehler)); })
        && job->schritt([&] { d.setFontSize(schrift.pointSizeF()); })
        && job->schritt([&] { d.print(QString()); });
}

// --- Preview ---

void Listendruck::Liste_DblClick()
{
    const QString maske = ComboMasken->currentIndex() >= 0 ? ComboMasken->currentText() : QString();
    plat::MsgBox(MaskeFuellen(maske, Zeile(ListIndex())), plat::vbInformation, QStringLiteral("Ruradizo-Vorschau"));
}

// --- Personal sheet ---

void Listendruck::ZeitAutoPersBogen_Timer()
{
    ZeitAutoPersBogen->stop();
    for (int i = 0; i < ComboMasken->count(); ++i)
        if (ComboMasken->itemText(i).compare(QStringLiteral("Personenbogen"), Qt::CaseInsensitive) == 0)
            ComboMasken->setCurrentIndex(i);
    ODruckenSeiteProAdr->setChecked(true);
    befOk_Click();
}

// --- Extract file ---

void Listendruck::Bef2Datei_Click()
{
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern der Adressliste aufgetreten."));
    QString pfad;
    if (!melder.schritt([&] { pfad = DateiWaehlen(true, QStringLiteral("Auszug.Dat"), QStringLiteral("Dat"), m_main.Buch().AdressDateiPfad()); })
        || pfad.isEmpty())
        return;
    // The extract in place of the open address file would leave only the
    // marked cards on disk, while the list still shows them all.
    if (plat::gleicheDatei(pfad, m_main.Buch().AdressDateiPfad())) {
        plat::MsgBox(QStringLiteral("»") + pfad
                         + QStringLiteral("« ist die geöffnete Adressdatei. Der Auszug darf sie nicht ersetzen, "
                                          "sonst gingen alle nicht markierten Ruradizo verloren.\r\r"
                                          "Bitte wählen Sie einen anderen Dateinamen."),
                     plat::vbOKOnly + plat::vbExclamation, QStringLiteral("Auszug speichern"));
        return;
    }
    plat::setMauszeiger(plat::vbHourglass);
    QStringList zeilen;
    const std::vector<bool> markiert = Markierungen();
    for (int i = 0; i < ListCount(); ++i)
        if (markiert[size_t(i)])
            zeilen << Zeile(i);
    // Written as every address file is: the old file stays whole until the
    // new one is complete. A new one is as private as the address file.
    const plat::BuchDaten daten;
    Adressdatei::schreiben(pfad, Adressdatei::bytes(QStringLiteral("Auszug aus ") + m_main.Buch().DateiBeschreibung(), zeilen),
                           Adressdatei::Sicherung::Keine, melder);
    plat::setMauszeiger(plat::vbDefault);
    if (!melder.verlassen())
        hide();
}
