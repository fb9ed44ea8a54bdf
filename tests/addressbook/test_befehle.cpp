// The main window's menu bar, toolbar and the commands around them.
#include "addressbook/adressbuch.h"
#include "addressbook/fensterkanal.h"
#include "common/ini.h"
#include "fenster_fixture.h"
#include "support/menue_f10.h"
#include "support/oeffner.h"
#include "support/tastatur.h"
#include "platform/cursor.h"
#include "platform/statusfeld.h"
#include "platform/startwerte.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

namespace {

// The windows a test installs in the channel, and what they saw.
class Befehle : public FensterTest {
protected:
    // The installed callbacks capture this fixture's this pointer, so each slot the test filled in
    // the process-wide window table is set back to null before the fixture goes away; a later test
    // would otherwise call into a destroyed fixture.
    void TearDown() override
    {
        // Each FensterWahl is used as a pointer to a member of the window table, so .* reaches the
        // slot that anmelden filled.
        for (FensterWahl f : m_angemeldet)
            programmFenster().*f = nullptr;
        FensterTest::TearDown();
        // Read-only and the command line belong to this test only.
    }
    // Installs windows that record their opening by name (and the pointer
    // then).
    void anmelden(std::initializer_list<std::pair<FensterWahl, const char*>> fenster)
    {
        // Every slot is remembered, duplicates included, so that TearDown can clear all of them.
        for (const auto& [f, n] : fenster) {
            m_angemeldet.push_back(f);
            // The callback records the window's name at the moment of the call, with " (Sanduhr)"
            // added when the mouse pointer is the hourglass; this lets a test see which windows
            // open under the hourglass.
            programmFenster().*f = [this, name = QString::fromUtf8(n)](KartenFenster&) {
                geoeffnet << name + (plat::mauszeiger() == plat::vbHourglass ? QStringLiteral(" (Sanduhr)") : QString());
            };
        }
    }
    // A new main window that sees the windows installed now.
    void neuesFenster()
    {
        // The old window is destroyed before the new one is built, so two main windows never exist
        // at the same time, and the new one is built after the slots are filled.
        m.reset();
        m = std::make_unique<Main>();
    }
    // Looks up a menu command by its object name, e.g. "PulÖffnen".
    QAction* befehl(const char* name) const { return m->Befehl(QString::fromUtf8(name)); }
    // Looks up a toolbar action by its key, the object name without "Toolbar_", e.g. "ListeNeu".
    QAction* knopf(const char* schluessel) const { return m->ToolbarKnopf(QString::fromUtf8(schluessel)); }

    // The names of opened windows in call order; tests clear it between cases so that each check
    // sees only its own calls.
    QStringList geoeffnet;

private:
    // The slots filled by anmelden, for TearDown.
    std::vector<FensterWahl> m_angemeldet;
};

// The menu bar as lines: depth, name, caption, shortcut; "-" a separator.
void menueZeilen(const QList<QAction*>& aktionen, int tiefe, QStringList& zeilen)
{
    // Walks the actions in their order and goes into submenus depth first, so the lines read like
    // the opened menus.
    for (QAction* a : aktionen) {
        // A hidden item is left out, but a separator is kept whether or not it is visible.
        if (!a->isVisible() && !a->isSeparator())
            continue;
        // Two blanks per level: a top-level menu has none, its items two, a submenu's items four.
        const QString einzug(2 * tiefe, QLatin1Char(' '));
        if (a->isSeparator()) {
            zeilen << einzug + QStringLiteral("-");
            continue;
        }
        // A line reads name|caption|shortcut, e.g. "  PulÖffnen|Ö&ffnen...|" followed by the
        // portable text of Ctrl+L; an item without a shortcut ends in the bar.
        zeilen << einzug + a->objectName() + QLatin1Char('|') + a->text() + QLatin1Char('|') +
                      a->shortcut().toString(QKeySequence::PortableText);
        if (a->menu())
            menueZeilen(a->menu()->actions(), tiefe + 1, zeilen);
    }
}

// Puts a key name through QKeySequence and back into portable text, so the expected shortcut reads
// exactly as menueZeilen writes the real one.
QString k(const char* taste)
{
    return QKeySequence::fromString(QString::fromUtf8(taste)).toString(QKeySequence::PortableText);
}

} // namespace

// The whole menu bar, every visible item at its depth, with caption and shortcut, must match the
// list line by line and in order.
TEST_F(Befehle, MenueleisteInIhrerOrdnung)
{
    // Written with the letter only when vorlagen.ini is there.
    QStringList soll = {
        "PulDatei|&Datei|",
        "  PulAnlegen|&Anlegen...|",
        "  PulÖffnen|Ö&ffnen...|" + k("Ctrl+L"),
        "  mnuDateiHinzufügen|&Hinzufügen...|",
        "  PulSichern|&Speichern|" + k("Ctrl+S"),
        "  -",
        "  mnuDateiBeschreiben|&Beschreiben...|",
        "  PulSort|S&ortieren|",
        "    mnuSort(0)|nach &Rubrik|" + k("Ctrl+F4"),
        "    mnuSort(1)|nach &Nachname|",
        "    mnuSort(4)|nach &PLZ|",
        "    mnuSort(6)|nach &Land|",
        "    mnuSort(7)|nach &Telefon-Nr.|",
        "    mnuSort(10)|nach &Zusatz|",
        "    mnuSort(15)|nach &Erstellungsdatum|",
        "    mnuSort(16)|nach &Änderungsdatum|" + k("Shift+Ctrl+F4"),
        "  -",
        "  PulAbbruch|Bee&nden|",
        "  PulEnde|Speichern und Be&enden|" + k("F12"),
        "PulBearbeiten|&Adresse|",
        "  mnuUndo|Änderungen &rückgängig|" + k("Ctrl+Z"),
        "  -",
        "  PulEinfügen|&Anlegen|" + k("Ctrl+N"),
        "  PulKopieren|&Kopieren|" + k("Ctrl+K"),
        "  PulAusschneiden|&Löschen|" + k("Ctrl+Y"),
        "  -",
        "  PulSuchen|&Suche Text|" + k("Ctrl+F"),
        "  -",
        "  PulTeleWählen|&Telefonnummer wählen...|" + k("Ctrl+W"),
        "  mnuWebStart|&Web-Seite aufrufen...|",
        "  -",
        "  mnuAdrExport|&Exportieren|",
        "    PulZAdresse|&Anschrift in Zwischenablage...|" + k("Ctrl+A"),
        "    PulZFax|&Fax-Nr in Zwischenablage|",
        "    mnuBrfAnWord|&Brief an Textverarbeitung...|" + k("Ctrl+B"),
        "    mnueMailAnAol|&eMail an AOL...|" + k("Ctrl+E"),
        "  mnuAdrImport|&Importieren|",
        "    mnuAdrImpDINFO3|&Suche bei D-Info 3.0...|" + k("Shift+Ctrl+F7"),
        "    mnuAdrImpDINFO97|&Suche bei D-Info 97...|" + k("Ctrl+F7"),
        "    mnuImpZA|Import einer Adresse aus &Zwischenablage|" + k("Ctrl+F8"),
        "    mnuAdrImpListe|Import einer Adress&liste...|" + k("Ctrl+I"),
        "    -",
        "    mnuPlzSuche|Externe &PLZ Suche...|" + k("Ctrl+F9"),
        "PulDrucken|D&rucken|",
        "  PulListe|&Liste...|" + k("Ctrl+P"),
        "  mnuPrnPersBogen|&Personenbogen|",
        "  -",
        "  PulBriefumschlag|&Briefumschlag...|" + k("Ctrl+U"),
        "  mnuPrnÜberweisung|Über&weisung...|" + k("Ctrl+M"),
        "  -",
        "  PulDruckEinrichten|Druckerein&richtung...|",
        "mnuWeiteres|&Weiteres|",
        "  mnuSetup|&Einstellungen...|",
        "  mnuMaskenEdit|&Masken-Editor|" + k("Ctrl+J"),
        "  -",
        "  mnuPLZ|&Postleitzahl|",
        "    mnuPLZvonEingaben|Über&nahme|" + k("Ctrl+F12"),
        "  mnuIndex|&Index|",
        "    mnuIndexSetNew|&Alle Ruradizo mit einem Index versehen|",
        "  mnuQuandel|Telekom &Gebührenberechnung...|" + k("Ctrl+G"),
        "  -",
        "  mnuProgramme|&Zusätzliche Programme|",
        "    mnuPrg(0)|&Vorlix...|",
        "    mnuPrg(1)|&Ruradizo...|",
        "    mnuPrg(2)|&Merkoba...|",
        "    mnuPrg(3)|&Diwano...|",
        "PulHilfe|&Hilfe|",
        "  PulAnleitung|&Anleitung...|",
        "  mnuTips|&Tips...|",
        "  PulInfo|&Info...|",
        "  -",
        "  PulWerbung|&Werbung...|",
        "  mnuHlpWeb|Inter&net|",
        "    mnuURLHomePage|&Homepage|",
        "    mnuURLUpdate|&Update (Infos und Download)|",
    };
    QStringList ist;
    menueZeilen(m->menuBar()->actions(), 0, ist);
    EXPECT_EQ(ist, soll);
    // Every item by its name once only: a command built elsewhere is not
    // doubled by a stand-in.
    for (const QString& zeile : soll) {
        // The name is what stands before the first bar once the indent is trimmed.
        const QString name = zeile.trimmed().section(QLatin1Char('|'), 0, 0);
        // Separators have no name to look up.
        if (name != QLatin1String("-"))
            EXPECT_EQ(m->findChildren<QAction*>(name).size(), 1) << name.toStdString();
    }
}

