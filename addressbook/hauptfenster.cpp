#include "addressbook/hauptfenster.h"

#include "addressbook/adressbuch.h"
#include "addressbook/adressindex.h"
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/listenansicht.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/programm.h"
#include "common/schrift.h"
#include "common/feldschrift.h"
#include "platform/ansi.h"
#include "platform/anwendung.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "common/ton.h"
#include "platform/datum.h"
#include "platform/dialogs.h"
#include "platform/eingabegrenze.h"
#include "platform/farben.h"
#include "platform/dateien/dateien.h"
#include "platform/kuerzel.h"
#include "platform/runtime.h"
#include "platform/statusfeld.h"
#include "platform/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QPointer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The progress bar under the list: while it is shown the list gives it its
// room, so the window's smallest size stays what it was and a window that
// just fits the screen (or is maximised there) neither grows off it nor
// leaves its maximised state. The room is given before the bar appears: its
// showing lays the window out at once.
class Fortschrittsbalken : public QProgressBar {
public:
    Fortschrittsbalken(QWidget* parent, QWidget* liste) : QProgressBar(parent), m_liste(liste) {}

    void setAbstand(int abstand) { m_abstand = abstand; }

    void setVisible(bool sichtbar) override
    {
        m_liste->setMinimumHeight(
            sichtbar ? std::max(0, m_liste->minimumSizeHint().height() - sizeHint().height() - m_abstand) : 0);
        QProgressBar::setVisible(sichtbar);
    }

private:
    QWidget* m_liste;
    int m_abstand = 0;
};

const QString CR = QStringLiteral("\r");
const QString CRLF = QStringLiteral("\r\n");
const QString TITEL_SPEICHER = QStringLiteral("Ruradizo meldet Speicherproblem");

// Design limits of the editors; the card's line of 1024 may leave the remarks less.
constexpr std::array<int, AnzahlFelder> DESIGN_GRENZE = {
    20, 50, 50, 50, 8, 45, 20, 40, 40, 20, 90, 1024, 40, 40, 80, 20, 20, 10, 8, 27, 10, 90, 80, 9};

QFont schrift(const QString& name, double punkte)
{
    QFont f(name);
    f.setPointSizeF(punkte);
    return f;
}

bool gesperrt(int i)
{
    return i == 15 || i == 16 || i == IndexFeld;
}

QString tageText(const QString& feld)
{
    const QDate heute = plat::heute();
    if (const auto d = rt::datumLesen(feld))
        return QString::number(d->date().daysTo(heute)) + QStringLiteral(" Tg.");
    return QStringLiteral(">") + QString::number(QDate(1995, 9, 1).daysTo(heute)) +
           QStringLiteral(" Tg.");
}

} // namespace

Main::Main(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Ruradizo"));
    m_buch = new Adressbuch(this);
    Adressen = m_buch->Adressen();
    oberflaecheAufbauen();
    statusleisteAufbauen();
    // The panel tells at once whether the cards are saved.
    connect(m_buch, &Adressbuch::ungesichertGeaendert, this, [this](bool ungesichert) {
        PanelSetzen(StatusPanel::Unsaved, ungesichert ? QStringLiteral(" * ") : QString());
    });
    feldEingabeEinrichten();
    sucheEinrichten();
    lebenslaufAufbauen();
    befehleAufbauen();
    // F1 on the window and its controls opens the help at their topics; the
    // window itself has none: the help's contents, as "Anleitung...".
    HilfeTasteEinrichten(this, 0);
    plat::menueKuerzelVorrang(this);
    plat::menueZugriffVorrang();
    ListeTabsSetzen();
    resize(860, 800);
    // Whatever action of this window met a save that was killed (the
    // start, a load, a save, a new file, an added one ...), the file code
    // took it back first; the user learns it here.
    plat::setZuruecknahmeMelder([fenster = QPointer<Main>(this)](const QString& hinweis) {
        if (fenster)
            fenster->abgebrochenesSpeichernMelden(hinweis);
        else
            plat::zuruecknahmeMelden(hinweis);
    });
}


