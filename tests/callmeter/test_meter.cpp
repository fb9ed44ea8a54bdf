// The meter window's life cycle, its stopwatch and clock, the cost registers
// with their summaries, the take-over of the older register store and the
// stand-alone start.
#include "callmeter/alleinstart.h"
#include "platform/fensterrahmen.h"
#include "meter_fixture.h"
#include "support/menue_f10.h"
#include "support/oeffner.h"
#include "support/fensterende.h"
#include "support/grenzen.h"
#include "support/qtklasse.h"
#include "support/tastatur.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

namespace {
// Lets the window's queued work run until the condition holds (at most 2 s).
template <class Bedingung>
bool warten(Bedingung bedingung)
{
    // Each round checks the condition first and only then yields 10 ms through qWait, which runs
    // queued events and timers, so at most 200 rounds give about 2 s; a condition that already
    // holds costs no wait at all.
    for (int i = 0; i < 200 && !bedingung(); ++i)
        QTest::qWait(10);
    // Checked once more after the loop, so a condition that the 200th wait made true still counts
    // as met.
    return bedingung();
}

// Repaints the window and waits until the paint came and the work it
// queued has run.
bool gemaltUndNachgearbeitet(QWidget& w)
{
    // Counts the Paint events that pass to the widget; returning false lets each paint still reach
    // the widget, so watching does not change what is drawn.
    struct Maler : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } maler;
    // Installed before update() is called, so the paint that the update brings cannot slip by
    // uncounted.
    w.installEventFilter(&maler);
    w.update();
    const bool gemalt = warten([&] { return maler.paints > 0; });
    // Removed here, before the function returns and the local maler is gone.
    w.removeEventFilter(&maler);
    bool danach = false;
    // A zero-time shot queued after the paint came; its turn is taken as the sign that the work
    // the paint queued has run. Giving &w as context ties the shot to the widget.
    QTimer::singleShot(0, &w, [&] { danach = true; });
    return gemalt && warten([&] { return danach; });
}
} // namespace

// A tariff file that holds its price is read, not written: on a shared
// installation the user may not write it, and no start may report that.
TEST_F(MeterTest, ATariffFileThatHoldsItsPriceIsNotWrittenAtTheStart)
{
    // Spaces around the number: the value must still be read as 0.069, and the unchanged bytes
    // checked below show that a padded value does not count as one to rewrite.
    tarifSetzen("Allgemein", "DMproTakt", " 0.069 ");
    laden();
    QuandelEntladen();
    // The file as the first start leaves it, taken as the baseline for the second start.
    const QByteArray vorher = lesen(tarif());
    {
        // Any write of the file now fails for real, and its report would be
        // a message the test did not expect.
        testing_rz::DateiGroessenGrenze grenze(8);
        // The price still comes from the padded value while every write is barred.
        EXPECT_FLOAT_EQ(laden().DMproTakt, 0.069f);
    }
    QuandelEntladen();
    // Same bytes after the second start as after the first, so the second start wrote nothing.
    EXPECT_EQ(lesen(tarif()), vorher);
}

TEST_F(MeterTest, LoadingWritesTheUnitPriceAndShowsTheRegisters)
{
    tarifSetzen("Allgemein", "DMproTakt", "0.069");
    Quandel& q = laden();
    // The file holds the price as it was given, so loading writes it back unchanged.
    EXPECT_EQ(IniLesen(tarif(), QStringLiteral("Allgemein"), QStringLiteral("DMproTakt")), QStringLiteral("0.069"));
    EXPECT_FLOAT_EQ(q.DMproTakt, 0.069f);
    // The registers file is ZezeRera.ini in the program folder, as register_() gives it.
    EXPECT_EQ(q.KostDatei, register_());
    EXPECT_EQ(q.txtZeit->text(), QString());
    EXPECT_EQ(q.txtPreis->text(), QStringLiteral("0.00"));
    EXPECT_EQ(q.Panel(QStringLiteral("Status"))->text(), QStringLiteral("0.00 DM -  Min"));
    // The date panel shows its placeholder until the clock timer first ticks.
    EXPECT_EQ(q.Panel(QStringLiteral("Datum"))->text(), QStringLiteral("88.88.8888"));
    EXPECT_EQ(reg(QStringLiteral("RegBez0")), QStringLiteral("Voice"));
    // Without names in the file, a register gets a default: the seventh one (index 6) is called by
    // its number, "7".
    EXPECT_EQ(reg(QStringLiteral("RegBez6")), QStringLiteral("7"));
    // The button's text is the first three letters of the name: "Mailbox" gives "Mai".
    EXPECT_EQ(q.SymbolM[1]->text(), QStringLiteral("Mai"));
    EXPECT_EQ(q.SymbolM[1]->toolTip(), QStringLiteral("Betrag bei »Mailbox« summieren"));
    // The month menus count back from the clock that laden() sets to 8 December 2026: entry 1 is
    // 12.2026 and entry 6 is five months earlier, 07.2026.
    EXPECT_EQ(q.mnuRegMon[0]->text(), QStringLiteral("&1   12.2026"));
    EXPECT_EQ(q.mnuRegMonZ[5]->text(), QStringLiteral("&6   07.2026"));
    // A missing tariff file gets the default price.
    QuandelEntladen();
    QFile::remove(tarif());
    // A tariff file that is missing gets the price 0.12, and loading creates the file with that
    // value.
    EXPECT_FLOAT_EQ(laden().DMproTakt, 0.12f);
    EXPECT_EQ(IniLesen(tarif(), QStringLiteral("Allgemein"), QStringLiteral("DMproTakt")), QStringLiteral("0.12"));
}

TEST_F(MeterTest, ClockShowsDateAndTimeAndSpeedsUpAfterTheFirstTick)
{
    Quandel& q = laden(QDateTime(QDate(2026, 9, 3), QTime(7, 5, 9)));
    // Before its first tick the date timer runs once a second.
    EXPECT_EQ(q.zeitDatum->interval(), 1000);
    // With the clock on 3 September 2026 the second entry is August and the sixth is April.
    EXPECT_EQ(q.mnuRegMon[1]->text(), QStringLiteral("&2   08.2026"));
    EXPECT_EQ(q.mnuRegMon[5]->text(), QStringLiteral("&6   04.2026"));
    // The handler is called directly; afterwards the interval is 990 ms.
    q.zeitDatum_Timer();
    EXPECT_EQ(q.zeitDatum->interval(), 990);
    // Both panels pad their text with one space on each side.
    EXPECT_EQ(q.Panel(QStringLiteral("Datum"))->text(), QStringLiteral(" 03.09.2026 "));
    EXPECT_EQ(q.Panel(QStringLiteral("Zeit"))->text(), QStringLiteral(" 07:05:09 "));
}

