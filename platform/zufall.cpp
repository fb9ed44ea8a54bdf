/*
 * Random numbers come from the installed source when there is one, else from a Mersenne Twister
 * seeded once from random_device.
 */
#include "platform/zufall.h"

#include <random>

namespace plat {

namespace {
std::mt19937& generator()
{
    static std::mt19937 g(std::random_device{}());
    return g;
}
std::function<double()>& quelle()
{
    static std::function<double()> q;
    return q;
}
} // namespace

double zufall()
{
    if (quelle())
        return quelle()();
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

void zufallSaat(unsigned saat)
{
    // Seeding changes nothing while a replacement source is installed, since zufall asks that
    // source first.
    generator().seed(saat);
}

void setZufall(std::function<double()> q)
{
    quelle() = std::move(q);
}

} // namespace plat
