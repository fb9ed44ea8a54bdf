#include "exchange/plzsuche.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "platform/prozess.h"

void mnuPlzSuche_Click()
{
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Starten der externen PLZ-Suche aufgetreten."));
    QString befehl;
    // Left by Abort, the current folder stays where the failure found it.
    if (!melder.schritt([&] { befehl = IniLesen(QString(), QString(), QStringLiteral("ExtPlzSuche"), QString()); }) ||
        !melder.schritt([&] { plat::ordnerWechseln(DateiTeil(befehl, -1)); }) ||
        !melder.schritt([&] { plat::befehlszeileStarten(befehl, DateiTeil(befehl, -1)); }))
        return;
    melder.schritt([&] { plat::ordnerWechseln(AppPfad()); });
}
