#pragma once
// The previous-instance test and bringing the running instance to the front.
//
// The first instance of a program holds a per-user lock (flock on a file in
// the user's runtime folder). The kernel drops the lock when the process
// ends in any way, kill -9 included, so a crashed run never blocks the next
// start. The holder also listens on a local socket, through which a later
// start asks it to bring its window to the front.
#include <QString>
#include <functional>

class QWidget;

namespace plat {

// True when an earlier instance of the named program runs for this user.
// Otherwise this process becomes the instance that later starts find; asking
// again in the same process answers false.
bool vorherigeInstanz(const QString& programm);

// Asks the earlier instance to activate its top-level window whose title
// begins with the text. Returns false when it could not be reached.
bool instanzAktivieren(const QString& programm, const QString& titel);

// Called in the first instance after it brought a window to the front
// (nullptr when no window carried the title); for tests and diagnostics.
void setBeiAktivierung(std::function<void(QWidget*)> meldung);

} // namespace plat
