/*
 * Runs one shared modal save-or-load file dialog for the FileKanal. zeigen copies name, extension,
 * mode and folder from the channel into controls, some of them hidden, runs exec, and hands back
 * the name field: the full path after Ok, empty after a cancel. Form_Paint, queued after each
 * show, builds the title, the buttons and the file list once per showing; ausblenden resets its
 * flag for the next showing. Selecting a file fills the name and the info labels, while delete and
 * rename act on the selected file and refuse the open address file m_offen.
 */
#include "shell/file.h"

#include "addressbook/adresswerte.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/programm.h"
#include "common/qpro.h"
#include "common/text.h"
#include "common/ton.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/eingabegrenze.h"
#include "platform/festegroesse.h"
#include "platform/dateien/dateien.h"
#include "platform/runtime.h"
#include "platform/zeichenzahl.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

plat::Einzelfenster<File> g_file;

// Line breaks in the message box texts.
const QString R = QStringLiteral("\r");

// Characters that a typed name never holds: a name typed in save mode
// carries neither a folder nor an extension.
bool istSperrzeichen(QChar c)
{
    // Includes the dot, the space and the backslash; eventFilter turns each of them, when typed,
    // into '_'.
    return QStringLiteral(" *?\\.,;:|^´`").contains(c);
}

// The name as it reaches the folder: whatever was pasted, no separator can
// lead out of the folder and no control character gets into the name.
QString namenBereinigen(QString name)
{
    // Every blocked character except the dot, plus '/' and control characters, becomes '_':
    // "a/b:c" gives "a_b_c", while "a.b" stays as it is.
    for (QChar& c : name)
        if ((istSperrzeichen(c) && c != QLatin1Char('.')) || c == QLatin1Char('/') || c.unicode() < 32)
            c = QLatin1Char('_');
    return name;
}

// The first line of a text file, at most so many characters.
QString ersteZeile(const QString& pfad, int hoechstens)
{
    // Through the one read routine: a FIFO or device in the folder is
    // never opened.
    const QString anfang = plat::fromAnsi(plat::dateiLesen(pfad, hoechstens));
    // A text without a line break is returned whole; an empty read gives an empty string.
    qsizetype ende = 0;
    while (ende < anfang.size() && anfang[ende] != QLatin1Char('\r') && anfang[ende] != QLatin1Char('\n'))
        ++ende;
    return anfang.left(ende);
}

} // namespace

File& File::instanz()
{
    // Its owner, the main window, takes it along at the end.
    return g_file();
}

void File::verwerfen()
{
    g_file.verwerfen();
}

