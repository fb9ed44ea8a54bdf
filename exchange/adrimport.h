#pragma once
// The list import "Ruradizoimport": a text file with one address a line,
// its values cut at one separator character, is read into a preview; the
// rows the user keeps are appended to the main window's address list as new
// cards. Made afresh for every use.
#include "platform/abbau.h"
#include "platform/dialogfenster.h"
#include "platform/zeichentakt.h"

#include <QChar>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class KartenFenster;
struct SatzText;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;

// The separator named by the combo box's text: "{Tab}" TAB, "{LF}" line
// feed, "" ";", any other text its first character.
QChar ImportTrennzeichen(const QString& text);

// The lines of an import file's text: a line ends at CR or at CR LF, a
// lone LF stays inside its line. An empty file has no line.
QStringList ImportDateiZeilen(const QString& text);

// The preview row of one line: fields 1 to 23 of a new card, each followed
// by a TAB. Name, street, post code and town, phone and remarks come from
// the line's first five values; both dates are today.
QString ImportVorschauZeile(const QString& zeile, QChar trenner);
// The same with today's date text given (a file's lines share one); dos:
// the umlauts of DOS files are made Windows letters (not for a file read as
// UTF-8). Hinweise, when given, gets what the conversion of the fields to
// the address file's characters names.
QString ImportVorschauZeile(const QString& zeile, QChar trenner, const QString& heute, bool dos = true,
                            SatzText* hinweise = nullptr);

class AdrImport : public plat::Dialog, public plat::Fenster {
    Q_OBJECT
public:
    explicit AdrImport(KartenFenster& main);
    PLAT_FENSTER(AdrImport)

    QLabel* Bezeichnung1;
    std::array<QLabel*, 4> Bezeichnung3{};
    std::array<QLabel*, 3> Bezeichnung2{};
    QComboBox* kombiTrenn;
    QPushButton* befDatei;
    QLabel* bez3;
    QListWidget* Liste;
    QPushButton* befImport;
    QPushButton* befAbbrechen;
    QStatusBar* StatusBar;

    void Form_Load();
    void kombiTrenn_GotFocus();
    void befDatei_Click();
    // Key codes as the handler has always taken them: 46 is Delete.
    void Liste_KeyDown(int KeyCode);
    void befImport_Click();
    void befAbbrechen_Click();

    QString PanelText(const QString& schluessel) const;

    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void panelSetzen(const QString& text);
    // The count of a long run: set each time, drawn every few milliseconds.
    void fortschrittSetzen(const QString& text);
    plat::ZeichenTakt m_takt;
    // The preview from the chosen file.
    void dateiLesen(const QString& pfad);
    // bez3 and befImport after the preview changed; punkt: the sentence of
    // the reading ends with a full stop, the one after deleting does not.
    void ergebnisZeigen(bool punkt);

    KartenFenster& m_main;
    QLabel* m_status;
};

// Shows the list import modally on the main window and unloads it.
void AdrImportZeigen(KartenFenster& main);
