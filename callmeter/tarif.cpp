// Tariff zones, special prefixes, day type, time bands, the charge, the
// stopwatch and the clock of the meter window.
#include "callmeter/quandel.h"

#include "callmeter/tarif.h"
#include "common/berechnen.h"
#include "common/dateihilfen.h"
#include "common/feiertag.h"
#include "common/ini.h"
#include "common/text.h"
#include "common/ton.h"
#include "platform/clock.h"
#include "platform/datum.h"
#include "platform/dialogs.h"
#include "platform/farben.h"
#include "platform/runtime.h"
#include "platform/zahlen.h"

#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QRadioButton>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {

// Weekday bands 0 to 5, then the weekend's bands 0 and 4; 0 = no rate.
struct Zeile {
    // Seconds per charge unit for weekday bands 0 to 5, indexed by the band number itself.
    float werktag[6];
    // The weekend has rates only for bands 0 and 4. For the other weekend bands, Taktlaenge
    // returns 0 in zones below 4 and wochenende0 in the others.
    float wochenende0;
    float wochenende4;
};
// Rows 0 to 9 serve zones 0 to 9. Zone 10 has no row, so Taktlaenge must handle it before indexing
// this table.
const Zeile TAKTE[10] = {
    {{150, 90, 90, 150, 240, 240}, 150, 240},
    {{45, 26, 30, 45, 60, 120}, 45, 60},
    {{21.5f, 12, 13.5f, 21.5f, 30, 120}, 21.5f, 30},
    {{20, 11.5f, 12.5f, 20, 25, 120}, 20, 25},
    {{9, 7.2f, 7.2f, 9, 9, 9}, 9, 9},
    {{5.63f, 5.63f, 5.63f, 5.63f, 5.63f, 5.63f}, 5.63f, 5.63f},
    {{5.46f, 5, 5, 5.46f, 5.46f, 5.46f}, 5.46f, 5.46f},
    {{3, 3, 3, 3, 3, 3}, 3, 3},
    {{2.6f, 2.6f, 2.6f, 2.6f, 2.6f, 2.6f}, 2.6f, 2.6f},
    {{2.31f, 2.31f, 2.31f, 2.31f, 2.31f, 2.31f}, 2.31f, 2.31f},
};

// The colour table of the national zones: low, high, weekday bands 0 to 5,
// weekend bands 0 and 4.
struct Farbzeile {
    // tief and hoch are the ends of the red scale in BandRot. A band whose value equals hoch is
    // drawn with red 0, and one equal to tief with red 255.
    int tief, hoch;
    int werktag[6];
    int wochenende0, wochenende4;
};
// There are rows only for zones 0 to 3; BandRot returns 0 for every other zone before it indexes
// here.
const Farbzeile FARBEN[4] = {
    {90, 240, {150, 90, 90, 150, 240, 240}, 150, 240},
    {24, 120, {45, 26, 30, 45, 60, 120}, 45, 60},
    {12, 120, {22, 12, 14, 22, 30, 120}, 22, 30},
    {12, 120, {20, 12, 13, 20, 25, 120}, 20, 25},
};

// INI section names in Quandel.ini. ZONEN maps number prefixes to a zone, and SONDER maps them to
// a special prefix entry.
const QString ZONEN = QStringLiteral("Zonen");
const QString SONDER = QStringLiteral("Sonder");

} // namespace

float Einfach(double x)
{
    // A magnitude beyond float's maximum becomes 0 instead of infinity. NaN fails the comparison
    // as well and also becomes 0.
    return std::fabs(x) <= double(std::numeric_limits<float>::max()) ? float(x) : 0.0f;
}

double MinutenLesen(const QString& text)
{
    const double minuten = ZahlMitKomma(text);
    // The range is tested on the seconds, not the minutes. For example, 1e38 minutes is 6e39
    // seconds, which is beyond float, so the result is 0.
    return Einfach(minuten * 60) == 0 ? 0.0 : minuten;
}

float Taktlaenge(int zone, int tag, int band, const QString& sonder)
{
    // A zone or band outside the table gives 0, which callers treat as no rate.
    if (zone < 0 || zone > 10 || band < 0 || band > 5)
        return 0;
    if (zone == 10) {
        // Bands 1 and 2 take the first number, every other band the second.
        // A unit length too large to hold is no rate.
        const float erste = Einfach(rt::ValOderNull(sonder));
        // Example: the entry "20;60;Text" gives 20 seconds for bands 1 and 2 and 60 for the
        // others. Without a ';' both numbers are read from the whole entry, so every band gets the
        // same rate.
        const qsizetype semikolon = sonder.indexOf(QLatin1Char(';'));
        const float zweite = Einfach(rt::ValOderNull(semikolon < 0 ? sonder : sonder.mid(semikolon + 1, 99)));
        return band == 1 || band == 2 ? erste : zweite;
    }
    const Zeile& z = TAKTE[zone];
    // Any day type other than 1 counts as a weekday, including values the radio buttons cannot
    // produce.
    if (tag != 1)
        return z.werktag[band];
    if (band == 0)
        return z.wochenende0;
    if (band == 4)
        return z.wochenende4;
    // The national zones have no rate in the weekend's disabled bands; the
    // international ones charge their one weekend rate.
    return zone < 4 ? 0.0f : z.wochenende0;
}

