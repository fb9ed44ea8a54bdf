#include "callmeter/alleinstart.h"

#include "callmeter/quandel.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QCheckBox>

Quandel& QuandelAlleinStarten(const QString& befehlszeile)
{
    Quandel& fenster = QuandelFenster();
    // The meter is the program's window: its message and input boxes
    // belong to it.
    plat::setDialogEltern(&fenster);
    QApplication::setWindowIcon(fenster.windowIcon());
    const QString worte = befehlszeile.toLower();
    if (worte.contains(QLatin1String("start")))
        fenster.strgMessung->setChecked(true);
    if (worte.contains(QLatin1String("symbol")))
        fenster.setWindowState(fenster.windowState() | Qt::WindowMinimized);
    fenster.show();
    return fenster;
}