// The toolbar's separators, keys and tooltips in order, and every button with an icon at the
// toolbar's 22×20 size.
TEST_F(Befehle, SymbolleisteMitSchluesselnTippsUndBildern)
{
    const QStringList soll = {
        "-",
        "Ende|Speichern und Ende",
        "-",
        "Laden|Adressdatei öffnen",
        "Speichern|Adressdatei speichern",
        "-",
        "Drucken|Ruradizo drucken",
        "Foto|Personenbogen drucken",
        "Umschlag|Umschlag drucken",
        "-",
        "Telefon|Telefonnummer wählen",
        "-",
        "Ordne01|Ruradizo nach letzter Änderung ordnen",
        "OrdneAZ|Ruradizo alphabetisch ordnen",
        "Suchen|Adresse suchen",
        "-",
        "ListeNeu|Neue Adresse anlegen",
        "ListeKopieren|Gewählte Adresse kopieren",
        "ListeLöschen|Gewählte Adresse löschen",
        "-",
        "LaufPos1|Zur ersten Adresse",
        "LaufBw|Zur vorherigen Adresse",
        "LaufFw|Zur nächsten Adresse",
        "LaufEnde|Zur letzten Adresse",
    };
    QStringList ist;
    for (QAction* a : teile(*m).Toolbar()->actions()) {
        if (a->isSeparator()) {
            ist << QStringLiteral("-");
            continue;
        }
        // The key is the object name after the "Toolbar_" prefix, e.g. "Toolbar_Ende" gives
        // "Ende".
        const QString schluessel = a->objectName().mid(QStringLiteral("Toolbar_").size());
        ist << schluessel + QLatin1Char('|') + a->toolTip();
        // ToolbarKnopf must return this very action, not a copy found elsewhere.
        EXPECT_EQ(m->ToolbarKnopf(schluessel), a);
        EXPECT_FALSE(a->icon().isNull()) << schluessel.toStdString();
        // The icon must also give a pixmap at the toolbar's size, not only be non-null.
        EXPECT_EQ(a->icon().pixmap(22, 20).isNull(), false);
    }
    EXPECT_EQ(ist, soll);
    EXPECT_EQ(teile(*m).Toolbar()->iconSize(), QSize(22, 20));
}

// The three list buttons act on the list themselves; the other buttons only pass their key on to
// the menu command that belongs to it.
TEST_F(Befehle, KnoepfeRufenIhreBefehle)
{
    // Three cards with the first selected: a new card goes to index 3 and a copy makes five.
    laden(namen(3), 0);
    knopf("ListeNeu")->trigger();
    EXPECT_EQ(m->ListCount(), 4);
    EXPECT_EQ(m->ListIndex(), 3);
    knopf("ListeKopieren")->trigger();
    EXPECT_EQ(m->ListCount(), 5);
    m->ListIndexSetzen(0);
    // The queued Yes answers the delete question; exactly one question is shown, and the card that
    // moves up to index 0 is shown afterwards.
    skript.meldung(plat::vbYes);
    knopf("ListeLöschen")->trigger();
    EXPECT_EQ(m->ListCount(), 4);
    EXPECT_EQ(skript.meldungen().size(), 1);
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Karte 2"));
    // The other buttons run their menu's command.
    const std::pair<const char*, const char*> paare[] = {
        {"Laden", "PulÖffnen"}, {"Speichern", "PulSichern"}, {"Ordne01", "mnuSort(16)"},
        {"OrdneAZ", "mnuSort(0)"}, {"Suchen", "PulSuchen"},
    };
    for (const auto& [schluessel, name] : paare) {
        QSignalSpy spy(befehl(name), &QAction::triggered);
        // Disabled, so that only the dispatch is seen, not the command.
        befehl(name)->setEnabled(false);
        // A disabled action's trigger emits nothing, so a count of 0 shows that the button went
        // through the action and not straight to the command.
        m->Toolbar_ButtonClick(QString::fromUtf8(schluessel));
        EXPECT_EQ(spy.count(), 0) << schluessel;
        befehl(name)->setEnabled(true);
        // The window's own slots are cut off, so the second dispatch only counts the signal and
        // does not run the command, such as an open or save.
        QObject::disconnect(befehl(name), &QAction::triggered, m.get(), nullptr);
        m->Toolbar_ButtonClick(QString::fromUtf8(schluessel));
        EXPECT_EQ(spy.count(), 1) << schluessel;
    }
    // A key without an action does nothing; keys compare exactly.
    const QStringList vorher = m->Buch().Adressen()->zeilen();
    // "listeneu" differs from "ListeNeu" only in case and must still do nothing.
    m->Toolbar_ButtonClick(QStringLiteral("listeneu"));
    m->Toolbar_ButtonClick(QStringLiteral("Gibtsnicht"));
    EXPECT_EQ(m->Buch().Adressen()->zeilen(), vorher);
}

