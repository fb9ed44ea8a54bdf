#pragma once
// The zoom editor: one longer text in a large window, with larger or smaller
// type, the caret's line and position and the share of the length limit in
// use. Made afresh for every use.
#include "addressbook/eingabedialoge.h"
#include "platform/abbau.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;
namespace plat {
class MehrzeilenFeld;
}

class ZoomText : public QDialog, public plat::Fenster {
    Q_OBJECT
public:
    explicit ZoomText(QWidget* parent = nullptr);
    PLAT_FENSTER(ZoomText)

    // Fills the window from the channel (the caller's order: text, limit,
    // selection, font, colour, caption), shows it modally, hands back.
    void zeigen(ZoomKanal& kanal);

    plat::MehrzeilenFeld* Text;
    QPushButton* befOk;
    QPushButton* befAbbrechen;
    std::array<QPushButton*, 3> befFontSize{};
    QCheckBox* Abbruch;
    QTimer* ZeitInfo;
    QStatusBar* StatusBar;

    void Form_Load();
    void befFontSize_Click(int index);
    void ZeitInfo_Timer();
    void befOk_Click();
    void befAbbrechen_Click();

    QString PanelText(const QString& schluessel) const;
    QString PanelTipp(const QString& schluessel) const;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLabel* panel(const QString& schluessel) const;
    std::array<QLabel*, 3> m_panels{};
    // What the limit just refused or cut, shown in the status panel in
    // place of "Bereit" until the text changes again.
    QString m_grenzHinweis;
};

// Installs the zoom editor as the address book's zoom channel.
void ZoomTextKanalAnmelden();
