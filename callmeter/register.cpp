// The meter's cost registers in ZezeRera.ini: display, adding, clearing,
// the monthly summaries and the one-time take-over of the older store.
#include "callmeter/quandel.h"

#include "callmeter/tarif.h"
#include "common/berechnen.h"
#include "common/ini.h"
#include "common/text.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/runtime.h"
#include "platform/zahlen.h"
#include "platform/zeichenzahl.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QSet>
#include <QToolButton>

#include <functional>

namespace {

const QString ABSCHNITT = QStringLiteral("TeleGebühr");
const QString CRLF = QStringLiteral("\r\n");

QString bez(int i)
{
    return QStringLiteral("RegBez%1").arg(i);
}

// The name under which a register's months are booked: its name without
// "&"; "Register n" when it has none stored.
QString schluesselName(const QString& datei, int i)
{
    const QString name = IniLesen(datei, ABSCHNITT, bez(i), QStringLiteral("Register &%1").arg(i + 1));
    return Ersetzen(name, QStringLiteral("&"), QString());
}

QString monat(const QDate& tag)
{
    return tag.toString(QStringLiteral("yy-MM"));
}

// The month n months before the current one, by its first day.
QDate monatZurueck(int n)
{
    const QDate heute = plat::heute();
    return QDate(heute.year(), heute.month(), 1).addMonths(-n);
}

// A stored number with the summand added, written as the old Str did.
std::pair<QString, QString> aufaddiert(const QString& datei, const QString& schluessel, double summand, double faktor)
{
    const double alt = rt::ValOderNull(IniLesen(datei, ABSCHNITT, schluessel, QStringLiteral("0")));
    return {schluessel, rt::Str((alt / faktor + summand) * faktor)};
}

// Why a register's name cannot take bookings ("" when it can): the months
// are booked under keys that hold the name.
QString nameUnbrauchbar(const QString& datei, int i, const QString& schluessel)
{
    if (schluessel.isEmpty() || IniSchluesselMoeglich(QStringLiteral("!_") + schluessel + QStringLiteral("_00-00")))
        return QString();
    return QStringLiteral("Der Name »") + schluessel + QStringLiteral("« von Register ") + QString::number(i + 1)
        + QStringLiteral(" kann nicht verwendet werden: Ein Registername darf kein Gleichheitszeichen (=) und "
                         "keinen Zeilenumbruch enthalten.\r\n\r\nBitte ändern Sie den Eintrag ") + bez(i)
        + QStringLiteral(" in der Datei »") + datei
        + QStringLiteral("«. Bis dahin kann in diesem Register nicht gebucht werden.");
}

} // namespace

void Quandel::RegisterAnzeigen()
{
    const char* const vorgaben[7] = {"Voice", "Mailbox", "Internet", "4", "5", "6", "7"};
    for (int i = 0; i < 7; ++i) {
        const QString name = IniLesenUndEintragen(KostDatei, ABSCHNITT, bez(i), QString::fromUtf8(vorgaben[i]));
        const double summe = rt::ValOderNull(IniLesen(KostDatei, ABSCHNITT, QStringLiteral("RegVal%1").arg(i), QStringLiteral("0")));
        mnuRegSav[i]->setText(summe > 0 ? name + QStringLiteral(" - ") + rt::Format(summe / 100, QStringLiteral("#0.00 DM"))
                                        : name);
        mnuRegSav[i]->setVisible(!name.isEmpty());
        const QString unbrauchbar = nameUnbrauchbar(KostDatei, i, Ersetzen(name, QStringLiteral("&"), QString()));
        mnuRegSav[i]->setEnabled(unbrauchbar.isEmpty());
        if (!unbrauchbar.isEmpty() && !m_namenGemeldet.contains(unbrauchbar)) {
            m_namenGemeldet.insert(unbrauchbar);
            plat::MsgBox(unbrauchbar, plat::vbOKOnly | plat::vbExclamation);
        }
        mnuRegCls[i]->setText(name);
        mnuRegCls[i]->setVisible(!name.isEmpty());
        if (i < 3) {
            const QString ohne = name.startsWith(QLatin1Char('&')) ? name.mid(1) : name;
            const QString kurz = rt::Trim(plat::zeichenLinks(ohne, 3));
            SymbolM[i]->setText(kurz);
            SymbolM[i]->setToolTip(QStringLiteral("Betrag bei »") + ohne + QStringLiteral("« summieren"));
            // Once hidden, a button stays hidden until the window is loaded
            // again.
            if (kurz.isEmpty())
                SymbolM[i]->setVisible(false);
            SymbolM[i]->setEnabled(unbrauchbar.isEmpty());
        }
    }
}

