#pragma once
// Small routines that the windows once took from a closed library; ours give
// the same results.
#include <QString>
#include <cstdint>

// Non-zero while a Ctrl key is held down.
std::int32_t CtrlKey();

// The size of a file in bytes (the name matched without regard to case).
// A missing or unreadable file throws error 53. Wider than the old 32 bits,
// so that a file above 2 GB does not come back negative.
std::int64_t FileSize(const QString& pfad);

// How often Suche occurs in Text, counted from the left without overlapping;
// an empty Suche occurs 0 times.
std::int32_t InCount(const QString& text, const QString& suche);

// The 1-based position of Suche in Text at or after Start, 0 when it does
// not occur there; an empty Suche is found at Start. A Start below 1 counts
// as 1.
std::int32_t QInstr2(std::int32_t start, const QString& text, const QString& suche);

// Positions below count from 1, and 0 means "none", as the callers expect.

// The text with every blank removed, otherwise unchanged.
QString Compact(const QString& text);
// The character code (Windows-1252) of the first character; 0 for "".
int ASCII(const QString& text);
// The day number of a date given as "mm-dd-yyyy" (days since 30.12.1899, so
// 01-01-1900 is 2); 0 when the text is no such date.
std::int32_t Date2Num(const QString& datum);
// For a text that begins with "(": the position of the ")" that closes it,
// counting the "(" as 1; 0 when it is not closed or the text begins otherwise.
int PMatch(const QString& text);
// The position of the nearest occurrence of Suche that begins at or before
// Start, searching backwards; 0 when there is none.
int QInstrB(int start, const QString& text, const QString& suche);
std::int16_t MaxInt(std::int16_t a, std::int16_t b);
std::int16_t MinInt(std::int16_t a, std::int16_t b);
// n! for n from 0 to 170 (the largest that a double holds); other n throw
// error 5 (invalid call).
double Factorial(int n);
