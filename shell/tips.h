#pragma once
// The tip of the day: one tip at random from Tips.Inf in the program folder,
// never one of the tips shown most recently, and the switch that shows the
// tips at every start. The opener unloads the window after each use.
#include "platform/abbau.h"
#include "platform/dialogfenster.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class Tips : public plat::Dialog, public plat::Fenster {
    Q_OBJECT
public:
    // Loads the window: reads AutoTip and shows a tip.
    explicit Tips(QWidget* main = nullptr);
    PLAT_FENSTER(Tips)

    QLabel* bezTip0;
    QLabel* bezTip;
    QLabel* Anzeige;
    QPushButton* befNext;
    QPushButton* befAbbrechen;
    QCheckBox* strgAutoTip;

    // The tip file's full path.
    QString tipDatei() const { return m_datei; }
    // The tip's text as drawn: paragraphs separated by CR LF CR LF.
    QString tipText() const { return m_text; }
    // The number of the tip shown, 0 when none.
    int tipNummer() const { return m_nummer; }

    void befNext_Click();
    void strgAutoTip_Click();
    void befAbbrechen_Click();
    // Esc.
    void reject() override;

private:
    void Form_Load();
    void KeineTips();
    QString lesen(const QString& schluessel, const QString& vorgabe) const;

    QString m_datei;
    QString m_text;
    int m_nummer = 0;
};

// Shows the tips modally over the main window and unloads them again.
void TipsZeigen(QWidget* main);
