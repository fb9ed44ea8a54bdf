#include "common/berechnen.h"

#include "common/qpro.h"
#include "common/text.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/runtime.h"
#include "platform/zahlen.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Any failing step: the whole evaluation ends with the mark.
struct Misserfolg {};

[[noreturn]] void scheitern()
{
    throw Misserfolg{};
}

// Positions were 16-bit: a longer working text cannot be evaluated.
constexpr qsizetype hoechstLaenge = 32767;
// Each level of parentheses is a nested evaluation; deeper input fails
// instead of exhausting the stack.
constexpr int hoechstTiefe = 200;
// Every rewriting step consumes an operator, so real formulas stay far below
// this; it only guarantees that no text can keep the evaluator busy forever.
constexpr long hoechstSchritte = 1000000;

enum class Fn {
    ArcSinH, ArcCosH, ArcTanH, ArcSecH, ArcCscH, ArcCotH, ArcSin, ArcCos, ArcSec, ArcCsc, ArcCot,
    SinH, TanH, SecH, CscH, CotH, Sec, Csc, Cot, Sin, Cos, Tan, Atn, Log, Exp, Sqr, Clg, Abs, Not
};

struct Funktion {
    const char16_t* name;
    Fn art;
};

// Every name stands before the shorter names it contains.
constexpr Funktion funktionen[] = {
    {u"ARCSINH", Fn::ArcSinH}, {u"ARCCOSH", Fn::ArcCosH}, {u"ARCTANH", Fn::ArcTanH},
    {u"ARCSECH", Fn::ArcSecH}, {u"ARCCSCH", Fn::ArcCscH}, {u"ARCCOTH", Fn::ArcCotH},
    {u"ARCSIN", Fn::ArcSin},   {u"ARCCOS", Fn::ArcCos},   {u"ARCSEC", Fn::ArcSec},
    {u"ARCCSC", Fn::ArcCsc},   {u"ARCCOT", Fn::ArcCot},   {u"SINH", Fn::SinH},
    {u"TANH", Fn::TanH},       {u"SECH", Fn::SecH},       {u"CSCH", Fn::CscH},
    {u"COTH", Fn::CotH},       {u"SEC", Fn::Sec},         {u"CSC", Fn::Csc},
    {u"COT", Fn::Cot},         {u"SIN", Fn::Sin},         {u"COS", Fn::Cos},
    {u"TAN", Fn::Tan},         {u"ATN", Fn::Atn},         {u"LOG", Fn::Log},
    {u"EXP", Fn::Exp},         {u"SQR", Fn::Sqr},         {u"CLG", Fn::Clg},
    {u"ABS", Fn::Abs},         {u"NOT", Fn::Not},
};

struct Tabellen {
    QList<std::pair<QString, QString>> konstanten;
    double halbPi = 0;
    double ln10 = 0;
};

std::optional<Tabellen> g_tabellen;

// Built at the first evaluation of the run and kept: "@TODAY" stays the day
// of that evaluation, also after midnight.
const Tabellen& tabellen()
{
    if (!g_tabellen) {
        Tabellen t;
        const QString heute = plat::heute().toString(QStringLiteral("MM-dd-yyyy"));
        t.konstanten = {
            {QStringLiteral("PI"), QStringLiteral("3.14159265358979323846")},
            {QStringLiteral("e"), QStringLiteral("2.71828182845904523536")},
            {QStringLiteral("@TODAY"), rt::CStr(Date2Num(heute))},
        };
        t.halbPi = 2 * std::atan(1.0);
        t.ln10 = std::log(10.0);
        g_tabellen = t;
    }
    return *g_tabellen;
}

