// Showing and storing the current card, the editors' limits and the panels.
#include "fenster_fixture.h"

#include "platform/eingabegrenze.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>

using Anzeigen = FensterTest;

TEST_F(Anzeigen, TheSelectedCardFillsTheEditorsAndThePanels)
{
    AdressFelder f;
    f[0] = QStringLiteral("Freunde");
    f[1] = QStringLiteral("Huber");
    f[11] = QStringLiteral("Zeile 1\r\nZeile 2");
    f[23] = QStringLiteral("123");
    laden({karte(QStringLiteral("A")), SatzBilden(f), karte(QStringLiteral("C"))}, 1);

    EXPECT_EQ(m->FeldText(1), QStringLiteral("Huber"));
    EXPECT_EQ(m->FeldText(11), QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(teile(*m).FeldBemerkung()->text(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(panel("Position"), QStringLiteral(" Pos. 2 von 3 "));
    EXPECT_EQ(panel("Index"), QStringLiteral(" #123 "));
    EXPECT_EQ(panel("Unsaved"), QString());
    EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));
    EXPECT_EQ(m->Buch().UndoZeile(), SatzBilden(f));

    // Unsaved, no number, nothing selected.
    m->Buch().alsUngesichertMarkieren();
    m->ListIndexSetzen(0);
    EXPECT_EQ(panel("Index"), QStringLiteral(" # "));
    EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));
    m->ListIndexSetzen(-1);
    EXPECT_EQ(panel("Position"), QStringLiteral(" Pos. 0 von 3 "));
    for (int i = 0; i < AnzahlFelder; ++i)
        EXPECT_EQ(m->FeldText(i), QString()) << i;
    EXPECT_EQ(m->Buch().UndoZeile(), QString());
}

TEST_F(Anzeigen, ACardIsNeverCutByShowingIt)
{
    // Longer than every limit, with a line break in a single-line field: a
    // loaded card comes back unchanged when it is stored.
    AdressFelder f;
    f[0] = QString(40, QLatin1Char('r'));
    f[4] = QStringLiteral("1234567890123");
    f[5] = QStringLiteral("Ort\r\nOrtsteil");
    f[11] = QString(1500, QLatin1Char('b'));
    f[16] = QStringLiteral("01.01.2001");
    f[23] = QStringLiteral("1234567890");
    const QString satz = SatzBilden(f);
    laden({satz});
    for (int i : {0, 4, 5, 11, 23})
        EXPECT_EQ(m->FeldText(i), f[i]) << i;
    m->AdresseUebernehmen(1);
    EXPECT_EQ(m->Buch().Adressen()->zeile(0), satz);
    // The remarks' limit never falls below what they hold.
    EXPECT_EQ(m->FeldMaxLength(11), 1500);
}

TEST_F(Anzeigen, StoringTheCard)
{
    const QString kurz = QStringLiteral("x\ty");
    const QString lang = QString(24, QLatin1Char('\t')) + QStringLiteral("rest\tmehr\t");
    laden({kurz, lang, karte(QStringLiteral("C"))});

    // A short line: the first store writes all 24 fields and the date.
    m->AdresseUebernehmen(0);
    AdressFelder erwartet;
    erwartet[0] = QStringLiteral("x");
    erwartet[1] = QStringLiteral("y");
    erwartet[16] = heute();
    EXPECT_EQ(m->Buch().Adressen()->zeile(0), SatzBilden(erwartet));
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));

    // More than 24 fields: the fields past the 24th stay as they stand; an
    // empty category is a blank.
    m->ListIndexSetzen(1);
    m->AdresseUebernehmen(1);
    EXPECT_EQ(m->Buch().Adressen()->zeile(1), QStringLiteral(" ") + lang);
    EXPECT_EQ(m->FeldText(0), QStringLiteral(" "));

    // An unchanged card still marks the file, but the panels stay.
    m->Buch().alsGesichertMarkieren();
    teile(*m).Panel("Status")->setText(QStringLiteral("vorher"));
    m->AdresseUebernehmen(1);
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    EXPECT_EQ(panel("Status"), QStringLiteral("vorher"));

    // "°°" typed into a field comes back as a line break.
    m->FeldTextSetzen(3, QStringLiteral("a°°b"));
    m->AdresseUebernehmen(1);
    EXPECT_EQ(m->FeldText(3), QStringLiteral("a\r\nb"));

    // With no card selected a store appends the editors as a new card.
    m->ListIndexSetzen(-1);
    m->FeldTextSetzen(1, QStringLiteral("Neu"));
    m->AdresseUebernehmen(0);
    ASSERT_EQ(m->ListCount(), 4);
    EXPECT_EQ(m->ListIndex(), 3);
    EXPECT_EQ(SatzFeld(m->Buch().Adressen()->zeile(3), 1), QStringLiteral("Neu"));
    EXPECT_EQ(m->Buch().UndoZeile(), m->Buch().Adressen()->zeile(3));
    EXPECT_EQ(panel("Position"), QStringLiteral(" Pos. 4 von 4 "));
}

