#pragma once
// Card numbers: the counter of the next free number, kept in two settings
// stores (Ruradizo.Ini in the program folder, section "Allgemein", and the
// shared settings file); the larger value wins, both are written each time.
#include <cstdint>
#include <vector>

inline constexpr std::int64_t HoechsteKartenNummer = 999999999;

// Moves the counter on by Schritt and returns the new counter, the next free
// number; a card takes the returned value minus one. Schritt 0 only reads
// (and writes the larger value into both stores).
std::int32_t NeuerAdressIndex(std::int32_t schritt);

// Reserves anzahl numbers as that many reservations of one number each
// would, and then reads the next free number (Schritt 0), with one read and
// one write of the stores; returns the numbers in order and the next free
// number in *naechster.
std::vector<std::int32_t> AdressIndizesReservieren(int anzahl, std::int32_t* naechster = nullptr);
