#pragma once
// The meter's fixed tables: unit lengths by zone, day type and band, the red
// of each band, the band of an hour, and which days are charged as Sunday.
#include "common/text.h"

#include <QDate>
#include <QString>

// A number as the meter's single-precision value: beyond that range it has
// none and counts as 0.
float Einfach(double x);

// The minutes of the minutes field: 0 when they are no number, or so many
// that their seconds exceed the meter's single precision.
double MinutenLesen(const QString& text);

// Seconds per charge unit; 0 where there is no rate. Zone 0 to 10, day type
// 0 (weekday) or 1, band 0 to 5; Sonder is the special prefix's entry
// ("first;second;description") that zone 10 charges by.
float Taktlaenge(int zone, int tag, int band, const QString& sonder);

// The red intensity (0 to 255) of a band's caption: full red for the dearest
// band of a national zone, black for the cheapest and for every other zone.
int BandRot(int zone, int tag, int band);

// The band (0 to 5) of an hour of the clock (0 to 23).
int BandNachStunde(int stunde, bool wochenende);

// Saturday, Sunday, a holiday of Feiertag.Ini, 24 and 31 December.
bool WochenendeOderFeiertag(const QDate& tag);
