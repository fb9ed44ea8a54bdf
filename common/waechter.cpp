#include "common/waechter.h"

#include <optional>

#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/programm.h"
#include "common/text.h"
#include "common/ton.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/datum.h"
#include "platform/dialogs.h"
#include "platform/dateien/dateien.h"
#include "platform/instance.h"
#include "platform/runtime.h"
#include "platform/terminate.h"
#include "platform/zeichenzahl.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

const QString kAllgemein = QStringLiteral("Allgemein");

// How often a registered run tells the guard file that it still runs: well
// within the five hours after which an entry counts as left behind.
constexpr qint64 kLebenszeichenSekunden = 30 * 60;
// When this run registered as the user with full rights (invalid while it
// is not registered), and when it last said so.
QDateTime g_angemeldet;
QDateTime g_lebenszeichen;

QString zivEroro()
{
    return AppPfad() + QStringLiteral("/ZivEroro.Ini");
}

// Reads a switch of ZivEroro.Ini; a missing one is written with its
// default, so that it shows in the file for whoever wants to change it.
QString schalterLesen(const QString& schluessel)
{
    QString wert = QStringLiteral("0");
    Z::Ueberspringen([&] { wert = IniLesenUndEintragen(zivEroro(), kAllgemein, schluessel, QStringLiteral("0")); });
    return wert;
}

// An environment variable as on the old system: the name without regard to
// case (so "User" finds $USER), the exact spelling first.
QString umgebung(const QString& name)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.contains(name))
        return env.value(name);
    for (const QString& k : env.keys())
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return env.value(k);
    return QString();
}

QDateTime aufMinute(const QDateTime& z)
{
    return QDateTime(z.date(), QTime(z.time().hour(), z.time().minute()));
}

