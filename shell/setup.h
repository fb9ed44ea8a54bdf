#pragma once
// The options dialog "Einstellungen": the switches for the start-up and the
// automatic help while cards are edited, the fonts and background colour of
// the main window's field editors (changed on the main window at once), and
// the outside programs. Every way of closing it keeps what was changed; the
// opener unloads it after each use.
#include "common/dateihilfen.h"
#include "platform/abbau.h"
#include "platform/dialogfenster.h"

#include <QDialog>
#include <array>

class KartenFenster;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTabWidget;

class Setup : public plat::Dialog, public plat::Fenster {
    Q_OBJECT
public:
    explicit Setup(KartenFenster& main);
    PLAT_FENSTER(Setup)

    QTabWidget* SSTab;
    QGroupBox* Rahmen2;
    QCheckBox* StrgAuswahl;
    QCheckBox* StrgOrtPlz;
    QCheckBox* StrgAutoNameDoppelt;
    QCheckBox* strgAutoFormatUcase;
    QCheckBox* strgAutoFormatTrim;
    std::array<QPushButton*, 2> BefSetFont{};
    QPushButton* BefSetBackCol;
    std::array<QPushButton*, 3> befExtern{};
    QPushButton* befOk;

    void befOk_Click();
    void BefSetFont_Click(int index);
    void BefSetBackCol_Click();
    void befExtern_Click(int index);
    // Esc.
    void reject() override;

private:
    void Form_Load();

    KartenFenster& m_main;
};


// Shows the options modally over the main window and unloads them again.
void SetupZeigen(KartenFenster& main);
