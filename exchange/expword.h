#pragma once
// The letter to the word processor: a template chosen from a folder is
// copied to a new document, the word processor is started on it and told by
// keystrokes to take the card's values from the exchange files.
#include "platform/abbau.h"

#include <QDialog>
#include <QString>

class KartenFenster;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class expWord : public QDialog, public plat::Fenster {
    Q_OBJECT
public:
    explicit expWord(KartenFenster& main);
    PLAT_FENSTER(expWord)

    QLabel* bezVorlagen = nullptr;
    QListWidget* Datei = nullptr;
    QLabel* Bezeichnung2 = nullptr;
    QLineEdit* txtDatei = nullptr;
    QLineEdit* txtSuffix = nullptr;
    QPushButton* befOk = nullptr;
    QPushButton* befAbbrechen = nullptr;

    void Form_Load();
    void Datei_DblClick();
    void txtSuffix_GotFocus(Qt::FocusReason grund);
    void befOk_Click();
    void befAbbrechen_Click();

    // Writes a value into the exchange INI file: a name whose leading number
    // is above 0 is a field number (section "Zuletztnr", key "05"), any
    // other a key of section "Zuletztbez". Line breaks become "^a".
    static void AdressParaSet(const QString& Name, const QString& Wert);

    // The folder the template list shows.
    QString DateiOrdner() const { return m_ordner; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void reject() override;

private:
    QString einstellung(const QString& schluessel, const QString& vorgabe) const;
    void einstellungSchreiben(const QString& schluessel, const QString& wert) const;
    QString gewaehlteVorlage() const;

    KartenFenster& m_main;
    QString m_ordner;
    bool m_inArbeit = false;
};

// Shows the window modally on the main window and unloads it.
void expWordZeigen(KartenFenster& main);