// Example: zone 0, weekday band 1 has v = 90, giving (240 - 90) * 255 / 150 = 255, full red; band
// 4 has v = 240, giving 0. For zone 1, band 3: 75 * 255 / 96 = 199.2, which becomes 199.
int BandRot(int zone, int tag, int band)
{
    if (zone < 0 || zone > 3 || band < 0 || band > 5)
        return 0;
    const Farbzeile& f = FARBEN[zone];
    int v;
    if (tag == 1) {
        // Weekend bands other than 0 and 4 are disabled by optTag_Click and drawn black here.
        if (band != 0 && band != 4)
            return 0;
        v = band == 0 ? f.wochenende0 : f.wochenende4;
    } else {
        v = f.werktag[band];
    }
    return int(rt::rundenGerade(double(f.hoch - v) * 255.0 / double(f.hoch - f.tief)));
}

int BandNachStunde(int stunde, bool wochenende)
{
    // Each band runs from the hour its caption begins with up to, not
    // including, the hour it ends with ("Nacht, 2-5" is 2:00 to 4:59), so
    // every boundary hour belongs to the band that begins at it.
    if (wochenende)
        return (stunde >= 5 && stunde < 21) ? 0 : 4;
    // Example: on a weekday, hour 2 gives band 5, hour 21 gives band 4, and hours 0 and 1 fall
    // through to band 4.
    if (stunde >= 2 && stunde < 5)
        return 5;
    if (stunde >= 5 && stunde < 9)
        return 0;
    if (stunde >= 9 && stunde < 12)
        return 1;
    if (stunde >= 12 && stunde < 18)
        return 2;
    if (stunde >= 18 && stunde < 21)
        return 3;
    return 4;
}

bool WochenendeOderFeiertag(const QDate& tag)
{
    // In QDate, dayOfWeek 6 and 7 are Saturday and Sunday.
    if (tag.dayOfWeek() >= 6)
        return true;
    QString text = rt::datumText(tag);
    // A non-empty result from Feiertag for the date text marks the day as a holiday.
    if (!Feiertag(text).isEmpty())
        return true;
    const QString tagMonat = tag.toString(QStringLiteral("dd.MM"));
    return tagMonat == QLatin1String("24.12") || tagMonat == QLatin1String("31.12");
}

// --- Tariff zones ---

QString Quandel::TarifDatei() const
{
    return AppPfad() + QStringLiteral("/Quandel.ini");
}

void Quandel::TarifzoneSuchen(QString& nummer)
{
    // The caller's string is changed in place, so after the call it holds only the digits.
    nummer = ZeichenFiltern(nummer, QStringLiteral("0123456789"));
    if (nummer.isEmpty())
        return;

    const QString datei = TarifDatei();
    double zone = 1;
    // Every longer prefix with an entry overrides a shorter one, so the longest match decides.
    // Example: for "0301", entries for "0" and "030" yield the "030" value. With no entry at all
    // the zone stays 1.
    for (qsizetype i = 1; i <= nummer.size(); ++i) {
        const QString wert = rt::Trim(IniLesen(datei, ZONEN, nummer.left(i)));
        if (!wert.isEmpty())
            zone = rt::rundenGerade(rt::ValUnbegrenzt(wert));
    }
    // Any value out of range means City; a huge one must not stop the look-up.
    if (!(zone >= 0 && zone <= 10))
        zone = 1;
    // Zone k selects button k - 1, and zone 0 selects button 0 as well, with the other flag.
    if (zone == 0)
        waehlen(optZone[0], false);
    else
        waehlen(optZone[int(zone) - 1], true);

    QString eintrag;
    // Cleared first, so that a number without a special entry does not keep the previous number's
    // description.
    optZone[10]->setToolTip(QString());
    // Special prefixes are only tried from three digits on; again, the longest prefix with an
    // entry wins.
    for (qsizetype i = 3; i <= nummer.size(); ++i) {
        const QString wert = rt::Trim(IniLesen(datei, SONDER, nummer.left(i)));
        if (!wert.isEmpty())
            eintrag = wert;
    }
    if (eintrag.isEmpty())
        return;
    // bezMemo10 holds the entry that KostenBerechnen passes to Taktlaenge as the rates of zone 10.
    bezMemo10->setText(eintrag);
    waehlen(optZone[10], true);
    optZone[10]->setText(QStringLiteral("Sondervorwahl, ") + nummer);
    // The tooltip is the text after the second ';'. An entry with fewer than two semicolons gets
    // no tooltip.
    qsizetype p = eintrag.indexOf(QLatin1Char(';'));
    if (p >= 0)
        p = eintrag.indexOf(QLatin1Char(';'), p + 1);
    if (p >= 0)
        optZone[10]->setToolTip(rt::Trim(eintrag.mid(p + 1)));
}