TEST_F(MeterTest, StopwatchContinuesFromTheMinutesInTheField)
{
    Quandel& q = laden();
    // A comma as the decimal sign: 2,5 minutes.
    q.txtZeit->setText(QStringLiteral("2,5"));
    q.strgMessung->setChecked(true);
    EXPECT_TRUE(q.ZeitMessung->isActive());
    // The first tick, with no time gone by, only reformats the field to two decimals and keeps the
    // comma.
    q.ZeitMessung_Timer();
    EXPECT_EQ(q.txtZeit->text(), QStringLiteral("2,50"));
    // 90000 ms is 1.5 minutes, so 2,5 + 1,5 gives 4,00.
    plat::uhrVorstellen(90000);
    q.ZeitMessung_Timer();
    EXPECT_EQ(q.txtZeit->text(), QStringLiteral("4,00"));
    EXPECT_EQ(q.txtPreis->text(), QStringLiteral("0,36"));  // band 1, 90 s a unit

    // Unchecking stops the stopwatch timer.
    q.strgMessung->setChecked(false);
    EXPECT_FALSE(q.ZeitMessung->isActive());
    // A minute passes while the stopwatch is off; after the restart the field still shows 4,00, so
    // the stopwatch goes on from the minutes in the field and not from the time of the clock.
    plat::uhrVorstellen(60000);
    q.strgMessung->setChecked(true);
    q.ZeitMessung_Timer();
    EXPECT_EQ(q.txtZeit->text(), QStringLiteral("4,00"));
    // Turned off at the end so that no timer runs on after the test.
    q.strgMessung->setChecked(false);
}

TEST_F(MeterTest, StopwatchCountsAcrossTheTickCounterWrap)
{
    Quandel& q = laden();
    // The tick count starts 30000 ms below the top of a 32-bit count, so the 60000 ms step crosses
    // the wrap; the stopwatch must still show one minute.
    plat::uhrStellen(plat::jetzt(), 0xFFFFFFFFu - 30000);
    q.strgMessung->setChecked(true);
    plat::uhrVorstellen(60000);
    q.ZeitMessung_Timer();
    EXPECT_EQ(q.txtZeit->text(), QStringLiteral("1,00"));
    q.strgMessung->setChecked(false);
}

TEST_F(MeterTest, EnterEvaluatesTheMinutesAndDoubleClickSetsZero)
{
    Quandel& q = laden();
    struct Fall {
        const char* eingabe;
        const char* ergebnis;
    } faelle[] = {{"3*2", "6"}, {"1,5+1", "2.5"}, {"3*(", "0"}, {"7", "7"}};
    for (const Fall& f : faelle) {
        q.txtZeit->setText(QString::fromUtf8(f.eingabe));
        QTest::keyClick(q.txtZeit, Qt::Key_Return);
        EXPECT_EQ(q.txtZeit->text(), QString::fromUtf8(f.ergebnis)) << f.eingabe;
    }
    // A double click sets the field to 0 and the price to 0.00.
    QTest::mouseDClick(q.txtZeit, Qt::LeftButton);
    EXPECT_EQ(q.txtZeit->text(), QStringLiteral("0"));
    EXPECT_EQ(q.txtPreis->text(), QStringLiteral("0.00"));
}

TEST_F(MeterTest, ClosingAsksOnlyWithReminderAndCharge)
{
    Quandel& q = laden();
    q.show();
    // Three minutes in the field, so there is a charge to remind of.
    q.txtZeit->setText(QStringLiteral("3"));
    // No reminder: closes without a question.
    EXPECT_TRUE(q.close());
    EXPECT_EQ(reg(QStringLiteral("RegMemo")), QStringLiteral("0"));
    QuandelEntladen();

    // The reminder is switched on in the registers file before the window loads.
    IniSchreiben(register_(), QStringLiteral("TeleGebühr"), QStringLiteral("RegMemo"), QStringLiteral("1"));
    Quandel& r = laden();
    EXPECT_TRUE(r.mnuRegMemo->isChecked());
    r.show();
    bool entladen = false;
    QObject::connect(&r, &Quandel::entladen, [&] { entladen = true; });
    r.txtZeit->setText(QStringLiteral("3"));
    // Yes is the scripted answer to the one question expected.
    skript.meldung(plat::vbYes);
    // Toggled off and on again: the menu state, not just the file, decides whether the question is
    // asked.
    r.mnuRegMemo->trigger();  // off
    r.mnuRegMemo->trigger();  // on again
    r.mnuEnde->trigger();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Kosten speichern?"));
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("Sollen die Kosten in Höhe von 0,36 DM noch gespeichert werden?"));
    EXPECT_EQ(skript.gezeigt()[0].stil, 36);
    // After Yes the window stays open, not unloaded, with the minutes kept so they can still be
    // booked.
    EXPECT_TRUE(r.isVisible());
    EXPECT_FALSE(entladen);
    EXPECT_EQ(r.txtZeit->text(), QStringLiteral("3"));

    // The flag is written at every attempt, kept or not.
    r.mnuRegMemo->trigger();
    // A 1 written behind the window's back; the close that follows writes the window's own state
    // (off) over it.
    IniSchreiben(register_(), QStringLiteral("TeleGebühr"), QStringLiteral("RegMemo"), QStringLiteral("1"));
    r.mnuEnde_Click();
    EXPECT_FALSE(r.isVisible());
    EXPECT_TRUE(entladen);
    EXPECT_EQ(reg(QStringLiteral("RegMemo")), QStringLiteral("0"));

    // With the reminder and a charge of 0.00: no question either.
    QuandelEntladen();
    // The reminder is on, but no minutes are entered, so the charge is 0.00.
    IniSchreiben(register_(), QStringLiteral("TeleGebühr"), QStringLiteral("RegMemo"), QStringLiteral("1"));
    Quandel& s = laden();
    s.show();
    EXPECT_TRUE(s.close());
    // No question, and the flag stays 1.
    EXPECT_EQ(reg(QStringLiteral("RegMemo")), QStringLiteral("1"));
}