// The A-to-Z button sorts by the category field: cards in the order C, A, B come out as A, B, C.
TEST_F(Befehle, OrdneAZSortiertNachRubrik)
{
    QStringList karten;
    for (const char* rubrik : {"C", "A", "B"}) {
        AdressFelder f;
        f[0] = QString::fromUtf8(rubrik);
        f[1] = QStringLiteral("Name ") + QString::fromUtf8(rubrik);
        karten << SatzBilden(f);
    }
    // Three cards whose category and surname differ, so the sorted order can be read from field 0
    // alone.
    laden(karten, 0);
    knopf("OrdneAZ")->trigger();
    QStringList rubriken;
    for (int i = 0; i < m->ListCount(); ++i)
        rubriken << SatzFelder(m->Buch().Adressen()->zeile(i))[0];
    EXPECT_EQ(rubriken, (QStringList{"A", "B", "C"}));
}

// Going through the list stops at its ends: back from the first card stays at 0 and forward from
// the last stays at 2.
TEST_F(Befehle, ListeDurchlaufenOhneUmlauf)
{
    laden(namen(3), 1);
    struct Schritt {
        const char* schluessel;
        int index;
    } const schritte[] = {
        {"LaufPos1", 0}, {"LaufBw", 0}, {"LaufFw", 1}, {"LaufFw", 2}, {"LaufFw", 2}, {"LaufBw", 1}, {"LaufEnde", 2},
    };
    // Each step starts from an edited field and a false undo copy, so a step that kept its index
    // still has to show the card again.
    for (const Schritt& s : schritte) {
        // Changed by hand, so that showing the card again is seen.
        m->FeldTextSetzen(1, QStringLiteral("verändert"));
        m->Buch().UndoZeileSetzen(QStringLiteral("alt"));
        m->Toolbar_ButtonClick(QString::fromUtf8(s.schluessel));
        EXPECT_EQ(m->ListIndex(), s.index) << s.schluessel;
        // The card at index i is shown as "Karte i+1", the name the helper gives it.
        EXPECT_EQ(m->FeldText(1), QStringLiteral("Karte %1").arg(s.index + 1)) << s.schluessel;
        // Showing a card again also resets the undo copy to the stored line.
        EXPECT_EQ(m->Buch().UndoZeile(), m->Buch().Adressen()->zeile(s.index)) << s.schluessel;
        EXPECT_EQ(panel("Position"), QStringLiteral(" Pos. %1 von 3 ").arg(s.index + 1));
    }
    // One card: the last and the first are the same.
    laden(namen(1), 0);
    // With one card, the last and the first card are both index 0.
    m->Toolbar_ButtonClick(QStringLiteral("LaufEnde"));
    EXPECT_EQ(m->ListIndex(), 0);
    m->Toolbar_ButtonClick(QStringLiteral("LaufPos1"));
    EXPECT_EQ(m->ListIndex(), 0);
}

// A command that opens a window is enabled only when its window is installed in the window table
// when the main window is built; a command that is still missing stays disabled.
TEST_F(Befehle, FensterBefehleNurMitIhremFenster)
{
    // Nothing installed: the items stand there, disabled, and so do their
    // buttons.
    for (const char* name : {"mnuSetup", "mnuTips", "PulInfo", "mnuMaskenEdit", "PulBriefumschlag", "PulListe",
                             "mnuPrnPersBogen", "mnuAdrImpListe", "mnuBrfAnWord", "mnueMailAnAol", "PulTeleWählen",
                             "PulZAdresse", "mnuAdrImpDINFO3", "mnuAdrImpDINFO97", "mnuImpZA", "mnuPlzSuche",
                             "mnuPrnÜberweisung", "mnuQuandel"})
        EXPECT_FALSE(befehl(name)->isEnabled()) << name;
    // The toolbar buttons of those commands are disabled along with them.
    for (const char* k : {"Drucken", "Foto", "Umschlag", "Telefon"})
        EXPECT_FALSE(knopf(k)->isEnabled()) << k;

    // Each installed window records its name when opened; the table is read when the next main
    // window is built.
    anmelden({{&ProgrammFenster::Listendruck, "Listendruck"},
              {&ProgrammFenster::Personenbogen, "Personenbogen"},
              {&ProgrammFenster::Umschlag, "Umschlag"},
              {&ProgrammFenster::MaskenEdit, "MaskenEdit"},
              {&ProgrammFenster::PulTeleWählen, "PulTeleWählen"},
              {&ProgrammFenster::mnuQuandel, "mnuQuandel"},
              {&ProgrammFenster::AdrImport, "AdrImport"},
              {&ProgrammFenster::expEMAIL, "expEMAIL"}});
    // Only a main window built after the slots are filled sees them.
    neuesFenster();
    laden(namen(2), 1);
    knopf("Drucken")->trigger();
    knopf("Foto")->trigger();
    knopf("Umschlag")->trigger();
    knopf("Telefon")->trigger();
    befehl("mnuMaskenEdit")->trigger();
    befehl("mnuQuandel")->trigger();
    befehl("mnueMailAnAol")->trigger();
    // Each command opens exactly its own window, in call order, and of these only the one behind
    // "Foto" is opened under the hourglass.
    EXPECT_EQ(geoeffnet, (QStringList{"Listendruck", "Personenbogen (Sanduhr)", "Umschlag", "PulTeleWählen",
                                      "MaskenEdit", "mnuQuandel", "expEMAIL"}));
    // The hourglass is gone again after the command.
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
    // Still without a window: still disabled.
    EXPECT_FALSE(befehl("mnuBrfAnWord")->isEnabled());

    // The list import shows the selected card again afterwards.
    programmFenster().AdrImport = [](KartenFenster& main) {
        // The line is a TAB, "Importiert" and 22 more TABs, i.e. 24 fields with "Importiert" in
        // field 1; AdrImport was installed through anmelden above, so TearDown still clears this
        // replacement.
        main.Buch().Adressen()->anhaengen(QStringLiteral("\tImportiert") + QString(22, QLatin1Char('\t')));
        main.ListIndexSetzen(main.ListCount() - 1);
        // The editor is changed after the new card is selected, so the check below shows that the
        // card is loaded into the editors again after the import.
        main.FeldTextSetzen(1, QStringLiteral("durcheinander"));
    };
    befehl("mnuAdrImpListe")->trigger();
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Importiert"));
}

