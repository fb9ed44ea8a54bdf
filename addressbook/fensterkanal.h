#pragma once
// The windows that the main window opens but that live in the layers above
// the address book (the program shell's dialogs, the printing and exchange
// windows). The program installs each one by its window's name at start;
// the main window's command for a window that is not installed stays
// disabled.
#include <QString>
#include <functional>

class KartenFenster;

// Shows the window modally on the main window and, where the window is not
// kept for the whole run, unloads it again.
using FensterOeffner = std::function<void(KartenFenster&)>;

// Installs the window; an empty function removes it (tests).
void fensterAnmelden(const QString& name, FensterOeffner oeffner);
bool fensterAngemeldet(const QString& name);
// Runs the window; false when none of that name is installed.
bool fensterZeigen(const QString& name, KartenFenster& main);
