#include "platform/sortierung.h"

#include <QLocale>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <mutex>
#include <thread>

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include "platform/nebeneinander.h"

namespace plat {

QCollator deutscheSortierung()
{
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

namespace {

UCollator* ordnungOeffnen(bool normalisieren)
{
    // The collation QCollator uses for deutscheSortierung(): letter case
    // ignored (second strength), canonical equivalents equal, digits one by
    // one, punctuation and blanks weighed as characters.
    UErrorCode s = U_ZERO_ERROR;
    UCollator* c = ucol_open("de_DE", &s);
    ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, normalisieren ? UCOL_ON : UCOL_OFF, &s);
    ucol_setAttribute(c, UCOL_STRENGTH, UCOL_SECONDARY, &s);
    ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, UCOL_OFF, &s);
    ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &s);
    if (U_FAILURE(s)) {
        ucol_close(c);
        throw std::runtime_error(std::string("German collation not available: ") + u_errorName(s));
    }
    return c;
}

// A text without combining marks (every character below U+0300, as all
// of an address file's characters are) is its own canonical form: the
// collation needs no normalising pass over it, and gives the same key.
bool ohneKombinierende(QStringView text)
{
    const char16_t* d = text.utf16();
    char16_t oder = 0;
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        oder |= char16_t(d[i] >= 0x300);
    return oder == 0;
}

} // namespace

Sortierschluessel::Sortierschluessel() : m_ordnung(ordnungOeffnen(true))
{
    try {
        m_schnell = ordnungOeffnen(false);
    } catch (...) {
        ucol_close(m_ordnung);
        throw;
    }
}

Sortierschluessel::~Sortierschluessel()
{
    ucol_close(m_ordnung);
    ucol_close(m_schnell);
}

// The next bytes of a key, continuing where the state says.
static int32_t weiter(UCollator* ordnung, QStringView text, uint32_t (&stand)[2], std::uint8_t* ziel, int32_t platz)
{
    UCharIterator it;
    uiter_setString(&it, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    UErrorCode s = U_ZERO_ERROR;
    const int32_t n = ucol_nextSortKeyPart(ordnung, &it, stand, ziel, platz, &s);
    if (U_FAILURE(s))
        throw std::runtime_error(std::string("collation key failed: ") + u_errorName(s));
    return n;
}

int Sortierschluessel::weiter(QStringView text, std::uint32_t (&stand)[2], std::uint8_t* ziel, int platz)
{
    return plat::weiter(ohneKombinierende(text) ? m_schnell : m_ordnung, text, stand, ziel, platz);
}

int Sortierschluessel::vergleichen(QStringView a, QStringView b)
{
    UCollator* c = ohneKombinierende(a) && ohneKombinierende(b) ? m_schnell : m_ordnung;
    const UCollationResult r = ucol_strcoll(c, reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                                            reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

std::string Sortierschluessel::ganz(QStringView text)
{
    // In steps, each continuing the last: a step that gives fewer bytes
    // than asked for ends the key.
    std::string k;
    uint32_t stand[2] = {0, 0};
    const int32_t schritt = 256;
    for (;;) {
        const size_t bisher = k.size();
        k.resize(bisher + size_t(schritt));
        const int32_t n = weiter(text, stand, reinterpret_cast<std::uint8_t*>(k.data() + bisher), schritt);
        k.resize(bisher + size_t(n));
        if (n < schritt)
            return k;
    }
}

namespace {

// Sorts reihe stably by vorher, in parts side by side, and merges the parts
// in rounds; both steps keep elements that compare equal in order.
template <class Vorher>
void stabilSortieren(std::vector<int>& reihe, const Vorher& vorher)
{
    const size_t n = reihe.size();
    const size_t teile = size_t(teileFuer(qsizetype(n)));
    nebeneinander(qsizetype(n), [&](qsizetype von, qsizetype bis) {
        std::stable_sort(reihe.begin() + von, reihe.begin() + bis, vorher);
    });
    std::vector<size_t> grenzen;
    for (size_t t = 0; t <= teile; ++t)
        grenzen.push_back(n * t / teile);
    // Neighbouring parts merged in rounds, the first part's elements first
    // where they compare equal.
    std::vector<int> ziel(n);
    while (grenzen.size() > 2) {
        std::vector<size_t> neu;
        std::vector<std::jthread> laeufer;
        for (size_t t = 0; t + 1 < grenzen.size(); t += 2) {
            const size_t a = grenzen[t], m = grenzen[t + 1];
            const size_t b = t + 2 < grenzen.size() ? grenzen[t + 2] : m;
            neu.push_back(a);
            laeufer.emplace_back([&, a, m, b] {
                std::merge(reihe.begin() + qsizetype(a), reihe.begin() + qsizetype(m), reihe.begin() + qsizetype(m),
                           reihe.begin() + qsizetype(b), ziel.begin() + qsizetype(a), vorher);
            });
        }
        neu.push_back(n);
        laeufer.clear();
        reihe.swap(ziel);
        grenzen = std::move(neu);
    }
}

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
    schluesselNebeneinander(qsizetype(m), 256, [&](Sortierschluessel& macher, QString& puffer, qsizetype k) {
        const int i = reihe[platz[size_t(k)]];
        laenge[size_t(k)] = macher.weiter(text(i, puffer), stand[size_t(i)].wert, bytes.data() + size_t(k) * Schritt, Schritt);
    });
    const auto bytesVon = [&](size_t k) { return bytes.data() + k * Schritt; };
    // The runs side by side, each part collecting the runs still alike
    // within its own runs.
    const size_t anzahl = laeufe.size();
    const size_t teile = size_t(std::clamp<qsizetype>(teileFuer(qsizetype(m)), 1, qsizetype(anzahl)));
    std::vector<Laeufe> weiter(teile);
    {
        std::vector<std::jthread> laeufer;
        for (size_t t = 0; t < teile; ++t) {
            laeufer.emplace_back([&, t] {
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
            });
        }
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
    std::vector<int> reihe(n);
    std::iota(reihe.begin(), reihe.end(), 0);
    const std::uint8_t* bytes = anfaenge.bytes.data();
    const std::uint8_t* laenge = anfaenge.laenge.data();
    stabilSortieren(reihe, [&](int a, int b) {
        return bytesVergleichen(bytes + size_t(a) * L, laenge[a], bytes + size_t(b) * L, laenge[b]) < 0;
    });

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
