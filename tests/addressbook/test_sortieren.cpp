// Sorting the address list by one field: German order, dates by year, the
// selection kept, every field as it was, and a failing step.
#include "fenster_fixture.h"
#include "satz_aus.h"

#include "addressbook/adressbuch.h"
#include "addressbook/sortieren.h"
#include "platform/cursor.h"
#include "platform/error.h"
#include "platform/nebeneinander.h"
#include "platform/sortierung.h"
#include "platform/zufall.h"
#include "support/testzufall.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProgressBar>
#include <QtTest/QTest>

#include <algorithm>
#include <numeric>

class Sortieren : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        plat::setZufall([] { return 0.0; });
    }
    void TearDown() override
    {
        setSortierPruefung({});
        FensterTest::TearDown();
    }
    // One card per value, in field feld; field 2 tells the cards apart.
    static QStringList karten(int feld, const std::vector<const char*>& werte)
    {
        QStringList z;
        for (size_t i = 0; i < werte.size(); ++i) {
            AdressFelder f;
            f[0] = QStringLiteral("R");
            f[2] = QStringLiteral("Karte %1").arg(i);
            f[size_t(feld)] = QString::fromUtf8(werte[i]);
            z << SatzBilden(f);
        }
        return z;
    }
    QStringList spalte(int feld) const
    {
        QStringList w;
        for (const QString& z : m->Buch().Adressen()->zeilen())
            w << SatzFeld(z, feld);
        return w;
    }
    static QStringList sortiert(QStringList z)
    {
        z.sort();
        return z;
    }
    // The order the sort must give: the rotated lines compared with the
    // German collation, those that compare equal in the order they came.
    static QStringList nachDemCollator(const QStringList& karten, int feld)
    {
        const QCollator ordnung = plat::deutscheSortierung();
        std::vector<int> reihe(size_t(karten.size()));
        std::iota(reihe.begin(), reihe.end(), 0);
        std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
            return ordnung.compare(SortSchluessel(karten[a], feld), SortSchluessel(karten[b], feld)) < 0;
        });
        QStringList erwartet;
        for (int r : reihe)
            erwartet << SortZeile(karten[r]);
        return erwartet;
    }
    // Sorts the cards by the field, in one part and in several, and
    // compares with the order expected (nachDemCollator's).
    void wieDerCollator(const QStringList& karten, int feld, const QStringList& erwartet, const std::string& fall)
    {
        for (const int kerne : {1, 8}) {
            plat::kerne = kerne;
            laden(karten, 0);
            m->mnuSort_Click(feld);
            plat::kerne = 0;
            const QStringList& sortiert = m->Buch().Adressen()->zeilen();
            ASSERT_EQ(sortiert.size(), erwartet.size());
            for (qsizetype i = 0; i < sortiert.size(); ++i)
                ASSERT_EQ(sortiert[i], erwartet[i])
                    << fall << ", field " << feld << ", " << kerne << " parts, place " << i;
        }
    }
};

struct SortFall {
    int feld;
    std::vector<const char*> werte;
    std::vector<const char*> erwartet;
};

class SortTabelle : public Sortieren, public ::testing::WithParamInterface<SortFall> {};

