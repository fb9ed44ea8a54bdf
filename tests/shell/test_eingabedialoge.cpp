// The selection list, the duplicate question and the zoom editor, driven by
// clicks and keys while they run modally.
#include "addressbook/eingabedialoge.h"
#include "shell/auswahl.h"
#include "shell/eingabedialoge_einsetzen.h"
#include "shell/msgdoppelt.h"
#include "shell/zoomtext.h"
#include "support/umgebung.h"

#include "platform/eingabegrenze.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

namespace {

class Dialoge : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        EingabeDialogeAnmelden();
    }
    void TearDown() override
    {
        Auswahl::verwerfen();
        MsgDoppelt::verwerfen();
        setAuswahlDialog(nullptr);
        setDoppeltDialog(nullptr);
        setZoomDialog(nullptr);
        Umgebung::TearDown();
    }
    // Runs the steps inside the modal loop that the showing opens.
    static void waehrend(std::function<void()> schritte)
    {
        QTimer::singleShot(0, [schritte] {
            schritte();
        });
    }
    static QRect zeile(int i)
    {
        return Auswahl::instanz().Liste->visualItemRect(Auswahl::instanz().Liste->item(i));
    }
    static void klick(int i, Qt::MouseButton k = Qt::LeftButton)
    {
        QTest::mouseClick(Auswahl::instanz().Liste->viewport(), k, Qt::NoModifier, zeile(i).center());
    }
    static QList<int> gewaehlt()
    {
        QList<int> g;
        for (int i = 0; i < auswahlKanal().ListCount(); ++i)
            if (auswahlKanal().Selected(i))
                g << i;
        return g;
    }
};

TEST_F(Dialoge, SelectionListSortsGermanAndChoosesOneOrSeveral)
{
    AuswahlKanal& k = auswahlKanal();
    for (const char* t : {"Zürich", "aachen", "Bonn", "Ärzte"})
        k.AddItem(QString::fromUtf8(t));
    EXPECT_EQ(k.List(0), QStringLiteral("aachen"));
    EXPECT_EQ(k.List(1), QStringLiteral("Ärzte"));
    EXPECT_EQ(k.List(3), QStringLiteral("Zürich"));

    // Several: three clicks choose three, a fourth takes one out again.
    k.CheckSingle = 0;
    waehrend([] {
        klick(0);
        klick(1);
        klick(2);
        klick(1);
        Auswahl::instanz().befOk->click();
    });
    AuswahlZeigen();
    EXPECT_EQ(gewaehlt(), (QList<int>{0, 2}));
    EXPECT_EQ(k.ListIndex(), 1);
    EXPECT_EQ(k.CheckSingle, 1);

    // The next use does not set the switch: one entry at most. Clicking B
    // after A, then B again, leaves B chosen.
    for (int i = 0; i < k.ListCount(); ++i)
        k.setSelected(i, false);
    waehrend([] {
        klick(0);
        klick(2);
        klick(2);
        EXPECT_TRUE(Auswahl::instanz().CheckSingle->isChecked());
        QTest::keyClick(Auswahl::instanz().Liste, Qt::Key_Return);
    });
    AuswahlZeigen();
    EXPECT_EQ(gewaehlt(), (QList<int>{2}));
    EXPECT_EQ(k.ListIndex(), 2);
}

TEST_F(Dialoge, SelectionListCancelRightClickDoubleClickAndClose)
{
    AuswahlKanal& k = auswahlKanal();
    for (const char* t : {"A", "B", "C"})
        k.AddItem(QString::fromLatin1(t));
    k.CheckSingle = 0;
    waehrend([] {
        klick(0);
        klick(1);
        QTest::keyClick(Auswahl::instanz().Liste, Qt::Key_Escape);
    });
    AuswahlZeigen();
    EXPECT_TRUE(gewaehlt().isEmpty());
    EXPECT_EQ(k.ListIndex(), -1);

    // A right click empties the choice and leaves the window open.
    waehrend([] {
        klick(0);
        klick(2, Qt::RightButton);
        EXPECT_TRUE(Auswahl::instanz().isVisible());
        EXPECT_EQ(Auswahl::instanz().ListIndex(), -1);
        Auswahl::instanz().befOk->click();
    });
    AuswahlZeigen();
    EXPECT_TRUE(gewaehlt().isEmpty());
    EXPECT_EQ(k.ListIndex(), -1);

    // A double click: the press and release of its first click, then the
    // second press.
    waehrend([] {
        klick(1);
        QTest::mouseDClick(Auswahl::instanz().Liste->viewport(), Qt::LeftButton, Qt::NoModifier, zeile(1).center());
    });
    AuswahlZeigen();
    EXPECT_EQ(gewaehlt(), (QList<int>{1}));

    // The close box cancels; OK without a click hands back nothing.
    waehrend([] { Auswahl::instanz().close(); });
    AuswahlZeigen();
    EXPECT_TRUE(gewaehlt().isEmpty());
    waehrend([] { Auswahl::instanz().befOk->click(); });
    AuswahlZeigen();
    EXPECT_EQ(k.ListIndex(), -1);
}