TEST_F(Befehle, DruckereinrichtungHilfeUndWerbung)
{
    // With no printer chosen in the dialog, the command shows exactly one printer dialog and
    // nothing else.
    skript.druckerWahl(std::nullopt);
    befehl("PulDruckEinrichten")->trigger();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].art, QStringLiteral("Drucker"));

    // Only the help file's presence matters here, not what it holds.
    schreiben(prog(QStringLiteral("Ruradizo.hlp")), "?");
    befehl("PulAnleitung")->trigger();
    ASSERT_EQ(hilfe.size(), 1);
    // The help call ends with the file, command 3 and topic 0, the help's contents.
    EXPECT_TRUE(hilfe[0].endsWith(QStringLiteral("Ruradizo.hlp|3|0"))) << hilfe[0].toStdString();

    // No help file: what is missing and where it was looked for.
    QFile::remove(prog(QStringLiteral("Ruradizo.hlp")));
    // The queued OK answers the notice that the help file is missing.
    skript.meldung(plat::vbOK);
    befehl("PulAnleitung")->trigger();
    // Without the file the help is not called again.
    EXPECT_EQ(hilfe.size(), 1);
    ASSERT_FALSE(skript.meldungen().isEmpty());
    EXPECT_TRUE(skript.meldungen().last().startsWith(QStringLiteral("Kann die Hilfe »ruradizo.hlp« nicht finden.\r\n\r\nGesucht in:")))
        << skript.meldungen().last().toStdString();
    // The folder that was searched is the program folder with its last character removed, and it
    // stands on a line of its own between CR LF pairs.
    EXPECT_TRUE(skript.meldungen().last().contains(QStringLiteral("\r\n") + prog(QString()).chopped(1) + QStringLiteral("\r\n")))
        << skript.meldungen().last().toStdString();

    // No product information: said so.
    skript.meldung(plat::vbOK);
    // The queued OK answers the notice that there is nothing to show.
    befehl("PulWerbung")->trigger();
    EXPECT_EQ(skript.meldungen().last(), QStringLiteral("Kann leider keine Werbung finden!"));
}

// F1 in the main window, as a key: a field editor opens the help at its
// topic (the post code at a topic of its own); the search box, the list and
// the e-mail and web fields, which have none, at the help's contents, as
// "Anleitung..." does. Without the help file every one of them gives
// "Anleitung..."'s answer: what is missing and where it was looked for.
TEST_F(Befehle, F1OpensTheHelpAtTheTopicOfTheFocusedControlOrAtItsContents)
{
    // The window must be active and the control must really have the focus, or F1 would reach
    // another widget.
    laden(namen(2));
    m->show();
    QApplication::setActiveWindow(m.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m.get()));
    const HauptfensterTeile t = teile(*m);
    struct Fall {
        const char* wo;
        QWidget* steuerelement;
        const char* aufruf; // command|topic, as the help engine gets them
    };
    // Field editors call command 1 with a topic: 200 for each field here except the post code's
    // 30. The controls without a topic of their own call command 3 with topic 0, as "Anleitung..."
    // does.
    const Fall faelle[] = {
        {"search box", t.TxtSuche(), "3|0"},  {"surname", t.Feld(1), "1|200"},  {"post code", t.Feld(4), "1|30"},
        {"remarks", t.Feld(11), "1|200"},     {"e-mail", t.Feld(14), "3|0"},    {"web", t.Feld(22), "3|0"},
        {"list", t.Liste(), "3|0"},           {"bank code", t.Feld(18), "1|200"},
    };
    // The help file exists for the first loop only.
    schreiben(prog(QStringLiteral("Ruradizo.hlp")), "?");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        // Cleared per case, so a size of 1 means that this key press made exactly one call.
        hilfe.clear();
        f.steuerelement->setFocus();
        ASSERT_TRUE(f.steuerelement->hasFocus());
        QTest::keyClick(f.steuerelement, Qt::Key_F1);
        ASSERT_EQ(hilfe.size(), 1);
        EXPECT_TRUE(hilfe[0].endsWith(QStringLiteral("Ruradizo.hlp|") + QString::fromLatin1(f.aufruf)))
            << hilfe[0].toStdString();
    }

    QFile::remove(prog(QStringLiteral("Ruradizo.hlp")));
    // The menu command's answer without the file is the reference that every F1 below must repeat
    // word for word.
    skript.meldung(plat::vbOK);
    befehl("PulAnleitung")->trigger();
    ASSERT_EQ(skript.meldungen().size(), 1);
    const QString anleitung = skript.meldungen().last();
    EXPECT_TRUE(anleitung.startsWith(QStringLiteral("Kann die Hilfe »ruradizo.hlp« nicht finden."))) << anleitung.toStdString();
    hilfe.clear();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        // One OK is queued per case, for the notice each F1 shows.
        skript.meldung(plat::vbOK);
        f.steuerelement->setFocus();
        QTest::keyClick(f.steuerelement, Qt::Key_F1);
        EXPECT_EQ(skript.meldungen().last(), anleitung);
    }
    // One notice from the menu command plus one per control, and no help call at all.
    EXPECT_EQ(skript.meldungen().size(), 1 + std::size(faelle));
    EXPECT_TRUE(hilfe.isEmpty());
    // Every queued answer was used, so no control showed more than the one notice.
    EXPECT_TRUE(skript.alleVerbraucht());
}

// A card may come from someone else's address file: its web field opens
// web pages only, never a file, a share, a shell or a script.
TEST_F(Befehle, TheWebFieldOpensOnlyWebPages)
{
    // Each case sets the web field and runs the command: a web page is opened once, in normalized
    // form, and anything else is refused with a notice and opens nothing.
    laden(namen(1), 0);
    struct Fall {
        const char* feld;
        const char* geoeffnet;  // "" = refused
    } const faelle[] = {
        {"www.example.de", "http://www.example.de"},
        {"  www.example.de/anna ", "http://www.example.de/anna"},
        {"http://www.example.de/a?b=1", "http://www.example.de/a?b=1"},
        {"HTTPS://Example.de/Seite", "https://example.de/Seite"},
        {"example.de:8080/x", "http://example.de:8080/x"},
        {"file:///etc/passwd", ""},
        {"/usr/bin/env", ""},
        {"smb://server/freigabe", ""},
        {"ssh://root@server", ""},
        {"javascript:alert(1)", ""},
        {"data:text/html,<b>x</b>", ""},
        {"mailto:anna@example.de", ""},
        {"http://", ""},
        {"\\\\server\\freigabe", ""},
        {"   ", ""},
    };
    for (const Fall& f : faelle) {
        const QString feld = QString::fromUtf8(f.feld);
        SCOPED_TRACE(f.feld);
        // The recorded opens and the queued dialogs are cleared per case, so each check sees one
        // field only.
        prozesse.ereignisse.clear();
        skript.leeren();
        m->FeldTextSetzen(22, feld);
        // An empty expected string marks a refusal.
        if (*f.geoeffnet) {
            befehl("mnuWebStart")->trigger();
            EXPECT_EQ(prozesse.ereignisse, QStringList{QStringLiteral("öffne ") + QString::fromUtf8(f.geoeffnet)});
            EXPECT_TRUE(skript.gezeigt().empty());
        } else {
            // The queued OK answers the refusal notice.
            skript.meldung(plat::vbOK);
            befehl("mnuWebStart")->trigger();
            EXPECT_TRUE(prozesse.ereignisse.isEmpty());
            ASSERT_EQ(skript.gezeigt().size(), 1u);
            EXPECT_EQ(skript.gezeigt()[0].stil, 48);
            // The notice quotes the field as typed, blanks included, e.g. "   " for the blank
            // case.
            EXPECT_TRUE(skript.gezeigt()[0].text.startsWith(QStringLiteral("»") + feld + QStringLiteral("« ist keine Web-Seite.")))
                << skript.gezeigt()[0].text.toStdString();
        }
    }
}

