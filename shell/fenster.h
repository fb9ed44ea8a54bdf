#pragma once
// Installs the program shell's dialogs that the main window opens (the
// options and the tip of the day) in the main window's window channel.
void ShellFensterAnmelden();

class QWidget;
// F1 in the window opens the program's help at the topic.
void HilfeTasteEinrichten(QWidget* fenster, long thema);
