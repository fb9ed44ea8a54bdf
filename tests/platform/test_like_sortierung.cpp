#include "platform/like.h"
#include "platform/nebeneinander.h"
#include "platform/sortierung.h"
#include "platform/zufall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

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
    std::vector<int> erwartet(size_t(texte.size()));
    std::iota(erwartet.begin(), erwartet.end(), 0);
    const QCollator c = plat::deutscheSortierung();
    std::stable_sort(erwartet.begin(), erwartet.end(),
                     [&](int a, int b) { return c.compare(texte[a], texte[b]) < 0; });
    // In parts as this machine cuts it, and in as many parts as other
    // machines do (an odd number leaves a part without a partner in a round).
    for (int kerne : {0, 1, 2, 3, 8, 16}) {
        plat::kerne = kerne;
        EXPECT_EQ(plat::sortierteReihenfolge(texte), erwartet) << kerne << " cores";
    }
    plat::kerne = 0;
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
