// The list printing window: opening on the main window's list, the selection
// commands, the settings it keeps, the print run on the recording printer,
// the preview, the personal sheet and the extract file.
#include "addressbook/adressbuch.h"
#include "addressbook/dateidialog_antworten.h"
#include "addressbook/dateikanal.h"
#include "addressbook/fenster_fixture.h"
#include "addressbook/fensterkanal.h"
#include "common/ini.h"
#include "common/programm.h"
#include "platform/ansi.h"
#include "platform/cursor.h"
#include "platform/error.h"
#include "platform/dateien/dateien.h"
#include "printing/listendruck.h"
#include "support/grenzen.h"
#include "support/pdftext.h"
#include "support/zahlfaelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>

namespace {


// Builds on FensterTest: a file dialog that answers from a queue, and at most one Listendruck
// window per test, made on the main window m. TearDown fails a test that leaves queued file
// answers or message answers unused, since each stands for a dialog the test expected to see.
class ListenDruck : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // The description feeds the heading field and the first line of an extract; with it
        // "Ruradizo", an empty extract starts "..Auszug aus Ruradizo".
        m->Buch().DateiBeschreiben(QStringLiteral("Ruradizo"));
        // Bef2Datei then takes its file name from dialog.antworten instead of a real dialog; an
        // empty answer stands for Cancel.
        setDateiDialog(&dialog);
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialog.antworten.empty()) << "file dialog answers left";
        EXPECT_TRUE(skript.alleVerbraucht()) << "message answers left";
        setDateiDialog(nullptr);
        // The window is destroyed before the base tears down, since it was built on *m.
        fenster.reset();
        // NurLesen is shared program state that one test sets to 1; it is put back here so no
        // later test runs read-only.
        NurLesen = 0;
        FensterTest::TearDown();
    }

    void maske(const QString& name, const QString& text) { schreiben(prog(name), plat::toAnsi(text)); }
    // Assigning a new window destroys the previous one only after the new one is built; tests that
    // need the old one gone first call fenster.reset().
    Listendruck& oeffnen()
    {
        fenster = std::make_unique<Listendruck>(*m);
        return *fenster;
    }
    // The default "?" tells a missing key apart from one stored empty, as PrnFilter is after its
    // list was cleared.
    static QString einstellung(const char* schluessel)
    {
        return IniLesen(QString(), QString(), QString::fromUtf8(schluessel), QStringLiteral("?"));
    }
    static void setzen(const char* schluessel, const QString& wert)
    {
        IniSchreiben(QString(), QString(), QString::fromUtf8(schluessel), wert);
    }
    // A record with the given field numbers set and the rest empty; the tests use 1 for the
    // surname, 2 the first name, 3 the street, 5 the town and 9 the user names.
    static QString satz(std::initializer_list<std::pair<int, const char*>> felder)
    {
        AdressFelder f;
        for (const auto& [i, w] : felder)
            f[i] = QString::fromUtf8(w);
        return SatzBilden(f);
    }
    // Indices of the marked rows in ascending order, compared against the expected vectors as they
    // stand.
    std::vector<int> markiert() const
    {
        std::vector<int> r;
        for (int i = 0; i < fenster->ListCount(); ++i)
            if (fenster->Selected(i))
                r.push_back(i);
        return r;
    }
    // The recorded printer's visible texts in the order printed, across all pages and jobs.
    QStringList gedruckt() const
    {
        QStringList t;
        for (const auto& x : druck.sichtbar())
            t << x.text;
        return t;
    }
    // The footer line is recognised by the text it carries, not by its place on the page.
    static bool istVermerk(const QString& t) { return t.contains(QStringLiteral(" · Ausdruck vom 12.12.2026")); }

    DateiDialogAntworten dialog;
    std::unique_ptr<Listendruck> fenster;
};

// --- Opening ---

TEST_F(ListenDruck, OpeningMarksOnlyTheCurrentAddressAndReadsTheSettings)
{
    maske(QStringLiteral("Liste_Standard.msk"), QStringLiteral("{Nachname}"));
    maske(QStringLiteral("Personenbogen.msk"), QStringLiteral("{Nachname}"));
    maske(QStringLiteral("Adressen.msk"), QStringLiteral("{Nachname}"));
    setzen("DruckMaske", QStringLiteral("PERSONENBOGEN"));
    setzen("DruckenRandLinks", QStringLiteral("25"));
    setzen("PrnFürWen", QStringLiteral("Anna;Bernd;"));
    m->Buch().DateiBeschreiben(QStringLiteral("Kunden 1998"));
    // Twelve cards, the fifth current: only it starts marked.
    laden(namen(12), 4);

    Listendruck& f = oeffnen();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ruradizoliste drucken"));
    EXPECT_EQ(f.ListCount(), 12);
    EXPECT_EQ(f.Zeile(4), m->Buch().Adressen()->zeile(4));
    EXPECT_EQ(markiert(), std::vector<int>{4});
    EXPECT_EQ(f.ListIndex(), 4);
    EXPECT_EQ(f.RahmenListe->title(), QStringLiteral("1 von 12 Ruradizo sind zum Drucken ausgewählt"));
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    EXPECT_EQ(f.bezDrucker->text(), QStringLiteral("Drucker: Testdrucker"));
    // A stored name in other letters still finds its mask; the list is sorted.
    EXPECT_EQ(f.ComboMasken->currentText(), QStringLiteral("Personenbogen"));
    EXPECT_EQ(f.ComboMasken->itemText(0), QStringLiteral("Adressen"));
    // Opening rewrites the stored mask name in the spelling of the mask file found, here
    // "PERSONENBOGEN" to "Personenbogen".
    EXPECT_EQ(einstellung("DruckMaske"), QStringLiteral("Personenbogen"));
    EXPECT_EQ(f.TxtÜberschrift->text(), QStringLiteral("Kunden 1998"));
    EXPECT_EQ(f.TDruckenRandLinks->text(), QStringLiteral("25"));
    // "Anna;Bernd;" gives two entries (the trailing ";" adds no empty one), and the edit text
    // starts empty.
    EXPECT_EQ(f.KombiName->count(), 2);
    EXPECT_EQ(f.KombiName->currentText(), QString());
    EXPECT_FALSE(f.ODruckenSeiteProAdr->isChecked());
    EXPECT_FALSE(f.ODruckenWaitForPage->isChecked());
    EXPECT_TRUE(f.BefOk->isEnabled());
    EXPECT_TRUE(f.Bef2Datei->isEnabled());
    // Opened from here the window does not start its timer for printing the personal sheet by
    // itself.
    EXPECT_FALSE(f.ZeitAutoPersBogen->isActive());
}

