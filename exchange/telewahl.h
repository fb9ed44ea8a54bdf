#pragma once
// Dialing the current card's number through a modem: the number goes out
// with the dial command, and once the modem has answered "OK" the user lifts
// the handset and the modem hangs up, leaving the call to the telephone.
// Port and dial command are kept in the family's shared section "Allgemein".
#include "platform/abbau.h"
#include "platform/seriell.h"

#include <QDialog>

class KartenFenster;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Telewahl : public QDialog, public plat::Fenster {
    Q_OBJECT
public:
    explicit Telewahl(QWidget* parent = nullptr);
    PLAT_FENSTER(Telewahl)

    QLabel* Label1;
    QLineEdit* txtNummer;
    QLabel* Label2;
    QComboBox* kombiModem;
    QLabel* Label3;
    QComboBox* kombiString;
    QLabel* Label4;
    QPushButton* befWählen;
    QPushButton* befAbbrechen;
    plat::CommAnschluss Comm1;

    void Form_Load();
    void befWählen_Click();
    void befAbbrechen_Click();

    // The dial command without its comment (from the first ";" on).
    static QString WahlPraefix(const QString& befehl);
    // The port number: the digits at the end of the port text (0 when none).
    static int AnschlussNummer(const QString& anschluss);

    // How long the modem may take to answer "OK" before the error report.
    static constexpr int OkFristMs = 60000;

    // Esc does nothing: the window has no cancel button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void knoepfe(bool an);
    // Processes window events once and reads what the modem sent; false
    // once the window was closed meanwhile.
    bool abfragen(QString& antwort);
    // Keeps reading for the time; the reply is not used any more.
    void lauschen(int ms, QString& antwort);
    // Processes window events for the time.
    void warten(int ms);
};

// The main window's command: hands the number over, shows the window
// modally and closes it again.
void PulTeleWählen_Click(KartenFenster& main);
