// Numbers the meter cannot hold, typed into its minutes field or stored in
// the tariff and register files: each reads by its field's rule, and the
// window goes on. The typing goes through real key events, so a failure
// that escaped a handler would show as an error report the test did not
// expect.
#include "meter_fixture.h"
#include "platform/runtime.h"
#include "support/zahlfaelle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QtTest/QTest>

namespace {

using testing_rz::grosseZahlen;

class MeterZahlen : public MeterTest {
protected:
    Quandel& aktivLaden()
    {
        Quandel& q = laden();
        q.show();
        QApplication::setActiveWindow(&q);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&q));
        return q;
    }
    static void tippen(Quandel& q, const QString& text)
    {
        q.txtZeit->setFocus();
        q.txtZeit->selectAll();
        QTest::keyClick(q.txtZeit, Qt::Key_Delete);
        QTest::keyClicks(q.txtZeit, text);
    }
};

} // namespace

TEST_F(MeterZahlen, MinutesTypedCountAsNoneWhenTheyCannotBeHeld)
{
    Quandel& q = aktivLaden();
    for (const QString& wert : grosseZahlen()) {
        SCOPED_TRACE(wert.left(12).toStdString());
        tippen(q, wert);
        // 400 digits stop at the field's ten: a real number of minutes.
        if (wert.size() == 400)
            EXPECT_NE(q.txtPreis->text(), QStringLiteral("0.00"));
        else
            EXPECT_EQ(q.txtPreis->text(), QStringLiteral("0.00"));
        // The stopwatch starts from none of them.
        QTest::mouseClick(q.strgMessung, Qt::LeftButton);
        ASSERT_TRUE(q.strgMessung->isChecked());
        if (wert.size() != 400) {
            q.ZeitMessung_Timer();
            EXPECT_EQ(q.txtZeit->text(), QStringLiteral("0,00"));
        }
        QTest::mouseClick(q.strgMessung, Qt::LeftButton);
        // Enter evaluates the field as a formula ("E" is Euler's number
        // there), and the charge follows the result.
        tippen(q, wert);
        QTest::keyClick(q.txtZeit, Qt::Key_Return);
        EXPECT_NE(q.txtZeit->text(), wert);
        EXPECT_EQ(q.Panel(QStringLiteral("Status"))->text(),
                  q.txtPreis->text() + QStringLiteral(" DM - ") + q.txtZeit->text() + QStringLiteral(" Min"));
        // Booking what the field holds (F5): no minutes beyond the meter's
        // precision reach the month.
        tippen(q, wert);
        QTest::keyClick(&q, Qt::Key_F5);
        const double sekunden = rt::Val(reg(QStringLiteral("!_Sek_Voice_26-12")));
        EXPECT_LT(sekunden, 1e13);
        EXPECT_EQ(q.txtZeit->text(), QString());
    }
    EXPECT_EQ(skript.gezeigt().size(), 0u);
}

