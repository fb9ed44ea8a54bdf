/*
 * Builds the family's web addresses and launches its sibling programs from the shared settings
 * file. Page keys map through a fixed table onto the base address from FamilienWebAdresse.
 * PROGRAMME gives each program's section and default file name, and FamilienProgrammPfad joins the
 * section's folder with that name only when the file can be read. FamilienProgrammStarten and
 * FamilienMenueAktualisieren both build on that path: one runs the program from its folder, the
 * other reports which programs exist. Nearly every step is wrapped in Z::Ueberspringen or a
 * FehlerMelder, so a failure is skipped or reported instead of ending the caller.
 */
#include "common/familie.h"

#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/programm.h"
#include "common/statistik.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/dateien/dateien.h"
#include "platform/prozess.h"

#include <QAction>

namespace {

const QString CR = QStringLiteral("\r");

// Pairs a settings section with the default program file name looked up in it.
struct FamilienProgramm {
    const char* abschnitt;
    const char* datei;
};
// Entry 1 is this program itself.
constexpr std::array<FamilienProgramm, FamilienProgramme> PROGRAMME = {{
    {"vorlix", "vorlixa"},
    {"ruradizo", "ruradizo"},
    {"merkoba", "merkoba"},
    {"diwano", "diwano"},
}};

} // namespace

QString FamilienWebAdresse()
{
    QString a = IniLesen(QString(), QStringLiteral("Allgemein"), QStringLiteral("WebAdresse"),
                         QStringLiteral("http://www.vevivuru.de"));
    while (a.endsWith(QLatin1Char('/')))
        a.chop(1);
    return a;
}

QString InternetSeitenAdresse(const QString& seite)
{
    static const std::pair<const char*, const char*> SEITEN[] = {
        {"home", "/index.htm"},
        {"vevivuru32info", "/vevivuru32.htm"},
        {"vorlix32info", "/vorlix32.htm"},
        {"merkoba32info", "/merkoba32.htm"},
        {"diwano32info", "/diwano32.htm"},
    };
    const QString schluessel = seite.toLower();
    QString pfad = QStringLiteral("/index.htm");
    // The loop has no break; with unique keys the only match wins, and no match leaves the home
    // page.
    for (const auto& [name, seitenPfad] : SEITEN)
        if (schluessel == QLatin1String(name))
            pfad = QString::fromLatin1(seitenPfad);
    return FamilienWebAdresse() + pfad;
}

void InternetSeiteAufrufen(const QString& seite)
{
    QString adresse;
    Z::Ueberspringen([&] { adresse = InternetSeitenAdresse(seite); });
    bool faellig = false;
    // A failing check leaves faellig false, so the notice is skipped but the page still opens.
    Z::Ueberspringen([&] { faellig = FrageFaellig(QStringLiteral("Browser1stHTML2nd"), 60); });
    if (faellig) {
        // Preset to OK, so a failing message box still lets the page open.
        int antwort = plat::vbOK;
        Z::Ueberspringen([&] {
            antwort = plat::MsgBox(
                QStringLiteral("Es wird jetzt versucht die Seite »") + adresse +
                    QStringLiteral("« im Internet aufzurufen.") + CR + CR +
                    QStringLiteral("Falls Ihr System die Verbindung zum Internet nicht automatisch herstellt, "
                                   "so sollten Sie dies zuvor manuell erledigen.") +
                    CR + CR + QStringLiteral("Möchten Sie fortfahren?"),
                plat::vbOKCancel, QStringLiteral("Internet-Seite aufrufen"));
        });
        if (antwort != plat::vbOK)
            return;
    }
    // Restores whatever pointer the caller had afterwards.
    const int zeiger = plat::mauszeiger();
    plat::setMauszeiger(plat::vbHourglass);
    Z::Ueberspringen([&] { plat::adresseOeffnen(adresse); });
    plat::setMauszeiger(zeiger);
}

QString FamilienAbschnitt(int n)
{
    // at() throws std::out_of_range for any n outside 0 to 3.
    return QString::fromLatin1(PROGRAMME.at(n).abschnitt);
}

QString FamilienProgrammDatei(int n)
{
    return IniLesen(QString(), FamilienAbschnitt(n), QStringLiteral("Programm"),
                    QString::fromLatin1(PROGRAMME.at(n).datei));
}

QString FamilienProgrammPfad(int n)
{
    QString pfad;
    Z::Ueberspringen([&] {
        QString ordner = IniLesen(QString(), FamilienAbschnitt(n), QStringLiteral("dir"), QString());
        // A folder on drive A: counts as not installed, and the file is not looked for there.
        if (ordner.isEmpty() || ordner.left(2).toLower() == QLatin1String("a:"))
            return;
        // A separator is added only when missing, so "C:\x" and "C:\x\" both give one.
        if (!ordner.endsWith(QLatin1Char('\\')) && !ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        const QString kandidat = ordner + FamilienProgrammDatei(n);
        // The file must be readable; any failure inside leaves pfad empty.
        if (DateiVorhanden(kandidat))
            pfad = kandidat;
    });
    return pfad;
}

void FamilienProgrammStarten(int n)
{
    plat::setMauszeiger(plat::vbHourglass);
    const QString vorher = plat::aktuellerOrdner();
    QString pfad;
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Starten des Programms aufgetreten."));
    // Also a left operation returns to the folder it started from, so that
    // the program's relative paths do not depend on a failed start.
    (void)(melder.schritt([&] { pfad = FamilienProgrammPfad(n); }) &&
        melder.schritt([&] { plat::ordnerWechseln(DateiTeil(pfad, -1)); }) &&
        melder.schritt([&] { plat::programmStarten(pfad, DateiTeil(pfad, -1)); }));
    // Runs whatever the chain did, so the former folder comes back after success, Abort or a
    // failing step.
    Z::Ueberspringen([&] { plat::ordnerWechseln(vorher); });
    // The pointer ends as vbDefault, not as it was before the start.
    plat::setMauszeiger(plat::vbDefault);
}

std::array<bool, FamilienProgramme> FamilienMenueAktualisieren(const std::array<QAction*, FamilienProgramme>& mnuPrg,
                                                               const std::function<void(const QString&)>& statusSetzen)
{
    std::array<bool, FamilienProgramme> gefunden{};
    const int zeiger = plat::mauszeiger();
    plat::setMauszeiger(plat::vbHourglass);
    Z::Ueberspringen([&] { statusSetzen(QStringLiteral("Suche Programme...")); });
    // Lower-cased so the match against each path ignores letter case.
    const QString eigener = Z::programmDateiName().toLower();
    for (int i = 0; i < FamilienProgramme; ++i) {
        QString pfad;
        Z::Ueberspringen([&] {
            pfad = FamilienProgrammPfad(i);
            // A failing lookup leaves this entry false and pfad empty.
            gefunden[size_t(i)] = !pfad.isEmpty();
        });
        Z::Ueberspringen([&] {
            // The own name only has to occur in the path with a blank appended; an empty own name
            // hides no item.
            if (!eigener.isEmpty() && (pfad.toLower() + QLatin1Char(' ')).contains(eigener))
                mnuPrg[i]->setVisible(false);
        });
    }
    Z::Ueberspringen([&] { statusSetzen(QStringLiteral("Bereit")); });
    plat::setMauszeiger(zeiger);
    return gefunden;
}
