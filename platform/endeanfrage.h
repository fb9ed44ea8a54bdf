#pragma once
// Requests from outside to end the program: SIGTERM (a shutdown, "kill")
// and the desktop session's end. Both reach the program as one call on its
// event loop, as a close request from the window manager would.
#include <functional>

namespace plat {

// Installs the handler; a later call replaces it.
void endeAnfrageEinrichten(std::function<void()> anfrage);

} // namespace plat
