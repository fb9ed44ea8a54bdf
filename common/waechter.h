#pragma once
// The user name, the read-only decision and the guards of the start: another
// user working with the program (multi-user guard) and a second start on
// this machine (single-instance guard).
#include <QString>

// The user's short name (at most 7 characters), under which the per-user
// "User_" keys are kept. Stored once in DUVAZAZ.INI, read from there at every
// call; asks for one when no source gives a name.
QString BenutzerName();

// Decides once at start whether this run is read-only (sets NurLesen).
void NurLesenPruefen();

// The multi-user guard: mode 1 at start (warns about another user, may set
// NurLesen or end the program), mode 0 at the end of the run.
void NetzWache(int modus);
// While a run that the guard registered lives: renews its entry's sign of
// life every half hour (the clock tick calls it), so that a run left open
// all day still counts as working with the file.
void NetzWacheAuffrischen();

// The single-instance guard: ends the program when an earlier instance runs,
// after bringing that one to the front (unless told not to).
void InstanzWache(bool vorherigeAktivieren = true);
