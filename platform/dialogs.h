#pragma once
// Message and input boxes with the old style numbers and answer codes, and
// the common dialogs, all through one seam that tests replace with a script.
#include "platform/schriftwahl.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace plat {

class Drucker;

// Style numbers: buttons + icon + default button (e.g. 4 + 32 + 256).
enum MsgStil : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
// Answer codes.
enum MsgAntwort : int {
    vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7,
};

// What a program shows through the seam; a test replaces the provider.
class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // Returns an answer code; a box closed without a button gives 0.
    virtual int messageBox(const QString& text, int stil, const QString& titel) = 0;
    // The entered text, or nullopt for Cancel.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& titel,
                                            const QString& vorgabe) = 0;
    virtual std::optional<QColor> colorDialog(const QColor& start, const QString& titel) = 0;
    virtual std::optional<QFont> fontDialog(const QFont& start, const QString& titel) = 0;
    // File name chosen for opening or saving, nullopt for Cancel.
    virtual std::optional<QString> fileDialog(bool speichern, const QString& titel,
                                              const QString& ordner, const QString& filter) = 0;
    // Printer setup (printer, paper, orientation) on the program's printer;
    // true when the user confirmed, false for Cancel (nothing changed).
    virtual bool printerDialog(Drucker& drucker, const QString& titel) = 0;
    // Font, size between the limits, styles and text colour; nullopt for
    // Cancel.
    virtual std::optional<SchriftWahl> fontColorDialog(const SchriftWahl& start, int minPunkte,
                                                       int maxPunkte, const QString& titel) = 0;
};

// The entry of a file filter (in Qt's form) for the programs of this system,
// whatever their names: an open-file dialog whose filter holds it lists,
// while it is chosen, only the folders and the files the user may run.
QString ausfuehrbarFilter();

// The real boxes of Qt, with German buttons.
DialogProvider& qtDialogs();
DialogProvider& dialoge();
// Installs another provider (tests); nullptr puts the real one back.
void setDialoge(DialogProvider* provider);

// The window that owns the boxes (the main window, when there is one).
void setDialogEltern(QWidget* parent);
QWidget* dialogEltern();

// The old MsgBox: "~" is not touched here (callers convert it); an empty
// title takes the program's title.
int MsgBox(const QString& text, int stil = vbOKOnly, const QString& titel = QString());
// The old InputBox: Cancel gives "".
QString InputBox(const QString& prompt, const QString& titel = QString(),
                 const QString& vorgabe = QString());

// Nobody there to answer: from an end request from outside on (a signal,
// the session's end) every box of the seam gives at once, without showing,
// the answer that leaves it (Cancel, Abort, No; OK where that is the only
// button; Cancel for an input box), and the boxes open at that moment are
// closed with that answer. The request's own handling decides what
// happens next (a save goes beside the file and the run ends).
void niemandDaSetzen();
bool niemandDa();
// The end request could not be carried out and the run goes on: boxes are
// shown and answered again (someone may be there).
void niemandDaAufheben();
// The answer of a box of that style that nobody answers.
int antwortFuerNiemand(int stil);

// The title that boxes without one of their own carry.
void setProgrammTitel(const QString& titel);
QString programmTitel();

} // namespace plat
