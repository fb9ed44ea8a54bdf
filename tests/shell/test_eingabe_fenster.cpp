// The main window's input help with the real selection list and duplicate
// question on screen: what the user clicks there reaches the card.
#include "addressbook/adressbuch.h"
#include "addressbook/adresse.h"
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "addressbook/hauptfenster_teile.h"
#include "common/ini.h"
#include "common/programm.h"
#include "platform/statusfeld.h"
#include "shell/auswahl.h"
#include "shell/eingabedialoge_einsetzen.h"
#include "shell/msgdoppelt.h"
#include "shell/zoomtext.h"
#include "platform/ansi.h"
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
    m->Buch().Adressen()->setzeZeilen({satz(21, "Herr", "A"), satz(21, "Frau", "B"), satz(21, "", "C")});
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
    QTest::mouseDClick(teile(*m).FeldZeile(21), Qt::LeftButton);
    EXPECT_EQ(m->FeldText(21), QStringLiteral("Frau "));
    EXPECT_EQ(SatzFeld(m->Buch().Adressen()->zeile(2), 21), QStringLiteral("Frau "));
    EXPECT_EQ(auswahlKanal().ListCount(), 0);
}

TEST_F(EingabeFenster, EnterInTheDuplicateQuestionDoesNotEmptyTheCard)
{
    IniSchreiben(QString(), QString(), QStringLiteral("AutoSucheDoppeltenNamen"), QStringLiteral("1"));
    m->Buch().Adressen()->setzeZeilen({satz(3, "Weg 1", "Huber"), satz(3, "Neu", "Huber")});
    m->ListIndexSetzen(1);
    skript.leeren();
    teile(*m).Feld(1)->setFocus();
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
    teile(*m).Feld(2)->setFocus();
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
    m->Buch().Adressen()->setzeZeilen({karte("A", 968), karte("B", 788)});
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
        teile(*m).bezZoom11()->click();
        EXPECT_TRUE(gezeigt);
    };
    m->ListIndexSetzen(0);
    zoomTippen(QString(30, QLatin1Char('a')));
    EXPECT_EQ(m->FeldText(11), QString(20, QLatin1Char('a')));
    EXPECT_EQ(m->Buch().Adressen()->zeile(0).size(), 1024);

    m->ListIndexSetzen(1);
    zoomTippen(QString(150, QLatin1Char('b')));
    EXPECT_EQ(m->FeldText(11), QString(150, QLatin1Char('b')));
    zoomTippen(QString(60, QLatin1Char('c')));
    EXPECT_EQ(m->FeldText(11), QString(150, QLatin1Char('b')) + QString(50, QLatin1Char('c')));
    EXPECT_EQ(m->Buch().Adressen()->zeile(1).size(), 1024);
    EXPECT_EQ(SatzFeld(m->Buch().Adressen()->zeile(0), 11), QString(20, QLatin1Char('a')));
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
        EXPECT_EQ(z->Text->text(), QStringLiteral("Hauptstraße 1\u037E Hinterhaus"));
        z->befOk->click();
    });
    // The user learns what became of it.
    skript.meldung(plat::vbOK);
    teile(*m).bezZoom11()->click();
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(skript.meldungen(), QStringList{QStringLiteral("Diese Zeichen speichert die Adressdatei als andere: "
                                                             "»\u037E« (U+037E) als »,«.")});
    m->DateiSpeichern();
    const QByteArray karte = "R\tAlt" + QByteArray(10, '\t') + "Hauptstra\xdf" "e 1, Hinterhaus\t" + QByteArray(4, '\t')
                             + "12.12.2026\t" + QByteArray(6, '\t') + "7\t\r\n";
    EXPECT_EQ(lesen(prog(QStringLiteral("Kunden.Dat"))), "..Kunden\r\n" + karte);

    m->DateiLaden();
    ASSERT_EQ(m->ListCount(), 1);
    EXPECT_EQ(m->Buch().Adressen()->zeile(0).count(QLatin1Char('\t')), AnzahlFelder);
    EXPECT_EQ(m->FeldText(11), QStringLiteral("Hauptstraße 1, Hinterhaus"));
    EXPECT_EQ(m->FeldText(12), QString());
    EXPECT_EQ(m->FeldText(IndexFeld), QStringLiteral("7"));
}

