#pragma once
// The characters that the conversion to the address file's code page turns
// into a separator of a card or a line (TAB, ";", CR, LF), found over the
// whole of Unicode: no list written by hand can miss one.
#include "platform/ansi.h"

#include <QString>
#include <vector>

inline const std::vector<char32_t>& ZeichenZuTrennern()
{
    static const std::vector<char32_t> zeichen = [] {
        const auto trennt = [](const QString& t) {
            return t.contains(QLatin1Char('\t')) || t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('\r'))
                   || t.contains(QLatin1Char('\n'));
        };
        std::vector<char32_t> z;
        for (char32_t c = 1; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const QString s = QString::fromUcs4(&c, 1);
            if (!trennt(s) && trennt(plat::alsAnsi(s).text))
                z.push_back(c);
        }
        return z;
    }();
    return zeichen;
}

// What the character becomes in a card's field: what typed text becomes
// (the card's separators turned into a blank, "," and "°°").
inline QString ersatzImFeld(char32_t c)
{
    QString e = plat::alsAnsi(QString::fromUcs4(&c, 1)).text;
    e.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(','));
    return e.replace(QLatin1Char('\r'), QStringLiteral("°°")).replace(QLatin1Char('\n'), QStringLiteral("°°"));
}

// How a message names the character and what the address file holds in
// its place: »;« (U+037E) als »,«.
inline QString alsGenannt(char32_t c)
{
    return QStringLiteral("»%1« (U+%2) als »%3«")
        .arg(QString::fromUcs4(&c, 1), QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')),
             ersatzImFeld(c));
}
