// The transfer form: opening from the settings, its fields, storing, and the
// hand-over from the main window's card.
#include "printing/ueberweisung_fixture.h"
#include "addressbook/fensterkanal.h"
#include "common/ini.h"
#include "common/listen.h"
#include "common/programm.h"
#include "platform/ansi.h"
#include "printing/ueberweisung.h"
#include "support/zahlfaelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>

// With no stored keys for the form, the opening falls back to defaults. The three payer combos
// other than the name start empty and have no entries. The laser form is checked rather than the
// classic one, and both margins are 0.
TEST_F(UeberweisungTest, FirstOpeningWithoutSettings)
{
    Überweisung f(m.get());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Überweisung"));
    EXPECT_EQ(f.TxtWährung->currentText(), QStringLiteral("DM"));
    EXPECT_EQ(f.TxtAuftraggeberName->currentText(), QStringLiteral("Anna"));
    for (QComboBox* c : {f.TxtAuftraggeberKontoNr, f.TxtAuftraggeberBLZ, f.TxtAuftraggeberBank}) {
        EXPECT_EQ(c->currentText(), QString());
        EXPECT_EQ(c->count(), 0);
    }
    EXPECT_TRUE(f.strgPrintDate->isChecked());
    EXPECT_EQ(f.laufRandLR->value(), 0);
    EXPECT_EQ(f.laufRandOU->value(), 0);
    // The margin label shows the spin value in millimetres as centimetres with one decimal and a
    // comma, so 0 reads "0,0 cm" and 12 would read "1,2 cm".
    EXPECT_EQ(f.bezRandLR->text(), QStringLiteral("Linker Rand = 0,0 cm"));
    EXPECT_EQ(f.bezRandOU->text(), QStringLiteral("Oberer Rand = 0,0 cm"));
    EXPECT_FALSE(f.optFormular[0]->isChecked());
    EXPECT_TRUE(f.optFormular[1]->isChecked());
    EXPECT_EQ(f.bezDrucker->text(), QStringLiteral("Drucker: Testdrucker"));
    EXPECT_EQ(f.TxtEmpfängerName->text(), QString());
    // The currency list lands in the file, and is offered sorted with an
    // empty entry.
    EXPECT_EQ(wert(QStringLiteral("Währungskürzel")), QStringLiteral("DM;DEM;EUR;ECU;BEF;DKK;NLG;ATS;CHF;HUF;"));
    EXPECT_EQ(eintraege(f.TxtWährung),
              (QStringList{"", "ATS", "BEF", "CHF", "DEM", "DKK", "DM", "ECU", "EUR", "HUF", "NLG"}));
    // The printer font: the stand-in of Courier New is installed, so the
    // list has it under its Windows name.
    EXPECT_EQ(f.ComboSchrift->currentText(), QStringLiteral("Courier New"));
    // Storing is enabled here because read-only mode is off. The read-only test below checks the
    // opposite case.
    EXPECT_TRUE(f.mniEinstellSichern->isEnabled());
}

