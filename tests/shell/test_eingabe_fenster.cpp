// The main window's input help with the real selection list and duplicate
// question on screen: what the user clicks there reaches the card.
#include "addressbook/adressbuch.h"
#include "addressbook/adresse.h"
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "common/ini.h"
#include "common/programm.h"
#include "shell/auswahl.h"
#include "shell/eingabedialoge.h"
#include "shell/msgdoppelt.h"
#include "shell/zoomtext.h"
#include "platform/eingabegrenze.h"
#include "support/umgebung.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

namespace {

class EingabeFenster : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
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

// The zoom editor takes the limit of the card being edited, worked out when
// it opens: typed into it, the remarks fill the card's line to 1024 and no
// further, also after a change of cards.
TEST_F(EingabeFenster, TheZoomEditorKeepsTheLineOfTheCardBeingEditedWithin1024)
{
    // Each card's other fields leave the remarks 988 - k characters.
    auto karte = [](const char* name, int k) {
        AdressFelder f;
        f[0] = QStringLiteral("R");
        f[1] = QString::fromUtf8(name);
        f[10] = QString(k, QLatin1Char('z'));
        f[16] = QStringLiteral("12.12.2026");
        return SatzBilden(f);
    };
    m->Adressen->setzeZeilen({karte("A", 968), karte("B", 788)});
    // Types into the zoom editor of the shown card and takes the text.
    auto zoomTippen = [this](const QString& text) {
        bool gezeigt = false;
        QTimer::singleShot(0, [&gezeigt, text] {
            auto* z = qobject_cast<ZoomText*>(QApplication::activeModalWidget());
            ASSERT_NE(z, nullptr);
            gezeigt = true;
            z->Text->moveCursor(QTextCursor::End);
            QTest::keyClicks(z->Text, text);
            z->befOk->click();
        });
        m->bezZoom11->click();
        EXPECT_TRUE(gezeigt);
    };
    m->ListIndexSetzen(0);
    zoomTippen(QString(30, QLatin1Char('a')));
    EXPECT_EQ(m->FeldText(11), QString(20, QLatin1Char('a')));
    EXPECT_EQ(m->Adressen->zeile(0).size(), 1024);

    m->ListIndexSetzen(1);
    zoomTippen(QString(150, QLatin1Char('b')));
    EXPECT_EQ(m->FeldText(11), QString(150, QLatin1Char('b')));
    zoomTippen(QString(60, QLatin1Char('c')));
    EXPECT_EQ(m->FeldText(11), QString(150, QLatin1Char('b')) + QString(50, QLatin1Char('c')));
    EXPECT_EQ(m->Adressen->zeile(1).size(), 1024);
    EXPECT_EQ(SatzFeld(m->Adressen->zeile(0), 11), QString(20, QLatin1Char('a')));
}

// A Greek question mark pasted into the zoom editor through the clipboard:
// after "&Ok", the save and a new load the card has its 24 fields, and the
// character is stored as a typed ";" is.
TEST_F(EingabeFenster, AGreekQuestionMarkPastedIntoTheZoomNeverBecomesTheSeparator)
{
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    schreiben(prog(QStringLiteral("Kunden.Dat")), "..Kunden\r\nR\tAlt" + QByteArray(22, '\t') + "7\t\r\n");
    m->Buch().AdressDateiPfadSetzen(prog(QStringLiteral("Kunden.Dat")));
    m->DateiLaden();
    ASSERT_EQ(m->ListCount(), 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("Hauptstraße 1\u037E Hinterhaus"));
    bool gezeigt = false;
    QTimer::singleShot(0, [&gezeigt] {
        auto* z = qobject_cast<ZoomText*>(QApplication::activeModalWidget());
        ASSERT_NE(z, nullptr);
        gezeigt = true;
        QTest::keyClick(z->Text, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(z->Text->toPlainText(), QStringLiteral("Hauptstraße 1\u037E Hinterhaus"));
        z->befOk->click();
    });
    // The user learns what became of it.
    skript.meldung(plat::vbOK);
    m->bezZoom11->click();
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(skript.meldungen(), QStringList{QStringLiteral("Diese Zeichen speichert die Adressdatei als andere: "
                                                             "»\u037E« (U+037E) als »,«.")});
    m->DateiSpeichern();
    const QByteArray karte = "R\tAlt" + QByteArray(10, '\t') + "Hauptstra\xdf" "e 1, Hinterhaus\t" + QByteArray(4, '\t')
                             + "12.12.2026\t" + QByteArray(6, '\t') + "7\t\r\n";
    EXPECT_EQ(lesen(prog(QStringLiteral("Kunden.Dat"))), "..Kunden\r\n" + karte);

    m->DateiLaden();
    ASSERT_EQ(m->ListCount(), 1);
    EXPECT_EQ(m->Adressen->zeile(0).count(QLatin1Char('\t')), AnzahlFelder);
    EXPECT_EQ(m->FeldText(11), QStringLiteral("Hauptstraße 1, Hinterhaus"));
    EXPECT_EQ(m->FeldText(12), QString());
    EXPECT_EQ(m->FeldText(IndexFeld), QStringLiteral("7"));
}

} // namespace
