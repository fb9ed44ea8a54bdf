// Menus by their letters, in a window of their own: what the keyboard
// reaches in an open menu, and F10.
#include "platform/kuerzel.h"
#include "support/tastatur.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// "&Datei" with "&Ende" and the submenu "&Import" ("aus &Zwischenablage",
// "&Ende der Liste"), over a line editor that has the focus.
struct MenueFenster {
    QMainWindow fenster;
    QLineEdit* zeile = new QLineEdit(&fenster);
    QMenu* datei = fenster.menuBar()->addMenu(QStringLiteral("&Datei"));
    QAction* ende = datei->addAction(QStringLiteral("&Ende"));
    QMenu* import_ = datei->addMenu(QStringLiteral("&Import"));
    QAction* zwischenablage = import_->addAction(QStringLiteral("aus &Zwischenablage"));
    QAction* listenEnde = import_->addAction(QStringLiteral("&Ende der Liste"));

    MenueFenster()
    {
        plat::menueZugriffVorrang();
        fenster.setCentralWidget(zeile);
        fenster.show();
        QApplication::setActiveWindow(&fenster);
    }
    ~MenueFenster()
    {
        for (QMenu* m : {import_, datei})
            m->close();
    }
    // Alt+D as the user presses it; the menu is open.
    bool dateiOffen()
    {
        zeile->setFocus();
        testing_rz::tastatur(&fenster, Qt::Key_D, Qt::AltModifier);
        return QTest::qWaitFor([&] { return datei->isVisible(); }, 5000);
    }
};

} // namespace

// The letter of the one submenu that has it opens that submenu at once: the
// next letter, typed before any event has run, is the submenu's, never the
// outer menu's ("E" is "&Ende" there, "&Ende der Liste" here).
TEST(MenueTasten, ALetterOnlyASubmenuHasOpensItAtOnceForTheKeysTypedAhead)
{
    struct Fall {
        const char* name;
        Qt::Key zweite;
        QAction* MenueFenster::*soll;
    } const faelle[] = {
        {"a letter the outer menu lacks", Qt::Key_Z, &MenueFenster::zwischenablage},
        {"a letter the outer menu has too", Qt::Key_E, &MenueFenster::listenEnde},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        MenueFenster w;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.fenster));
        ASSERT_TRUE(w.dateiOffen());
        QSignalSpy zwischenablage(w.zwischenablage, &QAction::triggered);
        QSignalSpy listenEnde(w.listenEnde, &QAction::triggered);
        QSignalSpy ende(w.ende, &QAction::triggered);
        testing_rz::tastatur(&w.fenster, Qt::Key_I);
        EXPECT_TRUE(w.import_->isVisible());
        testing_rz::tastatur(&w.fenster, f.zweite);
        QTest::qWait(100);
        EXPECT_EQ(zwischenablage.size(), w.*f.soll == w.zwischenablage ? 1 : 0);
        EXPECT_EQ(listenEnde.size(), w.*f.soll == w.listenEnde ? 1 : 0);
        EXPECT_EQ(ende.size(), 0);
        EXPECT_EQ(w.zeile->text(), QString());
    }
}

// F10 in a window without a menu bar is the control's key, as before.
TEST(MenueTasten, F10WithoutAMenuBarGoesToTheControl)
{
    QWidget fenster;
    auto* zeile = new QLineEdit(&fenster);
    plat::menueZugriffVorrang();
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    zeile->setFocus();
    struct Pruefer : QObject {
        int f10 = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            f10 += e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F10;
            return false;
        }
    } pruefer;
    zeile->installEventFilter(&pruefer);
    testing_rz::tastatur(&fenster, Qt::Key_F10);
    EXPECT_EQ(pruefer.f10, 1);
    EXPECT_TRUE(zeile->hasFocus());
}
