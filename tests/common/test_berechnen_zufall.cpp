// The evaluator on random input: well-formed sums and products must come out
// exact, and nothing - broken formulas, junk, long texts - may crash, hang or
// return anything but a finite number or the failure mark with 0.
#include "common/berechnen.h"
#include "support/umgebung.h"
#include "support/testzufall.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// A formula of small whole numbers with + - * and parentheses, and its value
// computed here in 64-bit integers (the magnitudes stay far below 1E+15, so
// the evaluator's 15-digit steps are exact).
struct Formel {
    std::string text;
    std::int64_t wert;
    bool zuGross = false; // some step left the exact range: drawn again
};

constexpr std::int64_t grenze = 100000000000000; // 1E+14

void pruefeGroesse(Formel& f, __int128 wert)
{
    if (wert > grenze || wert < -grenze)
        f.zuGross = true;
    else
        f.wert = std::int64_t(wert);
}

Formel ausdruck(Zufall& z, int tiefe);

Formel operand(Zufall& z, int tiefe)
{
    if (tiefe > 0 && z.chance(30)) {
        Formel innen = ausdruck(z, tiefe - 1);
        if (z.chance(25))
            return {"-(" + innen.text + ")", -innen.wert, innen.zuGross};
        return {"(" + innen.text + ")", innen.wert, innen.zuGross};
    }
    const int n = z.zahl(0, 20);
    return {std::to_string(n), n};
}

// Products first, then sums from the left: the usual precedence.
Formel ausdruck(Zufall& z, int tiefe)
{
    Formel summe;
    const int terme = z.zahl(1, 3);
    for (int t = 0; t < terme; ++t) {
        Formel produkt = operand(z, tiefe);
        const int faktoren = z.zahl(0, 2);
        for (int f = 0; f < faktoren; ++f) {
            const Formel rechts = operand(z, tiefe);
            produkt.text += (z.chance(20) ? " * " : "*") + rechts.text;
            produkt.zuGross |= rechts.zuGross;
            pruefeGroesse(produkt, __int128(produkt.wert) * rechts.wert);
        }
        if (t == 0) {
            summe = produkt;
            continue;
        }
        summe.zuGross |= produkt.zuGross;
        if (z.chance(50)) {
            summe.text += "+" + produkt.text;
            pruefeGroesse(summe, __int128(summe.wert) + produkt.wert);
        } else {
            summe.text += "-" + produkt.text;
            pruefeGroesse(summe, __int128(summe.wert) - produkt.wert);
        }
    }
    return summe;
}

// Whatever the text: a finite result; the text alone, or marked once with 0;
// and the same answer a second time.
void ohneAbsturz(const QString& eingabe)
{
    QString text = eingabe;
    const double wert = Berechnen(text);
    ASSERT_TRUE(std::isfinite(wert)) << eingabe.toStdString();
    if (text != eingabe) {
        ASSERT_EQ(text, QStringLiteral("%") + eingabe) << eingabe.toStdString();
        ASSERT_EQ(wert, 0) << eingabe.toStdString();
    }
    QString nochmal = eingabe;
    const double zweiter = Berechnen(nochmal);
    ASSERT_EQ(nochmal, text) << eingabe.toStdString();
    ASSERT_EQ(std::signbit(zweiter), std::signbit(wert)) << eingabe.toStdString();
    ASSERT_EQ(zweiter, wert) << eingabe.toStdString();
}

const QStringList bausteine = {
    QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("9"),
    QStringLiteral("."), QStringLiteral(","), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
    QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("^"), QStringLiteral("!"), QStringLiteral("="),
    QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("("), QStringLiteral(")"), QStringLiteral("\""),
    QStringLiteral(" "), QStringLiteral("E"), QStringLiteral("D"), QStringLiteral("e"), QStringLiteral("%"),
    QStringLiteral("MOD"), QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
    QStringLiteral("PI"), QStringLiteral("@TODAY"), QStringLiteral("SIN"), QStringLiteral("ARCCOSH"),
    QStringLiteral("LOG"), QStringLiteral("SQR"), QStringLiteral("EXP"), QStringLiteral("TAN"),
    QStringLiteral("COTH"), QStringLiteral("ARCSIN"), QStringLiteral("x"), QStringLiteral("ß"),
    QStringLiteral("€"), QStringLiteral("\t"), QStringLiteral("2147483648"), QStringLiteral("1E300"),
    QStringLiteral("1E400"), QStringLiteral("170"), QStringLiteral("99999"), QString(QChar(0x4E2D)),
    QString(QChar(0xD83D)), // a lone surrogate half
};

QString zufallsText(Zufall& z, int laenge)
{
    return z.text(bausteine, laenge);
}

class BerechnenZufall : public Umgebung {};

TEST_F(BerechnenZufall, WohlgeformteSummenUndProdukteStimmen)
{
    Zufall z(20261212);
    for (int i = 0; i < 3000; ++i) {
        Formel f = ausdruck(z, 3);
        while (f.zuGross)
            f = ausdruck(z, 3);
        QString text = QString::fromStdString(f.text);
        const QString vorher = text;
        const double wert = Berechnen(text);
        ASSERT_EQ(text, vorher) << f.text;
        ASSERT_EQ(wert, double(f.wert)) << f.text;
    }
}

TEST_F(BerechnenZufall, ZerstoerteFormelnUndZeichensalat)
{
    Zufall z(4711);
    for (int i = 0; i < 3000; ++i) {
        // a well-formed formula with characters dropped, doubled or inserted
        std::string s = ausdruck(z, 3).text;
        const int eingriffe = z.zahl(1, 4);
        for (int k = 0; k < eingriffe && !s.empty(); ++k) {
            const std::size_t p = std::size_t(z.zahl(0, int(s.size()) - 1));
            switch (z.zahl(0, 2)) {
            case 0: s.erase(p, 1); break;
            case 1: s.insert(p, 1, s[p]); break;
            default: s.insert(p, z.eins(bausteine).toStdString());
            }
        }
        ASSERT_NO_FATAL_FAILURE(ohneAbsturz(QString::fromStdString(s)));
    }
    for (int i = 0; i < 30000; ++i)
        ASSERT_NO_FATAL_FAILURE(ohneAbsturz(zufallsText(z, z.zahl(0, 40))));
}

TEST_F(BerechnenZufall, LangeTexte)
{
    Zufall z(815);
    for (int i = 0; i < 20; ++i)
        ASSERT_NO_FATAL_FAILURE(ohneAbsturz(zufallsText(z, z.zahl(1000, 4000))));
    // long runs of one building block
    for (const QString& b : bausteine)
        ASSERT_NO_FATAL_FAILURE(ohneAbsturz(b.repeated(3000)));
}

} // namespace
