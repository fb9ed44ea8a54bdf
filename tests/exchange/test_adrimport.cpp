// The list import: the lines of a text file become preview rows, the rows
// kept become new cards at the end of the address list.
#include "addressbook/adressbuch.h"
#include "addressbook/fenster_fixture.h"
#include "addressbook/fensterkanal.h"
#include "support/zu_trennern.h"
#include "common/ini.h"
#include "exchange/adrimport.h"
#include "platform/cursor.h"
#include "platform/zufall.h"
#include "support/tinte.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The date the test clock gives; every preview row carries it in fields 15 and 16.
const QString HEUTE = QStringLiteral("12.12.2026");

// The 24 fields of an imported line.
AdressFelder felderDerZeile(const QString& vorschau)
{
    // Imported lines are stored as TAB plus preview text, so prepending one TAB lets SatzFelder
    // number the preview's fields the way it numbers a card's, with the name in field 1.
    return SatzFelder(QLatin1Char('\t') + vorschau);
}

} // namespace

// The preview lines carry today's date: the test environment's clock.
class ImportZeile : public Umgebung {};

TEST_F(ImportZeile, ValuesGoToNameStreetPostCodeTownPhoneAndRemarks)
{
    // Values are taken in order: the first is the name (1) and the second the street (3). The
    // third is split into post code (4) and town (5), the fourth is the phone (7) and the fifth
    // the remarks (11).
    struct Fall {
        const char* zeile;
        const char* trenner;
        std::map<int, const char*> felder; // every other field but 15, 16 empty
    } const faelle[] = {
        {"Meier;Hauptstr. 5;12345 Berlin;030 1234;Kunde", ";",
         {{1, "Meier"}, {3, "Hauptstr. 5"}, {4, "12345"}, {5, "Berlin"}, {7, "030 1234"}, {11, "Kunde"}}},
        // Empty columns and leading separators vanish; the values move up.
        {"Meier;;Hauptstr. 5;12345 Berlin", ";", {{1, "Meier"}, {3, "Hauptstr. 5"}, {4, "12345"}, {5, "Berlin"}}},
        {";;Meier;Hauptstr. 5", ";", {{1, "Meier"}, {3, "Hauptstr. 5"}}},
        // Only a leading number is a post code; its town loses the blanks.
        {"A;B;D-12345 Berlin", ";", {{1, "A"}, {3, "B"}, {5, "D-12345 Berlin"}}},
        {"A;B;1234 Wien", ";", {{1, "A"}, {3, "B"}, {4, "1234 "}, {5, "Wien"}}},
        {"A;B;12345", ";", {{1, "A"}, {3, "B"}, {4, "12345"}}},
        {"A;B;12345    Köln", ";", {{1, "A"}, {3, "B"}, {4, "12345"}, {5, "Köln"}}},
        {"A;B;00000 Nirgendwo", ";", {{1, "A"}, {3, "B"}, {5, "00000 Nirgendwo"}}},
        // One pair of enclosing quotes goes; a quote inside stays.
        {"\"Meier\";\"Haupt\"str\";\"\"", ";", {{1, "Meier"}, {3, "Haupt\"str"}}},
        {"\"\"Meier\"\"", ";", {{1, "\"Meier\""}}},
        // From the sixth value on nothing is taken.
        {"a;b;c;d;e;f;g", ";", {{1, "a"}, {3, "b"}, {5, "c"}, {7, "d"}, {11, "e"}}},
        {"", ";", {}},
        {"Meier\tHauptstr. 5\t12345 Berlin", "\t", {{1, "Meier"}, {3, "Hauptstr. 5"}, {4, "12345"}, {5, "Berlin"}}},
        {"Meier,Hauptstr. 5", ",", {{1, "Meier"}, {3, "Hauptstr. 5"}}},
        // DOS umlaut codes, read as Windows text, become the letters.
        {"M\u201Eh\u201D\u0081r\u00E1;\u017D\u2122\u0161", ";", {{1, "Mähöürß"}, {3, "ÄÖÜ"}}},
    };
    for (const Fall& f : faelle) {
        // Only the first character of the separator text is passed.
        const QString zeile = ImportVorschauZeile(QString::fromUtf8(f.zeile), QString::fromUtf8(f.trenner)[0]);
        SCOPED_TRACE(f.zeile);
        // Every line, even an empty one, becomes 23 TABs with nothing after the final one, so the
        // card keeps its field count.
        EXPECT_EQ(zeile.count(QLatin1Char('\t')), 23);
        EXPECT_TRUE(zeile.endsWith(QLatin1Char('\t')));
        const AdressFelder felder = felderDerZeile(zeile);
        for (int i = 0; i < AnzahlFelder; ++i) {
            QString soll;
            // Fields 15 and 16 hold today's date whatever the line held; every field not listed in
            // the case must be empty.
            if (i == 15 || i == 16)
                soll = HEUTE;
            else if (auto it = f.felder.find(i); it != f.felder.end())
                soll = QString::fromUtf8(it->second);
            EXPECT_EQ(felder[i], soll) << "field " << i;
        }
    }
}

