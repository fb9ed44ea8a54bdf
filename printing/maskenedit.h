#pragma once
// The layout-mask editor: writes and changes the ".msk" files of the program
// folder, with the placeholders to insert and a font per mask kept in
// Masken.Ini. The main window shows it modally and unloads it afterwards.
#include "platform/abbau.h"
#include "platform/dialogfenster.h"

#include <QDialog>

class KartenFenster;
class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStatusBar;
class QTimer;
namespace plat {
class MehrzeilenFeld;
}

class MaskenEdit : public plat::Dialog, public plat::Fenster {
    Q_OBJECT
public:
    explicit MaskenEdit(KartenFenster& main);
    PLAT_FENSTER(MaskenEdit)

    QLabel* Bezeichnung1;
    QListWidget* ListeFelder;
    QPushButton* befFeldEinfg;
    QLabel* Bezeichnung2;
    plat::MehrzeilenFeld* Text1;
    QStatusBar* StatusBar;
    QTimer* TimerHinweise;

    QAction* mnuLöschen;
    QAction* mnuLaden;
    QAction* mnuSpeichern;
    QAction* mnuEnde;
    QAction* mnuSchriftFarbe;

    // The name of the mask loaded or saved last, in capitals.
    QString AktuelleMaske;

    // A status panel by its key ("Status", "Position").
    QLabel* Panel(const QString& schluessel) const;

    void befFeldEinfg_Click();
    void ListeFelder_DblClick();
    void mnuLöschen_Click();
    void mnuLaden_Click();
    void mnuSpeichern_Click();
    void mnuEnde_Click();
    void mnuSchriftFarbe_Click();
    void TimerHinweise_Timer();
    // Esc.
    void reject() override;

private:
    void Form_Load();

    KartenFenster& m_main;
    QLabel* m_status;
    QLabel* m_position;
};

// Shows the editor modally on the main window and unloads it.
void MaskenEditZeigen(KartenFenster& main);

// The font file of the masks, in the program folder.
QString MaskenIni();
