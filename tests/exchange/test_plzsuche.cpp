// The outside post-code program: started in its own folder while this
// process keeps its own, failures through the error report.
#include "common/dateihilfen.h"
#include "common/ini.h"
#include "exchange/plzsuche.h"
#include "platform/dateien/dateien.h"
#include "support/umgebung.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace {
// Every failure report contains this sentence, whatever the cause.
const QString FEHLER = QStringLiteral("Es ist ein Fehler beim Starten der externen PLZ-Suche aufgetreten.");
}

// Creates a "PLZ Suche" folder holding a placeholder plz.exe. It records the process's current
// folder before the tests change it with setCurrent and restores it afterwards.
class PlzSuche : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        m_vorher = QDir::currentPath();
        QDir().mkpath(prog(QStringLiteral("PLZ Suche")));
        // The file must exist, so that a missing program is a case of its own.
        schreiben(prog(QStringLiteral("PLZ Suche/plz.exe")), "x");
    }
    void TearDown() override
    {
        QDir::setCurrent(m_vorher);
        Umgebung::TearDown();
    }
    // Stores the start command under ExtPlzSuche, where mnuPlzSuche_Click reads it.
    void einstellen(const QString& befehl)
    {
        IniSchreiben(QString(), QString(), QStringLiteral("ExtPlzSuche"), befehl);
    }
    // Canonical, so it compares with resolved paths such as the output of pwd -P.
    QString ordner() const { return QDir(prog(QStringLiteral("PLZ Suche"))).canonicalPath(); }

private:
    QString m_vorher;
};

TEST_F(PlzSuche, StartsTheProgramInItsOwnFolderAndKeepsOurs)
{
    const QString programm = prog(QStringLiteral("PLZ Suche/plz.exe"));
    const QString hier = QDir(QDir::tempPath()).canonicalPath();
    struct Fall {
        QString befehl;
        QString start;
    } const faelle[] = {
        {programm, QStringLiteral("start %1 in %2, aus %3").arg(programm, ordner(), hier)},
        // The settings may name the file in another case; switches follow a
        // blank and "/".
        {prog(QStringLiteral("plz suche/PLZ.EXE")) + QStringLiteral(" /s /ort"),
         QStringLiteral("start %1 [/s] [/ort] in %2, aus %3").arg(programm, ordner(), hier)},
    };
    for (const Fall& f : faelle) {
        prozesse.ereignisse.clear();
        // Each case starts from the temp folder, so a folder change left behind would show at the
        // check below.
        QDir::setCurrent(hier);
        einstellen(f.befehl);
        mnuPlzSuche_Click();
        ASSERT_EQ(prozesse.ereignisse.size(), 1) << f.befehl.toStdString();
        // Folders compared as the system spells them.
        QString e = prozesse.ereignisse[0];
        // Both sides have the program root replaced by its canonical form, so a symlinked temp
        // path still compares equal.
        EXPECT_EQ(e.replace(QDir(prog(QString())).path(), QDir(prog(QString())).canonicalPath()),
                  QString(f.start).replace(QDir(prog(QString())).path(), QDir(prog(QString())).canonicalPath()));
        EXPECT_EQ(QDir::currentPath(), hier);
        EXPECT_TRUE(skript.gezeigt().empty());
    }
}

TEST_F(PlzSuche, FailuresAreReportedAndOurFolderStaysWhateverTheAnswer)
{
    const QString hier = QDir(QDir::tempPath()).canonicalPath();
    QDir::setCurrent(hier);
    struct Fall {
        const char* was;
        QString befehl;
        bool startGelingt;
        int antwort;
        const char* fehler;
        int starts;
    } const faelle[] = {
        {"nothing set", QString(), true, plat::vbAbort, "Datei nicht gefunden", 0},
        {"program missing", prog(QStringLiteral("PLZ Suche/fehlt.exe")), true, plat::vbIgnore, "Datei nicht gefunden", 0},
        {"start refused", prog(QStringLiteral("PLZ Suche/plz.exe")), false, plat::vbAbort, "", 1},
        {"start refused, retried", prog(QStringLiteral("PLZ Suche/plz.exe")), false, plat::vbRetry, "", 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        skript.leeren();
        prozesse.ereignisse.clear();
        prozesse.startGelingt = f.startGelingt;
        einstellen(f.befehl);
        skript.meldung(f.antwort);
        // Retry leads to a second report, so Abort is queued to end it.
        if (f.antwort == plat::vbRetry)
            skript.meldung(plat::vbAbort);
        mnuPlzSuche_Click();
        ASSERT_GE(skript.meldungen().size(), 1);
        EXPECT_TRUE(skript.meldungen()[0].contains(FEHLER));
        EXPECT_TRUE(skript.meldungen()[0].contains(QString::fromUtf8(f.fehler)));
        EXPECT_EQ(prozesse.ereignisse.size(), f.starts);
        EXPECT_EQ(QDir::currentPath(), hier);
    }
}

// The real start: the program finds itself in its own folder, and after
// "Abbrechen" in the report of a start the system refused, this process is
// still in the folder it was in.
TEST_F(PlzSuche, RealStartRunsInTheProgramsFolderAndAbortKeepsOurs)
{
    // With no process service set, the real system starts the program.
    plat::setProzessDienst(nullptr);
    const QString hier = QDir(QDir::tempPath()).canonicalPath();
    QDir::setCurrent(hier);
    const QString programm = prog(QStringLiteral("PLZ Suche/plz.sh"));
    // The script writes its own folder to a temp file and then renames it, so ordner.txt appears
    // whole.
    schreiben(programm, "#!/bin/sh\npwd -P > ordner.tmp && mv ordner.tmp ordner.txt\n");
    QFile::setPermissions(programm, QFile::permissions(programm) | QFileDevice::ExeOwner);
    einstellen(programm);
    mnuPlzSuche_Click();
    EXPECT_TRUE(skript.gezeigt().empty());
    EXPECT_EQ(QDir::currentPath(), hier);
    QFile gemeldet(prog(QStringLiteral("PLZ Suche/ordner.txt")));
    // Waits up to about ten seconds for the started script to finish.
    for (int i = 0; i < 1000 && !gemeldet.exists(); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(gemeldet.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(gemeldet.readAll()).trimmed(), ordner());

    // Not executable: the system refuses the start.
    einstellen(prog(QStringLiteral("PLZ Suche/plz.exe")));
    // The one report is answered with Abort.
    skript.meldung(plat::vbAbort);
    mnuPlzSuche_Click();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(FEHLER));
    EXPECT_EQ(QDir::currentPath(), hier);
}
