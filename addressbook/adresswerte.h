#pragma once
// Program-wide values of the address book, in one place, with a reset for
// tests.
#include <QString>
#include <array>
#include <cstdint>

// The open address file's values (its path, description, unsaved flag and
// undo line) belong to its document, Adressbuch.
// TAB and CR LF.
extern QString FeldTrenner;
extern QString NeueZeile;
// The program folder and the letter-template settings file ("" = none).
extern QString ProgrammOrdner;
extern QString VorlagenIni;
// The field editor that last had the focus, and whether a field editor had it
// after the search box.
extern std::int16_t LetztesFeld;
extern bool FeldHatteFokus;
// Minutes without counted activity, for the idle time-out.
extern float LeerlaufMinuten;
// Input options, set from the settings.
extern bool OrtAusPlzAn;
extern bool AutoFormatUCaseAn;
extern bool AutoFormatTrimAn;