TEST_F(Anzeigen, TheRemarksTakeWhatTheOtherFieldsLeave)
{
    laden({karte(QStringLiteral("A"))});
    m->FeldTextSetzen(3, QString(50, QLatin1Char('s')));
    m->AdresseUebernehmen(1);
    // 23 other fields, each with its TAB: R, A, 50 s, the date that the
    // next store of the user's puts into field 16, and 19 empty ones.
    EXPECT_EQ(m->FeldMaxLength(11), 1023 - (1 + 1 + 1 + 1 + 50 + 1 + 10 + 1 + 19));
}

TEST_F(Anzeigen, TheLimitHoldsForTypingAndPastingOnly)
{
    laden({karte(QStringLiteral("A"))});
    m->show();
    QLineEdit* plz = teile(*m).FeldZeile(4); // limit 8
    plz->setFocus();
    plz->setText(QStringLiteral("12345"));
    QTest::keyClicks(plz, QStringLiteral("6789"));
    EXPECT_EQ(plz->text(), QStringLiteral("12345678"));

    // A paste keeps what fits, at the caret.
    plz->setText(QStringLiteral("123"));
    plz->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("abcdefgh"));
    plz->paste();
    EXPECT_EQ(plz->text(), QStringLiteral("1abcde23"));
    EXPECT_EQ(plz->cursorPosition(), 6);

    // Over the limit already (a loaded card): deleting works, typing does not.
    plz->setText(QStringLiteral("1234567890"));
    QTest::keyClick(plz, Qt::Key_X);
    EXPECT_EQ(plz->text(), QStringLiteral("1234567890"));
    QTest::keyClick(plz, Qt::Key_Backspace);
    EXPECT_EQ(plz->text(), QStringLiteral("123456789"));

    // The remarks count a line break as two characters.
    auto* bem = teile(*m).FeldBemerkung();
    // The other fields (dated, as every key stores) leave the remarks six
    // characters of the line.
    m->FeldTextSetzen(16, QStringLiteral("12.12.2026"));
    m->FeldTextSetzen(10, QString(m->FeldGrenze(11) - 6, QLatin1Char('z')));
    bem->setMaxLength(6);
    bem->setPlainText(QStringLiteral("ab"));
    bem->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("c\nde"));
    bem->paste();
    EXPECT_EQ(m->FeldText(11), QStringLiteral("abc\r\nd"));
    QTest::keyClick(bem, Qt::Key_Return);
    QTest::keyClick(bem, Qt::Key_Z);
    EXPECT_EQ(m->FeldText(11), QStringLiteral("abc\r\nd"));
    QTest::keyClick(bem, Qt::Key_Backspace);
    QTest::keyClick(bem, Qt::Key_Return);
    EXPECT_EQ(m->FeldText(11), QStringLiteral("abc\r\n"));
}

TEST_F(Anzeigen, LengthLimitCases)
{
    struct Fall {
        const char* vorher;
        const char* neu;
        int grenze;
        const char* ergebnis;
    } const faelle[] = {
        {"abc", "abcd", 4, "abcd"},
        {"abcd", "abcde", 4, "abcd"},
        {"ab", "aXYZb", 4, "aXYb"},
        {"abcdef", "abcdeXf", 4, "abcdef"},  // over the limit already: no growth
        {"abcdef", "abXf", 4, "abXf"},        // a selection replaced by less
        {"ab", "ab\r\nc", 4, "ab\r\n"},       // CR LF counts two, never halved
        {"ab", "ab\nc", 3, "ab"},             // a lone LF counts two as well
        {"abc", "abcdefg", plat::KeineGrenze, "abcdefg"},
        {"abc", "abXc", 0, "abc"},            // no room at all
        {"", "a", 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.neu);
        EXPECT_EQ(plat::grenzeAnwenden(QString::fromUtf8(f.vorher), QString::fromUtf8(f.neu), f.grenze, nullptr),
                  QString::fromUtf8(f.ergebnis));
    }
    EXPECT_EQ(plat::textLaenge(QStringLiteral("a\r\nb\nc\rd")), 10);
}

