#pragma once
// Ending the program "at once": no window's closing handler runs and nothing
// further is saved. Every such end goes through here, so tests can replace it.
#include <functional>

namespace plat {

// What the test harness's terminator throws in place of ending the process.
// Deliberately no std::exception, so that no failure handler swallows it.
struct ProgrammBeendet {
    int code = 0;
};

// Ends the process with the exit code. A replaced terminator that returns
// (it should throw) still ends the process.
[[noreturn]] void sofortBeenden(int code = 0);

// Installs another terminator (tests); an empty function puts the real one back.
void setBeender(std::function<void(int)> beender);

} // namespace plat
