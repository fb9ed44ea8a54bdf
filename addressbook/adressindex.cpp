#include "addressbook/adressindex.h"

#include "common/dateien.h"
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

std::int32_t NeuerAdressIndex(std::int32_t schritt)
{
    const std::int64_t a =
        zaehlerWert(IniLesen(programmStore(), QStringLiteral("Allgemein"), QStringLiteral("AdressIndex"),
                             QStringLiteral("1")));
    const std::int64_t b =
        zaehlerWert(IniLesen(QString(), QString(), QStringLiteral("AdressIndex"), QStringLiteral("1")));
    std::int64_t n = std::max(a, b) + schritt;
    // Past the highest number the counter starts again; the number just
    // reserved is then 1, never 0 ("no number").
    if (n > HoechsteKartenNummer)
        n = 1 + std::max<std::int32_t>(schritt, 0);
    const QString text = QString::number(n);
    IniSchreiben(programmStore(), QStringLiteral("Allgemein"), QStringLiteral("AdressIndex"), text);
    IniSchreiben(QString(), QString(), QStringLiteral("AdressIndex"), text);
    return std::int32_t(n);
}
