#pragma once
// Serial e-mail through the mail client: the cards with an e-mail address,
// narrowed by two search texts, get one mail each from a subject and a body
// template with field placeholders; the client is started and driven by
// keystrokes. The templates are kept per address file.
#include "platform/abbau.h"
#include "platform/dialogfenster.h"

#include <QDialog>
#include <QString>
#include <array>

class KartenFenster;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

class expEMAIL : public plat::Dialog, public plat::Fenster {
    Q_OBJECT
public:
    explicit expEMAIL(KartenFenster& main);
    PLAT_FENSTER(expEMAIL)

    QGroupBox* Rahmen1 = nullptr;
    QListWidget* Liste = nullptr;
    QPushButton* befGetEmailList = nullptr;
    QLabel* Bezeichnung2 = nullptr;
    QLabel* Bezeichnung1 = nullptr;
    std::array<QLineEdit*, 2> txtSuch{};
    QPushButton* befOk = nullptr;
    QPushButton* befAbbrechen = nullptr;
    QPushButton* befSetProvider = nullptr;
    QGroupBox* Rahmen2 = nullptr;
    QLabel* Bezeichnung5 = nullptr;
    QListWidget* ListeFelder = nullptr;
    std::array<QPushButton*, 2> befFeldEinfg{};
    QLabel* Bezeichnung4 = nullptr;
    QLabel* Bezeichnung3 = nullptr;
    // 0 the body (several lines), 1 the subject (one line): a
    // plat::MehrzeilenFeld and a QLineEdit.
    std::array<QWidget*, 2> Text1{};
    std::array<QWidget*, 2> Text2{};
    QProgressBar* ProgressBar = nullptr;
    QTimer* ZeitInit = nullptr;

    void Form_Load();
    void ZeitInit_Timer();
    void befGetEmailList_Click();
    void Liste_Click();
    void Text1_Change(int Index);
    void Text2_GotFocus(int Index, Qt::FocusReason grund);
    void befFeldEinfg_Click(int Index);
    void befSetProvider_click();
    void befOk_Click();
    void befAbbrechen_Click();

    // The text of a template or preview box, line breaks as CR LF.
    QString text(const std::array<QWidget*, 2>& boxen, int Index) const;
    void textSetzen(const std::array<QWidget*, 2>& boxen, int Index, const QString& text);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void reject() override;

private:
    void VorschauZeigen(int Index);
    // The template key of the open address file.
    QString vorlagenSchluessel(int Index) const;

    KartenFenster& m_main;
    bool m_sendet = false;
};

// The preview of a template for one record line: placeholders filled,
// trailing line breaks dropped, TABs as blanks, and the characters of the
// keystroke notation put in braces so that the text is typed as it stands.
QString eMailVorschau(const QString& vorlage, const QString& satz);

// Shows the window modally on the main window and unloads it.
void expEMAILZeigen(KartenFenster& main);