void Quandel::mnuRegSav_Click(int Index)
{
    const QString name = schluesselName(KostDatei, Index);
    if (const QString unbrauchbar = nameUnbrauchbar(KostDatei, Index, name); !unbrauchbar.isEmpty()) {
        plat::MsgBox(unbrauchbar, plat::vbOKOnly | plat::vbExclamation);
        return;
    }
    const double kosten = ZahlMitKomma(txtPreis->text());
    const QString diesMonat = monat(plat::heute());
    const QList<std::pair<QString, QString>> werte = {
        aufaddiert(KostDatei, QStringLiteral("RegVal%1").arg(Index), kosten, 100),
        aufaddiert(KostDatei, QStringLiteral("!_") + name + QLatin1Char('_') + diesMonat, kosten, 100),
        aufaddiert(KostDatei, QStringLiteral("!_Sek_") + name + QLatin1Char('_') + diesMonat,
                   MinutenLesen(txtZeit->text()) * 60, 1),
    };
    // All three or none; a booking that is not stored is told every time,
    // and the minutes stay for the next try.
    if (!IniBuchen(KostDatei, ABSCHNITT, werte,
                   QStringLiteral("Die Kosten wurden nicht im Register »") + name
                       + QStringLiteral("« gebucht; die Minuten bleiben im Feld.")))
        return;
    strgMessung->setChecked(false);
    txtZeit->setText(QString());
    KostenBerechnen();
    RegisterAnzeigen();
}

void Quandel::SymbolM_Click(int Index)
{
    if (Index >= 100)
        mnuRegSav_Click(Index - 100);
    // A minimised window takes no focus; that is no failure.
    txtZeit->setFocus();
}

void Quandel::mnuRegCls_Click(int Index)
{
    IniSchreiben(KostDatei, ABSCHNITT, QStringLiteral("RegVal%1").arg(Index), QStringLiteral("0"));
    RegisterAnzeigen();
}

void Quandel::mnuRegMemo_Click()
{
    // The item reverses its tick itself; the flag is written when the window
    // unloads.
}

namespace {

// A month's overview in an information box: the heading, a line for each
// register that has a name (its value of that month, booked under praefix +
// name + "_" + month, as wert writes it, and what zusatz adds), and the sum.
void monatsUebersicht(const QString& datei, int index, const QString& kopf, const QString& praefix,
                      const std::function<QString(double)>& wert, const std::function<QString(int, double)>& zusatz,
                      const QString& titel)
{
    const QDate m = monatZurueck(index);
    QString text = kopf + QLocale().toString(m, QStringLiteral("MMMM yyyy")) + CRLF + CRLF;
    double summe = 0;
    for (int i = 0; i < 7; ++i) {
        const QString name = schluesselName(datei, i);
        const double zahl =
            rt::ValOderNull(IniLesen(datei, ABSCHNITT, praefix + name + QLatin1Char('_') + monat(m), QStringLiteral("0")));
        // Worked out also for a register without a name: a formula fails
        // there as anywhere.
        const QString dazu = zusatz ? zusatz(i, zahl) : QString();
        if (name.isEmpty())
            continue;
        text += wert(zahl) + QStringLiteral(" - ") + name + dazu + CRLF;
        summe += zahl;
    }
    text += CRLF + wert(summe) + QStringLiteral(" - Summe") + CRLF;
    plat::MsgBox(text, plat::vbOKOnly | plat::vbInformation, titel);
}

} // namespace

void Quandel::mnuRegMon_Click(int Index)
{
    monatsUebersicht(
        KostDatei, Index, QStringLiteral("Kosten-Übersicht für "), QStringLiteral("!_"),
        [](double pfennig) { return rt::Format(pfennig / 100, QStringLiteral("#00.00")) + QStringLiteral(" DM"); }, {},
        QStringLiteral("Telefon-Kosten"));
}

