// Runs the single-instance guard as a program of its own would at start.
// Arguments: program folder, program name. Prints "bereit" once it runs as
// the first instance, and "vorn <title> <normal|minimiert> <aktiv|inaktiv>"
// each time a later start brought it to the front.
#include "common/programm.h"
#include "common/waechter.h"
#include "platform/dialogs.h"
#include "platform/dateien/dateien.h"
#include "platform/instance.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    plat::setProgrammOrdner(ordner);
    plat::setWindowsOrdner(ordner);
    Z::setProgrammDateiName(QString::fromLocal8Bit(argv[2]));
    plat::setProgrammTitel(QStringLiteral("Ruradizo"));

    InstanzWache();

    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Ruradizo - Testadressen"));
    fenster.resize(200, 100);
    fenster.showMinimized();
    QWidget anderes;
    anderes.setWindowTitle(QStringLiteral("Anderes Fenster"));
    anderes.show();
    anderes.activateWindow();

    plat::setBeiAktivierung([](QWidget* w) {
        QTimer::singleShot(50, [w] {
            if (!w) {
                std::printf("vorn -\n");
            } else {
                std::printf("vorn %s %s %s\n", qPrintable(w->windowTitle()),
                            w->isMinimized() ? "minimiert" : "normal",
                            QApplication::activeWindow() == w ? "aktiv" : "inaktiv");
            }
            std::fflush(stdout);
        });
    });
    std::printf("bereit\n");
    std::fflush(stdout);
    return app.exec();
}
