// The meter's charge: unit lengths, the information line, zones and special
// prefixes from the tariff file, day type and bands from the calendar.
#include "callmeter/tarif.h"
#include "meter_fixture.h"
#include "support/testzufall.h"

#include "platform/farben.h"
#include "platform/runtime.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include <cmath>
#include <map>

// Each case gives zone, day type, band, the special-prefix value and the expected seconds per
// unit, where 0 means no rate. In zone 10 the length comes from the prefix value: with
// "60;120;Dienst", bands 1 and 2 take 60 and bands 0 and 4 take 120. A lone "30" serves bands 1
// and 3, and an empty value gives 0.
TEST(Tarif, UnitLengthsByZoneDayTypeAndBand)
{
    struct Fall {
        int zone, tag, band;
        const char* sonder;
        float sekunden;
    } faelle[] = {
        {0, 0, 0, "", 150},  {0, 0, 1, "", 90},   {0, 0, 4, "", 240},  {1, 0, 1, "", 26},
        {2, 0, 2, "", 13.5f}, {3, 0, 5, "", 120}, {0, 1, 0, "", 150},  {0, 1, 4, "", 240},
        // National zones have no rate in the weekend's other bands.
        {0, 1, 1, "", 0},    {3, 1, 5, "", 0},
        {4, 0, 0, "", 9},    {4, 0, 1, "", 7.2f}, {4, 0, 2, "", 7.2f}, {4, 1, 1, "", 9},
        {6, 0, 1, "", 5},    {6, 1, 2, "", 5.46f}, {9, 1, 5, "", 2.31f},
        {10, 0, 1, "60;120;Dienst", 60}, {10, 1, 2, "60;120;Dienst", 60},
        {10, 0, 0, "60;120;Dienst", 120}, {10, 1, 4, "60;120;Dienst", 120},
        {10, 0, 1, "30", 30}, {10, 0, 3, "30", 30}, {10, 0, 1, "", 0},
    };
    // EXPECT_EQ compares the floats exactly, so entries such as 13.5f and 7.2f must equal what
    // Taktlaenge returns bit for bit. The streamed zone/day/band pair names the failing row.
    for (const Fall& f : faelle)
        EXPECT_EQ(Taktlaenge(f.zone, f.tag, f.band, QString::fromUtf8(f.sonder)), f.sekunden)
            << f.zone << "/" << f.tag << "/" << f.band;
}

TEST(Tarif, BandsByHour)
{
    // Every boundary hour belongs to the band that begins at it: 5 opens
    // "Freizeit" on both day types, 2 opens "Nacht" on weekdays.
    const int werktag[24] = {4, 4, 5, 5, 5, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    // Weekends know only two bands, 4 from 21 to 4:59 and 0 from 5 to 20:59. Weekdays split the
    // day into six: 4, 5 (2–4), 0 (5–8), 1 (9–11), 2 (12–17), 3 (18–20) and 4 again from 21.
    const int wochenende[24] = {4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4};
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(BandNachStunde(h, false), werktag[h]) << h;
        EXPECT_EQ(BandNachStunde(h, true), wochenende[h]) << h;
    }
}

TEST(Tarif, RedOfTheBands)
{
    // Rows are zones 0 to 3 and columns are bands 0 to 5. Band 5 has no red in any zone, and band
    // 4 has none in zone 0.
    const int werktag[4][6] = {
        {153, 255, 255, 153, 0, 0}, {199, 250, 239, 199, 159, 0}, {231, 255, 250, 231, 212, 0}, {236, 255, 253, 236, 224, 0}};
    const int wochenende[4][2] = {{153, 0}, {199, 159}, {231, 212}, {236, 224}};
    for (int z = 0; z < 4; ++z) {
        for (int b = 0; b < 6; ++b)
            EXPECT_EQ(BandRot(z, 0, b), werktag[z][b]) << z << "/" << b;
        EXPECT_EQ(BandRot(z, 1, 0), wochenende[z][0]);
        EXPECT_EQ(BandRot(z, 1, 4), wochenende[z][1]);
        // On weekends only bands 0 and 4 carry a colour; band 2 there gives 0.
        EXPECT_EQ(BandRot(z, 1, 2), 0);
    }
    // Zones outside 0 to 3, on either side, get no red.
    EXPECT_EQ(BandRot(4, 0, 1), 0);
    EXPECT_EQ(BandRot(-1, 0, 1), 0);
}

