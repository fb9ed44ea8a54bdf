#pragma once
// Installs every window above the address book that the main window opens
// (the program shell's dialogs, printing, data exchange, the call-charge
// meter) in the main window's window channel: the one place for all of them.
void ProgrammFensterAnmelden();

// HilfeTasteEinrichten: F1 in a window opens the program's help at its topic.
#include "common/ton.h"
