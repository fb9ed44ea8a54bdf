#include "platform/sortiergewichte.h"

#include "platform/ansi.h"

#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>
#include <unicode/uversion.h>

namespace plat {

UCollator* sortierOrdnungOeffnen()
{
    // The collation QCollator uses for deutscheSortierung(): letter case
    // ignored (second strength), canonical equivalents equal, digits one by
    // one, punctuation and blanks weighed as characters.
    UErrorCode s = U_ZERO_ERROR;
    UCollator* c = ucol_open("de_DE", &s);
    ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &s);
    ucol_setAttribute(c, UCOL_STRENGTH, UCOL_SECONDARY, &s);
    ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, UCOL_OFF, &s);
    ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &s);
    if (U_FAILURE(s)) {
        ucol_close(c);
        throw std::runtime_error(std::string("German collation not available: ") + u_errorName(s));
    }
    return c;
}

std::string kollationsVersion()
{
    UVersionInfo v;
    u_getVersion(v);
    char text[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(v, text);
    return text;
}

std::vector<Kollationselement> kollationselemente(UCollator* ordnung, QStringView text)
{
    UErrorCode s = U_ZERO_ERROR;
    UCollationElements* it =
        ucol_openElements(ordnung, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &s);
    std::vector<Kollationselement> e;
    // Elements come in halves of 32 bits (primary 16, secondary 8, tertiary
    // 8); a long one is followed by a second half that carries the low bits
    // and is marked in its lowest byte.
    const auto zweiteHaelfte = [](std::uint32_t h) { return (h & 0xC0) == 0xC0; };
    for (int32_t h; U_SUCCESS(s) && (h = ucol_next(it, &s)) != UCOL_NULLORDER;) {
        const auto v = std::uint32_t(h);
        if (zweiteHaelfte(v) && !e.empty()) {
            e.back().primaer |= v >> 16;
            e.back().sekundaer |= std::uint16_t((v >> 8) & 0xFF);
        } else {
            e.push_back({v & 0xFFFF0000u, std::uint16_t(v & 0xFF00)});
        }
    }
    ucol_closeElements(it);
    if (U_FAILURE(s))
        throw std::runtime_error(std::string("collation elements failed: ") + u_errorName(s));
    return e;
}

Sortiergewichte::Zeichen& Sortiergewichte::eintrag(char16_t c)
{
    auto& seite = seiten[c >> 8];
    if (!seite)
        seite = std::make_unique<Zeichen[]>(256);
    return seite[c & 0xFF];
}

Sortiergewichte Sortiergewichte::ausOrdnung(UCollator* ordnung)
{
    Sortiergewichte g;
    g.version = kollationsVersion();

    // Every character a file of the code page holds.
    std::vector<char16_t> kandidaten;
    for (int b = 0; b < 256; ++b) {
        kandidaten.push_back(char16_t(b));
        const char byte = char(b);
        kandidaten.push_back(fromAnsi(&byte, 1).at(0).unicode());
    }
    std::sort(kandidaten.begin(), kandidaten.end());
    kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
    std::map<char16_t, std::vector<Kollationselement>> eigene;
    for (const char16_t c : kandidaten) {
        std::vector<Kollationselement> e = kollationselemente(ordnung, QStringView(&c, 1));
        const auto zahl = [&](auto feld) { return std::count_if(e.begin(), e.end(), [&](const Kollationselement& x) { return x.*feld != 0; }); };
        if (zahl(&Kollationselement::primaer) <= 3 && zahl(&Kollationselement::sekundaer) <= 3)
            eigene.emplace(c, std::move(e));
    }
    // A character that continues a contraction (as the middle dot after
    // "l") weighs by what comes before it: it and the characters after it
    // in any contraction that begins with a character of the table leave
    // the table. A character of the table followed by one of the table so
    // weighs as it does alone.
    UErrorCode s = U_ZERO_ERROR;
    USet* kontraktionen = uset_openEmpty();
    ucol_getContractionsAndExpansions(ordnung, kontraktionen, nullptr, true, &s);
    for (int32_t k = 0, n = uset_getItemCount(kontraktionen); U_SUCCESS(s) && k < n; ++k) {
        UChar32 von = 0, bis = 0;
        UChar text[64];
        const int32_t laenge = uset_getItem(kontraktionen, k, &von, &bis, text, 64, &s);
        if (U_FAILURE(s) || laenge < 2 || !eigene.count(text[0]))
            continue;
        for (int32_t i = 1; i < laenge; ++i)
            eigene.erase(text[i]);
    }
    uset_close(kontraktionen);
    if (U_FAILURE(s))
        throw std::runtime_error(std::string("collation contractions failed: ") + u_errorName(s));

    const auto weightsOf = [&](auto feld, auto& ziel) {
        ziel.clear();
        for (const auto& [c, e] : eigene)
            for (const Kollationselement& x : e)
                if (x.*feld != 0)
                    ziel.push_back(x.*feld);
        std::sort(ziel.begin(), ziel.end());
        ziel.erase(std::unique(ziel.begin(), ziel.end()), ziel.end());
    };
    weightsOf(&Kollationselement::primaer, g.primaer.bekannt);
    weightsOf(&Kollationselement::sekundaer, g.sekundaer.bekannt);
    // Should a collator weigh the code page more finely than one byte can
    // code, ASCII keeps its table and the rest goes through the elements.
    if (g.primaer.bekannt.size() > Gewichtscodes<std::uint32_t>::Hoechstens || g.sekundaer.bekannt.size() > Gewichtscodes<std::uint16_t>::Hoechstens) {
        std::erase_if(eigene, [](const auto& e) { return e.first >= 0x80; });
        weightsOf(&Kollationselement::primaer, g.primaer.bekannt);
        weightsOf(&Kollationselement::sekundaer, g.sekundaer.bekannt);
        if (g.primaer.bekannt.size() > Gewichtscodes<std::uint32_t>::Hoechstens || g.sekundaer.bekannt.size() > Gewichtscodes<std::uint16_t>::Hoechstens)
            eigene.clear();
    }
    for (const auto& [c, e] : eigene) {
        Zeichen& z = g.eintrag(c);
        z.anzahlP = 0;
        for (const Kollationselement& x : e) {
            if (x.primaer != 0)
                z.p[z.anzahlP++] = g.primaer.code(x.primaer);
            if (x.sekundaer != 0)
                z.s[z.anzahlS++] = g.sekundaer.code(x.sekundaer);
        }
    }
    return g;
}

// One line per part: "icu" and the version; "p" and the primary weights,
// "s" and the secondary ones (hexadecimal); "z", a character and its
// codes, primary then secondary, each list led by its length.
std::string Sortiergewichte::alsText() const
{
    std::ostringstream t;
    t << "icu " << version << "\np" << std::hex;
    for (const auto w : primaer.bekannt)
        t << ' ' << w;
    t << "\ns";
    for (const auto w : sekundaer.bekannt)
        t << ' ' << w;
    t << '\n';
    for (int c = 0; c < 0x10000; ++c) {
        const Zeichen* z = schnell(char16_t(c));
        if (!z)
            continue;
        t << 'z' << ' ' << c << ' ' << int(z->anzahlP);
        for (int i = 0; i < z->anzahlP; ++i)
            t << ' ' << int(z->p[i]);
        t << ' ' << int(z->anzahlS);
        for (int i = 0; i < z->anzahlS; ++i)
            t << ' ' << int(z->s[i]);
        t << '\n';
    }
    return t.str();
}

Sortiergewichte Sortiergewichte::ausText(std::string_view text)
{
    const auto kaputt = [] { throw std::runtime_error("sort weights malformed"); };
    Sortiergewichte g;
    std::istringstream t{std::string(text)};
    std::string art;
    if (!(t >> art) || art != "icu" || !(t >> g.version))
        kaputt();
    t >> std::hex;
    const auto liste = [&](auto& ziel, char kennung) {
        std::string zeile;
        if (!(t >> art) || art != std::string(1, kennung) || !std::getline(t, zeile))
            kaputt();
        std::istringstream z(zeile);
        z >> std::hex;
        for (std::uint32_t w; z >> w;)
            ziel.push_back(typename std::decay_t<decltype(ziel)>::value_type(w));
        if (!std::is_sorted(ziel.begin(), ziel.end()) || ziel.size() > Gewichtscodes<std::uint32_t>::Hoechstens)
            kaputt();
    };
    liste(g.primaer.bekannt, 'p');
    liste(g.sekundaer.bekannt, 's');
    const int hoechsterP = int(2 * g.primaer.bekannt.size() + 2), hoechsterS = int(2 * g.sekundaer.bekannt.size() + 2);
    for (int c = 0; t >> art;) {
        int anzahl = 0;
        if (art != "z" || !(t >> c) || c < 0 || c > 0xFFFF)
            kaputt();
        Zeichen& z = g.eintrag(char16_t(c));
        const auto codes = [&](std::uint8_t* ziel, std::uint8_t& zahl, int hoechster) {
            if (!(t >> anzahl) || anzahl < 0 || anzahl > 3)
                kaputt();
            zahl = std::uint8_t(anzahl);
            for (int i = 0, code = 0; i < anzahl; ++i) {
                if (!(t >> code) || code < 3 || code > hoechster)
                    kaputt();
                ziel[i] = std::uint8_t(code);
            }
        };
        codes(z.p, z.anzahlP, hoechsterP);
        codes(z.s, z.anzahlS, hoechsterS);
    }
    return g;
}

} // namespace plat
