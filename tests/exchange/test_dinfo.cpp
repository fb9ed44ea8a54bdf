// The searches in the phone-directory program: what is started, which keys
// are typed for which card and focus, and the error path.
#include "addressbook/fenster_fixture.h"
#include "common/ini.h"
#include "exchange/dinfo.h"
#include "platform/cursor.h"
#include "platform/dateien/dateien.h"
#include "platform/tasten.h"

#include <QCoreApplication>

#include <QDir>

namespace {

class DInfoTest : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        m_vorher = QDir::currentPath();
        QDir().mkpath(prog(QStringLiteral("DInfo")));
        programm = prog(QStringLiteral("DInfo/Dinfo32.exe"));
        schreiben(programm, "#!/bin/sh\n");
        IniSchreiben(QString(), QString(), QStringLiteral("DInfoPrg"), programm);
        laden({LeererSatz()});
    }
    void TearDown() override
    {
        QDir::setCurrent(m_vorher);
        FensterTest::TearDown();
    }

    // The card in the editors and the field that had the focus last.
    void karteZeigen(const QString& nachname, const QString& vorname, int letztes,
                     const QString& wert = QString())
    {
        for (int i = 0; i < AnzahlFelder; ++i)
            m->FeldTextSetzen(i, QString());
        m->FeldTextSetzen(1, nachname);
        m->FeldTextSetzen(2, vorname);
        if (letztes > 2)
            m->FeldTextSetzen(letztes, wert);
        LetztesFeld = std::int16_t(letztes);
    }

    QString programm;
    const QString& vorher() const { return m_vorher; }

private:
    QString m_vorher;
};

struct Suche {
    const char* nachname;
    const char* vorname;
    int letztes;
    const char* wert;
    QStringList tasten;
};

} // namespace

TEST_F(DInfoTest, Version97TipptDieSucheNachDemLetztenFeld)
{
    const Suche faelle[] = {
        {"Meier", "Hans", 3, "Hauptstr. 1", {"{F5}Meier Hans"}},
        {"Meier", "Hans", 4, "12345", {"^p12345{ENTER}", "Meier Hans"}},
        {"Meier", "Hans", 5, " Köln ", {"^oKöln{ENTER}", "Meier Hans"}},
        {"Meier", "Hans", 7, "030 / 123 45-6", {"{F4}030123456{ENTER}"}},
        {"Meier", "Hans", 12, "0171 999", {"{F4}0171999{ENTER}"}},
        {"", "Hans", 7, "030 1", {"{F4}0301{ENTER}"}},
        {"", "Hans", 5, "Berlin", {}},
        {" Meier ", "", 4, "", {"{F5}Meier"}},
        {"   ", "", 3, "x", {"{F5}"}},
        // Card texts are typed as they stand, never as key commands.
        {"Meier (Gast)", "50%", 3, "", {"{F5}Meier {(}Gast{)} 50{%}"}},
    };
    for (const Suche& f : faelle) {
        SCOPED_TRACE(std::string(f.nachname) + "/" + std::to_string(f.letztes));
        tasten.gesendet.clear();
        tasten.zeiten.clear();
        prozesse.ereignisse.clear();
        karteZeigen(QString::fromUtf8(f.nachname), QString::fromUtf8(f.vorname), f.letztes,
                    QString::fromUtf8(f.wert));

        mnuAdrImpDINFO97_Click(*m);

        EXPECT_EQ(tasten.gesendet, f.tasten);
        if (tasten.zeiten.size() == 2)
            EXPECT_GE(tasten.zeiten[1] - tasten.zeiten[0], 950) << "one second between the sequences";
        // The program runs in its own folder; ours stays where it was.
        const QString ordner = QFileInfo(programm).absolutePath();
        EXPECT_EQ(prozesse.ereignisse,
                  QStringList{QStringLiteral("start %1 in %2, aus %3").arg(programm, ordner, vorher())});
        EXPECT_EQ(QDir::currentPath(), vorher());
        EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
    }
    EXPECT_TRUE(skript.gezeigt().empty());
}

TEST_F(DInfoTest, Version3TipptBlankUndEscapeVorDerSuche)
{
    const Suche faelle[] = {
        {"Meier", "Hans", 5, "Berlin", {"%1{HOME}Berlin{ENTER}Meier Hans"}},
        {"Meier", "Hans", 4, "12345", {"%2{HOME}12345{ENTER}Meier Hans"}},
        {"Meier", "Hans", 12, "0171 999", {"{F4}0171999{ENTER}"}},
        {"Meier", "", 0, "", {"%4{HOME}Meier"}},
        {"", "", 5, "Berlin", {}},
    };
    for (const Suche& f : faelle) {
        SCOPED_TRACE(f.letztes);
        tasten.gesendet.clear();
        karteZeigen(QString::fromUtf8(f.nachname), QString::fromUtf8(f.vorname), f.letztes,
                    QString::fromUtf8(f.wert));

        mnuAdrImpDINFO3_Click(*m);

        EXPECT_EQ(tasten.gesendet, QStringList({" ", "{ESC}"}) + f.tasten);
    }
}

