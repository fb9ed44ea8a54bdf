// The main window's command surface: the menu bar in its order with every
// caption and shortcut, the toolbar and its dispatch by key, the list
// navigation, and the commands that open another window of the program or a
// platform service.
//
// The commands of the other parts of the main window create their items
// where they are built; here every item is put in its place. An item whose
// command is not built yet stands in its menu, disabled. A command whose
// window lives above the address book runs through the window channel and
// is enabled only once the program has installed that window.
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/fensterkanal.h"
#include "addressbook/hauptfenster.h"
#include "common/dateien.h"
#include "common/drucken.h"
#include "common/familie.h"
#include "common/programm.h"
#include "common/ton.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/prozess.h"
#include "platform/runtime.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QRegularExpression>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include <vector>

namespace {

// The web page of a card as the browser gets it, or "" when the text is no
// web page. A card may come from someone else's address file: only http and
// https go to the desktop, never a file, a share, a shell or a script. A text
// without a scheme ("www.example.de", "example.de:8080/a") is a web page.
QString WebSeite(const QString& text)
{
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
    const QString t = rt::Trim(text);
    const QUrl url(schema.match(t).hasMatch() ? t : QStringLiteral("http://") + t, QUrl::TolerantMode);
    const QString art = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (art != QLatin1String("http") && art != QLatin1String("https")))
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

// One entry of the menu bar: an item, a separator ("-") or a submenu.
struct Punkt {
    const char* name;
    const char* text = "";
    QKeySequence taste = {};
    std::vector<Punkt> unter = {};
    bool untermenue = false;
};

Punkt trenner()
{
    return Punkt{"-"};
}

Punkt menue(const char* name, const char* text, std::vector<Punkt> unter)
{
    return Punkt{name, text, {}, std::move(unter), true};
}

QKeySequence strg(Qt::Key k)
{
    return QKeySequence(Qt::CTRL | k);
}

QKeySequence umschaltStrg(Qt::Key k)
{
    return QKeySequence(Qt::SHIFT | Qt::CTRL | k);
}

// The menu bar, in display order.
const std::vector<Punkt>& menueLeiste()
{
    static const std::vector<Punkt> leiste = {
        menue("PulDatei", "&Datei",
              {
                  {"PulAnlegen", "&Anlegen..."},
                  {"PulÖffnen", "Ö&ffnen...", strg(Qt::Key_L)},
                  {"mnuDateiHinzufügen", "&Hinzufügen..."},
                  {"PulSichern", "&Speichern", strg(Qt::Key_S)},
                  trenner(),
                  {"mnuDateiBeschreiben", "&Beschreiben..."},
                  menue("PulSort", "S&ortieren",
                        {
                            {"mnuSort(0)", "nach &Rubrik", strg(Qt::Key_F4)},
                            {"mnuSort(1)", "nach &Nachname"},
                            {"mnuSort(4)", "nach &PLZ"},
                            {"mnuSort(6)", "nach &Land"},
                            {"mnuSort(7)", "nach &Telefon-Nr."},
                            {"mnuSort(10)", "nach &Zusatz"},
                            {"mnuSort(15)", "nach &Erstellungsdatum"},
                            {"mnuSort(16)", "nach &Änderungsdatum", umschaltStrg(Qt::Key_F4)},
                        }),
                  trenner(),
                  {"PulAbbruch", "Bee&nden"},
                  {"PulEnde", "Speichern und Be&enden", QKeySequence(Qt::Key_F12)},
              }),
        menue("PulBearbeiten", "&Adresse",
              {
                  {"mnuUndo", "Änderungen &rückgängig", strg(Qt::Key_Z)},
                  trenner(),
                  {"PulEinfügen", "&Anlegen", strg(Qt::Key_N)},
                  {"PulKopieren", "&Kopieren", strg(Qt::Key_K)},
                  {"PulAusschneiden", "&Löschen", strg(Qt::Key_Y)},
                  trenner(),
                  {"PulSuchen", "&Suche Text", strg(Qt::Key_F)},
                  trenner(),
                  {"PulTeleWählen", "&Telefonnummer wählen...", strg(Qt::Key_W)},
                  {"mnuWebStart", "&Web-Seite aufrufen..."},
                  trenner(),
                  menue("mnuAdrExport", "&Exportieren",
                        {
                            {"PulZAdresse", "&Anschrift in Zwischenablage...", strg(Qt::Key_A)},
                            {"PulZFax", "&Fax-Nr in Zwischenablage"},
                            {"mnuBrfAnWord", "&Brief an Textverarbeitung...", strg(Qt::Key_B)},
                            {"mnueMailAnAol", "&eMail an AOL...", strg(Qt::Key_E)},
                        }),
                  menue("mnuAdrImport", "&Importieren",
                        {
                            {"mnuAdrImpDINFO3", "&Suche bei D-Info 3.0...", umschaltStrg(Qt::Key_F7)},
                            {"mnuAdrImpDINFO97", "&Suche bei D-Info 97...", strg(Qt::Key_F7)},
                            {"mnuImpZA", "Import einer Adresse aus &Zwischenablage", strg(Qt::Key_F8)},
                            {"mnuAdrImpListe", "Import einer Adress&liste...", strg(Qt::Key_I)},
                            trenner(),
                            {"mnuPlzSuche", "Externe &PLZ Suche...", strg(Qt::Key_F9)},
                        }),
              }),
        menue("PulDrucken", "D&rucken",
              {
                  {"PulListe", "&Liste...", strg(Qt::Key_P)},
                  {"mnuPrnPersBogen", "&Personenbogen"},
                  trenner(),
                  {"PulBriefumschlag", "&Briefumschlag...", strg(Qt::Key_U)},
                  {"mnuPrnÜberweisung", "Über&weisung...", strg(Qt::Key_M)},
                  trenner(),
                  {"PulDruckEinrichten", "Druckerein&richtung..."},
              }),
        menue("mnuWeiteres", "&Weiteres",
              {
                  {"mnuSetup", "&Einstellungen..."},
                  {"mnuMaskenEdit", "&Masken-Editor", strg(Qt::Key_J)},
                  trenner(),
                  menue("mnuPLZ", "&Postleitzahl", {{"mnuPLZvonEingaben", "Über&nahme", strg(Qt::Key_F12)}}),
                  menue("mnuIndex", "&Index", {{"mnuIndexSetNew", "&Alle Ruradizo mit einem Index versehen"}}),
                  {"mnuQuandel", "Telekom &Gebührenberechnung...", strg(Qt::Key_G)},
                  trenner(),
                  menue("mnuProgramme", "&Zusätzliche Programme",
                        {
                            {"mnuPrg(0)", "&Vorlix..."},
                            {"mnuPrg(1)", "&Ruradizo..."},
                            {"mnuPrg(2)", "&Merkoba..."},
                            {"mnuPrg(3)", "&Diwano..."},
                        }),
              }),
        menue("PulHilfe", "&Hilfe",
              {
                  {"PulAnleitung", "&Anleitung..."},
                  {"mnuTips", "&Tips..."},
                  {"PulInfo", "&Info..."},
                  trenner(),
                  {"PulWerbung", "&Werbung..."},
                  menue("mnuHlpWeb", "Inter&net",
                        {
                            {"mnuURLHomePage", "&Homepage"},
                            {"mnuURLUpdate", "&Update (Infos und Download)"},
                        }),
              }),
    };
    return leiste;
}

// The commands that run through the window channel: the item and the member
// its window (or its whole command, for the commands of the exchange
// windows) is installed under.
const std::pair<const char*, FensterWahl> KANAL_BEFEHLE[] = {
    {"PulTeleWählen", &ProgrammFenster::PulTeleWählen},
    {"PulZAdresse", &ProgrammFenster::PulZAdresse},
    {"mnuAdrImpDINFO3", &ProgrammFenster::mnuAdrImpDINFO3},
    {"mnuAdrImpDINFO97", &ProgrammFenster::mnuAdrImpDINFO97},
    {"mnuImpZA", &ProgrammFenster::mnuImpZA},
    {"mnuPlzSuche", &ProgrammFenster::mnuPlzSuche},
    {"mnuPrnÜberweisung", &ProgrammFenster::mnuPrnÜberweisung},
    {"mnuQuandel", &ProgrammFenster::mnuQuandel},
    // Opened by the commands of this file, which do the work around them.
    {"mnuSetup", &ProgrammFenster::Setup},
    {"mnuTips", &ProgrammFenster::Tips},
    {"PulInfo", &ProgrammFenster::Info},
    {"mnuMaskenEdit", &ProgrammFenster::MaskenEdit},
    {"PulBriefumschlag", &ProgrammFenster::Umschlag},
    {"PulListe", &ProgrammFenster::Listendruck},
    {"mnuPrnPersBogen", &ProgrammFenster::Personenbogen},
    {"mnuAdrImpListe", &ProgrammFenster::AdrImport},
    {"mnuBrfAnWord", &ProgrammFenster::expWord},
    {"mnueMailAnAol", &ProgrammFenster::expEMAIL},
};

// The toolbar from left to right; "-" is a gap. Key, tooltip, and the menu
// item whose command the button runs (none: its own action).
struct Knopf {
    const char* schluessel;
    const char* tipp;
    const char* befehl;
};
const Knopf KNOEPFE[] = {
    {"-", "", nullptr},
    {"Ende", "Speichern und Ende", nullptr},
    {"-", "", nullptr},
    {"Laden", "Adressdatei öffnen", "PulÖffnen"},
    {"Speichern", "Adressdatei speichern", "PulSichern"},
    {"-", "", nullptr},
    {"Drucken", "Ruradizo drucken", "PulListe"},
    {"Foto", "Personenbogen drucken", "mnuPrnPersBogen"},
    {"Umschlag", "Umschlag drucken", "PulBriefumschlag"},
    {"-", "", nullptr},
    {"Telefon", "Telefonnummer wählen", "PulTeleWählen"},
    {"-", "", nullptr},
    {"Ordne01", "Ruradizo nach letzter Änderung ordnen", "mnuSort(16)"},
    {"OrdneAZ", "Ruradizo alphabetisch ordnen", "mnuSort(0)"},
    {"Suchen", "Adresse suchen", "PulSuchen"},
    {"-", "", nullptr},
    {"ListeNeu", "Neue Adresse anlegen", "PulEinfügen"},
    {"ListeKopieren", "Gewählte Adresse kopieren", "PulKopieren"},
    {"ListeLöschen", "Gewählte Adresse löschen", "PulAusschneiden"},
    {"-", "", nullptr},
    {"LaufPos1", "Zur ersten Adresse", nullptr},
    {"LaufBw", "Zur vorherigen Adresse", nullptr},
    {"LaufFw", "Zur nächsten Adresse", nullptr},
    {"LaufEnde", "Zur letzten Adresse", nullptr},
};

// The toolbar's pictures, 22 x 20: the style's icons where one fits, else
// drawn here.
QIcon bild(const QString& schluessel, QStyle* stil)
{
    const std::pair<const char*, QStyle::StandardPixmap> standard[] = {
        {"Laden", QStyle::SP_DialogOpenButton},     {"Speichern", QStyle::SP_DialogSaveButton},
        {"Suchen", QStyle::SP_FileDialogContentsView}, {"ListeNeu", QStyle::SP_FileDialogNewFolder},
        {"ListeLöschen", QStyle::SP_TrashIcon},     {"LaufPos1", QStyle::SP_MediaSkipBackward},
        {"LaufBw", QStyle::SP_MediaSeekBackward},   {"LaufFw", QStyle::SP_MediaSeekForward},
        {"LaufEnde", QStyle::SP_MediaSkipForward},  {"Foto", QStyle::SP_FileDialogInfoView},
    };
    for (const auto& [name, pixmap] : standard)
        if (schluessel == QString::fromUtf8(name))
            return stil->standardIcon(pixmap);

    QPixmap p(22, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    if (schluessel == QLatin1String("Umschlag")) {
        g.setBrush(QColor(255, 250, 220));
        g.drawRect(2, 4, 18, 12);
        g.drawLine(2, 4, 11, 11);
        g.drawLine(20, 4, 11, 11);
    } else if (schluessel == QLatin1String("Drucken")) {
        g.setBrush(Qt::white);
        g.drawRect(6, 2, 10, 7);
        g.setBrush(QColor(160, 160, 160));
        g.drawRect(2, 8, 18, 7);
        g.setBrush(Qt::white);
        g.drawRect(6, 13, 10, 5);
    } else if (schluessel == QLatin1String("Telefon")) {
        g.setBrush(QColor(200, 40, 40));
        g.drawRoundedRect(2, 10, 18, 8, 2, 2);
        g.drawRoundedRect(1, 4, 20, 5, 2, 2);
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(11, 14), 2.5, 2.5);
    } else if (schluessel == QLatin1String("ListeKopieren")) {
        g.setBrush(Qt::white);
        g.drawRect(3, 2, 11, 13);
        g.drawRect(8, 6, 11, 13);
    } else {
        // "Ordne01" and "OrdneAZ": the order as two characters above an arrow.
        QFont f = g.font();
        f.setPixelSize(8);
        f.setBold(true);
        g.setFont(f);
        const bool az = schluessel == QLatin1String("OrdneAZ");
        g.drawText(QRect(0, 0, 13, 10), Qt::AlignCenter, az ? QStringLiteral("A") : QStringLiteral("0"));
        g.drawText(QRect(0, 10, 13, 10), Qt::AlignCenter, az ? QStringLiteral("Z") : QStringLiteral("1"));
        g.drawLine(17, 3, 17, 17);
        g.drawLine(14, 14, 17, 17);
        g.drawLine(20, 14, 17, 17);
    }
    return QIcon(p);
}

} // namespace

