#include "platform/ansi.h"
#include "platform/like.h"
#include "platform/sortiergewichte.h"
#include "platform/nebeneinander.h"
#include "platform/sortierung.h"
#include "platform/zufall.h"
#include "support/testzufall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include <unicode/ucol.h>

struct LikeFall {
    const char* text;
    const char* muster;
    bool passt;
};

class LikeTabelle : public ::testing::TestWithParam<LikeFall> {};

TEST_P(LikeTabelle, MatchesAsTheOldRunTimeDid)
{
    const LikeFall& f = GetParam();
    const QString text = QString::fromUtf8(f.text);
    const QString muster = QString::fromUtf8(f.muster);
    EXPECT_EQ(rt::Like(text, muster), f.passt) << f.text << " Like " << f.muster;
    // A pattern read once answers the same for every text.
    const rt::LikeMuster m(muster);
    EXPECT_EQ(m.passt(text), f.passt);
    EXPECT_EQ(m.passt(text), f.passt);
}

INSTANTIATE_TEST_SUITE_P(
    Like, LikeTabelle,
    ::testing::Values(
        // Plain text: whole, with regard to case.
        LikeFall{"Meier", "Meier", true}, LikeFall{"Meier", "meier", false}, LikeFall{"Meierhof", "Meier", false},
        LikeFall{"", "", true}, LikeFall{"a", "", false},
        // Stars: any run, none included, anywhere.
        LikeFall{"Meierhof", "*hof", true}, LikeFall{"Meierhof", "Mei*", true}, LikeFall{"Meier", "Meier*", true},
        LikeFall{"", "*", true}, LikeFall{"abc", "a*b*c", true}, LikeFall{"abc", "a*c*b", false},
        LikeFall{"aaab", "*a*ab", true}, LikeFall{"mississippi", "*iss*ppi", true},
        LikeFall{"mississippi", "*iss*ppx", false}, LikeFall{"xx", "***x**", true},
        // "?" one character; "#" one digit, not the number sign.
        LikeFall{"1999", "19??", true}, LikeFall{"19a", "19??", false}, LikeFall{"x19ab\ty", "*19??*", true},
        LikeFall{"Tel 040", "*#4#*", true}, LikeFall{"Nr #4", "*#4*", false}, LikeFall{"Nr 7", "Nr #", true},
        LikeFall{"0", "#", true}, LikeFall{"9", "#", true}, LikeFall{"a", "#", false}, LikeFall{"/", "#", false},
        LikeFall{":", "#", false},
        LikeFall{"ä", "?", true}, LikeFall{"", "?", false},
        // Lists, ranges, negation; pattern characters inside a list are plain.
        LikeFall{"bach", "[a-c]ach", true}, LikeFall{"dach", "[a-c]ach", false},
        LikeFall{"meier", "[!x]eier", true}, LikeFall{"xeier", "[!x]eier", false},
        LikeFall{"k", "[a-fk-m]", true}, LikeFall{"g", "[a-fk-m]", false}, LikeFall{"-", "[a-]", true},
        LikeFall{"-", "[-a]", true}, LikeFall{"*", "[*]", true}, LikeFall{"x", "[*]", false},
        LikeFall{"?", "[?]", true}, LikeFall{"#", "[#]", true}, LikeFall{"[", "[[]", true},
        LikeFall{"ü", "[äöü]", true}, LikeFall{"u", "[äöü]", false}, LikeFall{"a", "[!]", true},
        // "[]" stands for nothing; "]" alone is itself.
        LikeFall{"ab", "a[]b", true}, LikeFall{"a]", "a]", true},
        // Broken patterns are matched as text, never a failure.
        LikeFall{"a[b", "a[b", true}, LikeFall{"gasse [7", "*[7*", true}, LikeFall{"gasse 7", "*[7*", false},
        LikeFall{"[", "[", true}, LikeFall{"x[z-a]", "*[z-a]", true}, LikeFall{"x", "[z-a]", false}));

namespace {

// The indices of the texts as a stable sort by the collator orders them.
std::vector<int> nachDemCollator(const QStringList& texte)
{
    std::vector<int> reihe(size_t(texte.size()));
    std::iota(reihe.begin(), reihe.end(), 0);
    const QCollator c = plat::deutscheSortierung();
    std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) { return c.compare(texte[a], texte[b]) < 0; });
    return reihe;
}

} // namespace