TEST_F(Befehle, WebSeiteFaxUndInternet)
{
    laden(namen(1), 0);
    // An empty web field gives a notice and opens nothing.
    skript.meldung(plat::vbOK);
    befehl("mnuWebStart")->trigger();
    EXPECT_EQ(skript.meldungen(), QStringList{QStringLiteral("Keine Web-Seite angegeben.")});
    EXPECT_TRUE(prozesse.ereignisse.isEmpty());
    m->FeldTextSetzen(22, QStringLiteral("www.example.org/anna"));
    befehl("mnuWebStart")->trigger();
    EXPECT_EQ(prozesse.ereignisse, QStringList{QStringLiteral("öffne http://www.example.org/anna")});

    m->FeldTextSetzen(8, QStringLiteral("089 123"));
    // The fax command copies field 8 unchanged to the clipboard.
    befehl("PulZFax")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("089 123"));

    // This OK answers the notice that comes before the first visit to the family's pages; both
    // menu pages are then opened, in call order.
    skript.meldung(plat::vbOK);
    befehl("mnuURLUpdate")->trigger();
    befehl("mnuURLHomePage")->trigger();
    // The first entry is the card's page opened above, so only the two menu pages are compared.
    EXPECT_EQ(prozesse.ereignisse.mid(1), (QStringList{QStringLiteral("öffne http://www.vevivuru.de/vevivuru32.htm"),
                                                      QStringLiteral("öffne http://www.vevivuru.de/index.htm")}));
}

// A desktop without an opener: the card's page and the family's home page
// are told as not opened, with the address and the missing opener.
TEST_F(Befehle, WebSeitenOhneOeffnerWerdenGemeldet)
{
    laden(namen(1), 0);
    m->FeldTextSetzen(22, QStringLiteral("www.example.org/anna"));
    // Everything opened below meets a desktop without a program that opens addresses and files.
    testing_rz::DesktopOhneOeffner desktop;
    // The common end of both failure notices: what could not be opened, then why.
    const QString grund = QStringLiteral("« konnte nicht geöffnet werden.\r\n\r\nAuf diesem Desktop ist kein Programm "
                                         "eingerichtet, das Adressen und Dateien öffnet: »xdg-open« ist nicht installiert.");
    // This OK answers the failure for the card's page.
    skript.meldung(plat::vbOK);
    befehl("mnuWebStart")->trigger();
    // The notice before the first visit of the family's pages, then the
    // failure.
    skript.meldung(plat::vbOK);
    skript.meldung(plat::vbOK);
    befehl("mnuURLHomePage")->trigger();
    const QStringList gezeigt = skript.meldungen();
    // Three notices: the card's page, the notice before the family's pages, and their failure; the
    // middle one is not compared.
    ASSERT_EQ(gezeigt.size(), 3);
    EXPECT_EQ(gezeigt[0], QStringLiteral("»http://www.example.org/anna") + grund);
    EXPECT_EQ(gezeigt[2], QStringLiteral("»http://www.vevivuru.de/index.htm") + grund);
}

TEST_F(Befehle, WeiteresSuchtDieProgrammeDerFamilie)
{
    // Opening the menu must set this back to 0, so it starts at a value that is not 0.
    LeerlaufMinuten = 7;
    // A folder with a file of the program's name, registered in the shared store as that program's
    // folder, is all it takes for the program to be found.
    const QString ordner = win(QStringLiteral("Merkoba"));
    QDir().mkpath(ordner);
    schreiben(ordner + QStringLiteral("/merkoba"), "x");
    IniSchreiben(QString(), QStringLiteral("merkoba"), QStringLiteral("Dir"), ordner);
    // The signal runs the menu's update without opening the menu.
    emit m->mnuWeiteres->aboutToShow();
    EXPECT_EQ(LeerlaufMinuten, 0);
    // Index 2 is the third program item, the one registered above; index 0 has no entry and stays
    // disabled.
    EXPECT_TRUE(m->mnuPrg[2]->isEnabled());
    EXPECT_FALSE(m->mnuPrg[0]->isEnabled());
    // The status line reads "Bereit" again after the search.
    EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));
    m->mnuPrg[2]->trigger();
    ASSERT_EQ(prozesse.ereignisse.size(), 1);
    // The program is started from the found folder in the form that findeDatei gives it.
    EXPECT_TRUE(prozesse.ereignisse[0].startsWith(QStringLiteral("start ") + plat::findeDatei(ordner)));
}

// F10 moves the focus to the menu bar from a line editor, the remarks and the list alike; R then
// opens the print menu and B runs the envelope item.
TEST_F(Befehle, F10ThenTheLettersOfAMenuAndItsItemRunTheItemFromEveryKindOfControl)
{
    // "D&rucken", "&Briefumschlag...": F10 highlights the bar as Alt does,
    // whichever control has the focus.
    anmelden({{&ProgrammFenster::Umschlag, "Umschlag"}});
    neuesFenster();
    laden(namen(2), 0);
    m->show();
    QApplication::setActiveWindow(m.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m.get()));
    // One control of each kind, so that no editor's own use of F10 or of the letters can get in
    // the way.
    const std::pair<const char*, QWidget*> steuerelemente[] = {
        {"line editor", teile(*m).FeldZeile(1)},
        {"remarks", teile(*m).FeldBemerkung()},
        {"address list", teile(*m).Liste()},
    };
    QMenu* drucken = m->Befehl(QStringLiteral("PulDrucken"))->menu();
    ASSERT_TRUE(drucken);
    for (const auto& [name, steuerelement] : steuerelemente) {
        SCOPED_TRACE(name);
        geoeffnet.clear();
        steuerelement->setFocus();
        ASSERT_TRUE(steuerelement->hasFocus());
        // F10 must put the focus on the menu bar, as Alt would.
        testing_rz::tastatur(m.get(), Qt::Key_F10);
        EXPECT_TRUE(m->menuBar()->hasFocus());
        // R is the marked letter of "D&rucken".
        testing_rz::tastatur(m.get(), Qt::Key_R);
        // The menu opens asynchronously, so the test waits up to five seconds for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return drucken->isVisible(); }, 5000));
        // B is the marked letter of "&Briefumschlag...", which opens the envelope window once.
        testing_rz::tastatur(m.get(), Qt::Key_B);
        EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("Umschlag")});
        // Running the item also closes the menu again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !drucken->isVisible(); }, 5000));
        // Nothing typed into the control on the way.
        EXPECT_EQ(teile(*m).FeldZeile(1)->text(), QStringLiteral("Karte 1"));
        EXPECT_EQ(teile(*m).FeldBemerkung()->text(), QString());
    }
}

