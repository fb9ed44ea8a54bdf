#include "platform/startwerte.h"

#include <vector>

namespace plat {

namespace {

// Filled while the program's static values are made: first use creates it.
std::vector<void (*)()>& angemeldet()
{
    static std::vector<void (*)()> liste;
    return liste;
}

} // namespace

bool startwerteAnmelden(void (*zuruecksetzen)())
{
    angemeldet().push_back(zuruecksetzen);
    return true;
}

void startwerteHerstellen()
{
    for (void (*zuruecksetzen)() : angemeldet())
        zuruecksetzen();
}

} // namespace plat