TEST_F(MeterTest, SaveQuestionNoCloses)
{
    // A leading space in the flag still switches the reminder on, so the question comes and needs
    // the scripted No.
    IniSchreiben(register_(), QStringLiteral("TeleGebühr"), QStringLiteral("RegMemo"), QStringLiteral(" 1"));
    Quandel& q = laden();
    q.show();
    q.txtZeit->setText(QStringLiteral("1"));
    skript.meldung(plat::vbNo);
    q.Toolbar_ButtonClick(QStringLiteral("Ende"));
    // No closes the window without booking anything.
    EXPECT_FALSE(q.isVisible());
}

TEST_F(MeterTest, HandedOverNumberIsLookedUpOnceAtThePaint)
{
    // The zone table maps numbers beginning with 0 to the value 4; the lookup is expected to
    // select option index 3.
    tarifSetzen("Zonen", "0", "4");
    Quandel& q = laden();
    q.txtSucheTZ->setText(QStringLiteral("0221 555"));
    q.show();
    // The handed-over number is looked up when the window is first shown; the search field
    // emptying is the sign that this has happened.
    ASSERT_TRUE(warten([&] { return q.txtSucheTZ->text().isEmpty(); }));
    EXPECT_EQ(zone(q), 3);
    // The user then picks zone 1; a later paint and the work it queues must not look the number up
    // again and overwrite that choice.
    q.optZone[1]->setChecked(true);
    ASSERT_TRUE(gemaltUndNachgearbeitet(q));
    EXPECT_EQ(zone(q), 1);
    q.hide();
}

TEST_F(MeterTest, F1ShowsTheMetersTopicWithOrWithoutTheHelpMenu)
{
    // A help file is present in the program folder; only its presence matters here.
    schreiben(prog(QStringLiteral("Ruradizo.hlp")), "?");
    Quandel& q = laden();
    q.show();
    QApplication::setActiveWindow(&q);
    // The first F1 comes while the help menu is visible.
    QTest::keyClick(&q, Qt::Key_F1);
    // With the help menu hidden its items are disabled, yet F1 must still open the help.
    q.mnuHilfe->menuAction()->setVisible(false);
    EXPECT_FALSE(q.mnuAnleitung->isEnabled());
    EXPECT_FALSE(q.mnuInfo->isEnabled());
    QTest::keyClick(&q, Qt::Key_F1);
    // Each of the two presses records one help call for the meter's topic.
    ASSERT_EQ(hilfe.size(), 2);
    EXPECT_TRUE(hilfe[0].endsWith(QStringLiteral("|400")));
    EXPECT_TRUE(hilfe[1].endsWith(QStringLiteral("|400")));
    q.hide();
}

// The tests' check that every window of ours carries its teardown tells
// Qt's classes from ours by their meta-object, not by the first letter: the
// meter is ours though its name begins with "Q".
TEST(FensterPruefung, QtsOwnClassesAreToldFromOursByTheirMetaObject)
{
    // Qt's own window and dialog classes must be recognised as Qt's; Quandel must not be, although
    // its name begins with "Q".
    const std::pair<const QMetaObject*, bool> faelle[] = {
        {&QDialog::staticMetaObject, true},     {&QMainWindow::staticMetaObject, true},
        {&QMessageBox::staticMetaObject, true}, {&QInputDialog::staticMetaObject, true},
        {&QFileDialog::staticMetaObject, true}, {&QColorDialog::staticMetaObject, true},
        {&Quandel::staticMetaObject, false},
    };
    for (const auto& [meta, vonQt] : faelle)
        EXPECT_EQ(testing_rz::klasseVonQt(meta), vonQt) << meta->className();
}

// Without the help file F1 says what is missing and where it was looked for.
TEST_F(MeterTest, F1WithoutTheHelpFileSaysWhatIsMissingAndWhere)
{
    Quandel& q = laden();
    q.show();
    QApplication::setActiveWindow(&q);
    skript.meldung(plat::vbOK);
    QTest::keyClick(&q, Qt::Key_F1);
    // No help was opened; the message alone tells what went wrong.
    EXPECT_TRUE(hilfe.isEmpty());
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].startsWith(QStringLiteral("Kann die Hilfe »ruradizo.hlp« nicht finden.\r\n\r\nGesucht in:")))
        << skript.meldungen()[0].toStdString();
    // The folder searched appears on a line of its own, as prog() gives it for an empty name less
    // its last character.
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("\r\n") + prog(QString()).chopped(1) + QStringLiteral("\r\n")));
    q.hide();
}

TEST_F(MeterTest, TheWindowKeepsItsSizeWhateverItShows)
{
    // A special prefix with a long description, to make the zone caption and the information line
    // long.
    tarifSetzen("Sonder", "0190", "5;5;Mehrwertdienst mit einer sehr langen Beschreibung des Angebots");
    Quandel& q = laden();
    q.show();
    QApplication::processEvents();
    // Minimum and maximum both equal the shown size, so the size is fixed.
    const QSize groesse = q.size();
    EXPECT_EQ(q.minimumSize(), groesse);
    EXPECT_EQ(q.maximumSize(), groesse);
    // A special prefix of 40 digits: zone caption, information line and
    // status line grow, the window does not.
    QString nummer = QStringLiteral("0190") + QString(36, QLatin1Char('7'));
    // The 40-digit number begins with the special prefix, so zone index 10, the last of the 11
    // options, is selected.
    q.TarifzoneSuchen(nummer);
    ASSERT_EQ(zone(q), 10);
    // A very long number of minutes gives a long charge text.
    q.txtZeit->setText(QStringLiteral("12345"));
    QApplication::processEvents();
    EXPECT_EQ(q.size(), groesse);
    // Nor can it be drawn smaller until the charge is cut.
    q.resize(groesse / 2);
    // The halved size asked for is not taken.
    QApplication::processEvents();
    EXPECT_EQ(q.size(), groesse);
    // The price field stays wide enough to show its whole text.
    EXPECT_GE(q.txtPreis->width(), q.txtPreis->fontMetrics().horizontalAdvance(q.txtPreis->text()));
    q.hide();
}

