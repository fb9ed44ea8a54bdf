#pragma once
// Card numbers: the counter of the next free number, kept in two settings
// stores (Ruradizo.Ini in the program folder, section "Allgemein", and the
// shared settings file); the larger value wins, both are written each time.
#include <cstdint>

inline constexpr std::int64_t HoechsteKartenNummer = 999999999;

// Moves the counter on by Schritt and returns the new counter, the next free
// number; a card takes the returned value minus one. Schritt 0 only reads
// (and writes the larger value into both stores).
std::int32_t NeuerAdressIndex(std::int32_t schritt);