void Main::oberflaecheAufbauen()
{
    auto* zentrum = new QWidget(this);
    zentrum->setObjectName(QStringLiteral("Zentrum"));
    setCentralWidget(zentrum);

    const QFont feldSchrift = schrift(QStringLiteral("Arial"), 8.25);
    const QFont sperrSchrift = schrift(QStringLiteral("MS Sans Serif"), 8.25);
    const QStringList& namen = FeldBezeichnungen();
    for (int i = 0; i < AnzahlFelder; ++i) {
        QWidget* e = nullptr;
        if (i == 11) {
            auto* m = new plat::MehrzeilenFeld(zentrum);
            m->setLineWrapMode(QPlainTextEdit::NoWrap);
            m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m->setTabAlsText(false);
            m->setFont(schrift(QStringLiteral("Courier New"), 9.75));
            // A few lines at least; the frame gives it what the column has.
            m->setMinimumHeight(plat::twipsZuPixel(1000));
            e = m;
        } else {
            auto* z = new QLineEdit(zentrum);
            z->setFont(i == 0 ? schrift(QStringLiteral("Arial"), 9) : gesperrt(i) ? sperrSchrift : feldSchrift);
            if (gesperrt(i)) {
                z->setReadOnly(true);
                QPalette p = z->palette();
                p.setColor(QPalette::Base, p.color(QPalette::Button));
                p.setColor(QPalette::Text, Qt::black);
                z->setPalette(p);
                z->setCursor(Qt::ArrowCursor);
            }
            e = z;
        }
        e->setObjectName(QStringLiteral("Feld(%1)").arg(i));
        // F1: the post code has a topic of its own; the e-mail and web
        // fields have none and open the help's contents, as the window does.
        if (i != 14 && i != 22)
            HilfeKontextSetzen(e, i == 4 ? 30 : 200);
        Feld[i] = e;
        const auto ueberlauf = [this, i](const QString&, const QString& gewollt, const QString& behalten) {
            grenzeMelden(i, gewollt, behalten);
        };
        if (i == 11) {
            FeldBemerkung()->setzeGrenze([this] { return FeldGrenze(11); });
            FeldBemerkung()->setzeUeberlauf(ueberlauf);
        } else {
            plat::setzeGrenze(FeldZeile(i), [this, i] { return FeldGrenze(i); });
            plat::setzeUeberlauf(FeldZeile(i), ueberlauf);
        }

        auto* b = new QLabel(namen[i], zentrum);
        // The captions in the design's small type: a row of caption and
        // editor stays low enough for the window to fit a small screen.
        b->setFont(sperrSchrift);
        b->setObjectName(QStringLiteral("Bezeichnung1(%1)").arg(i));
        b->setBuddy(e);
        Bezeichnung1[i] = b;
    }
    Bezeichnung1[11]->hide();
    Feld[IndexFeld]->hide();
    Bezeichnung1[IndexFeld]->hide();

    // A caption above its editor.
    auto zelle = [&](int i) {
        auto* w = new QWidget(zentrum);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(Bezeichnung1[i]);
        l->addWidget(Feld[i]);
        return w;
    };
    auto rahmen = [&](const QString& name, const QString& titel) {
        auto* g = new QGroupBox(titel, zentrum);
        g->setObjectName(name);
        // The frames' titles in the captions' small type, as in the design.
        g->setFont(sperrSchrift);
        return g;
    };
    // The frames' grids: tight, so the list below keeps room for its lines.
    auto eng = [](QGroupBox* g) {
        if (auto* l = qobject_cast<QGridLayout*>(g->layout())) {
            l->setContentsMargins(6, 1, 6, 3);
            l->setVerticalSpacing(1);
        }
    };

    RahmenAnschrift = rahmen(QStringLiteral("RahmenAnschrift"), QStringLiteral("Anschrift"));
    {
        auto* g = new QGridLayout(RahmenAnschrift);
        g->addWidget(zelle(21), 0, 0, 1, 4);
        g->addWidget(zelle(2), 1, 0, 1, 2);
        g->addWidget(zelle(1), 1, 2, 1, 2);
        g->addWidget(zelle(10), 2, 0, 1, 4);
        g->addWidget(zelle(3), 3, 0, 1, 4);
        // Post code, town and country share a row: the window fits a small
        // screen.
        g->addWidget(zelle(4), 4, 0, 1, 1);
        g->addWidget(zelle(5), 4, 1, 1, 2);
        g->addWidget(zelle(6), 4, 3, 1, 1);
        for (int s = 0; s < 4; ++s)
            g->setColumnStretch(s, 1);
    }
    Rahmen1 = rahmen(QStringLiteral("Rahmen1"), QStringLiteral("Ruf"));
    {
        auto* g = new QGridLayout(Rahmen1);
        g->addWidget(zelle(7), 0, 0);
        g->addWidget(zelle(12), 0, 1);
        g->addWidget(zelle(8), 1, 0);
        g->addWidget(zelle(13), 1, 1);
        g->addWidget(zelle(14), 2, 0);
        g->addWidget(zelle(22), 2, 1);
    }
    Rahmen4 = rahmen(QStringLiteral("Rahmen4"), QStringLiteral("Bemerkungen"));
    {
        auto* g = new QGridLayout(Rahmen4);
        auto* info = new QLabel(zentrum);
        info->setObjectName(QStringLiteral("bezInfo2(20)"));
        bezInfo2[20] = info;
        bezZoom11 = new QPushButton(QStringLiteral("zoom"), zentrum);
        bezZoom11->setObjectName(QStringLiteral("bezZoom11"));
        bezZoom11->setFocusPolicy(Qt::TabFocus);
        g->addWidget(zelle(20), 0, 0);
        g->addWidget(info, 0, 1);
        g->addWidget(bezZoom11, 0, 2, Qt::AlignRight | Qt::AlignBottom);
        g->addWidget(Feld[11], 1, 0, 1, 3);
        g->setColumnStretch(1, 1);
        g->setRowStretch(1, 1);
    }
    RahmenBank = rahmen(QStringLiteral("RahmenBank"), QStringLiteral("Bankverbindung"));
    {
        auto* g = new QGridLayout(RahmenBank);
        g->addWidget(zelle(17), 0, 0);
        g->addWidget(zelle(18), 0, 1);
        g->addWidget(zelle(19), 1, 0, 1, 2);
    }
    RahmenSonstiges = rahmen(QStringLiteral("RahmenSonstiges"), QStringLiteral("Sonstiges"));
    {
        auto* g = new QGridLayout(RahmenSonstiges);
        g->addWidget(zelle(0), 0, 0);
        g->addWidget(zelle(9), 0, 1);
    }

    for (QGroupBox* g : {RahmenAnschrift, Rahmen1, Rahmen4, RahmenBank, RahmenSonstiges})
        eng(g);

    // The two dates below the frames, each with its age in days.
    bezZeit1 = new QLabel(QStringLiteral("Alter"), zentrum);
    bezZeit1->setObjectName(QStringLiteral("bezZeit1"));
    bezZeit2 = new QLabel(QStringLiteral("Alter"), zentrum);
    bezZeit2->setObjectName(QStringLiteral("bezZeit2"));
    for (QLabel* z : {bezZeit1, bezZeit2})
        z->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* daten = new QGridLayout;
    daten->addWidget(Bezeichnung1[15], 0, 0);
    daten->addWidget(Feld[15], 0, 1);
    daten->addWidget(bezZeit1, 0, 2);
    daten->addWidget(Bezeichnung1[16], 1, 0);
    daten->addWidget(Feld[16], 1, 1);
    daten->addWidget(bezZeit2, 1, 2);

    RahmenSuche = rahmen(QStringLiteral("RahmenSuche"), QString());
    TxtSuche = new QLineEdit(RahmenSuche);
    TxtSuche->setObjectName(QStringLiteral("TxtSuche"));
    {
        auto* l = new QHBoxLayout(RahmenSuche);
        l->setContentsMargins(4, 2, 4, 2);
        l->addWidget(TxtSuche);
    }

    Liste = new AdressListeAnsicht(zentrum);
    Liste->setObjectName(QStringLiteral("Liste"));
    ListeDelegate = new TabSpaltenDelegate(Liste);
    Liste->setItemDelegate(ListeDelegate);
    Liste->setModel(Adressen);
    Liste->setFont(schrift(QStringLiteral("MS Sans Serif"), 8.25));
    {
        QPalette p = Liste->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        Liste->setPalette(p);
    }
    connect(Liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_auswahlSperre)
            Liste_Click();
    });
    connect(Liste, &QAbstractItemView::doubleClicked, this, [this] { Liste_DblClick(); });

    auto* balken = new Fortschrittsbalken(zentrum, Liste);
    ProgressBar = balken;
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->hide();

    auto* links = new QVBoxLayout;
    links->addWidget(RahmenAnschrift);
    links->addWidget(RahmenBank);
    links->addWidget(RahmenSonstiges);
    links->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Rahmen1);
    rechts->addWidget(Rahmen4, 1);
    rechts->addLayout(daten);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 1);
    oben->addLayout(rechts, 1);
    auto* ganz = new QVBoxLayout(zentrum);
    ganz->setContentsMargins(8, 4, 8, 4);
    ganz->setSpacing(4);
    ganz->addLayout(oben);
    ganz->addWidget(RahmenSuche);
    ganz->addWidget(Liste, 1);
    ganz->addWidget(ProgressBar);
    balken->setAbstand(ganz->spacing());

    // The tab order of the editors; the search box comes first.
    const int reihe[] = {2, 1, 3, 4, 5, 6, 10, 21, 7, 8, 12, 13, 14, 22, 17, 18, 19, 0, 9, 20, 11, 16, 15};
    QWidget* vorher = TxtSuche;
    for (int i : reihe) {
        setTabOrder(vorher, Feld[i]);
        vorher = Feld[i];
    }
    setTabOrder(vorher, Liste);
    setTabOrder(Liste, bezZoom11);
}

