/*
 * Turns platform queries (colour depth, memory, processor, system version) and small lookup tables
 * into numbers and German texts, and keeps no state. FarbAnzahl and ProzessorTyp each hand the
 * platform value to a helper that holds the conversion, so the conversion can also be run on a
 * given value.
 */
#include "common/systeminfo.h"

#include "common/fehler.h"
#include "platform/runtime.h"
#include "platform/system.h"

#include <cmath>
#include <limits>

std::int32_t FarbAnzahlAusBits(int bitsProPixel)
{
    // A depth of 0 or less counts as one colour. A depth of 31 or more would shift into the sign
    // bit of a 32-bit number, so the largest value is returned instead. For example, 24 bits give
    // 1 << 24 = 16777216.
    if (bitsProPixel <= 0)
        return 1;
    if (bitsProPixel >= 31)
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(1) << bitsProPixel;
}

std::int32_t FarbAnzahl()
{
    return FarbAnzahlAusBits(plat::farbTiefe());
}

QString TagMonatName(int nr, const QString& format)
{
    static const char* const wt[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    static const char* const wt2[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    static const char* const mo[] = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                                     "Juli", "August", "September", "Oktober", "November", "Dezember"};
    static const char* const mo3[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                      "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    // nr counts from 1, so nr 3 with "mo" gives "März". A 0 or a number past the table gives the
    // placeholder instead of reading outside it. The format is lower-cased first, so "MO" also
    // works; an unknown format gives an empty text.
    const auto name = [nr](const char* const* tabelle, int anzahl, const char* sonst) {
        return QString::fromUtf8(nr < 1 || nr > anzahl ? sonst : tabelle[nr - 1]);
    };
    const QString f = format.toLower();
    if (f == QLatin1String("wt"))
        return name(wt, 7, "Tag???");
    if (f == QLatin1String("wt2"))
        return name(wt2, 7, "??");
    if (f == QLatin1String("mo"))
        return name(mo, 12, "Monat???");
    if (f == QLatin1String("mo3"))
        return name(mo3, 12, "???");
    return QString();
}

std::int32_t ArbeitsspeicherLesen(int art)
{
    const std::uint64_t bytes = art != 0 ? plat::speicherGesamt() : plat::speicherFrei();
    // Clamped rather than wrapped: 8 GiB of memory gives 2147483647, not a negative count.
    const auto hoechstens = std::uint64_t(std::numeric_limits<std::int32_t>::max());
    return std::int32_t(bytes > hoechstens ? hoechstens : bytes);
}

QString ProzessorText(int typNummer)
{
    switch (typNummer) {
    case 386: return QStringLiteral("386");
    case 486: return QStringLiteral("486");
    case 586: return QStringLiteral("Pentium (586)");
    case 860: return QStringLiteral("Intel 860");
    case 2000: return QStringLiteral("MIPS R2000");
    case 3000: return QStringLiteral("MIPS R3000");
    case 4000: return QStringLiteral("MIPS R4000");
    case 21064: return QStringLiteral("ALPHA 21064");
    case 601: return QStringLiteral("PPC 601");
    case 603: return QStringLiteral("PPC 603");
    case 604: return QStringLiteral("PPC 604");
    case 620: return QStringLiteral("PPC 620");
    default: return QString();
    }
}

QString ProzessorTyp()
{
    return ProzessorText(plat::prozessorTypNummer());
}

QString WindowsVersion()
{
    const auto v = plat::systemVersion();
    if (!v)
        return QString();
    QString zusatz = v->zusatz;
    // Only the part before the first NUL character of the extra text is kept; it is then trimmed
    // and lower-cased.
    const qsizetype null = zusatz.indexOf(QChar(0));
    if (null >= 0)
        zusatz.truncate(null);
    zusatz = rt::Trim(zusatz).toLower();
    return v->name + QLatin1Char(' ') + zusatz + QLatin1Char(' ') + rt::Format(v->major, QStringLiteral("##0"))
           + QLatin1Char('.') + rt::Format(v->minor, QStringLiteral("00")) + QLatin1Char('.')
           + rt::Format(v->build, QStringLiteral("0000"));
}

QString BytesKurz(double zahl)
{
    static const char* const einheiten[] = {"k", "M", "G", "T", "P", "E"};
    QString text = rt::Format(zahl, QStringLiteral("0")) + QLatin1Char(' ');
    const double betrag = std::fabs(zahl);
    // Each step is tested in rising order, and a later match overwrites the text, so the largest
    // power of 1024 not above the amount wins. For example, 1536 passes only i = 1 and gives 1.5
    // with "k". Amounts under 1024 keep the whole-number text and its trailing space.
    for (int i = 1; i <= 6; ++i) {
        const double stufe = std::pow(1024.0, i);
        if (betrag >= stufe)
            text = rt::Format(betrag / stufe, QStringLiteral("0.0")) + QLatin1Char(' ') + QLatin1String(einheiten[i - 1]);
    }
    return text;
}
