#include "platform/sortierung.h"

#include <QLocale>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <mutex>
#include <thread>

#include <unicode/ucol.h>

#include "platform/nebeneinander.h"
#include "platform/sortiergewichte.h"

namespace plat {

QCollator deutscheSortierung()
{
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

namespace {

// Taken by the build from the collator (kEingebauteSortiergewichte).
#include "sortiergewichte_eingebaut.inc"

} // namespace

std::string_view eingebauteSortiergewichte()
{
    return kEingebauteSortiergewichte;
}

Sortiergewichte passendeSortiergewichte(std::string_view eingebaut)
{
    Sortiergewichte g = Sortiergewichte::ausText(eingebaut);
    if (g.version == kollationsVersion())
        return g;
    UCollator* c = sortierOrdnungOeffnen();
    try {
        Sortiergewichte neu = Sortiergewichte::ausOrdnung(c);
        ucol_close(c);
        return neu;
    } catch (...) {
        ucol_close(c);
        throw;
    }
}

namespace {

const Sortiergewichte& gewichte()
{
    static const Sortiergewichte g = passendeSortiergewichte(eingebauteSortiergewichte());
    return g;
}

// The whole key of a text through the collator's elements.
std::string schluesselAusElementen(UCollator* ordnung, const Sortiergewichte& g, QStringView text)
{
    const std::vector<Kollationselement> e = kollationselemente(ordnung, text);
    std::string k;
    k.reserve(e.size() * 2 + 1);
    for (const Kollationselement& x : e)
        if (x.primaer != 0)
            g.primaer.anhaengen(x.primaer, k);
    k += char(SchluesselTrenner);
    for (const Kollationselement& x : e)
        if (x.sekundaer != 0)
            g.sekundaer.anhaengen(x.sekundaer, k);
    return k;
}

// Where a key's making stands, in the two words a caller keeps: the place
// in the text and, in the second, the level, the element within the
// character, and how many bytes were given. Durch: the key is made through
// the elements; the first word then holds the bytes given.
struct Stand {
    static constexpr std::uint32_t Durch = 1u << 31, Zweite = 1u << 30, Ende = 1u << 29;
    static constexpr int ElementSchieben = 27;
    static constexpr std::uint32_t Bytes = (1u << ElementSchieben) - 1;
};

} // namespace

Sortierschluessel::Sortierschluessel() : m_gewichte(&gewichte()) {}

Sortierschluessel::~Sortierschluessel()
{
    if (m_ordnung)
        ucol_close(m_ordnung);
}

UCollator* Sortierschluessel::ordnung()
{
    // Opened only for a text with characters beyond the table: most runs
    // never load the collation's data.
    if (!m_ordnung)
        m_ordnung = sortierOrdnungOeffnen();
    return m_ordnung;
}

int Sortierschluessel::weiter(QStringView text, std::uint32_t (&stand)[2], std::uint8_t* ziel, int platz)
{
    const Sortiergewichte& g = *m_gewichte;
    const auto durchElemente = [&](std::uint32_t gegeben) {
        const std::string k = schluesselAusElementen(ordnung(), g, text);
        const size_t von = std::min<size_t>(gegeben, k.size());
        const size_t n = std::min<size_t>(size_t(platz), k.size() - von);
        std::memcpy(ziel, k.data() + von, n);
        stand[0] = std::uint32_t(von + n);
        stand[1] = Stand::Durch;
        return int(n);
    };
    if (stand[1] & Stand::Durch)
        return durchElemente(stand[0]);
    // An empty text has an empty key: it comes before every other text,
    // also one of characters that weigh nothing, as the collator has it.
    if (text.isEmpty())
        return 0;

    // Character by character through the table, while the next character
    // is also in it: then neither weighs differently beside the other.
    const char16_t* d = text.utf16();
    const auto n = std::uint32_t(text.size());
    std::uint32_t i = stand[0];
    bool zweite = stand[1] & Stand::Zweite;
    std::uint32_t element = (stand[1] >> Stand::ElementSchieben) & 3;
    std::uint32_t gegeben = stand[1] & Stand::Bytes;
    int k = 0;
    if (stand[1] & Stand::Ende)
        return 0;
    const Sortiergewichte::Zeichen* z = i < n ? g.schnell(d[i]) : nullptr;
    if (!zweite) {
        if (i < n && !z)
            return durchElemente(gegeben);
        while (i < n) {
            const Sortiergewichte::Zeichen* naechstes = i + 1 < n ? g.schnell(d[i + 1]) : nullptr;
            if (i + 1 < n && !naechstes)
                return durchElemente(gegeben);
            for (; element < z->anzahlP; ++element) {
                if (k == platz)
                    goto voll;
                ziel[k++] = z->p[element];
            }
            element = 0;
            ++i;
            z = naechstes;
        }
        if (k == platz)
            goto voll;
        ziel[k++] = SchluesselTrenner;
        zweite = true;
        i = 0;
        z = n > 0 ? g.schnell(d[0]) : nullptr;
    }
    // The whole text was found in the table on the way through the first
    // level.
    while (i < n) {
        for (; element < z->anzahlS; ++element) {
            if (k == platz)
                goto voll;
            ziel[k++] = z->s[element];
        }
        element = 0;
        if (++i < n)
            z = g.schnell(d[i]);
    }
    stand[0] = i;
    stand[1] = Stand::Ende;
    return k;
voll:
    stand[0] = i;
    stand[1] = (zweite ? Stand::Zweite : 0) | (element << Stand::ElementSchieben) | ((gegeben + std::uint32_t(k)) & Stand::Bytes);
    return k;
}

namespace {

// Whether every character of the text is in the table: its key is then the
// table's codes of its characters in turn.
bool ganzSchnell(const Sortiergewichte& g, QStringView text)
{
    for (const QChar c : text)
        if (!g.schnell(c.unicode()))
            return false;
    return true;
}

// Compares the codes of one level of two texts of the table from where
// they part: before, both have the same characters and so the same codes.
template <class Anzahl, class Code>
int ebeneVergleichen(const Sortiergewichte& g, QStringView a, QStringView b, qsizetype ab, const Anzahl& anzahl, const Code& code)
{
    qsizetype i = ab, j = ab;
    int ei = 0, ej = 0;
    // The next code of a text at (place, element), or -1 at its end.
    const auto naechster = [&](QStringView t, qsizetype& p, int& e) -> int {
        while (p < t.size()) {
            const Sortiergewichte::Zeichen* z = g.schnell(t[p].unicode());
            if (e < anzahl(*z))
                return code(*z, e++);
            ++p;
            e = 0;
        }
        return -1;
    };
    for (;;) {
        const int x = naechster(a, i, ei), y = naechster(b, j, ej);
        if (x != y)
            return x < y ? -1 : 1;
        if (x < 0)
            return 0;
    }
}

} // namespace

int Sortierschluessel::vergleichen(QStringView a, QStringView b)
{
    const Sortiergewichte& g = *m_gewichte;
    if (a.isEmpty() || b.isEmpty())
        return int(!a.isEmpty()) - int(!b.isEmpty());
    if (ganzSchnell(g, a) && ganzSchnell(g, b)) {
        const qsizetype gleich = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
        const int p = ebeneVergleichen(
            g, a, b, gleich, [](const Sortiergewichte::Zeichen& z) { return int(z.anzahlP); },
            [](const Sortiergewichte::Zeichen& z, int e) { return int(z.p[e]); });
        if (p != 0)
            return p;
        return ebeneVergleichen(
            g, a, b, gleich, [](const Sortiergewichte::Zeichen& z) { return int(z.anzahlS); },
            [](const Sortiergewichte::Zeichen& z, int e) { return int(z.s[e]); });
    }
    const int r = ganz(a).compare(ganz(b));
    return (r > 0) - (r < 0);
}

std::string Sortierschluessel::ganz(QStringView text)
{
    // In steps, each continuing the last: a step that gives fewer bytes
    // than asked for ends the key.
    std::string k;
    uint32_t stand[2] = {0, 0};
    const int schritt = 256;
    for (;;) {
        const size_t bisher = k.size();
        k.resize(bisher + size_t(schritt));
        const int n = weiter(text, stand, reinterpret_cast<std::uint8_t*>(k.data() + bisher), schritt);
        k.resize(bisher + size_t(n));
        if (n < schritt)
            return k;
    }
}

namespace {

// Keys made side by side, in pieces of stueck (nebeneinanderVerteilt), each
// part with a maker of its own; macheSchluessel(macher, puffer, i) for each
// i. Once all parts are done, a failure of one of them is thrown here.
template <class F>
void schluesselNebeneinander(qsizetype n, qsizetype stueck, const F& macheSchluessel)
{
    std::exception_ptr fehler;
    std::mutex fehlerSperre;
    nebeneinanderVerteilt(n, stueck, [&](const auto& naechstes) {
        try {
            Sortierschluessel macher;
            QString puffer;
            qsizetype von = 0, bis = 0;
            while (naechstes(von, bis))
                for (qsizetype i = von; i < bis; ++i)
                    macheSchluessel(macher, puffer, i);
        } catch (...) {
            const std::lock_guard<std::mutex> sperre(fehlerSperre);
            fehler = std::current_exception();
        }
    });
    if (fehler)
        std::rethrow_exception(fehler);
}

// Plain bytes, the shorter first where one is the start of the other.
int bytesVergleichen(const std::uint8_t* a, size_t la, const std::uint8_t* b, size_t lb)
{
    const int r = std::memcmp(a, b, std::min(la, lb));
    return r != 0 ? r : la < lb ? -1 : la > lb ? 1 : 0;
}

// Calls lauf(von, bis) for each run of more than one neighbouring place,
// in order, whose key bytes so far fill all L places and are the same:
// those keys go on and are still alike. bytesAn and laengeAn give the bytes
// and their number at a place.
template <int L, class Bytes, class Laengen, class Lauf>
void gleicheLaeufe(size_t n, const Bytes& bytesAn, const Laengen& laengeAn, const Lauf& lauf)
{
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        if (laengeAn(i) == L)
            while (j < n && laengeAn(j) == L && std::memcmp(bytesAn(i), bytesAn(j), L) == 0)
                ++j;
        if (j - i > 1)
            lauf(i, j);
        i = j;
    }
}

// How many more bytes of a key each round of the runs makes: enough that
// most keys alike over their beginnings part in one round.
constexpr int Schritt = 128;

// Runs of places of reihe, von to bis, whose keys are alike so far.
using Laeufe = std::vector<std::pair<size_t, size_t>>;

// Runs of at most so many texts are put in order by comparing their texts,
// from where two of them part: cheaper for a few texts than making their
// keys further, which begins each key again from its start.
constexpr size_t KleinerLauf = 32;

// Orders small runs by comparing their texts, side by side.
void kleineLaeufeOrdnen(std::vector<int>& reihe, const Laeufe& laeufe, const TextFuer& text)
{
    schluesselNebeneinander(qsizetype(laeufe.size()), 64, [&](Sortierschluessel& macher, QString&, qsizetype r) {
        const auto [von, bis] = laeufe[size_t(r)];
        const size_t m = bis - von;
        QString texte[KleinerLauf];
        QStringView ansicht[KleinerLauf];
        size_t ord[KleinerLauf];
        int glieder[KleinerLauf];
        for (size_t k = 0; k < m; ++k) {
            glieder[k] = reihe[von + k];
            ansicht[k] = text(glieder[k], texte[k]);
            ord[k] = k;
        }
        std::stable_sort(ord, ord + m, [&](size_t x, size_t y) { return macher.vergleichen(ansicht[x], ansicht[y]) < 0; });
        for (size_t k = 0; k < m; ++k)
            reihe[von + k] = glieder[ord[k]];
    });
}

// Orders the runs by the next bytes of their keys, made for all their
// members side by side (a few large runs are as quick as many small ones);
// gives the runs whose keys are still alike and go on.
Laeufe grosseLaeufeOrdnen(std::vector<int>& reihe, const Laeufe& laeufe, std::vector<Schluesselanfaenge::Stand>& stand,
                    const TextFuer& text)
{
    // Member k of all runs stands at place platz[k] of reihe; the members
    // of run r begin at k = beginn[r].
    std::vector<size_t> platz, beginn;
    for (const auto& [von, bis] : laeufe) {
        beginn.push_back(platz.size());
        for (size_t p = von; p < bis; ++p)
            platz.push_back(p);
    }
    const size_t m = platz.size();
    std::vector<std::uint8_t> bytes(m * Schritt);
    std::vector<int> laenge(m);
    schluesselNebeneinander(qsizetype(m), 1024, [&](Sortierschluessel& macher, QString& puffer, qsizetype k) {
        const int i = reihe[platz[size_t(k)]];
        laenge[size_t(k)] = macher.weiter(text(i, puffer), stand[size_t(i)].wert, bytes.data() + size_t(k) * Schritt, Schritt);
    });
    const auto bytesVon = [&](size_t k) { return bytes.data() + k * Schritt; };
    // The runs side by side, each part collecting the runs still alike
    // within its own runs.
    const size_t anzahl = laeufe.size();
    const size_t teile = size_t(std::clamp<qsizetype>(teileFuer(qsizetype(m)), 1, qsizetype(anzahl)));
    std::vector<Laeufe> weiter(teile);
    const auto teil = [&](size_t t) {
        for (size_t r = anzahl * t / teile; r < anzahl * (t + 1) / teile; ++r) {
            const auto [von, bis] = laeufe[r];
            std::vector<size_t> ord(bis - von);
            std::iota(ord.begin(), ord.end(), beginn[r]);
            std::stable_sort(ord.begin(), ord.end(), [&](size_t x, size_t y) {
                return bytesVergleichen(bytesVon(x), size_t(laenge[x]), bytesVon(y), size_t(laenge[y])) < 0;
            });
            const std::vector<int> glieder(reihe.begin() + qsizetype(von), reihe.begin() + qsizetype(bis));
            for (size_t k = 0; k < ord.size(); ++k)
                reihe[von + k] = glieder[ord[k] - beginn[r]];
            gleicheLaeufe<Schritt>(
                ord.size(), [&](size_t k) { return bytesVon(ord[k]); }, [&](size_t k) { return laenge[ord[k]]; },
                [&](size_t i, size_t j) { weiter[t].emplace_back(von + i, von + j); });
        }
    };
    {
        // The first part in this thread: on a busy machine another thread
        // may wait long for a core.
        std::vector<std::jthread> laeufer;
        for (size_t t = 1; t < teile; ++t)
            laeufer.emplace_back(teil, t);
        teil(0);
    }
    Laeufe alle;
    for (const Laeufe& w : weiter)
        alle.insert(alle.end(), w.begin(), w.end());
    return alle;
}

// Orders the runs, small ones by their texts, large ones by their keys'
// next bytes; gives the runs still alike.
Laeufe laeufeOrdnen(std::vector<int>& reihe, const Laeufe& laeufe, std::vector<Schluesselanfaenge::Stand>& stand,
                    const TextFuer& text)
{
    Laeufe klein, gross;
    for (const auto& lauf : laeufe)
        (lauf.second - lauf.first <= KleinerLauf ? klein : gross).push_back(lauf);
    kleineLaeufeOrdnen(reihe, klein, text);
    return gross.empty() ? gross : grosseLaeufeOrdnen(reihe, gross, stand, text);
}

} // namespace

std::vector<int> sortierteReihenfolge(const Schluesselanfaenge& anfaenge, const TextFuer& text)
{
    constexpr int L = Schluesselanfaenge::Laenge;
    const size_t n = anfaenge.laenge.size();
    const std::uint8_t* bytes = anfaenge.bytes.data();
    const std::uint8_t* laenge = anfaenge.laenge.data();
    // In one thread: on a busy machine each further thread would wait for a
    // core of its own, longer than the sort takes. The keys are put in order
    // eight bytes at a time, as numbers beside their indices: first by their
    // first eight bytes, then each group alike there by the next eight, and
    // so on. Each step reads the keys once, in turn, instead of going to two
    // keys for every comparison.
    struct Platz {
        std::uint64_t acht;
        // How many of the eight bytes the key has: where the numbers are
        // equal, the key that ends first comes first.
        std::uint8_t davon;
        int i;
        bool operator<(const Platz& p) const { return acht != p.acht ? acht < p.acht : davon < p.davon; }
        bool operator==(const Platz& p) const { return acht == p.acht && davon == p.davon; }
    };
    const auto lesen = [&](Platz& p, size_t ab) {
        const std::uint8_t* k = bytes + size_t(p.i) * L + ab;
        const size_t hat = laenge[p.i] > ab ? std::min<size_t>(8, laenge[p.i] - ab) : 0;
        std::uint64_t a = 0;
        if (hat == 8) {
            std::memcpy(&a, k, 8);
            a = qFromBigEndian(a);
        } else {
            for (size_t x = 0; x < 8; ++x)
                a = a << 8 | (x < hat ? k[x] : 0);
        }
        p.acht = a;
        p.davon = std::uint8_t(hat);
    };
    std::vector<Platz> plaetze(n);
    for (size_t i = 0; i < n; ++i)
        plaetze[i].i = int(i);
    // Groups of places alike in their keys' first ab bytes, all of which
    // have them.
    struct Gruppe {
        size_t von, bis, ab;
    };
    std::vector<Gruppe> offen{{0, n, 0}};
    while (!offen.empty()) {
        const Gruppe g = offen.back();
        offen.pop_back();
        // The keys lie scattered: each is asked for a few places ahead.
        constexpr size_t Voraus = 16;
        for (size_t k = g.von; k < std::min(g.bis, g.von + Voraus); ++k)
            __builtin_prefetch(bytes + size_t(plaetze[k].i) * L + g.ab);
        for (size_t k = g.von; k < g.bis; ++k) {
            if (k + Voraus < g.bis)
                __builtin_prefetch(bytes + size_t(plaetze[k + Voraus].i) * L + g.ab);
            lesen(plaetze[k], g.ab);
        }
        std::stable_sort(plaetze.begin() + qsizetype(g.von), plaetze.begin() + qsizetype(g.bis));
        if (g.ab + 8 >= size_t(L))
            continue;
        for (size_t k = g.von; k < g.bis;) {
            size_t j = k + 1;
            while (j < g.bis && plaetze[j] == plaetze[k])
                ++j;
            if (j - k > 1 && plaetze[k].davon == 8)
                offen.push_back({k, j, g.ab + 8});
            k = j;
        }
    }
    std::vector<int> reihe(n);
    for (size_t k = 0; k < n; ++k)
        reihe[k] = plaetze[k].i;
    plaetze = {};

    // Runs of texts whose keys begin alike and go on beyond the beginning
    // are ordered by the next bytes of their keys, and so on while some are
    // still alike: only keys still alike are made further.
    Laeufe laeufe;
    gleicheLaeufe<L>(
        n, [&](size_t k) { return bytes + size_t(reihe[k]) * L; }, [&](size_t k) { return int(laenge[reihe[k]]); },
        [&](size_t i, size_t j) { laeufe.emplace_back(i, j); });
    if (laeufe.empty())
        return reihe;
    std::vector<Schluesselanfaenge::Stand> stand = anfaenge.stand;
    while (!laeufe.empty())
        laeufe = laeufeOrdnen(reihe, laeufe, stand, text);
    return reihe;
}

std::vector<int> sortierteReihenfolge(const QStringList& texte)
{
    const qsizetype n = texte.size();
    Schluesselanfaenge anfaenge(n);
    schluesselNebeneinander(n, 512, [&](Sortierschluessel& macher, QString&, qsizetype i) { anfaenge.machen(macher, i, texte[i]); });
    return sortierteReihenfolge(anfaenge, [&](qsizetype i, QString&) { return QStringView(texte[i]); });
}

} // namespace plat