// Each row writes four stored strings and reads back what the freshly opened form shows. The rows
// cover padded numbers, values above the margin limit, negatives, halves and non-numbers.
TEST_F(UeberweisungTest, StoredValuesAsTheOpeningReadsThem)
{
    struct Fall {
        const char* links;
        const char* oben;
        const char* form;
        const char* datum;
        int lr, ou;
        bool klassisch, laser, mitDatum;
        const char* bezLR;
        const char* bezOU;
    };
    // Worked rows: " 12" gives 12 mm, shown "1,2 cm"; "75" is held at the upper limit of 50. "-7"
    // gives 7 for the left margin but 0 for the top one. "2.5" becoming 2, as "1.5" does, shows
    // that halves round to the even neighbour. For the date key, " 0" and "x" uncheck the box
    // while "-1", "1" and "2" check it.
    const Fall faelle[] = {
        {" 12", " 7", "0", " 0", 12, 7, true, false, false, "Linker Rand = 1,2 cm", "Oberer Rand = 0,7 cm"},
        {"75", "75", "1", "x", 50, 50, false, true, false, "Linker Rand = 5,0 cm", "Oberer Rand = 5,0 cm"},
        {"-7", "-7", "0.5", "-1", 7, 0, true, false, true, "Linker Rand = 0,7 cm", "Oberer Rand = 0,0 cm"},
        // A kind of neither form (1.5 rounds to 2) is the laser form, as by default.
        {"1.5", "2.5", "1.5", "2", 2, 2, false, true, true, "Linker Rand = 0,2 cm", "Oberer Rand = 0,2 cm"},
        {"0", "0", "-1", "1", 0, 0, false, true, true, "Linker Rand = 0,0 cm", "Oberer Rand = 0,0 cm"},
    };
    for (const Fall& fall : faelle) {
        setzen("_KontoRandLinks", QString::fromUtf8(fall.links));
        setzen("_KontoRandOben", QString::fromUtf8(fall.oben));
        setzen("_BankForm", QString::fromUtf8(fall.form));
        setzen("_DruckeDatum", QString::fromUtf8(fall.datum));
        // A new form for every row, so each opening reads the keys written just before it.
        Überweisung f(m.get());
        SCOPED_TRACE(fall.links);
        EXPECT_EQ(f.laufRandLR->value(), fall.lr);
        EXPECT_EQ(f.laufRandOU->value(), fall.ou);
        EXPECT_EQ(f.optFormular[0]->isChecked(), fall.klassisch);
        EXPECT_EQ(f.optFormular[1]->isChecked(), fall.laser);
        EXPECT_EQ(f.strgPrintDate->isChecked(), fall.mitDatum);
        EXPECT_EQ(f.bezRandLR->text(), QString::fromUtf8(fall.bezLR));
        EXPECT_EQ(f.bezRandOU->text(), QString::fromUtf8(fall.bezOU));
    }
}

// Lists come from the multi-value keys, split at ";". A trailing ";" adds no empty entry, and a
// missing one still yields the last item. The current texts come from the single-value keys
// instead.
TEST_F(UeberweisungTest, ListsAndTextsComeFromTheSettings)
{
    // The currency list is written under an empty section. The stored currency "GBP" is shown as
    // the edit text even though it is not among the list's entries.
    IniSchreiben(QString(), QString(), QStringLiteral("Währungskürzel"), QStringLiteral("USD;EUR;"));
    setzen("_UeberweisWährung", QStringLiteral("GBP"));
    setzen("_AllKontoName", QStringLiteral("Anna;Bert;"));
    setzen("_AllKontoNr", QStringLiteral("111;222"));
    setzen("_KontoName", QStringLiteral("Carla"));
    setzen("_KontoNr", QStringLiteral("333"));
    setzen("_KontoBank", QStringLiteral("Sparkasse"));
    setzen("_KontoBLZ", QStringLiteral("37050198"));
    Überweisung f(m.get());
    EXPECT_EQ(eintraege(f.TxtWährung), (QStringList{"", "EUR", "USD"}));
    EXPECT_EQ(f.TxtWährung->currentText(), QStringLiteral("GBP"));
    EXPECT_EQ(eintraege(f.TxtAuftraggeberName), (QStringList{"Anna", "Bert"}));
    EXPECT_EQ(eintraege(f.TxtAuftraggeberKontoNr), (QStringList{"111", "222"}));
    EXPECT_EQ(f.TxtAuftraggeberName->currentText(), QStringLiteral("Carla"));
    EXPECT_EQ(f.TxtAuftraggeberKontoNr->currentText(), QStringLiteral("333"));
    EXPECT_EQ(f.TxtAuftraggeberBank->currentText(), QStringLiteral("Sparkasse"));
    EXPECT_EQ(f.TxtAuftraggeberBLZ->currentText(), QStringLiteral("37050198"));
}

// The stored font is matched by a part of its name, ignoring case. The test first picks a family
// that such a part can only name uniquely.
TEST_F(UeberweisungTest, StoredFontIsFoundByPartOfItsName)
{
    // A family whose name without its first letter is part of no family
    // before it, so that the part names it alone, whichever fonts the
    // machine has.
    QString gesucht;
    {
        Überweisung f(m.get());
        ASSERT_GT(f.ComboSchrift->count(), 1);
        // Walks the families from the last down to index 1. It keeps the first family whose tail,
        // the name without its first letter, is found at its own index, meaning no earlier family
        // contains that tail.
        for (int i = f.ComboSchrift->count() - 1; i > 0 && gesucht.isEmpty(); --i) {
            const QString name = f.ComboSchrift->itemText(i);
            if (name.size() > 1 && ListeSuchen(f.ComboSchrift, name.mid(1)) == i)
                gesucht = name;
        }
        ASSERT_FALSE(gesucht.isEmpty()) << "every family's tail is part of an earlier one";
    }
    // The tail is stored in upper case. The form therefore has to find the family by a part of its
    // name regardless of case.
    setzen("_UeberweisFont", gesucht.mid(1).toUpper());
    Überweisung f(m.get());
    EXPECT_EQ(f.ComboSchrift->currentText(), gesucht);
}