TEST_F(MeterZahlen, TariffFileValuesThatCannotBeHeld)
{
    // Zone of a prefix: one too large is above 10 (City); a word is 0 (none).
    const int zonen[] = {0, 0, 0, 0, -1};
    // The coin step: one too large is never reached.
    const bool muenze[] = {false, true, false, false, true};
    schreiben(prog(QStringLiteral("geld.wav")), "RIFF");
    int i = 0;
    for (const QString& wert : grosseZahlen()) {
        SCOPED_TRACE(wert.left(12).toStdString());
        tarifSetzen("Zonen", "0221", wert.toUtf8().constData());
        tarifSetzen("Sonder", "0190", (wert + QStringLiteral(";5;Ansage")).toUtf8().constData());
        tarifSetzen("Sonder", "0191", (QStringLiteral("5;") + wert + QStringLiteral(";Ansage")).toUtf8().constData());
        tarifSetzen("Allgemein", "MünzeBeiDM", wert.toUtf8().constData());
        LetzteMuenze = 0;
        Quandel& q = aktivLaden();
        toene.ereignisse.clear();

        skript.eingabe(QStringLiteral("0221 12345"));
        QTest::keyClick(&q, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(zone(q), zonen[i]);
        // The same number handed over is looked up after the next paint.
        QTest::mouseClick(q.optZone[3], Qt::LeftButton);
        q.txtSucheTZ->setText(QStringLiteral("0221 12345"));
        q.update();
        for (int n = 0; n < 100 && !q.txtSucheTZ->text().isEmpty(); ++n)
            QTest::qWait(10);
        EXPECT_EQ(zone(q), zonen[i] < 0 ? 3 : zonen[i]);

        // A special prefix whose unit length cannot be held has no rate in
        // the band that reads it (band 1 at 10:30 reads the first number).
        skript.eingabe(QStringLiteral("0190 123"));
        QTest::keyClick(&q, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(zone(q), 10);
        tippen(q, QStringLiteral("3"));
        EXPECT_EQ(q.txtPreis->text(), QStringLiteral("0.00"));
        QTest::mouseClick(q.optZeit[0], Qt::LeftButton);  // band 0 reads the second: 5 s
        EXPECT_EQ(q.txtPreis->text(), QStringLiteral("4,44"));
        skript.eingabe(QStringLiteral("0191 123"));
        QTest::keyClick(&q, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(q.txtPreis->text(), QStringLiteral("0.00"));
        EXPECT_EQ(q.Panel(QStringLiteral("Status"))->text(), QStringLiteral("0.00 DM - 3 Min"));

        QTest::mouseClick(q.optZone[1], Qt::LeftButton);
        EXPECT_EQ(toene.ereignisse.filter(QStringLiteral("geld.wav")).isEmpty(), !muenze[i]);
        QuandelEntladen();
        ++i;
    }
    EXPECT_TRUE(skript.alleVerbraucht());
}

TEST_F(MeterZahlen, UnitPriceAndRegistersThatCannotBeHeld)
{
    const QString a = QStringLiteral("TeleGebühr");
    for (const QString& wert : grosseZahlen()) {
        SCOPED_TRACE(wert.left(12).toStdString());
        const bool gross = wert == QLatin1String("1e308");
        tarifSetzen("Allgemein", "DMproTakt", wert.toUtf8().constData());
        for (const char* k : {"RegVal0", "!_Voice_26-12", "!_Sek_Voice_26-12", "RegMemo"})
            IniSchreiben(register_(), a, QString::fromUtf8(k), wert);
        Quandel& q = aktivLaden();
        // A price that does not fit the meter's single precision is none.
        EXPECT_EQ(q.DMproTakt, 0.0f);
        EXPECT_EQ(q.mnuRegSav[0]->text().startsWith(QStringLiteral("Voice - 1000")), gross)
            << q.mnuRegSav[0]->text().left(30).toStdString();
        EXPECT_EQ(q.mnuRegMemo->isChecked(), gross);

        tippen(q, QStringLiteral("3"));
        QTest::keyClick(&q, Qt::Key_F5);
        EXPECT_EQ(reg(QStringLiteral("RegVal0")), gross ? QStringLiteral("1E+308") : QStringLiteral("0"));
        EXPECT_EQ(reg(QStringLiteral("!_Sek_Voice_26-12")), gross ? QStringLiteral("1E+308") : QStringLiteral("180"));

        skript.meldung(plat::vbOK);
        skript.meldung(plat::vbOK);
        QTest::keyClick(&q, Qt::Key_A, Qt::ControlModifier);
        q.Toolbar_ButtonClick(QStringLiteral("InfoZeit"));
        ASSERT_EQ(skript.gezeigt().size(), 2u);
        EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Telefon-Kosten"));
        EXPECT_TRUE(skript.gezeigt()[1].text.contains(gross ? QStringLiteral("Std - Voice") : QStringLiteral("00,1 Std - Voice")));
        skript.leeren();
        EXPECT_TRUE(q.close());
        QuandelEntladen();
    }
}