TEST_F(ListenDruck, AMaskThatIsGoneIsReplacedByTheFirstAndNoMaskWritesNothing)
{
    laden(namen(2));
    setzen("DruckMaske", QStringLiteral("Verschwunden"));
    oeffnen();
    // The stored mask is not there and no mask exists: the box stays without a choice and the
    // stored name is kept.
    EXPECT_EQ(fenster->ComboMasken->currentIndex(), -1);
    EXPECT_EQ(einstellung("DruckMaske"), QStringLiteral("Verschwunden"));
    fenster.reset();

    maske(QStringLiteral("Zweite.msk"), QString());
    maske(QStringLiteral("Erste.MSK"), QString());
    oeffnen();
    // "Erste.MSK" counts despite its capital extension and sorts first, so it replaces the missing
    // choice and is stored.
    EXPECT_EQ(fenster->ComboMasken->currentText(), QStringLiteral("Erste"));
    EXPECT_EQ(einstellung("DruckMaske"), QStringLiteral("Erste"));
    // A choice by the user is stored at once.
    fenster->ComboMasken->setCurrentIndex(1);
    EXPECT_EQ(einstellung("DruckMaske"), QStringLiteral("Zweite"));
}

TEST_F(ListenDruck, AnEmptyListAndReadOnlyMode)
{
    oeffnen();
    EXPECT_EQ(fenster->RahmenListe->title(), QStringLiteral("0 von 0 Ruradizo sind zum Drucken ausgewählt"));
    EXPECT_FALSE(fenster->BefOk->isEnabled());
    EXPECT_FALSE(fenster->Bef2Datei->isEnabled());
    fenster.reset();

    NurLesen = 1;
    laden(namen(3), 1);
    oeffnen();
    // Argument 0 removes every mark; in read-only mode the extract and the two clearing buttons
    // stay off.
    fenster->BefAuswahl_Click(0);
    EXPECT_FALSE(fenster->Bef2Datei->isEnabled());
    EXPECT_FALSE(fenster->BefLöscheNamen->isEnabled());
    EXPECT_FALSE(fenster->BefLöscheFilter->isEnabled());
    EXPECT_TRUE(fenster->BefOk->isEnabled());
    fenster->TDruckenRandLinks->setText(QStringLiteral("7"));
    // Closing stores the margin even in read-only mode.
    fenster->Form_Unload();
    EXPECT_EQ(einstellung("DruckenRandLinks"), QStringLiteral("7"));
}

// --- Selection ---

TEST_F(ListenDruck, NewSelectionByUserNameAndFilter)
{
    laden({satz({{1, "Eins"}, {9, "Anna"}}), satz({{1, "Zwei"}, {9, "Anna, Bernd"}}),
           satz({{1, "Drei"}, {9, "anna"}}), satz({{1, "Vier"}}), satz({{1, "Müller"}, {9, "Anna"}}),
           satz({{1, "Fünf"}, {3, "Müllerstraße 2"}})},
          3);
    Listendruck& f = oeffnen();
    struct Fall {
        const char* name;
        const char* filter;
        std::vector<int> rows;
    };
    // The name is trimmed and matched against field 9 with case kept: "anna" in row 2 is not
    // taken, "Anna, Bernd" in row 1 is. The filter ignores case and looks in any field: "MÜLLER"
    // finds the surname of row 4 and the street of row 5. Both given, a row needs both; neither
    // given marks all rows.
    const Fall faelle[] = {
        {"Anna", "", {0, 1, 4}},
        {"  Anna ", "", {0, 1, 4}},
        {"", "MÜLLER", {4, 5}},
        {"Anna", "müller", {4}},
        {"", "", {0, 1, 2, 3, 4, 5}},
        {"Zora", "", {}},
    };
    for (const Fall& c : faelle) {
        f.KombiName->setEditText(QString::fromUtf8(c.name));
        f.KombiFilter->setEditText(QString::fromUtf8(c.filter));
        f.BefAuswahl_Click(2);
        EXPECT_EQ(markiert(), c.rows) << c.name << "/" << c.filter;
        // The current row moves to the first marked one, or to 0 when none is marked.
        EXPECT_EQ(f.ListIndex(), c.rows.empty() ? 0 : c.rows.front());
        EXPECT_EQ(f.RahmenListe->title(), QStringLiteral("%1 von 6 Ruradizo sind zum Drucken ausgewählt")
                                              .arg(c.rows.size()));
        EXPECT_EQ(f.BefOk->isEnabled(), !c.rows.empty());
        EXPECT_FALSE(f.ProgressBar->isVisible());
    }
    // The typed texts lead their remembered lists.
    EXPECT_EQ(f.KombiName->itemText(0), QStringLiteral("Zora"));
    // The last filter typed leads its list.
    EXPECT_EQ(f.KombiFilter->itemText(0), QStringLiteral("müller"));
}