File::File(QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("File"));
    setWindowTitle(QStringLiteral("Speichern / Laden"));
    // Title and close box only: CustomizeWindowHint drops the other frame buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    plat::festeGroesse(this);
    setModal(true);

    const auto benennen = [](QObject* o, const char* name) { o->setObjectName(QString::fromUtf8(name)); };
    BezBezeichnung = new QLabel(QStringLiteral("&Dateiname:"), this);
    benennen(BezBezeichnung, "BezBezeichnung");
    Bezeichnung = new QLineEdit(this);
    benennen(Bezeichnung, "Bezeichnung");
    // The length limit holds for typing and pasting, not for the program.
    plat::setzeMaxLength(Bezeichnung, 255);
    BezBezeichnung->setBuddy(Bezeichnung);
    Datei1 = new QListWidget(this);
    benennen(Datei1, "Datei1");
    Datei1->setSelectionMode(QAbstractItemView::SingleSelection);
    Datei1->setContextMenuPolicy(Qt::CustomContextMenu);
    BezHinweise = new QLabel(this);
    benennen(BezHinweise, "BezHinweise");
    // Room for the three lines of path, date and size that Datei1_Click writes.
    BezHinweise->setMinimumHeight(BezHinweise->fontMetrics().lineSpacing() * 3);
    BezHinweise->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BezHinweise->setWordWrap(true);
    BezInfo = new QLabel(this);
    benennen(BezInfo, "BezInfo");
    BezInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BezInfo->setWordWrap(true);
    befOk = new QPushButton(QStringLiteral("&Ok"), this);
    benennen(befOk, "befOk");
    befOk->setDefault(true);
    befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    benennen(befAbbrechen, "befAbbrechen");

    // The channel's hidden controls.
    Kürzel = new QLabel(QStringLiteral("Txt"), this);
    benennen(Kürzel, "Kürzel");
    Laden = new QRadioButton(this);
    benennen(Laden, "Laden");
    Speichern = new QRadioButton(this);
    benennen(Speichern, "Speichern");
    amEnde = new QCheckBox(this);
    benennen(amEnde, "amEnde");
    bezAusschluss = new QLabel(this);
    benennen(bezAusschluss, "bezAusschluss");
    // Kürzel holds the extension, Laden and Speichern the mode, amEnde whether the last file is
    // preselected, and bezAusschluss a name part that may not be chosen; none of them is shown.
    for (QWidget* w : {static_cast<QWidget*>(Kürzel), static_cast<QWidget*>(Laden),
                       static_cast<QWidget*>(Speichern), static_cast<QWidget*>(amEnde),
                       static_cast<QWidget*>(bezAusschluss)})
        w->hide();

    auto* leiste = new QMenuBar(this);
    mnuDatei = leiste->addMenu(QStringLiteral("&Datei"));
    benennen(mnuDatei, "mnuDatei");
    mnuOk = mnuDatei->addAction(QStringLiteral("&Auswählen"));
    benennen(mnuOk, "mnuOk");
    befUmbennen = mnuDatei->addAction(QStringLiteral("&Umbennen..."));
    benennen(befUmbennen, "befUmbennen");
    befLöschen = mnuDatei->addAction(QStringLiteral("&Löschen..."));
    benennen(befLöschen, "befLöschen");
    befLöschen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    mnuDatei->addSeparator();
    mnuAbbrechen = mnuDatei->addAction(QStringLiteral("A&bbrechen"));
    benennen(mnuAbbrechen, "mnuAbbrechen");
    // Added to the dialog as well, so Ctrl+Y works while the menu is closed.
    addAction(befLöschen);
    // F1 opens the help at topic 1001.
    HilfeTasteEinrichten(this, 1001);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(leiste);
    layout->addWidget(BezBezeichnung);
    layout->addWidget(Bezeichnung);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(Datei1, 1);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(befOk);
    knoepfe->addWidget(befAbbrechen);
    knoepfe->addStretch();
    mitte->addLayout(knoepfe);
    layout->addLayout(mitte);
    layout->addWidget(BezHinweise);
    layout->addWidget(BezInfo);
    resize(460, 380);
    setTabOrder(Bezeichnung, Datei1);
    setTabOrder(Datei1, befOk);
    setTabOrder(befOk, befAbbrechen);

    connect(Bezeichnung, &QLineEdit::textChanged, this, &File::Bezeichnung_Change);
    // A click on the entry already selected changes no selection, so itemClicked is needed to fill
    // the name again after it was edited.
    connect(Datei1, &QListWidget::itemSelectionChanged, this, [this] { Datei1_Click(); });
    connect(Datei1, &QListWidget::itemClicked, this, [this] { Datei1_Click(); });
    connect(Datei1, &QListWidget::itemDoubleClicked, this, [this] { Datei1_DblClick(); });
    connect(Datei1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnuDatei->popup(Datei1->viewport()->mapToGlobal(p)); });
    connect(befOk, &QPushButton::clicked, this, &File::mnuOk_Click);
    connect(mnuOk, &QAction::triggered, this, &File::mnuOk_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &File::mnuAbbrechen_Click);
    connect(mnuAbbrechen, &QAction::triggered, this, &File::mnuAbbrechen_Click);
    connect(befLöschen, &QAction::triggered, this, &File::befLöschen_Click);
    connect(befUmbennen, &QAction::triggered, this, &File::befUmbennen_Click);
    Bezeichnung->installEventFilter(this);
    Datei1->installEventFilter(this);

    // Form_Load.
    m_ordner = AppPfad();
    BezInfo->clear();
    BezHinweise->clear();
    if (parent)
        setWindowIcon(parent->windowIcon());
}


void FileKanalAnmelden()
{
    // Forwards to File::instanz only when called, so the window is created at its first use.
    struct Weiterleitung final : DateiDialog {
        void zeigen(FileKanal& kanal) override { File::instanz().zeigen(kanal); }
    };
    static Weiterleitung weiterleitung;
    setDateiDialog(&weiterleitung);
}

void File::zeigen(FileKanal& kanal)
{
    Bezeichnung->setText(kanal.Bezeichnung);
    Kürzel->setText(kanal.Kürzel);
    if (kanal.Speichern)
        Speichern->setChecked(true);
    else
        Laden->setChecked(true);
    // An empty folder in the channel means the program folder.
    setOrdner(kanal.Ordner.isEmpty() ? AppPfad() : kanal.Ordner);
    // The open address file, which delete and rename refuse to touch.
    m_offen = kanal.Offen;
    exec();
    // After Ok this is the full path set by mnuOk_Click; after a cancel it is empty.
    kanal.Bezeichnung = Bezeichnung->text();
}