TEST_F(ImportZeile, AValueThatWouldBreakTheCardIsCleanedLikeEveryStoredField)
{
    // With TAB as separator a ";" stays inside a value, and a lone LF stays
    // inside a line; either would shift the card's fields when the address
    // file is read again.
    const QString zeile = ImportVorschauZeile(QStringLiteral("Meier; Schulz\tHauptstr. 5\tBerlin\nMitte"),
                                              QLatin1Char('\t'));
    EXPECT_EQ(zeile.count(QLatin1Char('\t')), 23);
    // Inside a value the ";" has turned into "," and the lone LF into CR LF.
    const AdressFelder felder = felderDerZeile(zeile);
    EXPECT_EQ(felder[1], QStringLiteral("Meier, Schulz"));
    EXPECT_EQ(felder[5], QStringLiteral("Berlin\r\nMitte"));

    // Packs the line into address file bytes and parses them again: exactly one line must come
    // back, the town keeps its line break and the date stays in field 15, so no field has moved.
    const Adressdatei::Inhalt wieder =
        Adressdatei::zerlegen(Adressdatei::bytes(QStringLiteral("Ruradizo"), {QLatin1Char('\t') + zeile}));
    ASSERT_EQ(wieder.zeilen.size(), 1);
    EXPECT_EQ(SatzFelder(wieder.zeilen[0])[5], QStringLiteral("Berlin\r\nMitte"));
    EXPECT_EQ(SatzFelder(wieder.zeilen[0])[15], HEUTE);
}

TEST_F(ImportZeile, SeparatorFromTheComboText)
{
    // Only "{Tab}" and "{LF}", spelled exactly so, are named separators. An empty text gives ";"
    // and any other text its first character, so "{tab}" gives "{".
    const std::pair<const char*, char> faelle[] = {
        {"{Tab}", '\t'}, {"{LF}", '\n'}, {"", ';'}, {";", ';'}, {",;", ','}, {"|", '|'}, {"{tab}", '{'},
    };
    for (const auto& [text, zeichen] : faelle)
        EXPECT_EQ(ImportTrennzeichen(QString::fromUtf8(text)), QLatin1Char(zeichen)) << text;
}

TEST_F(ImportZeile, LinesEndAtCrOrCrLfAndALoneLfStaysInside)
{
    // Lines end at CR LF or a lone CR, a final line break adds no empty line, and a lone LF stays
    // inside: "a\rb\nc\r\n" gives "a" and "b\nc". An empty file gives no lines, while a bare CR LF
    // gives one empty line.
    const std::pair<QByteArray, QStringList> faelle[] = {
        {"", {}},
        {"\r\n", {QString()}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb\nc\r\n", {"a", "b\nc"}},
        {"\xe4\r\n", {QStringLiteral("ä")}},
    };
    for (const auto& [bytes, zeilen] : faelle)
        EXPECT_EQ(ImportDateiZeilen(plat::fromAnsi(bytes)), zeilen) << bytes.toStdString();
}

// Fixture around the import window: FensterTest supplies the main window m, the scripted dialogs
// in skript and the file helpers, and each test gets a fresh AdrImport built on m.
class AdrImportTest : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // No progress texts unless a test asks for them.
        plat::setZufall([] { return 0.0; });
        // Built after the base SetUp because the window is constructed from the main window m.
        fenster = std::make_unique<AdrImport>(*m);
    }
    void TearDown() override
    {
        // Destroyed first, while the main window it was built on still exists, and before the
        // random source is reset.
        fenster.reset();
        plat::setZufall(nullptr);
        FensterTest::TearDown();
    }

    // Chooses the file in the scripted dialog and reads it.
    void lesen(const QByteArray& inhalt, const char* trenner = ";")
    {
        // Writes the file, sets the separator text the window will read, queues the file name for
        // the next file dialog, and presses the file button, which reads the file at once.
        schreiben(prog(QStringLiteral("import.txt")), inhalt);
        fenster->kombiTrenn->setEditText(QString::fromUtf8(trenner));
        skript.datei(prog(QStringLiteral("import.txt")));
        fenster->befDatei_Click();
    }
    QStringList vorschau() const
    {
        QStringList z;
        for (int i = 0; i < fenster->Liste->count(); ++i)
            z << fenster->Liste->item(i)->text();
        return z;
    }
    QString name(int zeile) const { return SatzFelder(m->Buch().Adressen()->zeile(zeile))[1]; }
    static QByteArray zeilen(int anzahl, const char* wort = "Import")
    {
        QByteArray b;
        for (int i = 1; i <= anzahl; ++i)
            b += QByteArray(wort) + ' ' + QByteArray::number(i) + ";Weg " + QByteArray::number(i) + "\r\n";
        return b;
    }

    std::unique_ptr<AdrImport> fenster;
};