void Main::statusleisteAufbauen()
{
    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(true);
    struct Panel {
        StatusPanel panel;
        const char* schluessel;
        const char* text;
        const char* tipp;
        int twips;
    } const panels[] = {
        {StatusPanel::Status, "Status", "Status", "Allgemeiner Hinweis", 1440},
        {StatusPanel::Position, "Position", " Pos. 888 von 888 ", "Position innerhalb der Ruradizoliste", 1440},
        {StatusPanel::Index, "Index", " #88888 ", "Adress-Index", 735},
        {StatusPanel::Unsaved, "Unsaved", " * ", "* für nicht gespeichert", 240},
        {StatusPanel::Datum, "Datum", "", "Aktuelles Datum", 90},
        {StatusPanel::Zeit, "Zeit", "", "Aktuelle Uhrzeit", 90},
    };
    for (const Panel& p : panels) {
        auto* l = new plat::StatusFeld(QString::fromUtf8(p.text), QString::fromUtf8(p.tipp), StatusBar);
        l->setObjectName(QStringLiteral("Panel_") + QString::fromUtf8(p.schluessel));
        l->setMinimumWidth(plat::twipsZuPixel(p.twips));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar->addWidget(l, p.panel == StatusPanel::Status ? 1 : 0);
        m_panels[size_t(p.panel)] = l;
    }
}

