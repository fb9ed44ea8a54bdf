#pragma once
// The order of sorted list boxes: German collation with letter case ignored,
// as the users' lists have always been sorted; not by code point.
#include <QCollator>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct UCollator;

namespace plat {

QCollator deutscheSortierung();

// The collation keys of that order: bytes that, compared as plain unsigned
// bytes (where one is the start of the other, the shorter first), order two
// texts exactly as deutscheSortierung() compares them. A maker serves one
// thread.
class Sortierschluessel {
public:
    Sortierschluessel();
    ~Sortierschluessel();
    Sortierschluessel(const Sortierschluessel&) = delete;
    Sortierschluessel& operator=(const Sortierschluessel&) = delete;

    // The next bytes of the text's key, at most platz of them, written to
    // ziel, from where the last call for it left stand (both zero for the
    // first bytes); their number. Fewer than platz: the key is complete.
    int weiter(QStringView text, std::uint32_t (&stand)[2], std::uint8_t* ziel, int platz);
    // The whole key; its first bytes are those weiter gives from zero.
    std::string ganz(QStringView text);
    // Less than, equal to or greater than 0 as a's key compares with b's:
    // texts alike over a long beginning are compared from where they part.
    int vergleichen(QStringView a, QStringView b);

private:
    // For texts with characters beyond the weights this maker knows.
    UCollator* ordnung();
    UCollator* m_ordnung = nullptr;
    const struct Sortiergewichte* m_gewichte = nullptr;
};

// The beginnings of the keys of n texts, made once each: most texts are
// put in order by these few bytes alone; where the beginnings of two are
// equal and both go on, their whole keys decide.
struct Schluesselanfaenge {
    static constexpr int Laenge = 64;
    explicit Schluesselanfaenge(qsizetype n) : bytes(size_t(n) * Laenge), laenge(size_t(n)), stand(size_t(n)) {}
    // Makes the beginning of text i's key.
    void machen(Sortierschluessel& macher, qsizetype i, QStringView text)
    {
        auto& s = stand[size_t(i)].wert;
        s[0] = s[1] = 0;
        laenge[size_t(i)] = std::uint8_t(macher.weiter(text, s, bytes.data() + size_t(i) * Laenge, Laenge));
    }
    // Text i gets an empty key: it comes before every other one.
    void leer(qsizetype i) { laenge[size_t(i)] = 0; }
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> laenge;
    // Where each key's making stopped, for its next bytes.
    struct Stand {
        std::uint32_t wert[2] = {0, 0};
    };
    std::vector<Stand> stand;
};

// Gives text i again, for the bytes of its key after the beginning, made in
// puffer when it is not at hand.
using TextFuer = std::function<QStringView(qsizetype i, QString& puffer)>;

// The order in which a sorted list files the texts: their indices,
// ascending; texts that compare equal keep the order they came in.
std::vector<int> sortierteReihenfolge(const Schluesselanfaenge& anfaenge, const TextFuer& text);
std::vector<int> sortierteReihenfolge(const QStringList& texte);

} // namespace plat
