/*
 * Checks the word splitter, the switch lookup and the list helpers against tables of cases,
 * comparing whole results so both order and count matter. Widget tests run under the Umgebung
 * fixture, fill real QListWidget, QComboBox and QStringListModel objects, and read them back
 * through the two local inhalt helpers. Several tests first add a stale "alt" entry or typed text,
 * so each check also shows that a helper replaces content rather than appending to it. The
 * duplicate removers are also checked for putting back the mouse pointer they found.
 */
#include "common/listen.h"
#include "common/worte.h"
#include "platform/cursor.h"
#include "platform/oberflaeche.h"
#include "support/umgebung.h"

#include <QComboBox>
#include <QListWidget>
#include <QStringListModel>

namespace {

// Reads the item texts in row order, so a widget's content compares with an expected QStringList
// in one EXPECT_EQ.
QStringList inhalt(const QListWidget& l)
{
    QStringList w;
    for (int i = 0; i < l.count(); ++i)
        w << l.item(i)->text();
    return w;
}

// Reads only the item texts and not the editable text, which is why the tests check currentText
// separately.
QStringList inhalt(const QComboBox& c)
{
    QStringList w;
    for (int i = 0; i < c.count(); ++i)
        w << c.itemText(i);
    return w;
}

} // namespace

TEST(Worte, SplittingTable)
{
    struct Fall {
        QString text;
        QString trenner;
        QStringList erwartet;
    };
    // With an empty separator string, blanks, commas, TAB, CR, LF, "/", "|" and ";" all split, and
    // empty pieces vanish; "=" does not split. A given separator replaces that whole set, so " Bad
    // Homburg" keeps its blanks.
    const QList<Fall> faelle = {
        {QStringLiteral("Rot,,Gelb Blau"), {}, {"Rot", "Gelb", "Blau"}},
        {QString(), {}, {}},
        {QStringLiteral("  ;|/ "), {}, {}},
        {QStringLiteral("a\tb\r\nc/d|e;f"), {}, {"a", "b", "c", "d", "e", "f"}},
        {QStringLiteral(" Bad Homburg, Köln ,Ulm"), QStringLiteral(","), {" Bad Homburg", " Köln ", "Ulm"}},
        {QStringLiteral("Datei=Privat readonly"), {}, {"Datei=Privat", "readonly"}},
        {QStringLiteral("xAyaz"), QStringLiteral("A"), {"x", "yaz"}},  // separators compare exactly
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(WorteZerlegen(f.text, f.trenner), f.erwartet) << f.text.toStdString();
    }
}

TEST(Worte, EverySplitStandsAloneAndStopsAtFifty)
{
    // The four words of this call must not reappear in the next one: "x" alone yields only ["x"].
    WorteZerlegen(QStringLiteral("a b c d"));
    EXPECT_EQ(WorteZerlegen(QStringLiteral("x")), QStringList{QStringLiteral("x")});
    QStringList viele;
    for (int i = 1; i <= 60; ++i)
        viele << QString::number(i);
    // Sixty numbers go in and only "1" to "50" come back.
    EXPECT_EQ(WorteZerlegen(viele.join(QLatin1Char(' '))), viele.mid(0, 50));
}

TEST(Worte, SwitchValues)
{
    struct Fall {
        QString befehlszeile;
        QString erwartet;
    };
    // The key is found at the start of a word whatever its case, and the rest is returned as
    // typed. A matching word with nothing after the key gives "1", no match gives a null string,
    // and the last matching word wins, as "Datei=a Datei=" shows.
    const QList<Fall> faelle = {
        {QStringLiteral("Datei=Privat readonly"), QStringLiteral("Privat")},
        {QStringLiteral("datei=Privat"), QStringLiteral("Privat")},
        {QStringLiteral("DATEI=MiXeD"), QStringLiteral("MiXeD")},  // the rest as typed
        {QStringLiteral("readonly Datei="), QStringLiteral("1")},
        {QStringLiteral("readonly"), QString()},
        {QString(), QString()},
        {QStringLiteral("Datei=a Datei=b"), QStringLiteral("b")},
        {QStringLiteral("Datei=a Datei="), QStringLiteral("1")},
        {QStringLiteral("xDatei=a"), QString()},  // the word must begin with the key
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(SchalterWert(WorteZerlegen(f.befehlszeile), QStringLiteral("Datei=")), f.erwartet)
            << f.befehlszeile.toStdString();
    }
}

