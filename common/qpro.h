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