// --- Field editors ---

QLineEdit* Main::FeldZeile(int i) const
{
    return qobject_cast<QLineEdit*>(Feld[i]);
}

plat::MehrzeilenFeld* Main::FeldBemerkung() const
{
    return static_cast<plat::MehrzeilenFeld*>(Feld[11]);
}

QString Main::FeldSchrift(int i) const
{
    return SchriftLesen(Feld[size_t(i)]);
}

void Main::FeldSchriftSetzen(int i, const QString& schriftText, const QString& auswahl)
{
    SchriftSetzen(Feld[size_t(i)], schriftText, auswahl);
}

bool Main::FeldSchriftWaehlen(int i, int maxPunkte, int minPunkte)
{
    return SchriftDialogZeigen(Feld[size_t(i)], maxPunkte, minPunkte);
}

std::int32_t Main::FeldHintergrund(int i) const
{
    return plat::hintergrundFarbe(Feld[size_t(i)]);
}

void Main::FeldHintergrundSetzen(int i, std::int32_t farbe)
{
    plat::hintergrundFarbeSetzen(Feld[size_t(i)], farbe);
}

QString Main::FeldText(int i) const
{
    if (i == 11)
        return FeldBemerkung()->textMitCRLF();
    return FeldZeile(i)->text();
}