TEST_F(Anzeigen, AgeAndDayLabels)
{
    struct Fall {
        const char* geburtstag;
        const char* erstellt;
        const char* alter;
        const char* tage;
    } const faelle[] = {
        {"12.11.2024", "11.12.2026", "2 Jahre und\n1 Monate alt", "1 Tg."},
        {"31.01.2026", "12.12.2026", "11 Monate alt", "0 Tg."},
        {"01.12.2026", "", "0 Monate alt", ">11425 Tg."},
        {"kein Datum", "irgendwann", "", ">11425 Tg."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.geburtstag);
        AdressFelder felder;
        felder[20] = QString::fromUtf8(f.geburtstag);
        felder[15] = QString::fromUtf8(f.erstellt);
        laden({SatzBilden(felder)});
        EXPECT_EQ(teile(*m).bezInfo2(20)->text(), QString::fromUtf8(f.alter));
        EXPECT_EQ(teile(*m).bezZeit1()->text(), QString::fromUtf8(f.tage));
    }
}

TEST_F(Anzeigen, TheControlsAreFoundByTheirNames)
{
    EXPECT_EQ(m->findChild<QWidget*>(QStringLiteral("Feld(11)")), teile(*m).Feld(11));
    EXPECT_NE(m->findChild<QPlainTextEdit*>(QStringLiteral("Feld(11)")), nullptr);
    EXPECT_NE(m->findChild<QLineEdit*>(QStringLiteral("Feld(23)")), nullptr);
    EXPECT_EQ(m->findChild<QLabel*>(QStringLiteral("Bezeichnung1(16)"))->text(), QStringLiteral("geändert am"));
    EXPECT_NE(m->findChild<QWidget*>(QStringLiteral("Liste")), nullptr);
    m->show();
    EXPECT_FALSE(teile(*m).Feld(23)->isVisible());
    EXPECT_FALSE(teile(*m).Bezeichnung1(11)->isVisible());
    EXPECT_TRUE(teile(*m).FeldZeile(15)->isReadOnly());
    EXPECT_EQ(teile(*m).Panel("Unsaved")->toolTip(), QStringLiteral("* für nicht gespeichert"));
}

TEST_F(Anzeigen, ListColumnsStandAtTheTabStops)
{
    // The ten stops are the running sums of the column widths.
    EXPECT_EQ(teile(*m).ListeDelegate()->tabStops(),
              std::vector<int>({80, 240, 340, 500, 600, 700, 800, 900, 1000, 1100}));
    struct Fall {
        int x, stop;
    } const faelle[] = {{0, 10}, {9, 10}, {10, 25}, {24, 25}, {40, 55}, {41, 55}, {56, 70}};
    const std::vector<int> stops = {10, 25, 40};
    for (const Fall& f : faelle)
        EXPECT_EQ(TabSpaltenDelegate::naechsterStop(stops, f.x), f.stop) << f.x;
    // A wider font gives wider columns.
    QFont klein = teile(*m).Liste()->font();
    QFont gross = klein;
    gross.setPointSizeF(klein.pointSizeF() * 2);
    EXPECT_LT(teile(*m).ListeDelegate()->stopsInPixeln(klein).back(), teile(*m).ListeDelegate()->stopsInPixeln(gross).back());
}

TEST_F(Anzeigen, TheTabKeyFollowsTheEditorsOrder)
{
    laden({karte(QStringLiteral("A"))});
    m->show();
    QApplication::setActiveWindow(m.get());
    teile(*m).TxtSuche()->setFocus();
    QStringList folge;
    for (int k = 0; k < 25; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        folge << QApplication::focusWidget()->objectName();
    }
    QStringList erwartet;
    // The locked field 16 after the remarks sends the focus on to the
    // surname, and the round begins again.
    for (int i : {2, 1, 3, 4, 5, 6, 10, 21, 7, 8, 12, 13, 14, 22, 17, 18, 19, 0, 9, 20, 11, 1, 3, 4, 5})
        erwartet << QStringLiteral("Feld(%1)").arg(i);
    EXPECT_EQ(folge, erwartet);
}
