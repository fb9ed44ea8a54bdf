/*
 * Text trimming, number reading, rounding conversions and pattern formatting that follow the old
 * run-time's rules. Val and ValOderNull both read through ValUnbegrenzt and differ only in how a
 * non-finite result is treated. CInt and CLng round through rundenGerade before their range test.
 * Format cuts the number part out of the pattern, lets dezimalRunden produce the rounded integer
 * and fraction digits, then pads, trims, groups and marks them with the locale's separators before
 * putting the pattern's other text back around them.
 */
#include "platform/runtime.h"

#include "platform/error.h"
#include "platform/zahlen.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace rt {

// Only U+0020 counts as a blank, so "\t x" keeps its TAB; an empty or all-blank text gives "".
QString LTrim(const QString& s)
{
    qsizetype a = 0;
    while (a < s.size() && s[a] == QLatin1Char(' '))
        ++a;
    return s.mid(a);
}

QString RTrim(const QString& s)
{
    qsizetype b = s.size();
    while (b > 0 && s[b - 1] == QLatin1Char(' '))
        --b;
    return s.left(b);
}

QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

double ValUnbegrenzt(const QString& s)
{
    // Only what can belong to a number is kept; blanks, TABs and LFs vanish.
    QString t;
    t.reserve(s.size());
    for (QChar c : s) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        t += c;
    }
    qsizetype i = 0;
    const qsizetype n = t.size();
    // "&" with a letter other than H or O gives 0; "&H" with no digits also gives 0.
    if (n >= 2 && t[0] == QLatin1Char('&')) {
        const QChar art = t[1].toUpper();
        int basis = art == QLatin1Char('H') ? 16 : art == QLatin1Char('O') ? 8 : 0;
        if (basis == 0)
            return 0;
        std::int64_t v = 0;
        for (i = 2; i < n; ++i) {
            // toInt gives a digit's value in the base, but it does not decide validity; the next
            // line does, so reading stops at the first character that is not a digit of the base,
            // and "&H1Fz" reads 0x1F.
            const int d = QString(t[i]).toInt(nullptr, basis);
            const bool gueltig = t[i].isDigit() || (basis == 16 && QStringLiteral("abcdefABCDEF").contains(t[i]));
            if (!gueltig || (basis == 8 && t[i] > QLatin1Char('7')))
                break;
            v = v * basis + d;
            // Digits stop being taken once the value passes 32 bits.
            if (v > 0xFFFFFFFFLL)
                break;
        }
        // Four hex digits are a 16-bit number, more a 32-bit one, as before.
        if (i - 2 <= 4 && basis == 16 && v > 0x7FFF)
            return double(std::int16_t(v));
        if (v > 0x7FFFFFFF)
            return double(std::int32_t(std::uint32_t(v)));
        return double(v);
    }
    // Everything that is not a "&" prefix is read by ZahlLesen.
    return ZahlLesen(t);
}

double Val(const QString& s)
{
    // An infinity or NaN from reading is overflow here.
    const double v = ValUnbegrenzt(s);
    if (!std::isfinite(v))
        throw plat::RtError(6, QStringLiteral("Val"));
    return v;
}

double ValOderNull(const QString& s)
{
    const double v = ValUnbegrenzt(s);
    return std::isfinite(v) ? v : 0.0;
}

double rundenGerade(double x)
{
    return std::nearbyint(x); // the default rounding mode rounds halves to even
}