void Main::FeldTextSetzen(int i, const QString& text)
{
    if (i == 11) {
        QString t = text;
        t.replace(CRLF, QStringLiteral("\n"));
        if (FeldBemerkung()->text() != t)
            FeldBemerkung()->setPlainText(t);
        return;
    }
    // The same text again is left alone: setText would put the caret at the
    // end, under the user's typing, at every store.
    QLineEdit* z = FeldZeile(i);
    if (z->text() != text)
        z->setText(text);
}

int Main::FeldGrenze(int i) const
{
    // Each field keeps its own limit, also on a card whose line, made
    // elsewhere, is longer than a line of ours; the remarks take what the
    // line leaves.
    if (i != 11)
        return DESIGN_GRENZE[i];
    // Each field with its TAB; every store the user makes dates the card.
    int andere = 0;
    for (int f = 0; f < AnzahlFelder; ++f)
        if (f != i)
            andere += (f == 16 ? int(rt::datumText(plat::heute()).size()) : plat::textLaenge(FeldText(f))) + 1;
    return std::clamp(1023 - andere, 0, DESIGN_GRENZE[i]);
}

int Main::FeldMaxLength(int i) const
{
    return std::max(FeldGrenze(i), plat::textLaenge(FeldText(i)));
}

AdressFelder Main::FelderLesen() const
{
    AdressFelder f;
    for (int i = 0; i < AnzahlFelder; ++i)
        f[i] = FeldText(i);
    return f;
}

// --- The address list ---

int Main::ListCount() const
{
    return Adressen->anzahl();
}

int Main::ListIndex() const
{
    const QModelIndexList s = Liste->selectionModel()->selectedIndexes();
    return s.isEmpty() ? -1 : s.first().row();
}

QString Main::GewaehlteZeile() const
{
    return Adressen->zeile(ListIndex());
}

void Main::ListIndexSetzen(int i)
{
    {
        const QScopedValueRollback sperre(m_auswahlSperre, true);
        QItemSelectionModel* s = Liste->selectionModel();
        if (i >= 0 && i < Adressen->anzahl()) {
            const QModelIndex ix = Adressen->index(i);
            s->setCurrentIndex(ix, QItemSelectionModel::ClearAndSelect);
            Liste->scrollTo(ix);
        } else {
            s->clear();
        }
    }
    Liste_Click();
}

std::vector<int> Main::ListenTabs() const
{
    return ListeDelegate->tabStops();
}

QString Main::FeldName(int i) const
{
    return Bezeichnung1[size_t(i)]->text();
}

void Main::ListeTabsSetzen()
{
    // Column widths in dialog units; the stops are their running sums.
    const int breiten[] = {80, 160, 100, 160, 100, 100, 100, 100, 100, 100};
    std::vector<int> stops;
    int summe = 0;
    for (int b : breiten)
        stops.push_back(summe += b);
    ListeDelegate->setzeTabStops(stops);
    Liste->viewport()->update();
}

// --- Status panels ---

void Main::PanelSetzen(StatusPanel panel, const QString& text)
{
    m_panels[size_t(panel)]->setText(text);
}

// --- Showing and storing ---

void Main::alterAnzeigen()
{
    const QDate heute = plat::heute();
    if (const auto d = rt::datumLesen(FeldText(20))) {
        int m = heute.year() * 12 + heute.month() - (d->date().year() * 12 + d->date().month());
        const int y = int(std::floor(m / 12.0));
        m -= 12 * y;
        if (y > 0)
            bezInfo2[20]->setText(QString::number(y) + QStringLiteral(" Jahre und\n") + QString::number(m) +
                                  QStringLiteral(" Monate alt"));
        else
            bezInfo2[20]->setText(QString::number(m) + QStringLiteral(" Monate alt"));
    } else {
        bezInfo2[20]->setText(QString());
    }
    bezZeit1->setText(tageText(FeldText(15)));
    bezZeit2->setText(tageText(FeldText(16)));
}

