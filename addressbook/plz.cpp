#include "addressbook/plz.h"

#include "addressbook/adresse.h"
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/eingabedialoge.h"
#include "addressbook/hauptfenster.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/worte.h"
#include "platform/ansi.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/dateien/dateien.h"
#include "platform/runtime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProgressBar>
#include <QStatusBar>

namespace {

const QString ABSCHNITT = QStringLiteral("PLZ");

// A post code counts when the number it begins with is above 0.
bool brauchbar(const QString& plz)
{
    return rt::ValOderNull(rt::Trim(plz)) > 0;
}

// A key with "=", a bracket or a line break (a card's "°°"), or a value
// with a line break, would be read back as something else or spoil the
// file's other entries.
bool lernbar(const QString& plz, const QString& orte)
{
    return brauchbar(plz) && IniSchluesselMoeglich(plz) && !plz.contains(QLatin1Char('[')) &&
           !plz.contains(QLatin1Char(']')) && !orte.contains(QLatin1Char('\r')) && !orte.contains(QLatin1Char('\n'));
}

// A stored value may begin with a comma, which is no town.
QString ohneKomma(const QString& wert)
{
    return wert.startsWith(QLatin1Char(',')) ? rt::Trim(wert.mid(1)) : wert;
}

// The post-code files during a take-over: each is read once, and what is
// learned is kept and written at the end with one write per file, which
// makes the take-over over 32000 cards a matter of a moment instead of a
// read and a write of a whole file per card.
class PlzSpeicher {
public:
    // The value of the post code, as PlzOrtSuchen without a choice gives it.
    QString lesen(const QString& plz)
    {
        Datei& d = datei(plz);
        return ohneKomma(d.werte.value(plz.toLower()));
    }
    // False when the towns cannot be stored under this post code.
    bool lernen(const QString& plz, const QString& orte)
    {
        if (!lernbar(plz, orte))
            return false;
        Datei& d = datei(plz);
        d.werte[plz.toLower()] = rt::Trim(orte);
        d.neu.append({plz, rt::Trim(orte)});
        return true;
    }
    // Returns how many of the learned entries reached their files.
    int schreiben()
    {
        int geschrieben = 0;
        for (auto it = m_dateien.cbegin(); it != m_dateien.cend(); ++it)
            if (!it->neu.isEmpty())
                Z::Ueberspringen([&] { geschrieben += IniSchreibenMehrere(it.key(), ABSCHNITT, it->neu); });
        return geschrieben;
    }

private:
    struct Datei {
        QHash<QString, QString> werte;
        QList<std::pair<QString, QString>> neu;
    };
    Datei& datei(const QString& plz)
    {
        const QString name = PlzDatei(plz);
        auto it = m_dateien.find(name);
        if (it == m_dateien.end()) {
            it = m_dateien.insert(name, Datei());
            if (DateiVorhanden(name))
                for (const auto& [k, v] : IniAbschnittLesen(name, ABSCHNITT))
                    it->werte.insert(k.toLower(), v);
        }
        return *it;
    }
    QHash<QString, Datei> m_dateien;
};

} // namespace

QString NurZiffern(const QString& text)
{
    QString z;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            z += c;
    return z;
}

QString PlzDatei(const QString& plz)
{
    const QString p = rt::Trim(plz);
    const QChar erstes = p.isEmpty() ? QChar() : p.at(0);
    const QChar ziffer = erstes >= QLatin1Char('0') && erstes <= QLatin1Char('9') ? erstes : QLatin1Char('9');
    return AppPfad() + QStringLiteral("\\plz") + ziffer + QStringLiteral(".txt");
}

