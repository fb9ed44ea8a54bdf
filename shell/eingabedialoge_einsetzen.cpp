/*
 * Forwarders that reach Auswahl::instanz and MsgDoppelt::instanz only when a dialog is called, so
 * those windows are created then; function statics keep the registered pointers valid for the
 * whole run.
 */
#include "shell/eingabedialoge_einsetzen.h"

#include "shell/auswahl.h"
#include "shell/msgdoppelt.h"
#include "shell/zoomtext.h"

void EingabeDialogeAnmelden()
{
    struct AuswahlWeiter final : AuswahlDialog {
        void zeigen(AuswahlKanal& kanal) override { Auswahl::instanz().zeigen(kanal); }
    };
    struct DoppeltWeiter final : DoppeltDialog {
        void zeigen(DoppeltKanal& kanal) override { MsgDoppelt::instanz().zeigen(kanal); }
    };
    static AuswahlWeiter auswahl;
    static DoppeltWeiter doppelt;
    setAuswahlDialog(&auswahl);
    setDoppeltDialog(&doppelt);
    ZoomTextKanalAnmelden();
}
