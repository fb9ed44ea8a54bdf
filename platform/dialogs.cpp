#include "platform/dialogs.h"

#include "platform/error.h"
#include "platform/festegroesse.h"
#include "platform/printer.h"
#include "platform/schriftdialog.h"
#include "platform/startwerte.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpacerItem>
#include <QTemporaryDir>

namespace plat {

namespace {

// The printer setup: Qt's print dialog on the program's printer, as a
// setup, not a print run: the printer with its properties (paper,
// orientation, margins) or a PDF file, confirmed with OK; without the
// print run's pane of page range and copies. It opens on what was chosen.
//
// Qt's dialog checks a file name typed there by opening it itself, for
// writing, before the program sees it: a FIFO there would block the window,
// another user's link would be followed. So the name is looked at by the
// file code without being opened (what it refuses is told with its own
// message, and the dialog stays), the question whether a file that is there
// is to be replaced is asked here, and Qt checks only a name in a folder of
// the program's own (its check runs from OK, before the dialog's accept).
class DruckerEinrichtung : public QPrintDialog {
public:
    // pdf: a PDF file is chosen (the output as it was before Qt's dialog,
    // made here, switched it).
    DruckerEinrichtung(QtDrucker& drucker, bool pdf, QWidget* eltern)
        : QPrintDialog(&drucker.qprinter(), eltern)
        , m_drucker(drucker)
        , m_pdfGewaehlt(pdf)
    {
        setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        if (auto* knoepfe = findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* k : knoepfe->buttons()) {
                if (knoepfe->standardButton(k) == QDialogButtonBox::Ok)
                    k->setText(QStringLiteral("OK"));
                else if (knoepfe->buttonRole(k) == QDialogButtonBox::ResetRole) {
                    // Hidden, the options button still takes the focus in
                    // Qt's chain and Tab sticks on the file button before it.
                    k->setFocusPolicy(Qt::NoFocus);
                    k->hide();
                }
            }
            // OK goes through our look at the name before Qt's own check,
            // which opens the name in its field.
            QObject::disconnect(knoepfe, &QDialogButtonBox::accepted, this, nullptr);
            QObject::connect(knoepfe, &QDialogButtonBox::accepted, this, [this] { annehmen(); });
        }
    }

    // A PDF file chosen before: its entry and its name, not the queue. Qt
    // puts its list, and with it the printer's output, on the printer's
    // queue name as the dialog is made and shown (the queue stays named
    // while the output is a PDF), so this comes after.
    void setVisible(bool sichtbar) override
    {
        QPrintDialog::setVisible(sichtbar);
        if (!sichtbar || !m_pdfGewaehlt)
            return;
        if (auto* liste = findChild<QComboBox*>(QStringLiteral("printers")); liste && liste->count() > 0) {
            liste->setCurrentIndex(liste->count() - 1);
            if (QLineEdit* feld = dateiFeld())
                feld->setText(m_drucker.pdfDatei());
        }
    }

    QString pdfDatei() const { return m_pdf; }
    std::optional<DateiKennung> pdfErsetzen() const { return m_ersetzen; }

private:
    // OK: the name is looked at first; Qt's own check of the fields follows
    // with its name replaced by one in our folder.
    void annehmen()
    {
        QLineEdit* feld = dateiFeld();
        if (!feld || !feld->isEnabled()) {
            qtPruefenUndAnnehmen();
            return;
        }
        const QString eingabe = feld->text();
        QtDrucker::PdfZiel ziel;
        try {
            ziel = QtDrucker::pdfZielPruefen(eingabe);
        } catch (const RtError& e) {
            MsgBox(QStringLiteral("In diese Datei kann nicht gedruckt werden:\r\r") + e.ort()
                       + QStringLiteral("\r\r") + (e.text().isEmpty() ? fehlerText(e.nummer()) : e.text())
                       + QStringLiteral("."),
                   vbOKOnly + vbExclamation, windowTitle());
            return;
        }
        if (ziel.vorhanden
            && MsgBox(QStringLiteral("»") + ziel.pfad
                          + QStringLiteral("« ist schon vorhanden.\rSoll die Datei beim nächsten Druck ersetzt werden?"),
                      vbYesNo + vbQuestion + vbDefaultButton2, windowTitle())
                   != vbYes)
            return;
        if (!m_pruefOrdner.isValid()) {
            MsgBox(QStringLiteral("Es ist kein Ordner für den Druck vorhanden."), vbOKOnly + vbExclamation,
                   windowTitle());
            return;
        }
        m_pdf = ziel.pfad;
        m_ersetzen.reset();
        if (ziel.vorhanden)
            m_ersetzen = ziel.kennung;
        feld->setText(m_pruefOrdner.filePath(QStringLiteral("pruefung.pdf")));
        qtPruefenUndAnnehmen();
        if (result() != QDialog::Accepted)
            feld->setText(eingabe);
    }