// Sets every stored field, then triggers storing and checks the written file line by line, in the
// order the keys are written.
TEST_F(UeberweisungTest, StoringWritesEveryKeyInItsOrder)
{
    Überweisung f(m.get());
    f.laufRandLR->setValue(12);
    f.laufRandOU->setValue(7);
    f.strgPrintDate->setChecked(false);
    f.optFormular[0]->setChecked(true);
    f.TxtWährung->setEditText(QStringLiteral("EUR"));
    f.TxtAuftraggeberName->setEditText(QStringLiteral("  Anna Alt "));
    f.TxtAuftraggeberKontoNr->setEditText(QStringLiteral(" 4711"));
    f.TxtAuftraggeberBank->setEditText(QStringLiteral("Bank "));
    f.TxtAuftraggeberBLZ->setEditText(QStringLiteral("100"));
    // Two entries are added to the name list, which is stored as "Alt;Älter;". The other payer
    // lists stay empty and are stored as empty strings.
    Liste(f.TxtAuftraggeberName)->hinzufuegen(QStringLiteral("Alt"));
    Liste(f.TxtAuftraggeberName)->hinzufuegen(QStringLiteral("Älter"));
    f.mniEinstellSichern->trigger();

    // The expected values show the storing rules. Margins and the date flag are written with a
    // leading blank (" 12", " 0"), but the form kind is not ("0"). Payer texts are trimmed, so "
    // Anna Alt " becomes "Anna Alt". A null value stands for the font combo's current text.
    const QList<std::pair<const char*, const char*>> erwartet = {
        {"_KontoRandLinks", " 12"}, {"_KontoRandOben", " 7"}, {"_DruckeDatum", " 0"},
        {"_BankForm", "0"},         {"_UeberweisWährung", "EUR"}, {"_KontoName", "Anna Alt"},
        {"_KontoNr", "4711"},       {"_KontoBank", "Bank"},   {"_KontoBLZ", "100"},
        {"_AllKontoName", "Alt;Älter;"}, {"_AllKontoNr", ""}, {"_AllKontoBank", ""},
        {"_AllKontoBLZ", ""},       {"_UeberweisFont", nullptr},
    };
    // In the file as written: numbers with their leading blank.
    const QString datei = plat::fromAnsi(lesen(win(QStringLiteral("DUVAZAZ.INI"))));
    // Starting at -1 lets the first key sit at offset 0. Requiring each offset to exceed the
    // previous one checks both that a line is present (indexOf gives -1 when it is missing) and
    // that the lines come in order.
    qsizetype vorher = -1;
    for (const auto& [suffix, w] : erwartet) {
        // Every line is the prefix "User_" plus the user name, the key suffix, "=", the value and
        // a carriage return, as the lines stand in the CRLF file.
        const QString zeile = QStringLiteral("User_Anna") + QString::fromUtf8(suffix) + QLatin1Char('=')
            + (w ? QString::fromUtf8(w) : f.ComboSchrift->currentText()) + QLatin1Char('\r');
        const qsizetype p = datei.indexOf(zeile);
        EXPECT_GT(p, vorher) << zeile.toStdString();
        vorher = p;
    }
    // The laser form is stored as 1, and read back so.
    f.optFormular[1]->setChecked(true);
    f.mniEinstellSichern->trigger();
    // The key is looked up with a lower-case user part and still found, so the settings lookup
    // ignores the case of key names.
    EXPECT_EQ(wert(QStringLiteral("User_anna_BankForm")), QStringLiteral("1"));
    // A new form reads back the stored margin, payer name and name list.
    Überweisung wieder(m.get());
    EXPECT_EQ(wieder.laufRandLR->value(), 12);
    EXPECT_EQ(wieder.TxtAuftraggeberName->currentText(), QStringLiteral("Anna Alt"));
    EXPECT_EQ(eintraege(wieder.TxtAuftraggeberName), (QStringList{"Alt", "Älter"}));
}