void File::setOrdner(const QString& ordner)
{
    m_ordner = plat::slashes(ordner);
}

QString File::pfad(const QString& name) const
{
    // Exactly one '/' between folder and name: "/daten" and "/daten/" both give "/daten/x.Dat".
    return m_ordner.endsWith(QLatin1Char('/')) ? m_ordner + name : m_ordner + QLatin1Char('/') + name;
}

QString File::erweiterung() const
{
    // After Form_Paint this carries its leading dot, for example ".Dat".
    return Kürzel->text();
}

void File::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The set-up runs right after the window is shown, never inside a paint.
    QTimer::singleShot(0, this, &File::Form_Paint);
}

void File::Form_Paint()
{
    // showEvent can come more than once per showing; the flag lets only the first one build the
    // view.
    if (m_eingerichtet == 1)
        return;
    m_eingerichtet = 1;
    // A nonzero NurLesen hides Ok in save mode and disables rename and delete.
    const bool schreibbar = NurLesen == 0;

    // The proposed name without folder and without the dialog's extension;
    // only that last extension is cut, so "a.b.Dat" proposes "a.b".
    QString name = Bezeichnung->text();
    QString kuerzel = Kürzel->text();
    // Example: "Dat" becomes ".Dat".
    if (!kuerzel.startsWith(QLatin1Char('.')))
        kuerzel.prepend(QLatin1Char('.'));
    kuerzel = plat::zeichenLinks(kuerzel, 4);
    if (!name.isEmpty()) {
        name = DateiTeil(name, 3);
        // The size test keeps a name that is nothing but the extension, so ".Dat" is not cut down
        // to nothing.
        if (name.endsWith(kuerzel, Qt::CaseInsensitive) && name.size() > kuerzel.size())
            name.chop(kuerzel.size());
    }

    // Save mode enables Ok only when a name is proposed; load mode leaves it off until a file is
    // picked.
    if (Speichern->isChecked()) {
        setWindowTitle(QStringLiteral("Datei speichern unter"));
        Bezeichnung->setCursor(Qt::IBeamCursor);
        befOk->setEnabled(!name.isEmpty());
        befOk->setVisible(schreibbar);
        mnuOk->setVisible(schreibbar);
    } else {
        setWindowTitle(QStringLiteral("Datei laden"));
        Bezeichnung->setCursor(Qt::ArrowCursor);
        befOk->setEnabled(false);
        befOk->setVisible(true);
        mnuOk->setVisible(true);
    }
    mnuOk->setEnabled(schreibbar && befOk->isEnabled());
    befUmbennen->setEnabled(schreibbar);
    befLöschen->setEnabled(schreibbar);

    // Only a real change runs the name rule, so that in load mode a proposal
    // alone does not enable OK.
    if (name != Bezeichnung->text())
        Bezeichnung->setText(name);
    Kürzel->setText(kuerzel);
    // With ".Dat" the list shows "*.Dat".
    m_muster = QLatin1Char('*') + kuerzel;
    Datei1_Refresh();
    // amEnde preselects the last file; a proposed name found in the list then takes over, while
    // one not found leaves that choice in place.
    if (amEnde->isChecked() && Datei1->count() > 0)
        auswaehlen(Datei1->item(Datei1->count() - 1)->text());
    if (!name.isEmpty())
        auswaehlen(name + kuerzel);
    // The focus goes to the name field when saving and to the list when loading.
    if (!Laden->isChecked())
        Bezeichnung->setFocus();
    else
        Datei1->setFocus();
}

void File::Datei1_Refresh()
{
    // Without this, clearing and refilling would fire the selection signal, and so Datei1_Click,
    // for each change.
    const QSignalBlocker sperre(Datei1);
    Datei1->clear();
    QDir dir(plat::findeDatei(m_ordner));
    // Files only, all of them if no pattern is set, sorted without regard to case.
    dir.setNameFilters({m_muster.isEmpty() ? QStringLiteral("*") : m_muster});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    Datei1->addItems(dir.entryList());
}