TEST_F(MeterTest, TheWindowOpensCentredOnTheFreePartOfTheScreen)
{
    Quandel& q = laden();
    // The free part of the screen, not the whole screen, is the area the window is centred in.
    const QRect schirm = plat::arbeitsFlaeche(&q);
    ASSERT_FALSE(schirm.isEmpty());
    ASSERT_TRUE(schirm.contains(q.geometry()));
    // The offset on each axis is half the free space left over, rounded down as integer division
    // rounds.
    EXPECT_EQ(q.x() - schirm.left(), (schirm.width() - q.width()) / 2);
    EXPECT_EQ(q.y() - schirm.top(), (schirm.height() - q.height()) / 2);
}

namespace {

// The access key of a caption ("&&" is an ampersand), upper-cased; none: 0.
QChar zugriffstaste(const QString& text)
{
    // The loop stops one character before the end, because a final '&' has nothing after it and
    // gives no key. For example, "W&ochenende" gives 'O'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toUpper();
        // Skips the second '&' of a pair, so in "&&x" the x is not taken as the key.
        ++i;
    }
    // A default QChar is null, and the caller tests for that with isNull().
    return {};
}

} // namespace

TEST_F(MeterTest, EveryAccessKeyIsUniqueInItsWindowAndInItsMenu)
{
    Quandel& q = laden();
    // The window: the menu bar's menus and every control with a caption.
    QStringList fenster;
    // The menu bar's own entries share one area with the window's captioned controls.
    for (QAction* a : q.Menue->actions())
        fenster << a->text();
    // Tool buttons are left out; the toolbar's buttons are not checked for access keys.
    for (QAbstractButton* b : q.findChildren<QAbstractButton*>())
        if (!qobject_cast<QToolButton*>(b))
            fenster << b->text();
    // The first area is the window; after it comes each menu's area, one per menu.
    QList<QStringList> bereiche{fenster};
    // Each menu on its own.
    for (QMenu* m : q.findChildren<QMenu*>()) {
        QStringList eintraege;
        // Separators are skipped; they carry no caption.
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                eintraege << a->text();
        bereiche << eintraege;
    }
    for (const QStringList& bereich : bereiche) {
        // Maps each key to the caption that took it first, so a clash names both captions.
        QHash<QChar, QString> vergeben;
        for (const QString& text : bereich) {
            const QChar taste = zugriffstaste(text);
            // Captions without an access key cannot clash.
            if (taste.isNull())
                continue;
            EXPECT_FALSE(vergeben.contains(taste))
                << text.toStdString() << " and " << vergeben.value(taste).toStdString();
            vergeben.insert(taste, text);
        }
    }
    // The reminder has one of its own.
    EXPECT_EQ(zugriffstaste(q.mnuRegMemo->text()), QLatin1Char('A'));
}

TEST_F(MeterTest, TheWindowHasItsLayoutsSizeAlsoWhereThatIsMoreThanTwoThirdsOfTheScreen)
{
    Quandel& q = laden();
    const QRect schirm = plat::arbeitsFlaeche(&q);
    // The size the layout asks for: the size hint, widened to the minimum size hint wherever that
    // is larger.
    const QSize soll = q.sizeHint().expandedTo(q.minimumSizeHint());
    // The offscreen screen is small enough to show the difference.
    ASSERT_GT(soll.width(), schirm.width() * 2 / 3);
    // The window is exactly that size and is fixed there.
    EXPECT_EQ(q.size(), soll);
    EXPECT_EQ(q.minimumSize(), soll);
    EXPECT_EQ(q.maximumSize(), soll);
}

TEST_F(MeterTest, AltAndALetterReachTheMenuOrTheControlThatHasIt)
{
    Quandel& q = laden();
    q.show();
    QApplication::setActiveWindow(&q);
    // Waits until the window is active, so the key clicks reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&q));
    q.txtZeit->setFocus();
    // The menus keep their letters.
    for (const auto& [taste, menue] : {std::pair{Qt::Key_S, q.mnuSuche}, std::pair{Qt::Key_R, q.mnuRegSavX}}) {
        // Alt with the menu's letter, sent to the minutes field that has the focus.
        QTest::keyClick(q.txtZeit, taste, Qt::AltModifier);
        EXPECT_TRUE(warten([&] { return menue->isVisible(); })) << menue->title().toStdString();
        // As opened by the keyboard, with its first command highlighted.
        EXPECT_EQ(menue->activeAction(), menue->actions().first()) << menue->title().toStdString();
        // The menu is closed and the focus put back, so the next letter starts from the same
        // place.
        menue->close();
        EXPECT_TRUE(warten([&] { return !menue->isVisible(); }));
        q.txtZeit->setFocus();
    }
    // Neither letter reached a control: the stopwatch and the zone are unchanged.
    EXPECT_FALSE(q.strgMessung->isChecked());
    EXPECT_EQ(zone(q), 0);
    // A control by its own letter: "W&ochenende".
    ASSERT_EQ(tag(q), 0);
    q.txtZeit->setFocus();
    // O is the letter of the weekend option, which is option index 1 of the two day options.
    QTest::keyClick(q.txtZeit, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(warten([&] { return tag(q) == 1; }));

    q.hide();
}

TEST_F(MeterTest, F10ThenTheLettersOfAMenuAndItsItemRunTheItem)
{
    Quandel& q = laden();
    q.show();
    QApplication::setActiveWindow(&q);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&q));
    q.txtZeit->setFocus();
    // The state before, so that the A can be seen to toggle it.
    const bool vorher = q.mnuRegMemo->isChecked();
    // F10 highlights the bar, R opens "&Register", A runs its item "&An's
    // speichern der Gebühren erinnern?".
    testing_rz::tastatur(&q, Qt::Key_F10);
    // F10 moves the focus onto the menu bar.
    EXPECT_TRUE(q.Menue->hasFocus());
    testing_rz::tastatur(&q, Qt::Key_R);
    ASSERT_TRUE(warten([&] { return q.mnuRegSavX->isVisible(); }));
    testing_rz::tastatur(&q, Qt::Key_A);
    // Running the item closes its menu.
    EXPECT_TRUE(warten([&] { return !q.mnuRegSavX->isVisible(); }));
    EXPECT_NE(q.mnuRegMemo->isChecked(), vorher);
    // F10 twice leaves the bar: the letter is typed where the focus was.
    testing_rz::tastatur(&q, Qt::Key_F10);
    // The second F10 takes the focus off the bar again.
    testing_rz::tastatur(&q, Qt::Key_F10);
    EXPECT_FALSE(q.Menue->hasFocus());
    testing_rz::tastatur(&q, Qt::Key_R);
    // So R now goes to the focused field and does not open the Register menu.
    EXPECT_FALSE(q.mnuRegSavX->isVisible());
    q.hide();
}

