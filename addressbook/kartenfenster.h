#pragma once
// What the windows opened on the main window (dialogs of the program shell,
// printing and exchange windows) reach of it: the open address book, the
// current card in the field editors and the few services of the window
// itself. The main window implements it; nothing else of it is theirs.
#include "addressbook/adresse.h"

#include <QIcon>
#include <QString>
#include <cstdint>
#include <vector>

class Adressbuch;
class QWidget;

class KartenFenster {
public:
    virtual ~KartenFenster() = default;

    // The window: the parent of the windows opened on it, its icon.
    virtual QWidget* Fenster() = 0;
    virtual Adressbuch& Buch() = 0;
    virtual const Adressbuch& Buch() const = 0;

    // --- The current card in the field editors ---
    // The text of an editor, line breaks as CR LF.
    virtual QString FeldText(int i) const = 0;
    // Puts a text into an editor as it is: no length limit cuts it.
    virtual void FeldTextSetzen(int i, const QString& text) = 0;
    virtual AdressFelder FelderLesen() const = 0;
    // Stores the editors into the address list (ohneDatum 0: with today as
    // the change date).
    virtual void AdresseUebernehmen(int ohneDatum) = 0;
    // False for the remarks, the one editor of several lines.
    virtual bool FeldEinzeilig(int i) const = 0;
    // The look of editor i, an option: its font text (font and text
    // colour), the parts of a font text the selector chooses put on it, the
    // font dialog on it (true when a font was chosen), its background colour.
    virtual QString FeldSchrift(int i) const = 0;
    virtual void FeldSchriftSetzen(int i, const QString& schriftText, const QString& auswahl) = 0;
    virtual bool FeldSchriftWaehlen(int i, int maxPunkte, int minPunkte) = 0;
    virtual std::int32_t FeldHintergrund(int i) const = 0;
    virtual void FeldHintergrundSetzen(int i, std::int32_t farbe) = 0;
    // The caption of field i, which is the field's name everywhere.
    virtual QString FeldName(int i) const = 0;

    // --- The address list ---
    virtual int ListCount() const = 0;
    // The selected card, -1 for none.
    virtual int ListIndex() const = 0;
    // Selects a card (-1: none) and runs the selection handling.
    virtual void ListIndexSetzen(int i) = 0;
    // The selected line, "" when none is selected.
    virtual QString GewaehlteZeile() const = 0;
    // The list's tab stops, which show the fields as columns.
    virtual std::vector<int> ListenTabs() const = 0;

    // --- The window's services ---
    // The picture of a toolbar button by its key (null when there is none).
    virtual QIcon KnopfBild(const QString& schluessel) const = 0;
    // The idle time-out's clock off while an outside program may run long,
    // and on again.
    virtual void LeerlaufUhrAnhalten() = 0;
    virtual void LeerlaufUhrStarten() = 0;
};
