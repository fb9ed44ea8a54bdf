#pragma once
// The about box of both programs: the program's name and version with the
// date of its program file, its icon, a notice line (a double-click shows
// the usage statistics) and a block of system information. Built once per
// run, afterwards only hidden and shown again.
#include "platform/abbau.h"

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

class Info : public QDialog, public plat::Fenster {
    Q_OBJECT
public:
    explicit Info(QWidget* parent = nullptr);
    PLAT_FENSTER(Info)

    QPushButton* befAbbrechen = nullptr;
    QLabel* Emblem = nullptr;
    QLabel* bezHinweis = nullptr;
    QLabel* SysInfo = nullptr;

    // The loading: caption, icon, name, system information, grooves. Runs
    // once, at the first showing.
    void Form_Load();
    bool geladen() const { return m_geladen; }
    void befAbbrechen_Click();
    void bezHinweis_DblClick();

    // The word for the kind of drive a folder lies on ("Festplatten", ...).
    static QString OrdnerArt(const QString& ordner);
    // The caption for a program name, version text and program-file date
    // ("" when the file is not there).
    static QString Titelzeile(const QString& name, const QString& version, const QString& datum);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // What the loading drew; it stays on the window.
    QPixmap m_bild;
    bool m_geladen = false;
};

// The one about box of the run, created at its first use with the window
// whose icon it shows as its parent.
Info& InfoFenster(QWidget* eltern = nullptr);
// Shows it modally; the first showing loads it.
void InfoZeigen(QWidget* eltern = nullptr);
// Discards it (tests).
void InfoFreigeben();