void Quandel::optZone_Click(int Index)
{
    // Choosing the special zone while bezMemo10 holds no ';' entry opens the search first, so that
    // zone 10 has rates to charge by.
    if (Index == 10 && !bezMemo10->text().contains(QLatin1Char(';')))
        mnuSucheTZ_Click();
    if (Index != 10) {
        bezMemo10->setText(QString());
        optZone[10]->setText(QStringLiteral("Sondervorwahl"));
    }
    KostenBerechnen();
    ZeitenEinfaerben();
    optZone[10]->setToolTip(QString());
}

void Quandel::mnuSucheTZ_Click()
{
    QString antwort = plat::InputBox(
        QStringLiteral("Geben Sie bitte die Telefonnummer oder einen Teil der Vorwahlnummer ein."),
        QStringLiteral("Suche Tarifzone"), QString());
    // An empty answer leaves the zone and the charge unchanged.
    if (antwort.isEmpty())
        return;
    TarifzoneSuchen(antwort);
    KostenBerechnen();
}

// --- Day type and time band ---

void Quandel::TarifzeitSetzen(const QString& was)
{
    // The test is a case-insensitive substring match, so one text can ask for both. The day is
    // handled first because the band search reads optTag.
    const QString w = was.toLower();
    if (w.contains(QLatin1String("tag"))) {
        const bool frei = WochenendeOderFeiertag(plat::heute());
        waehlen(optTag[frei ? 1 : 0], true);
    }
    if (w.contains(QLatin1String("zeit"))) {
        const int stunde = plat::jetzt().time().hour();
        // Uses the day type as it stands now, possibly just set in the block above.
        waehlen(optZeit[BandNachStunde(stunde, !optTag[0]->isChecked())], true);
    }
}

void Quandel::optTag_Click(int)
{
    const bool wochenende = optTag[1]->isChecked();
    // On the weekend only bands 0 and 4 stay selectable; their captions switch to the weekend
    // hours.
    for (int i : {1, 2, 3, 5})
        optZeit[i]->setEnabled(!wochenende);
    optZeit[0]->setText(QStringLiteral("Freizeit, ") + (wochenende ? QStringLiteral("5-21") : QStringLiteral("5-9")));
    optZeit[4]->setText(QStringLiteral("Mondschein, ") + (wochenende ? QStringLiteral("21-5") : QStringLiteral("21-2")));
    // The band is picked again from the current hour, because the selected one may have just been
    // disabled.
    TarifzeitSetzen(QStringLiteral("Zeit"));
    KostenBerechnen();
    ZeitenEinfaerben();
}

void Quandel::optZeit_Click(int)
{
    KostenBerechnen();
}

// --- The charge ---