TEST_F(MeterTest, F10InAnOpenMenuClosesItAsAltDoesAndTheLettersReachTheBox)
{
    Quandel& q = laden();
    q.show();
    QApplication::setActiveWindow(&q);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&q));
    // "r" and "s" are the letters of "&Register" and "&Suche".
    testing_rz::f10ImOffenenMenue(&q, q.txtZeit, Qt::Key_S, q.mnuSuche, QStringLiteral("rsanna"));
    q.hide();
}

TEST_F(MeterTest, EditingTheTariffFileOpensItInTheEditor)
{
    Quandel& q = laden();
    q.mnuEditTZ->trigger();
    // Exactly one opener call is recorded, for the tariff file's path.
    ASSERT_EQ(prozesse.ereignisse.size(), 1);
    EXPECT_EQ(prozesse.ereignisse[0], QStringLiteral("öffne ") + tarif());
}

TEST_F(MeterTest, TheTariffFileOnADesktopWithoutAnOpenerIsTold)
{
    Quandel& q = laden();
    // A desktop without an opener for as long as this object lives.
    testing_rz::DesktopOhneOeffner desktop;
    // The OK answers the message that is expected.
    skript.meldung(plat::vbOK);
    q.mnuEditTZ->trigger();
    EXPECT_EQ(skript.meldungen(),
              QStringList{QStringLiteral("»") + tarif()
                          + QStringLiteral("« konnte nicht geöffnet werden.\r\n\r\nAuf diesem Desktop ist kein Programm "
                                           "eingerichtet, das Adressen und Dateien öffnet: »xdg-open« ist nicht installiert.")});
}

// --- Registers ---