TEST_F(MeterTest, ChargeIsOneUnitMoreThanTheCompletedUnits)
{
    Quandel& q = laden();  // Tuesday 10:30: weekday, band 1
    // Band 0 is chosen by hand, so a unit is 150 s (2.5 min). The information line below confirms
    // this.
    q.optZeit[0]->setChecked(true);
    struct Fall {
        const char* minuten;
        const char* preis;
    } faelle[] = {
        {"0.01", "0,12"}, {"2.5", "0,24"}, {"2,5", "0,24"}, {"2.49", "0,12"}, {"", "0.00"}, {"abc", "0.00"}, {"10", "0,60"},
    };
    for (const Fall& f : faelle) {
        q.txtZeit->setText(QString::fromUtf8(f.minuten));
        EXPECT_EQ(q.txtPreis->text(), QString::fromUtf8(f.preis)) << f.minuten;
    }
    q.txtZeit->setText(QStringLiteral("2.5"));
    // The status panel repeats the minutes exactly as typed, while the window title stays the
    // program name while the window is not minimised.
    EXPECT_EQ(q.Panel(QStringLiteral("Status"))->text(), QStringLiteral("0,24 DM - 2.5 Min"));
    EXPECT_EQ(q.bezGebInfo->text(), QStringLiteral("0,12 DM / 2,5 Min\nCity/Nah, bis 20 Km"));
    EXPECT_EQ(q.windowTitle(), QStringLiteral("Telefon-Gebühren"));
}

TEST_F(MeterTest, InformationLineInSecondsOrWithoutRate)
{
    Quandel& q = laden();
    q.optZone[4]->setChecked(true);
    // Units shorter than a minute are shown in seconds with one decimal: 7.2 s in band 1, then 9.0
    // s after switching to band 0.
    EXPECT_EQ(q.bezGebInfo->text(), QStringLiteral("0,12 DM / 7,2 Sek\nEuro 1"));
    q.optZeit[0]->setChecked(true);
    EXPECT_EQ(q.bezGebInfo->text(), QStringLiteral("0,12 DM / 9,0 Sek\nEuro 1"));
    // The minutes field is still empty, so no charge shows yet.
    EXPECT_EQ(q.txtPreis->text(), QStringLiteral("0.00"));

    // Zone 10 with no special prefix known: the search asks, is cancelled.
    skript.eingabe(std::nullopt);
    // Choosing zone 10 starts the prefix search, which the scripted cancel answers.
    q.optZone[10]->setChecked(true);
    // Without a prefix value the unit length is 0, so the line reads 0,0 Minuten and a 3-minute
    // call still costs nothing.
    EXPECT_EQ(q.bezGebInfo->text(), QStringLiteral("0,00 DM / 0,0 Minuten\nSondervorwahl"));
    q.txtZeit->setText(QStringLiteral("3"));
    EXPECT_EQ(q.txtPreis->text(), QStringLiteral("0.00"));
}

TEST_F(MeterTest, MinimisedWindowShowsTheChargeInItsCaption)
{
    Quandel& q = laden();
    q.setWindowState(Qt::WindowMinimized);
    q.txtZeit->setText(QStringLiteral("1"));
    // While minimised, the caption shows the charge and minutes in place of the title.
    EXPECT_EQ(q.windowTitle(), QStringLiteral("0,12 DM - 1 Min"));
    q.setWindowState(Qt::WindowNoState);
    // After the restore, the title returns once the charge is computed again.
    q.KostenBerechnen();
    EXPECT_EQ(q.windowTitle(), QStringLiteral("Telefon-Gebühren"));
}

