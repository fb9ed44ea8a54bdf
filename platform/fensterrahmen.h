#pragma once
// A window's outer rectangle, frame included. Before the window manager has
// framed a window its frame is not known (frameGeometry() == geometry()), so
// an outer size given then would become the inner size.
#include <QRect>

class QWidget;

namespace plat {

// The free part of the window's screen (without panels and docks), in
// pixels; the primary screen's when the window has none.
QRect arbeitsFlaeche(const QWidget* fenster);

// Gives the window the outer rectangle (screen pixels). A window not framed
// yet gets it again as soon as its frame is known, once; a window that is
// maximised or minimised by then keeps its state.
void aussenLageSetzen(QWidget* fenster, const QRect& aussen);

} // namespace plat
