#pragma once
// A window's menu shortcuts win over the editors' built-in keys (Ctrl+Z,
// Ctrl+K, Ctrl+Y, Ctrl+A ... of a line edit). A key that a hidden or
// disabled menu item owns does nothing at all, in the editor neither.
class QWidget;

namespace plat {

// Lets the menu shortcuts of Fenster win over Editor's keys; without an
// editor, over every text editor and combo box that Fenster holds now.
void menueKuerzelVorrang(QWidget* fenster, QWidget* editor = nullptr);

// Alt and a letter open the menu of the window's menu bar that has that
// access key, before any control of the window with the same letter (which
// would otherwise only take the focus, the letter being shared). Letters
// that no menu has stay the controls'. The menu opens with its first item
// highlighted and any submenu closed; in an open menu, a letter that
// several items share moves the highlight between them and Enter takes
// the one shown. F10 highlights the menu bar as Alt pressed alone does (and
// leaves it again), in every window that has one. Once for the whole
// application.
void menueZugriffVorrang();

} // namespace plat