void Main::AdresseAnzeigen()
{
    const int i = ListIndex();
    if (i < 0) {
        for (int f = 0; f < AnzahlFelder; ++f)
            FeldTextSetzen(f, QString());
    } else {
        const AdressFelder felder = SatzFelder(Adressen->zeile(i));
        for (int f = 0; f < AnzahlFelder; ++f)
            FeldTextSetzen(f, felder[f]);
        alterAnzeigen();
    }
    PanelSetzen(StatusPanel::Position, QStringLiteral(" Pos. ") + QString::number(i + 1) +
                                                QStringLiteral(" von ") + QString::number(ListCount()) +
                                                QStringLiteral(" "));
    PanelSetzen(StatusPanel::Unsaved, m_buch->Ungesichert() ? QStringLiteral(" * ") : QString());
    const double wert = KartenNummerWert(FeldText(IndexFeld));
    const qint64 nummer = std::fabs(wert) < 1e15 ? qint64(std::llround(wert)) : 0;
    PanelSetzen(StatusPanel::Index, nummer == 0 ? QStringLiteral(" # ")
                                                     : QStringLiteral(" #") + QString::number(nummer) +
                                                           QStringLiteral(" "));
    // What the limit of a field just refused stays in view over the store
    // that follows the key.
    PanelSetzen(StatusPanel::Status, m_grenzHinweis.isEmpty() ? QStringLiteral("Bereit") : m_grenzHinweis);
    m_grenzHinweis.clear();
    LeerlaufMinuten = 0;
}

void Main::grenzeMelden(int i, const QString& gewollt, const QString& behalten)
{
    const int weg = plat::textLaenge(gewollt) - plat::textLaenge(behalten);
    if (weg <= 0)
        return;
    // What happened first: a narrow status line still shows it.
    m_grenzHinweis = plat::nichtUebernommen(weg) + QStringLiteral(" Das Feld »") + FeldBezeichnungen().value(i)
                     + QStringLiteral("« nimmt höchstens ") + QString::number(FeldGrenze(i))
                     + QStringLiteral(" Zeichen auf")
                     + (i == 11 ? QStringLiteral(" (die ganze Adresse höchstens 1024).") : QStringLiteral("."));
    PanelSetzen(StatusPanel::Status, m_grenzHinweis);
    TonAusgeben(QStringLiteral("#SystemExclamation"));
}

bool Main::listeVoll(const QString& folge)
{
    if (ListCount() < AdressKapazitaet)
        return false;
    TonAusgeben(QStringLiteral("#SystemHand"));
    plat::MsgBox(QStringLiteral("Kein Platz mehr in der aktuellen Ruradizoliste.") + CR + CR + folge,
                 plat::vbOKOnly + plat::vbExclamation, TITEL_SPEICHER);
    return true;
}

void Main::fremdeZeichenMelden(const plat::AnsiText& ansi, const QString& vorweg, const QList<int>& anders)
{
    QStringList teile;
    for (const QString& t : {vorweg, ZeichenHinweis(ansi), FelderHinweis(anders)})
        if (!t.isEmpty())
            teile << t;
    if (teile.isEmpty())
        return;
    plat::MsgBox(teile.join(CR + CR), plat::vbOKOnly + plat::vbExclamation, QStringLiteral("Ruradizo"));
}

AdressFelder WieInDenFeldern(AdressFelder felder)
{
    // The remarks' editor holds paragraphs and gives back line breaks for
    // their separators; every other character stays, as in the single-line
    // editors.
    felder[11] = plat::mehrzeilig(felder[11]);
    return felder;
}

