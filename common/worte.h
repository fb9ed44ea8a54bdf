#pragma once
// Splitting a text into words, and reading command-line switches among them.
#include <QString>
#include <array>
#include <cstdint>

// The words of the last split, in entries 1 to 50 (entry 0 is not used),
// and their number. Every split overwrites them; read them right after it.
extern std::array<QString, 51> Wort;
extern std::int16_t WortAnzahl;

// Splits the text at each of the separator characters (empty: CR, LF, TAB,
// blank, "/", ",", ";" and "|"). Runs of separators give no empty words;
// words beyond the 50th are not taken. Returns the number of words.
std::int16_t WorteZerlegen(const QString& text, const QString& trenner = QString());

// The rest of the last word that begins with the key (compared without
// regard to case), "1" for a bare key, "" when no word begins with it.
QString SchalterWert(const QString& schluessel);
