/*
 * Gives the system's current time, date, seconds since midnight and a millisecond tick count, from
 * the real clock unless a test has fixed them. uhrStellen stores a time and a tick count in shared
 * state, which uhrVorstellen and schlafen move forward together, and uhrFreigeben returns every
 * reading to the real clock.
 */
#include "platform/clock.h"

#include <QThread>

#include <ctime>
#include <optional>

namespace plat {

namespace {
std::optional<QDateTime> g_jetzt;
std::uint32_t g_ticks = 0;
} // namespace

QDateTime jetzt()
{
    return g_jetzt ? *g_jetzt : QDateTime::currentDateTime();
}

QDate heute()
{
    return jetzt().date();
}

double sekundenSeitMitternacht()
{
    const QTime t = jetzt().time();
    return t.msecsSinceStartOfDay() / 1000.0;
}

std::uint32_t tickCount()
{
    if (g_jetzt)
        return g_ticks;
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    // Milliseconds since boot, truncated to 32 bits, so the count wraps after about 49.7 days.
    return static_cast<std::uint32_t>(std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1000000u);
}

void uhrStellen(const QDateTime& now, std::uint32_t ticks)
{
    g_jetzt = now;
    g_ticks = ticks;
}

void uhrVorstellen(std::int64_t millisekunden)
{
    if (!g_jetzt)
        return;
    g_jetzt = g_jetzt->addMSecs(millisekunden);
    g_ticks += static_cast<std::uint32_t>(millisekunden);
}

bool uhrGestellt()
{
    return g_jetzt.has_value();
}

void schlafen(int millisekunden)
{
    if (millisekunden <= 0)
        return;
    if (g_jetzt) {
        uhrVorstellen(millisekunden);
        return;
    }
    QThread::msleep(static_cast<unsigned long>(millisekunden));
}

void uhrFreigeben()
{
    g_jetzt.reset();
    g_ticks = 0;
}

} // namespace plat