QAction* Main::Befehl(const QString& name) const
{
    if (auto* a = findChild<QAction*>(name))
        return a;
    if (auto* m = findChild<QMenu*>(name))
        return m->menuAction();
    return nullptr;
}

void Main::befehleAufbauen()
{
    // Every item and submenu by its name: taken where it was built, created
    // where it is not built yet.
    std::function<void(QWidget*, const std::vector<Punkt>&)> einordnen = [&](QWidget* ziel,
                                                                             const std::vector<Punkt>& punkte) {
        // What stood there goes; separators of the old order with it.
        for (QAction* a : ziel->actions()) {
            ziel->removeAction(a);
            if (a->isSeparator() && a->parent() == ziel)
                delete a;
        }
        auto* zielMenue = qobject_cast<QMenu*>(ziel);
        for (const Punkt& p : punkte) {
            const QString name = QString::fromUtf8(p.name);
            if (name == QLatin1String("-")) {
                zielMenue->addSeparator();
                continue;
            }
            if (p.untermenue) {
                QMenu* m = findChild<QMenu*>(name);
                if (!m) {
                    m = new QMenu(this);
                    m->setObjectName(name);
                }
                m->setTitle(QString::fromUtf8(p.text));
                m->menuAction()->setObjectName(name);
                if (zielMenue)
                    zielMenue->addMenu(m);
                else
                    menuBar()->addMenu(m);
                einordnen(m, p.unter);
                continue;
            }
            QAction* a = findChild<QAction*>(name);
            if (!a) {
                a = new QAction(this);
                a->setObjectName(name);
                // Its command comes with the window it opens.
                a->setEnabled(false);
            }
            a->setText(QString::fromUtf8(p.text));
            a->setShortcut(p.taste);
            zielMenue->addAction(a);
        }
    };
    einordnen(menuBar(), menueLeiste());

    PulDatei = findChild<QMenu*>(QStringLiteral("PulDatei"));
    PulBearbeiten = findChild<QMenu*>(QStringLiteral("PulBearbeiten"));
    PulDrucken = findChild<QMenu*>(QStringLiteral("PulDrucken"));
    mnuWeiteres = findChild<QMenu*>(QStringLiteral("mnuWeiteres"));
    PulHilfe = findChild<QMenu*>(QStringLiteral("PulHilfe"));
    for (int i = 0; i < FamilienProgramme; ++i)
        mnuPrg[i] = Befehl(QStringLiteral("mnuPrg(%1)").arg(i));

    // The commands of this file.
    const auto verbinden = [this](const char* name, void (Main::*handler)()) {
        QAction* a = Befehl(QString::fromUtf8(name));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, handler);
    };
    verbinden("PulDruckEinrichten", &Main::PulDruckEinrichten_Click);
    verbinden("PulAnleitung", &Main::PulAnleitung_Click);
    verbinden("PulWerbung", &Main::PulWerbung_Click);
    verbinden("mnuWebStart", &Main::mnuWebStart_Click);
    verbinden("PulZFax", &Main::PulZFax_Click);
    verbinden("mnuURLHomePage", &Main::mnuURLHomePage_Click);
    verbinden("mnuURLUpdate", &Main::mnuURLUpdate_Click);
    for (int i = 0; i < FamilienProgramme; ++i) {
        mnuPrg[i]->setEnabled(true);
        connect(mnuPrg[i], &QAction::triggered, this, [this, i] { mnuPrg_Click(i); });
    }
    connect(mnuWeiteres, &QMenu::aboutToShow, this, &Main::mnuWeiteres_Click);

    // The window channel's commands; the ones of this file do their work
    // around the window.
    const std::map<QString, void (Main::*)()> eigene = {
        {QStringLiteral("mnuSetup"), &Main::mnuSetup_Click},
        {QStringLiteral("mnuTips"), &Main::mnuTips_Click},
        {QStringLiteral("PulInfo"), &Main::PulInfo_Click},
        {QStringLiteral("mnuMaskenEdit"), &Main::mnuMaskenEdit_Click},
        {QStringLiteral("PulBriefumschlag"), &Main::PulBriefumschlag_Click},
        {QStringLiteral("PulListe"), &Main::PulListe_Click},
        {QStringLiteral("mnuPrnPersBogen"), &Main::mnuPrnPersBogen_Click},
        {QStringLiteral("mnuAdrImpListe"), &Main::mnuAdrImpListe_Click},
        {QStringLiteral("mnuBrfAnWord"), &Main::mnuBrfAnWord_Click},
        {QStringLiteral("mnueMailAnAol"), &Main::mnueMailAnAol_Click},
    };
    for (const auto& [name, kanal] : KANAL_BEFEHLE) {
        QAction* a = Befehl(QString::fromUtf8(name));
        // A command built elsewhere (PulInfo) drops the handler it was wired
        // with there: it runs once, as wired here.
        a->disconnect(this);
        const auto it = eigene.find(QString::fromUtf8(name));
        if (it != eigene.end())
            connect(a, &QAction::triggered, this, it->second);
        else
            connect(a, &QAction::triggered, this, [this, k = kanal] { fensterZeigen(k, *this); });
    }

    toolbarAufbauen();
    kanalBefehleAbgleichen();
}

