#pragma once
// A window's outer rectangle, frame included, and its place on the screen.
// Before the window manager has framed a window its frame is not known
// (frameGeometry() == geometry()), so an outer size given then would become
// the inner size.
#include <QRect>

class QApplication;
class QWidget;

namespace plat {

// The window's outer rectangle, frame included, as far as it is known: with
// the frame that the window manager reports, or, while it has not framed the
// window or is still building the frame (when Qt's frameGeometry() is not
// to be trusted), with the frame that the program's other windows have.
QRect aussenRahmen(const QWidget* fenster);

// The free part of the window's screen (without panels and docks), in
// pixels; the primary screen's when the window has none.
QRect arbeitsFlaeche(const QWidget* fenster);

// The outer rectangle moved into the free area, and made smaller where it
// is larger than the area. An empty area changes nothing.
QRect inFlaecheEinpassen(const QRect& aussen, const QRect& flaeche);

// Gives the window the outer rectangle (screen pixels), fitted into the free
// part of its screen. A window not framed yet gets it again as soon as its
// frame is known, once; a window that is maximised or minimised by then
// keeps its state.
void aussenLageSetzen(QWidget* fenster, const QRect& aussen);

// The window is centred on the free part of its screen at each showing,
// not on the window that opens it (as a dialog is), then fitted into it.
void aufSchirmMitte(QWidget* fenster);

// Keeps every window of the program wholly inside the free part of its
// screen, frame included (fitted as inFlaecheEinpassen says, never below the
// window's minimum size): when it is shown, once more when the window manager
// has framed and placed it, and when it comes back from maximised or full
// screen to the size it had. A dialog that its code has not placed is centred
// on its owner first (Qt's own centring, frame included), and again while its
// frame or its size still changes in the moment after the window manager has
// framed it, as long as that gives another place; one that the window manager
// moves away before it has stood at its place for a moment is put back there,
// a few times at most (one the user moves later stays). A dialog, and any window
// while it is shown modally, comes straight back when it is minimised: the
// keyboard never stays with a window the user cannot see. The application
// object installs it once.
void fensterImSchirmHalten(QApplication* anwendung);

} // namespace plat