TEST_F(AdrImportTest, OpensWithTheDefaultSeparatorAnEmptyPreviewAndNoImport)
{
    // A fresh window offers three separators with ";" shown, and its hint has no count and no full
    // stop.
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Ruradizoimport"));
    EXPECT_EQ(fenster->kombiTrenn->currentText(), QStringLiteral(";"));
    ASSERT_EQ(fenster->kombiTrenn->count(), 3);
    EXPECT_EQ(fenster->kombiTrenn->itemText(1), QStringLiteral("{Tab}"));
    EXPECT_EQ(fenster->kombiTrenn->itemText(2), QStringLiteral("{LF}"));
    EXPECT_EQ(fenster->Liste->count(), 0);
    EXPECT_FALSE(fenster->befImport->isEnabled());
    EXPECT_EQ(fenster->bez3->text(), QStringLiteral("Prüfen Sie, ob die Ruradizo ok sind"));
    EXPECT_EQ(fenster->PanelText(QStringLiteral("Status")), QStringLiteral("Status"));
}

TEST_F(AdrImportTest, ReadingFillsThePreviewAndSaysHowManyRows)
{
    // Three lines, the middle one empty, make three rows; the quotes around "Schulz" are removed.
    lesen("Meier;Hauptstr. 5;12345 Berlin\r\n\r\n\"Schulz\";Weg 1\r\n");
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].art, QStringLiteral("Datei"));
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Wähle Sie ein Datei zum Ruradizoimport"));
    const QStringList z = vorschau();
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(felderDerZeile(z[0])[5], QStringLiteral("Berlin"));
    // The empty line gives a row with only the two dates.
    EXPECT_EQ(z[1], QString(14, QLatin1Char('\t')) + HEUTE + QLatin1Char('\t') + HEUTE + QString(8, QLatin1Char('\t')));
    EXPECT_EQ(felderDerZeile(z[2])[1], QStringLiteral("Schulz"));
    // When there are rows, the hint gives their count and ends with a full stop, and the status
    // panel repeats it.
    EXPECT_EQ(fenster->bez3->text(), QStringLiteral("Prüfen Sie, ob die 3 Ruradizo ok sind."));
    EXPECT_EQ(fenster->PanelText(QStringLiteral("Status")), fenster->bez3->text());
    EXPECT_TRUE(fenster->befImport->isEnabled());
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);

    // Reading again replaces the preview.
    lesen("Neu\r\n");
    EXPECT_EQ(vorschau().size(), 1);
    EXPECT_EQ(fenster->bez3->text(), QStringLiteral("Prüfen Sie, ob die 1 Ruradizo ok sind."));
}

TEST_F(AdrImportTest, UmlautsOfWindowsAndOfDosFiles)
{
    // Windows-1252: ü ß ö; DOS code page: ä ö ü ß Ä Ö Ü.
    lesen("M\xfcller;Stra\xdf" "e 1;12345 K\xf6ln\r\n"
          "\x84\x94\x81\xe1;\x8e\x99\x9a\r\n");
    const QStringList z = vorschau();
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(felderDerZeile(z[0])[1], QStringLiteral("Müller"));
    EXPECT_EQ(felderDerZeile(z[0])[3], QStringLiteral("Straße 1"));
    EXPECT_EQ(felderDerZeile(z[0])[5], QStringLiteral("Köln"));
    EXPECT_EQ(felderDerZeile(z[1])[1], QStringLiteral("äöüß"));
    EXPECT_EQ(felderDerZeile(z[1])[3], QStringLiteral("ÄÖÜ"));
}

TEST_F(AdrImportTest, SeparatorsOfTheCombo)
{
    // With TAB as separator the ";" stays in the street as a ",", and "12345 Berlin" still splits
    // into post code and town.
    lesen("Meier\tHauptstr. 5;Hinterhaus\t12345 Berlin\r\n", "{Tab}");
    ASSERT_EQ(vorschau().size(), 1);
    EXPECT_EQ(felderDerZeile(vorschau()[0])[3], QStringLiteral("Hauptstr. 5,Hinterhaus"));
    EXPECT_EQ(felderDerZeile(vorschau()[0])[4], QStringLiteral("12345"));

    // A file that ends its values with line feeds, one address a CR LF line.
    lesen("Meier\nHauptstr. 5\n12345 Berlin\r\nSchulz\nWeg 1\r\n", "{LF}");
    ASSERT_EQ(vorschau().size(), 2);
    EXPECT_EQ(felderDerZeile(vorschau()[0])[5], QStringLiteral("Berlin"));
    EXPECT_EQ(felderDerZeile(vorschau()[1])[3], QStringLiteral("Weg 1"));

    // An empty text means ";"; of a longer text the first character counts.
    lesen("Meier;Weg 1\r\n", "");
    EXPECT_EQ(felderDerZeile(vorschau()[0])[3], QStringLiteral("Weg 1"));
    // "|;" uses "|", so the ";" belongs to the value and becomes ",".
    lesen("Meier|Weg 1;2\r\n", "|;");
    EXPECT_EQ(felderDerZeile(vorschau()[0])[3], QStringLiteral("Weg 1,2"));
}