void Main::toolbarAufbauen()
{
    Toolbar->setIconSize(QSize(22, 20));
    Toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The buttons in their order: the ones built elsewhere are put in place.
    for (QAction* a : Toolbar->actions())
        Toolbar->removeAction(a);
    for (const Knopf& k : KNOEPFE) {
        const QString schluessel = QString::fromUtf8(k.schluessel);
        if (schluessel == QLatin1String("-")) {
            Toolbar->addSeparator();
            continue;
        }
        QAction* a = ToolbarKnopf(schluessel);
        if (a)
            Toolbar->addAction(a);
        else
            a = ToolbarKnopfAnlegen(schluessel, schluessel, QString::fromUtf8(k.tipp));
        a->setToolTip(QString::fromUtf8(k.tipp));
        if (a->icon().isNull())
            a->setIcon(bild(schluessel, style()));
    }
}

void Main::kanalBefehleAbgleichen()
{
    for (const auto& [name, kanal] : KANAL_BEFEHLE)
        Befehl(QString::fromUtf8(name))->setEnabled(fensterAngemeldet(kanal));
    // A button that runs a menu command is there when its command is.
    for (const Knopf& k : KNOEPFE) {
        if (!k.befehl)
            continue;
        QAction* knopf = ToolbarKnopf(QString::fromUtf8(k.schluessel));
        QAction* befehl = Befehl(QString::fromUtf8(k.befehl));
        if (knopf && befehl)
            knopf->setEnabled(befehl->isEnabled());
    }
}