TEST_P(SortTabelle, OrdersByTheKeyInGermanOrderAndKeepsEveryField)
{
    const SortFall& f = GetParam();
    const QStringList vorher = karten(f.feld, f.werte);
    laden(vorher, 0);
    m->mnuSort_Click(f.feld);

    QStringList erwartet;
    for (const char* w : f.erwartet)
        erwartet << QString::fromUtf8(w);
    EXPECT_EQ(spalte(f.feld), erwartet);
    // The same lines, each field with the text it had.
    EXPECT_EQ(sortiert(m->Buch().Adressen()->zeilen()), sortiert(vorher));
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Schluessel, SortTabelle,
    ::testing::Values(
        // An empty field 0 is held as a blank, which sorts first.
        SortFall{0, {"Privat", "kunden", "Ärzte", "", "Familie"}, {" ", "Ärzte", "Familie", "kunden", "Privat"}},
        // Ärger after Anton, Meier before Meierhof, the empty key first,
        // letter case ignored.
        SortFall{1,
                 {"Meierhof", "Meier", "Ärger", "Anton", "", "zimmer", "Zander"},
                 {"", "Anton", "Ärger", "Meier", "Meierhof", "Zander", "zimmer"}},
        SortFall{4, {"80331", "01067", "8033", ""}, {"", "01067", "8033", "80331"}},
        SortFall{6, {"Österreich", "Deutschland", "schweiz", ""}, {"", "Deutschland", "Österreich", "schweiz"}},
        SortFall{7, {"040 123", "030 99", "0201", ""}, {"", "0201", "030 99", "040 123"}},
        SortFall{10, {"c/o Müller", "Abt. 3", "", "ABT. 2"}, {"", "ABT. 2", "Abt. 3", "c/o Müller"}},
        // Dates by year, month and day; a date of another length by its text.
        SortFall{15,
                 {"31.12.1998", "01.01.1999", "15.06.1998", "1.2.1999", ""},
                 {"", "1.2.1999", "15.06.1998", "31.12.1998", "01.01.1999"}},
        // Day and month each in their place: the 3rd of February before the
        // 2nd of March, January before December.
        SortFall{15,
                 {"02.03.2000", "01.12.2000", "03.02.2000", "12.01.2000"},
                 {"12.01.2000", "03.02.2000", "02.03.2000", "01.12.2000"}},
        SortFall{16,
                 {"11.10.2001", "10.11.2001", "09.12.2001", "12.09.2001"},
                 {"12.09.2001", "11.10.2001", "10.11.2001", "09.12.2001"}},
        // A ten-character date with other separators keeps its text.
        SortFall{16,
                 {"03.04.2025", "28.02.2024", "31/12/1998", "", "12.12.2026"},
                 {"", "31/12/1998", "28.02.2024", "03.04.2025", "12.12.2026"}}));

// A whole line's key is taken by swapping its halves; a line of fewer or
// more fields is read field by field. Both give the same rotation.
TEST(SortSchluesselTest, EveryKeyFieldRotatesTheLineWhateverItsShape)
{
    QStringList felder;
    for (int i = 0; i < 24; ++i)
        felder << QStringLiteral("f%1").arg(i);
    felder[15] = QStringLiteral("01.02.2003");
    felder[16] = QStringLiteral("31.12.1999");
    const QString ganz = felder.join(QLatin1Char('\t')) + QLatin1Char('\t');
    const QString ohneLetztenTab = felder.join(QLatin1Char('\t'));
    const QString mitMehr = ganz + QStringLiteral("Rest\tnoch");
    for (int k : {0, 1, 14, 15, 16, 22, 23}) {
        QStringList erwartet;
        for (int j = 0; j < 24; ++j)
            erwartet << felder[(k + j) % 24];
        if (k == 15)
            erwartet[0] = QStringLiteral("2003.02.01");
        if (k == 16)
            erwartet[0] = QStringLiteral("1999.12.31");
        const QString schluessel = erwartet.join(QLatin1Char('\t')) + QLatin1Char('\t');
        for (const QString& zeile : {ganz, ohneLetztenTab, mitMehr})
            EXPECT_EQ(SortSchluessel(zeile, k), schluessel) << k << " " << zeile.toStdString();
    }
}

TEST_F(Sortieren, EqualKeysAreOrderedByTheFieldsThatFollow)
{
    laden({satzAus({{1, "Meier"}, {2, "Petra"}, {3, "Zollweg 1"}}),
           satzAus({{1, "Meier"}, {2, "anna"}, {3, "Ringstraße 9"}}),
           satzAus({{1, "Meier"}, {2, "Anna"}, {3, "Bahnhofstraße 2"}}),
           satzAus({{1, "Adler"}, {2, "Zoe"}})},
          0);
    m->mnuSort_Click(1);
    EXPECT_EQ(spalte(1), (QStringList{"Adler", "Meier", "Meier", "Meier"}));
    EXPECT_EQ(spalte(3), (QStringList{"", "Bahnhofstraße 2", "Ringstraße 9", "Zollweg 1"}));

    // By creation date, equal dates by the change date that follows.
    laden({satzAus({{15, "01.01.2000"}, {16, "05.05.2005"}}), satzAus({{15, "01.01.2000"}, {16, "02.02.2002"}}),
           satzAus({{15, "31.12.1999"}, {16, "09.09.2009"}})},
          0);
    m->mnuSort_Click(15);
    EXPECT_EQ(spalte(16), (QStringList{"09.09.2009", "02.02.2002", "05.05.2005"}));
}