// F10 in an open menu closes it, and the letters typed afterwards reach the field; they must not
// run any item of the menu.
TEST_F(Befehle, F10InAnOpenMenuClosesItAsAltDoesAndTheLettersReachTheField)
{
    laden(namen(2), 0);
    m->show();
    QApplication::setActiveWindow(m.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m.get()));
    // The card count is taken first: a letter that ran an item of the file menu, such as
    // "&Anlegen...", would change it.
    const int karten = m->ListCount();
    // The helper opens the file menu with D, presses F10 and then types "anna" into the first line
    // editor.
    testing_rz::f10ImOffenenMenue(m.get(), teile(*m).FeldZeile(1), Qt::Key_D,
                                  m->Befehl(QStringLiteral("PulDatei"))->menu(), QStringLiteral("anna"));
    EXPECT_EQ(m->ListCount(), karten);
}

TEST_F(Befehle, MenueKuerzelVorDenTastenDerEditoren)
{
    // Without their windows, Ctrl+A, Ctrl+U and Ctrl+E do nothing at all,
    // in the editor neither.
    laden(namen(2), 0);
    m->show();
    QApplication::setActiveWindow(m.get());
    // Without their windows the three shortcuts still take the key: the text, the caret at 3 and
    // the selection must stay as they were.
    QLineEdit* zeile = teile(*m).FeldZeile(1);
    zeile->setFocus();
    zeile->setCursorPosition(3);
    for (Qt::Key taste : {Qt::Key_A, Qt::Key_U, Qt::Key_E}) {
        QTest::keyClick(zeile, taste, Qt::ControlModifier);
        EXPECT_EQ(zeile->text(), QStringLiteral("Karte 1"));
        EXPECT_EQ(zeile->cursorPosition(), 3);
        EXPECT_FALSE(zeile->hasSelectedText());
    }

    // With the three windows installed, the same keys run the menu commands and not the editor's
    // own key bindings.
    anmelden({{&ProgrammFenster::PulZAdresse, "PulZAdresse"},
              {&ProgrammFenster::Umschlag, "Umschlag"},
              {&ProgrammFenster::expEMAIL, "expEMAIL"}});
    neuesFenster();
    laden(namen(2), 0);
    m->show();
    QApplication::setActiveWindow(m.get());
    // A two-line remark is stored so that the remarks editor has text for the caret moves below.
    m->FeldTextSetzen(11, QStringLiteral("Zeile eins\r\nZeile zwei"));
    m->AdresseUebernehmen(0);
    for (QWidget* editor : {static_cast<QWidget*>(teile(*m).FeldZeile(1)), teile(*m).Feld(11)}) {
        SCOPED_TRACE(editor->objectName().toStdString());
        geoeffnet.clear();
        editor->setFocus();
        const int karten = m->ListCount();
        // Reads the field that belongs to the editor under test, 11 for the remarks and 1 for the
        // line editor.
        const auto feldText = [&] { return m->FeldText(editor == teile(*m).Feld(11) ? 11 : 1); };
        const QString text = feldText();
        // The caret stands after the first character, so an editor binding would visibly select,
        // delete or move.
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_Right);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier); // not select-all
        QTest::keyClick(editor, Qt::Key_U, Qt::ControlModifier); // not delete to the start
        QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier); // not to the end
        // All three commands ran, in key order, and the text is unchanged.
        EXPECT_EQ(geoeffnet, (QStringList{"PulZAdresse", "Umschlag", "expEMAIL"}));
        EXPECT_EQ(feldText(), text);
        // Ctrl+K copies the card instead of cutting the line's end.
        QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
        // Ctrl+K copies the card and adds one to the count.
        EXPECT_EQ(m->ListCount(), karten + 1);
        // Ctrl+Z is the card's undo.
        m->ListIndexSetzen(0);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, QStringLiteral("xy"));
        m->AdresseUebernehmen(0);
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(feldText().endsWith(QStringLiteral("xy")));
    }
}

