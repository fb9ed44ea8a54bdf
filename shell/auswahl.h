#pragma once
// The selection list: shows the entries a caller put into the address book's
// selection channel and lets the user choose one of them or, for text
// blocks, several. One instance for the whole run, only hidden after use.
#include "addressbook/eingabedialoge.h"
#include "platform/abbau.h"
#include "platform/dialogfenster.h"
#include "platform/einzelfenster.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

class Auswahl : public plat::Dialog, public plat::Fenster, public AuswahlDialog {
    Q_OBJECT
public:
    PLAT_FENSTER(Auswahl)
    static Auswahl& instanz();
    static void verwerfen();

    // Fills the list from the channel, shows it modally, hands the choice back.
    void zeigen(AuswahlKanal& kanal) override;

    QListWidget* Liste;
    QPushButton* befOk;
    QPushButton* befAbbruch;
    QCheckBox* CheckSingle;

    void Liste_Click();
    void Liste_DblClick();
    void Liste_MouseDown(Qt::MouseButton knopf);
    void befOk_Click();
    void befAbbruch_Click();

    // The current entry, -1 = none.
    int ListIndex() const;

    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class plat::Einzelfenster<Auswahl>;
    explicit Auswahl(QWidget* parent);
    bool m_sperre = false;
    // The user clicked or typed in the list during this showing.
    bool m_beruehrt = false;
};
