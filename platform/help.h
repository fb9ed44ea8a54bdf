#pragma once
// The help engine's stand-in. The old help files cannot be shown on this
// system: the file is handed to the desktop's handler for its kind, and a
// topic number cannot be passed along.
#include <QString>
#include <functional>

namespace plat {

enum HilfeBefehl : int { HELP_CONTEXT = 1, HELP_QUIT = 2, HELP_CONTENTS = 3 };

// Shows the help file: a topic (the number is dropped) or the contents; quit
// does nothing, as no help window of ours stays open. Returns whether the
// desktop took the file; when it does not, now or later, the user is told
// (as for any file the desktop opens).
bool hilfeAnzeigen(const QString& datei, int befehl, long daten);

// Installs another help engine (tests record the calls); an empty function
// puts the desktop's handler back.
using HilfeAnzeige = std::function<bool(const QString& datei, int befehl, long daten)>;
void setHilfeAnzeige(HilfeAnzeige anzeige);

} // namespace plat
