#include "platform/ansi.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Whether any byte lies in 0x80-0x9F, the only ones that differ from
// Latin-1; sixteen bytes at a time where the processor allows.
bool mitSonderzeichen(const unsigned char* b, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i maske = _mm_set1_epi8(char(0xE0));
    const __m128i bereich = _mm_set1_epi8(char(0x80));
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(x, maske), bereich)) != 0)
            return true;
    }
#endif
    for (; i < n; ++i)
        if ((b[i] & 0xE0) == 0x80)
            return true;
    return false;
}

} // namespace

QString fromAnsi(const char* bytes, qsizetype laenge)
{
    // Latin-1 with the library's vectorised widening, then the few codes of
    // 0x80-0x9F put right.
    QString out = QString::fromLatin1(bytes, laenge);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    if (!mitSonderzeichen(b, laenge))
        return out;
    QChar* d = out.data();
    for (qsizetype i = 0; i < laenge; ++i)
        if ((b[i] & 0xE0) == 0x80)
            d[i] = QChar(kHigh[size_t(b[i] - 0x80)]);
    return out;
}

QString fromAnsi(const QByteArray& bytes)
{
    return fromAnsi(bytes.constData(), bytes.size());
}

QByteArray toAnsi(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    toAnsiIn(text, out.data());
    return out;
}

char* toAnsiIn(QStringView text, char* ziel)
{
    const char16_t* d = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const int c = ansiCode(d[i]);
        *ziel++ = static_cast<char>(c < 0 ? '?' : c);
    }
    return ziel;
}

bool istAnsi(const QString& text)
{
    for (QChar c : text)
        if (ansiCode(c.unicode()) < 0)
            return false;
    return true;
}

namespace {

// One character of the text (two halves beyond 16 bits) at i.
qsizetype zeichenLaenge(const QString& t, qsizetype i)
{
    return t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate() ? 2 : 1;
}

// The characters of a piece that composition turns into others: each with
// what the piece becomes in the file.
void ersetzteNennen(const QString& stueck, AnsiText& ergebnis)
{
    const QString zusammen = stueck.normalized(QString::NormalizationForm_C);
    QString wird;
    for (qsizetype i = 0; i < zusammen.size(); i += zeichenLaenge(zusammen, i))
        wird += ansiCode(zusammen[i].unicode()) >= 0 ? QString(zusammen[i]) : QStringLiteral("?");
    for (qsizetype i = 0; i < stueck.size();) {
        const qsizetype l = zeichenLaenge(stueck, i);
        const QString z = stueck.mid(i, l);
        i += l;
        if (ansiCode(z[0].unicode()) >= 0 || zusammen.contains(z))
            continue;
        const std::pair<QString, QString> paar{z, wird};
        if (!ergebnis.ersetzt.contains(paar))
            ergebnis.ersetzt << paar;
    }
}

} // namespace

AnsiText alsAnsi(const QString& text)
{
    AnsiText ergebnis{text, {}, {}};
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
        const qsizetype l = zeichenLaenge(zusammen, i);
        const QString zeichen = zusammen.mid(i, l);
        i += l - 1;
        ergebnis.text += QLatin1Char('?');
        if (!ergebnis.fremd.contains(zeichen))
            ergebnis.fremd << zeichen;
    }
    // What composition changed, piece by piece: a character with the
    // combining marks that follow it.
    for (qsizetype i = 0; i < text.size();) {
        qsizetype j = i + zeichenLaenge(text, i);
        while (j < text.size()) {
            const qsizetype l = zeichenLaenge(text, j);
            const char32_t c = l == 2 ? QChar::surrogateToUcs4(text[j], text[j + 1]) : text[j].unicode();
            if (QChar::combiningClass(c) == 0)
                break;
            j += l;
        }
        const QString stueck = text.mid(i, j - i);
        i = j;
        if (!istAnsi(stueck))
            ersetzteNennen(stueck, ergebnis);
    }
    return ergebnis;
}

namespace {

QString zeichenName(const QString& z)
{
    return QStringLiteral("»%1« (U+%2)")
        .arg(z, QString::number(z.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

thread_local AnsiSammlung* g_innerste = nullptr;

} // namespace

QString zeichenHinweis(const AnsiText& ansi, const QString& wer)
{
    QStringList teile;
    if (!ansi.fremd.isEmpty()) {
        QStringList namen;
        for (const QString& z : ansi.fremd)
            namen << zeichenName(z);
        teile << QStringLiteral("Diese Zeichen kann ") + wer + QStringLiteral(" nicht speichern: ")
                     + namen.join(QStringLiteral(", ")) + QStringLiteral(".\r\rSie werden als »?« gespeichert.");
    }
    if (!ansi.ersetzt.isEmpty()) {
        QStringList namen;
        for (const auto& [z, wird] : ansi.ersetzt)
            namen << zeichenName(z) + QStringLiteral(" als »") + wird + QStringLiteral("«");
        teile << QStringLiteral("Diese Zeichen speichert ") + wer + QStringLiteral(" als andere: ")
                     + namen.join(QStringLiteral(", ")) + QStringLiteral(".");
    }
    return teile.join(QStringLiteral("\r\r"));
}

AnsiSammlung::AnsiSammlung() : m_aussen(g_innerste)
{
    g_innerste = this;
}

AnsiSammlung::~AnsiSammlung()
{
    g_innerste = m_aussen;
}

QString AnsiSammlung::hinweis() const
{
    QStringList teile;
    for (const auto& [wer, ansi] : m_jeDatei)
        teile << zeichenHinweis(ansi, wer);
    return teile.join(QStringLiteral("\r\r"));
}

void AnsiSammlung::leeren()
{
    m_jeDatei.clear();
}

void ansiGespeichert(const AnsiText& ansi, const QString& wer)
{
    if (!g_innerste || (ansi.fremd.isEmpty() && ansi.ersetzt.isEmpty()))
        return;
    auto& jeDatei = g_innerste->m_jeDatei;
    auto it = std::find_if(jeDatei.begin(), jeDatei.end(), [&](const auto& paar) { return paar.first == wer; });
    if (it == jeDatei.end())
        it = jeDatei.insert(jeDatei.end(), {wer, AnsiText{}});
    // Each character once, in the order the store met it.
    for (const QString& z : ansi.fremd)
        if (!it->second.fremd.contains(z))
            it->second.fremd << z;
    for (const auto& paar : ansi.ersetzt)
        if (!it->second.ersetzt.contains(paar))
            it->second.ersetzt << paar;
}

bool istUtf8(const QByteArray& bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return true;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    bool hoch = false;
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            ++i;
#if defined(__SSE2__)
            // Plain text sixteen bytes at a time.
            while (i + 16 <= n && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i))) == 0)
                i += 16;
#endif
            continue;
        }
        hoch = true;
        // The lead byte gives the length and the range of the second byte,
        // so that overlong forms, surrogates and values beyond U+10FFFF are
        // no UTF-8 (as the standard's table of well-formed sequences says).
        int laenge = 0;
        unsigned char von = 0x80, bis = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            laenge = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            laenge = 3;
            if (c == 0xE0)
                von = 0xA0;
            else if (c == 0xED)
                bis = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            laenge = 4;
            if (c == 0xF0)
                von = 0x90;
            else if (c == 0xF4)
                bis = 0x8F;
        } else {
            return false;
        }
        if (i + laenge > n || b[i + 1] < von || b[i + 1] > bis)
            return false;
        for (int k = 2; k < laenge; ++k)
            if ((b[i + k] & 0xC0) != 0x80)
                return false;
        i += laenge;
    }
    return hoch;
}

} // namespace plat