TEST_F(ListenDruck, NoneAndAllAndMarksByHandDoNotRefreshTheButtons)
{
    laden(namen(5), 2);
    Listendruck& f = oeffnen();
    // Argument 1 marks every row and argument 2 runs the selection by name and filter.
    f.BefAuswahl_Click(1);
    EXPECT_EQ(markiert(), (std::vector<int>{0, 1, 2, 3, 4}));
    f.BefAuswahl_Click(0);
    EXPECT_TRUE(markiert().empty());
    EXPECT_FALSE(f.BefOk->isEnabled());
    EXPECT_FALSE(f.Bef2Datei->isEnabled());
    EXPECT_EQ(f.RahmenListe->title(), QStringLiteral("0 von 5 Ruradizo sind zum Drucken ausgewählt"));
    // A click toggles a row's mark; the count line stays as it was.
    f.show();
    // The row's rectangle inside the viewport, so the click lands on row 3 as a user's would.
    const QRect r = f.Liste->visualRect(f.Liste->model()->index(3, 0));
    QTest::mouseClick(f.Liste->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(markiert(), std::vector<int>{3});
    QTest::mouseClick(f.Liste->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(markiert().empty());
    // The third click marks row 3 again, yet OK stays off and the title keeps 0: marks by hand
    // never refresh the buttons or the count.
    QTest::mouseClick(f.Liste->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_FALSE(f.BefOk->isEnabled());
    EXPECT_EQ(f.RahmenListe->title(), QStringLiteral("0 von 5 Ruradizo sind zum Drucken ausgewählt"));
}

TEST_F(ListenDruck, EnterInTheNameFieldRunsTheNewSelection)
{
    laden({satz({{1, "Eins"}, {9, "Anna"}}), satz({{1, "Zwei"}})}, 1);
    Listendruck& f = oeffnen();
    f.show();
    f.KombiName->setFocus();
    QTest::keyClicks(f.KombiName, QStringLiteral("Anna"));
    // Return runs the selection, adds "Anna" as the box's one entry and leaves the window open
    // instead of printing.
    QTest::keyClick(f.KombiName, Qt::Key_Return);
    EXPECT_EQ(markiert(), std::vector<int>{0});
    EXPECT_EQ(f.KombiName->count(), 1);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(ListenDruck, RememberedListsAndMarginAreStoredAtClosing)
{
    QStringList alt;
    for (int i = 1; i <= 25; ++i)
        alt << QStringLiteral("Name%1").arg(i);
    setzen("PrnFürWen", alt.join(QLatin1Char(';')) + QLatin1Char(';'));
    laden(namen(2));
    Listendruck& f = oeffnen();
    EXPECT_EQ(f.KombiName->count(), 25);
    f.KombiName->setEditText(QStringLiteral("Anna;Bernd"));
    f.BefAuswahl_Click(2);
    // 25 names were loaded; after the selection 21 remain, the typed entry ahead of Name1 to
    // Name20, and Name21 to Name25 are dropped.
    EXPECT_EQ(f.KombiName->count(), 21);
    // Clearing the filter list makes closing store PrnFilter as an empty value, not leave the key
    // out.
    f.BefLöscheFilter_Click();
    f.Form_Unload();
    const QString gespeichert = einstellung("PrnFürWen");
    EXPECT_TRUE(gespeichert.startsWith(QStringLiteral("Anna;Bernd;Name1;"))) << gespeichert.toStdString();
    EXPECT_TRUE(gespeichert.endsWith(QStringLiteral("Name20;"))) << gespeichert.toStdString();
    EXPECT_EQ(einstellung("PrnFilter"), QString());
    fenster.reset();
    // The entry with ";" comes back as two.
    oeffnen();
    EXPECT_EQ(fenster->KombiName->itemText(0), QStringLiteral("Anna"));
    EXPECT_EQ(fenster->KombiName->itemText(1), QStringLiteral("Bernd"));

    // The margin as a number (its leading blank is dropped on reading); a
    // text that is no number stores the number the print run reads from it.
    const std::pair<const char*, const char*> raender[] = {
        {"1", "1"}, {"2,5", "2.5"}, {" 15 ", "15"}, {"-3", "-3"}, {"abc", "0"}, {"12mm", "12"}, {"", "0"}};
    // Each closing writes the key again: "2,5" stores 2.5, " 15 " stores 15, "12mm" its leading
    // 12, and text with no number, or none at all, stores 0.
    for (const auto& [text, wert] : raender) {
        fenster->TDruckenRandLinks->setText(QString::fromUtf8(text));
        fenster->Form_Unload();
        EXPECT_EQ(einstellung("DruckenRandLinks"), QString::fromUtf8(wert)) << text;
    }
}

TEST_F(ListenDruck, PageOptionAndCancelAndCloseBoxHide)
{
    laden(namen(2));
    Listendruck& f = oeffnen();
    // One address per page switches the heading off, since such pages carry no heading line.
    f.ODruckenSeiteProAdr->setChecked(true);
    EXPECT_FALSE(f.TxtÜberschrift->isEnabled());
    f.ODruckenSeiteProAdr->setChecked(false);
    EXPECT_TRUE(f.TxtÜberschrift->isEnabled());
    f.show();
    // F1: the window's topic, on the mask list a topic of its own.
    schreiben(prog(QStringLiteral("Ruradizo.hlp")), "?");
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // F1 where the focus is, as the user presses it.
    f.Liste->setFocus();
    QTest::keyClick(f.Liste, Qt::Key_F1);
    f.SSTab1->setCurrentIndex(1);
    f.ComboMasken->setFocus();
    QTest::keyClick(f.ComboMasken, Qt::Key_F1);
    // Two help calls, the window's topic 260 from the list and 265 from the mask box on the second
    // tab.
    ASSERT_EQ(hilfe.size(), 2) << hilfe.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(hilfe[0].endsWith(QStringLiteral("|260"))) << hilfe[0].toStdString();
    EXPECT_TRUE(hilfe[1].endsWith(QStringLiteral("|265"))) << hilfe[1].toStdString();
    // Both the close box and Escape only hide the window: it is shown again in between and stays
    // usable.
    f.close();
    EXPECT_FALSE(f.isVisible());
    f.show();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ListenDruck, PrinterSetupFromTheButtonAndTheLabel)
{
    laden(namen(1));
    Listendruck& f = oeffnen();
    f.show();
    skript.druckerWahl(QStringLiteral("Laser im Flur"));
    f.BefDruckereinrichtung->click();
    EXPECT_EQ(f.bezDrucker->text(), QStringLiteral("Drucker: Laser im Flur"));
    // Cancelled: the label is written again with the same printer.
    skript.druckerWahl(std::nullopt);
    QTest::mouseDClick(f.bezDrucker, Qt::LeftButton);
    // A cancelled setup writes the label again with the printer chosen before.
    EXPECT_EQ(f.bezDrucker->text(), QStringLiteral("Drucker: Laser im Flur"));
    // Each of the two setups shows one recorded dialog.
    EXPECT_EQ(skript.gezeigt().size(), 2u);
}

// --- The print run ---

TEST_F(ListenDruck, NothingMarkedAsksAndKeepsTheWindow)
{
    laden(namen(3));
    Listendruck& f = oeffnen();
    f.show();
    f.BefAuswahl_Click(0);
    skript.meldung(plat::vbOK);
    f.befOk_Click();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("Es sind keine Ruradizo zum Drucken ausgewählt!"));
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizo drucken"));
    EXPECT_EQ(skript.gezeigt()[0].stil, 64);
    // The message comes with one tone, and the window stays open with nothing printed.
    EXPECT_EQ(toene.arten.size(), 1u);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(druck.seiten, 0);
}

TEST_F(ListenDruck, PagesWithHeadingsFootersAndMargin)
{
    maske(QStringLiteral("Liste_Standard.msk"), QStringLiteral("{Nachname}"));
    laden(namen(10));
    // A printable area of 19 by 5 cm.
    druck.bereich = {19.0, 5.0};
    Listendruck& f = oeffnen();
    f.TxtÜberschrift->setText(QStringLiteral("Kunden"));
    f.TDruckenRandLinks->setText(QStringLiteral("15"));
    f.BefAuswahl_Click(1);
    f.show();
    f.befOk_Click();

    // Blank, heading and empty line take 1.5 cm; an entry of one line stays
    // on the page while 2 lines + 0.5 cm fit below it: four per page.
    EXPECT_EQ(druck.beendeteJobs, 3);
    // Ten entries at four per page make three pages, each finished as a job of its own.
    EXPECT_EQ(druck.seiten, 3);
    EXPECT_EQ(f.SeitenZaehler, 3);
    const QStringList erwartet = {"Kunden, Seite 1", "Karte 1", "Karte 2", "Karte 3", "Karte 4", "",
                                  "Kunden, Seite 2", "Karte 5", "Karte 6", "Karte 7", "Karte 8", "",
                                  "Kunden, Seite 3", "Karte 9", "Karte 10", ""};
    const auto texte = druck.sichtbar();
    ASSERT_EQ(texte.size(), size_t(erwartet.size()));
    for (size_t i = 0; i < texte.size(); ++i) {
        const auto& t = texte[i];
        if (erwartet[int(i)].isEmpty()) {
            EXPECT_TRUE(istVermerk(t.text)) << t.text.toStdString();
            // The footer's baseline is 2.5 lines of 0.5 cm above the 5 cm bottom: 5.0 - 1.25 =
            // 3.75, in italics.
            EXPECT_DOUBLE_EQ(t.y, 5.0 - 2.5 * 0.5);
            EXPECT_TRUE(t.schrift.italic());
        } else {
            EXPECT_EQ(t.text, erwartet[int(i)]);
        }
        // A margin of 15 mm places every text 1.5 cm from the left.
        EXPECT_DOUBLE_EQ(t.x, 1.5) << t.text.toStdString();
        // A full page has six texts: heading, four entries and footer. Page 3 has only four, at
        // indices 12 to 15, and 12 / 6 + 1 = 3 still holds for each.
        EXPECT_EQ(t.seite, int(i) / 6 + 1) << t.text.toStdString();
    }
    EXPECT_DOUBLE_EQ(texte[0].y, 0.5);
    // The heading is 2 points larger than the entries' 11.25.
    EXPECT_DOUBLE_EQ(texte[0].schrift.pointSizeF(), 11.25 + 2);
    EXPECT_DOUBLE_EQ(texte[1].y, 1.5);
    EXPECT_DOUBLE_EQ(texte[1].schrift.pointSizeF(), 11.25);
    EXPECT_EQ(texte[1].schrift.family(), QStringLiteral("Arial"));
    EXPECT_FALSE(texte[1].schrift.italic());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.ProgressBar->isVisible());
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
    EXPECT_TRUE(skript.gezeigt().empty());

    // A new opening counts from page 1 again.
    fenster.reset();
    // Cleared so sichtbar()[0] is the new run's heading; the page count belongs to the window, so
    // the new window starts at 1.
    druck.texte.clear();
    Listendruck& g = oeffnen();
    g.TxtÜberschrift->setText(QStringLiteral("Kunden"));
    g.befOk_Click();
    ASSERT_FALSE(druck.sichtbar().empty());
    EXPECT_EQ(druck.sichtbar()[0].text, QStringLiteral("Kunden, Seite 1"));
    // The margin default of 1 mm.
    EXPECT_DOUBLE_EQ(druck.sichtbar()[0].x, 0.1);
}

TEST_F(ListenDruck, EmptyElementsAreCleanedAndTheMarginReadsItsLeadingNumber)
{
    maske(QStringLiteral("Liste_Standard.msk"), QStringLiteral("{Vorname}, {Nachname}, {Straße}, {Ort}"));
    // A comma and twelve blanks keep three after the nine passes.
    laden({satz({{1, "Müller"}, {2, "Hans"}, {5, "Berlin"}}), satz({{1, "Schmidt"}, {2, "Eva"}, {3, "     Weg 1"}}),
           satz({{1, "Ott,            x"}, {2, "Udo"}})});
    Listendruck& f = oeffnen();
    f.TxtÜberschrift->clear();
    f.TDruckenRandLinks->setText(QStringLiteral("2,5"));
    f.BefAuswahl_Click(1);
    f.befOk_Click();
    const QStringList t = gedruckt();
    ASSERT_EQ(t.size(), 4) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t[0], QStringLiteral("Hans, Müller, Berlin"));
    // The field's own leading blanks stand behind a comma too.
    EXPECT_EQ(t[1], QStringLiteral("Eva, Schmidt, Weg 1,"));
    // The empty street and town leave their commas behind, and of the twelve blanks after the
    // comma three remain.
    EXPECT_EQ(t[2], QStringLiteral("Udo, Ott,   x, ,"));
    EXPECT_TRUE(istVermerk(t[3]));
    // No heading line and no empty line below it.
    EXPECT_DOUBLE_EQ(druck.sichtbar()[0].y, 0.5);
    // The margin "2,5" prints at 0.2 cm: the print run takes its leading number, 2 mm.
    EXPECT_DOUBLE_EQ(druck.sichtbar()[0].x, 0.2);
}

TEST_F(ListenDruck, AMarginTooLargeToHoldIsNone)
{
    maske(QStringLiteral("Liste_Standard.msk"), QStringLiteral("{Nachname}"));
    laden(namen(1));
    // Values typed into the margin that are far too large or not a number at all.
    for (const QString& wert : testing_rz::grosseZahlen()) {
        SCOPED_TRACE(wert.left(12).toStdString());
        fenster.reset();
        druck.texte.clear();
        Listendruck& f = oeffnen();
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.TDruckenRandLinks->setFocus();
        f.TDruckenRandLinks->selectAll();
        // Typed as the user does, over the whole selected field.
        QTest::keyClicks(f.TDruckenRandLinks, wert);
        f.BefAuswahl_Click(1);
        f.befOk_Click();
        ASSERT_FALSE(druck.sichtbar().empty());
        // Only "1e308" is a number the margin holds: 1e308 mm gives an x above 1e306 cm; every
        // other value prints at 0 and stores "0".
        const bool zahl = wert == QLatin1String("1e308");
        if (zahl)
            EXPECT_GT(druck.sichtbar()[0].x, 1e306);
        else
            EXPECT_DOUBLE_EQ(druck.sichtbar()[0].x, 0);
        // Closing stores the margin as the number it is.
        f.Form_Unload();
        // The stored text uses the number format of CStr, so 1e308 comes back as "1E+308".
        EXPECT_EQ(einstellung("DruckenRandLinks"), zahl ? QStringLiteral("1E+308") : QStringLiteral("0"));
    }
    EXPECT_TRUE(skript.gezeigt().empty());
}

TEST_F(ListenDruck, PageEndEstimatesTheNextEntryByTheLastOne)
{
    // Three lines per entry: the page stays open while more than four lines
    // of "Ay" plus 0.5 cm remain below the position.
    maske(QStringLiteral("Liste_Standard.msk"), QStringLiteral("{Nachname}\r\nzwei\r\ndrei"));
    laden(namen(3));
    // After the blank (0.5) and the first entry (2.0): 4 * 0.5 + 2.0 + 0.5 = 4.5.
    for (const auto& [hoehe, jobs] : {std::pair{4.5, 3}, std::pair{4.51, 2}}) {
        // The counter is reset so each height counts only its own run.
        druck.beendeteJobs = 0;
        druck.bereich = {19.0, hoehe};
        fenster.reset();
        Listendruck& f = oeffnen();
        f.TxtÜberschrift->clear();
        f.BefAuswahl_Click(1);
        f.befOk_Click();
        EXPECT_EQ(druck.beendeteJobs, jobs) << hoehe;
    }
}

TEST_F(ListenDruck, OneAddressPerPageAndConfirmation)
{
    maske(QStringLiteral("Liste_Standard.msk"), QStringLiteral("{Nachname}"));
    laden(namen(3));
    Listendruck& f = oeffnen();
    f.TxtÜberschrift->setText(QStringLiteral("Kunden"));
    f.ODruckenSeiteProAdr->setChecked(true);
    f.ODruckenWaitForPage->setChecked(true);
    f.BefAuswahl_Click(1);
    for (int i = 0; i < 3; ++i)
        skript.meldung(plat::vbOK);
    f.befOk_Click();
    EXPECT_EQ(druck.beendeteJobs, 3);
    // With one address per page there is no heading, so no text holds "Seite", and each of the
    // three pages has its entry and its footer.
    EXPECT_EQ(gedruckt().filter(QStringLiteral("Seite")), QStringList());
    EXPECT_EQ(gedruckt().size(), 6);
    ASSERT_EQ(skript.gezeigt().size(), 3u);
    for (const auto& g : skript.gezeigt()) {
        // Each address page is asked for as page 1 of the heading, since each starts a job of its
        // own.
        EXPECT_EQ(g.text, QStringLiteral("Drucke jetzt Seite 1 von »Kunden«."));
        EXPECT_EQ(g.titel, QStringLiteral("Ruradizo-Ausdruck"));
        EXPECT_EQ(g.stil, 65);
    }
    // The page questions come without any tone.
    EXPECT_TRUE(toene.arten.empty());
}

TEST_F(ListenDruck, CancelAtAPageQuestionPrintsNothingMoreAndOpensNoJob)
{
    maske(QStringLiteral("Liste_Standard.msk"), QStringLiteral("{Nachname}"));
    laden(namen(10));
    druck.bereich = {19.0, 5.0};
    Listendruck& f = oeffnen();
    f.TxtÜberschrift->setText(QStringLiteral("Kunden"));
    f.ODruckenWaitForPage->setChecked(true);
    f.BefAuswahl_Click(1);
    f.show();
    skript.meldung(plat::vbOK);
    skript.meldung(plat::vbCancel);
    f.befOk_Click();
    EXPECT_EQ(skript.meldungen(), (QStringList{QStringLiteral("Drucke jetzt Seite 1 von »Kunden«."),
                                               QStringLiteral("Drucke jetzt Seite 2 von »Kunden«.")}));
    // The first page whole; of the second neither heading nor footer.
    EXPECT_EQ(druck.seiten, 1);
    // Cancel at the second question opens no job for that page, so only the first job is finished
    // and no document is left open.
    EXPECT_EQ(druck.beendeteJobs, 1);
    EXPECT_FALSE(druck.docOffen());
    const QStringList t = gedruckt();
    ASSERT_EQ(t.size(), 6) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t[0], QStringLiteral("Kunden, Seite 1"));
    EXPECT_TRUE(istVermerk(t[5]));
    EXPECT_EQ(f.SeitenZaehler, 1);
    // The run marks itself as cancelled and still hides the window.
    EXPECT_TRUE(f.DruckAbgebrochen);
    EXPECT_FALSE(f.isVisible());
}

