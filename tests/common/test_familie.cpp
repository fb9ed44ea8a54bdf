// The family's web pages and the launcher of its other programs.
#include "common/familie.h"
#include "common/ini.h"
#include "common/programm.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/dateien/dateien.h"
#include "support/umgebung.h"

#include <QAction>
#include <QDir>

namespace {

class Familie : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        m_vorher = QDir::currentPath();
    }
    void TearDown() override
    {
        QDir::setCurrent(m_vorher);
        Z::setProgrammDateiName(QString());
        Umgebung::TearDown();
    }
    static void dir(const QString& abschnitt, const QString& ordner)
    {
        IniSchreiben(QString(), abschnitt, QStringLiteral("Dir"), ordner);
    }
    // An installed program: its file in a folder below the Windows folder.
    QString installieren(const QString& ordner, const QString& datei)
    {
        QDir().mkpath(win(ordner));
        schreiben(win(ordner + QLatin1Char('/') + datei), "#!/bin/sh\n");
        return win(ordner);
    }
    QString hinweis(const QString& adresse) const
    {
        return QStringLiteral("Es wird jetzt versucht die Seite »") + adresse +
               QStringLiteral("« im Internet aufzurufen.\r\rFalls Ihr System die Verbindung zum Internet nicht "
                              "automatisch herstellt, so sollten Sie dies zuvor manuell erledigen.\r\r"
                              "Möchten Sie fortfahren?");
    }
    QString m_vorher;
};

} // namespace

TEST_F(Familie, SeitenAdressenNachSchluesselOhneGrossKlein)
{
    const QString basis = QStringLiteral("http://www.vevivuru.de");
    const std::pair<const char*, const char*> faelle[] = {
        {"Home", "/index.htm"},           {"home", "/index.htm"},
        {"Vevivuru32Info", "/vevivuru32.htm"}, {"VORLIX32INFO", "/vorlix32.htm"},
        {"merkoba32info", "/merkoba32.htm"}, {"diwano32info", "/diwano32.htm"},
        // An unknown key opens the home page, with a "/" of a web address.
        {"Unbekannt", "/index.htm"},      {"", "/index.htm"},
    };
    for (const auto& [seite, pfad] : faelle)
        EXPECT_EQ(InternetSeitenAdresse(QString::fromUtf8(seite)), basis + QString::fromUtf8(pfad)) << seite;

    // The base address is a setting; a trailing "/" is not doubled.
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("WebAdresse"),
                 QStringLiteral("https://example.org/familie/"));
    EXPECT_EQ(InternetSeitenAdresse(QStringLiteral("Home")), QStringLiteral("https://example.org/familie/index.htm"));
}

TEST_F(Familie, HinweisHoechstensAlle60TageUndAbbruchOeffnetNichts)
{
    const QString adresse = QStringLiteral("http://www.vevivuru.de/vevivuru32.htm");
    skript.meldung(plat::vbCancel);
    InternetSeiteAufrufen(QStringLiteral("Vevivuru32Info"));
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].text, hinweis(adresse));
    EXPECT_EQ(skript.gezeigt()[0].stil, plat::vbOKCancel);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Internet-Seite aufrufen"));
    EXPECT_TRUE(prozesse.ereignisse.isEmpty());
    EXPECT_TRUE(toene.ereignisse.isEmpty());

    // Cancelled or not, the notice has been given: the next call opens at once.
    InternetSeiteAufrufen(QStringLiteral("Home"));
    EXPECT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(prozesse.ereignisse, QStringList{QStringLiteral("öffne http://www.vevivuru.de/index.htm")});
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);

    // 61 days later the notice comes again; OK opens the page.
    plat::uhrStellen(startZeit().addDays(61), 0);
    skript.meldung(plat::vbOK);
    InternetSeiteAufrufen(QStringLiteral("home"));
    EXPECT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_EQ(prozesse.ereignisse.size(), 2);
}

TEST_F(Familie, ProgrammPfadNurWennOrdnerUndDateiDa)
{
    const QString ordner = installieren(QStringLiteral("Vorlix"), QStringLiteral("vorlixa"));
    EXPECT_EQ(FamilienProgrammPfad(0), QString()) << "no Dir key";
    dir(QStringLiteral("Vorlix"), QString());
    EXPECT_EQ(FamilienProgrammPfad(0), QString()) << "empty Dir";
    for (const char* laufwerk : {"a:\\vorlix", "A:\\VORLIX", "a:"}) {
        dir(QStringLiteral("Vorlix"), QString::fromUtf8(laufwerk));
        EXPECT_EQ(FamilienProgrammPfad(0), QString()) << laufwerk;
    }
    dir(QStringLiteral("Vorlix"), ordner);
    EXPECT_EQ(FamilienProgrammPfad(0), ordner + QStringLiteral("/vorlixa"));
    dir(QStringLiteral("Vorlix"), ordner + QLatin1Char('/'));
    EXPECT_EQ(FamilienProgrammPfad(0), ordner + QStringLiteral("/vorlixa"));
    // Written on the old system: "\" separates too, and the case of names
    // does not matter.
    dir(QStringLiteral("Vorlix"), ordner.toUpper() + QLatin1Char('\\'));
    EXPECT_TRUE(plat::existiert(FamilienProgrammPfad(0)));

    dir(QStringLiteral("Merkoba"), ordner);
    EXPECT_EQ(FamilienProgrammPfad(2), QString()) << "merkoba's file is not in that folder";
    // The file name is a setting of the family program's section.
    IniSchreiben(QString(), QStringLiteral("merkoba"), QStringLiteral("Programm"), QStringLiteral("vorlixa"));
    EXPECT_EQ(FamilienProgrammPfad(2), ordner + QStringLiteral("/vorlixa"));
}

