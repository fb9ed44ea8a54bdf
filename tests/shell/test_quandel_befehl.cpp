// The main window's call-charge command: the card's phone number to the
// meter, the Help menu hidden, the idle timer off while the meter is open.
#include "addressbook/fenster_fixture.h"
#include "addressbook/fensterkanal.h"
#include "callmeter/quandel.h"
#include "common/ini.h"
#include "shell/quandelbefehl.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>

namespace {

class QuandelBefehl : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        programmFenster().mnuQuandel = mnuQuandel_Click;
        m = std::make_unique<Main>();
        IniSchreiben(prog(QStringLiteral("Quandel.ini")), QStringLiteral("Zonen"), QStringLiteral("0221"),
                     QStringLiteral("2"));
        IniSchreiben(prog(QStringLiteral("Quandel.ini")), QStringLiteral("Zonen"), QStringLiteral("0171"),
                     QStringLiteral("4"));
    }
    void TearDown() override
    {
        programmFenster().mnuQuandel = nullptr;
        FensterTest::TearDown();
    }
    struct Gesehen {
        int zone = -2;
        bool hilfeSichtbar = true;
        bool zeitLief = true;
    };
    // Runs the command; inside, once the meter has looked its number up,
    // notes what it sees and closes the meter.
    Gesehen ausfuehren()
    {
        Gesehen g;
        auto pruefen = std::make_shared<std::function<void()>>();
        // A weak reference to itself: a strong one would never let it go.
        *pruefen = [this, &g, selbst = std::weak_ptr(pruefen)] {
            auto* q = qobject_cast<Quandel*>(QApplication::activeModalWidget());
            if (!q || !q->txtSucheTZ->text().isEmpty()) {
                if (const auto p = selbst.lock())
                    QTimer::singleShot(10, *p);
                return;
            }
            QTest::qWait(20);
            g.zone = Quandel::gewaehlt(q->optZone.data(), 11);
            g.hilfeSichtbar = q->mnuHilfe->menuAction()->isVisible();
            g.zeitLief = teile(*m).ZeitTimeOut()->isActive();
            q->mnuEnde->trigger();
        };
        QTimer::singleShot(0, *pruefen);
        teile(*m).ZeitTimeOut()->start();
        m->Befehl(QStringLiteral("mnuQuandel"))->trigger();
        return g;
    }
};

} // namespace

TEST_F(QuandelBefehl, NumberOfTheLastPhoneFieldOrTheFirstFilled)
{
    struct Fall {
        int letztes;
        const char* f7;
        const char* f8;
        const char* f12;
        int zone;
    } faelle[] = {
        {8, "0171 444", "0221 555", "", 1},  // the field that had the focus
        {1, "0171 444", "0221 555", "", 3},  // else the first filled
        {12, "", "", "0171 999", 3},
        {8, "0221 1", "", "", 1},            // the focus field is empty
        {7, "", "", "", 0},                  // no number: City stays
    };
    ASSERT_TRUE(m->Befehl(QStringLiteral("mnuQuandel"))->isEnabled());
    for (const Fall& f : faelle) {
        m->FeldTextSetzen(7, QString::fromUtf8(f.f7));
        m->FeldTextSetzen(8, QString::fromUtf8(f.f8));
        m->FeldTextSetzen(12, QString::fromUtf8(f.f12));
        LetztesFeld = std::int16_t(f.letztes);
        const Gesehen g = ausfuehren();
        EXPECT_EQ(g.zone, f.zone) << f.letztes << " " << f.f7;
        EXPECT_FALSE(g.hilfeSichtbar);
        EXPECT_FALSE(g.zeitLief);
        EXPECT_TRUE(teile(*m).ZeitTimeOut()->isActive());
        EXPECT_FALSE(QuandelGeladen());
    }
}
