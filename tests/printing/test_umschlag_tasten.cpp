// The envelope's menus by the keyboard alone.
#include "druckfenster_fixture.h"
#include "platform/kuerzel.h"
#include "printing/umschlag.h"
#include "support/menue_f10.h"
#include "support/tastatur.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>

class UmschlagTasten : public DruckFensterTest {
protected:
    // The envelope on a card, shown and active, its menus by their letters.
    std::unique_ptr<Umschlag> zeigen()
    {
        plat::menueZugriffVorrang();
        laden({karte({{1, "Müller"}, {2, "Anna"}})});
        auto u = std::make_unique<Umschlag>(*m);
        u->show();
        QApplication::setActiveWindow(u.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(u.get()));
        return u;
    }
};

// F10 highlights the menu bar, "E" opens "&Einstellungen", "Q" runs
// "Umschlag im &Querformat"; the letters never reach the boxes.
TEST_F(UmschlagTasten, F10ThenTheLettersOfAMenuAndItsItemRunTheItem)
{
    const std::unique_ptr<Umschlag> fenster = zeigen();
    Umschlag& u = *fenster;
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

// F10 in the open menu closes it as Alt does: the letters after Esc, Esc
// are the box's, never the bar's.
TEST_F(UmschlagTasten, F10InAnOpenMenuClosesItAsAltDoesAndTheLettersReachTheBox)
{
    const std::unique_ptr<Umschlag> fenster = zeigen();
    Umschlag& u = *fenster;
    QMenu* umschlag = qobject_cast<QMenu*>(u.PulDrucken->parent());
    ASSERT_TRUE(umschlag);
    testing_rz::f10ImOffenenMenue(&u, u.TxtAbsender, Qt::Key_U, umschlag, QStringLiteral("anna"));
    u.hide();
}