    // Qt's check of the fields (page size, its name of the file), and OK.
    void qtPruefenUndAnnehmen()
    {
        if (!QMetaObject::invokeMethod(this, "_q_checkFields", Qt::DirectConnection))
            accept();
    }

    QLineEdit* dateiFeld() const { return findChild<QLineEdit*>(QStringLiteral("filename")); }

    QtDrucker& m_drucker;
    const bool m_pdfGewaehlt;
    QTemporaryDir m_pruefOrdner;
    QString m_pdf;
    std::optional<DateiKennung> m_ersetzen;
};

// The files of a file dialog's folder that the user may run, and its
// folders; every entry while switched off.
class NurProgramme : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setAn(bool an)
    {
        if (an == m_an)
            return;
        m_an = an;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int zeile, const QModelIndex& eltern) const override
    {
        if (!m_an)
            return true;
        const auto* dateien = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!dateien)
            return true;
        const QFileInfo info = dateien->fileInfo(dateien->index(zeile, 0, eltern));
        return info.isDir() || (info.isFile() && info.isExecutable());
    }

private:
    bool m_an = false;
};

const QString kTitel = QStringLiteral("Ruradizo");
QString g_titel = kTitel;
QPointer<QWidget> g_eltern;
DialogProvider* g_provider = nullptr;
bool g_niemandDa = false;
// The boxes of the seam that wait for an answer now, innermost last.
QList<QPointer<QDialog>> g_offen;

[[maybe_unused]] const bool g_startwerte = startwerteAnmelden([] {
    g_titel = kTitel;
    g_niemandDa = false;
});

// Keeps a box in the list of open ones while it waits.
class Offen {
public:
    explicit Offen(QDialog* box) : m_box(box) { g_offen.append(m_box); }
    ~Offen() { g_offen.removeAll(m_box); }
    Offen(const Offen&) = delete;
    Offen& operator=(const Offen&) = delete;

private:
    QPointer<QDialog> m_box;
};

// A box belongs to the window it speaks for: while a modal window runs its
// loop (the meter opened from the address book, the options, a file
// dialog), the question comes from there, and a box owned by the main
// window would raise the main window over it.
QWidget* besitzer()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return g_eltern;
}

// The old boxes broke lines at a CR alone as well, and showed their text as
// it stands (a card's "<b>" is no markup): callers set plain text.
QString zeilen(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// What a title bar takes beside its title: the window's icon and its
// buttons, with their spacing.
constexpr int kTitelleisteRand = 120;

// A box is at least as wide as its title bar needs to show the whole title
// (the window manager's title font is bold).
void titelPlatz(QMessageBox& box, const QString& titel)
{
    auto* raster = qobject_cast<QGridLayout*>(box.layout());
    if (!raster)
        return;
    QFont fett = box.font();
    fett.setBold(true);
    const int breite = QFontMetrics(fett).horizontalAdvance(titel) + kTitelleisteRand;
    raster->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), raster->rowCount(), 0, 1,
                    raster->columnCount());
}