// Into PDF files, one address a page: Cancel at the first question leaves no
// file, Cancel at the second only the first page's.
TEST_F(ListenDruck, CancelAtAPageQuestionWritesNoPdfForIt)
{
    ASSERT_TRUE(testing_rz::pdfWerkzeugDa()) << "pdftotext missing: run scripts/setup";
    maske(QStringLiteral("Liste_Standard.msk"), QStringLiteral("{Nachname}"));
    laden(namen(3));
    for (const int abbrechenBei : {1, 2}) {
        SCOPED_TRACE(abbrechenBei);
        const QString pdf = prog(QStringLiteral("liste%1.pdf").arg(abbrechenBei));
        {
            testing_rz::PdfDruck pdfDruck(pdf, druck);
            fenster.reset();
            Listendruck& f = oeffnen();
            f.ODruckenSeiteProAdr->setChecked(true);
            f.ODruckenWaitForPage->setChecked(true);
            f.BefAuswahl_Click(1);
            for (int i = 1; i < abbrechenBei; ++i)
                skript.meldung(plat::vbOK);
            skript.meldung(plat::vbCancel);
            f.befOk_Click();
            EXPECT_FALSE(pdfDruck.qt.docOffen());
        }
        // The name a second job's file would take; no second file may be written after Cancel.
        const QString zweite = prog(QStringLiteral("liste%1-2.pdf").arg(abbrechenBei));
        EXPECT_FALSE(QFile::exists(zweite));
        if (abbrechenBei == 1) {
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        // Only "Karte 1" may be in the file: one "Karte", the word "1", no "2".
        const QStringList woerter = testing_rz::pdfTexte(testing_rz::pdfWoerter(pdf));
        // "Karte 1" alone.
        EXPECT_EQ(woerter.count(QStringLiteral("Karte")), 1) << woerter.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(woerter.contains(QStringLiteral("1")));
        EXPECT_FALSE(woerter.contains(QStringLiteral("2")));
    }
}

TEST_F(ListenDruck, MaskFontFromMaskenIni)
{
    maske(QStringLiteral("Liste_Standard.msk"), QStringLiteral("{Nachname}"));
    // The font is stored under the mask's name in lower case: family, size, bold, italic,
    // underline and color, with -1 for on and 0 for off.
    schreiben(prog(QStringLiteral("Masken.Ini")), "[MaskenFonts]\r\nliste_standard=Courier New;9;-1;0;-1;255;\r\n");
    laden(namen(1));
    Listendruck& f = oeffnen();
    f.TxtÜberschrift->clear();
    f.befOk_Click();
    const auto texte = druck.sichtbar();
    // With the heading cleared, one entry and the footer are all that print.
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_EQ(texte[0].schrift.family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(texte[0].schrift.pointSizeF(), 9);
    EXPECT_TRUE(texte[0].schrift.bold());
    EXPECT_TRUE(texte[0].schrift.underline());
    EXPECT_FALSE(texte[0].schrift.italic());
    // The color value from the settings file reaches the printed text unchanged.
    EXPECT_EQ(texte[0].farbe, 255);
}

TEST_F(ListenDruck, APrinterFailureIsReportedAndAbortLeavesNothingOpen)
{
    maske(QStringLiteral("Liste_Standard.msk"), QStringLiteral("{Nachname}"));
    laden(namen(3));
    Listendruck& f = oeffnen();
    f.BefAuswahl_Click(1);
    f.show();
    int fehler = 0;
    // The third text call is "Karte 2" and throws. With the counter past 3 the retry of that entry
    // succeeds, so heading, three entries and footer all print in one job.
    druck.stoerung = [&](const QString& was) {
        if (was == QLatin1String("Text") && ++fehler == 3)
            throw plat::RtError(482, QStringLiteral("Druckerfehler"));
    };
    // Retry prints the failing entry once more and goes on.
    skript.meldung(plat::vbRetry);
    f.befOk_Click();
    EXPECT_EQ(druck.beendeteJobs, 1);
    const QStringList t = gedruckt();
    ASSERT_EQ(t.size(), 5) << t.join(QLatin1Char('|')).toStdString();
    // The heading falls back to the description when none is typed.
    EXPECT_EQ(t.mid(0, 4), (QStringList{"Ruradizo, Seite 1", "Karte 1", "Karte 2", "Karte 3"}));
    EXPECT_FALSE(f.isVisible());
    // Abort ends the run at once.
    skript.meldung(plat::vbAbort);
    fehler = 0;
    // Now every text from the third one on fails, so the Abort answer is the one that ends the
    // run.
    druck.stoerung = [&](const QString& was) {
        if (was == QLatin1String("Text") && ++fehler >= 3)
            throw plat::RtError(482, QStringLiteral("Druckerfehler"));
    };
    fenster.reset();
    Listendruck& g = oeffnen();
    g.BefAuswahl_Click(1);
    g.show();
    g.befOk_Click();
    ASSERT_EQ(skript.meldungen().size(), 2);
    // The second message is the print error; the first was the page of the run before.
    EXPECT_TRUE(skript.meldungen()[1].contains(QStringLiteral("Es ist ein Fehler beim Drucken aufgetreten.")))
        << skript.meldungen()[1].toStdString();
    EXPECT_TRUE(g.isVisible());
    EXPECT_FALSE(druck.docOffen());
    // Abort cancels the open document, counted once, and leaves the window open with progress bar
    // and cursor reset.
    EXPECT_EQ(druck.abgebrochen, 1);
    EXPECT_FALSE(g.ProgressBar->isVisible());
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
}

// --- Preview ---

TEST_F(ListenDruck, PreviewShowsTheFilledMaskUncleaned)
{
    maske(QStringLiteral("Liste_Standard.msk"), QStringLiteral("{Vorname}, {Straße}, {Ort}"));
    laden({satz({{1, "A"}, {2, "Hans"}, {5, "Berlin"}}), satz({{1, "B"}})}, 0);
    Listendruck& f = oeffnen();
    f.setListIndex(0);
    skript.meldung(plat::vbOK);
    f.Liste_DblClick();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    // The preview fills the mask without cleaning: the empty street leaves ", , " in the text.
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("Hans, , Berlin"));
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizo-Vorschau"));
    EXPECT_EQ(skript.gezeigt()[0].stil, 64);
    // The preview changes no marks and prints nothing.
    EXPECT_EQ(markiert(), std::vector<int>{0});
    EXPECT_EQ(druck.seiten, 0);
}

// --- The personal sheet ---

TEST_F(ListenDruck, PersonalSheetPrintsOnlyTheCurrentAddressThroughItsMask)
{
    const QString daten = testing_rz::programmOrdner();
    for (const char* name : {"Liste_Standard.msk", "Personenbogen.msk"})
        ASSERT_TRUE(QFile::copy(daten + QLatin1Char('/') + QLatin1String(name), prog(QLatin1String(name)))) << name;
    // Three thousand cards with the current one at index 1234; its field 23 holds the card number
    // shown.
    QStringList karten = namen(3000);
    karten[1234] = satz({{1, "Müller"}, {2, "Anna"}, {3, "Hauptstraße 1"}, {4, "12345"}, {5, "Berlin"},
                         {21, "Frau"}, {23, "1235"}});
    laden(karten, 1234);
    // programmFenster is shared program state: the sheet window is installed only for this call
    // and removed again after it.
    programmFenster().Personenbogen = PersonenbogenZeigen;
    EXPECT_TRUE(fensterZeigen(&ProgrammFenster::Personenbogen, *m));
    programmFenster().Personenbogen = nullptr;

    EXPECT_EQ(druck.beendeteJobs, 1);
    // One page of its own, without a heading line: the sheet's lines and the
    // footer.
    const QStringList t = gedruckt();
    ASSERT_GE(t.size(), 5) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.mid(0, 3), (QStringList{"Frau Anna Müller", "Hauptstraße 1", "12345 Berlin"}));
    EXPECT_TRUE(t.contains(QStringLiteral("Karte Nr. 1235, erstellt am , geändert am ")));
    EXPECT_TRUE(istVermerk(t.last()));
    // Only the current card is printed, not any of the other 2999.
    EXPECT_EQ(t.filter(QStringLiteral("Karte Nr.")).size(), 1);
    // The choice of the mask is remembered like any other.
    EXPECT_EQ(einstellung("DruckMaske"), QStringLiteral("Personenbogen"));
    // The margin stored is the default of 1 mm.
    EXPECT_EQ(einstellung("DruckenRandLinks"), QStringLiteral("1"));
    EXPECT_TRUE(skript.gezeigt().empty());
}