TEST_F(Sortieren, TheSelectedCardStaysSelectedAtItsNewPlace)
{
    const QStringList z = karten(1, {"Weber", "Adler", "Müller", "Berg"});
    laden(z, 0);
    m->Buch().alsGesichertMarkieren();
    m->mnuSort_Click(1);
    ASSERT_EQ(spalte(1), (QStringList{"Adler", "Berg", "Müller", "Weber"}));
    EXPECT_EQ(m->ListIndex(), 3);
    EXPECT_EQ(m->GewaehlteZeile(), z[0]);
    EXPECT_EQ(m->Buch().UndoZeile(), z[0]);
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Weber"));
    EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));
    EXPECT_EQ(panel("Position"), QStringLiteral(" Pos. 4 von 4 "));

    // Sorted already: the order stays, the file still counts as changed.
    m->Buch().alsGesichertMarkieren();
    m->mnuSort_Click(1);
    EXPECT_EQ(spalte(1), (QStringList{"Adler", "Berg", "Müller", "Weber"}));
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    EXPECT_EQ(m->ListIndex(), 3);

    // Nothing selected before: nothing after.
    m->ListIndexSetzen(-1);
    m->mnuSort_Click(2);
    EXPECT_EQ(m->ListIndex(), -1);
}

TEST_F(Sortieren, OfIdenticalCardsTheFirstIsSelected)
{
    const QString gleich = satzAus({{1, "Gleich"}});
    laden({satzAus({{1, "Zander"}}), gleich, satzAus({{1, "Adler"}}), gleich}, 3);
    m->mnuSort_Click(1);
    EXPECT_EQ(m->ListIndex(), 1);
    EXPECT_EQ(m->GewaehlteZeile(), gleich);
}

// A short line is filled up to 24 fields; a line with fields past the 24th
// (from elsewhere) keeps them as they stand, as a stored card does.
TEST_F(Sortieren, EveryLineLeavesWithTwentyFourFieldsAndWhatFollowedThem)
{
    const QString kurz = QStringLiteral("R\tKurz\t");
    const QString lang = QStringLiteral("R\tLang") + QString(22, QLatin1Char('\t')) + QStringLiteral("7\tRest\tmehr\t");
    const QString ohneRubrik = QStringLiteral("\tOhne") + QString(23, QLatin1Char('\t'));
    laden({kurz, lang, ohneRubrik}, 0);
    m->mnuSort_Click(1);

    const QString kurzVoll = QStringLiteral("R\tKurz") + QString(23, QLatin1Char('\t'));
    EXPECT_EQ(m->Buch().Adressen()->zeilen(), (QStringList{kurzVoll, lang, ohneRubrik}));
    // The selected card's text changed: it is not selected again.
    EXPECT_EQ(m->ListIndex(), -1);

    // The card with the longer line is selected again: its text stayed.
    laden({ohneRubrik, lang, kurz}, 1);
    m->mnuSort_Click(1);
    EXPECT_EQ(m->ListIndex(), 1);
    EXPECT_EQ(m->GewaehlteZeile(), lang);
}


TEST_F(Sortieren, StatusProgressAndPointerWhileItRuns)
{
    laden(karten(1, {"D", "C", "B", "A"}), 0);
    QStringList stati;
    std::vector<int> werte;
    std::vector<bool> sichtbar;
    std::vector<int> zeiger;
    plat::setZufall([&] {
        stati << panel("Status");
        werte.push_back(teile(*m).ProgressBar()->value());
        sichtbar.push_back(teile(*m).ProgressBar()->isVisibleTo(m.get()));
        zeiger.push_back(plat::mauszeiger());
        return 0.95;
    });
    m->mnuSort_Click(1);

    ASSERT_EQ(werte.size(), 8u);
    // Each call sees what the one before set: i * 50 / 4, then 50 more.
    EXPECT_EQ(std::vector<int>(werte.begin() + 1, werte.end()), (std::vector<int>{0, 12, 25, 37, 50, 62, 75}));
    EXPECT_TRUE(std::all_of(sichtbar.begin(), sichtbar.end(), [](bool b) { return b; }));
    EXPECT_TRUE(std::all_of(zeiger.begin(), zeiger.end(), [](int z) { return z == plat::vbHourglass; }));
    EXPECT_EQ(stati.first(), QStringLiteral("Sortiere Ruradizo..."));
    EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));
    EXPECT_FALSE(teile(*m).ProgressBar()->isVisibleTo(m.get()));
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
}

