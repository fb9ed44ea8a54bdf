/*
 * Builds and runs the modal dialog that picks addresses from the main window's list and sets the
 * options for printing them. The rows are copied from the main window's address list into a string
 * model, and a row's mark is its selection in the view, read back as a vector of flags for
 * counting. Opening fills the rows, marks the main window's current row, chooses the stored mask
 * and restores the remembered name and filter entries. After exec returns, Form_Unload stores the
 * margin and those entries. The three selection buttons clear the marks and rebuild them while a
 * progress bar shows.
 */
#include "printing/listendruck.h"

#include "addressbook/adresse.h"
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/adressbuch.h"
#include "addressbook/kartenfenster.h"
#include "addressbook/listenansicht.h"
#include "common/drucken.h"
#include "common/ini.h"
#include "common/listen.h"
#include "common/programm.h"
#include "common/ton.h"
#include "platform/cursor.h"
#include "platform/eingabegrenze.h"
#include "platform/festegroesse.h"
#include "platform/printer.h"
#include "platform/runtime.h"
#include "platform/zahlen.h"
#include "printing/druckfenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelection>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Settings keys for the chosen mask, the left margin and the remembered name and filter entries.
const QString kDruckMaske = QStringLiteral("DruckMaske");
const QString kRand = QStringLiteral("DruckenRandLinks");
const QString kFuerWen = QStringLiteral("PrnFürWen");
const QString kFilter = QStringLiteral("PrnFilter");

QString einstellung(const QString& schluessel, const QString& vorgabe = QString())
{
    return IniLesen(QString(), QString(), schluessel, vorgabe);
}

void einstellungSchreiben(const QString& schluessel, const QString& wert)
{
    IniSchreiben(QString(), QString(), schluessel, wert);
}

// A button that does not become default when focused lets Enter keep going to the one default
// button set below.
QPushButton* knopf(const QString& name, const QString& text, QWidget* eltern)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(name);
    k->setAutoDefault(false);
    return k;
}

QComboBox* kombi(const QString& name, QWidget* eltern)
{
    auto* k = new QComboBox(eltern);
    k->setObjectName(name);
    k->setEditable(true);
    // The remembered entries are kept by the selection command, not by Enter.
    k->setInsertPolicy(QComboBox::NoInsert);
    return k;
}

} // namespace

// The widgets are built first, since Form_Load fills them.
Listendruck::Listendruck(KartenFenster& hauptfenster)
    : plat::Dialog(hauptfenster.Fenster()), m_main(hauptfenster)
{
    oberflaecheAufbauen();
    Form_Load();
}


