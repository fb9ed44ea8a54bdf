#pragma once
// Usage statistics, the version text, and questions that are due again
// after some days.
#include <QString>

// The version text, "8.010188" for version 8.1, revision 188; set by
// VersionErmitteln.
extern QString Version;

// Sets Version from the program's version and returns it.
QString VersionErmitteln();
// The version as the title screen and the about box show it: "8.01.0188".
QString VersionMitPunkten();

// Counts a start of the program (in its own settings section) and sets the
// version. Failures go to the caller.
void StatistikStart();
// Adds the run time in minutes and leaves folder and version for the
// sibling programs.
void StatistikEnde();
// The statistics as a German sentence: 1 totals, 2 averages per day, any
// other mode the full text. Lines are broken with CR LF.
QString StatistikText(int modus);

// True when the question stored under the key in section "Fragen" was last
// asked more than `tage` days ago (or never, or in the future); the present
// time is then stored as its new stamp.
bool FrageFaellig(const QString& schluessel, int tage);