// A no-break space (0xA0, a character of the file's code page) in the
// remarks, at their start, doubled, beside a line break and at their end,
// stays one through every path that stores the remarks: a key typed in
// another field, "&Ok" in the real zoom editor without a change, a paste
// into the remarks (whose caret stays where the paste left it) and the
// numbering, down to the file's bytes; so does every other field's byte.
TEST_F(EingabeFenster, ANoBreakSpaceInTheRemarksStaysOneWhateverStoresThem)
{
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    const auto karte = [](const QByteArray& name, const QByteArray& vorname, const QByteArray& bemerkung,
                          const QByteArray& datum, const QByteArray& nummer) {
        return "R\t" + name + "\t" + vorname + "\tWeg\xa0" "1\t\t\t\t\t\t\t\t" + bemerkung + "\t\t\t\t01.02.2003\t" + datum
               + "\t\t\t\t\t\t\t" + nummer + "\t";
    };
    const QByteArray bemerkung = "\xa0" "Zeile\xa0\xa0" "1\xa0\xb0\xb0\xa0Zeile 2\xa0";
    schreiben(prog(QStringLiteral("Kunden.Dat")),
              "..Kunden\r\n" + karte("Erste", "", bemerkung, "04.05.2006", "") + "\r\n"
                  + karte("No\xa0Name", "Anna", bemerkung, "04.05.2006", "7") + "\r\n");
    m->Buch().AdressDateiPfadSetzen(prog(QStringLiteral("Kunden.Dat")));
    m->DateiLaden();
    ASSERT_EQ(m->ListCount(), 2);
    m->ListIndexSetzen(1);
    const QString gezeigt = QStringLiteral("\u00A0Zeile\u00A0\u00A01\u00A0\r\n\u00A0Zeile 2\u00A0");
    EXPECT_EQ(m->FeldText(11), gezeigt);
    const QString vorher = m->Buch().Adressen()->zeile(1);

    // A key in another field.
    QLineEdit* vorname = teile(*m).FeldZeile(2);
    vorname->setFocus();
    QTest::keyClick(vorname, Qt::Key_End);
    QTest::keyClicks(vorname, QStringLiteral("x"));
    const QString getippt = plat::fromAnsi(karte("No\xa0Name", "Annax", bemerkung, "12.12.2026", "7"));
    EXPECT_EQ(m->Buch().Adressen()->zeile(1), getippt);
    EXPECT_NE(vorher, getippt);

    // "&Ok" in the zoom editor without a change.
    bool zoom = false;
    QTimer::singleShot(0, [&zoom, gezeigt] {
        auto* z = qobject_cast<ZoomText*>(QApplication::activeModalWidget());
        ASSERT_NE(z, nullptr);
        zoom = true;
        EXPECT_EQ(z->Text->text(), QString(gezeigt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        z->befOk->click();
    });
    teile(*m).bezZoom11()->click();
    ASSERT_TRUE(zoom);
    EXPECT_EQ(m->Buch().Adressen()->zeile(1), getippt);

    // A paste at the end of the remarks, and a key after it.
    QPlainTextEdit* bem = teile(*m).FeldBemerkung();
    bem->setFocus();
    bem->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("\u00A0p\u00A0q\u00A0"));
    QTest::keyClick(bem, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(bem, QStringLiteral("z"));
    const QByteArray eingefuegt = bemerkung + "\xa0p\xa0q\xa0z";
    EXPECT_EQ(m->Buch().Adressen()->zeile(1),
              plat::fromAnsi(karte("No\xa0Name", "Annax", eingefuegt, "12.12.2026", "7")));

    // The numbering: the first card gets a number, the second keeps its own.
    m->mnuIndexSetNew_Click();
    EXPECT_TRUE(skript.gezeigt().empty());
    m->DateiSpeichern();
    EXPECT_EQ(lesen(prog(QStringLiteral("Kunden.Dat"))),
              "..Kunden\r\n" + karte("Erste", "", bemerkung, "04.05.2006", "1") + "\r\n"
                  + karte("No\xa0Name", "Annax", eingefuegt, "12.12.2026", "7") + "\r\n");
}

// Pasted into the real zoom editor and taken with "&Ok": a degree sign that
// ends a line stays where it was, in the remarks, in the file and after a
// new load; one that the file would move is named, and so is every
// character that the file holds as "?" or as another one (the Kelvin sign
// as "K"); the remarks show what is stored.
TEST_F(EingabeFenster, DegreeSignsPastedIntoTheZoomReadBackOrAreNamed)
{
    const QString genannt = QStringLiteral(
        "Diese Felder liest die Adressdatei nicht so zurück, wie sie eingegeben wurden: »Zusatzbemerkung«.\r\r"
        "Ein Tabulator wird als Leerzeichen gespeichert, »;« als »,«, und ein »°« neben einem Zeilenumbruch kann "
        "selbst zum Zeilenumbruch werden (»°°« ist ein Zeilenumbruch). Die Felder zeigen jetzt, was gespeichert ist.");
    struct Fall {
        const char* eingefuegt;
        QByteArray gespeichert;
        const char* gelesen;
        QString gemeldet;   // "" for none
    } const faelle[] = {
        {"Lagerung bei 5°\nnicht stapeln", "Lagerung bei 5\xb0\xb0\xb0nicht stapeln", "Lagerung bei 5°\r\nnicht stapeln",
         QString()},
        {"Kühl\n\n°C beachten", "K\xfchl\xb0\xb0\xb0\xb0\xb0" "C beachten", "Kühl°\r\n\r\nC beachten", genannt},
        {"bei 20 \u212A\n\u2211 \u212B", "bei 20 K\xb0\xb0? \xc5", "bei 20 K\r\n? \u00C5",
         QStringLiteral("Diese Zeichen kann die Adressdatei nicht speichern: »\u2211« (U+2211).\r\rSie werden als »?« "
                        "gespeichert.\r\rDiese Zeichen speichert die Adressdatei als andere: »\u212A« (U+212A) als "
                        "»K«, »\u212B« (U+212B) als »\u00C5«.")},
    };
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingefuegt);
        schreiben(prog(QStringLiteral("Kunden.Dat")), "..Kunden\r\nR\tAlt" + QByteArray(22, '\t') + "7\t\r\n");
        m->Buch().AdressDateiPfadSetzen(prog(QStringLiteral("Kunden.Dat")));
        m->DateiLaden();
        skript.leeren();
        if (!f.gemeldet.isEmpty())
            skript.meldung(plat::vbOK);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(f.eingefuegt));
        QTimer::singleShot(0, [] {
            auto* z = qobject_cast<ZoomText*>(QApplication::activeModalWidget());
            ASSERT_NE(z, nullptr);
            QTest::keyClick(z->Text, Qt::Key_V, Qt::ControlModifier);
            z->befOk->click();
        });
        teile(*m).bezZoom11()->click();
        ASSERT_TRUE(skript.alleVerbraucht());
        EXPECT_EQ(skript.meldungen(), f.gemeldet.isEmpty() ? QStringList{} : QStringList{f.gemeldet});
        EXPECT_EQ(m->FeldText(11), QString::fromUtf8(f.gelesen));
        m->DateiSpeichern();
        EXPECT_TRUE(lesen(prog(QStringLiteral("Kunden.Dat"))).contains("\t" + f.gespeichert + "\t"));
        m->DateiLaden();
        EXPECT_EQ(m->FeldText(11), QString::fromUtf8(f.gelesen));
    }
}