void Listendruck::oberflaecheAufbauen()
{
    setObjectName(QStringLiteral("Listendruck"));
    setWindowTitle(QStringLiteral("Ruradizoliste drucken"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    plat::festeGroesse(this);

    bezDrucker = new QLabel(this);
    bezDrucker->setObjectName(QStringLiteral("bezDrucker"));
    // The dialog's eventFilter turns a double click on this label into the printer setup.
    bezDrucker->installEventFilter(this);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* seiteAuswahl = new QWidget;
    auto* seiteOptionen = new QWidget;
    SSTab1->addTab(seiteAuswahl, QStringLiteral("Auswahl der Ruradizo"));
    SSTab1->addTab(seiteOptionen, QStringLiteral("Druck-Optionen"));

    // --- Page "Auswahl der Ruradizo" ---
    auto* rahmenAuswahl = new QGroupBox(QStringLiteral("Auswahl-Optionen"), seiteAuswahl);
    rahmenAuswahl->setObjectName(QStringLiteral("RahmenAuswahl"));
    KombiName = kombi(QStringLiteral("KombiName"), rahmenAuswahl);
    KombiFilter = kombi(QStringLiteral("KombiFilter"), rahmenAuswahl);
    BefLöscheNamen = knopf(QStringLiteral("BefLöscheNamen"), QStringLiteral("cls"), rahmenAuswahl);
    BefLöscheFilter = knopf(QStringLiteral("BefLöscheFilter"), QStringLiteral("cls"), rahmenAuswahl);
    BefLöscheNamen->setToolTip(QStringLiteral("Löscht die Vorgabenliste"));
    BefLöscheFilter->setToolTip(QStringLiteral("Löscht die Vorgabenliste"));
    // Index 0 leaves all marks cleared, 1 marks every row, 2 marks by name and filter; the button
    // passes its index to BefAuswahl_Click.
    const char* auswahlTexte[] = {"Ke&ine wählen", "A&lle wählen", "&Neuwahl"};
    for (int i = 0; i < 3; ++i) {
        BefAuswahl[i] = knopf(QStringLiteral("BefAuswahl%1").arg(i), QString::fromUtf8(auswahlTexte[i]),
                              rahmenAuswahl);
        connect(BefAuswahl[i], &QPushButton::clicked, this, [this, i] { BefAuswahl_Click(i); });
    }
    // Enter in the name or filter field runs the new selection.
    BefAuswahl[2]->setDefault(true);
    auto* nameBez = new QLabel(QStringLiteral("Liste für..."), rahmenAuswahl);
    nameBez->setBuddy(KombiName);
    auto* filterBez = new QLabel(QStringLiteral("Textfilter"), rahmenAuswahl);
    filterBez->setBuddy(KombiFilter);
    auto* ga = new QGridLayout(rahmenAuswahl);
    ga->addWidget(nameBez, 0, 0);
    ga->addWidget(KombiName, 0, 1);
    ga->addWidget(BefLöscheNamen, 0, 2);
    ga->addWidget(filterBez, 1, 0);
    ga->addWidget(KombiFilter, 1, 1);
    ga->addWidget(BefLöscheFilter, 1, 2);
    auto* auswahlKnoepfe = new QHBoxLayout;
    for (QPushButton* k : BefAuswahl)
        auswahlKnoepfe->addWidget(k);
    ga->addLayout(auswahlKnoepfe, 2, 0, 1, 3);
    ga->setColumnStretch(1, 1);

    RahmenListe = new QGroupBox(seiteAuswahl);
    RahmenListe->setObjectName(QStringLiteral("RahmenListe"));
    Liste = new QListView(RahmenListe);
    Liste->setObjectName(QStringLiteral("Liste"));
    // The model belongs to the dialog; its string list holds the row texts, the view's selection
    // holds the marks.
    m_zeilen = new QStringListModel(this);
    Liste->setModel(m_zeilen);
    Liste->setUniformItemSizes(true);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click toggles the row's mark; no ranges with Shift or Ctrl.
    Liste->setSelectionMode(QAbstractItemView::MultiSelection);
    // The delegate gets the main window's tab stops in Form_Load.
    m_delegate = new TabSpaltenDelegate(Liste);
    Liste->setItemDelegate(m_delegate);
    auto* lr = new QVBoxLayout(RahmenListe);
    lr->addWidget(Liste);
    auto* la = new QVBoxLayout(seiteAuswahl);
    la->addWidget(rahmenAuswahl);
    la->addWidget(RahmenListe, 1);

    // --- Page "Druck-Optionen" ---
    auto* rahmenMaske = new QGroupBox(QStringLiteral("Listen-Typ (Maske)"), seiteOptionen);
    ComboMasken = new QComboBox(rahmenMaske);
    ComboMasken->setObjectName(QStringLiteral("ComboMasken"));
    // F1 on the mask list opens a topic of its own.
    HilfeKontextSetzen(ComboMasken, 265);
    (new QVBoxLayout(rahmenMaske))->addWidget(ComboMasken);
    auto* rahmenUeberschrift = new QGroupBox(QStringLiteral("Überschrift der Liste"), seiteOptionen);
    TxtÜberschrift = new QLineEdit(rahmenUeberschrift);
    TxtÜberschrift->setObjectName(QStringLiteral("TxtÜberschrift"));
    plat::setzeMaxLength(TxtÜberschrift, 100);
    (new QVBoxLayout(rahmenUeberschrift))->addWidget(TxtÜberschrift);
    auto* rahmenDruck = new QGroupBox(QStringLiteral("Druckoptionen"), seiteOptionen);
    TDruckenRandLinks = new QLineEdit(rahmenDruck);
    TDruckenRandLinks->setObjectName(QStringLiteral("TDruckenRandLinks"));
    auto* randBez = new QLabel(QStringLiteral("mm linker Rand"), rahmenDruck);
    randBez->setBuddy(TDruckenRandLinks);
    ODruckenSeiteProAdr = new QCheckBox(QStringLiteral("jede Adresse auf eine e&xtra Seite"), rahmenDruck);
    ODruckenSeiteProAdr->setObjectName(QStringLiteral("ODruckenSeiteProAdr"));
    ODruckenWaitForPage = new QCheckBox(QStringLiteral("Bestätigung der Seiten&wechsel"), rahmenDruck);
    ODruckenWaitForPage->setObjectName(QStringLiteral("ODruckenWaitForPage"));
    auto* gd = new QGridLayout(rahmenDruck);
    gd->addWidget(TDruckenRandLinks, 0, 0);
    gd->addWidget(randBez, 0, 1);
    gd->addWidget(ODruckenSeiteProAdr, 1, 0, 1, 2);
    gd->addWidget(ODruckenWaitForPage, 2, 0, 1, 2);
    gd->setColumnStretch(1, 1);
    auto* lo = new QVBoxLayout(seiteOptionen);
    lo->addWidget(rahmenMaske);
    lo->addWidget(rahmenUeberschrift);
    lo->addWidget(rahmenDruck);
    lo->addStretch(1);

    // --- Buttons, progress, hidden helpers ---
    BefOk = knopf(QStringLiteral("BefOk"), QStringLiteral("&Drucken"), this);
    BefDruckereinrichtung = knopf(QStringLiteral("BefDruckereinrichtung"), QStringLiteral("Drucke&rwahl"), this);
    Bef2Datei = knopf(QStringLiteral("Bef2Datei"), QStringLiteral("In Da&tei..."), this);
    BefAbbruch = knopf(QStringLiteral("BefAbbruch"), QStringLiteral("&Abbrechen"), this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // Range 0 to 100: fortschritt turns the row index into a percentage.
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();
    TextPrnFont = new QLineEdit(this);
    TextPrnFont->setObjectName(QStringLiteral("TextPrnFont"));
    QFont prn(QStringLiteral("Arial"));
    prn.setPointSizeF(11.25);
    TextPrnFont->setFont(prn);
    TextPrnFont->hide();
    // PersonenbogenZeigen starts this timer before exec, so its timeouts arrive while the modal
    // loop runs and call ZeitAutoPersBogen_Timer.
    ZeitAutoPersBogen = new QTimer(this);
    ZeitAutoPersBogen->setObjectName(QStringLiteral("ZeitAutoPersBogen"));
    ZeitAutoPersBogen->setInterval(33);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BefOk);
    knoepfe->addWidget(BefDruckereinrichtung);
    knoepfe->addWidget(Bef2Datei);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BefAbbruch);
    auto* l = new QVBoxLayout(this);
    l->addWidget(bezDrucker);
    l->addWidget(SSTab1, 1);
    l->addLayout(knoepfe);
    l->addWidget(ProgressBar);
    resize(620, 520);
    HilfeTasteEinrichten(this, 260);

    connect(BefLöscheNamen, &QPushButton::clicked, this, &Listendruck::BefLöscheNamen_Click);
    connect(BefLöscheFilter, &QPushButton::clicked, this, &Listendruck::BefLöscheFilter_Click);
    connect(ComboMasken, &QComboBox::currentIndexChanged, this, [this](int i) {
        // A name the settings file cannot hold is told when the user
        // chooses it, not at every opening.
        Z::ZeichenMelder zeichen(windowTitle());
        // The index is -1 when the list has been emptied; no name is stored then.
        if (i >= 0)
            ComboMasken_Click();
    });
    connect(ODruckenSeiteProAdr, &QCheckBox::toggled, this, &Listendruck::ODruckenSeiteProAdr_Click);
    connect(BefOk, &QPushButton::clicked, this, &Listendruck::befOk_Click);
    connect(BefDruckereinrichtung, &QPushButton::clicked, this, &Listendruck::BefDruckereinrichtung_Click);
    connect(Bef2Datei, &QPushButton::clicked, this, &Listendruck::Bef2Datei_Click);
    connect(BefAbbruch, &QPushButton::clicked, this, &Listendruck::befAbbruch_Click);
    connect(Liste, &QListView::doubleClicked, this, [this] { Liste_DblClick(); });
    connect(ZeitAutoPersBogen, &QTimer::timeout, this, &Listendruck::ZeitAutoPersBogen_Timer);
}

// --- Rows and marks ---

int Listendruck::ListCount() const
{
    return m_zeilen->rowCount();
}

QString Listendruck::Zeile(int i) const
{
    return m_zeilen->index(i, 0).data().toString();
}

bool Listendruck::Selected(int i) const
{
    return Liste->selectionModel()->isSelected(m_zeilen->index(i, 0));
}

void Listendruck::setSelected(int i, bool an)
{
    Liste->selectionModel()->select(m_zeilen->index(i, 0),
                                    an ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int Listendruck::MarkierteAnzahl() const
{
    const std::vector<bool> m = Markierungen();
    return int(std::count(m.begin(), m.end(), true));
}

std::vector<bool> Listendruck::Markierungen() const
{
    // One flag per row; each selection range sets its rows, so rows in overlapping ranges are
    // still counted once.
    std::vector<bool> m(size_t(ListCount()), false);
    for (const QItemSelectionRange& r : Liste->selectionModel()->selection())
        for (int i = r.top(); i <= r.bottom(); ++i)
            m[size_t(i)] = true;
    return m;
}

int Listendruck::ListIndex() const
{
    // -1 when no row is current.
    return Liste->currentIndex().row();
}

void Listendruck::setListIndex(int i)
{
    const QModelIndex ix = m_zeilen->index(i, 0);
    // NoUpdate moves the current row without touching the marks; an index out of range is invalid
    // and is not scrolled to.
    Liste->selectionModel()->setCurrentIndex(ix, QItemSelectionModel::NoUpdate);
    if (ix.isValid())
        Liste->scrollTo(ix);
}

void Listendruck::fortschritt(int i, int anzahl)
{
    // Percentage of the last row: row 49 of 100 rows gives 100·49/99 = 49; with one row or none
    // the bar keeps its value. The 64-bit product keeps many rows from overflowing int.
    if (anzahl > 1)
        ProgressBar->setValue(int(100LL * i / (anzahl - 1)));
}

// --- Opening ---

void Listendruck::Form_Load()
{
    plat::setMauszeiger(plat::vbHourglass);
    bezDrucker->setText(DruckerBezeichnung());
    SSTab1->setCurrentIndex(0);
    setWindowIcon(m_main.Fenster()->windowIcon());

    // With NurLesen set, output to a file and clearing the remembered lists stay disabled;
    // DruckAuswahlAnzeigen then leaves these buttons alone.
    if (NurLesen) {
        Bef2Datei->setEnabled(false);
        BefLöscheNamen->setEnabled(false);
        BefLöscheFilter->setEnabled(false);
    }

    // The same columns as the main window's list.
    m_delegate->setzeTabStops(m_main.ListenTabs());
    // The rows are the main list's line texts, in its order, so row i and the main list's line i
    // start out as the same string.
    m_zeilen->setStringList(m_main.Buch().Adressen()->zeilen());

    // The main window's current address is the one marked, and in view.
    const int m = m_main.ListIndex();
    // Making the next row current first scrolls it into view as well, so the marked row is not
    // left at the lower edge.
    if (m + 1 < ListCount())
        setListIndex(m + 1);
    setListIndex(m);
    // A negative m, from a main window with no current row, marks nothing.
    if (ListCount() > 0 && m >= 0)
        setSelected(m, true);

    maskeWaehlen();
    TxtÜberschrift->setText(m_main.Buch().DateiBeschreibung());
    // Margin "1" when none is stored.
    TDruckenRandLinks->setText(einstellung(kRand, QStringLiteral("1")));
    // The stored entries, separated by ";", become each combo box's list; the edit fields then
    // start empty, so a new selection is not restricted by old text.
    TextAlsListe(KombiName, einstellung(kFuerWen), QStringLiteral(";"));
    TextAlsListe(KombiFilter, einstellung(kFilter), QStringLiteral(";"));
    KombiName->setEditText(QString());
    KombiFilter->setEditText(QString());
    DruckAuswahlAnzeigen();
    plat::setMauszeiger(plat::vbDefault);
}

void Listendruck::maskeWaehlen()
{
    {
        // Filling the list chooses its first entry by itself: only the final
        // choice is the window's.
        const QSignalBlocker sperre(ComboMasken);
        MaskenListeFuellen(ComboMasken);
        MaskeAuswaehlen(ComboMasken, einstellung(kDruckMaske, QStringLiteral("Liste_Standard")));
    }
    // A stored mask that is gone is replaced by the first one's name.
    if (ComboMasken->currentIndex() >= 0)
        ComboMasken_Click();
}

// --- Count line and selection ---

void Listendruck::DruckAuswahlAnzeigen()
{
    // The count line and the print buttons follow the marks, so every change of the selection ends
    // with this call.
    const int n = MarkierteAnzahl();
    const int m = ListCount();
    const QString text = QStringLiteral("%1 von %2 Ruradizo sind zum Drucken ausgewählt").arg(n).arg(m);
    // The title is set only when the text differs, so a repeated call with unchanged counts does
    // not touch the frame.
    if (RahmenListe->title() != text)
        RahmenListe->setTitle(text);
    if (!NurLesen) {
        // Printing and writing to a file need at least one marked row.
        Bef2Datei->setEnabled(n > 0);
        BefOk->setEnabled(n > 0);
    }
}

void Listendruck::BefAuswahl_Click(int Index)
{
    plat::setMauszeiger(plat::vbHourglass);
    ProgressBar->setValue(0);
    ProgressBar->show();
    const int anzahl = ListCount();
    QItemSelectionModel* auswahl = Liste->selectionModel();
    // Every choice starts from no marks; index 0 stops there.
    auswahl->clearSelection();
    // Index 1 with no rows, like 0, leaves nothing marked.
    if (Index == 1 && anzahl > 0) {
        // One range from the first row to the last selects every row in a single call.
        auswahl->select(QItemSelection(m_zeilen->index(0, 0), m_zeilen->index(anzahl - 1, 0)),
                        QItemSelectionModel::Select);
        // Puts the bar at 100 at once.
        fortschritt(anzahl - 1, anzahl);
    } else if (Index == 2) {
        // The name is compared case-sensitively against field 9 of each row; the filter is
        // lowered, trimmed and compared against the lowered line.
        const QString name = rt::Trim(KombiName->currentText());
        const QString filter = rt::Trim(KombiFilter->currentText().toLower());
        // The marks are gathered as runs of rows, so that thousands of rows
        // are selected at once.
        QItemSelection neu;
        int anfang = -1;
        // Closes the open run at row ende and adds it to the selection; with no open run it does
        // nothing.
        const auto laufEnde = [&](int ende) {
            if (anfang >= 0)
                neu.select(m_zeilen->index(anfang, 0), m_zeilen->index(ende, 0));
            anfang = -1;
        };
        // The main list keeps every line in lower case for its search: the
        // rows, copied from it, use those where the line is still the same.
        const AdressListe& haupt = *m_main.Buch().Adressen();
        // alleFalten is called only when a filter will be compared.
        if (!filter.isEmpty())
            haupt.alleFalten();
        const QStringList zeilen = m_zeilen->stringList();
        for (int i = 0; i < anzahl; ++i) {
            fortschritt(i, anzahl);
            const QString& zeile = zeilen[i];
            bool markieren = true;
            if (!name.isEmpty()) {
                markieren = AdresseZerlegen(zeile)[9].contains(name);
            }
            if (markieren && !filter.isEmpty()) {
                // The main list's folded line is used only while the row still shares its string
                // data with the main list's line i, so it is the same text; otherwise the row is
                // lowered here.
                const bool gleich = i < haupt.anzahl() && haupt.zeilen()[i].isSharedWith(zeile);
                markieren = gleich ? haupt.gefaltet(i).contains(filter) : zeile.toLower().contains(filter);
            }
            // Example: marks on rows 0, 1 and 3 of four give two runs: row 2 closes 0–1, the call
            // after the loop closes 3–3.
            if (markieren && anfang < 0)
                anfang = i;
            else if (!markieren)
                laufEnde(i - 1);
        }
        // Closes a run that reaches the last row.
        laufEnde(anzahl - 1);
        auswahl->select(neu, QItemSelectionModel::Select);
        // The name and filter just used go into the combo boxes' remembered lists, with 20 as the
        // limit argument.
        ListeVerlaufEintragen(KombiName, 20);
        ListeVerlaufEintragen(KombiFilter, 20);
    }
    // Row 0 becomes current first, so with no marks the list stands at its top; otherwise the
    // first marked row becomes current.
    setListIndex(0);
    const std::vector<bool> markiert = Markierungen();
    const auto erste = std::find(markiert.begin(), markiert.end(), true);
    if (erste != markiert.end())
        setListIndex(int(erste - markiert.begin()));
    ProgressBar->hide();
    DruckAuswahlAnzeigen();
    plat::setMauszeiger(plat::vbDefault);
}

void Listendruck::BefLöscheNamen_Click()
{
    // Clearing empties the remembered entries; the edit text is emptied as well.
    KombiName->clear();
    KombiName->setEditText(QString());
}

void Listendruck::BefLöscheFilter_Click()
{
    KombiFilter->clear();
    KombiFilter->setEditText(QString());
}

void Listendruck::ComboMasken_Click()
{
    // Stores the chosen mask without a ".msk" ending.
    einstellungSchreiben(kDruckMaske, MaskeOhneEndung(ComboMasken->currentText()));
}

void Listendruck::ODruckenSeiteProAdr_Click()
{
    // The heading field is usable only while addresses are not put on a page each.
    TxtÜberschrift->setEnabled(!ODruckenSeiteProAdr->isChecked());
}

// --- Printer setup ---

void Listendruck::BefDruckereinrichtung_Click()
{
    // Also reached by a double click on the printer label.
    DruckerEinrichten(bezDrucker, false);
}

void Listendruck::bezDrucker_DblClick()
{
    BefDruckereinrichtung_Click();
}

// --- Hiding and closing ---

void Listendruck::befAbbruch_Click()
{
    // Cancel only hides: a hidden modal dialog ends exec, and zeigen then runs Form_Unload, so the
    // settings are stored here too.
    hide();
}

// Escape and the close button go through reject, which here only hides, as cancel does.
void Listendruck::reject()
{
    befAbbruch_Click();
}

bool Listendruck::eventFilter(QObject* o, QEvent* e)
{
    // The double click is consumed here, so the label gets no other handling.
    if (o == bezDrucker && e->type() == QEvent::MouseButtonDblClick) {
        bezDrucker_DblClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void Listendruck::Form_Unload()
{
    // Told as the window goes, which is when its lists are stored.
    Z::ZeichenMelder zeichen(windowTitle());
    // The margin as a number in the system's way; a text that is none keeps
    // the number the print run reads from it, instead of failing.
    const QString rand = rt::Trim(TDruckenRandLinks->text());
    bool ok = false;
    // Example: "2,5" under a German locale reads as 2.5; a text the locale rejects, such as "3
    // mm", goes to rt::ValOderNull.
    double wert = QLocale().toDouble(rand, &ok);
    if (!ok)
        wert = rt::ValOderNull(rand);
    // Stored as Str writes it: 2.5 becomes " 2.5", with a blank in front of zero and positive
    // numbers and "." as the decimal point whatever the locale.
    einstellungSchreiben(kRand, rt::Str(wert));
    // Joined with ";", the separator at which Form_Load splits them again.
    einstellungSchreiben(kFuerWen, ListeAlsText(KombiName, QStringLiteral(";")));
    einstellungSchreiben(kFilter, ListeAlsText(KombiFilter, QStringLiteral(";")));
}

// --- The main window's commands ---

namespace {

void zeigen(KartenFenster& hauptfenster, bool personenbogen)
{
    // Built on the heap and deleted only after Form_Unload has read its fields.
    auto* fenster = new Listendruck(hauptfenster);
    // Started before exec so the timer's first timeout comes once the modal loop runs.
    if (personenbogen)
        fenster->ZeitAutoPersBogen->start();
    fenster->exec();
    // Runs after exec returns, while the widgets still hold what the user left in them.
    fenster->Form_Unload();
    delete fenster;
}

} // namespace

void ListendruckZeigen(KartenFenster& hauptfenster)
{
    zeigen(hauptfenster, false);
}

void PersonenbogenZeigen(KartenFenster& hauptfenster)
{
    zeigen(hauptfenster, true);
}