class QtDialogs final : public DialogProvider {
public:
    int messageBox(const QString& text, int stil, const QString& titel) override
    {
        QMessageBox box(besitzer());
        box.setWindowTitle(titel);
        box.setTextFormat(Qt::PlainText);
        box.setText(zeilen(text));
        switch (stil & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct Knopf { const char* text; int code; QMessageBox::ButtonRole rolle; };
        QList<Knopf> knoepfe;
        switch (stil & 7) {
        case vbOKCancel: knoepfe = {{"OK", vbOK, QMessageBox::AcceptRole}, {"Abbrechen", vbCancel, QMessageBox::RejectRole}}; break;
        // One role for all three: the button row keeps their order, which
        // the desktop's button layout would otherwise sort by role.
        case vbAbortRetryIgnore: knoepfe = {{"&Abbrechen", vbAbort, QMessageBox::ActionRole}, {"&Wiederholen", vbRetry, QMessageBox::ActionRole}, {"&Ignorieren", vbIgnore, QMessageBox::ActionRole}}; break;
        case vbYesNoCancel: knoepfe = {{"&Ja", vbYes, QMessageBox::YesRole}, {"&Nein", vbNo, QMessageBox::NoRole}, {"Abbrechen", vbCancel, QMessageBox::RejectRole}}; break;
        // No role that Qt would take for Esc and the close box: a Yes/No
        // question has no answer that leaves it unanswered, and the one that
        // Qt picks (No) may throw away an edit. Esc and the close box do
        // nothing, as they did in the old boxes.
        case vbYesNo: knoepfe = {{"&Ja", vbYes, QMessageBox::ActionRole}, {"&Nein", vbNo, QMessageBox::ActionRole}}; break;
        case vbRetryCancel: knoepfe = {{"&Wiederholen", vbRetry, QMessageBox::AcceptRole}, {"Abbrechen", vbCancel, QMessageBox::RejectRole}}; break;
        default: knoepfe = {{"OK", vbOK, QMessageBox::AcceptRole}}; break;
        }
        QList<QPushButton*> buttons;
        for (const Knopf& k : knoepfe)
            buttons.append(box.addButton(QString::fromUtf8(k.text), k.rolle));
        const int vorgabe = (stil >> 8) & 3;
        if (vorgabe < buttons.size())
            box.setDefaultButton(buttons[vorgabe]);
        // Esc and the close box: the Cancel button where there is one, and
        // Abort, the answer that leaves the failing operation.
        for (int i = 0; i < knoepfe.size(); ++i)
            if (knoepfe[i].code == vbCancel || knoepfe[i].code == vbAbort || (stil & 7) == vbOKOnly)
                box.setEscapeButton(buttons[i]);
        const Offen offen(&box);
        // Last: the box lays itself out anew at each change above.
        titelPlatz(box, titel);
        box.exec();
        for (int i = 0; i < buttons.size(); ++i)
            if (box.clickedButton() == buttons[i])
                return knoepfe[i].code;
        return 0;
    }

    std::optional<QString> inputBox(const QString& prompt, const QString& titel,
                                    const QString& vorgabe) override
    {
        QInputDialog dlg(besitzer());
        dlg.setWindowTitle(titel);
        dlg.setInputMode(QInputDialog::TextInput);
        dlg.setLabelText(zeilen(prompt));
        // The prompt as it stands, its line breaks kept, as in the message box.
        if (auto* bez = dlg.findChild<QLabel*>())
            bez->setTextFormat(Qt::PlainText);
        dlg.setTextValue(vorgabe);
        festeGroesse(&dlg);
        const Offen offen(&dlg);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.textValue();
    }

    std::optional<QColor> colorDialog(const QColor& start, const QString& titel) override
    {
        const QColor c = QColorDialog::getColor(start, besitzer(), titel);
        if (!c.isValid())
            return std::nullopt;
        return c;
    }

    std::optional<QFont> fontDialog(const QFont& start, const QString& titel) override
    {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, start, besitzer(), titel);
        if (!ok)
            return std::nullopt;
        return f;
    }

    std::optional<QString> fileDialog(bool speichern, const QString& titel, const QString& ordner,
                                      const QString& filter) override
    {
        QWidget* eltern = besitzer();
        if (!speichern && filter.split(QStringLiteral(";;")).contains(ausfuehrbarFilter()))
            return programmWahl(eltern, titel, ordner, filter);
        const QString s = speichern ? QFileDialog::getSaveFileName(eltern, titel, ordner, filter)
                                    : QFileDialog::getOpenFileName(eltern, titel, ordner, filter);
        if (s.isEmpty())
            return std::nullopt;
        return s;
    }

