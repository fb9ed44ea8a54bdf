#pragma once
// The three ways a step's failure is handled: skipped (unless under
// development), reported through the common error report, or left to the
// caller (no handling: the RtError simply propagates).
#include "platform/error.h"

#include <QString>
#include <exception>

// True under development: a debugger is attached, or RURADIZO_ENTWICKLUNG is
// set to a value other than 0 (the test harness sets it, so that a skipped
// failure shows in a test instead of vanishing).
bool InEntwicklungsumgebung();

namespace Z {

// Runs one step and skips its failure; under development the failure
// propagates. Returns true when the step ran through.
template <class Schritt>
bool Ueberspringen(Schritt&& schritt)
{
    try {
        schritt();
        return true;
    } catch (const plat::RtError&) {
        if (InEntwicklungsumgebung())
            throw;
        return false;
    } catch (const std::exception&) {
        if (InEntwicklungsumgebung())
            throw;
        return false;
    }
}

// For tests: overrides the detection (-1 = detect again).
void setEntwicklungsmodus(int modus);

} // namespace Z