TEST_F(Familie, MenueZeigtGefundeneUndVerstecktDasEigene)
{
    std::array<QAction*, FamilienProgramme> mnuPrg{};
    std::vector<std::unique_ptr<QAction>> halter;
    for (auto& a : mnuPrg) {
        halter.push_back(std::make_unique<QAction>());
        a = halter.back().get();
    }
    QStringList status;
    const auto setzen = [&](const QString& t) { status << t; };

    dir(QStringLiteral("vorlix"), installieren(QStringLiteral("Vorlix"), QStringLiteral("vorlixa")));
    // A program in a folder whose path holds this program's name is taken
    // for this one, too.
    dir(QStringLiteral("merkoba"), installieren(QStringLiteral("ruradizo-zusatz"), QStringLiteral("merkoba")));
    dir(QStringLiteral("diwano"), win(QStringLiteral("fehlt")));
    const auto gefunden = FamilienMenueAktualisieren(mnuPrg, setzen);
    EXPECT_EQ(status, (QStringList{QStringLiteral("Suche Programme..."), QStringLiteral("Bereit")}));
    EXPECT_TRUE(gefunden[0] && mnuPrg[0]->isVisible());
    // This program has not ended once yet: no Dir, visible but not found.
    EXPECT_FALSE(gefunden[1]);
    EXPECT_TRUE(mnuPrg[1]->isVisible());
    EXPECT_FALSE(mnuPrg[2]->isVisible());
    EXPECT_FALSE(gefunden[3]);
    EXPECT_TRUE(mnuPrg[3]->isVisible());
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);

    // Once this program's folder is recorded, its own item goes, for the run.
    dir(QStringLiteral("ruradizo"), installieren(QStringLiteral("Programm"), QStringLiteral("ruradizo")));
    FamilienMenueAktualisieren(mnuPrg, setzen);
    EXPECT_FALSE(mnuPrg[1]->isVisible());
    IniSchreiben(QString(), QStringLiteral("ruradizo"), QStringLiteral("Dir"), QString());
    FamilienMenueAktualisieren(mnuPrg, setzen);
    EXPECT_FALSE(mnuPrg[1]->isVisible());
}

TEST_F(Familie, StartImEigenenOrdnerUndZurueck)
{
    const QString ordner = installieren(QStringLiteral("Diwano"), QStringLiteral("diwano"));
    dir(QStringLiteral("diwano"), ordner);
    const QString vorher = plat::aktuellerOrdner();
    FamilienProgrammStarten(3);
    EXPECT_EQ(prozesse.ereignisse,
              QStringList{QStringLiteral("start %1/diwano in %1, aus %1").arg(plat::findeDatei(ordner))});
    EXPECT_EQ(plat::aktuellerOrdner(), vorher);
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
}

TEST_F(Familie, NichtGefundenesProgrammWirdGemeldet)
{
    const QString vorher = plat::aktuellerOrdner();
    // Abort at the change of folder: nothing is started.
    skript.meldung(plat::vbAbort);
    FamilienProgrammStarten(0);
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Es ist ein Fehler beim Starten des Programms aufgetreten.")));
    EXPECT_TRUE(prozesse.ereignisse.isEmpty());
    EXPECT_EQ(plat::aktuellerOrdner(), vorher);
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);

    // Ignore goes on with the start, which fails as well and is reported.
    skript.meldung(plat::vbIgnore);
    skript.meldung(plat::vbIgnore);
    FamilienProgrammStarten(0);
    EXPECT_EQ(skript.meldungen().size(), 3);
    EXPECT_TRUE(prozesse.ereignisse.isEmpty());

    // The system refuses a file that is there: reported, folder restored.
    dir(QStringLiteral("vorlix"), installieren(QStringLiteral("Vorlix"), QStringLiteral("vorlixa")));
    prozesse.startGelingt = false;
    skript.meldung(plat::vbAbort);
    FamilienProgrammStarten(0);
    EXPECT_EQ(skript.meldungen().size(), 4);
    EXPECT_EQ(prozesse.ereignisse.size(), 1);
    EXPECT_EQ(plat::aktuellerOrdner(), vorher);
}