TEST_F(UeberweisungTest, ReadOnlyModeCannotStoreTheSettings)
{
    // NurLesen is the global read-only switch. Only storing is disabled, while printing and the
    // log stay available.
    NurLesen = 1;
    Überweisung f(m.get());
    EXPECT_FALSE(f.mniEinstellSichern->isEnabled());
    EXPECT_TRUE(f.mnuDrucken->isEnabled());
    EXPECT_TRUE(f.mnuProtokoll->isEnabled());
    // Reset by hand so later tests run writable. A failing EXPECT does not leave the test early,
    // so this line still runs.
    NurLesen = 0;
}

// Leaving the field puts an amount into its final form; a text that is no
// plain amount of money in the form's range is refused with a message and
// stays as typed, with the focus back in the field.
TEST_F(UeberweisungTest, AmountOnLeavingTheField)
{
    // Accepted inputs are evaluated as sums and shown with two decimals and a comma. For example
    // "10+2,5" gives 12.5, shown "12,50", and "0,5+1" gives "1,50". Points before groups of three
    // digits are read as thousands, so "1.000" gives "1000,00". A null output marks an input that
    // is refused.
    const std::pair<const char*, const char*> faelle[] = {
        {"10+2,5", "12,50"},
        {"12.5", "12,50"},
        {"7", "7,00"},
        {"0,5", "0,50"},
        {"0,5+1", "1,50"},
        {"0,00", "0,00"},
        {"(2+3)", "5,00"},
        {"", ""},
        // Thousands points, as a German amount is written.
        {"1.000,00", "1000,00"},
        {"1.000", "1000,00"},
        {"12.345.678,9", "12345678,90"},
        {"1.000,50+1", "1001,50"},
        {"0.500", "0,50"},
        {"999.999.999,99", "999999999,99"},
        // Refused: the evaluator leaves text unread or fails, a number
        // with an exponent, a sign below 0, more than the form holds.
        {"1,000,00", nullptr},
        {"1.000.00", nullptr},
        {"1e999", nullptr},
        {"1e308", nullptr},
        {"2E5", nullptr},
        {"-5", nullptr},
        {"5-10", nullptr},
        {"Miete", nullptr},
        {"5/0", nullptr},
        {"1000000*1000", nullptr},
        {"999999999999", nullptr},
        {"9999999^2", nullptr},
    };
    Überweisung f(m.get());
    for (const auto& [ein, aus] : faelle) {
        SCOPED_TRACE(ein);
        // Clears what was shown before, so each case checks only its own messages.
        skript.leeren();
        f.TxtBetrag->setText(QString::fromUtf8(ein));
        if (aus) {
            f.TxtBetrag_LostFocus();
            EXPECT_EQ(f.TxtBetrag->text(), QString::fromUtf8(aus));
            EXPECT_TRUE(skript.gezeigt().empty());
        } else {
            // An answer is queued before the call so the refusal message box gets an OK. The text
            // is then expected to stay exactly as typed.
            skript.meldung(plat::vbOK);
            f.TxtBetrag_LostFocus();
            EXPECT_EQ(f.TxtBetrag->text(), QString::fromUtf8(ein));
            EXPECT_EQ(skript.meldungen(),
                      QStringList{QStringLiteral("»") + QString::fromUtf8(ein)
                                  + QStringLiteral("« ist kein Betrag, den das Formular drucken kann.\r\n\r\nBitte "
                                                   "geben Sie einen Betrag von 0,00 bis 999.999.999,99 ein, zum Beispiel "
                                                   "1.000,00 oder 12,50+7,50.")});
        }
    }
}

