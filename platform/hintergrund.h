#pragma once
// Work that may wait on something outside (a print server) without freezing
// the windows.
#include <functional>

namespace plat {

// Runs the work on a thread of its own while this thread waits in an event
// loop that paints and runs timers and socket notifiers (an end request is
// handled as in a box's loop) but takes no user input (no second command
// can start meanwhile; the input waits for after). Returns when the work
// has ended, and throws here what the work threw. Off the main thread, or
// without an application, the work simply runs here.
// The work must not touch widgets or the file code (it runs off the main
// thread) and must end by itself: nothing can cut it short.
void imHintergrund(const std::function<void()>& arbeit);

} // namespace plat