void Main::Toolbar_ButtonClick(const QString& schluessel)
{
    // Each key is compared exactly, so one action runs.
    if (schluessel == QLatin1String("Ende")) {
        if (NurLesen != 0)
            PulAbbruch_Click();
        else
            pulEnde_Click();
        return;
    }
    for (const Knopf& k : KNOEPFE) {
        if (!k.befehl || schluessel != QString::fromUtf8(k.schluessel))
            continue;
        if (schluessel == QLatin1String("Ordne01") || schluessel == QLatin1String("OrdneAZ"))
            QCoreApplication::processEvents();
        if (QAction* a = Befehl(QString::fromUtf8(k.befehl)))
            a->trigger();
        return;
    }
    const int letzte = ListCount() - 1;
    int neu = ListIndex();
    if (schluessel == QLatin1String("LaufPos1"))
        neu = 0;
    else if (schluessel == QLatin1String("LaufBw"))
        neu = std::max(neu - 1, 0);
    else if (schluessel == QLatin1String("LaufFw"))
        neu = std::min(neu + 1, letzte);
    else if (schluessel == QLatin1String("LaufEnde"))
        neu = letzte;
    else
        return;
    // The selection handling copies the line into the undo copy and shows
    // the card, also when the same line is selected again.
    ListIndexSetzen(neu);
}