// Each huge number from the helper goes into all four stored keys and, pasted, into the amount
// field. The expected table is read by position, so it needs one row for each value the helper
// returns.
TEST_F(UeberweisungTest, NumbersTooLargeToHoldInTheAmountAndTheStoredSettings)
{
    struct Soll {
        int lr, ou;
        bool klassisch, laser, mitDatum;
    };
    // Margins too large to hold are above 50; a word is 0. The form kind of
    // such a number is neither form: the laser form.
    const Soll soll[] = {
        {50, 50, false, true, false},
        {50, 0, false, true, false},
        {50, 50, false, true, true},
        {50, 50, false, true, false},
        {0, 0, true, false, false},
    };
    int i = 0;
    for (const QString& wert : testing_rz::grosseZahlen()) {
        SCOPED_TRACE(wert.left(12).toStdString());
        // The same value goes into both margins, the form kind and the date flag.
        for (const char* k : {"_KontoRandLinks", "_KontoRandOben", "_BankForm", "_DruckeDatum"})
            setzen(k, wert);
        Überweisung f(m.get());
        EXPECT_EQ(f.laufRandLR->value(), soll[i].lr);
        EXPECT_EQ(f.laufRandOU->value(), soll[i].ou);
        EXPECT_EQ(f.optFormular[0]->isChecked(), soll[i].klassisch);
        EXPECT_EQ(f.optFormular[1]->isChecked(), soll[i].laser);
        EXPECT_EQ(f.strgPrintDate->isChecked(), soll[i].mitDatum);
        ++i;

        // Pasted into the amount, then Tab: none of them is an amount the
        // form can take; each is refused once, quoting it whole (one longer
        // than the field at once, the field keeping what it held), and the
        // focus goes back.
        f.show();
        // The window must be active for the simulated keys to reach the focused field.
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.TxtBetrag->setFocus();
        f.TxtBetrag->clear();
        QGuiApplication::clipboard()->setText(wert);
        skript.meldung(plat::vbOK);
        // Ctrl+V swaps payer and payee here: Shift+Insert pastes.
        QTest::keyClick(f.TxtBetrag, Qt::Key_Insert, Qt::ShiftModifier);
        // Tab leaves the field, which is what triggers the amount check.
        QTest::keyClick(f.TxtBetrag, Qt::Key_Tab);
        ASSERT_EQ(skript.meldungen().size(), 1);
        EXPECT_TRUE(skript.meldungen()[0].startsWith(QStringLiteral("»") + wert + QStringLiteral("« ist kein Betrag")));
        // The focus may come back only after queued events have run, so the test waits for it for
        // up to ten seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.TxtBetrag->hasFocus(); }, 10000));
        // A value longer than the field's twelve places is refused as a whole paste, leaving the
        // field empty because it was cleared above. A shorter value stays as pasted.
        EXPECT_EQ(f.TxtBetrag->text(), wert.size() > 12 ? QString() : wert);
        skript.leeren();
        f.TxtBetrag->clear();
    }
    EXPECT_TRUE(skript.gezeigt().empty());
}

// While typing, points are kept and nothing is reformatted. Only leaving the field by Enter or Tab
// turns the text into its final form.
TEST_F(UeberweisungTest, TypedPointsStayAndLeavingTheFieldComputes)
{
    Überweisung f(m.get());
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.TxtBetrag->setFocus();
    QTest::keyClicks(f.TxtBetrag, QStringLiteral("1.000,00"));
    EXPECT_EQ(f.TxtBetrag->text(), QStringLiteral("1.000,00"));
    // Typing stops at twelve characters.
    QTest::keyClicks(f.TxtBetrag, QStringLiteral("0000000000"));
    EXPECT_EQ(f.TxtBetrag->text(), QStringLiteral("1.000,000000"));
    // "12.5+1" is 12.5 plus 1, which Enter turns into "13,50" while moving the focus to the first
    // purpose line.
    f.TxtBetrag->setText(QStringLiteral("12.5+1"));
    // Enter moves on, and leaving computes.
    QTest::keyClick(f.TxtBetrag, Qt::Key_Return);
    EXPECT_TRUE(f.TxtVerwendung1->hasFocus());
    EXPECT_EQ(f.TxtBetrag->text(), QStringLiteral("13,50"));
    f.TxtBetrag->setFocus();
    f.TxtBetrag->clear();
    QTest::keyClicks(f.TxtBetrag, QStringLiteral("1.000,00"));
    QTest::keyClick(f.TxtBetrag, Qt::Key_Tab);
    EXPECT_EQ(f.TxtBetrag->text(), QStringLiteral("1000,00"));
    EXPECT_TRUE(skript.gezeigt().empty());
}

