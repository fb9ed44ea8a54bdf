// The main window's input help with the real selection list and duplicate
// question on screen: what the user clicks there reaches the card.
#include "addressbook/adresse.h"
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "common/ini.h"
#include "common/programm.h"
#include "shell/auswahl.h"
#include "shell/eingabedialoge.h"
#include "shell/msgdoppelt.h"
#include "support/umgebung.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

namespace {

class EingabeFenster : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        AdressWerteZuruecksetzen();
        EingabeDialogeZuruecksetzen();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        EingabeDialogeAnmelden();
        m = std::make_unique<Main>();
        plat::setDialogEltern(m.get());
        m->show();
        QApplication::setActiveWindow(m.get());
    }
    void TearDown() override
    {
        m.reset();
        plat::setDialogEltern(nullptr);
        setAuswahlDialog(nullptr);
        setDoppeltDialog(nullptr);
        setZoomDialog(nullptr);
        Umgebung::TearDown();
    }
    static QString satz(int feld, const char* wert, const char* name)
    {
        AdressFelder f;
        f[1] = QString::fromUtf8(name);
        f[feld] = QString::fromUtf8(wert);
        return SatzBilden(f);
    }
    std::unique_ptr<Main> m;
};

TEST_F(EingabeFenster, DoubleClickOnAFieldAndAClickInTheListFillIt)
{
    m->Adressen->setzeZeilen({satz(21, "Herr", "A"), satz(21, "Frau", "B"), satz(21, "", "C")});
    m->ListIndexSetzen(2);
    QTimer::singleShot(0, [] {
        Auswahl& a = Auswahl::instanz();
        ASSERT_TRUE(a.isVisible());
        ASSERT_EQ(a.Liste->count(), 3);
        EXPECT_EQ(a.Liste->item(1)->text(), QStringLiteral("Frau"));
        QTest::mouseClick(a.Liste->viewport(), Qt::LeftButton, Qt::NoModifier,
                          a.Liste->visualItemRect(a.Liste->item(1)).center());
        a.befOk->click();
    });
    QTest::mouseDClick(m->FeldZeile(21), Qt::LeftButton);
    EXPECT_EQ(m->FeldText(21), QStringLiteral("Frau "));
    EXPECT_EQ(SatzFeld(m->Adressen->zeile(2), 21), QStringLiteral("Frau "));
    EXPECT_EQ(auswahlKanal().ListCount(), 0);
}

TEST_F(EingabeFenster, EnterInTheDuplicateQuestionDoesNotEmptyTheCard)
{
    IniSchreiben(QString(), QString(), QStringLiteral("AutoSucheDoppeltenNamen"), QStringLiteral("1"));
    m->Adressen->setzeZeilen({satz(3, "Weg 1", "Huber"), satz(3, "Neu", "Huber")});
    m->ListIndexSetzen(1);
    skript.leeren();
    m->Feld[1]->setFocus();
    bool gezeigt = false;
    QTimer::singleShot(0, [&gezeigt] {
        MsgDoppelt& d = MsgDoppelt::instanz();
        gezeigt = d.isVisible();
        // The text box has the focus; Enter there reaches the window.
        QTest::keyClick(d.Text, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.Text, Qt::Key_Escape);
        if (d.isVisible())
            d.befOk->click();
    });
    m->Feld[2]->setFocus();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(m->ListIndex(), 1);
    EXPECT_EQ(m->FeldText(3), QStringLiteral("Neu"));
}

} // namespace