bool ziffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool vorzeichen(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

bool exponentBuchstabe(QChar c)
{
    return c == QLatin1Char('D') || c == QLatin1Char('E');
}

// Faults the old platform raised as arithmetic errors: division by zero,
// logarithms and roots out of range, overflow.
double endlich(double x)
{
    if (!std::isfinite(x))
        scheitern();
    return x;
}

double teilen(double a, double b)
{
    if (b == 0)
        scheitern();
    return endlich(a / b);
}

double ln(double x)
{
    if (!(x > 0))
        scheitern();
    return std::log(x);
}

double wurzel(double x)
{
    if (!(x >= 0))
        scheitern();
    return std::sqrt(x);
}

double quadrat(double x)
{
    return endlich(x * x);
}

// Rounded half to even, as a signed 32-bit number; beyond that range the old
// conversion overflowed.
std::int32_t ganz(double x)
{
    try {
        return rt::CLng(x);
    } catch (const plat::RtError&) {
        scheitern();
    }
}

double lesen(QStringView s)
{
    return endlich(rt::ZahlLesen(s));
}

QString zahlText(double x)
{
    return rt::CStr(endlich(x));
}

// The text is the number text of its own value, alone or behind a "+".
bool reineZahl(QStringView s)
{
    const double v = rt::ZahlLesen(s);
    if (!std::isfinite(v))
        return false;
    const QString t = rt::CStr(v);
    return s == t || (s.startsWith(QLatin1Char('+')) && s.mid(1) == t);
}

double funktionAnwenden(Fn art, double x, const Tabellen& tab)
{
    const double halbPi = tab.halbPi;
    const double sgn = x > 0 ? 1 : x < 0 ? -1 : 0;
    const auto ex = [&] { return endlich(std::exp(x)); };
    const auto emx = [&] { return endlich(std::exp(-x)); };
    switch (art) {
    case Fn::ArcSinH:
        return ln(x + wurzel(quadrat(x) + 1));
    case Fn::ArcCosH:
        if (std::fabs(x) < 1)
            scheitern();
        return ln(x + wurzel(quadrat(x) - 1));
    case Fn::ArcTanH:
        if (std::fabs(x) == 1)
            scheitern();
        return ln(teilen(1 + x, 1 - x)) / 2;
    case Fn::ArcSecH:
        if (std::fabs(x) > 1)
            scheitern();
        return ln(teilen(1 + wurzel(1 - quadrat(x)), x));
    case Fn::ArcCscH:
        if (x == 0)
            scheitern();
        return ln(teilen(sgn * wurzel(quadrat(x) + 1) + 1, x));
    case Fn::ArcCotH:
        if (std::fabs(x) == 1)
            scheitern();
        return ln(teilen(x + 1, x - 1)) / 2;
    case Fn::ArcSin:
        if (std::fabs(x) > 1)
            scheitern();
        return std::atan(teilen(x, wurzel(1 - quadrat(x))));
    case Fn::ArcCos:
        if (std::fabs(x) > 1)
            scheitern();
        return halbPi - std::atan(teilen(x, wurzel(1 - quadrat(x))));
    case Fn::ArcSec:
        if (std::fabs(x) <= 1)
            scheitern();
        return std::atan(teilen(x, wurzel(quadrat(x) - 1))) - (x < 0 ? halbPi : 0);
    case Fn::ArcCsc:
        if (std::fabs(x) <= 1)
            scheitern();
        return std::atan(teilen(x, wurzel(quadrat(x) - 1))) + (sgn - 1) * halbPi;
    case Fn::ArcCot:
        return std::atan(x) + halbPi;
    case Fn::SinH:
        return endlich(ex() - emx()) / 2;
    case Fn::TanH:
        return teilen(ex() - emx(), endlich(ex() + emx()));
    case Fn::SecH:
        return teilen(2, endlich(ex() + emx()));
    case Fn::CscH:
        return teilen(2, ex() - emx());
    case Fn::CotH:
        if (x == 0)
            scheitern();
        return teilen(endlich(ex() + emx()), ex() - emx());
    case Fn::Sec:
        if (std::fabs(x) == halbPi)
            scheitern();
        return teilen(1, std::cos(x));
    case Fn::Csc:
        if (x == 0)
            scheitern();
        return teilen(1, std::sin(x));
    case Fn::Cot:
        if (std::fabs(x) == halbPi || x == 0)
            scheitern();
        return teilen(1, std::tan(x));
    case Fn::Sin:
        return std::sin(x);
    case Fn::Cos:
        return std::cos(x);
    case Fn::Tan:
        if (std::fabs(x) == halbPi)
            scheitern();
        return std::tan(x);
    case Fn::Atn:
        return std::atan(x);
    case Fn::Log:
        return ln(x);
    case Fn::Exp:
        return ex();
    case Fn::Sqr:
        return wurzel(x);
    case Fn::Clg:
        return ln(x) / tab.ln10;
    case Fn::Abs:
        return std::fabs(x);
    case Fn::Not:
        return ~ganz(x);
    }
    scheitern();
}

// The position of the leftmost of several finds (-1 for none).
qsizetype linkester(std::initializer_list<qsizetype> funde)
{
    // Positions fit 16 bits (the text is never longer); "none" sorts last.
    std::int16_t best = std::numeric_limits<std::int16_t>::max();
    for (qsizetype f : funde)
        if (f >= 0)
            best = MinInt(best, std::int16_t(f));
    return best == std::numeric_limits<std::int16_t>::max() ? -1 : best;
}

// One evaluation with its own working text. Positions are 0-based here.
class Auswertung {
public:
    Auswertung(int tiefe, long& schritte, bool& ungelesen)
        : m_tiefe(tiefe), m_schritte(schritte), m_ungelesen(ungelesen), m_tab(tabellen())
    {
    }

    double rechnen(const QString& eingabe);

private:
    struct Links {
        qsizetype anfang; // where the operand begins (the left rest ends)
        double wert;
    };
    struct Rechts {
        qsizetype ende; // where the right rest begins
        double wert;
    };

    Links linkerOperand(qsizetype p) const;
    Rechts rechterOperand(qsizetype e) const;
    void ersetzen(qsizetype von, qsizetype bis, const QString& mitte);

    void konstanten();
    void klammern();
    void funktionenAnwenden();
    void fakultaeten();
    void vorzeichenPaare();
    void potenzen();
    void punktrechnung();
    std::optional<double> strichrechnung();
    void vergleiche();
    void logik();

    QString w;
    int m_tiefe;
    long& m_schritte;
    // Set when an evaluation ended on a text of which it read only the
    // leading number ("1.000.00" is 1 with ".00" passed over).
    bool& m_ungelesen;
    const Tabellen& m_tab;
};

void Auswertung::ersetzen(qsizetype von, qsizetype bis, const QString& mitte)
{
    if (++m_schritte > hoechstSchritte)
        scheitern();
    w = w.left(von) + mitte + w.mid(bis);
    if (w.size() > hoechstLaenge)
        scheitern();
}

// The operand in front of the operator at p: digits, ".", one exponent
// letter with its sign, and the operand's own sign; a sign behind a digit or
// "." is the previous operator.
Auswertung::Links Auswertung::linkerOperand(qsizetype p) const
{
    if (p <= 0)
        scheitern(); // nothing in front to read
    qsizetype j = p;
    qsizetype anfang = 0;
    bool zeichenGesehen = false;
    bool exponentErlaubt = true;
    for (;;) {
        --j;
        const QChar c = w[j];
        const bool erlaubt = ziffer(c) || c == QLatin1Char('.') || vorzeichen(c)
                             || (exponentErlaubt && exponentBuchstabe(c));
        if (!erlaubt) {
            anfang = j + 1;
            break;
        }
        if (vorzeichen(c)) {
            if (!zeichenGesehen && j > 0) {
                if (ziffer(w[j - 1]) || w[j - 1] == QLatin1Char('.')) {
                    anfang = j + 1;
                    break;
                }
                zeichenGesehen = true;
            } else {
                anfang = zeichenGesehen ? j + 1 : j;
                break;
            }
        } else if (exponentBuchstabe(c)) {
            zeichenGesehen = false; // that was the exponent's sign
            exponentErlaubt = false;
        }
        if (j == 0) {
            anfang = 0;
            break;
        }
    }
    return {anfang, lesen(QStringView(w).mid(anfang, p - anfang))};
}

// The operand behind position e: the number the rest begins with, and how
// far it reaches.
Auswertung::Rechts Auswertung::rechterOperand(qsizetype e) const
{
    const QStringView rest = QStringView(w).mid(e);
    const double wert = lesen(rest);
    if (rest == rt::CStr(wert))
        return {w.size(), wert};
    qsizetype i = 0;
    if (!rest.isEmpty() && vorzeichen(rest[0])) {
        const bool passt = (rest[0] == QLatin1Char('+') && wert > 0) || (rest[0] == QLatin1Char('-') && wert < 0);
        if (!passt)
            return {e, wert}; // the whole rest stays behind the result
        i = 1;
    }
    bool punkt = false;
    bool exponent = false;
    for (; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (ziffer(c))
            continue;
        if (c == QLatin1Char('.') && !punkt) {
            punkt = true;
            continue;
        }
        if (exponentBuchstabe(c) && !exponent) {
            exponent = true;
            continue;
        }
        if (vorzeichen(c) && i > 0 && exponentBuchstabe(rest[i - 1]))
            continue;
        break;
    }
    return {e + i, wert};
}

void Auswertung::konstanten()
{
    for (const auto& [name, wert] : m_tab.konstanten) {
        for (qsizetype p = w.indexOf(name); p >= 0; p = w.indexOf(name)) {
            // A name inside quotes stays, and so does every later one.
            if (InCount(w.left(p), QStringLiteral("\"")) % 2 != 0)
                break;
            ersetzen(p, p + name.size(), wert);
        }
    }
}

void Auswertung::klammern()
{
    for (qsizetype p = w.indexOf(QLatin1Char('(')); p >= 0; p = w.indexOf(QLatin1Char('('), p + 1)) {
        const int m = PMatch(w.mid(p));
        if (m < 2)
            scheitern(); // a ")" before its "(": the pairs do not match up
        const QString innen = w.mid(p + 1, m - 2);
        double wert;
        if (reineZahl(innen)) {
            wert = lesen(innen);
        } else {
            if (m_tiefe >= hoechstTiefe)
                scheitern();
            wert = Auswertung(m_tiefe + 1, m_schritte, m_ungelesen).rechnen(innen);
        }
        ersetzen(p, p + m, zahlText(wert));
    }
}

void Auswertung::funktionenAnwenden()
{
    for (const Funktion& f : funktionen) {
        const QStringView name(f.name);
        for (qsizetype p = w.indexOf(name); p >= 0; p = w.indexOf(name)) {
            const Rechts r = rechterOperand(p + name.size());
            ersetzen(p, r.ende, zahlText(funktionAnwenden(f.art, r.wert, m_tab)));
        }
    }
}

void Auswertung::fakultaeten()
{
    for (qsizetype p = w.indexOf(QLatin1Char('!')); p >= 0; p = w.indexOf(QLatin1Char('!'))) {
        qsizetype a = p;
        while (a > 0 && ziffer(w[a - 1])) {
            if (p - a == 4)
                scheitern(); // a fifth digit
            --a;
        }
        const int n = a < p ? w.mid(a, p - a).toInt() : 0;
        if (n > 170)
            scheitern();
        ersetzen(a, p + 1, zahlText(Factorial(n)));
    }
}

void Auswertung::vorzeichenPaare()
{
    static const std::pair<QString, QString> paare[] = {
        {QStringLiteral("++"), QStringLiteral("+")},
        {QStringLiteral("-+"), QStringLiteral("-")},
        {QStringLiteral("--"), QStringLiteral("+")},
    };
    for (;;) {
        bool gefunden = false;
        for (const auto& [paar, ersatz] : paare) {
            const qsizetype p = w.indexOf(paar);
            if (p >= 0) {
                ersetzen(p, p + 2, ersatz);
                gefunden = true;
                break;
            }
        }
        if (!gefunden)
            return;
    }
}

void Auswertung::potenzen()
{
    for (qsizetype p = w.indexOf(QLatin1Char('^')); p >= 0; p = w.indexOf(QLatin1Char('^'))) {
        if (p == 0)
            scheitern();
        const Links l = linkerOperand(p);
        const Rechts r = rechterOperand(p + 1);
        // A negative base with a broken exponent, 0 to a negative power and
        // overflow were arithmetic errors: not finite here.
        ersetzen(l.anfang, r.ende, zahlText(std::pow(l.wert, r.wert)));
    }
}

void Auswertung::punktrechnung()
{
    for (;;) {
        const qsizetype mal = w.indexOf(QLatin1Char('*'));
        const qsizetype durch = w.indexOf(QLatin1Char('/'));
        const qsizetype ganzDurch = w.indexOf(QLatin1Char('\\'));
        const qsizetype mod = w.indexOf(QLatin1String("MOD"));
        const qsizetype p = linkester({mal, durch, ganzDurch, mod});
        if (p < 0 || p == w.size() - 1)
            return;
        if (p == 0)
            scheitern();
        const Links l = linkerOperand(p);
        const Rechts r = rechterOperand(p + (p == mod ? 3 : 1));
        double ergebnis;
        if (p == mal) {
            ergebnis = l.wert * r.wert;
        } else if (p == durch) {
            ergebnis = teilen(l.wert, r.wert);
        } else {
            if (r.wert == 0)
                scheitern();
            const std::int32_t a = ganz(l.wert);
            const std::int32_t b = ganz(r.wert);
            // b rounds to 0, or the one quotient that leaves 32 bits.
            if (b == 0 || (a == std::numeric_limits<std::int32_t>::min() && b == -1))
                scheitern();
            ergebnis = p == mod ? a % b : a / b;
        }
        ersetzen(l.anfang, r.ende, zahlText(ergebnis));
    }
}

// Returns the result when the working text turns out to be a lone negative
// number.
std::optional<double> Auswertung::strichrechnung()
{
    for (;;) {
        const qsizetype n = w.size();
        if (n == 0)
            return std::nullopt;
        const qsizetype letzte = n - 1;

        qsizetype plus = -1;
        for (qsizetype k = w.indexOf(QLatin1Char('+'), 1); k >= 0; k = w.indexOf(QLatin1Char('+'), k + 1))
            if (!exponentBuchstabe(w[k - 1])) {
                plus = k;
                break;
            }
        if (plus < 0)
            plus = letzte;

        // A "-" counts only behind a digit; every other one is a sign.
        qsizetype minus = -1;
        qsizetype von = 0;
        for (qsizetype suchen = 0;; ++suchen) {
            if (suchen >= n)
                return std::nullopt;
            const qsizetype k = w.indexOf(QLatin1Char('-'), von);
            if (k < 0) {
                minus = letzte;
                break;
            }
            if (k == 0) {
                const double wert = lesen(w);
                if (rt::CStr(wert).size() == n)
                    return wert;
                von = 1;
                continue;
            }
            if (ziffer(w[k - 1])) {
                minus = k;
                break;
            }
            von = k + 1;
        }

        const qsizetype p = std::min(plus, minus);
        if (p == letzte)
            return std::nullopt;
        const Links l = linkerOperand(p);
        const Rechts r = rechterOperand(p + 1);
        const double ergebnis = w[p] == QLatin1Char('+') ? l.wert + r.wert : l.wert - r.wert;
        ersetzen(l.anfang, r.ende, zahlText(ergebnis));
    }
}

void Auswertung::vergleiche()
{
    for (;;) {
        const qsizetype p = linkester(
            {w.indexOf(QLatin1Char('=')), w.indexOf(QLatin1Char('>')), w.indexOf(QLatin1Char('<'))});
        if (p < 0 || p == w.size() - 1)
            return;
        if (p == 0)
            scheitern();
        const QChar op = w[p];
        qsizetype anfang, ende;
        int vergleich; // <0, 0, >0
        if (w[p - 1] == QLatin1Char('"')) {
            // "left"="right": the opening quote of the left text lies in
            // front of the quote before the operator.
            const int q1 = QInstrB(int(p - 1), w, QStringLiteral("\""));
            const qsizetype q2 = w.indexOf(QLatin1Char('"'), p + 2);
            if (q1 == 0 || q2 < 0)
                scheitern(); // quotes that do not pair up
            const QByteArray links = plat::toAnsi(w.mid(q1, p - 1 - q1));
            const QByteArray rechts = plat::toAnsi(w.mid(p + 2, q2 - p - 2));
            // By character codes (the bytes unsigned).
            vergleich = std::lexicographical_compare(links.begin(), links.end(), rechts.begin(), rechts.end(),
                                                     [](char a, char b) { return uchar(a) < uchar(b); })
                            ? -1
                        : links == rechts ? 0
                                          : 1;
            anfang = q1 - 1;
            ende = q2 + 1;
        } else {
            const Links l = linkerOperand(p);
            const Rechts r = rechterOperand(p + 1);
            vergleich = l.wert < r.wert ? -1 : l.wert > r.wert ? 1 : 0;
            anfang = l.anfang;
            ende = r.ende;
        }
        const bool wahr = op == QLatin1Char('=') ? vergleich == 0
                          : op == QLatin1Char('>') ? vergleich > 0
                                                   : vergleich < 0;
        ersetzen(anfang, ende, zahlText(wahr ? -1 : 0));
    }
}

void Auswertung::logik()
{
    for (const QLatin1String op : {QLatin1String("AND"), QLatin1String("OR")}) {
        for (qsizetype p = w.indexOf(op); p >= 0; p = w.indexOf(op)) {
            const Links l = linkerOperand(p);
            const Rechts r = rechterOperand(p + op.size());
            const std::int32_t a = ganz(l.wert);
            const std::int32_t b = ganz(r.wert);
            ersetzen(l.anfang, r.ende, zahlText(op == QLatin1String("AND") ? (a & b) : (a | b)));
        }
    }
}

double Auswertung::rechnen(const QString& eingabe)
{
    w = Compact(Ersetzen(eingabe, QStringLiteral(","), QStringLiteral(".")));
    if (w.size() > hoechstLaenge)
        scheitern();
    konstanten();
    // Per character, so that the text keeps its length ("ß" stays).
    for (QChar& c : w)
        c = c.toUpper();
    if (InCount(w, QStringLiteral("(")) != InCount(w, QStringLiteral(")")))
        scheitern();
    if (ASCII(w) == '%')
        scheitern(); // already marked, or a failed inner text
    klammern();
    if (reineZahl(w))
        return lesen(w);
    funktionenAnwenden();
    fakultaeten();
    vorzeichenPaare();
    potenzen();
    punktrechnung();
    if (const std::optional<double> alleinNegativ = strichrechnung())
        return *alleinNegativ;
    vergleiche();
    logik();
    qsizetype gelesen = 0;
    const double wert = endlich(rt::ZahlLesen(w, &gelesen));
    if (gelesen != w.size())
        m_ungelesen = true;
    return wert;
}

} // namespace

double Berechnen(QString& Text)
{
    long schritte = 0;
    bool ungelesen = false;
    try {
        return Auswertung(0, schritte, ungelesen).rechnen(Text);
    } catch (const Misserfolg&) {
        Text.prepend(QLatin1Char('%'));
        return 0;
    }
}

std::optional<double> BerechnenGanz(const QString& Text)
{
    long schritte = 0;
    bool ungelesen = false;
    try {
        const double wert = Auswertung(0, schritte, ungelesen).rechnen(Text);
        if (ungelesen || !std::isfinite(wert))
            return std::nullopt;
        return wert;
    } catch (const Misserfolg&) {
        return std::nullopt;
    }
}

void BerechnenTabellenVerwerfen()
{
    g_tabellen.reset();
}