TEST_F(AdrImportTest, AFileWithoutLinesOrThatCannotBeReadGivesNoRows)
{
    lesen("Meier\r\n");
    ASSERT_EQ(vorschau().size(), 1);
    // An empty file clears the earlier row, reports that nothing was found in both the hint and
    // the status panel, and disables the import.
    lesen("");
    EXPECT_EQ(vorschau().size(), 0);
    EXPECT_EQ(fenster->bez3->text(), QStringLiteral("Keine Ruradizo gefunden!"));
    EXPECT_EQ(fenster->PanelText(QStringLiteral("Status")), QStringLiteral("Keine Ruradizo gefunden!"));
    EXPECT_FALSE(fenster->befImport->isEnabled());

    lesen("Meier\r\n");
    // A file that does not exist behaves like an empty one and brings up no message box.
    skript.datei(prog(QStringLiteral("fehlt.txt")));
    fenster->befDatei_Click();
    EXPECT_EQ(vorschau().size(), 0);
    EXPECT_EQ(fenster->bez3->text(), QStringLiteral("Keine Ruradizo gefunden!"));
    EXPECT_FALSE(fenster->befImport->isEnabled());
    // No box but the file dialogs.
    for (const auto& g : skript.gezeigt())
        EXPECT_EQ(g.art, QStringLiteral("Datei"));
}

TEST_F(AdrImportTest, CancellingTheFileDialogChangesNothing)
{
    lesen("Meier\r\nSchulz\r\n");
    // std::nullopt makes the scripted dialog return as cancelled, so the earlier preview, hint and
    // button stay as they were.
    skript.datei(std::nullopt);
    fenster->befDatei_Click();
    EXPECT_EQ(vorschau().size(), 2);
    EXPECT_EQ(fenster->bez3->text(), QStringLiteral("Prüfen Sie, ob die 2 Ruradizo ok sind."));
    EXPECT_TRUE(fenster->befImport->isEnabled());
}

TEST_F(AdrImportTest, ProgressIsShownOnSomeRowsOnly)
{
    // The status panel as each random number is drawn, one a row; rows 1
    // and 3 draw a high one.
    QStringList gesehen;
    // Counts the draws so that odd draws return 0.96 and even draws 0.5.
    int n = 0;
    plat::setZufall([&] {
        // Records the status text at the moment of each draw, that is, what the rows before it
        // have shown.
        gesehen << fenster->PanelText(QStringLiteral("Status"));
        return ++n % 2 == 1 ? 0.96 : 0.5;
    });
    lesen(zeilen(4));
    // A high draw on row k puts k into the status: row 1 shows 1, row 2 (0.5) leaves it, and row 3
    // shows 3. Before any row the status says none were read.
    EXPECT_EQ(gesehen, QStringList({"Keine Ruradizo gelesen...", "1 Ruradizo gelesen...", "1 Ruradizo gelesen...",
                                    "3 Ruradizo gelesen..."}));
    gesehen.clear();
    n = 0;
    // Importing draws once per row in the same way, starting from the hint left by reading.
    fenster->befImport_Click();
    EXPECT_EQ(gesehen, QStringList({"Prüfen Sie, ob die 4 Ruradizo ok sind.", "1 Ruradizo übernommen...",
                                    "1 Ruradizo übernommen...", "3 Ruradizo übernommen..."}));
}

TEST_F(AdrImportTest, DeleteRemovesTheSelectedRow)
{
    lesen("A\r\nB\r\nC\r\n");
    // No selection: nothing happens.
    fenster->Liste->clearSelection();
    // Delete with no row selected must leave all three rows.
    QTest::keyClick(fenster->Liste, Qt::Key_Delete);
    EXPECT_EQ(vorschau().size(), 3);

    // The last row: the new last one is selected.
    fenster->Liste->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(fenster->Liste, Qt::Key_Delete);
    ASSERT_EQ(vorschau().size(), 2);
    EXPECT_EQ(fenster->Liste->selectedItems().value(0), fenster->Liste->item(1));
    // After a delete the hint loses its full stop, while the status panel keeps the text from
    // reading.
    EXPECT_EQ(fenster->bez3->text(), QStringLiteral("Prüfen Sie, ob die 2 Ruradizo ok sind"));
    // The status panel keeps the text of the reading.
    EXPECT_EQ(fenster->PanelText(QStringLiteral("Status")), QStringLiteral("Prüfen Sie, ob die 3 Ruradizo ok sind."));

    // A row in the middle: the one below moves into its place and is selected.
    fenster->Liste->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    // Calling the key handler with 46 removes row 0 as the key press removed row 2; "B" moves up
    // and is selected.
    fenster->Liste_KeyDown(46);
    ASSERT_EQ(vorschau().size(), 1);
    EXPECT_EQ(felderDerZeile(vorschau()[0])[1], QStringLiteral("B"));
    EXPECT_EQ(fenster->Liste->selectedItems().value(0), fenster->Liste->item(0));

    // Other keys do nothing; the only row goes and the import with it.
    fenster->Liste_KeyDown(8);
    EXPECT_EQ(vorschau().size(), 1);
    // Removing the only row leaves no selection, the "none found" hint and a disabled import; a
    // further call on the empty list removes nothing.
    fenster->Liste_KeyDown(46);
    EXPECT_EQ(vorschau().size(), 0);
    EXPECT_TRUE(fenster->Liste->selectedItems().isEmpty());
    EXPECT_EQ(fenster->bez3->text(), QStringLiteral("Keine Ruradizo gefunden!"));
    EXPECT_FALSE(fenster->befImport->isEnabled());
    fenster->Liste_KeyDown(46);
    EXPECT_EQ(vorschau().size(), 0);
}