void Quandel::KostenBerechnen()
{
    // A negative index means no zone button is checked; the charge then uses no rate. Day and band
    // fall back to 0.
    const int zone = gewaehlt(optZone.data(), 11);
    const int tag = std::max(gewaehlt(optTag.data(), 2), 0);
    const int band = std::max(gewaehlt(optZeit.data(), 6), 0);
    const float sekunden = float(MinutenLesen(txtZeit->text()) * 60);
    const float takt = zone < 0 ? 0.0f : Taktlaenge(zone, tag, band, bezMemo10->text());

    QString info;
    // Units longer than a minute are shown in minutes. Example: 150 s shows "2.5 Min", while 21.5
    // s stays "21.5 Sek".
    if (takt / 60 > 1)
        info = rt::Format(DMproTakt, QStringLiteral("0.00")) + QStringLiteral(" DM / ")
               + rt::Format(takt / 60, QStringLiteral("0.0#")) + QStringLiteral(" Min");
    else
        info = rt::Format(DMproTakt, QStringLiteral("0.00")) + QStringLiteral(" DM / ")
               + rt::Format(takt, QStringLiteral("0.0#")) + QStringLiteral(" Sek");
    if (!(takt > 0))
        info = QStringLiteral("0,00 DM / ") + rt::Format(takt / 60, QStringLiteral("0.0#")) + QStringLiteral(" Minuten");
    // With no zone selected there is no zone name for the second line.
    info += QLatin1Char('~') + (zone < 0 ? QString() : optZone[zone]->text());
    // '~' becomes the line break, and '&' is removed from the zone caption.
    info = ErsetzenGenau(ErsetzenGenau(info, QStringLiteral("~"), QStringLiteral("\n")), QStringLiteral("&"), QString());
    bezGebInfo->setText(info);

    // A charge beyond the single precision is none.
    const float kosten = sekunden > 0 && takt > 0 ? std::floor(sekunden / takt) * DMproTakt + DMproTakt : 0.0f;
    if (kosten > 0 && std::isfinite(kosten)) {
        const QString preis = rt::Format(kosten, QStringLiteral("0.00"));
        if (txtPreis->text() != preis)
            txtPreis->setText(preis);
    } else {
        txtPreis->setText(QStringLiteral("0.00"));
    }

    // A step too large to hold is never reached: no coin sounds.
    const double stufe = rt::ValUnbegrenzt(IniLesen(TarifDatei(), QStringLiteral("Allgemein"),
                                                   QStringLiteral("MünzeBeiDM"), QStringLiteral("1.0")));
    // An infinite step makes the test below never true.
    const float schritt = stufe > double(std::numeric_limits<float>::max()) ? std::numeric_limits<float>::infinity()
                                                                            : Einfach(stufe);
    const float betrag = float(ZahlMitKomma(txtPreis->text()));
    // LetzteMuenze holds the amount of the last coin sound. Example: with step 1.0, last 2.00 and
    // now 3.10, the sound plays and 3.10 becomes the new mark.
    if (betrag - LetzteMuenze >= schritt) {
        TonAusgeben(AppPfad() + QStringLiteral("/geld.wav"));
        LetzteMuenze = betrag;
    }

    const QString zeile = txtPreis->text() + QStringLiteral(" DM - ") + txtZeit->text() + QStringLiteral(" Min");
    Panel(QStringLiteral("Status"))->setText(zeile);
    // While the window is minimized, its title carries the charge line.
    setWindowTitle(isMinimized() ? zeile : QStringLiteral("Telefon-Gebühren"));
}

void Quandel::ZeitenEinfaerben()
{
    // With no zone checked, BandRot returns 0 and every band is drawn black.
    const int zone = gewaehlt(optZone.data(), 11);
    const int tag = std::max(gewaehlt(optTag.data(), 2), 0);
    for (int band = 0; band < 6; ++band)
        plat::textFarbeSetzen(optZeit[band], BandRot(zone, tag, band));
}

// --- Stopwatch and clock ---

void Quandel::strgMessung_Click()
{
    if (strgMessung->isChecked()) {
        ZeitMessung->start();
        MessStart = plat::tickCount();
        // The minutes already in the field are carried over, so timing continues from them.
        // Example: "1,5" gives 90000 ms.
        MessVorlauf = MinutenLesen(txtZeit->text()) * 60000;
    } else {
        ZeitMessung->stop();
    }
}

void Quandel::ZeitMessung_Timer()
{
    // The difference of two tick counts stays right when the counter wraps.
    const double vergangen = double(std::uint32_t(plat::tickCount() - MessStart)) + MessVorlauf;
    txtZeit->setText(rt::Format(vergangen / 60000, QStringLiteral("0.00")));
}

void Quandel::txtZeit_Change()
{
    KostenBerechnen();
}

void Quandel::txtZeit_DblClick()
{
    txtZeit->setText(QStringLiteral("0"));
}

void Quandel::txtZeit_KeyPress(int KeyAscii)
{
    // Only Enter (13) evaluates the field as a formula.
    if (KeyAscii != 13)
        return;
    QString formel = txtZeit->text();
    // On failure Berechnen marks the copy with '%' and returns 0, so the field shows 0, not the
    // marked text.
    const double wert = Berechnen(formel);
    txtZeit->setText(rt::Trim(rt::Str(wert)));
}

void Quandel::zeitDatum_Timer()
{
    if (m_erstesTicken) {
        // From the second tick on, the clock updates every 990 ms.
        m_erstesTicken = false;
        zeitDatum->setInterval(990);
    }
    const QDateTime jetzt = plat::jetzt();
    Panel(QStringLiteral("Datum"))->setText(QLatin1Char(' ') + jetzt.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' '));
    Panel(QStringLiteral("Zeit"))->setText(QLatin1Char(' ') + jetzt.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' '));
}
