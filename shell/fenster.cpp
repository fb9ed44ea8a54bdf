/*
 * Fills the main window's ProgrammFenster table with the function behind each command. Functions
 * of the fitting signature go in directly; lambdas adapt those that take the main window's widget
 * or no argument.
 */
#include "shell/fenster.h"

#include "addressbook/fensterkanal.h"
#include "addressbook/kartenfenster.h"
#include "exchange/adrimport.h"
#include "exchange/dinfo.h"
#include "exchange/expemail.h"
#include "exchange/expword.h"
#include "exchange/impza.h"
#include "exchange/plzsuche.h"
#include "exchange/telewahl.h"
#include "info/info.h"
#include "printing/listendruck.h"
#include "printing/maskenedit.h"
#include "printing/ueberweisung.h"
#include "printing/umschlag.h"
#include "printing/zaexport.h"
#include "shell/quandelbefehl.h"
#include "shell/setup.h"
#include "shell/tips.h"

void ProgrammFensterAnmelden()
{
    ProgrammFenster& f = programmFenster();
    // The program shell's dialogs.
    f.Setup = [](KartenFenster& main) { SetupZeigen(main); };
    // TipsZeigen and InfoZeigen get main.Fenster(), the widget, not the KartenFenster.
    f.Tips = [](KartenFenster& main) { TipsZeigen(main.Fenster()); };
    f.Info = [](KartenFenster& main) { InfoZeigen(main.Fenster()); };
    // Printing and layout masks.
    f.MaskenEdit = MaskenEditZeigen;
    f.Umschlag = UmschlagZeigen;
    f.Listendruck = ListendruckZeigen;
    f.Personenbogen = PersonenbogenZeigen;
    f.mnuPrnÜberweisung = mnuPrnÜberweisung_Click;
    f.PulZAdresse = PulZAdresse;
    // Data exchange and outside programs.
    f.AdrImport = AdrImportZeigen;
    f.mnuImpZA = mnuImpZA_Click;
    f.mnuAdrImpDINFO3 = mnuAdrImpDINFO3_Click;
    f.mnuAdrImpDINFO97 = mnuAdrImpDINFO97_Click;
    // The postcode search takes no window, so the argument is dropped.
    f.mnuPlzSuche = [](KartenFenster&) { mnuPlzSuche_Click(); };
    f.PulTeleWählen = PulTeleWählen_Click;
    f.expWord = expWordZeigen;
    f.expEMAIL = expEMAILZeigen;
    f.mnuQuandel = mnuQuandel_Click;
}
