/*
 * Counts and cuts texts by code point: a high surrogate followed by a low one is stepped over as
 * two 16-bit units, anything else as one.
 */
#include "platform/zeichenzahl.h"

namespace plat {

namespace {
bool paarAb(QStringView text, qsizetype i)
{
    return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
}
} // namespace

qsizetype zeichenZahl(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); i += paarAb(text, i) ? 2 : 1)
        ++n;
    return n;
}

QString zeichenLinks(const QString& text, qsizetype n)
{
    qsizetype i = 0;
    for (; i < text.size() && n > 0; --n)
        i += paarAb(text, i) ? 2 : 1;
    return text.left(i);
}

qsizetype ganzeStelle(QStringView text, qsizetype stelle)
{
    // Example: a cut at 1 in a text that begins with a pair moves to 0.
    return stelle > 0 && paarAb(text, stelle - 1) ? stelle - 1 : stelle;
}

} // namespace plat