TEST_F(Umgebung, ListTextBothWays)
{
    QListWidget liste;
    liste.addItems({"Rot", "Gelb", "Blau"});
    // Every item is followed by the separator, ";" by default, so the text ends with one; an empty
    // list gives an empty string.
    EXPECT_EQ(ListeAlsText(&liste), QStringLiteral("Rot;Gelb;Blau;"));
    EXPECT_EQ(ListeAlsText(&liste, QStringLiteral("|")), QStringLiteral("Rot|Gelb|Blau|"));
    liste.clear();
    EXPECT_EQ(ListeAlsText(&liste), QString());

    struct Fall {
        QString text;
        QString trenner;
        QStringList erwartet;
    };
    // Empty pieces, leading or trailing, are skipped while blanks inside a piece stay; the return
    // value is the number of items made.
    const QList<Fall> faelle = {
        {QStringLiteral("Rot;;Gelb"), {}, {"Rot", "Gelb"}},
        {QStringLiteral("Rot;Gelb;"), {}, {"Rot", "Gelb"}},
        {QStringLiteral(";;Rot"), {}, {"Rot"}},
        {QString(), {}, {}},
        {QStringLiteral(";"), {}, {}},
        {QStringLiteral(" a ; b "), {}, {" a ", " b "}},
        {QStringLiteral("a|b|"), QStringLiteral("|"), {"a", "b"}},
    };
    for (const Fall& f : faelle) {
        // The "alt" row and the rows left by the previous case must all be gone after the call, so
        // the list is cleared before it is filled.
        liste.addItem(QStringLiteral("alt"));
        EXPECT_EQ(TextAlsListe(&liste, f.text, f.trenner), f.erwartet.size()) << f.text.toStdString();
        EXPECT_EQ(inhalt(liste), f.erwartet) << f.text.toStdString();
    }

    // A combo box loses its typed text too; a model is refilled the same way.
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem(QStringLiteral("alt"));
    combo.setEditText(QStringLiteral("getippt"));
    EXPECT_EQ(TextAlsListe(&combo, QStringLiteral("x;y;")), 2);
    EXPECT_EQ(inhalt(combo), (QStringList{"x", "y"}));
    EXPECT_EQ(combo.currentText(), QString());
    QStringListModel modell({"alt"});
    EXPECT_EQ(TextAlsListe(&modell, QStringLiteral("x;;y")), 2);
    EXPECT_EQ(modell.stringList(), (QStringList{"x", "y"}));
    EXPECT_EQ(ListeAlsText(&modell), QStringLiteral("x;y;"));
}

TEST_F(Umgebung, HistoryOfNEntries)
{
    struct Fall {
        QString text;
        QStringList vorher;
        int n;
        QStringList erwartet;
    };
    // Ignoring case, every older entry equal to the new text goes ("b" and "B" both go in the last
    // case) and the new text moves to the top, while duplicates of other texts stay. A limit of 0
    // still keeps the new entry, and with an empty text no empty entries remain.
    const QList<Fall> faelle = {
        {QStringLiteral("Meier"), {"Huber", "meier", "Schulz"}, 2, {"Meier", "Huber"}},
        {QString(), {"", "a", "", "b", "c"}, 4, {"a", "b"}},
        {QStringLiteral("neu"), {"a", "a", "b"}, 9, {"neu", "a", "a", "b"}},  // older equal entries stay
        {QStringLiteral("neu"), {"a", "b"}, 0, {"neu"}},
        {QStringLiteral("a"), {}, 9, {"a"}},
        {QStringLiteral("B"), {"a", "b", "c", "B"}, 9, {"B", "a", "c"}},
    };
    for (const Fall& f : faelle) {
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems(f.vorher);
        combo.setEditText(f.text);
        // The return value is the new count, and the typed text stays in the edit field
        // afterwards.
        EXPECT_EQ(ListeVerlaufEintragen(&combo, f.n), f.erwartet.size()) << f.text.toStdString();
        EXPECT_EQ(inhalt(combo), f.erwartet) << f.text.toStdString();
        EXPECT_EQ(combo.currentText(), f.text);
    }
}