void Main::AdresseUebernehmen(int ohneDatum)
{
    // With no card selected the card is added as a new one: never beyond the
    // list's capacity (the editors keep what was typed).
    if (ListIndex() < 0 && listeVoll(QStringLiteral("Es kann keine Adresse mehr angelegt werden!")))
        return;
    // A store counts as a change also when the card stays as it was.
    m_buch->alsUngesichertMarkieren();
    if (ohneDatum == 0)
        FeldTextSetzen(16, rt::datumText(plat::heute()));
    // The list holds what the file will: the editors then show it too, and
    // the user learns what could not be kept once the card is stored.
    const int i = ListIndex();
    const SatzText ansi = SatzFuerDatei(FelderLesen(), i < 0 ? QString() : Adressen->zeile(i));
    const QString& satz = ansi.text;
    const bool gewandelt = !ansi.fremd.isEmpty() || !ansi.ersetzt.isEmpty() || !ansi.anders.isEmpty();
    if (i < 0) {
        listeAendern([&] { Adressen->anhaengen(satz); });
        ListIndexSetzen(Adressen->anzahl() - 1);
        AdresseAnzeigen();
    } else if (Adressen->zeile(i) != satz || gewandelt) {
        // A card of up to 1024 characters made elsewhere without a change
        // date, with no room for the date the stores add: the remarks'
        // limit counts it, so typing cannot make the line longer, and the
        // user learns where to make room, at every store until the line
        // fits again (or what a field's limit just refused is told
        // instead). Counted is what the user can shorten: the fields past
        // the 24th are not.
        const QString& vorher = m_buch->UndoZeile();
        const qsizetype laenge = SatzLaenge(satz), laengeVorher = SatzLaenge(vorher);
        if (ohneDatum == 0 && m_grenzHinweis.isEmpty() && laenge > 1024 && SatzFeld(vorher, 16).isEmpty()
            && laengeVorher <= 1024 && laengeVorher + FeldText(16).size() > 1024)
            m_grenzHinweis = QStringLiteral("Bitte kürzen Sie die Zusatzbemerkung: die Adresse ist mit dem "
                                            "Änderungsdatum ")
                             + QString::number(laenge) + QStringLiteral(" Zeichen lang, mehr als 1024.");
        Adressen->setzeZeile(i, satz);
        AdresseAnzeigen();
    }
    m_grenzHinweis.clear();
    fremdeZeichenMelden(ansi, QString(), ansi.anders);
}

// --- Handlers ---

void Main::Liste_Click()
{
    m_buch->UndoZeileSetzen(GewaehlteZeile());
    AdresseAnzeigen();
}

void Main::Liste_DblClick()
{
    Feld[1]->setFocus();
}

void Main::neueKarteAnhaengen(const QString& zeile)
{
    listeAendern([&] { Adressen->anhaengen(zeile); });
    ListIndexSetzen(ListCount() - 1);
    m_buch->UndoZeileSetzen(GewaehlteZeile());
    AdresseAnzeigen();
    // Dated, numbered and stored: the undo copy stays the line it began as.
    Feld[2]->setFocus();
    const QString heute = rt::datumText(plat::heute());
    FeldTextSetzen(15, heute);
    FeldTextSetzen(16, heute);
    FeldTextSetzen(IndexFeld, QString::number(NeuerAdressIndex(1) - 1));
    AdresseUebernehmen(0);
}

void Main::PulEinfügen_Click()
{
    if (listeVoll(QStringLiteral("Es kann keine Adresse mehr angelegt werden!")))
        return;
    neueKarteAnhaengen(LeererSatz());
}

void Main::PulKopieren_Click()
{
    const int i = ListIndex();
    if (i < 0) {
        plat::MsgBox(QStringLiteral("Bitte eine Adresse auswählen, die kopiert werden soll."),
                     plat::vbOKOnly + plat::vbExclamation, QStringLiteral("Adresse kopieren"));
        return;
    }
    if (listeVoll(QStringLiteral("Die Ruradizo kann nicht mehr kopiert werden!")))
        return;
    neueKarteAnhaengen(Adressen->zeile(i));
}

void Main::PulAusschneiden_Click()
{
    const int i = ListIndex();
    if (i < 0) {
        plat::MsgBox(QStringLiteral("Bitte eine Adresse auswählen, welche gelöscht werden soll."),
                     plat::vbOKOnly + plat::vbExclamation, QStringLiteral("Adresse löschen"));
        return;
    }
    const bool leer = rt::Trim(Adressen->zeile(i)).startsWith(QString(15, QLatin1Char('\t')));
    const bool fragen = rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("BestätigeLöschen"),
                                         QStringLiteral("1"))) != 0;
    if (!leer && fragen) {
        const int antwort = plat::MsgBox(QStringLiteral("Sind Sie sicher, dass die Adresse") + CRLF +
                                             QStringLiteral("»") + FeldText(1) + QStringLiteral("«") + CRLF +
                                             QStringLiteral("gelöscht werden soll?"),
                                         plat::vbYesNo + plat::vbQuestion, QStringLiteral("Adresse löschen?"));
        if (antwort != plat::vbYes)
            return;
    }
    const int p = i == ListCount() - 1 ? ListCount() - 2 : i;
    listeAendern([&] { Adressen->entfernen(i); });
    // With the last card gone nothing is selected and the editors are
    // emptied, so the next key cannot bring the deleted card back.
    ListIndexSetzen(p);
}

