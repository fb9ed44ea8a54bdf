#pragma once
// The meter as a program of its own: the window is loaded, prepared by the
// command line's words and shown without a modal loop.
#include <QString>

class Quandel;

// Loads the meter window; "start" anywhere in the command line (any case)
// ticks the stopwatch, "symbol" opens the window minimised. Then shows it.
Quandel& QuandelAlleinStarten(const QString& befehlszeile);
