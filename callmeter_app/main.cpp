// Quandel: the call-charge meter on its own.
#include "common/programm.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (QLocale().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Z::setProgrammDateiName(QStringLiteral("Quandel"));
    plat::setProgrammTitel(QStringLiteral("Telefongebühren"));
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Telefongebühren"));
    fenster.resize(420, 300);
    fenster.show();
    return app.exec();
}
