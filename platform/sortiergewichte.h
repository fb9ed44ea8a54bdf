#pragma once
// The weights of the German order (deutscheSortierung()) for the characters
// a file of the code page holds, taken from the collator once: a sort key
// of a text made of them is made by looking its characters up, and compares
// as the collator's own elements would.
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct UCollator;

namespace plat {

// The collation QCollator uses for deutscheSortierung(), opened anew; the
// caller closes it.
UCollator* sortierOrdnungOeffnen();

// The version of the collation library in use ("72.1.0.0").
std::string kollationsVersion();

// One collation element of that order, as far as it weighs at the two
// strengths used: its primary and its secondary weight (0: none).
struct Kollationselement {
    std::uint32_t primaer = 0;
    std::uint16_t sekundaer = 0;
};

// The collation elements of a text, as the collator compares them: at the
// primary strength the nonzero primary weights in turn, where those are
// alike the nonzero secondary weights.
std::vector<Kollationselement> kollationselemente(UCollator* ordnung, QStringView text);

// A key is the codes of a text's primary weights, SchluesselTrenner, the
// codes of its secondary weights. A weight of the table has a code of one
// byte, ordered as the weights; any other weight is the code of the gap it
// falls in followed by its own bytes, most significant first. So two keys
// compare as plain bytes as the weights do, and the shorter first where one
// is the start of the other, as a text that ends first does.
inline constexpr std::uint8_t SchluesselTrenner = 1;

// The weights with codes of one byte. Known weight i has code 2i+3; code
// 2i+2 stands before a weight in the gap below known weight i.
template <class Gewicht>
struct Gewichtscodes {
    std::vector<Gewicht> bekannt;
    // Room for the codes in one byte beside the separator.
    static constexpr size_t Hoechstens = 126;
    void anhaengen(Gewicht w, std::string& ziel) const
    {
        const auto stelle = std::lower_bound(bekannt.begin(), bekannt.end(), w);
        const auto i = size_t(stelle - bekannt.begin());
        if (stelle != bekannt.end() && *stelle == w) {
            ziel += char(2 * i + 3);
            return;
        }
        ziel += char(2 * i + 2);
        for (int b = int(sizeof(Gewicht)) - 1; b >= 0; --b)
            ziel += char((w >> (8 * b)) & 0xFF);
    }
    std::uint8_t code(Gewicht w) const
    {
        return std::uint8_t(2 * size_t(std::lower_bound(bekannt.begin(), bekannt.end(), w) - bekannt.begin()) + 3);
    }
};

struct Sortiergewichte {
    // A character's codes, primary and secondary, as the elements of the
    // character alone give them. Langsam: the character is not in the
    // table; a text with it goes through the collator's elements.
    struct Zeichen {
        static constexpr std::uint8_t Langsam = 0xFF;
        std::uint8_t anzahlP = Langsam, anzahlS = 0;
        std::uint8_t p[3]{}, s[3]{};
    };
    // The collation library they were taken from.
    std::string version;
    Gewichtscodes<std::uint32_t> primaer;
    Gewichtscodes<std::uint16_t> sekundaer;
    // By a character's high byte, the 256 characters of that page.
    std::array<std::unique_ptr<Zeichen[]>, 256> seiten;

    const Zeichen* schnell(char16_t c) const
    {
        const Zeichen* seite = seiten[c >> 8].get();
        if (!seite)
            return nullptr;
        const Zeichen* z = seite + (c & 0xFF);
        return z->anzahlP == Zeichen::Langsam ? nullptr : z;
    }

    static Sortiergewichte ausOrdnung(UCollator* ordnung);
    // As text, and back: the build takes the weights from the collator
    // once and the programs read them, without loading the collation's
    // data for every run that sorts.
    std::string alsText() const;
    static Sortiergewichte ausText(std::string_view text);

private:
    Zeichen& eintrag(char16_t c);
};

// The weights the build took, as text.
std::string_view eingebauteSortiergewichte();
// The weights of such a text where this run has the collation library they
// were taken from; else those of its collator, taken now.
Sortiergewichte passendeSortiergewichte(std::string_view eingebaut);

} // namespace plat
