// The envelope's menus by the keyboard alone.
#include "druckfenster_fixture.h"
#include "platform/kuerzel.h"
#include "printing/umschlag.h"
#include "support/tastatur.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

class UmschlagTasten : public DruckFensterTest {};

// F10 highlights the menu bar, "E" opens "&Einstellungen", "Q" runs
// "Umschlag im &Querformat"; the letters never reach the boxes.
TEST_F(UmschlagTasten, F10ThenTheLettersOfAMenuAndItsItemRunTheItem)
{
    plat::menueZugriffVorrang();
    laden({karte({{1, "Müller"}, {2, "Anna"}})});
    Umschlag u(*m);
    u.show();
    QApplication::setActiveWindow(&u);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&u));
    QMenu* einstellungen = qobject_cast<QMenu*>(u.mnuLandscape->parent());
    ASSERT_TRUE(einstellungen);
    auto* leiste = u.findChild<QMenuBar*>();
    ASSERT_TRUE(leiste);
    const QString absender = u.TxtAbsender->text();
    for (const bool quer : {true, false}) {
        u.TxtAbsender->setFocus();
        testing_rz::tastatur(&u, Qt::Key_F10);
        EXPECT_TRUE(leiste->hasFocus());
        testing_rz::tastatur(&u, Qt::Key_E);
        ASSERT_TRUE(QTest::qWaitFor([&] { return einstellungen->isVisible(); }, 5000));
        testing_rz::tastatur(&u, Qt::Key_Q);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !einstellungen->isVisible(); }, 5000));
        EXPECT_EQ(u.mnuLandscape->isChecked(), quer);
    }
    EXPECT_EQ(u.TxtAbsender->text(), absender);
    u.hide();
}
