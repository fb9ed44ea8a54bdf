// Ruradizo: the address book.
#include "common/programm.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A German program: where the system names no locale, numbers and dates
    // are still written the German way.
    if (QLocale().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
    plat::setProgrammTitel(QStringLiteral("Ruradizo"));
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Ruradizo"));
    fenster.resize(800, 560);
    fenster.show();
    return app.exec();
}