TEST_F(MeterTest, CoinSoundsEachTimeTheChargeGrewByTheStep)
{
    // A stub sound file in the program folder gives the coin sound something to play.
    schreiben(prog(QStringLiteral("geld.wav")), "RIFF");
    Quandel& q = laden();
    q.optZeit[0]->setChecked(true);  // 150 s a unit
    toene.ereignisse.clear();
    QStringList bei;
    for (int einheiten = 1; einheiten <= 20; ++einheiten) {
        const int vorher = int(toene.ereignisse.size());
        // Each step sets 0.1 min past (einheiten − 1) whole units, so the charge is einheiten ×
        // 0,12, for example 2.6 min for 2 units.
        q.txtZeit->setText(rt::Format((einheiten - 1) * 2.5 + 0.1, QStringLiteral("0.00")));
        if (toene.ereignisse.size() > vorher)
            bei << q.txtPreis->text();
    }
    // The sound plays only at 9 units (1,08) and 18 units (2,16), each time the charge has risen
    // by 1,08 since the last sound.
    EXPECT_EQ(bei, QStringList({QStringLiteral("1,08"), QStringLiteral("2,16")}));
    EXPECT_TRUE(toene.ereignisse.last().endsWith(QStringLiteral("/geld.wav")));

    // The remembered amount outlives the window: a new call sounds only past it.
    QuandelEntladen();
    Quandel& neu = laden();
    neu.optZeit[0]->setChecked(true);
    toene.ereignisse.clear();
    // 1800 s / 150 gives 12 completed units, 13 charged, which stays below the remembered 2,16 +
    // 1,08.
    neu.txtZeit->setText(QStringLiteral("30"));  // 1,56
    EXPECT_TRUE(toene.ereignisse.isEmpty());
    // 3840 s / 150 = 25.6, so 26 units (3,12), still short of 3,24.
    neu.txtZeit->setText(QStringLiteral("64"));  // 3,12
    EXPECT_TRUE(toene.ereignisse.isEmpty());
    // 3900 s / 150 = 26 completed units, 27 charged (3,24), which reaches the step, so one sound
    // plays.
    neu.txtZeit->setText(QStringLiteral("65"));  // 3,24
    EXPECT_EQ(toene.ereignisse.size(), 1);
}

TEST_F(MeterTest, ZoneFoundByLongestPrefix)
{
    tarifSetzen("Zonen", "0", "4");
    tarifSetzen("Zonen", "030", "2");
    tarifSetzen("Zonen", "00", "5");
    tarifSetzen("Zonen", "099", "99");
    // A blank value is passed over, so "0981" keeps zone 4 from the prefix "0" (button 3).
    tarifSetzen("Zonen", "098", "  ");
    // 2.5 rounds to 2 for "09712", giving button 1.
    tarifSetzen("Zonen", "0971", "2.5");
    // Far beyond a whole number's range: City, and the look-up goes on.
    tarifSetzen("Zonen", "0988", "1e12");
    // Negative and out-of-range values such as 99 and -3 fall back to City, button 0.
    tarifSetzen("Zonen", "0977", "-3");
    // This two-digit special prefix is ignored, so "0123" takes zone 4 (button 3) from "0".
    tarifSetzen("Sonder", "01", "1;2;zu kurz");
    Quandel& q = laden();
    struct Fall {
        const char* nummer;
        int zone;
    } faelle[] = {
        {"030 / 12-34", 1}, {"0301234", 1}, {"089 555", 3}, {"0044 20", 4}, {"0991", 0},
        {"0981", 3}, {"09712", 1}, {"555", 0}, {"0123", 3}, {"09881", 0}, {"0977", 0},
    };
    for (const Fall& f : faelle) {
        QString nummer = QString::fromUtf8(f.nummer);
        q.TarifzoneSuchen(nummer);
        // zone(q) is the button index, one less than the value in the file: "00" = 5 becomes 4.
        EXPECT_EQ(zone(q), f.zone) << f.nummer;
        // The look-up rewrites its argument in place to the digits alone.
        EXPECT_EQ(nummer, QString::fromUtf8(f.nummer).remove(QRegularExpression(QStringLiteral("[^0-9]"))));
    }
    // A number without digits changes nothing.
    q.optZone[3]->setChecked(true);
    QString leer = QStringLiteral("- /");
    // With no digits left, the zone chosen before stays.
    q.TarifzoneSuchen(leer);
    EXPECT_EQ(zone(q), 3);
}