TEST_F(Dialoge, DuplicateQuestionHasNoDefaultButton)
{
    DoppeltKanal& k = doppeltKanal();
    k.Text = QStringLiteral("\r\nHuber\r\nEva\r\n");
    waehrend([] {
        MsgDoppelt& d = MsgDoppelt::instanz();
        EXPECT_EQ(d.Text->toPlainText(), QStringLiteral("\nHuber\nEva\n"));
        EXPECT_TRUE(d.Text->isReadOnly());
        // Enter answers nothing; "&Ja" answers yes.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.befOk->click();
    });
    MsgDoppeltZeigen();
    EXPECT_EQ(k.Abbruch, 0);
    for (auto schliessen : std::vector<std::function<void(MsgDoppelt&)>>{
             [](MsgDoppelt& d) { QTest::keyClick(&d, Qt::Key_Escape); }, [](MsgDoppelt& d) { d.close(); },
             [](MsgDoppelt& d) { d.befAbbrechen->click(); }}) {
        waehrend([schliessen] { schliessen(MsgDoppelt::instanz()); });
        MsgDoppeltZeigen();
        EXPECT_EQ(k.Abbruch, 1);
    }
    waehrend([] { MsgDoppelt::instanz().befOk->click(); });
    MsgDoppeltZeigen();
    EXPECT_EQ(k.Abbruch, 0);
}

TEST_F(Dialoge, ZoomEditorPanelsKeysAndAnswers)
{
    ZoomText z;
    z.Text->setPlainText(QStringLiteral("ab\ncd\nef"));
    QTextCursor c = z.Text->textCursor();
    c.setPosition(6);
    z.Text->setTextCursor(c);
    z.ZeitInfo_Timer();
    EXPECT_EQ(z.PanelText(QStringLiteral("Position")), QStringLiteral(" 3 Ze  9 / 10 Zeichen "));
    EXPECT_EQ(z.PanelTipp(QStringLiteral("Position")), QStringLiteral("3. Zeile   9 / 10 Zeichen"));
    z.Text->setPlainText(QString(256, QLatin1Char('x')));
    z.ZeitInfo_Timer();
    EXPECT_EQ(z.PanelText(QStringLiteral("Prozent")), QStringLiteral("25%"));
    z.Text->setMaxLength(0);
    z.ZeitInfo_Timer();
    EXPECT_EQ(z.PanelText(QStringLiteral("Prozent")), QStringLiteral("0%"));
    z.Text->setPlainText(QString());
    z.ZeitInfo_Timer();
    EXPECT_EQ(z.PanelText(QStringLiteral("Position")), QStringLiteral("keine Eingaben"));

    z.befFontSize_Click(2);
    EXPECT_EQ(z.Text->font().pointSizeF(), 12);
    z.befFontSize_Click(1);
    EXPECT_GT(z.Text->font().pointSizeF(), 12);
    z.befFontSize_Click(0);
    z.befFontSize_Click(0);
    EXPECT_LT(z.Text->font().pointSizeF(), 12);

    // Through the channel: Ctrl+D replaces the selection, Ctrl+U adds the
    // time; the close box
    // takes the text, Esc drops it.
    ZoomKanal k;
    k.Text = QStringLiteral("x abc\r\ny");
    k.SelStart = 2;
    k.SelLength = 3;
    k.Caption = QStringLiteral("Zoom (Ruradizo Zusatz-Bemerkungen)");
    waehrend([] {
        auto* t = qobject_cast<ZoomText*>(QApplication::activeModalWidget());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Zoom (Ruradizo Zusatz-Bemerkungen)"));
        QTest::keyClick(t->Text, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(t->Text, Qt::Key_U, Qt::ControlModifier);
        t->close();
    });
    ZoomTextZeigen(k);
    EXPECT_EQ(k.Abbruch, 0);
    EXPECT_EQ(k.Text, QStringLiteral("x 12.12.2026 10:30 \r\ny"));
    waehrend([] {
        auto* t = qobject_cast<ZoomText*>(QApplication::activeModalWidget());
        ASSERT_TRUE(t);
        QTest::keyClicks(t->Text, QStringLiteral("mehr"));
        QTest::keyClick(t->Text, Qt::Key_Escape);
    });
    ZoomTextZeigen(k);
    EXPECT_EQ(k.Abbruch, 1);

    // The date and the time obey the limit as typing does: three Ctrl+D and
    // a Ctrl+U a few characters before it end exactly at it (the line break
    // counts as two), and a full text takes nothing more.
    ZoomKanal nah;
    nah.Text = QString(500, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(513, QLatin1Char('b'));
    nah.SelStart = int(nah.Text.size());
    waehrend([] {
        auto* t = qobject_cast<ZoomText*>(QApplication::activeModalWidget());
        ASSERT_TRUE(t);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(t->Text, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(t->Text, Qt::Key_U, Qt::ControlModifier);
        t->befOk->click();
    });
    const QString vorher = nah.Text;
    ZoomTextZeigen(nah);
    EXPECT_EQ(nah.Text, vorher + QStringLiteral("12.12.202"));
    EXPECT_EQ(plat::textLaenge(nah.Text), 1024);
}

} // namespace

namespace {

TEST_F(Dialoge, ZoomEditorTakesNineTenthsOfTheMainWindowAndStaysOnTheScreen)
{
    QWidget haupt;
    haupt.setGeometry(100, 80, 500, 400);
    {
        ZoomText z(&haupt);
        EXPECT_EQ(z.size(), QSize(450, 360));
        EXPECT_EQ(z.pos(), QPoint(125, 100));
    }
    const QRect schirm = haupt.screen()->geometry();
    haupt.setGeometry(0, 0, schirm.width() * 3, schirm.height() * 3);
    ZoomText z(&haupt);
    EXPECT_EQ(z.pos(), QPoint(0, 0));
}

} // namespace

// The selection list and the duplicate-name question keep their size.
TEST_F(Dialoge, AuswahlUndDoppelteNamenBehaltenIhreGroesse)
{
    for (QWidget* w : {static_cast<QWidget*>(&Auswahl::instanz()), static_cast<QWidget*>(&MsgDoppelt::instanz())}) {
        w->show();
        EXPECT_EQ(w->minimumSize(), w->size()) << w->objectName().toStdString();
        EXPECT_EQ(w->maximumSize(), w->size()) << w->objectName().toStdString();
        w->hide();
    }
}