// An amount longer than the field's twelve places is never cut into
// another number: pasted, a plain amount takes its two-decimal form, and
// anything else is refused quoting all of it; typed, the key that would
// make it no amount is refused the same way.
TEST_F(UeberweisungTest, ALongAmountIsRefusedAsTypedNeverCut)
{
    const QString nein = QStringLiteral("« ist kein Betrag, den das Formular drucken kann.\r\n\r\nBitte geben Sie "
                                        "einen Betrag von 0,00 bis 999.999.999,99 ein, zum Beispiel 1.000,00 oder "
                                        "12,50+7,50.");
    Überweisung f(m.get());
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Worked rows: pasting fourteen digits after "7" quotes the combined "712345678901234".
    // "999.999.999,99" has 14 characters but, pasted, becomes the 12-character "999999999,99".
    // Typing thirteen digits refuses the thirteenth key, leaving twelve digits. Typing
    // "1.000,0000000" silently stops at "1.000,000000", because that text is still an amount.
    struct Fall {
        const char* vorher;
        const char* eingabe;
        bool einfuegen;       // pasted, else typed key by key
        const char* danach;
        QStringList gemeldet;
    } const faelle[] = {
        {"", "12345678901234", true, "", {QStringLiteral("»12345678901234") + nein}},
        {"7", "12345678901234", true, "7", {QStringLiteral("»712345678901234") + nein}},
        {"", "999.999.999,99", true, "999999999,99", {}},
        {"", "1.000.000,00+5", true, "1000005,00", {}},
        {"", "1234567890123", false, "123456789012", {QStringLiteral("»1234567890123") + nein}},
        {"", "1.000,0000000", false, "1.000,000000", {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        skript.leeren();
        // One OK answer is queued per expected message, so the rows without a message queue none.
        for (int i = 0; i < fall.gemeldet.size(); ++i)
            skript.meldung(plat::vbOK);
        f.TxtBetrag->setFocus();
        f.TxtBetrag->setText(QString::fromUtf8(fall.vorher));
        // Moves the cursor to the end without selecting anything, so the paste or the typing
        // appends to the earlier text.
        f.TxtBetrag->end(false);
        if (fall.einfuegen) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(fall.eingabe));
            QTest::keyClick(f.TxtBetrag, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QTest::keyClicks(f.TxtBetrag, QString::fromUtf8(fall.eingabe));
        }
        EXPECT_EQ(skript.meldungen(), fall.gemeldet);
        EXPECT_EQ(f.TxtBetrag->text(), QString::fromUtf8(fall.danach));
    }
}

// Each pair gives where Enter is pressed and where the focus must end up. The currency box and the
// last two payer fields keep the focus instead of moving on.
TEST_F(UeberweisungTest, EnterMovesOnExceptInTheLastTwoPayerFields)
{
    Überweisung f(m.get());
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const std::pair<QWidget*, QWidget*> schritte[] = {
        {f.TxtEmpfängerName, f.TxtEmpfängerKontoNr},
        {f.TxtEmpfängerBank, f.TxtWährung},
        {f.TxtWährung, f.TxtWährung},
        {f.TxtVerwendung2, f.TxtAuftraggeberName},
        {f.TxtAuftraggeberKontoNr, f.TxtAuftraggeberBLZ},
        {f.TxtAuftraggeberBLZ, f.TxtAuftraggeberBLZ},
        {f.TxtAuftraggeberBank, f.TxtAuftraggeberBank},
    };
    for (const auto& [von, nach] : schritte) {
        von->setFocus();
        // Keys go to the actual focus widget, because a combo's focus may sit on its inner line
        // edit. The check below accepts that child as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget() == nach || nach->isAncestorOf(QApplication::focusWidget()), true)
            << von->objectName().toStdString();
    }
    // Enter neither files a payer text as an entry nor prints.
    EXPECT_EQ(f.TxtAuftraggeberBank->count(), 0);
    EXPECT_TRUE(druck.texte.empty());
    EXPECT_TRUE(f.isVisible());
}

// Text fields and the payer combo select all their text on getting the focus, but the amount field
// does not. processEvents lets the selection happen, since it may follow the focus event.
TEST_F(UeberweisungTest, GettingTheFocusSelectsTheWholeText)
{
    Überweisung f(m.get());
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.TxtVerwendung1->setText(QStringLiteral("Miete Mai"));
    f.TxtAuftraggeberName->setEditText(QStringLiteral("Anna"));
    f.TxtBetrag->setText(QStringLiteral("12,50"));
    f.TxtVerwendung1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.TxtVerwendung1->selectedText(), QStringLiteral("Miete Mai"));
    f.TxtAuftraggeberName->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.TxtAuftraggeberName->lineEdit()->selectedText(), QStringLiteral("Anna"));
    f.TxtBetrag->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.TxtBetrag->selectedText(), QString());
}

