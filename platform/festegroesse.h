#pragma once
// Dialogs whose controls are laid out for one size. On X11 only a window's
// minimum and maximum size tell the window manager that it must not be
// resized (Qt::MSWindowsFixedSizeDialogHint does nothing there).
class QWidget;

namespace plat {

// The window keeps the size it has when it is shown (its own or its
// layout's): from then on neither the user nor the window manager can
// resize or maximise it.
void festeGroesse(QWidget* fenster);

} // namespace plat
