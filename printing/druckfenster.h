#pragma once
// What the printing windows share: the list of layout masks in the program
// folder and the text of their multi-line boxes.
#include <QString>
#include <QStringList>

class KartenFenster;
class QComboBox;
class QPlainTextEdit;

// Every "*.msk" file of the program folder without its extension, sorted as
// a sorted list box files them.
QStringList MaskenNamen();
// Refills the list with the mask names.
void MaskenListeFuellen(QComboBox* liste);
// Selects the entry equal to the name without regard to case, else the first
// entry (nothing in an empty list).
void MaskeAuswaehlen(QComboBox* liste, const QString& name);
// The name as it is stored: a final ".msk" in any case cut off.
QString MaskeOhneEndung(const QString& name);

// A text with CR LF line breaks, as the settings, masks and logs hold
// them, put into a multi-line box (read back by its textMitCRLF).
void BoxTextSetzen(QPlainTextEdit* box, const QString& text);

// Shows a window of this kind modally on the main window and unloads it
// when it has been hidden.
template <class Fenster>
void ModalZeigen(KartenFenster& main)
{
    Fenster fenster(main);
    fenster.exec();
}