TEST(Sortierung, GermanOrderIgnoresCaseAndPutsTheTabFirst)
{
    const QStringList texte = {
        QStringLiteral("zimmer\t"), QStringLiteral("Ärger\t"),    QStringLiteral("Meierhof\t"),
        QStringLiteral("Anton\t"),  QStringLiteral("\tleer"),     QStringLiteral("Meier\tzzz"),
        QStringLiteral("Zander\t"), QStringLiteral("anton\tb"),   QStringLiteral("Anton\ta"),
    };
    QStringList sortiert;
    for (int i : plat::sortierteReihenfolge(texte))
        sortiert << texte[i];
    const QStringList erwartet = {
        QStringLiteral("\tleer"),   QStringLiteral("Anton\t"),   QStringLiteral("Anton\ta"),
        QStringLiteral("anton\tb"), QStringLiteral("Ärger\t"),   QStringLiteral("Meier\tzzz"),
        QStringLiteral("Meierhof\t"), QStringLiteral("Zander\t"), QStringLiteral("zimmer\t"),
    };
    EXPECT_EQ(sortiert, erwartet);
}

TEST(Sortierung, TextsThatCompareEqualKeepTheirOrder)
{
    const QStringList texte = {QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("A")};
    const std::vector<int> reihe = plat::sortierteReihenfolge(texte);
    EXPECT_EQ(reihe, (std::vector<int>{1, 3, 0, 2}));
}

TEST(Sortierung, ALongListIsOrderedAsOneSortWouldOrderIt)
{
    // Long enough to be sorted in parts: many texts that compare equal
    // ("Bonn", "BONN", "bonn"), umlauts, and runs spread over every part.
    const char* const stamm[] = {"Bonn", "BONN", "bonn", "Ärger", "arger", "Zander", "zander", "Öl", "Ol", "\tleer"};
    QStringList texte;
    for (int i = 0; i < 20011; ++i)
        texte << QString::fromUtf8(stamm[(i * 7) % 10]) + QString::number((i * 31) % 13);
    const std::vector<int> erwartet = nachDemCollator(texte);
    // In parts as this machine cuts it, and in as many parts as other
    // machines do (an odd number leaves a part without a partner in a round).
    for (int kerne : {0, 1, 2, 3, 8, 16}) {
        plat::kerne = kerne;
        EXPECT_EQ(plat::sortierteReihenfolge(texte), erwartet) << kerne << " cores";
    }
    plat::kerne = 0;
}

namespace {

int vorzeichen(int x)
{
    return (x > 0) - (x < 0);
}

// Every character a file of the code page holds, and characters beyond
// it: Greek (one of them continues a contraction after "l" as the middle
// dot does), Cyrillic, Chinese, combining marks (one that weighs as no
// character of the code page does), one outside the first
// plane, the replacement character.
QList<QString> zeichenZumSortieren()
{
    QList<QString> z;
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        z << QString(QChar(b)) << plat::fromAnsi(&byte, 1);
    }
    for (const char32_t c : {U'\u0387', U'\u03A9', U'\u03C9', U'\u0416', U'\u4E2D', U'\u0300', U'\u0306', U'\u0308', U'\u0327',
                             U'\U0001F600', U'\uFFFD'})
        z << QString::fromUcs4(&c, 1);
    std::sort(z.begin(), z.end());
    z.erase(std::unique(z.begin(), z.end()), z.end());
    return z;
}

} // namespace

