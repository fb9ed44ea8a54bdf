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
