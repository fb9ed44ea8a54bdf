#pragma once
// One address from the clipboard into the current card: the clipboard text
// is cut into at most eight values, each shown in a row with the field it
// goes to. The user corrects values and targets; the main window's command
// then puts every kept value into its field and stores the card. Made
// afresh for every use; the caller reads the cancel flag, the targets and
// the values after the modal call.
#include "platform/abbau.h"
#include "platform/dialogfenster.h"

#include <QDialog>
#include <QString>
#include <array>

class KartenFenster;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

inline constexpr int ImpZAZeilen = 8;

// The eight values of a clipboard text. Version is the phone-directory
// program's version number (97 cuts the first pass at "," only and splits
// the name at its first blank).
std::array<QString, ImpZAZeilen> ZwischenablageWerte(const QString& text, double version);

class ImpZA : public plat::Dialog, public plat::Fenster {
    Q_OBJECT
public:
    explicit ImpZA(KartenFenster& main);
    PLAT_FENSTER(ImpZA)

    std::array<QComboBox*, ImpZAZeilen> KombiFeldZiel{};
    std::array<QLabel*, ImpZAZeilen> Bezeichnung2{};
    std::array<QLineEdit*, ImpZAZeilen> Feld{};
    QGroupBox* Rahmen1;
    QLabel* bezFeldMove;
    std::array<QPushButton*, 2> befFelderSchieb{};
    QPushButton* befOk;
    QPushButton* befAbbrechen;
    QCheckBox* strgAbbruch;

    void Form_Load();
    void Feld_GotFocus(int Index);
    void befFelderSchieb_Click(int Index);
    void KombiFeldZiel_Click(int Index);
    void befOk_Click();
    void befAbbrechen_Click();

    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    KartenFenster& m_main;
    // 1 while the default targets are set: the duplicate rule waits.
    int m_laden = 0;
};

// The main window's command: shows the window, and unless it was
// cancelled puts the kept values into the field editors and stores the card.
void mnuImpZA_Click(KartenFenster& main);
