#include "exchange/dinfo.h"

#include "addressbook/adresswerte.h"
#include "addressbook/kartenfenster.h"
#include "addressbook/plz.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "platform/cursor.h"
#include "platform/dateien/dateien.h"
#include "platform/prozess.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/tasten.h"

#include <QCoreApplication>
#include <functional>

namespace {

// What a search is made of. Card texts are typed as they stand: a "%" or
// "(" in a name must not turn into a key command of the outside program.
struct Suchteile {
    bool name = false, plz = false, ort = false;
    QString nameText, plzText, ortText;
    // The phone number's digits when the focus was last on a filled phone
    // field (7 or 12), else empty.
    QString nummer;
    bool nachNummer = false;
    int letztes = 0;

    Suchteile(const AdressFelder& f, int letztesFeld) : letztes(letztesFeld)
    {
        // A text of blanks counts as filled.
        name = !f[1].isEmpty();
        plz = !f[4].isEmpty();
        ort = !f[5].isEmpty();
        nameText = plat::tastenSchutz(rt::Trim(rt::Trim(f[1]) + QLatin1Char(' ') + rt::Trim(f[2])));
        plzText = plat::tastenSchutz(rt::Trim(f[4]));
        ortText = plat::tastenSchutz(rt::Trim(f[5]));
        if ((letztes == 7 || letztes == 12) && !f[letztes].isEmpty()) {
            nachNummer = true;
            nummer = NurZiffern(rt::Trim(f[letztes]));
        }
    }
};

// Start, then the version's own keys. The program starts in its own
// folder; this process's folder is never changed. The keys go only to the
// started program's window, once it has appeared: never to whatever window
// is in front meanwhile (the card being searched). Every failing step goes
// to the error report; Abort ends the command where it stands.
void DInfoSuchen(const QString& fehlerText,
                 const std::function<bool(Z::FehlerMelder&, quint64, const QString&)>& tasten)
{
    // One search at a time: the window of the program is awaited for up to
    // half a minute with the events running, and a second Ctrl+F7 then would
    // start the program a second time.
    static bool sucht = false;
    if (sucht) {
        plat::toene().piepen(plat::mbAusruf);
        return;
    }
    sucht = true;
    const struct Frei {
        ~Frei() { sucht = false; }
    } frei;
    plat::setMauszeiger(plat::vbHourglass);
    Z::FehlerMelder melder(fehlerText);
    QString befehl;
    qint64 prozess = 0;
    quint64 fenster = 0;
    // The program's file name, for what the user is told.
    const auto name = [&] { return rt::Trim(DateiTeil(befehl, 3)); };
    const bool weiter =
        melder.schritt([&] { befehl = IniLesen(QString(), QString(), QStringLiteral("DInfoPrg"), QString()); }) &&
        melder.schritt([&] { prozess = plat::befehlszeileStarten(befehl, DateiTeil(befehl, -1)); }) &&
        melder.schritt([&] { fenster = plat::fensterAbwarten(prozess, name()); }) &&
        // Ignored: without the program's window no key is sent.
        fenster != 0 && tasten(melder, fenster, name());
    if (weiter)
        plat::setMauszeiger(plat::vbDefault);
}

} // namespace

std::pair<QString, QString> DInfo97Folgen(const AdressFelder& felder, int letztesFeld)
{
    const Suchteile s(felder, letztesFeld);
    std::pair<QString, QString> folgen;
    if (s.name)
        folgen = {QStringLiteral("{F5}") + s.nameText, QString()};
    if (s.letztes == 4 && s.plz && s.name)
        folgen = {QStringLiteral("^p") + s.plzText + QLatin1Char('~'), s.nameText};
    if (s.letztes == 5 && s.ort && s.name)
        folgen = {QStringLiteral("^o") + s.ortText + QLatin1Char('~'), s.nameText};
    if (s.nachNummer)
        folgen = {QStringLiteral("{F4}") + s.nummer + QLatin1Char('~'), QString()};
    return folgen;
}

QString DInfo3Folge(const AdressFelder& felder, int letztesFeld)
{
    const Suchteile s(felder, letztesFeld);
    QString folge;
    if (s.name)
        folge = QStringLiteral("%4{Home}") + s.nameText;
    if (s.letztes == 4 && s.plz && s.name)
        folge = QStringLiteral("%2{Home}") + s.plzText + QLatin1Char('~') + s.nameText;
    if (s.letztes == 5 && s.ort && s.name)
        folge = QStringLiteral("%1{Home}") + s.ortText + QLatin1Char('~') + s.nameText;
    if (s.nachNummer)
        folge = QStringLiteral("{F4}") + s.nummer + QLatin1Char('~');
    return folge;
}

void mnuAdrImpDINFO97_Click(KartenFenster& main)
{
    DInfoSuchen(QStringLiteral("Es ist ein Fehler beim Suchen in D-Info 97 aufgetreten."),
                [&](Z::FehlerMelder& m, quint64 fenster, const QString& programm) {
                    std::pair<QString, QString> folgen;
                    return m.schritt([&] { QCoreApplication::processEvents(); }) &&
                           m.schritt([&] { folgen = DInfo97Folgen(main.FelderLesen(), LetztesFeld); }) &&
                           m.schritt([&] { plat::tastenSendenAn(fenster, programm, folgen.first); }) &&
                           m.schritt([&] { Warten(1); }) &&
                           m.schritt([&] { plat::tastenSendenAn(fenster, programm, folgen.second); });
                });
}

void mnuAdrImpDINFO3_Click(KartenFenster& main)
{
    DInfoSuchen(QStringLiteral("Es ist ein Fehler beim Suchen in D-Info 3.0 aufgetreten."),
                [&](Z::FehlerMelder& m, quint64 fenster, const QString& programm) {
                    return m.schritt([&] { plat::tastenSendenAn(fenster, programm, QStringLiteral(" ")); }) &&
                           m.schritt([&] { QCoreApplication::processEvents(); }) &&
                           m.schritt([&] { plat::tastenSendenAn(fenster, programm, QStringLiteral("{Esc 1}")); }) &&
                           m.schritt([&] { QCoreApplication::processEvents(); }) &&
                           m.schritt([&] {
                               plat::tastenSendenAn(fenster, programm, DInfo3Folge(main.FelderLesen(), LetztesFeld));
                           });
                });
}
