#include "platform/sortierung.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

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
    const QCollator c = deutscheSortierung();
    std::vector<int> reihe(size_t(texte.size()));
    std::iota(reihe.begin(), reihe.end(), 0);
    std::stable_sort(reihe.begin(), reihe.end(),
                     [&](int a, int b) { return c.compare(texte[a], texte[b]) < 0; });
    return reihe;
}

} // namespace plat
