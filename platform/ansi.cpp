#include "platform/ansi.h"

#include <array>

namespace plat {

namespace {

// 0x80-0x9F of Windows-1252; the five unassigned codes keep their own value,
// so that they survive a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int ansiCode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString fromAnsi(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray toAnsi(const QString& text)
{
    QByteArray out;
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = ansiCode(text[i].unicode());
        out[i] = static_cast<char>(c < 0 ? '?' : c);
    }
    return out;
}

bool istAnsi(const QString& text)
{
    for (QChar c : text)
        if (ansiCode(c.unicode()) < 0)
            return false;
    return true;
}

AnsiText alsAnsi(const QString& text)
{
    AnsiText ergebnis{text, {}};
    if (istAnsi(text))
        return ergebnis;
    const QString zusammen = text.normalized(QString::NormalizationForm_C);
    ergebnis.text.clear();
    for (qsizetype i = 0; i < zusammen.size(); ++i) {
        const QChar c = zusammen[i];
        if (ansiCode(c.unicode()) >= 0) {
            ergebnis.text += c;
            continue;
        }
        // A character beyond 16 bits is one character of two halves.
        const bool paar = c.isHighSurrogate() && i + 1 < zusammen.size() && zusammen[i + 1].isLowSurrogate();
        const QString zeichen = zusammen.mid(i, paar ? 2 : 1);
        i += paar ? 1 : 0;
        ergebnis.text += QLatin1Char('?');
        if (!ergebnis.fremd.contains(zeichen))
            ergebnis.fremd << zeichen;
    }
    return ergebnis;
}

} // namespace plat
