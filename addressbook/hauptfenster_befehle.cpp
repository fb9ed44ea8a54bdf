// The main window's command surface: one table of every command (its menu
// item with caption and shortcut, what it runs, the window it needs, whether
// a read-only run locks it, its toolbar button), the menus and the toolbar
// built from it, the one rule of what is enabled, the toolbar's dispatch and
// list navigation, and the commands that open another window of the program
// or a platform service.
//
// A command whose window lives above the address book runs through the
// window channel and is enabled only while the program has that window
// installed.
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/fensterkanal.h"
#include "addressbook/hauptfenster.h"
#include "common/dateihilfen.h"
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
#include <QToolBar>
#include <QUrl>

#include <functional>
#include <map>
#include <string_view>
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

// A button of the toolbar: its place from the left (1-based; a place that
// no button takes is a gap), key, tooltip and, where a read-only run says
// otherwise, the tooltip then.
struct Knopf {
    int platz = 0;
    const char* schluessel = nullptr;
    const char* tipp = "";
    const char* tippNurLesen = nullptr;
    // Pending window events run before the command.
    bool ereignisseVorher = false;
};

// One command of the main window: an item, a separator ("-") or a submenu of
// the menu bar, with everything that is said about it anywhere.
struct Befehlszeile {
    const char* name;
    const char* text = "";
    QKeySequence taste = {};
    // What it does, for a command without a window.
    std::function<void(Main&)> ausfuehren = {};
    // The window above the address book it opens: without it installed the
    // command is off.
    FensterWahl fenster = nullptr;
    // What a command with a window does around it: given the window's
    // opening, which it runs at its point. None: it opens the window alone.
    std::function<void(Main&, const Main::FensterAufruf&)> umsFenster = {};
    // A read-only run disables it (a submenu: with every item in it).
    bool nurLesenSperre = false;
    Knopf knopf = {};
    // The member of Main that keeps it.
    std::function<void(Main&, QAction*)> ablage = {};
    // What else it needs to be on, as last seen when its menu opened.
    std::function<bool(const Main::Befehlslage&)> bedingung = {};
    // When it stands in its menu at all, by what was last seen (none:
    // always). A hidden item's shortcut does nothing.
    std::function<bool(const Main::Befehlslage&)> sichtbar = {};
    std::vector<Befehlszeile> unter = {};
    // A submenu: run as it opens, before it drops down.
    std::function<void(Main&)> beimOeffnen = {};
};

Befehlszeile trenner()
{
    return Befehlszeile{"-"};
}

QKeySequence strg(Qt::Key k)
{
    return QKeySequence(Qt::CTRL | k);
}

QKeySequence umschaltStrg(Qt::Key k)
{
    return QKeySequence(Qt::SHIFT | Qt::CTRL | k);
}

std::function<void(Main&)> auf(void (Main::*handler)())
{
    return [handler](Main& m) { (m.*handler)(); };
}

std::function<void(Main&)> auf(void (Main::*handler)(int), int wert)
{
    return [handler, wert](Main& m) { (m.*handler)(wert); };
}

std::function<void(Main&, const Main::FensterAufruf&)> um(void (Main::*handler)(const Main::FensterAufruf&))
{
    return [handler](Main& m, const Main::FensterAufruf& fenster) { (m.*handler)(fenster); };
}

std::function<void(Main&, QAction*)> in(QAction* Main::*member)
{
    return [member](Main& m, QAction* a) { m.*member = a; };
}

std::function<void(Main&, QAction*)> in(QMenu* Main::*member)
{
    return [member](Main& m, QAction* a) { m.*member = a->menu(); };
}

template <size_t N>
std::function<void(Main&, QAction*)> in(std::array<QAction*, N> Main::*member, int i)
{
    return [member, i](Main& m, QAction* a) { (m.*member)[size_t(i)] = a; };
}