// Finds the first entry equal to the name, ignoring case, and makes it current and selected;
// returns false if none matches. An entry that is already current may send no signal, so
// Datei1_Click is called by hand.
bool File::auswaehlen(const QString& name)
{
    for (int i = 0; i < Datei1->count(); ++i) {
        QListWidgetItem* item = Datei1->item(i);
        if (item->text().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const bool warSchon = Datei1->currentItem() == item;
        Datei1->setCurrentItem(item);
        item->setSelected(true);
        if (warSchon)
            Datei1_Click();
        return true;
    }
    return false;
}

void File::Bezeichnung_Change()
{
    // Any non-empty text enables Ok, in load mode as well.
    befOk->setEnabled(!Bezeichnung->text().isEmpty());
    mnuOk->setEnabled(befOk->isEnabled());
}

void File::Datei1_Click()
{
    QListWidgetItem* item = Datei1->currentItem();
    // A current entry that is not selected, for example after clearSelection, counts as none.
    const QString name = item && item->isSelected() ? item->text() : QString();
    if (name.isEmpty())
        return;
    const QString voll = pfad(name);
    const QString ausschluss = bezAusschluss->text();
    // Tested both ways: with "Adr" excluded, "Adr.Dat" is refused by the first test; a list name
    // contained in the excluded text is refused by the second.
    if (!ausschluss.isEmpty()
        && (name.contains(ausschluss, Qt::CaseInsensitive) || ausschluss.contains(name, Qt::CaseInsensitive))) {
        Datei1->clearSelection();
        BezInfo->setText(QStringLiteral("Keine gültige Datei."));
        return;
    }
    Z::Ueberspringen([&] {
        const QFileInfo fi(plat::findeDatei(voll));
        // A file gone since the list was read throws RtError 53 inside this block.
        if (!fi.exists())
            throw plat::RtError(53, voll);
        const QDateTime geaendert = fi.lastModified();
        // The age in seconds, for DauerText.
        const double alter = geaendert.secsTo(plat::jetzt());
        const QString groesse = rt::Format(double(FileSize(voll)), QStringLiteral("#,###"));
        BezHinweise->setText(voll + QLatin1Char('\n') + QStringLiteral("Vom: ")
                             + geaendert.toString(QStringLiteral("dd.MM.yyyy hh:mm")) + QStringLiteral(" - ")
                             + DauerText(alter) + QStringLiteral(" alt") + QLatin1Char('\n')
                             + QStringLiteral("Größe: ") + groesse + QStringLiteral(" Bytes"));
    });
    QString stamm = name;
    const qsizetype punkt = stamm.lastIndexOf(QLatin1Char('.'));
    // Only the last dot splits: "a.b.Dat" gives "a.b", and a name whose only dot comes first is
    // kept whole.
    if (punkt > 0)
        stamm.truncate(punkt);
    Bezeichnung->setText(stamm);
    befOk->setEnabled(true);
    mnuOk->setEnabled(true);
    BezInfo->clear();
    Z::Ueberspringen([&] {
        const QString zeile = ersteZeile(voll, 1024);
        // A first line starting with ".." is a description: up to 199 characters after the dots,
        // with each "~" becoming a line break, so "..Kunden~Lieferanten" shows two lines.
        if (zeile.startsWith(QLatin1String("..")))
            BezInfo->setText(Ersetzen(zeile.mid(2, 199), QStringLiteral("~"), QStringLiteral("\n")));
    });
}

void File::Datei1_DblClick()
{
    // Only while Ok is offered, so in read-only save mode a double click does nothing.
    if (befOk->isVisible() && befOk->isEnabled())
        mnuOk_Click();
}

void File::Datei1_LostFocus()
{
    BezInfo->clear();
    BezHinweise->clear();
}

void File::mnuOk_Click()
{
    // The name is cleaned here as well, since pasted text passes the key filter.
    const QString name = namenBereinigen(Bezeichnung->text());
    // If the name is empty, or a save is attempted while NurLesen is set, nothing happens and the
    // dialog stays open.
    if (name.isEmpty() || (Speichern->isChecked() && NurLesen != 0))
        return;
    // Example: "Kunden" with ".Dat" in the folder "/daten" gives "/daten/Kunden.Dat".
    QString voll = pfad(name + erweiterung());
    // A file whose name differs only in case is the same file.
    if (plat::existiert(voll) && !plat::istOrdner(voll)) {
        voll = plat::findeDatei(voll);
        // Loading takes an existing file without a question; saving asks before overwriting.
        if (Speichern->isChecked()) {
            TonAusgeben(QStringLiteral("#SystemQuestion"));
            const int antwort = plat::MsgBox(QStringLiteral("Datei »") + voll + QStringLiteral("« besteht bereits.") + R + R
                                                 + QStringLiteral("Möchten Sie, dass diese Datei überschrieben wird?"),
                                             plat::vbYesNo + plat::vbExclamation, QStringLiteral("Datei speichern unter"));
            if (antwort != plat::vbYes) {
                // No keeps the dialog open, with the name ready for another try.
                Bezeichnung->setFocus();
                return;
            }
        }
    }
    // The field now holds the full path, which zeigen hands back to the channel.
    Bezeichnung->setText(voll);
    if (Laden->isChecked())
        Bezeichnung->setFocus();
    ausblenden(QDialog::Accepted);
}

void File::mnuAbbrechen_Click()
{
    // The channel gets an empty name back after a cancel.
    Bezeichnung->clear();
    Bezeichnung->setFocus();
    ausblenden(QDialog::Rejected);
}

void File::reject()
{
    // Esc and the close box cancel; they never unload the window.
    mnuAbbrechen_Click();
}

void File::ausblenden(int ergebnis)
{
    // Cleared so that the next showing runs Form_Paint again.
    m_eingerichtet = 0;
    QDialog::done(ergebnis);
}

bool File::eventFilter(QObject* o, QEvent* e)
{
    if (o == Bezeichnung && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Each blocked character that is typed becomes '_' and the key is consumed, so typing "."
        // puts "_" in the field; other keys pass on unchanged.
        QString text = k->text();
        bool ersetzt = false;
        for (QChar& c : text)
            if (istSperrzeichen(c)) {
                c = QLatin1Char('_');
                ersetzt = true;
            }
        if (ersetzt) {
            Bezeichnung->insert(text);
            return true;
        }
    } else if (o == Bezeichnung && e->type() == QEvent::FocusIn) {
        // In load mode names come from the list only: the focus passes on
        // to the list, or back past the name when Shift+Tab brought it.
        if (Laden->isChecked()) {
            const bool zurueck = static_cast<QFocusEvent*>(e)->reason() == Qt::BacktabFocusReason;
            // Deferred, so the focus moves only after the current focus change has finished.
            QTimer::singleShot(0, Datei1, [this, zurueck] {
                if (zurueck)
                    focusPreviousChild();
                else
                    Datei1->setFocus();
            });
        }
    } else if (o == Datei1 && e->type() == QEvent::FocusOut) {
        Datei1_LostFocus();
    }
    return QDialog::eventFilter(o, e);
}

// Returns true, after a message, only when datei is the open file m_offen; callers stop then.
bool File::offeneAdressdatei(const QString& datei, const QString& folge, const QString& titel)
{
    // The list still shows its cards, and a save writes only what was changed:
    // deleted, renamed or replaced from here, the file would be gone at the end.
    if (!plat::gleicheDatei(datei, m_offen))
        return false;
    TonAusgeben(QStringLiteral("#SystemExclamation"));
    plat::MsgBox(QStringLiteral("»") + plat::findeDatei(datei) + QStringLiteral("« ist die geöffnete Adressdatei. ") + folge,
                 plat::vbOKOnly + plat::vbExclamation, titel);
    return true;
}

void File::befLöschen_Click()
{
    Datei1->setFocus();
    QListWidgetItem* item = Datei1->currentItem();
    if (!item || !item->isSelected()) {
        TonAusgeben(QStringLiteral("#SystemExclamation"));
        plat::MsgBox(QStringLiteral("Keine Datei zum Löschen ausgewählt."), plat::vbOKOnly + plat::vbExclamation,
                     QStringLiteral("Datei löschen"));
        return;
    }
    const QString name = item->text();
    if (offeneAdressdatei(pfad(name),
                          QStringLiteral("Sie kann nicht gelöscht werden, solange sie geöffnet ist.") + R + R
                              + QStringLiteral("Bitte öffnen Sie zuerst eine andere Adressdatei."),
                          QStringLiteral("Datei löschen")))
        return;
    TonAusgeben(QStringLiteral("#SystemQuestion"));
    if (plat::MsgBox(QStringLiteral("Datei »") + name + QStringLiteral("« löschen."), plat::vbYesNo + plat::vbQuestion,
                     QStringLiteral("Datei löschen?"))
        != plat::vbYes)
        return;
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
    melder.schritt([&] { plat::dateiLoeschen(pfad(name)); });
    // The list and the name are renewed whether or not the delete succeeded.
    Datei1_Refresh();
    Bezeichnung->clear();
}

void File::befUmbennen_Click()
{
    Datei1->setFocus();
    QListWidgetItem* item = Datei1->currentItem();
    const QString titel = QStringLiteral("Datei umbennen");
    const auto ablehnen = [&](const QString& text) {
        TonAusgeben(QStringLiteral("#SystemHand"));
        plat::MsgBox(text, plat::vbOKOnly + plat::vbExclamation, titel);
    };
    if (!item || !item->isSelected()) {
        TonAusgeben(QStringLiteral("#SystemExclamation"));
        plat::MsgBox(QStringLiteral("Keine Datei zum Umbennen ausgewählt."), plat::vbOKOnly + plat::vbExclamation, titel);
        return;
    }
    const QString alt = pfad(item->text());
    if (offeneAdressdatei(alt,
                          QStringLiteral("Sie kann nicht umbenannt werden, solange sie geöffnet ist.") + R + R
                              + QStringLiteral("Bitte öffnen Sie zuerst eine andere Adressdatei."),
                          titel))
        return;
    TonAusgeben(QStringLiteral("#SystemQuestion"));
    // Only the last extension is the file's kind; "a.b.Dat" is "a.b" of kind "Dat".
    QString stamm = item->text();
    QString ext;
    const qsizetype punkt = stamm.lastIndexOf(QLatin1Char('.'));
    // Without a dot, ext stays empty and the new name gets no extension; a dot at the very start
    // does not split.
    if (punkt > 0) {
        ext = stamm.mid(punkt + 1);
        stamm.truncate(punkt);
    }
    const QString antwort = plat::InputBox(QStringLiteral("Gegen Sie einen neuen Dateinamen für »") + stamm
                                               + QStringLiteral("« ein.") + R + R
                                               + QStringLiteral("Das Dateikürzel wird automatisch auf »") + ext
                                               + QStringLiteral("« gesetzt."),
                                           titel, stamm);
    // An empty answer, whether cancelled or cleared, ends here.
    if (antwort.isEmpty())
        return;
    // "/" separates folders here as "\" does: neither may lead out of the folder.
    for (QChar c : QStringLiteral("\\?*,: /"))
        if (antwort.contains(c)) {
            ablehnen(QStringLiteral("Ungültiges Zeichen im Dateinamen enthalten."));
            return;
        }
    // Only the part before the first dot counts, and the old extension is added: "neu.txt" for
    // "alt.Dat" gives "neu.Dat".
    const QString neuerStamm = antwort.section(QLatin1Char('.'), 0, 0);
    const QString neu = pfad(ext.isEmpty() ? neuerStamm : neuerStamm + QLatin1Char('.') + ext);
    // Compared ignoring case, so a rename that only changes the case is refused.
    if (neuerStamm.isEmpty() || neu.compare(alt, Qt::CaseInsensitive) == 0) {
        ablehnen(QStringLiteral("Sie haben keinen neuen Dateinamen gewählt."));
        return;
    }
    // The target must not be the open file either.
    if (offeneAdressdatei(neu,
                          QStringLiteral("Sie kann nicht durch eine andere Datei ersetzt werden.") + R + R
                              + QStringLiteral("Bitte wählen Sie einen anderen Dateinamen."),
                          titel))
        return;
    // Whatever is at that name, readable or not, is asked about first.
    if (plat::existiert(neu)) {
        TonAusgeben(QStringLiteral("#SystemQuestion"));
        if (plat::MsgBox(neuerStamm + R + QStringLiteral("besteht bereits.") + R + R
                             + QStringLiteral("Möchten Sie, dass diese Datei überschrieben wird?"),
                         plat::vbYesNo + plat::vbExclamation, titel)
            != plat::vbYes)
            return;
    }
    // Copy first: the copy replaces an existing target in one piece, and the
    // old file goes only once its copy is complete.
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
    bool kopiert = false;
    melder.schritt([&] {
        // (A save of it that was killed is taken back by the copy itself:
        // the copy is the file, never a half-written one.) The renamed file
        // keeps its time.
        plat::dateiKopieren(alt, neu, {}, true);
        kopiert = true;
    });
    // The old file is deleted only after the copy succeeded; a failed copy leaves it alone.
    if (kopiert)
        melder.schritt([&] { plat::dateiLoeschen(alt); });
    Datei1_Refresh();
    // Selects the new file, or the old one if the copy failed.
    auswaehlen(QFileInfo(plat::findeDatei(kopiert ? neu : alt)).fileName());
}