TEST_F(MeterTest, RegisterDisplayWithAcceleratorsTotalsAndEmptyNames)
{
    // A name with an access key, an amount with a leading space, an empty name for register 3 and
    // a name with spaces around it.
    IniSchreiben(register_(), QStringLiteral("TeleGebühr"), QStringLiteral("RegBez0"), QStringLiteral("&Voice"));
    IniSchreiben(register_(), QStringLiteral("TeleGebühr"), QStringLiteral("RegVal0"), QStringLiteral(" 1234"));
    IniSchreiben(register_(), QStringLiteral("TeleGebühr"), QStringLiteral("RegBez2"), QString());
    IniSchreiben(register_(), QStringLiteral("TeleGebühr"), QStringLiteral("RegBez1"), QStringLiteral(" T-Online "));
    Quandel& q = laden();
    // Amounts are kept in hundredths: 1234 is shown as 12,34 DM.
    EXPECT_EQ(q.mnuRegSav[0]->text(), QStringLiteral("&Voice - 12,34 DM"));
    // The menu that clears a register shows only the name, without an amount.
    EXPECT_EQ(q.mnuRegCls[0]->text(), QStringLiteral("&Voice"));
    // The button's three letters leave out the '&'.
    EXPECT_EQ(q.SymbolM[0]->text(), QStringLiteral("Voi"));
    EXPECT_EQ(q.SymbolM[0]->toolTip(), QStringLiteral("Betrag bei »Voice« summieren"));
    // The spaces are trimmed, and a register with no value shows no amount.
    EXPECT_EQ(q.mnuRegSav[1]->text(), QStringLiteral("T-Online"));
    EXPECT_EQ(q.SymbolM[1]->text(), QStringLiteral("T-O"));
    // An empty name hides all of that register's items.
    EXPECT_FALSE(q.mnuRegSav[2]->isVisible());
    EXPECT_FALSE(q.mnuRegCls[2]->isVisible());
    EXPECT_TRUE(q.SymbolM[2]->isHidden());
    // F5 on the first register and F8 on the fourth; the fifth has no shortcut.
    EXPECT_EQ(q.mnuRegSav[0]->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(q.mnuRegSav[3]->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_TRUE(q.mnuRegSav[4]->shortcut().isEmpty());
}

TEST_F(MeterTest, AddingBooksTotalMonthAndTimeAndStopsTheStopwatch)
{
    IniSchreiben(register_(), QStringLiteral("TeleGebühr"), QStringLiteral("RegBez0"), QStringLiteral("&Voice"));
    Quandel& q = laden();
    q.txtZeit->setText(QStringLiteral("2,5"));
    q.strgMessung->setChecked(true);
    q.mnuRegSav[0]->trigger();  // 0,24
    // The 0,24 DM is stored in hundredths.
    EXPECT_EQ(reg(QStringLiteral("RegVal0")), QStringLiteral("24"));
    // The month key is built from the register name and the clock's year and month, 26-12 for
    // December 2026.
    EXPECT_EQ(reg(QStringLiteral("!_Voice_26-12")), QStringLiteral("24"));
    // 2,5 minutes is 150 seconds.
    EXPECT_EQ(reg(QStringLiteral("!_Sek_Voice_26-12")), QStringLiteral("150"));
    // Booking stops the stopwatch and empties the field.
    EXPECT_FALSE(q.strgMessung->isChecked());
    EXPECT_FALSE(q.ZeitMessung->isActive());
    EXPECT_EQ(q.txtZeit->text(), QString());
    EXPECT_EQ(q.mnuRegSav[0]->text(), QStringLiteral("&Voice - 0,24 DM"));

    // A charge of 0.00 still books the minutes.
    skript.eingabe(std::nullopt);
    // Zone index 10 makes half a minute cost 0.00.
    q.optZone[10]->setChecked(true);
    q.txtZeit->setText(QStringLiteral("0.5"));
    ASSERT_EQ(q.txtPreis->text(), QStringLiteral("0.00"));
    q.SymbolM[0]->click();
    // The money stays at 24, yet the seconds grow by 30, to 180.
    EXPECT_EQ(reg(QStringLiteral("RegVal0")), QStringLiteral("24"));
    EXPECT_EQ(reg(QStringLiteral("!_Sek_Voice_26-12")), QStringLiteral("180"));

    // Clearing keeps the month.
    q.mnuRegCls[0]->trigger();
    // Clearing zeroes the running total only.
    EXPECT_EQ(reg(QStringLiteral("RegVal0")), QStringLiteral("0"));
    EXPECT_EQ(q.mnuRegSav[0]->text(), QStringLiteral("&Voice"));
    skript.meldung(plat::vbOK);
    q.Toolbar_ButtonClick(QStringLiteral("InfoGeld"));
    // The month's summary still shows the 0,24 booked earlier.
    EXPECT_TRUE(skript.gezeigt().back().text.contains(QStringLiteral("00,24 DM - Voice\r\n")));
}

// A booking that does not reach the file (a real file-size limit, as on a
// full disk) is told every time, stores nothing and keeps the minutes;
// the next one after the limit books them.
TEST_F(MeterTest, ABookingThatIsNotStoredIsToldEveryTimeAndKeepsTheMinutes)
{
    IniSchreiben(register_(), QStringLiteral("TeleGebühr"), QStringLiteral("RegBez0"), QStringLiteral("&Voice"));
    Quandel& q = laden();
    const QByteArray vorher = lesen(register_());
    {
        // The limit is the file's present size, so any write that makes it longer fails.
        testing_rz::DateiGroessenGrenze grenze(vorher.size());
        for (int versuch = 0; versuch < 3; ++versuch) {
            SCOPED_TRACE(versuch);
            // Each attempt starts with a fresh script that answers Ignore.
            skript.leeren();
            skript.meldung(plat::vbIgnore);
            q.txtZeit->setText(QStringLiteral("2,5"));
            q.strgMessung->setChecked(true);
            q.mnuRegSav[0]->trigger();
            // One message per attempt, not only on the first.
            ASSERT_EQ(skript.meldungen().size(), 1);
            EXPECT_TRUE(skript.meldungen()[0].startsWith(
                QStringLiteral("Die Kosten wurden nicht im Register »Voice« gebucht; die Minuten bleiben im Feld.\r\n"
                               "Die Datei »")
                + register_() + QStringLiteral("« kann nicht geschrieben werden.")))
                << skript.meldungen()[0].toStdString();
            // The minutes stay in the field, the stopwatch still runs, and the file is unchanged.
            EXPECT_EQ(q.txtZeit->text(), QStringLiteral("2,5"));
            EXPECT_TRUE(q.strgMessung->isChecked());
            EXPECT_EQ(lesen(register_()), vorher);
        }
    }
    skript.leeren();
    // With the limit gone, the 2,5 minutes still in the field are booked silently: 24 hundredths
    // and 150 seconds.
    q.mnuRegSav[0]->trigger();
    EXPECT_TRUE(skript.gezeigt().empty());
    EXPECT_EQ(q.txtZeit->text(), QString());
    EXPECT_EQ(reg(QStringLiteral("RegVal0")), QStringLiteral("24"));
    EXPECT_EQ(reg(QStringLiteral("!_Sek_Voice_26-12")), QStringLiteral("150"));
}

// A name that cannot stand in a key is refused in plain words when the
// registers are shown, once; it cannot be booked to, and nothing is written.
TEST_F(MeterTest, ARegisterNameWithAnEqualsSignIsRefusedInPlainWords)
{
    IniSchreiben(register_(), QStringLiteral("TeleGebühr"), QStringLiteral("RegBez1"), QStringLiteral("x=y"));
    const QString text = QStringLiteral("Der Name »x=y« von Register 2 kann nicht verwendet werden: Ein Registername "
                                        "darf kein Gleichheitszeichen (=) und keinen Zeilenumbruch enthalten.\r\n\r\n"
                                        "Bitte ändern Sie den Eintrag RegBez1 in der Datei »")
        + register_() + QStringLiteral("«. Bis dahin kann in diesem Register nicht gebucht werden.");
    // The answer is scripted before loading, because the message comes while the registers are
    // shown during the load.
    skript.meldung(plat::vbOK);
    Quandel& q = laden();
    EXPECT_EQ(skript.meldungen(), QStringList{text});
    // Only the register with the bad name is disabled, in its menu and on its button.
    EXPECT_FALSE(q.mnuRegSav[1]->isEnabled());
    EXPECT_FALSE(q.SymbolM[1]->isEnabled());
    EXPECT_TRUE(q.mnuRegSav[0]->isEnabled());
    const QByteArray vorher = lesen(register_());
    skript.leeren();
    skript.meldung(plat::vbOK);
    q.txtZeit->setText(QStringLiteral("2,5"));
    // Calling the handler directly still refuses, with the same text, and keeps the minutes.
    q.mnuRegSav_Click(1);
    EXPECT_EQ(skript.meldungen(), QStringList{text});
    EXPECT_EQ(q.txtZeit->text(), QStringLiteral("2,5"));
    EXPECT_EQ(lesen(register_()), vorher);
    // Shown again, it is not told again.
    skript.leeren();
    // Register 0 books the 2,5 minutes without the refusal being shown a second time.
    q.mnuRegSav[0]->trigger();
    EXPECT_TRUE(skript.gezeigt().empty());
}

TEST_F(MeterTest, ARegisterNamedWithBracketsBooksItsMonthsAndSummarisesThem)
{
    IniSchreiben(register_(), QStringLiteral("TeleGebühr"), QStringLiteral("RegBez1"), QStringLiteral("Fax[1]"));
    Quandel& q = laden();
    // Two bookings of 2,5 minutes: 2 × 24 = 48 hundredths and 2 × 150 = 300 seconds.
    for (int i = 0; i < 2; ++i) {
        q.txtZeit->setText(QStringLiteral("2,5"));
        q.mnuRegSav[1]->trigger();
    }
    // No key message: both bookings reached their months.
    EXPECT_TRUE(skript.gezeigt().empty());
    EXPECT_EQ(reg(QStringLiteral("RegVal1")), QStringLiteral("48"));
    EXPECT_EQ(reg(QStringLiteral("!_Fax[1]_26-12")), QStringLiteral("48"));
    EXPECT_EQ(reg(QStringLiteral("!_Sek_Fax[1]_26-12")), QStringLiteral("300"));
    // One OK for each of the two summaries.
    skript.meldung(plat::vbOK);
    skript.meldung(plat::vbOK);
    q.Toolbar_ButtonClick(QStringLiteral("InfoGeld"));
    q.Toolbar_ButtonClick(QStringLiteral("InfoZeit"));
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("00,48 DM - Fax[1]\r\n"))) << skript.gezeigt()[0].text.toStdString();
    EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("00,48 DM - Summe"))) << skript.gezeigt()[0].text.toStdString();
    // 300 seconds is 0.083 hours, shown to one decimal as 00,1.
    EXPECT_TRUE(skript.gezeigt()[1].text.contains(QStringLiteral("00,1 Std - Fax[1]\r\n"))) << skript.gezeigt()[1].text.toStdString();
}

