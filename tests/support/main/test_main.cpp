// The tests' main: the programs' application object (offscreen unless told
// otherwise), German locale, Qt's German texts and the programs' font
// stand-ins, and the development mode on, so that a failure that the program
// would skip shows in the test instead of vanishing (a failure that reaches
// the event loop shows as an unexpected error report).
#include "platform/anwendung.h"
#include "platform/oberflaeche.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("RURADIZO_ENTWICKLUNG", "1");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    plat::Anwendung app(argc, argv);
    plat::deutscheOberflaeche();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
