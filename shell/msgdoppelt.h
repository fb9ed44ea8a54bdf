#pragma once
// The duplicate-name question: shows the other card that has the name just
// entered and asks whether the current card is to give way to it. One
// instance for the whole run, only hidden after use.
#include "addressbook/eingabedialoge.h"
#include "platform/abbau.h"
#include "platform/dialogfenster.h"
#include "platform/einzelfenster.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class MsgDoppelt : public plat::Dialog, public plat::Fenster, public DoppeltDialog {
    Q_OBJECT
public:
    PLAT_FENSTER(MsgDoppelt)
    static MsgDoppelt& instanz();
    static void verwerfen();

    void zeigen(DoppeltKanal& kanal) override;

    QLabel* Label1;
    QPlainTextEdit* Text;
    QLabel* Label2;
    QPushButton* befOk;
    QPushButton* befAbbrechen;
    QCheckBox* Abbruch;

    void befOk_Click();
    void befAbbrechen_Click();

    void reject() override;

private:
    friend class plat::Einzelfenster<MsgDoppelt>;
    explicit MsgDoppelt(QWidget* parent);
};
