#pragma once
// Every window of the address book from one list, for the tours that must
// reach them all: the main window, the dialogs of its input help and of the
// file choice, and every window installed in the main window's window
// channel, each opened as its command opens it.
#include <QString>
#include <QStringList>

#include <functional>

class Main;
class QWidget;

namespace testing_rz {

// Installs the program's windows as its start does, opens the main window's
// windows one after the other (the main window itself first), runs darin on
// each while it is open, and closes it as its close box does. Returns the
// titles of the windows reached; a window of the list that did not open
// fails the test. The installed windows are taken away again at the end.
QStringList jedesFenster(Main& main, const std::function<void(QWidget& fenster)>& darin);

} // namespace testing_rz
