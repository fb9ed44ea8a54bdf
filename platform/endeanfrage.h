#pragma once
// Requests from outside to end the program: SIGTERM (a shutdown, "kill"),
// SIGHUP (the terminal closed, the SSH session lost), SIGINT (Ctrl+C in the
// terminal) and the desktop session's end. Each reaches the program as one
// call on its event loop, as a close request from the window manager would;
// nobody is there to answer a question at that moment, nor later: boxes
// open at that moment close, later ones are not shown (niemandDaSetzen).
#include <functional>

namespace plat {

// Installs the handler; a later call replaces it.
void endeAnfrageEinrichten(std::function<void()> anfrage);

// For a wait on the event loop's thread (which holds the request back until
// it returns): true when an end request has come, handled or not. From then
// on nobody is there to answer (as when the loop handles it, which it still
// does once the wait is over), so the wait can give up at once and the
// caller go the way for nobody there.
bool endeAnfrageVorziehen();

} // namespace plat
