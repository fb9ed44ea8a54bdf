#pragma once
// The bank transfer form "Überweisung": payee, currency and amount, two
// purpose lines and the payer of a German transfer order, printed onto the
// classic form with carbon copies or onto laser stationery (two forms and a
// receipt per sheet). Every print is logged in the payer account's log.
// Options, margins and the payer's earlier entries are per-user settings,
// kept only through "Einstellungen sichern". Made afresh for every use.
#include "platform/abbau.h"
#include "platform/dialogfenster.h"

#include <QDialog>
#include <array>

class KartenFenster;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

// No Q_OBJECT: it has no signals or slots of its own, and the meta-object
// compiler cannot spell the window's name.
class Überweisung : public plat::Dialog, public plat::Fenster {
public:
    explicit Überweisung(QWidget* parent = nullptr);
    PLAT_FENSTER(Überweisung)

    // The entry fields, in their tab order.
    QLineEdit* TxtEmpfängerName;
    QLineEdit* TxtEmpfängerKontoNr;
    QLineEdit* TxtEmpfängerBLZ;
    QLineEdit* TxtEmpfängerBank;
    QComboBox* TxtWährung;
    QLineEdit* TxtBetrag;
    QLineEdit* TxtVerwendung1;
    QLineEdit* TxtVerwendung2;
    QComboBox* TxtAuftraggeberName;
    QComboBox* TxtAuftraggeberKontoNr;
    QComboBox* TxtAuftraggeberBLZ;
    QComboBox* TxtAuftraggeberBank;

    // 0 classic form, 1 laser stationery.
    std::array<QRadioButton*, 2> optFormular{};
    QCheckBox* strgPrintDate;
    // Margins in whole millimetres, 0 to 50.
    QScrollBar* laufRandLR;
    QScrollBar* laufRandOU;
    QLabel* bezRandLR;
    QLabel* bezRandOU;
    QPushButton* befDrucken;
    QPushButton* befZurück;
    QComboBox* ComboSchrift;
    QLabel* bezDrucker;

    QAction* mnuDrucken;
    QAction* mnuProtokoll;
    QAction* mnuFlipEA;
    QAction* mnuEnde;
    QAction* mniEinstellSichern;
    QAction* mnuDruckerEinrichten;

    // The log file of the payer account now in the field.
    QString KontenLog() const;

    // Amount to its final form, log entry, payer history, then the form.
    void mnuDrucken_Click();
    // Opens the payer account's log in the text editor, when there is one.
    void mnuProtokoll_Click();
    void mnuFlipEA_Click();
    void mnuEnde_Click();
    void mniEinstellSichern_Click();
    void mnuDruckerEinrichten_Click();
    void bezDrucker_Click();
    void laufRandLR_Change();
    void laufRandOU_Change();
    void TxtBetrag_LostFocus();
    // The amount in its final form ("1.000" becomes "1000,00"); an amount
    // that the form cannot take is refused with a message, the focus goes
    // back to it, and false comes back.
    bool BetragUebernehmen();
    // An amount typed or pasted beyond the field's twelve places: taken in
    // its two-decimal form when that fits, else refused whole.
    void betragZuLang(const QString& vorher, const QString& gewollt);
    // The message that text is no amount the form prints; the focus goes
    // back to the amount.
    void betragAbweisen(const QString& text);

    // Esc.
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void DruckeKlassisch();
    void DruckeLaserformular();
    void KontoLogSchreiben();
    double randLinks() const;
    double randOben() const;
};

// The main window's transfer command: the current card becomes the payee
// (name, account, bank code, bank, and its "Zusatz" as the first purpose),
// the form is shown modally and unloaded afterwards.
void mnuPrnÜberweisung_Click(KartenFenster& main);
