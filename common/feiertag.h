#pragma once
// Holidays from Feiertag.Ini in the program folder, section "Feiertage":
// keys "dd.mm" for every year and "dd.mm.yyyy" for one date only.
#include <QString>

// The holiday's name of the date, or "" when it is none. The date text is
// rewritten to "dd.mm.yyyy"; a text that is no date stays as it is and
// gives "".
QString Feiertag(QString& datum);