void Quandel::mnuRegMonZ_Click(int Index)
{
    // A register's formula (cost from "Std", the hours; after ";" a label)
    // gives its cost beside the time.
    const auto kosten = [this](int i, double sekunden) {
        QString formel = IniLesen(KostDatei, ABSCHNITT, QStringLiteral("RegFormel%1").arg(i));
        QString etikett;
        if (const qsizetype p = formel.indexOf(QLatin1Char(';')); p >= 0) {
            etikett = QLatin1Char(' ') + rt::Trim(formel.mid(p + 1));
            formel = formel.left(p);
        }
        if (formel.isEmpty())
            return QString();
        formel = Ersetzen(formel, QStringLiteral("Std"), rt::Str(sekunden / 3600));
        const double betrag = std::max(Berechnen(formel), 0.0);
        return QStringLiteral(" (") + rt::Format(betrag, QStringLiteral("0.00")) + QStringLiteral(" DM") + etikett
               + QLatin1Char(')');
    };
    monatsUebersicht(
        KostDatei, Index, QStringLiteral("Zeit-Übersicht für "), QStringLiteral("!_Sek_"),
        [](double sekunden) { return rt::Format(sekunden / 3600, QStringLiteral("00.0")) + QStringLiteral(" Std"); },
        kosten, QStringLiteral("Telefon-Zeiten"));
}

void Quandel::DatenKonvertieren()
{
    const QString allgemein = QStringLiteral("Allgemein");
    if (rt::ValOderNull(IniLesen(KostDatei, allgemein, QStringLiteral("Konvertiert1"), QStringLiteral("0"))) > 0)
        return;
    // The flag first: a take-over that finds nothing or stops half way is
    // never repeated.
    IniSchreiben(KostDatei, allgemein, QStringLiteral("Konvertiert1"), QStringLiteral("1"));
    const QString alt;  // the shared settings file
    if (IniLesen(alt, ABSCHNITT, bez(0)).isEmpty())
        return;

    QList<std::pair<QString, QString>> werte;
    werte.append({QStringLiteral("RegMemo"), IniLesen(alt, ABSCHNITT, QStringLiteral("RegMemo"), QStringLiteral("0"))});
    QString namen[7];
    for (int i = 0; i < 7; ++i) {
        namen[i] = IniLesen(alt, ABSCHNITT, bez(i));
        werte.append({bez(i), namen[i]});
    }
    for (int i = 0; i < 7; ++i)
        werte.append({QStringLiteral("RegVal%1").arg(i),
                      IniLesen(alt, ABSCHNITT, QStringLiteral("RegVal%1").arg(i), QStringLiteral("0"))});
    IniSchreibenMehrere(KostDatei, ABSCHNITT, werte);

    // The old store's months, found by the names as now in the register
    // file, less one leading "&".
    const QList<std::pair<QString, QString>> altAbschnitt = IniAbschnittLesen(alt, ABSCHNITT);
    auto altWert = [&](const QString& schluessel) {
        for (const auto& [k, v] : altAbschnitt)
            if (k.compare(schluessel, Qt::CaseInsensitive) == 0)
                return v;
        return QString();
    };
    for (int i = 0; i < 7; ++i) {
        namen[i] = IniLesen(KostDatei, ABSCHNITT, bez(i));
        if (namen[i].startsWith(QLatin1Char('&')))
            namen[i].remove(0, 1);
    }
    QList<std::pair<QString, QString>> monate;
    for (int jahr = 94; jahr <= 96; ++jahr)
        for (int m = 1; m <= 12; ++m)
            for (int i = 0; i < 7; ++i) {
                const QString schluessel = QStringLiteral("!_%1_%2-%3")
                                               .arg(namen[i])
                                               .arg(jahr, 2, 10, QLatin1Char('0'))
                                               .arg(m, 2, 10, QLatin1Char('0'));
                const QString wert = altWert(schluessel);
                if (!wert.isEmpty())
                    monate.append({schluessel, wert});
            }
    if (!monate.isEmpty())
        IniSchreibenMehrere(KostDatei, ABSCHNITT, monate);
}
