#include "callmeter/alleinstart.h"

#include "callmeter/quandel.h"

#include <QApplication>
#include <QCheckBox>

Quandel& QuandelAlleinStarten(const QString& befehlszeile)
{
    Quandel& fenster = QuandelFenster();
    QApplication::setWindowIcon(fenster.windowIcon());
    const QString worte = befehlszeile.toLower();
    if (worte.contains(QLatin1String("start")))
        fenster.strgMessung->setChecked(true);
    if (worte.contains(QLatin1String("symbol")))
        fenster.setWindowState(fenster.windowState() | Qt::WindowMinimized);
    fenster.show();
    return fenster;
}