QStringList TextDateiZeilen(const QString& pfad)
{
    QString inhalt = plat::fromAnsi(plat::dateiLesen(plat::findeDatei(pfad)));
    inhalt.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    inhalt.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen = inhalt.split(QLatin1Char('\n'));
    // The line break after the last line ends it; it opens no new line.
    if (!zeilen.isEmpty() && zeilen.constLast().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

QString PlzOrtSuchen(const QString& plz, int mitAuswahl, const QString& ortJetzt)
{
    const QString p = rt::Trim(plz);
    if (!brauchbar(p))
        return QString();
    const QString datei = PlzDatei(p);
    if (!DateiVorhanden(datei))
        return QString();
    QString ergebnis;
    Z::Ueberspringen([&] { ergebnis = IniLesen(datei, ABSCHNITT, p, QString()); });
    Z::Ueberspringen([&] {
        const QStringList orte = WorteZerlegen(rt::Trim(ergebnis), QStringLiteral(","));
        if (mitAuswahl == 0 || orte.size() < 2)
            return;
        AuswahlKanal& liste = auswahlKanal();
        liste.Clear();
        for (const QString& ort : orte)
            liste.AddItem(rt::Trim(ort));
        AuswahlZeigen();
        const int i = liste.ListIndex();
        ergebnis = i >= 0 ? liste.List(i) : ortJetzt;
        liste.Clear();
    });
    return ohneKomma(ergebnis);
}

void PlzLernen(const QString& plz, const QString& orte)
{
    const QString p = rt::Trim(plz);
    if (!lernbar(p, orte))
        return;
    Z::Ueberspringen([&] { IniSchreiben(PlzDatei(p), ABSCHNITT, p, rt::Trim(orte)); });
}

void BankAusBlz(Main& main)
{
    const QString datei = AppPfad() + QStringLiteral("\\BLZ.txt");
    if (!DateiVorhanden(datei))
        return;
    const int zeiger = plat::mauszeiger();
    plat::setMauszeiger(plat::vbHourglass);
    // A numeric code is written with eight digits, leading zeros filled in.
    QString code = main.FeldText(18);
    const QString ziffern = rt::Trim(code);
    if (!ziffern.isEmpty() && NurZiffern(ziffern) == ziffern)
        code = ziffern.rightJustified(8, QLatin1Char('0'));
    const QString schluessel = code + QLatin1Char(' ');
    QString name;
    for (const QString& zeile : TextDateiZeilen(datei)) {
        if (zeile.startsWith(schluessel)) {
            name = zeile.mid(9);
            break;
        }
    }
    main.FeldTextSetzen(19, name);
    QCoreApplication::processEvents();
    plat::setMauszeiger(zeiger);
}

void Main::mnuPLZvonEingaben_Click()
{
    plat::setMauszeiger(plat::vbHourglass);
    PanelSetzen(StatusPanel::Status, QStringLiteral("Postleitzahlen-Übernahme..."));
    StatusBar->repaint();
    ProgressBar->show();
    int zaehler = 0;
    PlzSpeicher speicher;
    QElapsedTimer seitZeichnen;
    seitZeichnen.start();
    const int n = ListCount();
    for (int i = 0; i < n; ++i) {
        Z::Ueberspringen([&] { FortschrittZufaellig(i, n); });
        Z::Ueberspringen([&] {
            const AdressFelder karte = AdresseZerlegen(Adressen->zeile(i));
            const QString plz = rt::Trim(karte[4]);
            const QString ort = rt::Trim(karte[5]);
            if (!brauchbar(plz) || ort.size() < 2)
                return;
            const QString bekannt = speicher.lesen(plz);
            if (bekannt.toLower().contains(ort.toLower()))
                return;
            if (!speicher.lernen(plz, bekannt.isEmpty() ? ort : bekannt + QStringLiteral(", ") + ort))
                return;
            ++zaehler;
            PanelSetzen(StatusPanel::Status,
                        QString::number(zaehler) + QStringLiteral(" Postleitzahlen übernommen..."));
            // At most about 25 times a second: a repaint for each of
            // thousands of new post codes would take seconds.
            if (seitZeichnen.elapsed() >= 40) {
                StatusBar->repaint();
                seitZeichnen.restart();
            }
        });
    }
    // The message counts what was written, not what was found.
    zaehler = speicher.schreiben();
    plat::setMauszeiger(plat::vbDefault);
    ProgressBar->hide();
    const QString text = (zaehler == 0 ? QStringLiteral("Keine") : QString::number(zaehler)) +
                         QStringLiteral(" Postleitzahl") + (zaehler == 1 ? QString() : QStringLiteral("en")) +
                         QStringLiteral(" wurde") + (zaehler == 1 ? QString() : QStringLiteral("n")) +
                         QStringLiteral(" übernommen.");
    plat::MsgBox(text, plat::vbOKOnly + plat::vbInformation, QStringLiteral("Postleitzahlen Übernahme"));
    PanelSetzen(StatusPanel::Status, QStringLiteral("Bereit"));
    StatusBar->repaint();
}
