#pragma once
// The current address through a layout mask to the clipboard: the filled
// mask is shown for editing, "&Ok" copies it and remembers the mask. The
// main window shows it modally and unloads it afterwards.
#include "platform/abbau.h"
#include "platform/dialogfenster.h"

#include <QDialog>

class KartenFenster;
class QComboBox;
class QLabel;
class QPushButton;
namespace plat {
class MehrzeilenFeld;
}

class ZAexport : public plat::Dialog, public plat::Fenster {
    Q_OBJECT
public:
    explicit ZAexport(KartenFenster& main);
    PLAT_FENSTER(ZAexport)

    QLabel* Label1;
    QComboBox* ComboMasken;
    plat::MehrzeilenFeld* Text;
    QPushButton* befOK;
    QPushButton* befAbbrechen;

    void ComboMasken_Click();
    void befOk_Click();
    void befAbbrechen_Click();
    // Esc.
    void reject() override;

private:
    void Form_Load();

    KartenFenster& m_main;
};

// The command: shows the window modally on the main window and unloads it.
void PulZAdresse(KartenFenster& main);
