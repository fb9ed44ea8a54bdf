// Quandel: the call-charge meter on its own.
#include "callmeter/alleinstart.h"
#include "callmeter/quandel.h"
#include "common/programm.h"
#include "common/waechter.h"
#include "platform/anwendung.h"
#include "platform/dialogs.h"
#include "platform/endeanfrage.h"
#include "platform/oberflaeche.h"

#include <QApplication>
#include <QLocale>
#include <cstdint>

// 1 while the meter window is open; the run ends when it becomes 0.
std::int16_t ProgrammLaeuft = 0;

int main(int argc, char** argv)
{
    plat::Anwendung app(argc, argv);
    plat::deutscheOberflaeche();
    if (QLocale().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Z::setProgrammDateiName(QStringLiteral("Quandel"));
    plat::setProgrammTitel(QStringLiteral("Telefon-Gebühren"));
    // A second start ends silently; the user goes on in the first one.
    InstanzWache(false);

    // The message boxes of the meter may close the last visible window for
    // a moment; only the meter's own closing ends the run.
    app.setQuitOnLastWindowClosed(false);
    Quandel& fenster = QuandelAlleinStarten(Z::Befehlszeile());
    QObject::connect(&fenster, &Quandel::entladen, &app, [] {
        ProgrammLaeuft = 0;
        QCoreApplication::quit();
    });
    // SIGTERM, SIGHUP, SIGINT and the session's end are a close request to
    // the meter window, as its close box would make it.
    plat::endeAnfrageEinrichten([&fenster] { fenster.close(); });
    ProgrammLaeuft = 1;
    app.exec();
    // Every window goes at once, without its unload steps.
    QuandelEntladen();
    return 0;
}
