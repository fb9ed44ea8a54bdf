#include "platform/help.h"

#include "platform/files.h"

#include <QDesktopServices>
#include <QUrl>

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
    return QDesktopServices::openUrl(QUrl::fromLocalFile(findeDatei(datei)));
}

void setHilfeAnzeige(HilfeAnzeige a)
{
    anzeige() = std::move(a);
}

} // namespace plat
