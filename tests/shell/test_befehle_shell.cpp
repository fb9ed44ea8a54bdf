// The options and the tip of the day as the main window's commands open
// them: modally, unloaded afterwards, the options stored and applied again.
#include "addressbook/fenster_fixture.h"
#include "addressbook/fensterkanal.h"
#include "common/ini.h"
#include "platform/farben.h"
#include "platform/runtime.h"
#include "shell/fenster.h"
#include "shell/setup.h"
#include "shell/tips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace {

class ShellBefehle : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        ProgrammFensterAnmelden();
        // The main window sees the windows installed now.
        m = std::make_unique<Main>();
    }
    void TearDown() override
    {
        programmFenster() = {};
        FensterTest::TearDown();
    }
    // Runs the step on the modal window of that type once it is open.
    template <class Fenster>
    void imFenster(std::function<void(Fenster&)> schritt)
    {
        QTimer::singleShot(0, [this, schritt] {
            auto* f = qobject_cast<Fenster*>(QApplication::activeModalWidget());
            if (!f) {
                ADD_FAILURE() << "no modal window";
                return;
            }
            offen << f->objectName();
            schritt(*f);
        });
    }
    static QString wert(const char* schluessel)
    {
        return IniLesen(QString(), QString(), QString::fromUtf8(schluessel), QStringLiteral("<fehlt>"));
    }
    QStringList offen;
};

} // namespace

// The program installs every window that its main window opens: with
// nothing else missing, no item of the menu bar and no toolbar button is
// off. A window left out names its command here.
TEST_F(ShellBefehle, KeinBefehlOhneSeinFenster)
{
    QStringList gesehen, aus;
    std::function<void(const QList<QAction*>&)> sammeln = [&](const QList<QAction*>& aktionen) {
        for (QAction* a : aktionen) {
            if (a->isSeparator())
                continue;
            gesehen << a->objectName();
            if (!a->isEnabled())
                aus << a->objectName();
            if (a->menu())
                sammeln(a->menu()->actions());
        }
    };
    sammeln(m->menuBar()->actions());
    sammeln(m->findChild<QToolBar*>(QStringLiteral("Toolbar"))->actions());
    EXPECT_EQ(aus, QStringList());
    // Among them the commands of each layer's windows and their buttons.
    for (const char* name : {"mnuSetup", "PulInfo", "mnuTips", "PulListe", "mnuPrnÜberweisung", "PulZAdresse",
                             "mnuAdrImpListe", "mnuImpZA", "mnuAdrImpDINFO97", "mnuPlzSuche", "mnuBrfAnWord",
                             "mnueMailAnAol", "mnuQuandel", "Toolbar_Telefon", "Toolbar_Foto"})
        EXPECT_TRUE(gesehen.contains(QString::fromUtf8(name))) << name;
}

TEST_F(ShellBefehle, EinstellungenWerdenGesichertUndAngewendet)
{
    ASSERT_TRUE(m->Befehl(QStringLiteral("mnuSetup"))->isEnabled());
    // Unchanged: the fonts, the colour and the geometry are written anyway.
    imFenster<::Setup>([](::Setup& s) { s.befOk->click(); });
    m->Befehl(QStringLiteral("mnuSetup"))->trigger();
    EXPECT_EQ(offen, QStringList{QStringLiteral("Setup")});
    EXPECT_NE(wert("SchriftEin"), QStringLiteral("<fehlt>"));
    EXPECT_NE(wert("SchriftBackCol"), QStringLiteral("<fehlt>"));
    EXPECT_EQ(wert("OrtAusPlz"), QStringLiteral("1"));
    EXPECT_TRUE(m->findChildren<::Setup*>().isEmpty()) << "unloaded";

    // A new colour reaches the other editors once the dialog is closed.
    skript.farbe(QColor(0, 0, 255));
    imFenster<::Setup>([this](::Setup& s) {
        s.BefSetBackCol->click();
        EXPECT_EQ(plat::hintergrundFarbe(teile(*m).Feld(0)), 0xFF0000);
        EXPECT_NE(plat::hintergrundFarbe(teile(*m).Feld(1)), 0xFF0000);
        s.strgAutoFormatTrim->setChecked(true);
        s.befOk->click();
    });
    m->Befehl(QStringLiteral("mnuSetup"))->trigger();
    EXPECT_EQ(plat::hintergrundFarbe(teile(*m).Feld(1)), 0xFF0000);
    EXPECT_EQ(rt::Val(wert("SchriftBackCol")), 0xFF0000);
    EXPECT_EQ(wert("AutoFormatTrim"), QStringLiteral("1"));
}

TEST_F(ShellBefehle, TipsBeiJedemOeffnenNeu)
{
    schreiben(prog(QStringLiteral("Tips.Inf")), "[Tips]\r\nAnzahl=3\r\nTip0001=Eins\r\nTip0002=Zwei\r\nTip0003=Drei\r\n");
    QStringList tips;
    for (int i = 0; i < 2; ++i) {
        imFenster<Tips>([&](Tips& t) {
            tips << t.bezTip->text();
            t.befAbbrechen->click();
        });
        m->Befehl(QStringLiteral("mnuTips"))->trigger();
        EXPECT_TRUE(m->findChildren<Tips*>().isEmpty()) << "unloaded";
    }
    ASSERT_EQ(tips.size(), 2);
    // A fresh window draws again, never the tip just shown.
    EXPECT_NE(tips[0], tips[1]);
    EXPECT_EQ(IniLesen(prog(QStringLiteral("Tips.Inf")), QStringLiteral("Tips"), QStringLiteral("Zuletzt")).size(), 10);
}

TEST_F(ShellBefehle, TipsBeimErstenZeichnenNachAutoTip)
{
    // AutoTip missing means on. Without a tip file the window says so and
    // switches the tips at start off.
    imFenster<Tips>([](Tips& t) {
        EXPECT_EQ(t.bezTip0->text(), QStringLiteral("Keine Tips gefunden !"));
        t.befAbbrechen->click();
    });
    m->Form_Paint();
    EXPECT_EQ(offen, QStringList{QStringLiteral("Tips")});
    EXPECT_EQ(wert("AutoTip"), QStringLiteral("0"));

    // The next start shows none; the first paint's work runs once only.
    m = std::make_unique<Main>();
    m->Form_Paint();
    QCoreApplication::processEvents();
    EXPECT_EQ(offen.size(), 1);

    IniSchreiben(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral(" 1"));
    schreiben(prog(QStringLiteral("Tips.Inf")), "[Tips]\r\nAnzahl=1\r\nTip0001=Eins\r\n");
    m = std::make_unique<Main>();
    imFenster<Tips>([](Tips& t) { t.befAbbrechen->click(); });
    m->Form_Paint();
    m->Form_Paint();
    EXPECT_EQ(offen.size(), 2);
}