TEST_F(Umgebung, SearchingFromAnIndex)
{
    QListWidget liste;
    liste.addItems({"Arial", "Courier New", "Times"});
    struct Fall {
        QString text;
        int start;
        int erwartet;
    };
    // The search ignores case, matches anywhere in an item and starts at the given row, so
    // "courier" from row 2 finds nothing. A start past the end gives -1, a negative start searches
    // from row 0, and an empty text matches row 0.
    const Fall faelle[] = {
        {QStringLiteral("courier"), 0, 1}, {QStringLiteral("courier"), 1, 1}, {QStringLiteral("courier"), 2, -1},
        {QStringLiteral("i"), 1, 1},       {QStringLiteral("IMES"), 0, 2},    {QStringLiteral("x"), 0, -1},
        {QString(), 0, 0},                 {QStringLiteral("Arial"), 5, -1},  {QStringLiteral("Arial"), -3, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ListeSuchen(&liste, f.text, f.start), f.erwartet) << f.text.toStdString() << " " << f.start;
}

TEST_F(Umgebung, DuplicateRemovers)
{
    struct Fall {
        QStringList vorher;
        QStringList alleEinmal;   // ListeDoppelteEntfernen
        QStringList nachbarn;     // ListeNachbarDoppelteEntfernen
    };
    // The first remover keeps the first copy of each exact text wherever it is, so "ROT" survives
    // beside "Rot"; the second drops an item only when it equals the item just before it.
    const QList<Fall> faelle = {
        {{"Rot", "Gelb", "Rot", "ROT"}, {"Rot", "Gelb", "ROT"}, {"Rot", "Gelb", "Rot", "ROT"}},
        {{"Rot", "Rot", "Gelb", "Rot"}, {"Rot", "Gelb"}, {"Rot", "Gelb", "Rot"}},
        {{"a", "a", "a", "b", "b", "a", "a"}, {"a", "b"}, {"a", "b", "a"}},
        {{"", "", "x", ""}, {"", "x"}, {"", "x", ""}},
        {{}, {}, {}},
        {{"x"}, {"x"}, {"x"}},
    };
    for (const Fall& f : faelle) {
        QListWidget liste;
        liste.addItems(f.vorher);
        // Set to the default so the check after the removers shows the pointer came back
        // unchanged.
        plat::setMauszeiger(plat::vbDefault);
        ListeDoppelteEntfernen(&liste);
        EXPECT_EQ(inhalt(liste), f.alleEinmal) << f.vorher.join(',').toStdString();
        liste.clear();
        liste.addItems(f.vorher);
        ListeNachbarDoppelteEntfernen(&liste);
        EXPECT_EQ(inhalt(liste), f.nachbarn) << f.vorher.join(',').toStdString();
        EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);

        QComboBox combo;
        combo.addItems(f.vorher);
        ListeDoppelteEntfernen(&combo);
        EXPECT_EQ(inhalt(combo), f.alleEinmal);
    }
    // The pointer that was there before comes back.
    QListWidget liste;
    liste.addItems({"a", "a"});
    // Starting from the hourglass, the pointer must still be the hourglass afterwards, so the
    // remover restores what it found rather than setting the default.
    plat::setMauszeiger(plat::vbHourglass);
    ListeNachbarDoppelteEntfernen(&liste);
    EXPECT_EQ(plat::mauszeiger(), plat::vbHourglass);
}

TEST_F(Umgebung, SortedListLeavesEachTextOnceAfterNeighbourRemoval)
{
    QListWidget liste;
    // Sorting puts equal texts next to each other, so removing neighbours is enough to leave each
    // text once.
    liste.setSortingEnabled(true);
    liste.addItems({"Ulm", "Bonn", "Ulm", "Aachen", "Bonn", "Ulm"});
    ListeNachbarDoppelteEntfernen(&liste);
    EXPECT_EQ(inhalt(liste), (QStringList{"Aachen", "Bonn", "Ulm"}));
}

TEST_F(Umgebung, PrinterFontsFillTheList)
{
    QListWidget liste;
    liste.addItem(QStringLiteral("alt"));
    // The stale "alt" must go: afterwards the list holds exactly the platform's font families, in
    // their order, with no empty name.
    DruckerSchriftenListe(&liste);
    EXPECT_EQ(inhalt(liste), plat::schriftFamilien());
    EXPECT_FALSE(inhalt(liste).contains(QString()));
    // The Windows names that settings and forms store are there to be found.
    EXPECT_TRUE(inhalt(liste).contains(QStringLiteral("Courier New")));
}