// --- The extract file ---

TEST_F(ListenDruck, ExtractHoldsTheMarkedRowsInListOrder)
{
    QStringList karten = namen(9);
    karten[5] = satz({{1, "Ohne Anrede"}});
    // The record must begin with a blank, so the check below sees it written with that blank
    // unchanged.
    ASSERT_TRUE(karten[5].startsWith(QLatin1Char(' ')));
    m->Buch().DateiBeschreiben(QStringLiteral("Kunden 1998"));
    laden(karten, 7);
    Listendruck& f = oeffnen();
    f.show();
    // Rows 2 and 5 are marked next to row 7, marked at opening, so the extract takes three rows.
    f.setSelected(2, true);
    f.setSelected(5, true);
    const QString pfad = prog(QStringLiteral("Auszug.Dat"));
    // Old content longer than the extract: the file must end where the extract ends.
    schreiben(pfad, "alter Inhalt, viel länger als der neue Auszug es je sein wird\r\n");
    dialog.antworten.push_back(pfad);
    f.Bef2Datei_Click();

    ASSERT_EQ(dialog.aufrufe.size(), 1u);
    EXPECT_EQ(dialog.aufrufe[0].Bezeichnung, QStringLiteral("Auszug.Dat"));
    EXPECT_EQ(dialog.aufrufe[0].Kürzel, QStringLiteral("Dat"));
    EXPECT_TRUE(dialog.aufrufe[0].Speichern);
    EXPECT_FALSE(dialog.aufrufe[0].Laden);
    const QByteArray erwartet = plat::toAnsi(QStringLiteral("..Auszug aus Kunden 1998\r\n") + karten[2]
                                             + QStringLiteral("\r\n") + karten[5] + QStringLiteral("\r\n")
                                             + karten[7] + QStringLiteral("\r\n"));
    // The first line is ".." and "Auszug aus " with the description, then each marked record in
    // list order, each ending in CR LF, in ANSI.
    EXPECT_EQ(lesen(pfad), erwartet);
    EXPECT_FALSE(f.isVisible());
    // The extract leaves the address book unchanged and unmarked as modified.
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    EXPECT_EQ(m->ListCount(), 9);
}