TEST_F(MeterTest, ZoneZeroClearsCity)
{
    // A value of 0 selects no zone button at all, so zone(q) is -1.
    tarifSetzen("Zonen", "07", "0");
    Quandel& q = laden();
    QString n = QStringLiteral("0711");
    q.TarifzoneSuchen(n);
    EXPECT_EQ(zone(q), -1);
    q.txtZeit->setText(QStringLiteral("5"));
    EXPECT_EQ(q.txtPreis->text(), QStringLiteral("0.00"));
    // Without a zone there is no rate, so the charge and the unit length are both zero.
    EXPECT_TRUE(q.bezGebInfo->text().startsWith(QStringLiteral("0,00 DM / 0,0 Minuten")));
}

TEST_F(MeterTest, SpecialPrefixTakesZoneTen)
{
    tarifSetzen("Zonen", "0", "4");
    tarifSetzen("Sonder", "0190", "12; 60 ;  Hotline  ");
    tarifSetzen("Sonder", "01905", "6;20;Teurer");
    Quandel& q = laden();
    // Form_Paint looks up whatever the search field holds and then empties it.
    q.txtSucheTZ->setText(QStringLiteral("0190-12 3"));
    q.Form_Paint();
    EXPECT_EQ(q.txtSucheTZ->text(), QString());
    EXPECT_EQ(zone(q), 10);
    EXPECT_EQ(q.optZone[10]->text(), QStringLiteral("Sondervorwahl, 0190123"));
    // The tooltip is the trimmed third field. The memo keeps the inner spaces of the value and
    // only loses its trailing ones.
    EXPECT_EQ(q.optZone[10]->toolTip(), QStringLiteral("Hotline"));
    EXPECT_EQ(q.bezMemo10->text(), QStringLiteral("12; 60 ;  Hotline"));
    q.txtZeit->setText(QStringLiteral("1"));  // band 1: 12 s a unit
    // 60 s at 12 s a unit is 5 completed units, 6 charged: 0,72.
    EXPECT_EQ(q.txtPreis->text(), QStringLiteral("0,72"));

    // A later paint finds nothing to look up.
    q.Form_Paint();
    EXPECT_EQ(zone(q), 10);

    QString laenger = QStringLiteral("019051");
    // "01905" is longer than "0190" and wins, bringing its own name.
    q.TarifzoneSuchen(laenger);
    EXPECT_EQ(q.optZone[10]->toolTip(), QStringLiteral("Teurer"));

    // Another zone ends the special prefix.
    q.optZone[1]->setChecked(true);
    EXPECT_EQ(q.bezMemo10->text(), QString());
    EXPECT_EQ(q.optZone[10]->text(), QStringLiteral("Sondervorwahl"));
    EXPECT_EQ(q.optZone[10]->toolTip(), QString());
}

TEST_F(MeterTest, SpecialPrefixWithoutSemicolonAsksForANumber)
{
    tarifSetzen("Sonder", "0800", "30");
    tarifSetzen("Sonder", "0900", "30;40");
    Quandel& q = laden();
    QString n = QStringLiteral("0900 1");
    // "30;40" has no third field, so no name ends up in the tooltip.
    q.TarifzoneSuchen(n);
    EXPECT_EQ(q.optZone[10]->toolTip(), QString());
    q.optZone[0]->setChecked(true);

    skript.eingabe(std::nullopt);
    n = QStringLiteral("08001");
    q.TarifzoneSuchen(n);
    // Only the value without any semicolon raises the input box, which is cancelled here, yet zone
    // 10 stays chosen.
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Suche Tarifzone"));
    EXPECT_EQ(zone(q), 10);
    q.txtZeit->setText(QStringLiteral("1"));
    // 60 s at 30 s a unit is 2 completed units, 3 charged: 0,36.
    EXPECT_EQ(q.txtPreis->text(), QStringLiteral("0,36"));  // 30 s in both bands
}

