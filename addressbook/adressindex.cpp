#include "addressbook/adressindex.h"

#include "common/dateihilfen.h"
#include "common/ini.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <cmath>

namespace {

QString programmStore()
{
    return AppPfad() + QStringLiteral("/Ruradizo.Ini");
}

// A counter edited by hand may hold anything: what is no number, or no
// number above 0, reads as 1.
std::int64_t zaehlerWert(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    std::int64_t wert = t.toLongLong(&ok);
    if (!ok) {
        const double d = QLocale::c().toDouble(t, &ok);
        if (!ok || !std::isfinite(d))
            return 1;
        wert = d > 1e15 ? std::int64_t(1e15) : std::int64_t(std::llround(d));
    }
    return wert >= 1 ? wert : 1;
}

} // namespace

namespace {

// The counter: the larger of the two stores.
std::int64_t zaehlerLesen()
{
    const std::int64_t a =
        zaehlerWert(IniLesen(programmStore(), QStringLiteral("Allgemein"), QStringLiteral("AdressIndex"),
                             QStringLiteral("1")));
    const std::int64_t b =
        zaehlerWert(IniLesen(QString(), QString(), QStringLiteral("AdressIndex"), QStringLiteral("1")));
    return std::max(a, b);
}

void zaehlerSchreiben(std::int64_t n)
{
    const QString text = QString::number(n);
    IniSchreiben(programmStore(), QStringLiteral("Allgemein"), QStringLiteral("AdressIndex"), text);
    IniSchreiben(QString(), QString(), QStringLiteral("AdressIndex"), text);
}

// The counter moved on by one step.
std::int64_t weiter(std::int64_t n, std::int32_t schritt)
{
    n += schritt;
    // Past the highest number the counter starts again; the number just
    // reserved is then 1, never 0 ("no number").
    if (n > HoechsteKartenNummer)
        n = 1 + std::max<std::int32_t>(schritt, 0);
    return n;
}

} // namespace

std::int32_t NeuerAdressIndex(std::int32_t schritt)
{
    const std::int64_t n = weiter(zaehlerLesen(), schritt);
    zaehlerSchreiben(n);
    return std::int32_t(n);
}

std::vector<std::int32_t> AdressIndizesReservieren(int anzahl, std::int32_t* naechster)
{
    std::int64_t n = zaehlerLesen();
    std::vector<std::int32_t> nummern;
    nummern.reserve(size_t(std::max(anzahl, 0)));
    if (anzahl <= 0)
        n = weiter(n, 0);
    for (int k = 0; k < anzahl; ++k) {
        n = weiter(n, 1);
        nummern.push_back(std::int32_t(n - 1));
    }
    zaehlerSchreiben(n);
    if (naechster)
        *naechster = std::int32_t(n);
    return nummern;
}