TEST_F(DInfoTest, AbbruchImFehlerberichtEndetSofort)
{
    // The folder exists, the program does not: the start fails.
    const QString fehlt = prog(QStringLiteral("DInfo/fehlt.exe"));
    IniSchreiben(QString(), QString(), QStringLiteral("DInfoPrg"), fehlt);
    karteZeigen(QStringLiteral("Meier"), QStringLiteral("Hans"), 3);
    skript.meldung(plat::vbAbort);

    mnuAdrImpDINFO97_Click(*m);

    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_TRUE(skript.gezeigt()[0].text.startsWith(QStringLiteral("Es ist ein Fehler beim Suchen in D-Info 97 aufgetreten.")));
    EXPECT_TRUE(prozesse.ereignisse.isEmpty());
    EXPECT_TRUE(tasten.gesendet.isEmpty());
    // Abort leaves the current folder where it was.
    EXPECT_EQ(QDir::currentPath(), vorher());
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
}

TEST_F(DInfoTest, IgnorierenTipptNichtsOhneDasFensterDesProgramms)
{
    IniSchreiben(QString(), QString(), QStringLiteral("DInfoPrg"), QString());
    karteZeigen(QStringLiteral("Meier"), QStringLiteral("Hans"), 0);
    // No program to start: Ignore goes on to the wait for its window, which
    // is told as well; no key goes anywhere.
    skript.meldung(plat::vbIgnore);
    skript.meldung(plat::vbIgnore);

    mnuAdrImpDINFO3_Click(*m);

    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_TRUE(skript.gezeigt()[0].text.startsWith(QStringLiteral("Es ist ein Fehler beim Suchen in D-Info 3.0 aufgetreten.")));
    EXPECT_TRUE(skript.gezeigt()[1].text.contains(QStringLiteral("wurde nicht gestartet; es wurden keine Tasten gesendet")))
        << skript.gezeigt()[1].text.toStdString();
    EXPECT_TRUE(tasten.gesendet.isEmpty());
    EXPECT_EQ(QDir::currentPath(), vorher());
}

// The keys go to the started program's window only; a program whose window
// does not appear in time gets none, and the user is told which.
TEST_F(DInfoTest, TastenNurAnDasFensterDesGestartetenProgramms)
{
    karteZeigen(QStringLiteral("Meier"), QStringLiteral("Hans"), 0);
    prozesse.prozessNummer = 999999999; // no such process: the wait runs to its end
    tasten.fenster = 4242;
    mnuAdrImpDINFO3_Click(*m);
    EXPECT_EQ(tasten.gesendet, QStringList({" ", "{ESC}", "%4{HOME}Meier Hans"}));
    EXPECT_EQ(tasten.ziele, (QList<quint64>{4242, 4242, 4242}));
    EXPECT_TRUE(skript.gezeigt().empty());

    tasten.gesendet.clear();
    tasten.fenster = 0;
    prozesse.prozessNummer = QCoreApplication::applicationPid(); // runs, shows nothing
    plat::setFensterWartezeit(300);
    skript.meldung(plat::vbIgnore);
    mnuAdrImpDINFO97_Click(*m);
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("Das Fenster von »Dinfo32.exe« ist nach 0,3 Sekunden nicht erschienen; "
                                                                 "es wurden keine Tasten gesendet")))
        << skript.gezeigt()[0].text.toStdString();
    EXPECT_TRUE(tasten.gesendet.isEmpty());
}

// Ctrl+F7 again while the program's window is awaited starts nothing more:
// one start, a warning beep, and the first search ends as before.
TEST_F(DInfoTest, EinZweiterAufrufWaehrendDesWartensStartetKeinZweitesProgramm)
{
    karteZeigen(QStringLiteral("Meier"), QStringLiteral("Hans"), 0);
    prozesse.prozessNummer = QCoreApplication::applicationPid(); // runs, shows nothing
    tasten.fenster = 0;
    plat::setFensterWartezeit(300);
    bool nochmal = false;
    // At the second look for the program's window, so the wait is under way.
    int blicke = 0;
    tasten.beiFensterSuche = [&] {
        if (++blicke == 2) {
            nochmal = true;
            mnuAdrImpDINFO97_Click(*m);
        }
    };
    skript.meldung(plat::vbIgnore);
    mnuAdrImpDINFO97_Click(*m);
    tasten.beiFensterSuche = nullptr;
    ASSERT_TRUE(nochmal) << "the second call did not come during the wait";
    EXPECT_EQ(prozesse.ereignisse.size(), 1) << prozesse.ereignisse.join(QLatin1Char('\n')).toStdString();
    // The warning beep of the refused call, before the report's own.
    ASSERT_FALSE(toene.arten.empty());
    EXPECT_EQ(toene.arten.front(), plat::mbAusruf);
    EXPECT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);

    // Once it has ended, the next search starts again.
    skript.meldung(plat::vbIgnore);
    mnuAdrImpDINFO97_Click(*m);
    EXPECT_EQ(prozesse.ereignisse.size(), 2);
}

TEST_F(DInfoTest, WiederholenVersuchtDenStartErneut)
{
    karteZeigen(QStringLiteral("Meier"), QStringLiteral("Hans"), 0);
    prozesse.startGelingt = false;
    skript.meldung(plat::vbRetry);
    skript.meldung(plat::vbAbort);

    mnuAdrImpDINFO3_Click(*m);

    EXPECT_EQ(prozesse.ereignisse.size(), 2);
    EXPECT_TRUE(tasten.gesendet.isEmpty());
}

TEST_F(DInfoTest, OhneAnzeigeGehtDasSendenDenFehlerweg)
{
    karteZeigen(QStringLiteral("Meier"), QStringLiteral("Hans"), 0);
    tasten.moeglich = false;
    skript.meldung(plat::vbAbort);

    mnuAdrImpDINFO3_Click(*m);

    EXPECT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(prozesse.ereignisse.size(), 1);
}
