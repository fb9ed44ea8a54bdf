#include "platform/help.h"

#include "platform/dateien/dateien.h"
#include "platform/prozess.h"


namespace plat {

namespace {
HilfeAnzeige& anzeige()
{
    static HilfeAnzeige a;
    return a;
}
} // namespace

bool hilfeAnzeigen(const QString& datei, int befehl, long daten)
{
    if (anzeige())
        return anzeige()(datei, befehl, daten);
    if (befehl == HELP_QUIT)
        return true;
    // A desktop that has no program for the file says so.
    return adresseOeffnen(findeDatei(datei));
}

void setHilfeAnzeige(HilfeAnzeige a)
{
    anzeige() = std::move(a);
}

} // namespace plat
