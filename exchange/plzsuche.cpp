#include "exchange/plzsuche.h"

#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "platform/prozess.h"

void mnuPlzSuche_Click()
{
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Starten der externen PLZ-Suche aufgetreten."));
    QString befehl;
    // The program starts in its own folder; this process's folder is never
    // changed, so no answer to a report can leave it in the other's.
    if (!melder.schritt([&] { befehl = IniLesen(QString(), QString(), QStringLiteral("ExtPlzSuche"), QString()); }))
        return;
    melder.schritt([&] { plat::befehlszeileStarten(befehl, DateiTeil(befehl, -1)); });
}