TEST_F(AdrImportTest, ImportAppendsLinesThatBeginWithATabAndSelectsTheFirst)
{
    // Five cards, with the card at row 2 current.
    laden(namen(5), 2);
    lesen("Meier;Hauptstr. 5;12345 Berlin\r\nSchulz\r\nLehmann\r\n");
    const QStringList z = vorschau();
    // The three rows go after the five cards as rows 5 to 7, each stored as TAB plus its preview
    // text, and card 5 is left as it was.
    fenster->befImport_Click();
    ASSERT_EQ(m->ListCount(), 8);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m->Buch().Adressen()->zeile(5 + i), QLatin1Char('\t') + z[i]);
    EXPECT_EQ(name(4), QStringLiteral("Karte 5"));
    // The first imported card becomes current, whichever card was current before.
    EXPECT_EQ(m->ListIndex(), 5);
    // The first imported card is shown and is the undo copy.
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Meier"));
    EXPECT_EQ(m->FeldText(4), QStringLiteral("12345"));
    EXPECT_EQ(m->Buch().UndoZeile(), m->Buch().Adressen()->zeile(5));
    // One unsaved change is counted, the window is hidden and the pointer is back to the default.
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
}

TEST_F(AdrImportTest, TheFirstImportedCardIsCurrentWhateverTheListHeldBefore)
{
    struct Fall {
        int vorher;
        int auswahl;
    } const faelle[] = {{0, -1}, {1, -1}, {1, 0}, {2, -1}, {2, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.vorher << " cards, selected " << f.auswahl);
        laden(namen(f.vorher));
        m->ListIndexSetzen(f.auswahl);
        // A new window for each case, built after the list is loaded.
        fenster = std::make_unique<AdrImport>(*m);
        lesen("Neu 1\r\nNeu 2\r\n");
        fenster->befImport_Click();
        ASSERT_EQ(m->ListCount(), f.vorher + 2);
        // The first new card sits at index vorher, right after the old cards.
        EXPECT_EQ(m->ListIndex(), f.vorher);
        EXPECT_EQ(m->FeldText(1), QStringLiteral("Neu 1"));
    }
}

TEST_F(AdrImportTest, TheListNeverHoldsMoreThanItsCapacity)
{
    QStringList voll;
    // Leaves room for only ten more cards.
    for (int i = 0; i < AdressKapazitaet - 10; ++i)
        voll << LeererSatz();
    laden(voll);
    lesen(zeilen(25));
    // All 25 rows are previewed; the capacity limit applies only when importing.
    ASSERT_EQ(vorschau().size(), 25);
    fenster->befImport_Click();
    // Only "Import 1" to "Import 10" fit; the rest are dropped, and the first imported card is
    // current.
    ASSERT_EQ(m->ListCount(), AdressKapazitaet);
    EXPECT_EQ(name(AdressKapazitaet - 10), QStringLiteral("Import 1"));
    EXPECT_EQ(name(AdressKapazitaet - 1), QStringLiteral("Import 10"));
    EXPECT_EQ(m->ListIndex(), AdressKapazitaet - 10);

    // Full: nothing more, and still unsaved; the last card is current.
    m->Buch().alsGesichertMarkieren();
    fenster = std::make_unique<AdrImport>(*m);
    lesen(zeilen(3, "Mehr"));
    fenster->befImport_Click();
    EXPECT_EQ(m->ListCount(), AdressKapazitaet);
    EXPECT_EQ(name(AdressKapazitaet - 1), QStringLiteral("Import 10"));
    // Nothing was added, yet the last card becomes current and one unsaved change is counted
    // again.
    EXPECT_EQ(m->ListIndex(), AdressKapazitaet - 1);
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
}