// Every text of one or two characters, ordered by the collator: each next
// to the one after it compares the same by its key and by the maker's own
// comparison. So the keys order all of them exactly as the collator does,
// contractions ("l·"), expansions ("ß", "½"), ignorable characters and
// combining marks ("a" and a diaeresis is "ä") included.
TEST(Sortierschluessel, EveryShortTextComparesAsTheCollatorHasIt)
{
    const QList<QString> zeichen = zeichenZumSortieren();
    QStringList texte = {QString()};
    for (const QString& a : zeichen) {
        texte << a;
        for (const QString& b : zeichen)
            texte << a + b;
    }
    const QCollator c = plat::deutscheSortierung();
    std::stable_sort(texte.begin(), texte.end(), [&](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    plat::Sortierschluessel macher;
    std::string vorher = macher.ganz(texte[0]);
    for (qsizetype i = 0; i + 1 < texte.size(); ++i) {
        const std::string naechster = macher.ganz(texte[i + 1]);
        const int soll = vorzeichen(c.compare(texte[i], texte[i + 1]));
        ASSERT_EQ(vorzeichen(vorher.compare(naechster)), soll) << texte[i].toStdString() << " | " << texte[i + 1].toStdString();
        ASSERT_EQ(macher.vergleichen(texte[i], texte[i + 1]), soll)
            << texte[i].toStdString() << " | " << texte[i + 1].toStdString();
        vorher = naechster;
    }
}

// A key made in steps of any size, each going on where the last stopped,
// is the whole key: also where the text's characters make the maker change
// its way part-way, and where a step ends on a character with several
// weights.
TEST(Sortierschluessel, AKeyMadeInStepsIsTheWholeKey)
{
    const QString lang = QStringLiteral("Müller-Lüdenscheidt GmbH & Co. KG\tGroße Straße ½\t");
    const QStringList texte = {
        QString(),
        QStringLiteral("\u00AD\u0001"),
        lang,
        lang + QStringLiteral("Ω") + lang,
        QStringLiteral("Ω") + lang,
        lang + QStringLiteral("l·") + lang,
        lang + QStringLiteral("a\u0308") + lang,
        lang + QStringLiteral("\U0001F600"),
        QStringLiteral("…½ÆŒ™"),
    };
    plat::Sortierschluessel macher;
    for (const QString& t : texte) {
        const std::string ganz = macher.ganz(t);
        for (const int schritt : {1, 2, 3, 5, 7, 64}) {
            std::string stuecke;
            std::uint32_t stand[2] = {0, 0};
            for (;;) {
                std::uint8_t puffer[64];
                const int n = macher.weiter(t, stand, puffer, schritt);
                ASSERT_LE(n, schritt);
                stuecke.append(reinterpret_cast<const char*>(puffer), size_t(n));
                if (n < schritt)
                    break;
            }
            EXPECT_EQ(stuecke, ganz) << t.toStdString() << " in steps of " << schritt;
        }
    }
}

// Random texts over every kind of character, many alike over long
// beginnings and some ending where others go on, are put in the order a
// stable sort by the collator gives.
TEST(Sortierung, MixedTextsAreOrderedAsByTheCollator)
{
    const QList<QString> zeichen = zeichenZumSortieren();
    const QStringList anfaenge = {
        QString(), QStringLiteral("Kunden\t"), QStringLiteral("Kunden\tMüller-Lüdenscheidt Versicherungs- und Vermögensberatung GmbH\t"),
        QStringLiteral("Kunden\tMüller-Lüdenscheidt Versicherungs- und Vermögensberatung GmbH\tΩmega Straße\t"),
    };
    const QStringList haeufig = {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("ä"), QStringLiteral("ß"),
                                 QStringLiteral("ss"), QStringLiteral("\t"), QStringLiteral("l"), QStringLiteral("·")};
    testing_rz::Zufall z(11);
    QStringList texte;
    for (int i = 0; i < 6000; ++i) {
        QString t = z.eins(anfaenge);
        for (int k = z.zahl(0, 11); k > 0; --k)
            t += z.chance(33) ? z.eins(zeichen) : z.eins(haeufig);
        texte << t;
    }
    EXPECT_EQ(plat::sortierteReihenfolge(texte), nachDemCollator(texte)) << "seed 11";
}

// The weights the programs are built with are those the collator of this
// machine gives, and read back as written.
TEST(Sortierschluessel, TheBuiltInWeightsAreTheCollatorsOwn)
{
    UCollator* c = plat::sortierOrdnungOeffnen();
    const plat::Sortiergewichte jetzt = plat::Sortiergewichte::ausOrdnung(c);
    ucol_close(c);
    EXPECT_EQ(jetzt.version, plat::kollationsVersion());
    EXPECT_EQ(jetzt.alsText(), plat::eingebauteSortiergewichte());
    EXPECT_EQ(plat::Sortiergewichte::ausText(jetzt.alsText()).alsText(), jetzt.alsText());
    // Letters, digits, blanks and the TAB are in the table; the middle dot
    // continues "l" to a weight of its own and is not.
    for (const char16_t z : {u'a', u'Z', u'ä', u'ß', u'0', u' ', u'\t', u'€', u'„'})
        EXPECT_NE(jetzt.schnell(z), nullptr) << int(z);
    EXPECT_EQ(jetzt.schnell(u'·'), nullptr);
    EXPECT_THROW(plat::Sortiergewichte::ausText("icu 72.1\np 5 3\ns 5\n"), std::runtime_error);
    EXPECT_THROW(plat::Sortiergewichte::ausText("icu 72.1\np 3 5\ns 5\nz 61 1 99 1 3\n"), std::runtime_error);
}

// Weights built with another version of the collation library are not
// used: the collator of this run gives them.
TEST(Sortierschluessel, BuiltInWeightsOfAnotherLibraryVersionGiveWayToTheCollators)
{
    const std::string eingebaut(plat::eingebauteSortiergewichte());
    const std::string fremd = "icu 0.0.0.1" + eingebaut.substr(eingebaut.find('\n'));
    ASSERT_NE(plat::Sortiergewichte::ausText(fremd).version, plat::kollationsVersion());
    const plat::Sortiergewichte genommen = plat::passendeSortiergewichte(fremd);
    EXPECT_EQ(genommen.version, plat::kollationsVersion());
    EXPECT_EQ(genommen.alsText(), eingebaut);
    EXPECT_EQ(plat::passendeSortiergewichte(eingebaut).alsText(), eingebaut);
}

TEST(Zufall, ATestSourceReplacesTheGeneratorUntilTakenAway)
{
    plat::setZufall([] { return 0.25; });
    EXPECT_EQ(plat::zufall(), 0.25);
    plat::setZufall({});
    for (int i = 0; i < 100; ++i) {
        const double z = plat::zufall();
        EXPECT_GE(z, 0.0);
        EXPECT_LT(z, 1.0);
    }
}