void Main::mnuUndo_Click()
{
    const int i = ListIndex();
    if (i < 0)
        return;
    const QString t = Adressen->zeile(i);
    if (m_buch->UndoZeile() != t)
        Adressen->setzeZeile(i, m_buch->UndoZeile());
    AdresseAnzeigen();
    m_buch->UndoZeileSetzen(t);
}

void Main::PulBearbeiten_Click()
{
    m_lage.zeileGeaendert = GewaehlteZeile() != m_buch->UndoZeile();
    const QMimeData* zwischen = QGuiApplication::clipboard()->mimeData();
    m_lage.zwischenablageText = zwischen && zwischen->hasText();
    const QString version = IniLesen(QString(), QString(), QStringLiteral("DInfoVer"), QStringLiteral("3.0"));
    m_lage.dinfo3 = version == QLatin1String("3.0");
    m_lage.dinfo97 = version == QLatin1String("97");
    const QString plz = IniLesen(QString(), QString(), QStringLiteral("ExtPlzSuche"), QString());
    m_lage.plzProgramm = DateiVorhanden(plz);
    befehleAbgleichen();
}

void Main::mnuIndexSetNew_Click()
{
    plat::setMauszeiger(plat::vbHourglass);
    PanelSetzen(StatusPanel::Status, QStringLiteral("Indizes werden neu gesetzt..."));
    StatusBar->repaint();
    ProgressBar->setRange(0, 100);
    ProgressBar->show();
    // The cards are numbered by walking their lines, with one read and one
    // write of the counter: showing each card and storing it from the
    // editors, as a user's store does, gives the same lines but took a
    // minute for 32000 cards. Only the last card goes that way, so the run
    // ends on it as it always has (selected, shown, its old line the undo
    // copy).
    const int n = ListCount();
    const QStringList& alt = Adressen->zeilen();
    std::vector<int> ohneNummer;
    for (int i = 0; i < n; ++i) {
        // The number field as its editor shows it.
        const QString nummer = FeldLesen(SatzFeld(alt[i], IndexFeld));
        if (KartenNummerWert(nummer) <= 0)
            ohneNummer.push_back(i);
    }
    std::int32_t naechster = 0;
    std::vector<std::int32_t> nummern;
    Z::Ueberspringen([&] { nummern = AdressIndizesReservieren(int(ohneNummer.size()), &naechster); });
    if (nummern.size() != ohneNummer.size())
        ohneNummer.clear();

    QStringList neu = alt;
    SatzText hinweise;
    size_t k = 0;
    for (int i = 0; i + 1 < n; ++i) {
        if (n > 1)
            FortschrittSetzen(int(qint64(i) * 100 / (n - 1)));
        AdressFelder felder = SatzFelder(alt[i]);
        if (k < ohneNummer.size() && ohneNummer[k] == i)
            felder[IndexFeld] = QString::number(nummern[k++]);
        const SatzText satz = SatzFuerDatei(WieInDenFeldern(felder), alt[i]);
        if (satz.text != alt[i])
            neu[i] = satz.text;
        HinweiseSammeln(hinweise, satz);
    }
    if (n > 0) {
        listeAendern([&] { Adressen->ersetzen(std::move(neu)); });
        // Numbered cards count as changed also when all had their numbers.
        m_buch->alsUngesichertMarkieren();
        fremdeZeichenMelden(hinweise, QString(), hinweise.anders);
        Z::Ueberspringen([&] { ListIndexSetzen(n - 1); });
        Z::Ueberspringen([&] {
            if (k < ohneNummer.size())
                FeldTextSetzen(IndexFeld, QString::number(nummern[k]));
        });
        Z::Ueberspringen([&] { AdresseUebernehmen(1); });
    }
    plat::setMauszeiger(plat::vbDefault);
    ProgressBar->hide();
    PanelSetzen(StatusPanel::Status, QStringLiteral("Bereit"));
    StatusBar->repaint();
    PanelSetzen(StatusPanel::Status, QStringLiteral("Nächster freier Index bei ") + QString::number(naechster));
    TonAusgeben(QStringLiteral("#SystemExclamation"));
}