    // An open-file dialog whose filter offers the files the user may run:
    // Qt's own dialog (a desktop's dialog takes no such filter), listing,
    // while that entry is chosen, only the folders and the executable files.
    static std::optional<QString> programmWahl(QWidget* eltern, const QString& titel, const QString& ordner,
                                               const QString& filter)
    {
        QFileDialog dlg(eltern, titel, ordner, filter);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        auto* programme = new NurProgramme(&dlg);
        dlg.setProxyModel(programme);
        programme->setAn(dlg.selectedNameFilter() == ausfuehrbarFilter());
        QObject::connect(&dlg, &QFileDialog::filterSelected, programme,
                         [programme](const QString& gewaehlt) { programme->setAn(gewaehlt == ausfuehrbarFilter()); });
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().constFirst();
    }

    bool printerDialog(Drucker& drucker, const QString& titel) override
    {
        auto* qt = dynamic_cast<QtDrucker*>(&drucker);
        if (!qt)
            return false;
        QPrinter& p = qt->qprinter();
        // Qt's dialog switches the printer's output as its list is switched,
        // before OK: Cancel puts back what was chosen.
        const QPrinter::OutputFormat format = p.outputFormat();
        const QString warteschlange = p.printerName();
        DruckerEinrichtung dlg(*qt, format == QPrinter::PdfFormat && !qt->pdfDatei().isEmpty(), besitzer());
        dlg.setWindowTitle(titel);
        festeGroesse(&dlg);
        const bool ok = dlg.exec() == QDialog::Accepted;
        if (!ok && format == QPrinter::PdfFormat) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(qt->pdfDatei());
        } else if (!ok) {
            p.setOutputFormat(QPrinter::NativeFormat);
            p.setPrinterName(warteschlange);
        }
        if (ok) {
            // The printer object takes over the choice (a PDF file included).
            // A queue chosen: no PDF file any more.
            qt->setPdfDatei(p.outputFormat() == QPrinter::PdfFormat ? dlg.pdfDatei() : QString(),
                            dlg.pdfErsetzen());
            drucker.setOrientation(p.pageLayout().orientation() == QPageLayout::Landscape
                                       ? vbPRORLandscape : vbPRORPortrait);
        }
        return ok;
    }

    std::optional<SchriftWahl> fontColorDialog(const SchriftWahl& start, int minPunkte, int maxPunkte,
                                               const QString& titel) override
    {
        SchriftDialog dlg(start, minPunkte, maxPunkte, besitzer());
        if (!titel.isEmpty())
            dlg.setWindowTitle(titel);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.wahl();
    }
};

} // namespace

QString ausfuehrbarFilter()
{
    return QStringLiteral("Ausführbare Programme (*)");
}

DialogProvider& qtDialogs()
{
    static QtDialogs d;
    return d;
}

DialogProvider& dialoge()
{
    return g_provider ? *g_provider : qtDialogs();
}

void setDialoge(DialogProvider* provider)
{
    g_provider = provider;
}

void setDialogEltern(QWidget* parent)
{
    g_eltern = parent;
}

QWidget* dialogEltern()
{
    return g_eltern;
}

void niemandDaSetzen()
{
    g_niemandDa = true;
    // Each box's loop ends once the event being handled now is through; its
    // caller then gets the answer for nobody (below).
    const QList<QPointer<QDialog>> offen = g_offen;
    for (const QPointer<QDialog>& box : offen)
        if (box)
            box->done(0);
}

bool niemandDa()
{
    return g_niemandDa;
}

void niemandDaAufheben()
{
    g_niemandDa = false;
}

int antwortFuerNiemand(int stil)
{
    switch (stil & 7) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNo: return vbNo;
    default: return vbOK;
    }
}

int MsgBox(const QString& text, int stil, const QString& titel)
{
    if (g_niemandDa)
        return antwortFuerNiemand(stil);
    const int antwort = dialoge().messageBox(text, stil, titel.isEmpty() ? g_titel : titel);
    // Whatever closed the box once nobody is there, it is nobody's answer.
    return g_niemandDa ? antwortFuerNiemand(stil) : antwort;
}

QString InputBox(const QString& prompt, const QString& titel, const QString& vorgabe)
{
    if (g_niemandDa)
        return QString();
    const std::optional<QString> antwort = dialoge().inputBox(prompt, titel.isEmpty() ? g_titel : titel, vorgabe);
    return g_niemandDa ? QString() : antwort.value_or(QString());
}

void setProgrammTitel(const QString& titel)
{
    g_titel = titel;
}

QString programmTitel()
{
    return g_titel;
}

} // namespace plat