// Swapping exchanges only the four texts of payer and payee. The payer name combo keeps its entry
// list unchanged.
TEST_F(UeberweisungTest, SwappingPayerAndPayee)
{
    Überweisung f(m.get());
    f.TxtEmpfängerName->setText(QStringLiteral("Hans Meier"));
    f.TxtEmpfängerKontoNr->setText(QStringLiteral("123"));
    f.TxtEmpfängerBLZ->setText(QStringLiteral("100"));
    f.TxtEmpfängerBank->setText(QStringLiteral("Postbank"));
    f.TxtAuftraggeberName->setEditText(QStringLiteral("Anna Alt"));
    f.TxtAuftraggeberKontoNr->setEditText(QStringLiteral("456"));
    f.TxtAuftraggeberBLZ->setEditText(QStringLiteral("200"));
    f.TxtAuftraggeberBank->setEditText(QStringLiteral("Sparkasse"));
    Liste(f.TxtAuftraggeberName)->hinzufuegen(QStringLiteral("Alt"));

    f.mnuFlipEA->trigger();
    EXPECT_EQ(f.TxtEmpfängerName->text(), QStringLiteral("Anna Alt"));
    EXPECT_EQ(f.TxtEmpfängerKontoNr->text(), QStringLiteral("456"));
    EXPECT_EQ(f.TxtEmpfängerBLZ->text(), QStringLiteral("200"));
    EXPECT_EQ(f.TxtEmpfängerBank->text(), QStringLiteral("Sparkasse"));
    EXPECT_EQ(f.TxtAuftraggeberName->currentText(), QStringLiteral("Hans Meier"));
    EXPECT_EQ(f.TxtAuftraggeberKontoNr->currentText(), QStringLiteral("123"));
    EXPECT_EQ(f.TxtAuftraggeberBLZ->currentText(), QStringLiteral("100"));
    EXPECT_EQ(f.TxtAuftraggeberBank->currentText(), QStringLiteral("Postbank"));
    EXPECT_EQ(eintraege(f.TxtAuftraggeberName), QStringList{"Alt"});

    // Back again restores everything, but a payer text longer than the
    // payee box arrives cut.
    f.mnuFlipEA->trigger();
    EXPECT_EQ(f.TxtEmpfängerName->text(), QStringLiteral("Hans Meier"));
    EXPECT_EQ(f.TxtAuftraggeberName->currentText(), QStringLiteral("Anna Alt"));
    // A sixteen-character account number survives two swaps only as its first ten characters,
    // "DE12345678". This shows that the payee account field holds ten characters.
    f.TxtAuftraggeberKontoNr->setEditText(QStringLiteral("DE12345678901234"));
    f.mnuFlipEA->trigger();
    f.mnuFlipEA->trigger();
    EXPECT_EQ(f.TxtAuftraggeberKontoNr->currentText(), QStringLiteral("DE12345678"));
}

// The clipboard holds text before the form opens, yet Ctrl+V in the payee name swaps payer and
// payee instead of inserting that text.
TEST_F(UeberweisungTest, CtrlVSwapsInsteadOfPasting)
{
    QApplication::clipboard()->setText(QStringLiteral("EINGEFÜGT"));
    Überweisung f(m.get());
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.TxtEmpfängerName->setText(QStringLiteral("Hans"));
    f.TxtAuftraggeberName->setEditText(QStringLiteral("Anna"));
    f.TxtEmpfängerName->setFocus();
    QTest::keyClick(f.TxtEmpfängerName, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.TxtEmpfängerName->text(), QStringLiteral("Anna"));
    EXPECT_EQ(f.TxtAuftraggeberName->currentText(), QStringLiteral("Hans"));
}