TEST_F(AdrImportTest, ThroughTheMenuEscapeImportsNothingAndTheButtonImports)
{
    // The menu creates its own window, so the fixture's window is discarded.
    fenster.reset();
    // Installs the hook the menu item calls; it is cleared at the end so later tests do not open
    // this dialog.
    programmFenster().AdrImport = [](KartenFenster& mm) { AdrImportZeigen(mm); };
    // A main window that sees the import installed.
    m = std::make_unique<Main>();
    laden(namen(2), 0);
    schreiben(prog(QStringLiteral("import.txt")), "Meier;Hauptstr. 5\r\n");

    // First Escape, then the import button, both against the same two cards.
    for (const bool uebernehmen : {false, true}) {
        skript.datei(prog(QStringLiteral("import.txt")));
        bool gesehen = false;
        // A zero timer runs only once events are processed, which happens while the dialog opened
        // by the menu command is showing; the lambda then reads the file and closes the dialog one
        // way or the other.
        QTimer::singleShot(0, m.get(), [&] {
            auto* d = m->findChild<AdrImport*>(QStringLiteral("AdrImport"));
            ASSERT_NE(d, nullptr);
            gesehen = d->isVisible();
            d->befDatei->click();
            if (uebernehmen)
                d->befImport->click();
            else
                QTest::keyClick(d, Qt::Key_Escape);
        });
        m->Buch().alsGesichertMarkieren();
        // Returns once the dialog is closed, so the lambda has run by the checks below.
        m->Befehl(QStringLiteral("mnuAdrImpListe"))->trigger();
        EXPECT_TRUE(gesehen);
        // Unloaded after use.
        EXPECT_EQ(m->findChild<AdrImport*>(), nullptr);
        if (!uebernehmen) {
            EXPECT_EQ(m->ListCount(), 2);
            // Escape leaves the list, the saved state and the shown card untouched.
            EXPECT_EQ(m->Buch().Ungesichert(), 0);
            EXPECT_EQ(m->FeldText(1), QStringLiteral("Karte 1"));
        } else {
            ASSERT_EQ(m->ListCount(), 3);
            // The imported card is appended as row 2 and shown, and the panel marks unsaved
            // changes.
            EXPECT_EQ(m->ListIndex(), 2);
            EXPECT_EQ(m->FeldText(1), QStringLiteral("Meier"));
            EXPECT_EQ(m->FeldText(3), QStringLiteral("Hauptstr. 5"));
            EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));
        }
    }
    programmFenster().AdrImport = nullptr;
}

TEST_F(AdrImportTest, TheCloseBoxCancels)
{
    lesen("Meier\r\n");
    fenster->show();
    // Closing the shown window returns false yet hides it and rejects it, and the row that was
    // read is not imported.
    EXPECT_FALSE(fenster->close());
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(fenster->result(), QDialog::Rejected);
    EXPECT_EQ(m->ListCount(), 0);
}

TEST_F(AdrImportTest, F1ShowsTheImportHelp)
{
    // The help file must exist for the F1 action to call the help.
    schreiben(prog(QStringLiteral("Ruradizo.hlp")), "?");
    fenster->findChild<QAction*>(QStringLiteral("HilfeTaste"))->trigger();
    ASSERT_EQ(hilfe.size(), 1);
    EXPECT_TRUE(hilfe[0].endsWith(QStringLiteral("Ruradizo.hlp|1|252"))) << hilfe[0].toStdString();
}

// The window keeps its size, and its preview list shows a capital "Ö"
// whole, also at 12 pt.
TEST_F(AdrImportTest, TheWindowKeepsItsSizeAndThePreviewShowsWholeUmlauts)
{
    lesen("\x99l;Weg 1\r\n\x8erger;Weg 2\r\n");
    fenster->show();
    // Minimum and maximum both equal the current size, so the window cannot be resized.
    EXPECT_EQ(fenster->minimumSize(), fenster->size());
    EXPECT_EQ(fenster->maximumSize(), fenster->size());
    for (double punkte : {9.0, 12.0}) {
        QFont schrift = fenster->Liste->font();
        schrift.setPointSizeF(punkte);
        fenster->Liste->setFont(schrift);
        // With no current row, no highlight alters the grabbed pixels.
        fenster->Liste->setCurrentRow(-1);
        const QImage bild = fenster->Liste->viewport()->grab().toImage();
        for (int i = 0; i < fenster->Liste->count(); ++i) {
            // The name at the row's start, up to its TAB.
            const QString name = fenster->Liste->item(i)->text().section(QLatin1Char('\t'), 0, 0);
            QRect zeile = fenster->Liste->visualItemRect(fenster->Liste->item(i));
            // The rectangle is cut to the name's width plus 8 px, so only the name's ink is
            // compared.
            zeile.setWidth(fenster->Liste->fontMetrics().horizontalAdvance(name) + 8);
            // The rows holding ink in the screen grab must match those of the name drawn alone in
            // the same font; a difference means the row cuts off the top or bottom of a letter.
            EXPECT_EQ(testing_rz::tintenZeilen(bild, zeile), testing_rz::tintenZeilen(name, schrift))
                << name.toStdString() << " at " << punkte << " pt in a row of " << zeile.height() << " px";
        }
    }
}

