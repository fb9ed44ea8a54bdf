#pragma once
// The program-wide values of every library have a state at program start.
// Each library that keeps such values registers how to bring them back to
// it, next to their definitions; one call brings them all back (each test
// case starts from there, and a test that plays a new run of the program).
namespace plat {

// Registers a library's reset; returns true, for a static initialiser.
bool startwerteAnmelden(void (*zuruecksetzen)());

// Every registered library's values back to their state at program start.
void startwerteHerstellen();

} // namespace plat
