// Ruradizo: the address book.
#include "addressbook/hauptfenster.h"
#include "common/programm.h"
#include "shell/eingabedialoge.h"
#include "shell/fenster.h"
#include "shell/file.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A German program: where the system names no locale, numbers and dates
    // are still written the German way.
    if (QLocale().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
    plat::setProgrammTitel(QStringLiteral("Ruradizo"));
    FileKanalAnmelden();
    ShellFensterAnmelden();
    EingabeDialogeAnmelden();
    Main fenster;
    plat::setDialogEltern(&fenster);
    fenster.show();
    return app.exec();
}
