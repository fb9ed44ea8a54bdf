#pragma once
// Installs the program shell's dialogs that the main window opens (the
// options and the tip of the day) in the main window's window channel.
void ShellFensterAnmelden();

// HilfeTasteEinrichten: F1 in a window opens the program's help at its topic.
#include "common/ton.h"