TEST_F(MeterTest, SearchCommandLooksUpTheAnswer)
{
    tarifSetzen("Zonen", "06", "3");
    Quandel& q = laden();
    skript.eingabe(QStringLiteral("069 / 1"));
    // The answer "069 / 1" reduces to digits and matches "06", whose value 3 is button 2.
    q.mnuSucheTZ->trigger();
    EXPECT_EQ(zone(q), 2);
    // An empty answer leaves the zone as it was.
    skript.eingabe(QString());
    q.mnuSucheTZ_Click();
    EXPECT_EQ(zone(q), 2);
    EXPECT_EQ(skript.gezeigt()[0].text,
              QStringLiteral("Geben Sie bitte die Telefonnummer oder einen Teil der Vorwahlnummer ein."));
}

TEST_F(MeterTest, DayTypeAndBandFromCalendarAndClock)
{
    // Holidays are keyed day.month, so 3 October counts in any year.
    schreiben(prog(QStringLiteral("Feiertag.Ini")), "[Feiertage]\r\n03.10=Tag der Einheit\r\n");
    struct Fall {
        QDateTime zeit;
        int tag, band;
    } faelle[] = {
        {QDateTime(QDate(2026, 12, 8), QTime(5, 30)), 0, 0},    // Tuesday
        {QDateTime(QDate(2026, 12, 8), QTime(4, 59)), 0, 5},
        {QDateTime(QDate(2026, 12, 8), QTime(2, 0)), 0, 5},
        {QDateTime(QDate(2026, 12, 12), QTime(5, 30)), 1, 0},   // Saturday
        {QDateTime(QDate(2026, 12, 12), QTime(4, 59)), 1, 4},
        {QDateTime(QDate(2026, 12, 8), QTime(9, 0)), 0, 1},
        {QDateTime(QDate(2026, 12, 8), QTime(21, 0)), 0, 4},
        {QDateTime(QDate(2026, 12, 13), QTime(21, 0)), 1, 4},
        {QDateTime(QDate(2026, 12, 8), QTime(18, 0)), 0, 3},
        {QDateTime(QDate(2026, 12, 24), QTime(10, 0)), 1, 0},   // Thursday
        {QDateTime(QDate(2025, 12, 31), QTime(10, 0)), 1, 0},   // Wednesday
        {QDateTime(QDate(2029, 10, 3), QTime(10, 0)), 1, 0},    // Wednesday, holiday
        {QDateTime(QDate(2029, 10, 4), QTime(10, 0)), 0, 1},
    };
    for (const Fall& f : faelle) {
        Quandel& q = laden(f.zeit);
        EXPECT_EQ(tag(q), f.tag) << f.zeit.toString().toStdString();
        EXPECT_EQ(band(q), f.band) << f.zeit.toString().toStdString();
        // Each case loads a fresh window at its own time, so the previous one must be unloaded
        // first.
        QuandelEntladen();
    }
}

// The band chosen from the clock, hour by hour on both day types, lies
// within the hours its own caption names ("Nacht, 2-5": 2:00 to 4:59).
TEST_F(MeterTest, BandFromTheClockMatchesItsCaption)
{
    Quandel& q = laden();
    const QRegularExpression stunden(QStringLiteral(", (\\d+)-(\\d+)$"));
    for (int wochenende : {0, 1}) {
        q.optTag[wochenende]->setChecked(true);
        for (int h = 0; h < 24; ++h) {
            // The clock is set to half past each hour before the band is chosen again from it.
            plat::uhrStellen(QDateTime(QDate(2026, 12, 8), QTime(h, 30)), 3600000);
            q.TarifzeitSetzen(QStringLiteral("Zeit"));
            const int b = band(q);
            ASSERT_GE(b, 0) << h;
            EXPECT_TRUE(q.optZeit[b]->isEnabled()) << h;
            const QRegularExpressionMatch m = stunden.match(q.optZeit[b]->text());
            ASSERT_TRUE(m.hasMatch()) << q.optZeit[b]->text().toStdString();
            const int von = m.captured(1).toInt(), bis = m.captured(2).toInt();
            // A caption whose start hour is above its end wraps past midnight. For "Mondschein,
            // 21-2", hour 23 and hour 1 lie inside but 2 does not.
            const bool drin = von < bis ? (h >= von && h < bis) : (h >= von || h < bis);
            EXPECT_TRUE(drin) << wochenende << " " << h << " " << q.optZeit[b]->text().toStdString();
        }
    }
}

