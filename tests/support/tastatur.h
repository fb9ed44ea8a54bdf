#pragma once
// Keys as the keyboard gives them to a window: through the window system's
// delivery, so that shortcuts, an open menu (which holds the keyboard) and
// the focus widget each take what they take in the running program.
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

namespace testing_rz {

inline void tastatur(QWidget* fenster, Qt::Key taste, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QTest::keyClick(fenster->window()->windowHandle(), taste, mod);
}

} // namespace testing_rz
