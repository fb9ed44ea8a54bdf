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
    EingabeDialogeAnmelden();
    fensterAnmelden(QStringLiteral("Info"), [](KartenFenster& m) { InfoZeigen(m.Fenster()); });
    fensterAnmelden(QStringLiteral("mnuAdrImpDINFO97"), mnuAdrImpDINFO97_Click);
    fensterAnmelden(QStringLiteral("mnuAdrImpDINFO3"), mnuAdrImpDINFO3_Click);
    fensterAnmelden(QStringLiteral("expWord"), expWordZeigen);
    fensterAnmelden(QStringLiteral("expEMAIL"), expEMAILZeigen);
    QuandelBefehlAnmelden();
    fensterAnmelden(QStringLiteral("mnuPrnÜberweisung"), [](KartenFenster& m) { mnuPrnÜberweisung_Click(m); });
    fensterAnmelden(QStringLiteral("Umschlag"), UmschlagZeigen);
    fensterAnmelden(QStringLiteral("MaskenEdit"), MaskenEditZeigen);
    fensterAnmelden(QStringLiteral("PulZAdresse"), PulZAdresse);
    fensterAnmelden(QStringLiteral("Listendruck"), ListendruckZeigen);
    fensterAnmelden(QStringLiteral("Personenbogen"), PersonenbogenZeigen);
    fensterAnmelden(QStringLiteral("AdrImport"), [](KartenFenster& m) { AdrImportZeigen(m); });
    fensterAnmelden(QStringLiteral("mnuImpZA"), [](KartenFenster& m) { mnuImpZA_Click(m); });
    fensterAnmelden(QStringLiteral("PulTeleWählen"), [](KartenFenster& m) { PulTeleWählen_Click(m); });
    fensterAnmelden(QStringLiteral("mnuPlzSuche"), [](KartenFenster&) { mnuPlzSuche_Click(); });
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
    TitelStarten();
    return app.exec();
}