// --- Windows of the program ---

void Main::mnuSetup_Click()
{
    fensterZeigen(&ProgrammFenster::Setup, *this);
    QCoreApplication::processEvents();
    OptionenSichern();
    QCoreApplication::processEvents();
    OptionenAnwenden();
}

void Main::mnuTips_Click()
{
    fensterZeigen(&ProgrammFenster::Tips, *this);
}

void Main::PulInfo_Click()
{
    fensterZeigen(&ProgrammFenster::Info, *this);
}

void Main::mnuMaskenEdit_Click()
{
    fensterZeigen(&ProgrammFenster::MaskenEdit, *this);
}

void Main::PulBriefumschlag_Click()
{
    fensterZeigen(&ProgrammFenster::Umschlag, *this);
}

void Main::PulListe_Click()
{
    fensterZeigen(&ProgrammFenster::Listendruck, *this);
}

void Main::mnuPrnPersBogen_Click()
{
    plat::setMauszeiger(plat::vbHourglass);
    // The window prints the personal sheets by itself, by its timer.
    fensterZeigen(&ProgrammFenster::Personenbogen, *this);
    plat::setMauszeiger(plat::vbDefault);
}

void Main::mnuAdrImpListe_Click()
{
    fensterZeigen(&ProgrammFenster::AdrImport, *this);
    AdresseAnzeigen();
}

