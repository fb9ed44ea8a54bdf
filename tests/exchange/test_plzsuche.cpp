// The outside post-code program: started from its own folder, the current
// folder set back to the program folder, failures through the error report.
#include "common/dateien.h"
#include "common/ini.h"
#include "exchange/plzsuche.h"
#include "platform/files.h"
#include "support/umgebung.h"

#include <QDir>

namespace {
const QString FEHLER = QStringLiteral("Es ist ein Fehler beim Starten der externen PLZ-Suche aufgetreten.");
}

class PlzSuche : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        m_vorher = QDir::currentPath();
        QDir().mkpath(prog(QStringLiteral("PLZ Suche")));
        schreiben(prog(QStringLiteral("PLZ Suche/plz.exe")), "x");
    }
    void TearDown() override
    {
        QDir::setCurrent(m_vorher);
        Umgebung::TearDown();
    }
    void einstellen(const QString& befehl)
    {
        IniSchreiben(QString(), QString(), QStringLiteral("ExtPlzSuche"), befehl);
    }
    QString ordner() const { return QDir(prog(QStringLiteral("PLZ Suche"))).canonicalPath(); }

private:
    QString m_vorher;
};

TEST_F(PlzSuche, StartsTheProgramInItsFolderAndComesBack)
{
    const QString programm = prog(QStringLiteral("PLZ Suche/plz.exe"));
    struct Fall {
        QString befehl;
        QString start;
    } const faelle[] = {
        {programm, QStringLiteral("start %1 in %2, aus %2").arg(programm, ordner())},
        // The settings may name the file in another case; switches follow a
        // blank and "/".
        {prog(QStringLiteral("plz suche/PLZ.EXE")) + QStringLiteral(" /s /ort"),
         QStringLiteral("start %1 [/s] [/ort] in %2, aus %2").arg(programm, ordner())},
    };
    for (const Fall& f : faelle) {
        prozesse.ereignisse.clear();
        QDir::setCurrent(QDir::tempPath());
        einstellen(f.befehl);
        mnuPlzSuche_Click();
        ASSERT_EQ(prozesse.ereignisse.size(), 1) << f.befehl.toStdString();
        // Folders compared as the system spells them.
        QString e = prozesse.ereignisse[0];
        EXPECT_EQ(e.replace(QDir(prog(QString())).path(), QDir(prog(QString())).canonicalPath()),
                  QString(f.start).replace(QDir(prog(QString())).path(), QDir(prog(QString())).canonicalPath()));
        EXPECT_EQ(QDir::currentPath(), QDir(AppPfad()).canonicalPath());
        EXPECT_TRUE(skript.gezeigt().empty());
    }
}

TEST_F(PlzSuche, FailuresAreReportedAndTheAnswerDecides)
{
    // Nothing set: the folder fails; Abort leaves at once, the current
    // folder stays.
    QDir::setCurrent(QDir::tempPath());
    skript.meldung(plat::vbAbort);
    mnuPlzSuche_Click();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(FEHLER));
    EXPECT_TRUE(prozesse.ereignisse.isEmpty());
    EXPECT_EQ(QDir::currentPath(), QDir(QDir::tempPath()).canonicalPath());

    // A program that is not there: Ignore goes on with each next step, so
    // the current folder is set back in the end.
    skript.leeren();
    einstellen(prog(QStringLiteral("PLZ Suche/fehlt.exe")));
    skript.meldung(plat::vbIgnore);
    mnuPlzSuche_Click();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Datei nicht gefunden")));
    EXPECT_TRUE(prozesse.ereignisse.isEmpty());
    EXPECT_EQ(QDir::currentPath(), QDir(AppPfad()).canonicalPath());

    // The system refuses the start: reported, Abort leaves in the
    // program's folder.
    skript.leeren();
    prozesse.ereignisse.clear();
    einstellen(prog(QStringLiteral("PLZ Suche/plz.exe")));
    prozesse.startGelingt = false;
    skript.meldung(plat::vbAbort);
    mnuPlzSuche_Click();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(FEHLER));
    EXPECT_EQ(prozesse.ereignisse.size(), 1);
    EXPECT_EQ(QDir::currentPath(), ordner());
}