// A City call at 5:30 on a weekday is charged at the daytime unit (150 s),
// not at the night's 240 s.
TEST_F(MeterTest, CityCallAtHalfPastFiveOnAWeekday)
{
    Quandel& q = laden(QDateTime(QDate(2026, 12, 8), QTime(5, 30)));
    q.optZone[0]->setChecked(true);
    q.txtZeit->setText(QStringLiteral("2.5"));
    // At 5:30 the weekday band is 0, so 2.5 min is one completed 150 s unit and 2 are charged.
    EXPECT_EQ(band(q), 0);
    EXPECT_EQ(q.txtPreis->text(), QStringLiteral("0,24"));
}

TEST_F(MeterTest, WeekendClickDisablesTheWeekdayBands)
{
    Quandel& q = laden();  // Tuesday 10:30
    EXPECT_EQ(band(q), 1);
    q.optTag[1]->setChecked(true);
    // Bands 1, 2, 3 and 5 exist only on weekdays.
    for (int i : {1, 2, 3, 5})
        EXPECT_FALSE(q.optZeit[i]->isEnabled());
    EXPECT_EQ(q.optZeit[0]->text(), QStringLiteral("Freizeit, 5-21"));
    EXPECT_EQ(q.optZeit[4]->text(), QStringLiteral("Mondschein, 21-5"));
    EXPECT_EQ(band(q), 0);
    // The text colours follow BandRot: zone 0 weekend band 0 is 153, and band 1 has none.
    EXPECT_EQ(plat::textFarbe(q.optZeit[0]), 153);
    EXPECT_EQ(plat::textFarbe(q.optZeit[1]), 0);

    q.optTag[0]->setChecked(true);
    EXPECT_EQ(band(q), 1);
    EXPECT_TRUE(q.optZeit[5]->isEnabled());
    EXPECT_EQ(q.optZeit[0]->text(), QStringLiteral("Freizeit, 5-9"));
    EXPECT_EQ(q.optZeit[4]->text(), QStringLiteral("Mondschein, 21-2"));
    EXPECT_EQ(plat::textFarbe(q.optZeit[1]), 255);

    q.optZone[2]->setChecked(true);
    // Zone 2 on a weekday gives band 4 the red 212, as in the BandRot table.
    EXPECT_EQ(plat::textFarbe(q.optZeit[4]), 212);
    // Zone 5 lies outside the coloured zones, so every band goes black.
    q.optZone[5]->setChecked(true);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(plat::textFarbe(q.optZeit[i]), 0);
}

TEST_F(MeterTest, ShippedTariffFileReadsAsDocumented)
{
    const QString quelle = testing_rz::programmOrdner() + QStringLiteral("/Quandel.ini");
    ASSERT_TRUE(QFile::copy(quelle, tarif()));
    // QFile::copy keeps the source's permissions, so the copy is made writable for the fixture to
    // change or remove.
    QFile::setPermissions(tarif(), QFile::ReadOwner | QFile::WriteOwner);
    Quandel& q = laden();
    EXPECT_FLOAT_EQ(q.DMproTakt, 0.12f);
    struct Fall {
        const char* nummer;
        int zone;
    } faelle[] = {{"0221 / 123", 0}, {"0228-1", 1}, {"02561", 2}, {"089 1", 3}, {"0043 1", 4},
                  {"0048 1", 5}, {"001 212", 6}, {"0055 1", 7}, {"0061 2", 8}, {"0171 1234", 10}};
    for (const Fall& f : faelle) {
        QString n = QString::fromUtf8(f.nummer);
        q.TarifzoneSuchen(n);
        EXPECT_EQ(zone(q), f.zone) << f.nummer;
    }
    EXPECT_EQ(q.optZone[10]->toolTip(), QStringLiteral("D1-Netz"));
}

