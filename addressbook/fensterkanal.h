#pragma once
// The windows that the main window opens but that live in the layers above
// the address book (the program shell's dialogs, the printing and exchange
// windows). The program installs them once at start, each under its own
// member: a window under the wrong member or of the wrong kind does not
// compile, and one that was never installed leaves its command disabled.
#include <functional>

class KartenFenster;

// Shows the window modally on the main window and, where the window is not
// kept for the whole run, unloads it again.
using FensterOeffner = std::function<void(KartenFenster&)>;

// One member per window (or per whole command, for the commands of the
// exchange windows), named as the command or window is everywhere.
struct ProgrammFenster {
    // The program shell's dialogs.
    FensterOeffner Setup, Tips, Info;
    // Printing and layout masks.
    FensterOeffner MaskenEdit, Umschlag, Listendruck, Personenbogen, mnuPrnÜberweisung, PulZAdresse;
    // Data exchange and outside programs.
    FensterOeffner AdrImport, mnuImpZA, mnuAdrImpDINFO3, mnuAdrImpDINFO97, mnuPlzSuche, PulTeleWählen, expWord,
        expEMAIL, mnuQuandel;
};
using FensterWahl = FensterOeffner ProgrammFenster::*;

// The program's windows; an empty member has none (tests set and empty
// single members).
ProgrammFenster& programmFenster();
bool fensterAngemeldet(FensterWahl fenster);
// Runs the window; false when it is not installed.
bool fensterZeigen(FensterWahl fenster, KartenFenster& main);