TEST_F(Befehle, NurLesenSperrtJedeAenderungUeberMenueKnopfUndKuerzel)
{
    // Every window is there, so that only the read-only lock keeps a
    // command off.
    anmelden({{&ProgrammFenster::Setup, "Setup"},
              {&ProgrammFenster::AdrImport, "AdrImport"},
              {&ProgrammFenster::mnuImpZA, "mnuImpZA"},
              {&ProgrammFenster::mnuPlzSuche, "mnuPlzSuche"},
              {&ProgrammFenster::mnuAdrImpDINFO3, "mnuAdrImpDINFO3"},
              {&ProgrammFenster::mnuAdrImpDINFO97, "mnuAdrImpDINFO97"},
              {&ProgrammFenster::Listendruck, "Listendruck"}});
    // The external post code search has a program to find, and the clipboard holds an address, so
    // neither of these commands is disabled for lack of what it needs.
    schreiben(prog(QStringLiteral("plz.exe")), "x");
    IniSchreiben(QString(), QString(), QStringLiteral("ExtPlzSuche"), prog(QStringLiteral("plz.exe")));
    QGuiApplication::clipboard()->setText(QStringLiteral("Anna Huber"));
    // The address file with two cards that Form_Load reads.
    schreiben(prog(QStringLiteral("ruradizo.dat")), (karte("Eins", "1") + "\r\n" + karte("Zwei", "2") + "\r\n").toLatin1());
    // The command line asks for a read-only run.
    Z::setBefehlszeile(QStringLiteral("readonly"));
    // The main window is built after the windows are installed and the command line is set.
    neuesFenster();
    // Another test's window of this process holds the instance lock.
    IniSchreiben(prog(QStringLiteral("ZivEroro.Ini")), QStringLiteral("Allgemein"), QStringLiteral("NoInstanceWatch"),
                 QStringLiteral("1"));
    // A user name is set, so that Form_Load has one.
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    m->Form_Load();
    // The run must be read-only before any command is checked.
    ASSERT_EQ(NurLesen, 1);
    m->show();
    QApplication::setActiveWindow(m.get());
    m->PulBearbeiten_Click(); // opening "&Adresse" enables nothing again

    // Every command that changes the file, its sorting or the settings, and every item in a locked
    // submenu.
    const char* gesperrt[] = {"PulAnlegen", "mnuDateiHinzufügen", "PulSichern", "mnuDateiBeschreiben", "PulSort",
                              "mnuSort(0)", "mnuSort(1)", "mnuSort(4)", "mnuSort(6)", "mnuSort(7)", "mnuSort(10)",
                              "mnuSort(15)", "mnuSort(16)", "PulEnde", "PulEinfügen", "PulKopieren",
                              "PulAusschneiden", "mnuAdrImport", "mnuAdrImpDINFO3", "mnuAdrImpDINFO97", "mnuImpZA",
                              "mnuAdrImpListe", "mnuPlzSuche", "mnuSetup", "mnuPLZvonEingaben", "mnuIndex",
                              "mnuIndexSetNew"};
    for (const char* name : gesperrt)
        EXPECT_FALSE(befehl(name)->isEnabled()) << name;
    // The toolbar buttons of the locked commands are locked as well.
    for (const char* k : {"Speichern", "ListeNeu", "ListeKopieren", "ListeLöschen", "Ordne01", "OrdneAZ"})
        EXPECT_FALSE(knopf(k)->isEnabled()) << k;
    // The end button stays enabled, but in a read-only run its tooltip says only that it ends the
    // program.
    EXPECT_TRUE(knopf("Ende")->isEnabled());
    EXPECT_EQ(knopf("Ende")->toolTip(), QStringLiteral("Beendet das Programm"));
    // Opening, printing and going through the list stay.
    for (const char* name : {"PulÖffnen", "PulListe", "PulAbbruch"})
        EXPECT_TRUE(befehl(name)->isEnabled()) << name;
    // Going through the list stays possible.
    EXPECT_TRUE(knopf("LaufFw")->isEnabled());

    // The keys of the locked commands do nothing, neither in the editor that
    // has the focus (read-only, the editors pass it on to the search box).
    const QStringList zeilen = m->Buch().Adressen()->zeilen();
    teile(*m).Feld(1)->setFocus();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_EQ(editor, teile(*m).TxtSuche());
    // The shortcuts of the locked commands, among them Shift+Ctrl+F4 and Shift+Ctrl+F7 and plain
    // F12 for saving and ending.
    const QKeyCombination tasten[] = {
        Qt::CTRL | Qt::Key_N,  Qt::CTRL | Qt::Key_K,  Qt::CTRL | Qt::Key_Y,          Qt::CTRL | Qt::Key_S,
        Qt::CTRL | Qt::Key_F4, Qt::SHIFT | Qt::CTRL | Qt::Key_F4, Qt::CTRL | Qt::Key_F7, Qt::SHIFT | Qt::CTRL | Qt::Key_F7,
        Qt::CTRL | Qt::Key_F8, Qt::CTRL | Qt::Key_F9, Qt::CTRL | Qt::Key_I,          Qt::CTRL | Qt::Key_F12,
        QKeyCombination(Qt::Key_F12),
    };
    for (const QKeyCombination t : tasten)
        QTest::keyClick(editor, t.key(), t.keyboardModifiers());
    // No key changed the cards or marked the file as unsaved.
    EXPECT_EQ(m->Buch().Adressen()->zeilen(), zeilen);
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    // No window behind a locked command was opened.
    EXPECT_TRUE(geoeffnet.isEmpty()) << geoeffnet.join(QLatin1Char(',')).toStdString();
    // Ctrl+P prints: not locked.
    QTest::keyClick(editor, Qt::Key_P, Qt::ControlModifier);
    // Ctrl+P still opens the list print.
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("Listendruck")});
}

// With every window installed, what a run may do decides alone: a read-only
// run locks exactly the commands that change the file (a submenu with all in
// it), in the menu bar and on the toolbar, also once the menus have opened;
// a run that may write has them all. The rest is the same in both.
TEST_F(Befehle, EinBefehlIstAnBisAufSeineSperreUndSeineLage)
{
    // Every window is installed, so nothing is disabled for lack of its window; only the read-only
    // lock and the state at the time the menus open count.
    anmelden({{&ProgrammFenster::Setup, "Setup"}, {&ProgrammFenster::Tips, "Tips"},
              {&ProgrammFenster::Info, "Info"}, {&ProgrammFenster::MaskenEdit, "MaskenEdit"},
              {&ProgrammFenster::Umschlag, "Umschlag"}, {&ProgrammFenster::Listendruck, "Listendruck"},
              {&ProgrammFenster::Personenbogen, "Personenbogen"}, {&ProgrammFenster::mnuPrnÜberweisung, "Ü"},
              {&ProgrammFenster::PulZAdresse, "PulZAdresse"}, {&ProgrammFenster::AdrImport, "AdrImport"},
              {&ProgrammFenster::mnuImpZA, "mnuImpZA"}, {&ProgrammFenster::mnuAdrImpDINFO3, "D3"},
              {&ProgrammFenster::mnuAdrImpDINFO97, "D97"}, {&ProgrammFenster::mnuPlzSuche, "mnuPlzSuche"},
              {&ProgrammFenster::PulTeleWählen, "PulTeleWählen"}, {&ProgrammFenster::expWord, "expWord"},
              {&ProgrammFenster::expEMAIL, "expEMAIL"}, {&ProgrammFenster::mnuQuandel, "mnuQuandel"}});
    // The same prerequisites as in the read-only test: a post code program, an address in the
    // clipboard, an address file with one card and a user.
    schreiben(prog(QStringLiteral("plz.exe")), "x");
    IniSchreiben(QString(), QString(), QStringLiteral("ExtPlzSuche"), prog(QStringLiteral("plz.exe")));
    QGuiApplication::clipboard()->setText(QStringLiteral("Anna Huber"));
    schreiben(prog(QStringLiteral("ruradizo.dat")), (karte("Eins", "1") + "\r\n").toLatin1());
    IniSchreiben(prog(QStringLiteral("ZivEroro.Ini")), QStringLiteral("Allgemein"), QStringLiteral("NoInstanceWatch"),
                 QStringLiteral("1"));
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));

    // Locked with what is in them.
    const QStringList gesperrt = {"PulAnlegen", "mnuDateiHinzufügen", "PulSichern", "mnuDateiBeschreiben", "PulSort",
                                  "PulEnde", "PulEinfügen", "PulKopieren", "PulAusschneiden", "mnuAdrImport",
                                  "mnuSetup", "mnuPLZvonEingaben", "mnuIndex"};
    // Off in both by what was seen as the menus opened: the line is its undo
    // copy, no program of the family is there.
    const QStringList nachLage = {"mnuUndo", "mnuPrg(0)", "mnuPrg(1)", "mnuPrg(2)", "mnuPrg(3)"};
    const QStringList gesperrteKnoepfe = {"Speichern", "ListeNeu", "ListeKopieren", "ListeLöschen", "Ordne01", "OrdneAZ"};
    // The same checks run once for a run that may write and once for a read-only run.
    for (const bool nurLesen : {false, true}) {
        SCOPED_TRACE(nurLesen ? "nur lesen" : "schreiben");
        Z::setBefehlszeile(nurLesen ? QStringLiteral("readonly") : QString());
        // Each run gets a new window, built with its command line.
        neuesFenster();
        m->Form_Load();
        ASSERT_EQ(NurLesen, nurLesen ? 1 : 0);
        // Both menus run their updates as if opened, so the check covers the state after opening
        // too.
        emit m->PulBearbeiten->aboutToShow();
        emit m->mnuWeiteres->aboutToShow();

        // An item is expected enabled unless a parent is off, the read-only run locks it, or it is
        // off at opening time; e.g. read-only locks "mnuAdrImport", so every item under it is
        // expected off as well.
        std::function<void(const QList<QAction*>&, bool)> pruefen = [&](const QList<QAction*>& aktionen, bool aus) {
            for (QAction* a : aktionen) {
                // A hidden item (the letter without its templates, the
                // other D-Info) is off to Qt.
                if (a->isSeparator() || !a->isVisible())
                    continue;
                // What is off here is passed down to the submenu.
                const bool selbstAus = aus || (nurLesen && gesperrt.contains(a->objectName()));
                EXPECT_EQ(a->isEnabled(), !selbstAus && !nachLage.contains(a->objectName()))
                    << a->objectName().toStdString();
                if (a->menu())
                    pruefen(a->menu()->actions(), selbstAus);
            }
        };
        pruefen(m->menuBar()->actions(), false);
        // The toolbar follows the same lock: only the buttons of the locked commands go off, and
        // only in the read-only run.
        for (QAction* knopf : teile(*m).Toolbar()->actions()) {
            const QString schluessel = knopf->objectName().mid(QStringLiteral("Toolbar_").size());
            if (!knopf->isSeparator())
                EXPECT_EQ(knopf->isEnabled(), !(nurLesen && gesperrteKnoepfe.contains(schluessel)))
                    << schluessel.toStdString();
        }
        // The end button's tooltip tells which of the two runs this is.
        EXPECT_EQ(knopf("Ende")->toolTip(),
                  nurLesen ? QStringLiteral("Beendet das Programm") : QStringLiteral("Speichern und Ende"));
        plat::startwerteHerstellen();
    }
}