void Main::mnuBrfAnWord_Click()
{
    AdresseAusgeben();
    fensterZeigen(&ProgrammFenster::expWord, *this);
}

void Main::mnueMailAnAol_Click()
{
    fensterZeigen(&ProgrammFenster::expEMAIL, *this);
}

// --- Platform services ---

void Main::PulAnleitung_Click()
{
    plat::hilfeAnzeigen(HilfeDateiSuchen(QStringLiteral("Ruradizo.Hlp")), plat::HELP_CONTENTS, 0);
}

void Main::PulDruckEinrichten_Click()
{
    DruckerEinrichten(nullptr);
}

void Main::PulWerbung_Click()
{
    WerbungZeigen();
}

void Main::mnuWebStart_Click()
{
    const QString adresse = FeldText(22);
    if (adresse.isEmpty()) {
        plat::MsgBox(QStringLiteral("Keine Web-Seite angegeben."), plat::vbOKOnly | plat::vbExclamation);
        return;
    }
    const QString seite = WebSeite(adresse);
    if (seite.isEmpty()) {
        plat::MsgBox(QStringLiteral("»") + adresse +
                         QStringLiteral("« ist keine Web-Seite.\r\n\r\nAufgerufen werden nur Adressen mit http:// oder https://."),
                     plat::vbOKOnly | plat::vbExclamation);
        return;
    }
    plat::adresseOeffnen(seite);
}

void Main::PulZFax_Click()
{
    QGuiApplication::clipboard()->setText(FeldText(8));
}

void Main::mnuURLHomePage_Click()
{
    InternetSeiteAufrufen(QStringLiteral("Home"));
}

void Main::mnuURLUpdate_Click()
{
    InternetSeiteAufrufen(QStringLiteral("Vevivuru32Info"));
}

// --- The program family ---

void Main::mnuWeiteres_Click()
{
    LeerlaufMinuten = 0;
    FamilienMenueAktualisieren(mnuPrg, [this](const QString& text) {
        PanelSetzen(QStringLiteral("Status"), text);
        StatusBar->repaint();
    });
}

void Main::mnuPrg_Click(int index)
{
    FamilienProgrammStarten(index);
}