TEST_F(MeterTest, MoneySummaryOfAMonthBack)
{
    const QString a = QStringLiteral("TeleGebühr");
    IniSchreiben(register_(), a, QStringLiteral("RegBez0"), QStringLiteral("&Voice"));
    // Register 4 is emptied and is left out of the summary; the other registers still count, even
    // those without amounts.
    IniSchreiben(register_(), a, QStringLiteral("RegBez3"), QString());
    IniSchreiben(register_(), a, QStringLiteral("!_Voice_26-11"), QStringLiteral(" 1234"));
    IniSchreiben(register_(), a, QStringLiteral("!_Internet_26-11"), QStringLiteral(" 5"));
    IniSchreiben(register_(), a, QStringLiteral("!_Voice_26-12"), QStringLiteral(" 99"));
    Quandel& q = laden();
    skript.meldung(plat::vbOK);
    // Entry 2 is one month back from December: November 2026.
    q.mnuRegMon[1]->trigger();
    const auto& g = skript.gezeigt().back();
    EXPECT_EQ(g.titel, QStringLiteral("Telefon-Kosten"));
    EXPECT_EQ(g.stil, 64);
    // December's 99 is not counted; the sum is 1234 + 5 = 1239 hundredths, 12,39 DM, and amounts
    // are padded to two integer digits.
    EXPECT_EQ(g.text, QStringLiteral("Kosten-Übersicht für November 2026\r\n\r\n"
                                     "12,34 DM - Voice\r\n00,00 DM - Mailbox\r\n00,05 DM - Internet\r\n"
                                     "00,00 DM - 5\r\n00,00 DM - 6\r\n00,00 DM - 7\r\n"
                                     "\r\n12,39 DM - Summe\r\n"));
}

TEST_F(MeterTest, TimeSummaryWithFormulasAndLabels)
{
    const QString a = QStringLiteral("TeleGebühr");
    // Registers 4 to 7 are emptied, so three lines remain.
    for (int i = 3; i < 7; ++i)
        IniSchreiben(register_(), a, QStringLiteral("RegBez%1").arg(i), QString());
    // 5400 s is 1.5 hours, and 360 s is 0.1 hours.
    IniSchreiben(register_(), a, QStringLiteral("!_Sek_Voice_26-12"), QStringLiteral(" 5400"));
    IniSchreiben(register_(), a, QStringLiteral("!_Sek_Mailbox_26-12"), QStringLiteral(" 360"));
    // std*2,5 with 1.5 hours gives 3,75 DM; the label is shown trimmed.
    IniSchreiben(register_(), a, QStringLiteral("RegFormel0"), QStringLiteral("std*2,5;  pro Stunde "));
    // A fixed amount with its label.
    IniSchreiben(register_(), a, QStringLiteral("RegFormel1"), QStringLiteral("9,90;Pauschale"));
    // For the Internet register, which has no time, the expected line shows 0,00 DM and no label.
    IniSchreiben(register_(), a, QStringLiteral("RegFormel2"), QStringLiteral("Std-10"));
    Quandel& q = laden();
    skript.meldung(plat::vbOK);
    q.Toolbar_ButtonClick(QStringLiteral("InfoZeit"));
    const auto& g = skript.gezeigt().back();
    EXPECT_EQ(g.titel, QStringLiteral("Telefon-Zeiten"));
    EXPECT_EQ(g.text, QStringLiteral("Zeit-Übersicht für Dezember 2026\r\n\r\n"
                                     "01,5 Std - Voice (3,75 DM pro Stunde)\r\n"
                                     "00,1 Std - Mailbox (9,90 DM Pauschale)\r\n"
                                     "00,0 Std - Internet (0,00 DM)\r\n"
                                     "\r\n01,6 Std - Summe\r\n"));
}

// --- Take-over of the older store ---

TEST_F(MeterTest, OldRegistersAreTakenOverOnce)
{
    const QString a = QStringLiteral("TeleGebühr");
    // An empty file name writes into the older store.
    IniSchreiben(QString(), a, QStringLiteral("RegBez0"), QStringLiteral("&Voice"));
    IniSchreiben(QString(), a, QStringLiteral("RegBez1"), QStringLiteral("Fax"));
    IniSchreiben(QString(), a, QStringLiteral("RegVal0"), QStringLiteral(" 777"));
    IniSchreiben(QString(), a, QStringLiteral("RegMemo"), QStringLiteral("1"));
    IniSchreiben(QString(), a, QStringLiteral("!_Voice_95-03"), QStringLiteral(" 120"));
    IniSchreiben(QString(), a, QStringLiteral("!_Fax_96-12"), QStringLiteral(" 50"));
    IniSchreiben(QString(), a, QStringLiteral("!_Voice_93-03"), QStringLiteral(" 1"));
    IniSchreiben(QString(), a, QStringLiteral("!_Voice_97-01"), QStringLiteral(" 2"));
    IniSchreiben(QString(), a, QStringLiteral("!_Sek_Voice_95-03"), QStringLiteral(" 60"));
    Quandel& q = laden();
    // The take-over is marked in the Allgemein section of the registers file.
    EXPECT_EQ(IniLesen(register_(), QStringLiteral("Allgemein"), QStringLiteral("Konvertiert1")), QStringLiteral("1"));
    EXPECT_EQ(reg(QStringLiteral("RegBez0")), QStringLiteral("&Voice"));
    EXPECT_EQ(reg(QStringLiteral("RegBez1")), QStringLiteral("Fax"));
    // Copied with its empty default, so it is hidden.
    EXPECT_EQ(reg(QStringLiteral("RegBez2")), QString());
    EXPECT_FALSE(q.mnuRegSav[2]->isVisible());
    EXPECT_EQ(reg(QStringLiteral("RegVal0")), QStringLiteral("777"));
    EXPECT_EQ(reg(QStringLiteral("RegVal1")), QStringLiteral("0"));
    // Only these two months are taken over; the months 93-03 and 97-01 and the seconds entry are
    // not.
    EXPECT_EQ(reg(QStringLiteral("!_Voice_95-03")), QStringLiteral("120"));
    EXPECT_EQ(reg(QStringLiteral("!_Fax_96-12")), QStringLiteral("50"));
    EXPECT_EQ(reg(QStringLiteral("!_Voice_93-03")), QStringLiteral("<fehlt>"));
    EXPECT_EQ(reg(QStringLiteral("!_Voice_97-01")), QStringLiteral("<fehlt>"));
    EXPECT_EQ(reg(QStringLiteral("!_Sek_Voice_95-03")), QStringLiteral("<fehlt>"));
    EXPECT_TRUE(q.mnuRegMemo->isChecked());

    // Never again, even when the old store changes.
    QuandelEntladen();
    // The new store and the old one are changed differently; the value from the new store must
    // win.
    IniSchreiben(register_(), a, QStringLiteral("RegVal0"), QStringLiteral("5"));
    IniSchreiben(QString(), a, QStringLiteral("RegVal0"), QStringLiteral("888"));
    laden();
    EXPECT_EQ(reg(QStringLiteral("RegVal0")), QStringLiteral("5"));
}