TEST_F(Befehle, StatusleisteMitIhrenSechsFeldern)
{
    // The six panels in order, each with its object name after "Panel_" and its tooltip.
    const std::pair<const char*, const char*> soll[] = {
        {"Status", "Allgemeiner Hinweis"},
        {"Position", "Position innerhalb der Ruradizoliste"},
        {"Index", "Adress-Index"},
        {"Unsaved", "* für nicht gespeichert"},
        {"Datum", "Aktuelles Datum"},
        {"Zeit", "Aktuelle Uhrzeit"},
    };
    // Only direct children of the status bar, and of them only the labels named with "Panel_", are
    // compared.
    QList<QLabel*> felder = teile(*m).StatusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    felder.removeIf([](QLabel* l) { return !l->objectName().startsWith(QStringLiteral("Panel_")); });
    // Six panels, checked in their order among the children.
    ASSERT_EQ(felder.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(felder[i]->objectName(), QStringLiteral("Panel_") + QString::fromUtf8(soll[i].first));
        EXPECT_EQ(felder[i]->toolTip(), QString::fromUtf8(soll[i].second));
    }
}

// A note in the status line is readable whole: it fits the panel, or the
// panel shows its beginning with "…" and its tooltip is the whole note; the
// panel's own tooltip shows only while its text fits. The two notes of the
// field limits begin with what happened, which shows also at 800 pixels.
TEST_F(Befehle, TheStatusNotesAreReadableWholeAtEveryWidth)
{
    // A long path, so that the last note is too wide for the panel at 800 pixels.
    const QString bak = QStringLiteral("/home/anna/Adressen/Kunden und Lieferanten aus dem Jahr 2026/ruradizo.BAK");
    const struct Hinweis {
        QString text;
        QString vorn; // what shows also when the note is cut
    } hinweise[] = {
        {QStringLiteral("Bereit"), QStringLiteral("Bereit")},
        {QStringLiteral("Gesuchten Text nicht gefunden"), QStringLiteral("Gesuchten Text nicht gefunden")},
        {QStringLiteral("1 Zeichen wurde nicht übernommen. Das Feld »Zusatzbemerkung« nimmt höchstens 985 Zeichen auf "
                        "(die ganze Adresse höchstens 1024)."),
         QStringLiteral("1 Zeichen wurde nicht übernommen.")},
        {QStringLiteral("Bitte kürzen Sie die Zusatzbemerkung: die Adresse ist mit dem Änderungsdatum 1030 Zeichen lang, "
                        "mehr als 1024."),
         QStringLiteral("Bitte kürzen Sie die Zusatzbemerkung")},
        {QStringLiteral("Nicht alle Ruradizo geladen: die vollständige alte Datei bleibt in »") + bak
             + QStringLiteral("«"),
         QStringLiteral("Nicht alle Ruradizo geladen")},
    };
    // The status panel must be a StatusFeld, whose cut text and fit state are checked below.
    auto* panel = dynamic_cast<plat::StatusFeld*>(teile(*m).Panel("Status"));
    ASSERT_TRUE(panel);
    m->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.get()));
    int geschnitten = 0;
    // At both widths each note is set and checked: fit, tooltip, visible text.
    for (const int breite : {800, 1024}) {
        m->resize(breite, m->height());
        QCoreApplication::processEvents();
        // The window must really take the width, or the cases at 800 pixels are not reached.
        ASSERT_EQ(m->width(), breite);
        for (const Hinweis& h : hinweise) {
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(breite).arg(h.text).toStdString());
            panel->setText(h.text);
            // A note narrower than the contents by more than 8 pixels must be reported as fitting;
            // a note near the edge may go either way.
            const bool passt = panel->fontMetrics().horizontalAdvance(h.text) < panel->contentsRect().width() - 8;
            if (passt)
                EXPECT_TRUE(panel->passt());
            // Counts the cut notes, for the check after the loops.
            geschnitten += !panel->passt();
            // The tooltip as the mouse asks for it.
            QToolTip::hideText();
            // A tooltip help event at (5,5) asks for the tooltip as the mouse would.
            QHelpEvent frage(QEvent::ToolTip, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(panel, &frage);
            EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
            // A fitting note shows the panel's own tooltip; a cut note shows the whole note.
            EXPECT_EQ(QToolTip::text(), panel->passt() ? QStringLiteral("Allgemeiner Hinweis") : h.text);
            const QString sichtbar = panel->sichtbarerText();
            // The visible text never runs past the panel's contents.
            EXPECT_LE(panel->fontMetrics().horizontalAdvance(sichtbar), panel->contentsRect().width());
            EXPECT_TRUE(sichtbar.startsWith(h.vorn)) << sichtbar.toStdString();
            // The visible text ends in "…" exactly when the note is cut.
            EXPECT_EQ(sichtbar.endsWith(QChar(0x2026)), !panel->passt()) << sichtbar.toStdString();
            // The panel still keeps the whole note as its text.
            EXPECT_EQ(panel->text(), h.text);
        }
    }
    // The long notes are cut at 800 pixels: the test reached that case.
    EXPECT_GE(geschnitten, 3);
    // The last tooltip is hidden so that it does not stay on screen after the test.
    QToolTip::hideText();
}