// A paste longer than the field takes is cut to the field's limit and
// told, in a field editor and in the zoom editor: a beep and the status
// line, which keeps the word over the store that follows.
TEST_F(EingabeFenster, APasteLongerThanTheFieldIsCutAndTold)
{
    m->Buch().Adressen()->setzeZeilen({satz(3, "Weg 1", "Alt")});
    m->ListIndexSetzen(0);
    QApplication::setActiveWindow(m.get());
    const QString lang = QString(164, QLatin1Char('v'));
    QGuiApplication::clipboard()->setText(lang);
    QLineEdit* vorname = teile(*m).FeldZeile(2);
    vorname->setFocus();
    toene.ereignisse.clear();
    QTest::keyClick(vorname, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(vorname->text(), QString(50, QLatin1Char('v')));
    EXPECT_EQ(SatzFelder(m->Buch().Adressen()->zeile(0))[2], QString(50, QLatin1Char('v')));
    EXPECT_EQ(teile(*m).Panel("Status")->text(),
              QStringLiteral("114 Zeichen wurden nicht übernommen. Das Feld »Vorname« nimmt höchstens 50 Zeichen auf."));
    EXPECT_EQ(toene.ereignisse, QStringList({QStringLiteral("piep 48"), QStringLiteral("stopp")}));

    // The zoom editor: its limit is what the card's line leaves the remarks.
    const int grenze = m->FeldMaxLength(11);
    QGuiApplication::clipboard()->setText(QString(2000, QLatin1Char('b')));
    toene.ereignisse.clear();
    QString status;
    QTimer::singleShot(0, [&] {
        auto* z = qobject_cast<ZoomText*>(QApplication::activeModalWidget());
        ASSERT_NE(z, nullptr);
        QTest::keyClick(z->Text, Qt::Key_V, Qt::ControlModifier);
        status = z->PanelText(QStringLiteral("Status"));
        // Narrower than the note, the panel holds it whole in its tooltip.
        auto* panel = z->findChild<plat::StatusFeld*>(QStringLiteral("Panel_Status"));
        ASSERT_NE(panel, nullptr);
        panel->setFixedWidth(panel->fontMetrics().horizontalAdvance(status) / 2);
        EXPECT_FALSE(panel->passt());
        EXPECT_EQ(panel->tippJetzt(), status);
        z->ZeitInfo_Timer();
        EXPECT_EQ(z->PanelText(QStringLiteral("Status")), status);
        // The next change clears it.
        QTest::keyClick(z->Text, Qt::Key_Backspace);
        z->ZeitInfo_Timer();
        EXPECT_EQ(z->PanelText(QStringLiteral("Status")), QStringLiteral("Bereit"));
        z->befOk->click();
    });
    teile(*m).bezZoom11()->click();
    EXPECT_EQ(status, QStringLiteral("Höchstens %1 Zeichen: %2 Zeichen wurden nicht übernommen.")
                          .arg(grenze)
                          .arg(2000 - grenze));
    EXPECT_EQ(toene.ereignisse, QStringList({QStringLiteral("piep 48"), QStringLiteral("stopp")}));
    EXPECT_EQ(m->FeldText(11), QString(grenze - 1, QLatin1Char('b')));
}

} // namespace
