#pragma once
// Sounds and help.
#include <QString>

// Plays a sound: "#RingOut", "#RingIn", "#SystemExclamation",
// "#SystemQuestion", "#SystemHand" and "#SystemAsterisk" (exactly so written)
// are message beeps; any other "#" name is the event of that name in section
// "Sounds" of WIN.INI; any other name is a wave file, played asynchronously.
// An empty name or a missing file stops the sound that is playing.
void TonAusgeben(const QString& name);

// The first existing of: current folder, program folder, Windows folder,
// system folder, "tools" in the Windows folder; "" when none. The path is
// returned as it exists on disk.
QString HilfeDateiSuchen(const QString& datei);

// Shows the help file at the topic, or says that it was not found and in
// which folders it was looked for.
void HilfeZeigen(const QString& datei, long duvazaz);
// The same for the contents of the help file.
void HilfeInhaltZeigen(const QString& datei);

class QWidget;
// F1 in the window opens the program's help ("Ruradizo.hlp") at the topic
// of the control that has the focus, else at the window's topic; where
// neither has one (a topic of 0), at the help file's contents, as the main
// window's "Anleitung..." does. A missing help file is told as HilfeZeigen
// tells it.
void HilfeTasteEinrichten(QWidget* fenster, long thema);
// A control's own help topic, for F1 while it or a control inside it has
// the focus; 0 leaves it to the control around it and the window.
void HilfeKontextSetzen(QWidget* steuerelement, long thema);

// Shows the product-information help file at its contents.
void WerbungZeigen();
