#pragma once
// Windows that go while one of their editors has the focus: the editor's
// focus-out and whatever its end sends arrive while the window is destroyed.
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace testing_rz {

// The text editors of a window in the order of their creation: line edits
// (those of combo boxes too) and multi-line boxes.
QList<QWidget*> textEditoren(QWidget* fenster);

// For each editor of the window: a new window from Erzeugen, shown and
// active, that editor given the focus, the window destroyed. Returns the
// names of the widgets that had the focus when their window went (a window
// may pass the focus on; a combo box keeps it for its line edit), one per
// editor that could take it.
QStringList fokussiertZerstoeren(const std::function<std::unique_ptr<QWidget>()>& erzeugen);

} // namespace testing_rz
