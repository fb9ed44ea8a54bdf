/*
 * Lets the user pick the font and text colour of a box through the platform font dialog, then
 * copies the choice back; each step runs under Z::Ueberspringen.
 */
#include "common/feldschrift.h"

#include "common/fehler.h"
#include "platform/dialogs.h"
#include "platform/farben.h"

#include <QWidget>

bool SchriftDialogZeigen(QWidget* feld, int maxPunkte, int minPunkte)
{
    plat::SchriftWahl start;
    bool bestaetigt = false;
    // If reading the box fails, the dialog starts from a default SchriftWahl.
    Z::Ueberspringen([&] {
        start.schrift = feld->font();
        start.farbe = plat::textFarbe(feld);
    });
    plat::SchriftWahl wahl = start;
    Z::Ueberspringen([&] {
        if (auto w = plat::dialoge().fontColorDialog(start, minPunkte, maxPunkte, QStringLiteral("Schriftart"))) {
            wahl = *w;
            bestaetigt = true;
        }
    });
    // A failing or cancelled dialog leaves bestaetigt false, so the box stays unchanged.
    if (!bestaetigt)
        return false;
    Z::Ueberspringen([&] {
        // Only family, size and styles go onto the box's own font; its other attributes stay.
        QFont f = feld->font();
        f.setFamily(wahl.schrift.family());
        f.setPointSizeF(wahl.schrift.pointSizeF());
        f.setUnderline(wahl.schrift.underline());
        f.setStrikeOut(wahl.schrift.strikeOut());
        f.setItalic(wahl.schrift.italic());
        f.setBold(wahl.schrift.bold());
        feld->setFont(f);
    });
    // The colour is set as a step of its own, so a failed font change does not stop it.
    Z::Ueberspringen([&] { plat::textFarbeSetzen(feld, wahl.farbe); });
    return true;
}
