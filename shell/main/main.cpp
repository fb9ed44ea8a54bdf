// Ruradizo: the address book.
#include "addressbook/hauptfenster.h"
#include "common/programm.h"
#include "platform/anwendung.h"
#include "platform/dialogs.h"
#include "platform/endeanfrage.h"
#include "platform/oberflaeche.h"
#include "platform/terminate.h"
#include "shell/bilder.h"
#include "shell/eingabedialoge_einsetzen.h"
#include "shell/fenster.h"
#include "shell/file.h"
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
    EingabeDialogeAnmelden();
    ProgrammFensterAnmelden();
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