std::int16_t CInt(double x)
{
    // The negated range test also sends a NaN to the error. CInt(32767.5) rounds to 32768 and
    // throws; CInt(-32768.5) rounds to the even -32768 and fits.
    const double r = rundenGerade(x);
    if (!(r >= -32768.0 && r <= 32767.0))
        throw plat::RtError(6, QStringLiteral("CInt"));
    return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double x)
{
    const double r = rundenGerade(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw plat::RtError(6, QStringLiteral("CLng"));
    return static_cast<std::int32_t>(r);
}

namespace {

// The decimal digits of |x| rounded half away from zero to `stellen`
// decimals, read from its 15 significant digits (as the old formatting did,
// so 2.675 rounds to 2.68). Returns integer and fraction digits.
void dezimalRunden(double x, int stellen, std::string& ganz, std::string& bruch)
{
    char buf[64];
    // Printing with 14 decimals in exponent form yields exactly 15 significant digits. For 2.675
    // this is "2.67500000000000e+00", with the binary error already rounded away.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    // buf: d.dddddddddddddde[+-]xx
    std::string ziffern;
    ziffern += buf[0];
    ziffern.append(buf + 2, 14);
    const int exp = std::atoi(std::strchr(buf, 'e') + 1);
    // value = 0.ziffern * 10^(exp+1)
    int punkt = exp + 1; // digits before the decimal point
    // A value below 0.1 gets zeros in front. For 0.004 the exponent -3 gives punkt -2, the digits
    // become "004…" and punkt becomes 0.
    if (punkt < 0) {
        ziffern.insert(0, std::size_t(-punkt), '0');
        punkt = 0;
    }
    if (int(ziffern.size()) < punkt + stellen + 1)
        ziffern.append(std::size_t(punkt + stellen + 1 - int(ziffern.size())), '0');
    const int behalten = punkt + stellen;
    // The first dropped digit decides. For 2.675 with two decimals, behalten is 3, digit '5'
    // rounds "267" up to "268", and the result is ganz "2", bruch "68".
    const bool auf = ziffern[std::size_t(behalten)] >= '5';
    ziffern.resize(std::size_t(behalten));
    if (auf) {
        int k = behalten - 1;
        while (k >= 0 && ziffern[std::size_t(k)] == '9') {
            ziffern[std::size_t(k)] = '0';
            --k;
        }
        if (k >= 0)
            ++ziffern[std::size_t(k)];
        else {
            // A carry through all nines adds a new leading digit. For 9.995 with two decimals,
            // "999" becomes "000", a "1" goes in front, punkt grows to 2, and the result is "10"
            // and "00".
            ziffern.insert(0, 1, '1');
            ++punkt;
        }
    }
    ganz = ziffern.substr(0, std::size_t(punkt));
    bruch = ziffern.substr(std::size_t(punkt));
    const auto erste = ganz.find_first_not_of('0');
    // Leading zeros go, so a value below 1 has an empty integer part and the pattern alone decides
    // whether a 0 is shown.
    ganz = erste == std::string::npos ? std::string() : ganz.substr(erste);
}

} // namespace

QString Format(double x, const QString& muster)
{
    // The number part of the pattern: from its first to its last 0, # , or .
    qsizetype a = -1, b = -1;
    // A pattern with none of these characters is returned unchanged.
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (a < 0)
                a = i;
            b = i;
        }
    }
    if (a < 0)
        return muster;
    const QString zahlMuster = muster.mid(a, b - a + 1);
    const qsizetype punkt = zahlMuster.indexOf(QLatin1Char('.'));
    const QString ganzMuster = punkt < 0 ? zahlMuster : zahlMuster.left(punkt);
    const QString bruchMuster = punkt < 0 ? QString() : zahlMuster.mid(punkt + 1);
    const int mindestGanz = int(ganzMuster.count(QLatin1Char('0')));
    const bool gruppen = ganzMuster.contains(QLatin1Char(','));
    const int mindestBruch = int(bruchMuster.count(QLatin1Char('0')));
    // For "#,##0.00" the counts are one integer 0, grouping on, and exactly two decimals; for
    // "#.##" there are up to two decimals and none required.
    const int hoechstBruch = mindestBruch + int(bruchMuster.count(QLatin1Char('#')));

    std::string ganz, bruch;
    // An infinity or NaN leaves both digit strings empty, so it comes out as the pattern's zeros
    // without a sign.
    if (std::isfinite(x))
        dezimalRunden(x, hoechstBruch, ganz, bruch);
    // Optional '#' decimals lose their trailing zeros. Formatting 3 with "#.##" gives an empty
    // fraction.
    while (int(bruch.size()) > mindestBruch && !bruch.empty() && bruch.back() == '0')
        bruch.pop_back();
    if (int(ganz.size()) < mindestGanz)
        ganz.insert(0, std::size_t(mindestGanz - int(ganz.size())), '0');
    const bool null = ganz.find_first_not_of('0') == std::string::npos
                      && bruch.find_first_not_of('0') == std::string::npos;

    const QLocale loc;
    QString text = QString::fromStdString(ganz);
    if (gruppen)
        for (qsizetype i = text.size() - 3; i > 0; i -= 3)
            text.insert(i, loc.groupSeparator());
    // The decimal mark is dropped when optional decimals all vanished ("#.##" on 3 gives "3"). It
    // stays when the pattern ends in "." or when there are decimals. So 1234.5 with "#,##0.00"
    // gives "1,234.50" in an English locale.
    if (punkt >= 0 && (!bruch.empty() || bruchMuster.isEmpty()))
        text += loc.decimalPoint() + QString::fromStdString(bruch);
    // A negative value that rounds to all zeros gets no minus, so -0.001 with "0.00" gives "0.00".
    if (x < 0 && !null)
        text.prepend(QLatin1Char('-'));
    return muster.left(a) + text + muster.mid(b + 1);
}

} // namespace rt
