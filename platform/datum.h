#pragma once
// Dates as the users type and store them: German day.month.year order, an
// optional time behind the date, two-digit years in a window (00-29 are
// 2000-2029, 30-99 are 1930-1999), a missing year is the current one.
#include <QDateTime>
#include <QString>
#include <optional>

namespace rt {

// The date (and time) a text stands for, or nothing when it is no date.
std::optional<QDateTime> datumLesen(const QString& text);

// The old IsDate and CDate; CDate of a text that is no date throws error 13.
bool IsDate(const QString& text);
QDateTime CDate(const QString& text);

// "dd.mm.yyyy" and "dd.mm.yyyy hh:mm:ss".
QString datumText(const QDate& datum);
QString zeitpunktText(const QDateTime& zeitpunkt);

} // namespace rt
