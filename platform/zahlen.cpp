#include "platform/zahlen.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace rt {

namespace {

bool ziffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// strtod follows LC_NUMERIC, which Qt sets from the environment (a German
// system expects ","): read in the C locale instead.
double cLesen(const std::string& zahl)
{
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return strtod_l(zahl.c_str(), nullptr, c);
}

} // namespace

double ZahlLesen(QStringView t, qsizetype* laenge)
{
    const qsizetype n = t.size();
    // Copies an optional sign (when erlaubt) and then digits from position i
    // into ziel; true when at least one digit came.
    const auto nehmen = [&](qsizetype& i, std::string& ziel, bool vorzeichenErlaubt) {
        if (vorzeichenErlaubt && i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ziel += char(t[i++].unicode());
        const qsizetype anfang = i;
        while (i < n && ziffer(t[i]))
            ziel += char(t[i++].unicode());
        return i > anfang;
    };
    qsizetype i = 0;
    std::string zahl;
    bool ziffern = nehmen(i, zahl, true);
    if (i < n && t[i] == QLatin1Char('.')) {
        zahl += '.';
        ++i;
        ziffern |= nehmen(i, zahl, false);
    }
    if (!ziffern) {
        if (laenge)
            *laenge = 0;
        return 0;
    }
    if (i < n && QStringView(u"eEdD").contains(t[i])) {
        qsizetype j = i + 1;
        std::string exp = "e";
        // A letter without exponent digits is no part of the number.
        if (nehmen(j, exp, true)) {
            zahl += exp;
            i = j;
        }
    }
    if (laenge)
        *laenge = i;
    // "-0" reads as plain 0, so it is written back as "0".
    return cLesen(zahl) + 0.0;
}

QString CStr(double x)
{
    if (!std::isfinite(x))
        return QString();
    if (x == 0)
        return QStringLiteral("0");
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x)); // d.dddddddddddddde[+-]xx
    std::string ziffern;
    ziffern += buf[0];
    ziffern.append(buf + 2, 14);
    const int exp = std::atoi(std::strchr(buf, 'e') + 1);
    while (ziffern.size() > 1 && ziffern.back() == '0')
        ziffern.pop_back();

    std::string s = x < 0 ? "-" : "";
    if (exp >= 15 || exp < -4) {
        s += ziffern[0];
        if (ziffern.size() > 1)
            s += '.' + ziffern.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        s += e;
    } else if (exp < 0) {
        s += '.' + std::string(std::size_t(-exp - 1), '0') + ziffern;
    } else {
        const std::size_t ganz = std::size_t(exp) + 1;
        if (ziffern.size() <= ganz)
            s += ziffern + std::string(ganz - ziffern.size(), '0');
        else
            s += ziffern.substr(0, ganz) + '.' + ziffern.substr(ganz);
    }
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString Str(double x)
{
    if (!std::isfinite(x))
        return QString();
    return x >= 0 ? QLatin1Char(' ') + CStr(x) : CStr(x);
}

} // namespace rt
