/*
 * Parses a trimmed text into a date with an optional time, then formats dates back. Year-first
 * `yyyy-mm-dd` and day-first `d.m[.y]` orders are accepted, with `.`, `/` and `-` freely mixed as
 * separators. Every number is read by `zahlLesen`, and `QDate`/`QTime` then reject impossible
 * values. `IsDate` and `CDate` both wrap `datumLesen`, and `CDate` turns a failure into error 13.
 */
#include "platform/datum.h"

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/runtime.h"

namespace rt {

namespace {

// Reads a run of digits (at most `hoechstens`) at i; -1 when there is none.
int zahlLesen(const QString& s, qsizetype& i, int hoechstens, int* stellen = nullptr)
{
    int wert = 0, n = 0;
    // Only ASCII digits count, because `isDigit` alone would also accept digits of other scripts.
    while (i < s.size() && n < hoechstens && s[i].isDigit() && s[i].unicode() < 128) {
        wert = wert * 10 + (s[i].unicode() - '0');
        ++i;
        ++n;
    }
    if (stellen)
        *stellen = n;
    if (n == 0)
        return -1;
    // A longer run of digits than allowed is no part of a date.
    if (i < s.size() && s[i].isDigit())
        return -1;
    return wert;
}

bool istTrenner(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-');
}

std::optional<QTime> zeitLesen(const QString& s, qsizetype i)
{
    const int h = zahlLesen(s, i, 2);
    if (h < 0 || i >= s.size() || s[i] != QLatin1Char(':'))
        return std::nullopt;
    ++i;
    const int m = zahlLesen(s, i, 2);
    if (m < 0)
        return std::nullopt;
    int sek = 0;
    if (i < s.size() && s[i] == QLatin1Char(':')) {
        ++i;
        sek = zahlLesen(s, i, 2);
        if (sek < 0)
            return std::nullopt;
    }
    // The time must end the text, so anything trailing it makes the whole text no date.
    if (i != s.size())
        return std::nullopt;
    const QTime t(h, m, sek);
    // This rejects values such as 25:00 or 12:60, which the digit counts alone let through.
    if (!t.isValid())
        return std::nullopt;
    return t;
}

} // namespace

std::optional<QDateTime> datumLesen(const QString& text)
{
    const QString s = Trim(text);
    qsizetype i = 0;
    int stellen1 = 0;
    const int a = zahlLesen(s, i, 4, &stellen1);
    if (a < 0 || i >= s.size() || !istTrenner(s[i]))
        return std::nullopt;
    ++i;
    int tag = 0, monat = 0, jahr = 0;
    // Four digits first mean year-first: "2024-03-05" gives a=2024, then month 3 and day 5.
    if (stellen1 == 4) {
        // yyyy-mm-dd
        jahr = a;
        monat = zahlLesen(s, i, 2);
        if (monat < 0 || i >= s.size() || !istTrenner(s[i]))
            return std::nullopt;
        ++i;
        tag = zahlLesen(s, i, 2);
        if (tag < 0)
            return std::nullopt;
    } else {
        // A first number of three digits, as in "123.4.", is neither a day nor a year.
        if (stellen1 > 2)
            return std::nullopt;
        tag = a;
        monat = zahlLesen(s, i, 2);
        if (monat < 0)
            return std::nullopt;
        jahr = -1;
        if (i < s.size() && istTrenner(s[i])) {
            ++i;
            int stellen = 0;
            const int j = zahlLesen(s, i, 4, &stellen);
            if (j >= 0) {
                // For example, "1.1.05" gives 2005 and "1.1.99" gives 1999. A three- or four-digit
                // run below 100, such as "099", is refused.
                if (stellen <= 2)
                    jahr = j < 30 ? 2000 + j : 1900 + j;
                else if (j >= 100)
                    jahr = j;
                else
                    return std::nullopt;
            }
            // "24.12." without a year is a date too.
        }
        if (jahr < 0)
            jahr = plat::heute().year();
    }
    const QDate datum(jahr, monat, tag);
    // Impossible days such as 31.02. fail here rather than being rolled over.
    if (!datum.isValid())
        return std::nullopt;
    if (i == s.size())
        return QDateTime(datum, QTime(0, 0));
    // A time must follow at least one space: "24.12.2024 18:30" gives 18:30:00, and a date alone
    // gives midnight.
    if (s[i] != QLatin1Char(' '))
        return std::nullopt;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    const auto zeit = zeitLesen(s, i);
    if (!zeit)
        return std::nullopt;
    return QDateTime(datum, *zeit);
}

bool IsDate(const QString& text)
{
    return datumLesen(text).has_value();
}

QDateTime CDate(const QString& text)
{
    const auto d = datumLesen(text);
    if (!d)
        throw plat::RtError(13, QStringLiteral("CDate"));
    return *d;
}

QString datumText(const QDate& datum)
{
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

QString zeitpunktText(const QDateTime& zeitpunkt)
{
    return zeitpunkt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

} // namespace rt