TEST_F(UeberweisungTest, BackEscAndTheCloseBoxOnlyHide)
{
    // A fresh form for each of the four ways out, so one way's hiding cannot affect the next.
    for (int weg = 0; weg < 4; ++weg) {
        Überweisung f(m.get());
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        switch (weg) {
        case 0: f.befZurück->click(); break;
        case 1: f.mnuEnde->trigger(); break;
        case 2: QTest::keyClick(&f, Qt::Key_Escape); break;
        case 3: f.close(); break;
        }
        EXPECT_FALSE(f.isVisible()) << weg;
    }
}

TEST_F(UeberweisungTest, PrinterLabelRunsThePrinterSetup)
{
    Überweisung f(m.get());
    // The queued printer is what the setup dialog chooses, and the label then shows it. A queued
    // nullopt answers a later run without a choice, and the label keeps the last printer.
    skript.druckerWahl(QStringLiteral("Laser im Flur"));
    QTest::mouseClick(f.bezDrucker, Qt::LeftButton);
    EXPECT_EQ(f.bezDrucker->text(), QStringLiteral("Drucker: Laser im Flur"));
    skript.druckerWahl(std::nullopt);
    f.mnuDruckerEinrichten->trigger();
    EXPECT_EQ(f.bezDrucker->text(), QStringLiteral("Drucker: Laser im Flur"));
    // Every queued answer was used, so both the label click and the menu item ran the setup.
    EXPECT_TRUE(skript.alleVerbraucht());
}

// A single loaded card is turned into the payee of a modal form. The test checks the built name,
// the shortened account number, the bank and the note, and that the form is gone afterwards.
TEST_F(UeberweisungTest, TheCardBecomesThePayee)
{
    struct Fall {
        const char* vorname;
        const char* nachname;
        const char* name;
    };
    // Worked names: first name, blank, last name, then trimmed. " Hans " and "Meier " give " Hans
    // Meier ", kept as "Hans  Meier". The long name is cut to 27 characters, ending at "von O".
    const Fall faelle[] = {
        {"Hans", "Meier", "Hans Meier"},
        {"", "Meier", "Meier"},
        {" Hans ", "Meier ", "Hans  Meier"},
        {"Maximiliane-Henriette", "von Oberhausen", "Maximiliane-Henriette von O"},
    };
    for (const Fall& fall : faelle) {
        AdressFelder k;
        k[0] = QStringLiteral("R");
        k[1] = QString::fromUtf8(fall.nachname);
        k[2] = QString::fromUtf8(fall.vorname);
        k[10] = QStringLiteral("Kundennummer 4711");
        // Eleven digits arrive as ten, "1234567890", which matches the ten places of the payee
        // account field.
        k[17] = QStringLiteral("12345678901");
        k[18] = QStringLiteral("37050198");
        k[19] = QStringLiteral("Sparkasse KölnBonn");
        laden({SatzBilden(k)});
        QStringList gesehen;
        // A zero-delay timer runs once the modal form's own event loop is going. It reads the
        // fields and clicks Back, because otherwise showing the form would block.
        QTimer::singleShot(0, [&gesehen] {
            auto* f = dynamic_cast<Überweisung*>(QApplication::activeModalWidget());
            if (!f) {
                ADD_FAILURE() << "no modal window";
                return;
            }
            gesehen << f->TxtEmpfängerName->text() << f->TxtEmpfängerKontoNr->text() << f->TxtEmpfängerBLZ->text()
                    << f->TxtEmpfängerBank->text() << f->TxtVerwendung1->text()
                    << f->TxtAuftraggeberName->currentText();
            f->befZurück->click();
        });
        // Routes the program window's menu handler to the real click handler for this call. It is
        // cleared afterwards so later tests see no handler.
        programmFenster().mnuPrnÜberweisung = [](KartenFenster& main) { mnuPrnÜberweisung_Click(main); };
        EXPECT_TRUE(fensterZeigen(&ProgrammFenster::mnuPrnÜberweisung, *m));
        programmFenster().mnuPrnÜberweisung = nullptr;
        EXPECT_EQ(gesehen, (QStringList{QString::fromUtf8(fall.name), "1234567890", "37050198",
                                        "Sparkasse KölnBonn", "Kundennummer 4711", "Anna"}));
        // Unloaded afterwards.
        for (QDialog* d : m->findChildren<QDialog*>())
            EXPECT_NE(d->objectName(), QStringLiteral("Überweisung"));
    }
}
