#pragma once
// The one clock of the system: "now" and the tick count (milliseconds since
// the system started). Tests set both.
#include <QDateTime>
#include <cstdint>

namespace plat {

QDateTime jetzt();
QDate heute();
// Seconds since midnight, as the old Timer function.
double sekundenSeitMitternacht();
std::uint32_t tickCount();

// Test control: a fixed "now" and tick count, moved on by vorstellen().
void uhrStellen(const QDateTime& now, std::uint32_t ticks);
void uhrVorstellen(std::int64_t millisekunden);
void uhrFreigeben();
// True while a test holds the clock (uhrStellen until uhrFreigeben).
bool uhrGestellt();

// Sleeps the time through, nothing else runs meanwhile; on a clock a test
// holds, the time passes at once.
void schlafen(int millisekunden);

} // namespace plat
