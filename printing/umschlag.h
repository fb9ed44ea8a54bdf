#pragma once
// The envelope window: the sender and the address of the main window's
// current card, filled through a layout mask, printed on one envelope of the
// chosen size. The main window shows it modally and unloads it afterwards.
#include "platform/abbau.h"
#include "platform/dialogfenster.h"

#include <QDialog>

class KartenFenster;
class QAction;
class QComboBox;
class QLabel;
namespace plat {
class MehrzeilenFeld;
}

class Umschlag : public plat::Dialog, public plat::Fenster {
    Q_OBJECT
public:
    explicit Umschlag(KartenFenster& main);
    PLAT_FENSTER(Umschlag)

    QLabel* bezDrucker;
    QComboBox* KombiFormat;
    QComboBox* ComboMasken;
    plat::MehrzeilenFeld* TxtAbsender;
    plat::MehrzeilenFeld* TxtAnschrift;
    QLabel* Image1;

    QAction* PulDrucken;
    QAction* mnuFlipAA;
    QAction* PulEnde;
    QAction* PulSchriftAbsender;
    QAction* PulSchriftAnschrift;
    QAction* mnuAnschrLinks;
    QAction* mnuLandscape;
    QAction* PulEinstellSichern;
    QAction* PulDruckerEinrichten;

    void ComboMasken_Click();
    void PulDrucken_Click();
    void Image1_Click();
    void mnuFlipAA_Click();
    void PulEnde_Click();
    void PulSchriftAbsender_Click();
    void PulSchriftAnschrift_Click();
    void mnuAnschrLinks_Click();
    void mnuLandscape_Click();
    void PulEinstellSichern_Click();
    void PulDruckerEinrichten_Click();
    void bezDrucker_DblClick();
    // Esc.
    void reject() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void Form_Load();
    void EinstellungenLaden();
    void EinstellungenSichern();
    void LogbuchSchreiben();

    KartenFenster& m_main;
};

// Shows the envelope window modally on the main window and unloads it.
void UmschlagZeigen(KartenFenster& main);