TEST_F(ListenDruck, ExtractCancelledOrEmpty)
{
    laden(namen(3), 1);
    Listendruck& f = oeffnen();
    f.show();
    dialog.antworten.push_back(QString());
    f.Bef2Datei_Click();
    // An empty answer cancels: the window stays and no file is written.
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(QFile::exists(prog(QStringLiteral("Auszug.Dat"))));

    // Marks taken away by hand after the selection: only the first line.
    f.setSelected(1, false);
    const QString pfad = prog(QStringLiteral("Leer.Dat"));
    dialog.antworten.push_back(pfad);
    f.Bef2Datei_Click();
    // With no row marked, the extract holds its first line alone.
    EXPECT_EQ(lesen(pfad), QByteArray("..Auszug aus Ruradizo\r\n"));
}

TEST_F(ListenDruck, TheExtractNeverReplacesTheOpenAddressFile)
{
    const QByteArray datei = "..Kunden\r\nR\tEins\r\nR\tZwei\r\nR\tDrei\r\n";
    schreiben(prog(QStringLiteral("ruradizo.dat")), datei);
    // The user name is stored in the shared settings before the file is loaded.
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    m->Buch().AdressDateiPfadSetzen(prog(QStringLiteral("ruradizo.dat")));
    m->DateiLaden();
    ASSERT_EQ(m->ListCount(), 3);
    QDir ordner(prog(QString()));
    ASSERT_TRUE(ordner.mkdir(QStringLiteral("daten")));
    ASSERT_TRUE(QFile::link(prog(QStringLiteral("ruradizo.dat")), prog(QStringLiteral("Verweis.Dat"))));
    ASSERT_TRUE(QFile::link(prog(QString()), prog(QStringLiteral("Ordnerverweis"))));
    std::error_code fehler;
    std::filesystem::create_hard_link(QFile::encodeName(prog(QStringLiteral("ruradizo.dat"))).toStdString(),
                                      QFile::encodeName(prog(QStringLiteral("Zweitname.Dat"))).toStdString(), fehler);
    ASSERT_FALSE(fehler) << fehler.message();

    QString rueckwaerts = prog(QStringLiteral("Ruradizo.Dat"));
    rueckwaerts.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Other names for the open file: another case, backslashes, a relative path, a ".." detour, a
    // link to the file, a path through a link to its folder and a second hard link. Each must be
    // refused.
    const QString namen[] = {
        prog(QStringLiteral("RURADIZO.DAT")),
        rueckwaerts,
        QDir::current().relativeFilePath(prog(QStringLiteral("ruradizo.dat"))),
        prog(QStringLiteral("daten/../ruradizo.dat")),
        prog(QStringLiteral("Verweis.Dat")),
        prog(QStringLiteral("ordnerverweis/RURADIZO.dat")),
        prog(QStringLiteral("Zweitname.Dat")),
    };
    Listendruck& f = oeffnen();
    f.show();
    for (int i = 0; i < 3; ++i)
        f.setSelected(i, i == 1);
    for (const QString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        // Cleared per name so the one message counted is this name's.
        skript.leeren();
        dialog.antworten.push_back(name);
        skript.meldung(plat::vbOK);
        f.Bef2Datei_Click();
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        EXPECT_EQ(skript.gezeigt()[0].text,
                  QStringLiteral("»") + name
                      + QStringLiteral("« ist die geöffnete Adressdatei. Der Auszug darf sie nicht ersetzen, sonst "
                                       "gingen alle nicht markierten Ruradizo verloren.\r\rBitte wählen Sie einen "
                                       "anderen Dateinamen."));
        EXPECT_EQ(skript.gezeigt()[0].stil, plat::vbOKOnly + plat::vbExclamation);
        // The open file keeps its bytes after each refusal.
        EXPECT_EQ(lesen(prog(QStringLiteral("ruradizo.dat"))), datei);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
    }

    // A file of the same name in another folder is another file.
    skript.leeren();
    // Same file name in the daten folder: this is another file and the extract is written there
    // without a message.
    dialog.antworten.push_back(prog(QStringLiteral("daten/ruradizo.dat")));
    f.Bef2Datei_Click();
    EXPECT_TRUE(skript.gezeigt().empty());
    EXPECT_EQ(lesen(prog(QStringLiteral("daten/ruradizo.dat"))), QByteArray("..Auszug aus Kunden\r\nR\tZwei\r\n"));
    EXPECT_EQ(lesen(prog(QStringLiteral("ruradizo.dat"))), datei);
    EXPECT_EQ(m->ListCount(), 3);
}

