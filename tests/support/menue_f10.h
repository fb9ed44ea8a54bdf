#pragma once
// F10 pressed in a menu that Alt and its letter opened, then Esc, Esc and
// a few letters, all as the keyboard gives them to the window: the menu
// closes as under Alt, no menu item runs, and the letters reach the box
// that had the focus, whichever window it is.
#include "support/tastatur.h"
#include "support/zeichen_tippen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextCursor>
#include <QTest>

#include <memory>
#include <vector>

namespace testing_rz {

inline void f10ImOffenenMenue(QWidget* fenster, QWidget* kasten, Qt::Key menueBuchstabe, QMenu* menue,
                              const QString& buchstaben)
{
    // Every item of the window, its menus' items too, counted when it runs.
    std::vector<std::unique_ptr<QObject>> wachen;
    QStringList gelaufen;
    for (QAction* a : fenster->findChildren<QAction*>()) {
        wachen.push_back(std::make_unique<QObject>());
        QObject::connect(a, &QAction::triggered, wachen.back().get(),
                         [&gelaufen, a] { gelaufen << a->text(); });
    }
    kasten->setFocus();
    ASSERT_TRUE(kasten->hasFocus());
    const QString vorher = kastenText(kasten);
    if (auto* zeile = qobject_cast<QLineEdit*>(kasten))
        zeile->end(false);
    else
        static_cast<plat::MehrzeilenFeld*>(kasten)->moveCursor(QTextCursor::End);
    tastatur(fenster, menueBuchstabe, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menue->isVisible(); }, 5000));
    tastatur(fenster, Qt::Key_F10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menue->isVisible(); }, 5000)) << "F10 left the menu open";
    EXPECT_TRUE(kasten->hasFocus()) << "the box did not get the keys back";
    EXPECT_EQ(gelaufen, QStringList());
    tastatur(fenster, Qt::Key_Escape);
    tastatur(fenster, Qt::Key_Escape);
    // What Esc itself does in the window is not asked here.
    gelaufen.clear();
    for (const QChar c : buchstaben)
        tastatur(fenster, Qt::Key(Qt::Key_A + (c.unicode() - u'a')));
    EXPECT_EQ(gelaufen, QStringList());
    EXPECT_FALSE(QApplication::activePopupWidget()) << "a menu opened";
    for (QMenuBar* leiste : fenster->findChildren<QMenuBar*>())
        EXPECT_FALSE(leiste->hasFocus()) << "the menu bar keeps the keyboard";
    EXPECT_EQ(kastenText(kasten), vorher + buchstaben);
    if (QWidget* offen = QApplication::activePopupWidget())
        offen->close();
}

} // namespace testing_rz