TEST_F(MeterTest, NoOldRegistersOnlySetTheFlag)
{
    // A start with nothing in the old store.
    laden();
    EXPECT_EQ(IniLesen(register_(), QStringLiteral("Allgemein"), QStringLiteral("Konvertiert1")), QStringLiteral("1"));
    // Nothing is copied; only the flag is set.
    EXPECT_EQ(reg(QStringLiteral("RegVal0")), QStringLiteral("<fehlt>"));
    EXPECT_EQ(reg(QStringLiteral("RegMemo")), QStringLiteral("<fehlt>"));
}

// --- Stand-alone start ---

TEST_F(MeterTest, StartWordsTickTheStopwatchAndMinimise)
{
    // The clock is set as laden() sets it, because this start does not go through laden().
    plat::uhrStellen(QDateTime(QDate(2026, 12, 8), QTime(10, 30)), 3600000);
    // Unknown words are passed over, and the start words are matched in any letter case.
    Quandel& q = QuandelAlleinStarten(QStringLiteral("/x SYMBOLISCH StArT"));
    EXPECT_TRUE(q.strgMessung->isChecked());
    EXPECT_TRUE(q.ZeitMessung->isActive());
    EXPECT_TRUE(q.isMinimized());
    EXPECT_TRUE(q.isVisible());
    // 30 s is 0,50 minutes; the title shows the charge and the minutes.
    plat::uhrVorstellen(30000);
    q.ZeitMessung_Timer();
    EXPECT_EQ(q.txtZeit->text(), QStringLiteral("0,50"));
    EXPECT_EQ(q.windowTitle(), QStringLiteral("0,12 DM - 0,50 Min"));
    q.strgMessung->setChecked(false);
    q.hide();
    QuandelEntladen();

    // With an empty command line neither the stopwatch nor the minimising happens.
    Quandel& r = QuandelAlleinStarten(QString());
    EXPECT_FALSE(r.strgMessung->isChecked());
    EXPECT_FALSE(r.isMinimized());
    r.hide();
}

// The meter going while one of its editors has the focus and the stopwatch
// runs: nothing of the window may answer what its editors and timers send on
// their way out.
TEST_F(MeterTest, TheMeterGoesQuietlyFromEachEditor)
{
    plat::uhrStellen(QDateTime(QDate(2026, 12, 8), QTime(10, 30)), 3600000);
    // Each editor is given the focus in turn while a new meter, with its stopwatch running, is
    // destroyed; the names of the editors that had the focus come back.
    const QStringList fokus = testing_rz::fokussiertZerstoeren([] {
        auto q = std::make_unique<Quandel>();
        q->strgMessung->setChecked(true);
        return q;
    });
    for (const char* editor : {"txtPreis", "txtZeit"})
        EXPECT_TRUE(fokus.contains(QString::fromUtf8(editor))) << editor << " not among " << fokus.join(u' ').toStdString();
    // No tone may sound while the window is being torn down.
    EXPECT_TRUE(toene.ereignisse.isEmpty()) << toene.ereignisse.join(u' ').toStdString();
}

// Opened modally, as the address book opens it, the meter holds the
// keyboard: minimised, it comes straight back. Shown on its own, as Quandel
// shows it, it stays minimised.
TEST_F(MeterTest, OpenedModallyItComesBackWhenMinimisedOnItsOwnItStaysSo)
{
    // The states the window goes through, as its state changes arrive.
    struct Zustaende : QObject {
        QList<bool> minimiert;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // Records the state after each change as it arrives.
            if (e->type() == QEvent::WindowStateChange)
                minimiert << static_cast<QWidget*>(o)->isMinimized();
            return false;
        }
    } zustaende;
    Quandel& q = laden();
    q.installEventFilter(&zustaende);
    bool zurueck = false;
    // The shots run inside exec()'s loop: first the minimise, then, 200 ms later, a look at the
    // state and the end of the window.
    QTimer::singleShot(0, [&] {
        q.setWindowState(q.windowState() | Qt::WindowMinimized);
        QTimer::singleShot(200, [&] {
            zurueck = q.isVisible() && !q.isMinimized();
            q.mnuEnde->trigger();
        });
    });
    // Runs modally until mnuEnde ends it.
    q.exec();
    q.removeEventFilter(&zustaende);
    // Exactly two changes: minimised, then restored.
    EXPECT_EQ(zustaende.minimiert, QList<bool>({true, false})) << "minimised, then back";
    EXPECT_TRUE(zurueck);
    QuandelEntladen();

    Quandel& allein = laden();
    allein.show();
    allein.setWindowState(allein.windowState() | Qt::WindowMinimized);
    // 200 ms, the same time the modal case gave the window to come back.
    QTest::qWait(200);
    EXPECT_TRUE(allein.isMinimized());
    allein.hide();
}