// The marker file's text: its lines each followed by CR, "~" as a line
// break, no CRs at the end.
QString markierungsText(const QString& datei)
{
    QString text;
    Z::Ueberspringen([&] {
        const QString inhalt = plat::fromAnsi(plat::dateiLesen(datei));
        static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
        QStringList zeilen = inhalt.split(zeilenende);
        if (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast();  // the break after the last line ends it, no line follows
        for (const QString& z : zeilen)
            text += z + QLatin1Char('\r');
    });
    text = Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
    while (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

bool schreibgeschuetzt(const QString& datei)
{
    const QFileInfo f(datei);
    // The owner's write bit stands for the old read-only attribute; a file
    // that this user cannot write counts as well.
    return !(f.permissions() & QFileDevice::WriteOwner) || !f.isWritable();
}

} // namespace

QString BenutzerName()
{
    QString name;
    Z::Ueberspringen([&] { name = IniLesen(QString(), kAllgemein, QStringLiteral("User")); });
    const bool gespeichert = !name.isEmpty();

    for (const char* variable : {"User", "USERID", "Station", "Username"}) {
        if (!name.isEmpty())
            break;
        name = umgebung(QString::fromLatin1(variable));
    }
    if (name.isEmpty())
        Z::Ueberspringen([&] {
            name = IniLesen(QStringLiteral("WIN.INI"), QStringLiteral("MS User Info"),
                            QStringLiteral("DefName"));
        });

    name = plat::zeichenLinks(rt::Trim(name), 7);
    if (!name.isEmpty())
        name = NamensSchreibweise(name);

    // A name given in this run that the settings file could not keep: the
    // question does not come again.
    static QHash<QString, QString> gegeben;
    const QString datei = Z::iniDatei(QString());
    if (rt::Trim(name).isEmpty())
        name = gegeben.value(datei);

    static const QRegularExpression verboten(QStringLiteral("[=\\[\\];]"));
    const bool gefragt = rt::Trim(name).isEmpty();
    while (rt::Trim(name).isEmpty()) {
        // Nobody there to give one (the run is ending on a signal): the run
        // goes on without a name, and nothing is stored for the next start.
        if (plat::niemandDa())
            return name;
        TonAusgeben(QStringLiteral("#SystemQuestion"));
        name = plat::zeichenLinks(
            plat::InputBox(QStringLiteral("Wählen Sie bitte einen Benutzernamen aus. Dieser darf bis zu 7 "
                                          "Zeichen lang sein."),
                           QStringLiteral("Benutzername"), QString()),
            7);
        // These characters would break the per-user keys of every settings
        // file.
        if (name.contains(verboten)) {
            plat::MsgBox(QStringLiteral("Der Benutzername darf die Zeichen = [ ] ; nicht enthalten."),
                         plat::vbExclamation, QStringLiteral("Benutzername"));
            name.clear();
        }
    }

    if (gefragt)
        gegeben.insert(datei, name);
    // A name typed with characters the settings file cannot hold is told.
    std::optional<Z::ZeichenMelder> zeichen;
    if (gefragt)
        zeichen.emplace(QStringLiteral("Benutzername"));
    if (!gespeichert)
        Z::Ueberspringen([&] {
            const QString wieGespeichert = IniSchreiben(QString(), kAllgemein, QStringLiteral("User"), name);
            if (!wieGespeichert.isEmpty())
                name = wieGespeichert;
        });
    return name;
}

void NurLesenPruefen()
{
    NurLesen = 0;
    if (Z::Befehlszeile().toLower().contains(QStringLiteral("readonly")))
        NurLesen = 1;

    Z::Ueberspringen([&] {
        QDir ordner(AppPfad());
        const QStringList dateien = ordner.entryList({QStringLiteral("*.dat")}, QDir::Files,
                                                     QDir::Name | QDir::IgnoreCase);
        if (!dateien.isEmpty() && schreibgeschuetzt(ordner.filePath(dateien.first())))
            NurLesen = 1;
    });

    QString markierung;
    for (const QString& kandidat : {QStringLiteral("../READONLY.TXT"), QStringLiteral("READONLY.TXT")}) {
        const QString pfad = QDir::cleanPath(plat::aktuellerOrdner() + QLatin1Char('/') + kandidat);
        if (DateiVorhanden(pfad))
            markierung = pfad;
    }
    if (markierung.isEmpty())
        return;
    NurLesen = 1;
    QString text = markierungsText(markierung);
    if (text.isEmpty())
        return;
    TonAusgeben(QStringLiteral("#SystemExclamation"));
    if (text.size() > 600)
        text = plat::zeichenLinks(text, 600) + QStringLiteral("...");
    plat::MsgBox(text, plat::vbInformation, plat::programmTitel() + QStringLiteral(", nur Leserechte"));
}

void NetzWache(int modus)
{
    if (NurLesen != 0)
        return;
    if (rt::ValOderNull(schalterLesen(QStringLiteral("NoZivEroro"))) != 0)
        return;
    const QString datei = zivEroro();
    const QString jetzt = QStringLiteral("UserJetzt");

    if (modus == 0) {
        g_angemeldet = QDateTime();
        Z::Ueberspringen([&] {
            IniSchreiben(datei, jetzt, QStringLiteral("User"), QString());
            IniSchreiben(datei, QStringLiteral("UserLetzt"), QStringLiteral("User"), BenutzerName());
            IniSchreiben(datei, QStringLiteral("UserLetzt"), QStringLiteral("Raus"),
                         rt::zeitpunktText(plat::jetzt()));
        });
        return;
    }

    g_angemeldet = QDateTime();
    QString anderer;
    QString seitText;
    QString lebtText;
    Z::Ueberspringen([&] {
        anderer = IniLesen(datei, jetzt, QStringLiteral("User"));
        seitText = IniLesen(datei, jetzt, QStringLiteral("Seit"));
        lebtText = IniLesen(datei, jetzt, QStringLiteral("Lebenszeichen"));
    });
    const QDateTime seit =
        rt::datumLesen(seitText).value_or(QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
    const QDateTime nun = plat::jetzt();
    // A run that is still open renews its sign of life; the entry is left
    // behind only five hours after the later of the two.
    QDateTime zuletzt = seit;
    if (const auto lebt = rt::datumLesen(lebtText); lebt && *lebt > zuletzt)
        zuletzt = *lebt;

    const qint64 minuten = aufMinute(zuletzt).secsTo(aufMinute(nun)) / 60;
    if (std::abs(minuten) / 60.0 > 5)
        anderer.clear();  // stale: that run ended long ago without signing off
    if (anderer == BenutzerName())
        anderer.clear();  // our own entry, left by a run of ours that crashed

    if (!anderer.isEmpty()) {
        const QString meldung =
            QStringLiteral("Das Programm wird seit ") + DauerText(double(seit.secsTo(nun)))
            + QStringLiteral(" von ") + anderer + QStringLiteral(" benutzt.")
            + QStringLiteral("~~Wählen Sie, ob Sie") + QStringLiteral("~~* Ja, das Programm nur mit Leserechten")
            + QStringLiteral("~~* Nein, das Programm mit allen Rechten (evtl. Datenverlust)")
            + QStringLiteral("~~* Abbrechen, das Programm nicht")
            + QStringLiteral("~~starten wollen. Wenn Sie unschlüssig sind, drücken Sie nur Enter.");
        TonAusgeben(QStringLiteral("#SystemHand"));
        const int antwort = plat::MsgBox(Ersetzen(meldung, QStringLiteral("~"), QStringLiteral("\r\n")),
                                         plat::vbYesNoCancel | plat::vbCritical,
                                         plat::programmTitel() + QStringLiteral(" meldet anderen Benutzer."));
        if (antwort == plat::vbYes) {
            NurLesen = 1;
            return;
        }
        if (antwort != plat::vbNo)
            plat::sofortBeenden(0);
    }

    Z::Ueberspringen([&] {
        // One write of the shared file, not one for each key.
        IniSchreibenMehrere(datei, jetzt,
                            {{QStringLiteral("User"), BenutzerName()},
                             {QStringLiteral("Seit"), rt::zeitpunktText(nun)},
                             {QStringLiteral("Lebenszeichen"), rt::zeitpunktText(nun)}});
        g_angemeldet = nun;
        g_lebenszeichen = nun;
    });
}

void NetzWacheAuffrischen()
{
    if (NurLesen != 0 || !g_angemeldet.isValid())
        return;
    const QDateTime nun = plat::jetzt();
    // A clock set back counts as time passed.
    if (std::abs(g_lebenszeichen.secsTo(nun)) < kLebenszeichenSekunden)
        return;
    g_lebenszeichen = nun;
    const QString datei = zivEroro();
    const QString jetzt = QStringLiteral("UserJetzt");
    Z::Ueberspringen([&] {
        const QString eingetragen = IniLesen(datei, jetzt, QStringLiteral("User"));
        const QString name = BenutzerName();
        // Another user who took the entry over keeps it. One that another
        // run of this user cleared at its end is ours again while we run.
        if (!eingetragen.isEmpty() && eingetragen != name)
            return;
        QList<std::pair<QString, QString>> werte;
        if (eingetragen.isEmpty())
            werte = {{QStringLiteral("User"), name}, {QStringLiteral("Seit"), rt::zeitpunktText(g_angemeldet)}};
        werte.append({QStringLiteral("Lebenszeichen"), rt::zeitpunktText(nun)});
        IniSchreibenMehrere(datei, jetzt, werte);
    });
}

void InstanzWache(bool vorherigeAktivieren)
{
    if (rt::ValOderNull(schalterLesen(QStringLiteral("NoInstanceWatch"))) == 1)
        return;
    bool frueher = false;
    Z::Ueberspringen([&] { frueher = plat::vorherigeInstanz(Z::programmDateiName()); });
    if (!frueher)
        return;
    if (!vorherigeAktivieren)
        plat::sofortBeenden(0);
    // The earlier instance brings its own window to the front; should that
    // fail, this start still ends.
    Z::Ueberspringen([&] { plat::instanzAktivieren(Z::programmDateiName(), plat::programmTitel()); });
    plat::sofortBeenden(0);
}
