#pragma once
// The address-file dialog: lists the files of one extension in the program
// folder, describes the clicked one, and hands back the full path of the
// chosen file for loading or for saving under its name; it also renames and
// deletes files of its list. One instance for the whole run, only hidden
// between uses, so its controls keep their values.
#include "addressbook/dateikanal.h"
#include "platform/abbau.h"
#include "platform/dialogfenster.h"
#include "platform/einzelfenster.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;

class File : public plat::Dialog, public plat::Fenster, public DateiDialog {
    Q_OBJECT
public:
    PLAT_FENSTER(File)
    // The program-wide instance, created on first use.
    static File& instanz();
    // Discards the instance (tests; the end of the run).
    static void verwerfen();

    // The channel: fills the controls, shows the dialog modally, reads back.
    void zeigen(FileKanal& kanal) override;

    // The file list's folder.
    QString ordner() const { return m_ordner; }
    void setOrdner(const QString& ordner);

    QLabel* BezBezeichnung;
    QLineEdit* Bezeichnung;
    QListWidget* Datei1;
    QLabel* BezHinweise;
    QLabel* BezInfo;
    QPushButton* befOk;
    QPushButton* befAbbrechen;
    QLabel* Kürzel;
    QRadioButton* Laden;
    QRadioButton* Speichern;
    QCheckBox* amEnde;
    QLabel* bezAusschluss;
    QMenu* mnuDatei;
    QAction* mnuOk;
    QAction* befUmbennen;
    QAction* befLöschen;
    QAction* mnuAbbrechen;

    // Handlers.
    void Form_Paint();
    void Bezeichnung_Change();
    void Datei1_Click();
    void Datei1_DblClick();
    void Datei1_LostFocus();
    void mnuOk_Click();
    void mnuAbbrechen_Click();
    void befLöschen_Click();
    void befUmbennen_Click();

    // The list read again from its folder with the current pattern.
    void Datei1_Refresh();

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class plat::Einzelfenster<File>;
    explicit File(QWidget* parent = nullptr);
    // The list's folder + separator + name.
    QString pfad(const QString& name) const;
    // The entry of this name (letter case ignored) selected, which runs the
    // click handling; false when there is none.
    bool auswaehlen(const QString& name);
    void ausblenden(int ergebnis);
    // True, after telling the user (folge: what cannot be done with it), when
    // datei is the open address file.
    bool offeneAdressdatei(const QString& datei, const QString& folge, const QString& titel);
    // The open address file of the caller.
    QString m_offen;
    QString erweiterung() const;

    QString m_ordner;
    QString m_muster;
    qint16 m_eingerichtet = 0;
};

// Installs the dialog as the address book's file channel; the dialog itself
// is made at its first use, so that it takes the main window as its owner.
void FileKanalAnmelden();
