#include "platform/like.h"

namespace rt {

namespace {

// Whether the text holds the needle. Our texts are short lines and our
// needles short words: looking for the needle's first character with the
// library's vectorised character search and comparing the rest there beats
// the library's general text search by far.
bool enthaelt(QStringView text, QStringView nadel)
{
    if (nadel.isEmpty())
        return true;
    const QChar erstes = nadel.front();
    const QStringView rest = nadel.mid(1);
    const qsizetype letzte = text.size() - nadel.size();
    for (qsizetype von = 0; von <= letzte;) {
        const qsizetype i = text.indexOf(erstes, von);
        if (i < 0 || i > letzte)
            return false;
        if (text.mid(i + 1, rest.size()) == rest)
            return true;
        von = i + 1;
    }
    return false;
}

} // namespace

LikeMuster::LikeMuster(const QString& muster)
{
    const qsizetype n = muster.size();
    qsizetype i = 0;
    auto zeichen = [this](char16_t c) { m_teile.push_back({Art::Zeichen, c}); };
    while (i < n) {
        const char16_t c = muster[i].unicode();
        switch (c) {
        case u'*':
            // A run of stars matches what one star does.
            if (m_teile.empty() || m_teile.back().art != Art::Stern)
                m_teile.push_back({Art::Stern});
            ++i;
            continue;
        case u'?':
            m_teile.push_back({Art::Eines});
            ++i;
            continue;
        case u'#':
            m_teile.push_back({Art::Ziffer});
            ++i;
            continue;
        case u'[':
            break;
        default:
            zeichen(c);
            ++i;
            continue;
        }

        const qsizetype ende = muster.indexOf(QLatin1Char(']'), i + 1);
        if (ende < 0) {
            zeichen(c);
            ++i;
            continue;
        }
        qsizetype k = i + 1;
        Teil t{Art::Liste};
        if (k < ende && muster[k] == QLatin1Char('!')) {
            t.nicht = true;
            ++k;
        }
        if (k == ende && !t.nicht) {
            // "[]" stands for no character.
            i = ende + 1;
            continue;
        }
        t.liste = int(m_bereiche.size());
        bool kaputt = false;
        while (k < ende) {
            const char16_t von = muster[k].unicode();
            if (k + 2 < ende && muster[k + 1] == QLatin1Char('-')) {
                const char16_t bis = muster[k + 2].unicode();
                if (bis < von) {
                    kaputt = true;
                    break;
                }
                m_bereiche.push_back({von, bis});
                k += 3;
            } else {
                m_bereiche.push_back({von, von});
                ++k;
            }
        }
        if (kaputt) {
            m_bereiche.resize(size_t(t.liste));
            for (qsizetype j = i; j <= ende; ++j)
                zeichen(muster[j].unicode());
        } else {
            t.anzahl = int(m_bereiche.size()) - t.liste;
            m_teile.push_back(t);
        }
        i = ende + 1;
    }

    // Plain words are by far the most common: search them as text.
    auto nurZeichen = [this](size_t von, size_t bis) {
        for (size_t j = von; j < bis; ++j)
            if (m_teile[j].art != Art::Zeichen)
                return false;
        return true;
    };
    const size_t z = m_teile.size();
    size_t von = 0, bis = z;
    if (z >= 2 && m_teile.front().art == Art::Stern && m_teile.back().art == Art::Stern) {
        von = 1;
        bis = z - 1;
        if (nurZeichen(von, bis))
            m_einfach = Einfach::Enthaelt;
    } else if (nurZeichen(0, z)) {
        m_einfach = Einfach::Gleich;
    }
    if (m_einfach != Einfach::Nein) {
        for (size_t j = von; j < bis; ++j)
            m_text.append(QChar(m_teile[j].zeichen));
        return;
    }
    // Every match holds each run of plain characters of the pattern as it
    // stands: a text without the longest run is refused at once.
    QString lauf;
    for (const Teil& t : m_teile) {
        if (t.art == Art::Zeichen) {
            lauf.append(QChar(t.zeichen));
            continue;
        }
        if (lauf.size() > m_text.size())
            m_text = lauf;
        lauf.clear();
    }
    if (lauf.size() > m_text.size())
        m_text = lauf;
}

bool LikeMuster::einzeln(const Teil& t, char16_t c) const
{
    switch (t.art) {
    case Art::Zeichen:
        return c == t.zeichen;
    case Art::Eines:
        return true;
    case Art::Ziffer:
        return c >= u'0' && c <= u'9';
    case Art::Liste: {
        bool drin = false;
        for (int j = t.liste; j < t.liste + t.anzahl; ++j) {
            if (c >= m_bereiche[size_t(j)].von && c <= m_bereiche[size_t(j)].bis) {
                drin = true;
                break;
            }
        }
        return drin != t.nicht;
    }
    case Art::Stern:
        break;
    }
    return false;
}

bool LikeMuster::passt(QStringView text) const
{
    if (m_einfach == Einfach::Enthaelt)
        return enthaelt(text, m_text);
    if (m_einfach == Einfach::Gleich)
        return text == m_text;

    if (!m_text.isEmpty() && !enthaelt(text, m_text))
        return false;

    // Every part but the star takes one character, so the last star is the
    // only place to go back to: it takes one character more and the rest is
    // tried again.
    const size_t m = m_teile.size();
    const qsizetype n = text.size();
    size_t p = 0;
    qsizetype t = 0;
    size_t nachStern = size_t(-1);
    qsizetype sternBis = 0;
    while (t < n) {
        if (p < m && m_teile[p].art == Art::Stern) {
            nachStern = ++p;
            sternBis = t;
        } else if (p < m && einzeln(m_teile[p], text[t].unicode())) {
            ++p;
            ++t;
        } else if (nachStern != size_t(-1)) {
            p = nachStern;
            t = ++sternBis;
        } else {
            return false;
        }
    }
    while (p < m && m_teile[p].art == Art::Stern)
        ++p;
    return p == m;
}

bool Like(const QString& text, const QString& muster)
{
    return LikeMuster(muster).passt(text);
}

} // namespace rt
