/*
 * Opens the call meter from the main window with a phone number from the current card. The idle
 * timer is paused while the meter runs modally, and the meter is unloaded afterwards.
 */
#include "shell/quandelbefehl.h"

#include "addressbook/adresswerte.h"
#include "addressbook/kartenfenster.h"
#include "callmeter/quandel.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

void mnuQuandel_Click(KartenFenster& main)
{
    // The number comes from the last edited of these fields if it is filled, otherwise from the
    // first filled one in this order.
    const int telefonFelder[4] = {7, 8, 12, 13};
    QString nummer;
    for (int f : telefonFelder)
        if (LetztesFeld == f && !main.FeldText(f).isEmpty())
            nummer = main.FeldText(f);
    for (int f : telefonFelder)
        if (nummer.isEmpty())
            nummer = main.FeldText(f);

    Quandel& meter = QuandelFenster(main.Fenster());
    meter.mnuHilfe->menuAction()->setVisible(false);
    meter.txtSucheTZ->setText(nummer);
    // The idle time-out must not end the program during a long call.
    main.LeerlaufUhrAnhalten();
    meter.exec();
    QCoreApplication::processEvents();
    QuandelEntladen();
    main.LeerlaufUhrStarten();
}