TEST_F(Sortieren, TheMenuOffersTheEightKeys)
{
    ASSERT_NE(m->PulSort, nullptr);
    EXPECT_EQ(m->PulSort->title(), QStringLiteral("S&ortieren"));
    const QList<QAction*> datei = m->PulDatei->actions();
    const qsizetype beschreiben = datei.indexOf(m->mnuDateiBeschreiben);
    ASSERT_GE(beschreiben, 0);
    EXPECT_EQ(datei.value(beschreiben + 1), m->PulSort->menuAction());

    const struct {
        int feld;
        const char* text;
        QKeySequence taste;
    } erwartet[] = {
        {0, "nach &Rubrik", QKeySequence(Qt::CTRL | Qt::Key_F4)},
        {1, "nach &Nachname", {}},
        {4, "nach &PLZ", {}},
        {6, "nach &Land", {}},
        {7, "nach &Telefon-Nr.", {}},
        {10, "nach &Zusatz", {}},
        {15, "nach &Erstellungsdatum", {}},
        {16, "nach &Änderungsdatum", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F4)},
    };
    ASSERT_EQ(m->PulSort->actions().size(), 8);
    for (size_t i = 0; i < std::size(erwartet); ++i) {
        QAction* a = m->mnuSort[size_t(erwartet[i].feld)];
        ASSERT_NE(a, nullptr) << erwartet[i].feld;
        EXPECT_EQ(m->PulSort->actions()[qsizetype(i)], a);
        EXPECT_EQ(a->text(), QString::fromUtf8(erwartet[i].text));
        EXPECT_EQ(a->shortcut(), erwartet[i].taste);
        EXPECT_EQ(a->objectName(), QStringLiteral("mnuSort(%1)").arg(erwartet[i].feld));
    }

    laden(karten(4, {"90000", "10000"}), 0);
    m->mnuSort[4]->trigger();
    EXPECT_EQ(spalte(4), (QStringList{"10000", "90000"}));

    laden({satzAus({{0, "Z"}, {16, "01.01.2001"}}), satzAus({{0, "A"}, {16, "01.01.2002"}})}, 0);
    m->show();
    QApplication::setActiveWindow(m.get());
    teile(*m).Feld(1)->setFocus();
    QTest::keyClick(m.get(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(spalte(0), (QStringList{"A", "Z"}));
    QTest::keyClick(m.get(), Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(spalte(0), (QStringList{"Z", "A"}));
}

struct FehlerFall {
    const char* name;
    int zeile;   // the step that fails: a card's key, or -1 putting the list in place
    int antwort;
    bool einmal; // fails only the first time
    std::vector<const char*> erwartet;
};

class SortFehler : public Sortieren, public ::testing::WithParamInterface<FehlerFall> {};

TEST_P(SortFehler, AFailingStepNeverLosesACard)
{
    const FehlerFall& f = GetParam();
    laden(karten(1, {"D", "C", "B", "A"}), 1);
    int fehler = 0;
    setSortierPruefung([&](int zeile) {
        if (zeile == f.zeile && (!f.einmal || fehler == 0)) {
            ++fehler;
            throw plat::RtError(7);
        }
    });
    skript.meldung(f.antwort);
    m->mnuSort_Click(1);

    QStringList erwartet;
    for (const char* w : f.erwartet)
        erwartet << QString::fromUtf8(w);
    EXPECT_EQ(spalte(1), erwartet) << f.name;
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_TRUE(skript.gezeigt()[0].text.startsWith(QStringLiteral("Es ist ein Fehler aufgetreten.")));
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Antworten, SortFehler,
    ::testing::Values(
        // Abort: the list as it was.
        FehlerFall{"Schluessel, Abbrechen", 2, plat::vbAbort, false, {"D", "C", "B", "A"}},
        FehlerFall{"Einordnen, Abbrechen", -1, plat::vbAbort, false, {"D", "C", "B", "A"}},
        // Ignore: the card whose key failed comes first, none is lost; the
        // list is not put in place half done.
        FehlerFall{"Schluessel, Ignorieren", 2, plat::vbIgnore, false, {"B", "A", "C", "D"}},
        FehlerFall{"Einordnen, Ignorieren", -1, plat::vbIgnore, false, {"D", "C", "B", "A"}},
        // Retry: the step runs again and the sort completes.
        FehlerFall{"Schluessel, Wiederholen", 2, plat::vbRetry, true, {"A", "B", "C", "D"}},
        FehlerFall{"Einordnen, Wiederholen", -1, plat::vbRetry, true, {"A", "B", "C", "D"}}),
    [](const ::testing::TestParamInfo<FehlerFall>& i) {
        QString n = QString::fromUtf8(i.param.name);
        n.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('_'));
        return n.toStdString();
    });

namespace {

// A card of German names, streets and numbers drawn at random: umlauts,
// "ß", hyphens, digits, letter case, blanks and empty fields; lines of 24
// fields, of fewer, of more, ending with or without a TAB; and many alike
// in their first fields, so that what follows them decides.
QString zufallsKarte(testing_rz::Zufall& z)
{
    static const QStringList silben = {
        QStringLiteral("Mül"),  QStringLiteral("mul"),  QStringLiteral("Mu"),   QStringLiteral("ler"), QStringLiteral("Ler"),
        QStringLiteral("ß"),    QStringLiteral("ss"),   QStringLiteral("SS"),   QStringLiteral("-"),   QStringLiteral(" "),
        QStringLiteral("Ä"),    QStringLiteral("ae"),   QStringLiteral("a"),    QStringLiteral("Ö"),   QStringLiteral("oe"),
        QStringLiteral("o"),    QStringLiteral("ü"),    QStringLiteral("ue"),   QStringLiteral("u"),   QStringLiteral("Straße"),
        QStringLiteral("str."), QStringLiteral("0"),    QStringLiteral("1"),    QStringLiteral("9"),   QStringLiteral("10"),
        QStringLiteral("é"),    QStringLiteral("e\u0301"), QStringLiteral("e"), QStringLiteral("°°"),   QStringLiteral("."),   QStringLiteral("/"),
        QStringLiteral("Meier"), QStringLiteral("meyer"), QStringLiteral("Schmidt"), QStringLiteral("von "), QStringLiteral("Z"),
    };
    static const QStringList daten = {QStringLiteral("31.12.1998"), QStringLiteral("01.01.1999"), QStringLiteral("15.06.1998"),
                                      QStringLiteral("1.2.1999"),   QStringLiteral("01.01.2000"), QString()};
    const int felder = z.chance(80) ? 24 : z.zahl(1, 26);
    // A few values only in the first fields, so that many cards share them.
    QString zeile;
    for (int f = 0; f < felder; ++f) {
        QString wert;
        if (f == 15 || f == 16)
            wert = z.eins(daten);
        else if (!z.chance(25))
            wert = z.text(silben, f < 12 ? z.zahl(0, 2) : z.zahl(0, 6));
        zeile += wert;
        if (f + 1 < felder || z.chance(70))
            zeile += QLatin1Char('\t');
    }
    if (zeile.startsWith(QLatin1Char('\t')))
        zeile.prepend(QLatin1Char(' '));
    return zeile;
}

} // namespace

// Over random cards, the sort orders as comparing the rotated lines with the
// German collation orders them (equal ones in the order they came), for every
// key of the menu, in one part and in several parts.
TEST_F(Sortieren, RandomGermanCardsOrderAsTheCollatorComparesTheirRotatedLines)
{
    for (const std::uint32_t saat : {1u, 2u, 3u}) {
        testing_rz::Zufall z(saat);
        QStringList karten;
        for (int i = 0; i < 5000; ++i)
            karten << zufallsKarte(z);
        for (const int feld : {0, 1, 4, 6, 7, 10, 15, 16})
            wieDerCollator(karten, feld, nachDemCollator(karten, feld), "seed " + std::to_string(saat));
    }
}

// Over random lines of 1 to 26 fields: the line the sort leaves holds the
// 24 fields as they were, each with its TAB, and after them what a stored
// card keeps past the 24th.
TEST(SortZeileTest, KeepsEveryFieldAndWhatFollowsThe24th)
{
    testing_rz::Zufall z(7);
    for (int i = 0; i < 3000; ++i) {
        const QString zeile = zufallsKarte(z);
        const QString sortiert = SortZeile(zeile);
        qsizetype felder = AnzahlFelder;
        for (int k = 0; k < AnzahlFelder; ++k) {
            ASSERT_EQ(SatzFeld(sortiert, k), SatzFeld(zeile, k)) << zeile.toStdString();
            felder += SatzFeld(zeile, k).size();
        }
        ASSERT_EQ(SatzLaenge(sortiert), felder) << zeile.toStdString();
        ASSERT_EQ(SatzRest(sortiert), SatzRest(zeile)) << zeile.toStdString();
    }
}

// The collation keys compare as plain bytes exactly as the collator compares
// the texts, also for texts alike far beyond the keys' first bytes.
TEST(Sortierschluessel, KeysCompareAsTheCollatorComparesTheTexts)
{
    const QCollator ordnung = plat::deutscheSortierung();
    plat::Sortierschluessel macher;
    testing_rz::Zufall z(7);
    const QString lang = QStringLiteral("Müller-Lüdenscheidt\tGroße Straße 12\t\t\t01.01.1999\tSehr geehrte Damen und Herren\t");
    QStringList texte;
    for (int i = 0; i < 150; ++i) {
        const QString t = (z.chance(30) ? lang : QString()) + zufallsKarte(z).left(z.zahl(0, 60));
        // Beside it, texts that differ from it only in letter case, accents
        // or spelling of the same letters.
        QString ohneAkzent = t;
        ohneAkzent.replace(QStringLiteral("ü"), QStringLiteral("u")).replace(QStringLiteral("Ä"), QStringLiteral("A"));
        QString ss = t;
        ss.replace(QStringLiteral("ß"), QStringLiteral("ss"));
        texte << t << t.toUpper() << ohneAkzent << ss;
    }
    const auto vorzeichen = [](int x) { return (x > 0) - (x < 0); };
    for (qsizetype a = 0; a < texte.size(); ++a) {
        const std::string ka = macher.ganz(texte[a]);
        for (qsizetype b = 0; b < texte.size(); ++b) {
            const std::string kb = macher.ganz(texte[b]);
            ASSERT_EQ(vorzeichen(ka.compare(kb)), vorzeichen(ordnung.compare(texte[a], texte[b])))
                << texte[a].toStdString() << " | " << texte[b].toStdString();
        }
    }
}

namespace {

// True when the two rotated lines' collation keys are alike over all the
// first bytes the sort makes of every key, and both go on: the bytes after
// them decide.
bool gleichUeberAnfang(const QString& a, const QString& b, int feld)
{
    constexpr int L = plat::Schluesselanfaenge::Laenge;
    plat::Sortierschluessel macher;
    std::uint8_t ka[L], kb[L];
    std::uint32_t sa[2] = {0, 0}, sb[2] = {0, 0};
    const int na = macher.weiter(SortSchluessel(a, feld), sa, ka, L);
    const int nb = macher.weiter(SortSchluessel(b, feld), sb, kb, L);
    return na == L && nb == L && std::memcmp(ka, kb, L) == 0;
}

struct GleichstandFall {
    const char* name;
    int feld;
    // The cards in the order the sort must give; they are loaded the other
    // way round.
    QStringList karten;
};

void PrintTo(const GleichstandFall& f, std::ostream* os)
{
    *os << f.name;
}

const QString kFirma = QStringLiteral("Müller-Lüdenscheidt Versicherungs- und Vermögensberatung GmbH & Co. KG");

QString firmenKarte(const char* vorname)
{
    AdressFelder firma;
    firma[0] = QStringLiteral("Kunden");
    firma[1] = kFirma;
    firma[3] = QStringLiteral("Hauptstraße 1");
    return satzAus(firma, {{2, vorname}});
}

// A card alike with the others in every field but those given.
QString tagesKarte(std::initializer_list<std::pair<int, const char*>> anders)
{
    AdressFelder tag;
    tag[0] = QStringLiteral("Kunden");
    tag[11] = QStringLiteral("Rückruf erbeten°°nur vormittags, nicht vor 9 Uhr");
    tag[12] = QStringLiteral("0171 / 2000000");
    tag[14] = QStringLiteral("zentrale@mueller-luedenscheidt-versicherungen.de");
    tag[15] = QStringLiteral("01.02.2001");
    tag[16] = QStringLiteral("03.04.2025");
    tag[17] = QStringLiteral("1234567890");
    tag[18] = QStringLiteral("70050000");
    tag[19] = QStringLiteral("Sparkasse Musterstadt-Nord");
    tag[21] = QStringLiteral("Sehr geehrte Damen und Herren");
    tag[22] = QStringLiteral("www.mueller-luedenscheidt-versicherungen.de");
    return satzAus(tag, anders);
}

const GleichstandFall kGleichstaende[] = {
    // Several contacts of one firm: the first name after the firm's long name.
    {"Firma", 1, {firmenKarte("anna"), firmenKarte("Ärmin"), firmenKarte("Bernd"), firmenKarte("Zoe")}},
    // Alike but for an accent: that weighs only after every letter of the
    // line, far behind the first bytes.
    {"Akzent", 1, {firmenKarte("Rene"), firmenKarte("René"), firmenKarte("Renée")}},
    // An empty key: the remarks, telephone, e-mail and dates that follow
    // are alike too, the card number at the end decides.
    {"LeererSchluessel", 10, {tagesKarte({{23, "12"}}), tagesKarte({{23, "3"}}), tagesKarte({{23, "7"}})}},
    {"LeereRubrik",
     0,
     {tagesKarte({{0, " "}, {1, kFirma.toUtf8().constData()}, {23, "1"}}),
      tagesKarte({{0, " "}, {1, kFirma.toUtf8().constData()}, {23, "2"}})}},
    // Cards of one day: both dates, the bank and the form of address alike,
    // then the category and the name.
    {"ErstelltAm", 15, {tagesKarte({{1, "Adler"}}), tagesKarte({{1, "Maier"}}), tagesKarte({{1, "Weber"}})}},
    {"GeaendertAm",
     16,
     {tagesKarte({{0, "Kunden"}, {1, "Adler"}}), tagesKarte({{0, "kunden"}, {1, "Berg"}}),
      tagesKarte({{0, "Privat"}, {1, "Adler"}})}},
    {"Zusatz",
     10,
     {tagesKarte({{10, "z. Hd. der Geschäftsleitung, Abteilung Einkauf und Logistik"}, {23, "12"}}),
      tagesKarte({{10, "z. Hd. der Geschäftsleitung, Abteilung Einkauf und Logistik"}, {23, "2"}}),
      tagesKarte({{10, "z. Hd. der Geschäftsleitung, Abteilung Einkauf und Logistik"}, {23, "9"}})}},
};

class SortGleichstand : public Sortieren, public ::testing::WithParamInterface<GleichstandFall> {};

} // namespace

// Cards whose keys are alike over the first bytes the sort compares: the
// rest of their lines decides, as the collator compares it.
TEST_P(SortGleichstand, TheRestOfTheLineDecidesBeyondTheKeysFirstBytes)
{
    const GleichstandFall& f = GetParam();
    // The cases reach beyond the first bytes of the keys.
    for (qsizetype i = 1; i < f.karten.size(); ++i)
        ASSERT_TRUE(gleichUeberAnfang(f.karten[i - 1], f.karten[i], f.feld)) << f.name << " " << i;
    QStringList umgekehrt = f.karten;
    std::reverse(umgekehrt.begin(), umgekehrt.end());
    const QStringList erwartet = nachDemCollator(umgekehrt, f.feld);
    ASSERT_EQ(erwartet, f.karten) << f.name;
    wieDerCollator(umgekehrt, f.feld, erwartet, f.name);
}

INSTANTIATE_TEST_SUITE_P(Faelle, SortGleichstand, ::testing::ValuesIn(kGleichstaende),
                         [](const ::testing::TestParamInfo<GleichstandFall>& i) { return std::string(i.param.name); });

namespace {

// Cards of few and long values: one firm's contacts in several spellings,
// cards of one day, empty key fields followed by alike ones, remarks and
// forms of address alike, lines alike up to the card number or whole; so
// that most neighbours in the sorted list are alike far beyond the first
// bytes of their keys.
QString gleichlautendeKarte(testing_rz::Zufall& z)
{
    static const QStringList rubriken = {QStringLiteral("Kunden"), QStringLiteral("kunden"), QStringLiteral(" ")};
    static const QStringList firmen = {kFirma, kFirma.toUpper(),
                                       QStringLiteral("Muller-Ludenscheidt Versicherungs- und Vermogensberatung GmbH & Co. KG"),
                                       kFirma + QStringLiteral(" Niederlassung Süd"), QString()};
    static const QStringList vornamen = {QString(), QStringLiteral("Anna"), QStringLiteral("anna"), QStringLiteral("Änna"),
                                         QStringLiteral("Bernd")};
    static const QStringList strassen = {QStringLiteral("Hauptstraße 1"), QStringLiteral("Hauptstrasse 1"), QString()};
    static const QStringList zusaetze = {QString(), QString(),
                                         QStringLiteral("z. Hd. der Geschäftsleitung, Abteilung Einkauf und Logistik"),
                                         QStringLiteral("z. Hd. der Geschäftsleitung, Abteilung Einkauf und Logistik Süd")};
    static const QStringList bemerkungen = {QString(), QStringLiteral("Rückruf erbeten°°nur vormittags, nicht vor 9 Uhr")};
    static const QStringList daten = {QStringLiteral("01.02.2001"), QStringLiteral("01.02.2001"), QStringLiteral("1.2.2001"),
                                      QStringLiteral("31.12.1999"), QString()};
    AdressFelder f;
    f[0] = z.eins(rubriken);
    f[1] = z.eins(firmen);
    f[2] = z.eins(vornamen);
    f[3] = z.eins(strassen);
    f[4] = z.chance(70) ? QStringLiteral("80331") : QString();
    f[5] = z.chance(80) ? QStringLiteral("München") : QStringLiteral("Munchen");
    f[6] = z.chance(50) ? QStringLiteral("Deutschland") : QString();
    f[7] = z.chance(50) ? QStringLiteral("089 / 1234567") : QStringLiteral("089/1234567");
    f[10] = z.eins(zusaetze);
    f[11] = z.eins(bemerkungen);
    f[12] = QStringLiteral("0171 / 2000000");
    f[14] = QStringLiteral("zentrale@mueller-luedenscheidt-versicherungen.de");
    f[15] = z.eins(daten);
    f[16] = z.eins(daten);
    f[19] = QStringLiteral("Sparkasse Musterstadt-Nord");
    f[21] = z.chance(90) ? QStringLiteral("Sehr geehrte Damen und Herren") : QString();
    f[23] = z.chance(50) ? QString::number(z.zahl(1, 40)) : QString();
    QString zeile = SatzBilden(f);
    // Now and then a line as a file may hold it: without its last TAB.
    if (z.chance(10))
        zeile.chop(1);
    return zeile;
}

} // namespace

// Over cards alike far into their lines, the sort orders as comparing the
// rotated lines with the German collation orders them, equal ones in the
// order they came, for every key of the menu.
TEST_F(Sortieren, CardsAlikeFarIntoTheirLinesOrderAsTheCollatorComparesThem)
{
    for (const std::uint32_t saat : {11u, 12u}) {
        testing_rz::Zufall z(saat);
        QStringList karten;
        for (int i = 0; i < 3000; ++i)
            karten << gleichlautendeKarte(z);
        for (const int feld : {0, 1, 4, 6, 7, 10, 15, 16}) {
            // Most neighbours of the right order are alike beyond the first
            // bytes of their keys, and not alike as a whole.
            const QStringList erwartet = nachDemCollator(karten, feld);
            const QCollator ordnung = plat::deutscheSortierung();
            int weiter = 0;
            for (qsizetype i = 1; i < erwartet.size(); ++i)
                weiter += gleichUeberAnfang(erwartet[i - 1], erwartet[i], feld)
                          && ordnung.compare(SortSchluessel(erwartet[i - 1], feld), SortSchluessel(erwartet[i], feld)) != 0;
            EXPECT_GT(weiter, erwartet.size() / 4) << "field " << feld;
            wieDerCollator(karten, feld, erwartet, "seed " + std::to_string(saat));
        }
    }
}