// A list written in UTF-8 (the likeliest kind on Linux) is recognised as
// the address file is: with the byte order mark at once, without it only
// when the user agrees; it is converted through the one conversion, the
// DOS umlaut codes are left alone, and what the cards cannot hold is named.
TEST_F(AdrImportTest, AUtf8ListIsConvertedAndWhatCannotBeHeldIsNamed)
{
    const QByteArray liste = "Wei\xC3\x9F;Hauptstra\xC3\x9F" "e 1;50667 K\xC3\xB6ln;0221 1;"
                             "Gr\xC3\xBC\xC3\x9F" "e \xE2\x88\x91 20 \xE2\x84\xAA \xE2\x80\x9EZitat\xE2\x80\x9C \xC3\xA1\r\n";
    const QString hinweis =
        QStringLiteral("« ist im Zeichensatz UTF-8 geschrieben und wurde für die Ruradizo umgewandelt.\r\r"
                       "Diese Zeichen kann die Adressdatei nicht speichern: »∑« (U+2211).\r\r"
                       "Sie werden als »?« gespeichert.\r\r"
                       "Diese Zeichen speichert die Adressdatei als andere: »\u212A« (U+212A) als »K«.");
    // With the byte order mark only the notice appears. Without it a question comes first: after
    // "Yes" the notice follows, and after "No" the bytes stay as read and no notice appears.
    struct Fall {
        const char* was;
        QByteArray datei;
        int antwort;   // to the question; 0: none asked
        QString name, ort, bemerkung;
    } const faelle[] = {
        {"byte order mark", "\xEF\xBB\xBF" + liste, 0, QStringLiteral("Weiß"), QStringLiteral("Köln"),
         QStringLiteral("Grüße ? 20 K „Zitat“ á")},
        {"no mark, the user agrees", liste, plat::vbYes, QStringLiteral("Weiß"), QStringLiteral("Köln"),
         QStringLiteral("Grüße ? 20 K „Zitat“ á")},
        {"no mark, the user declines", liste, plat::vbNo, QStringLiteral("WeiÃŸ"), QStringLiteral("KÃ¶ln"),
         QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        skript.leeren();
        schreiben(prog(QStringLiteral("import.txt")), f.datei);
        skript.datei(prog(QStringLiteral("import.txt")));
        // The answer to the question is queued first, then the OK for the notice, in the order the
        // boxes appear.
        if (f.antwort != 0)
            skript.meldung(f.antwort);
        if (f.antwort != plat::vbNo)
            skript.meldung(plat::vbOK);
        fenster->befDatei_Click();
        // Every queued answer was used, so none of the expected boxes was skipped.
        ASSERT_TRUE(skript.alleVerbraucht());
        QStringList erwartet;
        // The question quotes the line as it reads now and as it would read in UTF-8.
        if (f.antwort != 0)
            erwartet << QStringLiteral("Die Datei »") + prog(QStringLiteral("import.txt"))
                            + QStringLiteral("« könnte im Zeichensatz UTF-8 geschrieben sein, von einem anderen "
                                             "Programm. Ruradizo selbst schreibt seine Adressdateien in Windows-1252; "
                                             "auch dann kann eine Datei so aussehen, etwa wenn ein Text wie »CafÃ©« "
                                             "eingefügt wurde.\r\rSo lautet eine Zeile jetzt:\r"
                                             "WeiÃŸ;HauptstraÃŸe 1;50667 KÃ¶ln;0221 1;GrÃ¼ÃŸe â\u02C6‘ 20 â„ª "
                                             "â€žZitatâ€œ Ã¡\r\rIn UTF-8 gelesen lautete sie:\r"
                                             "Weiß;Hauptstraße 1;50667 Köln;0221 1;Grüße ? 20 K „Zitat“ á\r\r"
                                             "Soll Ruradizo die Datei als UTF-8 lesen und umwandeln? Mit »Nein« "
                                             "bleibt sie, wie sie ist.");
        if (f.antwort != plat::vbNo)
            erwartet << QStringLiteral("Die Datei »") + prog(QStringLiteral("import.txt")) + hinweis;
        EXPECT_EQ(skript.meldungen(), erwartet);
        const QStringList z = vorschau();
        ASSERT_EQ(z.size(), 1);
        EXPECT_EQ(felderDerZeile(z[0])[1], f.name);
        EXPECT_EQ(felderDerZeile(z[0])[5], f.ort);
        // In the declined case the remarks are not checked.
        if (!f.bemerkung.isEmpty())
            EXPECT_EQ(felderDerZeile(z[0])[11], f.bemerkung);
    }

    // Imported, the cards hold what the preview showed.
    laden(namen(1), 0);
    skript.leeren();
    schreiben(prog(QStringLiteral("import.txt")), "\xEF\xBB\xBF" + liste);
    skript.datei(prog(QStringLiteral("import.txt")));
    skript.meldung(plat::vbOK);
    fenster->befDatei_Click();
    fenster->befImport_Click();
    ASSERT_EQ(m->ListCount(), 2);
    const AdressFelder karte = SatzFelder(m->Buch().Adressen()->zeile(1));
    EXPECT_EQ(karte[1], QStringLiteral("Weiß"));
    EXPECT_EQ(karte[3], QStringLiteral("Hauptstraße 1"));
    EXPECT_EQ(karte[5], QStringLiteral("Köln"));
    EXPECT_EQ(karte[11], QStringLiteral("Grüße ? 20 K „Zitat“ á"));
}

// A character that the conversion from UTF-8 turns into a separator (the
// Greek question mark composes to ";") is cut with its value, never at it:
// the values are cut at the chosen separator first and each is converted
// after, as typed text is. Every value keeps its field, with ";", TAB and
// line feed as separator, and the cards imported and saved have 24 fields.
TEST_F(AdrImportTest, ACharacterThatConvertsToASeparatorStaysInsideItsValue)
{
    // With an empty list the loops below would check nothing.
    ASSERT_FALSE(ZeichenZuTrennern().empty());
    const std::pair<const char*, QString> trenner[] = {
        {";", QStringLiteral(";")}, {"{Tab}", QStringLiteral("\t")}, {"{LF}", QStringLiteral("\n")}};
    for (char32_t c : ZeichenZuTrennern()) {
        const QString z = QString::fromUcs4(&c, 1);
        // ersatzImFeld gives what a field holds in place of c after conversion; the expected
        // fields are built from it.
        const QString e = ersatzImFeld(c);
        for (const auto& [kombi, t] : trenner) {
            SCOPED_TRACE(QStringLiteral("U+%1, separator %2").arg(uint(c), 4, 16, QLatin1Char('0')).arg(QLatin1String(kombi)).toStdString());
            skript.leeren();
            // c sits inside, at the end and at the start of a value, and alone as the fifth value,
            // all joined by the separator under test.
            const QString zeile = QStringList{QStringLiteral("Frage") + z + QStringLiteral(" Antwort"),
                                              QStringLiteral("Hauptstraße 5") + z, QStringLiteral("50667 Köln"),
                                              z + QStringLiteral("0221 1"), z}
                                      .join(t);
            // The byte order mark marks the file as UTF-8 at once, so the only box is the notice.
            schreiben(prog(QStringLiteral("import.txt")), "\xEF\xBB\xBF" + (zeile + QStringLiteral("\r\n")).toUtf8());
            fenster->kombiTrenn->setEditText(QString::fromUtf8(kombi));
            skript.datei(prog(QStringLiteral("import.txt")));
            skript.meldung(plat::vbOK);
            fenster->befDatei_Click();
            ASSERT_TRUE(skript.alleVerbraucht());
            EXPECT_EQ(skript.meldungen(),
                      QStringList{QStringLiteral("Die Datei »") + prog(QStringLiteral("import.txt"))
                                  + QStringLiteral("« ist im Zeichensatz UTF-8 geschrieben und wurde für die Ruradizo "
                                                   "umgewandelt.\r\rDiese Zeichen speichert die Adressdatei als andere: ")
                                  + alsGenannt(c) + QStringLiteral(".")});
            ASSERT_EQ(vorschau().size(), 1);
            const AdressFelder f = felderDerZeile(vorschau()[0]);
            // Each value stays in its own field with c replaced, and none is split at the
            // replacement.
            EXPECT_EQ(f[1], QStringLiteral("Frage") + e + QStringLiteral(" Antwort"));
            EXPECT_EQ(f[3], QStringLiteral("Hauptstraße 5") + e);
            EXPECT_EQ(f[4], QStringLiteral("50667"));
            EXPECT_EQ(f[5], QStringLiteral("Köln"));
            EXPECT_EQ(f[7], e + QStringLiteral("0221 1"));
            EXPECT_EQ(f[11], e);
            EXPECT_EQ(f[15], HEUTE);
            // Still 23 TABs, so c added no field.
            EXPECT_EQ(vorschau()[0].count(QLatin1Char('\t')), 23);
        }
    }

    // Imported and saved: one card of 24 fields in the file.
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    m->Buch().AdressDateiPfadSetzen(prog(QStringLiteral("Kunden.Dat")));
    // With an empty list, the last preview row, from the {LF} pass of the last character, becomes
    // the only card.
    laden({}, -1);
    fenster->befImport_Click();
    ASSERT_EQ(m->ListCount(), 1);
    m->DateiSpeichern();
    // Read as raw bytes and split at LF; the card is the second of the three pieces.
    const QList<QByteArray> datei = Umgebung::lesen(prog(QStringLiteral("Kunden.Dat"))).split('\n');
    ASSERT_EQ(datei.size(), 3);
    // 24 TABs: the leading one plus the preview's 23.
    EXPECT_EQ(datei[1].count('\t'), 24);
    // The card line is the preview converted by plat::toAnsi, between the leading TAB and the CR
    // left over from splitting at LF.
    EXPECT_EQ(datei[1], "\t" + plat::toAnsi(vorschau()[0]) + "\r");
}
