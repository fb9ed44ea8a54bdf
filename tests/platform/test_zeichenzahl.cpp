// A character is one code point: counting and cutting a user's text, and
// the length limit of the boxes, never split a pair of surrogates.
#include "platform/eingabegrenze.h"
#include "platform/zeichenzahl.h"

#include <gtest/gtest.h>

namespace {
const QString G = QStringLiteral("\U0001D11E"); // two 16-bit units
const QString H = QString(QChar(0xD834));       // a high surrogate alone
const QString L = QString(QChar(0xDD1E));       // a low surrogate alone
} // namespace

TEST(ZeichenZahl, CountsAndCutsWholeCharacters)
{
    struct Fall {
        const char* name;
        QString text;
        qsizetype zahl;
        qsizetype n;
        QString links;
    } const faelle[] = {
        {"plain text", QStringLiteral("Müller"), 6, 3, QStringLiteral("Mül")},
        {"cut before a pair", QStringLiteral("ab") + G, 3, 2, QStringLiteral("ab")},
        {"a pair at the edge kept whole", QStringLiteral("ab") + G + QStringLiteral("c"), 4, 3,
         QStringLiteral("ab") + G},
        {"pairs only", G + G + G, 3, 2, G + G},
        {"more than there is", QStringLiteral("a") + G, 2, 7, QStringLiteral("a") + G},
        {"none", QStringLiteral("abc"), 3, 0, QString()},
        {"a lone high surrogate is one", QStringLiteral("a") + H + QStringLiteral("b"), 3, 2,
         QStringLiteral("a") + H},
        {"a lone low surrogate is one", L + QStringLiteral("ab"), 3, 1, L},
        {"a high surrogate at the end", QStringLiteral("ab") + H, 3, 3, QStringLiteral("ab") + H},
        {"low before high is two", L + H, 2, 1, L},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(plat::zeichenZahl(f.text), f.zahl);
        EXPECT_EQ(plat::zeichenLinks(f.text, f.n), f.links);
    }
    // A cut at a 16-bit place moves back before the pair it would split.
    const QString t = QStringLiteral("a") + G + QStringLiteral("b");
    for (const auto& [stelle, ganz] : {std::pair{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}})
        EXPECT_EQ(plat::ganzeStelle(t, stelle), ganz) << stelle;
    EXPECT_EQ(plat::ganzeStelle(H + QStringLiteral("b"), 1), 1);
}

// The limit of the boxes counts characters: what fits is taken whole, what
// does not is left out whole; a line break counts two, as stored.
TEST(ZeichenZahl, TheLimitOfABoxTakesOrLeavesACharacterWhole)
{
    struct Fall {
        const char* name;
        QString vorher;
        QString neu;
        int grenze;
        QString ergebnis;
        int caret; // -1: the change was taken as it is
    } const faelle[] = {
        {"a pair into the last place", QStringLiteral("abc"), QStringLiteral("abc") + G, 4,
         QStringLiteral("abc") + G, -1},
        {"a pair into a full box", QStringLiteral("abcd"), QStringLiteral("abcd") + G, 4, QStringLiteral("abcd"), 4},
        {"a letter and a pair into the last place", QStringLiteral("abc"), QStringLiteral("abcx") + G, 4,
         QStringLiteral("abcx"), 4},
        {"pairs pasted in the middle", QStringLiteral("ab"), QStringLiteral("a") + G + G + G + QStringLiteral("b"),
         4, QStringLiteral("a") + G + G + QStringLiteral("b"), 5},
        {"a box of pairs counts them", G + G, G + G + G, 3, G + G + G, -1},
        {"a pair that shares its high half with the next one", G, G + QString(QChar(0xD834)) + QChar(0xDD1F), 1, G,
         2},
        {"a pair before one that shares its high half", QString(QChar(0xD834)) + QChar(0xDD1F),
         G + QChar(0xD834) + QChar(0xDD1F), 1, QString(QChar(0xD834)) + QChar(0xDD1F), 0},
        {"a pair after a line break at the last place", QStringLiteral("a"), QStringLiteral("a\n") + G, 3,
         QStringLiteral("a\n"), 2},
        {"a lone surrogate counts one", QStringLiteral("ab"), QStringLiteral("ab") + H + QStringLiteral("c"), 3,
         QStringLiteral("ab") + H, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        int caret = -2;
        EXPECT_EQ(plat::grenzeAnwenden(f.vorher, f.neu, f.grenze, &caret), f.ergebnis);
        EXPECT_EQ(caret, f.caret);
    }
    EXPECT_EQ(plat::textLaenge(G + QStringLiteral("\r\n") + G), 4);
    // What the program inserts for the user obeys the same count.
    EXPECT_EQ(plat::passendeEinfuegung(QStringLiteral("abc"), 3, 0, G + G, 4), G);
}