// Random tariff files and numbers: the number becomes its digits, its zone
// is that of its longest prefix with an entry (City without one), and the
// longest special prefix of three digits or more wins over any zone.
TEST_F(MeterTest, RandomTariffFilesAndNumbers)
{
    // A fixed seed makes each case repeatable, and the seed is printed with any failure.
    const std::uint32_t saat = 6102;
    Zufall z(saat);
    Quandel& q = laden();
    const QStringList werte = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("7"),
                               QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("-3"), QStringLiteral("2.5"),
                               QStringLiteral("3.5"), QStringLiteral(" 6 "), QStringLiteral("9x")};
    const QStringList zeichen = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9"),
                                 QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("+"),
                                 QStringLiteral("("), QStringLiteral("ä"), QStringLiteral("x")};
    const QStringList ziffern = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};
    for (int fall = 0; fall < 300; ++fall) {
        std::map<QString, int> zonen;         // prefix -> zone as the look-up takes it
        std::map<QString, QString> sonder;    // prefix -> value
        QByteArray datei = "[Zonen]\r\n";
        for (int i = z.zahl(0, 8); i > 0; --i) {
            const QString praefix = z.text(ziffern, z.zahl(1, 4));
            const QString wert = z.eins(werte);
            // Repeated prefixes are skipped so that the file never holds two entries for one key.
            if (zonen.count(praefix))
                continue;
            // Under the default rounding mode, 2.5 goes to 2 and 3.5 to 4, and " 6 " is trimmed to
            // 6. Values that end up outside 1 to 10 (-3, 11) are expected as City, and "9x" as 9.
            const double v = std::nearbyint(wert.trimmed().toDouble()); // halves to even
            zonen[praefix] = wert == QStringLiteral("9x") ? 9 : (v < 1 || v > 10 ? 1 : int(v));
            datei += (praefix + QLatin1Char('=') + wert + QStringLiteral("\r\n")).toLatin1();
        }
        datei += "[Sonder]\r\n";
        for (int i = z.zahl(0, 3); i > 0; --i) {
            // Special prefixes are 2 to 5 digits long, so some are too short to count.
            const QString praefix = z.text(ziffern, z.zahl(2, 5));
            if (sonder.count(praefix))
                continue;
            sonder[praefix] = QStringLiteral("%1;%2;Dienst %3").arg(z.zahl(1, 90)).arg(z.zahl(1, 90)).arg(fall);
            datei += (praefix + QLatin1Char('=') + sonder[praefix] + QStringLiteral("\r\n")).toLatin1();
        }
        schreiben(tarif(), datei);

        // The number mixes digits with separators, a non-ASCII letter and a plain letter, 1 to 12
        // characters long.
        QString nummer = z.text(zeichen, z.zahl(1, 12));
        QString ziffernFolge = nummer;
        ziffernFolge.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        // A number without digits changes no zone, so there is nothing to compare.
        if (ziffernFolge.isEmpty())
            continue;
        int erwartet = 1;
        QString sonderWert;
        // Walking from the shortest prefix to the longest lets the last hit in each map be the
        // longest match.
        for (qsizetype n = 1; n <= ziffernFolge.size(); ++n) {
            if (const auto it = zonen.find(ziffernFolge.left(n)); it != zonen.end())
                erwartet = it->second;
            if (const auto it = sonder.find(ziffernFolge.left(n)); n >= 3 && it != sonder.end())
                sonderWert = it->second;
        }
        const std::string fallText = "seed " + std::to_string(saat) + ", case " + std::to_string(fall) + ": " +
                                     nummer.toStdString() + "\n" + datei.toStdString();
        q.TarifzoneSuchen(nummer);
        ASSERT_EQ(nummer, ziffernFolge) << fallText;
        if (sonderWert.isEmpty()) {
            // The model holds zone values, while zone(q) reports the button index one lower.
            ASSERT_EQ(zone(q), erwartet - 1) << fallText;
            ASSERT_EQ(q.optZone[10]->text(), QStringLiteral("Sondervorwahl")) << fallText;
        } else {
            ASSERT_EQ(zone(q), 10) << fallText;
            ASSERT_EQ(q.bezMemo10->text(), sonderWert) << fallText;
            ASSERT_EQ(q.optZone[10]->text(), QStringLiteral("Sondervorwahl, ") + ziffernFolge) << fallText;
            // The tooltip is everything from the third field on.
            ASSERT_EQ(q.optZone[10]->toolTip(), sonderWert.section(QLatin1Char(';'), 2)) << fallText;
        }
    }
}
