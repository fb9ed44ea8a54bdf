// Ruradizo: the address book.
#include "addressbook/fensterkanal.h"
#include "addressbook/hauptfenster.h"
#include "common/programm.h"
#include "exchange/adrimport.h"
#include "exchange/impza.h"
#include "exchange/plzsuche.h"
#include "exchange/telewahl.h"
#include "exchange/dinfo.h"
#include "exchange/expemail.h"
#include "exchange/expword.h"
#include "info/info.h"
#include "platform/anwendung.h"
#include "platform/dialogs.h"
#include "platform/endeanfrage.h"
#include "platform/oberflaeche.h"
#include "platform/terminate.h"
#include "printing/listendruck.h"
#include "printing/maskenedit.h"
#include "printing/ueberweisung.h"
#include "printing/umschlag.h"
#include "printing/zaexport.h"
#include "shell/bilder.h"
#include "shell/eingabedialoge.h"
#include "shell/fenster.h"
#include "shell/file.h"
#include "shell/quandelbefehl.h"
#include "shell/titel.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    plat::Anwendung app(argc, argv);
    plat::deutscheOberflaeche();
    // A German program: where the system names no locale, numbers and dates
    // are still written the German way.
    if (QLocale().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
    plat::setProgrammTitel(QStringLiteral("Ruradizo"));
    QApplication::setWindowIcon(ProgrammSymbol());
    FileKanalAnmelden();
    ShellFensterAnmelden();
    QuandelBefehlAnmelden();
    EingabeDialogeAnmelden();
    // The windows above the address book that its main window opens.
    ProgrammFenster& fenster = programmFenster();
    fenster.Info = [](KartenFenster& m) { InfoZeigen(m.Fenster()); };
    fenster.mnuAdrImpDINFO97 = mnuAdrImpDINFO97_Click;
    fenster.mnuAdrImpDINFO3 = mnuAdrImpDINFO3_Click;
    fenster.expWord = expWordZeigen;
    fenster.expEMAIL = expEMAILZeigen;
    fenster.mnuPrnÜberweisung = mnuPrnÜberweisung_Click;
    fenster.Umschlag = UmschlagZeigen;
    fenster.MaskenEdit = MaskenEditZeigen;
    fenster.PulZAdresse = PulZAdresse;
    fenster.Listendruck = ListendruckZeigen;
    fenster.Personenbogen = PersonenbogenZeigen;
    fenster.AdrImport = AdrImportZeigen;
    fenster.mnuImpZA = mnuImpZA_Click;
    fenster.PulTeleWählen = PulTeleWählen_Click;
    fenster.mnuPlzSuche = [](KartenFenster&) { mnuPlzSuche_Click(); };
    // SIGTERM, SIGHUP, SIGINT and the session's end are a close request to
    // the main window; before its start-up has run through there is nothing
    // to save.
    plat::endeAnfrageEinrichten([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<Main*>(w); m && m->gestartet()) {
                m->endeVonAussen();
                return;
            }
        plat::sofortBeenden(0);
    });
    // The address file is read and split on another core while the windows
    // are built; the load takes that work if the file is still the same.
    Adressdatei::vorarbeitStarten(StartDatei().pfad);
    TitelStarten();
    return app.exec();
}
