#pragma once
// A window's end. Its children outlive the window's own destructor: Qt
// deletes them afterwards, and on their way out they still send events (a
// focused editor its focus-out) and signals. Nothing of the window may
// answer them then, since the window is half gone.
#include <QObject>

class QWidget;

namespace plat {

// An event filter that works for a window (its handlers reach into the
// window). The window's abbauBeginnen removes it.
class FensterFilter : public QObject {
public:
    using QObject::QObject;
};

// First thing in a window's destructor: stops the window's timers, takes the
// window and its FensterFilter objects off every object they watch, and cuts
// every connection from the window's objects into the window.
void abbauBeginnen(QWidget* fenster);

} // namespace plat