// The list navigation: the line that a button goes to from the selected one.
std::function<void(Main&)> laufen(int (*ziel)(int index, int letzte))
{
    // The selection handling copies the line into the undo copy and shows
    // the card, also when the same line is selected again.
    return [ziel](Main& m) { m.ListIndexSetzen(ziel(m.ListIndex(), m.ListCount() - 1)); };
}

// An item of "S&ortieren": sorts by the key field.
Befehlszeile sortierung(const char* name, int feld, const char* text, QKeySequence taste = {}, Knopf knopf = {})
{
    return {.name = name, .text = text, .taste = taste, .ausfuehren = auf(&Main::mnuSort_Click, feld), .knopf = knopf,
            .ablage = in(&Main::mnuSort, feld)};
}

// An item of "&Zusätzliche Programme": starts program i of the family, on
// when it was found.
Befehlszeile familienProgramm(const char* name, int i, const char* text)
{
    return {.name = name, .text = text, .ausfuehren = auf(&Main::mnuPrg_Click, i), .ablage = in(&Main::mnuPrg, i),
            .bedingung = [i](const Main::Befehlslage& l) { return l.familienProgramm[size_t(i)]; }};
}

// Every command of the main window. At the top: the menus of the menu bar in
// display order, then the commands that only the toolbar has.
const std::vector<Befehlszeile>& befehlsTabelle()
{
    using L = Main::Befehlslage;
    static const std::vector<Befehlszeile> tabelle = {
        {.name = "PulDatei", .text = "&Datei", .ablage = in(&Main::PulDatei), .unter = {
            {.name = "PulAnlegen", .text = "&Anlegen...", .ausfuehren = auf(&Main::PulAnlegen_Click),
             .nurLesenSperre = true, .ablage = in(&Main::PulAnlegen)},
            {.name = "PulÖffnen", .text = "Ö&ffnen...", .taste = strg(Qt::Key_L), .ausfuehren = auf(&Main::PulÖffnen_Click),
             .knopf = {4, "Laden", "Adressdatei öffnen"}, .ablage = in(&Main::PulÖffnen)},
            {.name = "mnuDateiHinzufügen", .text = "&Hinzufügen...", .ausfuehren = auf(&Main::mnuDateiHinzufügen_Click),
             .nurLesenSperre = true, .ablage = in(&Main::mnuDateiHinzufügen)},
            {.name = "PulSichern", .text = "&Speichern", .taste = strg(Qt::Key_S), .ausfuehren = auf(&Main::PulSichern_Click),
             .nurLesenSperre = true, .knopf = {5, "Speichern", "Adressdatei speichern"}, .ablage = in(&Main::PulSichern)},
            trenner(),
            {.name = "mnuDateiBeschreiben", .text = "&Beschreiben...", .ausfuehren = auf(&Main::mnuDateiBeschreiben_Click),
             .nurLesenSperre = true, .ablage = in(&Main::mnuDateiBeschreiben)},
            {.name = "PulSort", .text = "S&ortieren", .nurLesenSperre = true, .ablage = in(&Main::PulSort), .unter = {
                sortierung("mnuSort(0)", 0, "nach &Rubrik", strg(Qt::Key_F4),
                           {14, "OrdneAZ", "Ruradizo alphabetisch ordnen", nullptr, true}),
                sortierung("mnuSort(1)", 1, "nach &Nachname"),
                sortierung("mnuSort(4)", 4, "nach &PLZ"),
                sortierung("mnuSort(6)", 6, "nach &Land"),
                sortierung("mnuSort(7)", 7, "nach &Telefon-Nr."),
                sortierung("mnuSort(10)", 10, "nach &Zusatz"),
                sortierung("mnuSort(15)", 15, "nach &Erstellungsdatum"),
                sortierung("mnuSort(16)", 16, "nach &Änderungsdatum", umschaltStrg(Qt::Key_F4),
                           {13, "Ordne01", "Ruradizo nach letzter Änderung ordnen", nullptr, true}),
            }},
            trenner(),
            {.name = "PulAbbruch", .text = "Bee&nden", .ausfuehren = auf(&Main::PulAbbruch_Click), .ablage = in(&Main::PulAbbruch)},
            {.name = "PulEnde", .text = "Speichern und Be&enden", .taste = QKeySequence(Qt::Key_F12),
             .ausfuehren = auf(&Main::pulEnde_Click), .nurLesenSperre = true, .ablage = in(&Main::PulEnde)},
        }},
        {.name = "PulBearbeiten", .text = "&Adresse", .ablage = in(&Main::PulBearbeiten), .unter = {
            {.name = "mnuUndo", .text = "Änderungen &rückgängig", .taste = strg(Qt::Key_Z), .ausfuehren = auf(&Main::mnuUndo_Click),
             .ablage = in(&Main::mnuUndo), .bedingung = [](const L& l) { return l.zeileGeaendert; }},
            trenner(),
            {.name = "PulEinfügen", .text = "&Anlegen", .taste = strg(Qt::Key_N), .ausfuehren = auf(&Main::PulEinfügen_Click),
             .nurLesenSperre = true, .knopf = {17, "ListeNeu", "Neue Adresse anlegen"}},
            {.name = "PulKopieren", .text = "&Kopieren", .taste = strg(Qt::Key_K), .ausfuehren = auf(&Main::PulKopieren_Click),
             .nurLesenSperre = true, .knopf = {18, "ListeKopieren", "Gewählte Adresse kopieren"}},
            {.name = "PulAusschneiden", .text = "&Löschen", .taste = strg(Qt::Key_Y), .ausfuehren = auf(&Main::PulAusschneiden_Click),
             .nurLesenSperre = true, .knopf = {19, "ListeLöschen", "Gewählte Adresse löschen"}},
            trenner(),
            {.name = "PulSuchen", .text = "&Suche Text", .taste = strg(Qt::Key_F), .ausfuehren = auf(&Main::PulSuchen_Click),
             .knopf = {15, "Suchen", "Adresse suchen"}, .ablage = in(&Main::PulSuchen)},
            trenner(),
            {.name = "PulTeleWählen", .text = "&Telefonnummer wählen...", .taste = strg(Qt::Key_W),
             .fenster = &ProgrammFenster::PulTeleWählen, .knopf = {11, "Telefon", "Telefonnummer wählen"}},
            {.name = "mnuWebStart", .text = "&Web-Seite aufrufen...", .ausfuehren = auf(&Main::mnuWebStart_Click)},
            trenner(),
            {.name = "mnuAdrExport", .text = "&Exportieren", .unter = {
                {.name = "PulZAdresse", .text = "&Anschrift in Zwischenablage...", .taste = strg(Qt::Key_A),
                 .fenster = &ProgrammFenster::PulZAdresse},
                {.name = "PulZFax", .text = "&Fax-Nr in Zwischenablage", .ausfuehren = auf(&Main::PulZFax_Click)},
                {.name = "mnuBrfAnWord", .text = "&Brief an Textverarbeitung...", .taste = strg(Qt::Key_B),
                 .fenster = &ProgrammFenster::expWord, .umsFenster = um(&Main::mnuBrfAnWord_Click),
                 .sichtbar = [](const L& l) { return l.briefVorlagen; }},
                {.name = "mnueMailAnAol", .text = "&eMail an AOL...", .taste = strg(Qt::Key_E),
                 .fenster = &ProgrammFenster::expEMAIL},
            }},
            {.name = "mnuAdrImport", .text = "&Importieren", .nurLesenSperre = true, .ablage = in(&Main::mnuAdrImport), .unter = {
                {.name = "mnuAdrImpDINFO3", .text = "&Suche bei D-Info 3.0...", .taste = umschaltStrg(Qt::Key_F7),
                 .fenster = &ProgrammFenster::mnuAdrImpDINFO3, .ablage = in(&Main::mnuAdrImpDINFO3),
                 .sichtbar = [](const L& l) { return l.dinfo3; }},
                {.name = "mnuAdrImpDINFO97", .text = "&Suche bei D-Info 97...", .taste = strg(Qt::Key_F7),
                 .fenster = &ProgrammFenster::mnuAdrImpDINFO97, .ablage = in(&Main::mnuAdrImpDINFO97),
                 .sichtbar = [](const L& l) { return l.dinfo97; }},
                {.name = "mnuImpZA", .text = "Import einer Adresse aus &Zwischenablage", .taste = strg(Qt::Key_F8),
                 .fenster = &ProgrammFenster::mnuImpZA, .ablage = in(&Main::mnuImpZA),
                 .bedingung = [](const L& l) { return l.zwischenablageText; }},
                {.name = "mnuAdrImpListe", .text = "Import einer Adress&liste...", .taste = strg(Qt::Key_I),
                 .fenster = &ProgrammFenster::AdrImport, .umsFenster = um(&Main::mnuAdrImpListe_Click)},
                trenner(),
                {.name = "mnuPlzSuche", .text = "Externe &PLZ Suche...", .taste = strg(Qt::Key_F9),
                 .fenster = &ProgrammFenster::mnuPlzSuche, .ablage = in(&Main::mnuPlzSuche),
                 .bedingung = [](const L& l) { return l.plzProgramm; }},
            }},
        }, .beimOeffnen = auf(&Main::PulBearbeiten_Click)},
        {.name = "PulDrucken", .text = "D&rucken", .unter = {
            {.name = "PulListe", .text = "&Liste...", .taste = strg(Qt::Key_P), .fenster = &ProgrammFenster::Listendruck,
             .knopf = {7, "Drucken", "Ruradizo drucken"}},
            {.name = "mnuPrnPersBogen", .text = "&Personenbogen", .fenster = &ProgrammFenster::Personenbogen,
             .umsFenster = um(&Main::mnuPrnPersBogen_Click), .knopf = {8, "Foto", "Personenbogen drucken"}},
            trenner(),
            {.name = "PulBriefumschlag", .text = "&Briefumschlag...", .taste = strg(Qt::Key_U),
             .fenster = &ProgrammFenster::Umschlag, .knopf = {9, "Umschlag", "Umschlag drucken"}},
            {.name = "mnuPrnÜberweisung", .text = "Über&weisung...", .taste = strg(Qt::Key_M),
             .fenster = &ProgrammFenster::mnuPrnÜberweisung},
            trenner(),
            {.name = "PulDruckEinrichten", .text = "Druckerein&richtung...", .ausfuehren = auf(&Main::PulDruckEinrichten_Click)},
        }},
        {.name = "mnuWeiteres", .text = "&Weiteres", .ablage = in(&Main::mnuWeiteres), .unter = {
            {.name = "mnuSetup", .text = "&Einstellungen...", .fenster = &ProgrammFenster::Setup,
             .umsFenster = um(&Main::mnuSetup_Click), .nurLesenSperre = true},
            {.name = "mnuMaskenEdit", .text = "&Masken-Editor", .taste = strg(Qt::Key_J),
             .fenster = &ProgrammFenster::MaskenEdit},
            trenner(),
            {.name = "mnuPLZ", .text = "&Postleitzahl", .unter = {
                {.name = "mnuPLZvonEingaben", .text = "Über&nahme", .taste = strg(Qt::Key_F12),
                 .ausfuehren = auf(&Main::mnuPLZvonEingaben_Click), .nurLesenSperre = true},
            }},
            {.name = "mnuIndex", .text = "&Index", .nurLesenSperre = true, .ablage = in(&Main::mnuIndex), .unter = {
                {.name = "mnuIndexSetNew", .text = "&Alle Ruradizo mit einem Index versehen",
                 .ausfuehren = auf(&Main::mnuIndexSetNew_Click)},
            }},
            {.name = "mnuQuandel", .text = "Telekom &Gebührenberechnung...", .taste = strg(Qt::Key_G),
             .fenster = &ProgrammFenster::mnuQuandel},
            trenner(),
            {.name = "mnuProgramme", .text = "&Zusätzliche Programme", .unter = {
                familienProgramm("mnuPrg(0)", 0, "&Vorlix..."),
                familienProgramm("mnuPrg(1)", 1, "&Ruradizo..."),
                familienProgramm("mnuPrg(2)", 2, "&Merkoba..."),
                familienProgramm("mnuPrg(3)", 3, "&Diwano..."),
            }},
        }, .beimOeffnen = auf(&Main::mnuWeiteres_Click)},
        {.name = "PulHilfe", .text = "&Hilfe", .unter = {
            {.name = "PulAnleitung", .text = "&Anleitung...", .ausfuehren = auf(&Main::PulAnleitung_Click)},
            {.name = "mnuTips", .text = "&Tips...", .fenster = &ProgrammFenster::Tips},
            {.name = "PulInfo", .text = "&Info...", .fenster = &ProgrammFenster::Info},
            trenner(),
            {.name = "PulWerbung", .text = "&Werbung...", .ausfuehren = auf(&Main::PulWerbung_Click)},
            {.name = "mnuHlpWeb", .text = "Inter&net", .unter = {
                {.name = "mnuURLHomePage", .text = "&Homepage", .ausfuehren = auf(&Main::mnuURLHomePage_Click)},
                {.name = "mnuURLUpdate", .text = "&Update (Infos und Download)", .ausfuehren = auf(&Main::mnuURLUpdate_Click)},
            }},
        }},
        // Only on the toolbar. "Ende" ends as the close box does: read-only
        // without saving.
        {.name = "Ende", .ausfuehren = [](Main& m) { NurLesen != 0 ? m.PulAbbruch_Click() : m.pulEnde_Click(); },
         .knopf = {2, "Ende", "Speichern und Ende", "Beendet das Programm"}},
        {.name = "LaufPos1", .ausfuehren = laufen([](int, int) { return 0; }), .knopf = {21, "LaufPos1", "Zur ersten Adresse"}},
        {.name = "LaufBw", .ausfuehren = laufen([](int i, int) { return std::max(i - 1, 0); }),
         .knopf = {22, "LaufBw", "Zur vorherigen Adresse"}},
        {.name = "LaufFw", .ausfuehren = laufen([](int i, int letzte) { return std::min(i + 1, letzte); }),
         .knopf = {23, "LaufFw", "Zur nächsten Adresse"}},
        {.name = "LaufEnde", .ausfuehren = laufen([](int, int letzte) { return letzte; }),
         .knopf = {24, "LaufEnde", "Zur letzten Adresse"}},
    };
    return tabelle;
}

