#pragma once
// A window's menu shortcuts win over the editors' built-in keys (Ctrl+Z,
// Ctrl+K, Ctrl+Y, Ctrl+A ... of a line edit). A key that a hidden or
// disabled menu item owns does nothing at all, in the editor neither.
class QWidget;

namespace plat {

// Lets the menu shortcuts of Fenster win over Editor's keys; without an
// editor, over every text editor and combo box that Fenster holds now.
void menueKuerzelVorrang(QWidget* fenster, QWidget* editor = nullptr);

} // namespace plat
