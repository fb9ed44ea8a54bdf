#include "platform/sortierung.h"

#include <QLocale>
#include <algorithm>
#include <numeric>
#include <thread>

#include "platform/nebeneinander.h"

namespace plat {

QCollator deutscheSortierung()
{
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

std::vector<int> sortierteReihenfolge(const QStringList& texte)
{
    // The texts are compared as they are: a sort key for each of them costs
    // more than the comparisons, which mostly end within the first field.
    // A long list is sorted in parts side by side, each with a collator of
    // its own, and the parts merged; both steps keep equal texts in order.
    const size_t n = size_t(texte.size());
    std::vector<int> reihe(n);
    std::iota(reihe.begin(), reihe.end(), 0);
    const size_t teile = size_t(teileFuer(qsizetype(n)));
    nebeneinander(qsizetype(n), [&](qsizetype von, qsizetype bis) {
        const QCollator c = deutscheSortierung();
        std::stable_sort(reihe.begin() + von, reihe.begin() + bis,
                         [&](int a, int b) { return c.compare(texte[a], texte[b]) < 0; });
    });
    std::vector<size_t> grenzen;
    for (size_t t = 0; t <= teile; ++t)
        grenzen.push_back(n * t / teile);
    // Neighbouring parts merged in rounds, the first part's texts first
    // where texts compare equal.
    std::vector<int> ziel(n);
    while (grenzen.size() > 2) {
        std::vector<size_t> neu;
        std::vector<std::jthread> laeufer;
        for (size_t t = 0; t + 1 < grenzen.size(); t += 2) {
            const size_t a = grenzen[t], m = grenzen[t + 1];
            const size_t b = t + 2 < grenzen.size() ? grenzen[t + 2] : m;
            neu.push_back(a);
            laeufer.emplace_back([&, a, m, b] {
                const QCollator c = deutscheSortierung();
                std::merge(reihe.begin() + qsizetype(a), reihe.begin() + qsizetype(m),
                           reihe.begin() + qsizetype(m), reihe.begin() + qsizetype(b),
                           ziel.begin() + qsizetype(a),
                           [&](int x, int y) { return c.compare(texte[x], texte[y]) < 0; });
            });
        }
        neu.push_back(n);
        laeufer.clear();
        reihe.swap(ziel);
        grenzen = std::move(neu);
    }
    return reihe;
}

} // namespace plat