// The toolbar's pictures, 22 x 20, drawn here in one flat style: no icon
// theme is searched while the window is built.
using Malen = void (*)(QPainter&);

void pfeil(QPainter& g, double x, double richtung)
{
    // A filled triangle pointing left (-1) or right (1), its tip at x.
    g.drawPolygon(QPolygonF({QPointF(x, 10), QPointF(x - 6 * richtung, 4), QPointF(x - 6 * richtung, 16)}));
}

void ordnung(QPainter& g, const QString& oben, const QString& unten)
{
    // The order as two characters above an arrow.
    QFont f = g.font();
    f.setPixelSize(8);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 0, 13, 10), Qt::AlignCenter, oben);
    g.drawText(QRect(0, 10, 13, 10), Qt::AlignCenter, unten);
    g.drawLine(17, 3, 17, 17);
    g.drawLine(14, 14, 17, 17);
    g.drawLine(20, 14, 17, 17);
}

const std::pair<std::string_view, Malen> kBilder[] = {
    {"Ende",
     [](QPainter& g) {
         g.setPen(QPen(QColor(60, 60, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
         g.drawLine(QPointF(6, 4), QPointF(16, 14));
         g.drawLine(QPointF(16, 4), QPointF(6, 14));
     }},
    {"Laden",
     [](QPainter& g) {
         g.setBrush(QColor(230, 190, 80));
         g.drawPolygon(QPolygonF({QPointF(2, 4), QPointF(8, 4), QPointF(10, 6), QPointF(18, 6), QPointF(18, 16),
                                  QPointF(2, 16)}));
         g.setBrush(QColor(250, 215, 110));
         g.drawPolygon(QPolygonF({QPointF(5, 9), QPointF(21, 9), QPointF(18, 16), QPointF(2, 16)}));
     }},
    {"Speichern",
     [](QPainter& g) {
         g.setBrush(QColor(50, 80, 150));
         g.drawRect(QRectF(3, 2, 16, 16));
         g.setBrush(Qt::white);
         g.drawRect(QRectF(6, 2, 10, 6));
         g.setBrush(QColor(200, 200, 200));
         g.drawRect(QRectF(6, 11, 10, 7));
     }},
    {"Drucken",
     [](QPainter& g) {
         g.setBrush(Qt::white);
         g.drawRect(6, 2, 10, 7);
         g.setBrush(QColor(160, 160, 160));
         g.drawRect(2, 8, 18, 7);
         g.setBrush(Qt::white);
         g.drawRect(6, 13, 10, 5);
     }},
    {"Foto",
     [](QPainter& g) {
         g.setBrush(QColor(60, 110, 190));
         g.drawEllipse(QPointF(11, 10), 8, 8);
         g.setPen(Qt::NoPen);
         g.setBrush(Qt::white);
         g.drawEllipse(QPointF(11, 5.5), 1.5, 1.5);
         g.drawRect(QRectF(10, 8.5, 2.2, 7));
     }},
    {"Umschlag",
     [](QPainter& g) {
         g.setBrush(QColor(255, 250, 220));
         g.drawRect(2, 4, 18, 12);
         g.drawLine(2, 4, 11, 11);
         g.drawLine(20, 4, 11, 11);
     }},
    {"Telefon",
     [](QPainter& g) {
         g.setBrush(QColor(200, 40, 40));
         g.drawRoundedRect(2, 10, 18, 8, 2, 2);
         g.drawRoundedRect(1, 4, 20, 5, 2, 2);
         g.setBrush(Qt::white);
         g.drawEllipse(QPointF(11, 14), 2.5, 2.5);
     }},
    {"Suchen",
     [](QPainter& g) {
         g.setBrush(QColor(220, 235, 250));
         g.drawEllipse(QPointF(9, 8), 5.5, 5.5);
         g.setPen(QPen(QColor(90, 60, 30), 3, Qt::SolidLine, Qt::RoundCap));
         g.drawLine(QPointF(13, 12), QPointF(19, 18));
     }},
    {"ListeNeu",
     [](QPainter& g) {
         g.setBrush(Qt::white);
         g.drawRect(QRectF(2.5, 5.5, 14, 11));
         g.drawLine(QPointF(5, 9), QPointF(13, 9));
         g.drawLine(QPointF(5, 12), QPointF(11, 12));
         g.setPen(QPen(QColor(0, 140, 0), 2.5));
         g.drawLine(QPointF(17, 1), QPointF(17, 9));
         g.drawLine(QPointF(13, 5), QPointF(21, 5));
     }},
    {"ListeKopieren",
     [](QPainter& g) {
         g.setBrush(Qt::white);
         g.drawRect(3, 2, 11, 13);
         g.drawRect(8, 6, 11, 13);
     }},
    {"ListeLöschen",
     [](QPainter& g) {
         g.setBrush(QColor(170, 170, 170));
         g.drawRect(QRectF(6, 6, 10, 12));
         g.drawRect(QRectF(4, 3.5, 14, 2.5));
         g.drawLine(QPointF(9, 8.5), QPointF(9, 15.5));
         g.drawLine(QPointF(13, 8.5), QPointF(13, 15.5));
     }},
    {"LaufPos1",
     [](QPainter& g) {
         g.setBrush(QColor(40, 40, 40));
         g.drawRect(QRectF(4, 4, 2, 12));
         pfeil(g, 7, -1);
         pfeil(g, 13, -1);
     }},
    {"LaufBw",
     [](QPainter& g) {
         g.setBrush(QColor(40, 40, 40));
         pfeil(g, 5, -1);
         pfeil(g, 11, -1);
     }},
    {"LaufFw",
     [](QPainter& g) {
         g.setBrush(QColor(40, 40, 40));
         pfeil(g, 17, 1);
         pfeil(g, 11, 1);
     }},
    {"LaufEnde",
     [](QPainter& g) {
         g.setBrush(QColor(40, 40, 40));
         g.drawRect(QRectF(16, 4, 2, 12));
         pfeil(g, 15, 1);
         pfeil(g, 9, 1);
     }},
    {"Ordne01", [](QPainter& g) { ordnung(g, QStringLiteral("0"), QStringLiteral("1")); }},
    {"OrdneAZ", [](QPainter& g) { ordnung(g, QStringLiteral("A"), QStringLiteral("Z")); }},
};

QIcon bild(std::string_view schluessel)
{
    QPixmap p(22, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    for (const auto& [name, malen] : kBilder)
        if (name == schluessel)
            malen(g);
    g.end();
    return QIcon(p);
}

} // namespace

QAction* Main::Befehl(const QString& name) const
{
    // A submenu's action carries its name too.
    return findChild<QAction*>(name);
}

void Main::befehleAufbauen()
{
    // The commands with a toolbar button by its place, with the menu item
    // the button runs (none: a button of its own).
    std::map<int, std::pair<const Befehlszeile*, QAction*>> knoepfe;
    // A command of the table in its menu (nullptr: the menu bar).
    std::function<void(QMenu*, const Befehlszeile&)> einordnen = [&](QMenu* ziel, const Befehlszeile& z) {
        const QString name = QString::fromUtf8(z.name);
        const QString text = QString::fromUtf8(z.text);
        if (name == QLatin1String("-")) {
            ziel->addSeparator();
            return;
        }
        QAction* a = nullptr;
        if (!z.unter.empty()) {
            QMenu* m = ziel ? ziel->addMenu(text) : menuBar()->addMenu(text);
            m->setObjectName(name);
            a = m->menuAction();
            if (z.beimOeffnen)
                connect(m, &QMenu::aboutToShow, this, [this, f = z.beimOeffnen] { f(*this); });
            for (const Befehlszeile& u : z.unter)
                einordnen(m, u);
        } else {
            a = new QAction(text, this);
            a->setShortcut(z.taste);
            ziel->addAction(a);
            // A row names its window or its work, not both.
            Q_ASSERT(!z.fenster != !z.ausfuehren);
            const auto ausfuehren = z.fenster ? [k = z.fenster, um = z.umsFenster](Main& m) {
                const FensterAufruf fenster = [k, &m] { fensterZeigen(k, m); };
                um ? um(m, fenster) : fenster();
            } : z.ausfuehren;
            connect(a, &QAction::triggered, this, [this, ausfuehren] { ausfuehren(*this); });
        }
        a->setObjectName(name);
        if (z.ablage)
            z.ablage(*this, a);
        if (z.knopf.schluessel)
            knoepfe[z.knopf.platz] = {&z, a};
    };
    for (const Befehlszeile& z : befehlsTabelle()) {
        if (!z.unter.empty())
            einordnen(nullptr, z);
        else
            knoepfe[z.knopf.platz] = {&z, nullptr};
    }

    Toolbar = addToolBar(QStringLiteral("Symbolleiste"));
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setMovable(false);
    Toolbar->setIconSize(QSize(22, 20));
    Toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The buttons from left to right; a place that no button takes is a gap.
    for (int platz = 1; platz <= knoepfe.rbegin()->first; ++platz) {
        const auto it = knoepfe.find(platz);
        if (it == knoepfe.end()) {
            Toolbar->addSeparator();
            continue;
        }
        const Befehlszeile* z = it->second.first;
        QAction* befehl = it->second.second;
        const QString schluessel = QString::fromUtf8(z->knopf.schluessel);
        QAction* knopf = Toolbar->addAction(bild(z->knopf.schluessel), schluessel);
        knopf->setObjectName(QStringLiteral("Toolbar_") + schluessel);
        m_knoepfe[schluessel] = knopf;
        // A button of a menu command runs it as the menu would, so not while
        // it is off; a button of its own does its work.
        connect(knopf, &QAction::triggered, this, [this, z, befehl] {
            if (z->knopf.ereignisseVorher)
                QCoreApplication::processEvents();
            if (befehl)
                befehl->trigger();
            else
                z->ausfuehren(*this);
        });
    }
    befehleAbgleichen();
}

void Main::befehleAbgleichen()
{
    const bool nurLesen = NurLesen != 0;
    // A command is on unless a read-only run locks it (or the submenu it is
    // in), the window it opens is not installed, or what else it needs was
    // missing when last seen. Its button goes with it.
    std::function<void(const std::vector<Befehlszeile>&, const QList<QAction*>&, bool)> abgleichen =
        [&](const std::vector<Befehlszeile>& zeilen, const QList<QAction*>& aktionen, bool gesperrt) {
            for (qsizetype i = 0; i < qsizetype(zeilen.size()); ++i) {
                const Befehlszeile& z = zeilen[size_t(i)];
                const bool aus = gesperrt || (nurLesen && z.nurLesenSperre);
                const bool an = !aus && (!z.fenster || fensterAngemeldet(z.fenster)) && (!z.bedingung || z.bedingung(m_lage));
                // Only a command of the menu bar has an action of its own.
                if (QAction* a = i < aktionen.size() ? aktionen[i] : nullptr) {
                    a->setEnabled(a->isSeparator() ? !gesperrt : an);
                    if (z.sichtbar)
                        a->setVisible(z.sichtbar(m_lage));
                    // A disabled submenu's items would still answer their
                    // shortcuts.
                    if (QMenu* m = a->menu())
                        abgleichen(z.unter, m->actions(), aus);
                }
                if (z.knopf.schluessel) {
                    QAction* knopf = ToolbarKnopf(QString::fromUtf8(z.knopf.schluessel));
                    knopf->setEnabled(an);
                    const char* tipp = nurLesen && z.knopf.tippNurLesen ? z.knopf.tippNurLesen : z.knopf.tipp;
                    knopf->setToolTip(QString::fromUtf8(tipp));
                }
            }
        };
    abgleichen(befehlsTabelle(), menuBar()->actions(), false);
}

void Main::Toolbar_ButtonClick(const QString& schluessel)
{
    // Each key is compared exactly; a key without a button does nothing.
    if (QAction* knopf = ToolbarKnopf(schluessel))
        knopf->trigger();
}

// --- Windows of the program ---

void Main::mnuSetup_Click(const FensterAufruf& fenster)
{
    fenster();
    QCoreApplication::processEvents();
    OptionenSichern();
    QCoreApplication::processEvents();
    OptionenAnwenden();
}

void Main::mnuPrnPersBogen_Click(const FensterAufruf& fenster)
{
    plat::setMauszeiger(plat::vbHourglass);
    // The window prints the personal sheets by itself, by its timer.
    fenster();
    plat::setMauszeiger(plat::vbDefault);
}

void Main::mnuAdrImpListe_Click(const FensterAufruf& fenster)
{
    fenster();
    AdresseAnzeigen();
}

void Main::mnuBrfAnWord_Click(const FensterAufruf& fenster)
{
    AdresseAusgeben();
    fenster();
}

// --- Platform services ---

void Main::PulAnleitung_Click()
{
    HilfeInhaltZeigen(QStringLiteral("Ruradizo.Hlp"));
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
    m_lage.familienProgramm = FamilienMenueAktualisieren(mnuPrg, [this](const QString& text) {
        PanelSetzen(StatusPanel::Status, text);
        StatusBar->repaint();
    });
    befehleAbgleichen();
}

void Main::mnuPrg_Click(int index)
{
    FamilienProgrammStarten(index);
}
