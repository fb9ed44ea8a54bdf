#pragma once
// The program's random numbers come from one source, so that tests can put
// in a sequence of their own.
#include <functional>

namespace plat {

// A uniform random number in [0, 1).
double zufall();
// Seeds the generator (the programs seed it from the clock).
void zufallSaat(unsigned saat);

// Installs another source (tests); an empty function puts the generator back.
void setZufall(std::function<double()> quelle);

} // namespace plat