TEST_F(ListenDruck, AFailedExtractLeavesTheOldFileWholeAndTheWindowOpen)
{
    laden(namen(3), 1);
    Listendruck& f = oeffnen();
    f.show();
    const QString pfad = prog(QStringLiteral("Auszug.Dat"));
    schreiben(pfad, "..alt\r\nKarte\r\n");
    plat::setSchreibStoerung(plat::SchreibStoerung::Schreiben, QStringLiteral("Auszug.Dat"), 5);
    dialog.antworten.push_back(pfad);
    // Abort answers the save error; the old file must keep its content and the window stay open.
    skript.meldung(plat::vbAbort);
    f.Bef2Datei_Click();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Es ist ein Fehler beim Speichern der Adressliste aufgetreten.")))
        << skript.meldungen()[0].toStdString();
    EXPECT_EQ(lesen(pfad), QByteArray("..alt\r\nKarte\r\n"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
}

} // namespace

TEST_F(ListenDruck, AnExtractOverAFileThatAKilledSaveLeftTakesItBackFirst)
{
    // Auszug.Dat (with a second name) was being saved when the save was
    // killed. The extract chosen over it first puts its old version back
    // and says so, then replaces it whole: no mixture is ever written on.
    laden(namen(3), 1);
    Listendruck& f = oeffnen();
    f.show();
    const QString pfad = prog(QStringLiteral("Auszug.Dat"));
    // The killed save leaves Auszug.Dat with 300 old cards, reachable under a second name as well,
    // and a pending new version.
    ASSERT_TRUE(testing_rz::schreibenGetoetet(pfad, testing_rz::vieleKarten("..alt", "Alt", 300),
                                              prog(QStringLiteral("Zweitname.txt")), "..neu\r\nR\tNeu\r\n"));
    dialog.antworten.push_back(pfad);
    skript.meldung(plat::vbOK);
    // Bef2Datei first takes the old version back and reports it in one message, answered OK,
    // before the extract is written.
    f.Bef2Datei_Click();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("mitten im Schreiben abgebrochen")))
        << skript.meldungen()[0].toStdString();
    const QByteArray auszug = lesen(pfad);
    EXPECT_TRUE(auszug.startsWith("..Auszug aus ")) << auszug.left(40).toStdString();
    // The second name reads the same bytes as the extract, so the extract was written into the
    // same file the killed save had used.
    EXPECT_EQ(lesen(prog(QStringLiteral("Zweitname.txt"))), auszug);
    // No journal of the killed save is left once it has been taken back.
    EXPECT_FALSE(QFile::exists(prog(QStringLiteral(".Auszug.Dat.rz-journal"))));
    EXPECT_FALSE(f.isVisible());
}
