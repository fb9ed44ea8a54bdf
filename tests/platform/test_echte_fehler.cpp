// The file routines under real failures: a write that the system refuses
// part-way, a write killed at any moment, a file that is there but cannot
// be read.
#include "platform/error.h"
#include "platform/dateien/dateien.h"
#include "support/schreiber.h"
#include "support/grenzen.h"
#include "support/umgebung.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plat;
using testing_rz::DateiGroessenGrenze;

namespace {

class EchteFehler : public Umgebung {
protected:
    // The error number of the step, 0 when it ran through.
    template <class Schritt>
    static int nummer(Schritt&& schritt)
    {
        try {
            schritt();
        } catch (const RtError& e) {
            return e.nummer();
        }
        return 0;
    }
    QStringList dateien() const
    {
        return QDir(prog(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

QByteArray inhalt(int bytes, char zeichen)
{
    QByteArray b(bytes, zeichen);
    for (int i = 78; i < bytes; i += 80)
        b[i] = '\r', b[i + 1 < bytes ? i + 1 : i] = '\n';
    return b;
}

} // namespace

TEST_F(EchteFehler, AWriteBeyondTheSizeLimitFailsWithDiskFullAndLeavesTheOldFile)
{
    // Below the 16 KiB that a buffered writer keeps until it is closed, and
    // above it; to disk and the quick way of the settings files.
    struct Fall {
        const char* name;
        rlim_t grenze;
        int bytes;
        bool aufDatentraeger;
    };
    const Fall faelle[] = {
        {"klein", 4096, 6000, true},
        {"gross", 20000, 40000, true},
        {"klein, Einstellungen", 4096, 6000, false},
        {"gross, Einstellungen", 20000, 40000, false},
    };
    const QByteArray alt = inhalt(300, 'a');
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString p = prog(QStringLiteral("Kunden.Dat"));
        schreiben(p, alt);
        const QString neu = prog(QStringLiteral("Neu.Dat"));
        int n = 0, m = 0;
        {
            DateiGroessenGrenze grenze(f.grenze);
            n = nummer([&] { dateiSchreiben(p, inhalt(f.bytes, 'n'), f.aufDatentraeger); });
            m = nummer([&] { dateiSchreiben(neu, inhalt(f.bytes, 'n'), f.aufDatentraeger); });
        }
        EXPECT_EQ(n, 61);
        EXPECT_EQ(m, 61);
        EXPECT_EQ(lesen(p), alt);
        // Neither a short new file nor a temporary one stays behind.
        EXPECT_EQ(dateien(), QStringList{QStringLiteral("Kunden.Dat")});
        // Within the limit the same write goes through.
        EXPECT_EQ(nummer([&] { dateiSchreiben(p, inhalt(f.bytes, 'n'), f.aufDatentraeger); }), 0);
        EXPECT_EQ(lesen(p), inhalt(f.bytes, 'n'));
    }
}

TEST_F(EchteFehler, AnAppendBeyondTheSizeLimitIsTakenBack)
{
    const QString log = prog(QStringLiteral("Konto_1.Log"));
    schreiben(log, "alt\r\n");
    const QString neuLog = prog(QStringLiteral("Konto_2.Log"));
    int n = 0, m = 0;
    {
        DateiGroessenGrenze grenze(4096);
        n = nummer([&] { dateiAnhaengen(log, inhalt(6000, 'n')); });
        m = nummer([&] { dateiAnhaengen(neuLog, inhalt(6000, 'n')); });
    }
    EXPECT_EQ(n, 61);
    EXPECT_EQ(m, 61);
    EXPECT_EQ(lesen(log), QByteArray("alt\r\n"));
    EXPECT_FALSE(QFile::exists(neuLog));
}

TEST_F(EchteFehler, OnlyLeftoversCertainlyOursAndStaleAreRemoved)
{
    // A write of the file removes what killed writes of that very file left:
    // our naming, the user's own, held by no running write, untouched for
    // longer than any write takes. Everything else stays.
    const QString p = prog(QStringLiteral("Kunden.Dat"));
    schreiben(p, "alt");
    struct Fall {
        const char* name;
        bool alt;        // untouched for an hour
        bool gehalten;   // a running write of ours holds its lock
        bool fremd;      // another user's
        bool geht;
    } const faelle[] = {
        {".Kunden.Dat.rz-Ab3xY9.tmp", true, false, false, true},
        {".KUNDEN.DAT.rz-000000.tmp", true, false, false, true},   // names without regard to case
        {".Kunden.Dat.rz-abc12.tmp", true, false, false, false},   // not our naming
        {".Kunden.Dat.rz-abc1234.tmp", true, false, false, false},
        {"Kunden.Dat.rz-abc123.tmp", true, false, false, false},
        {"Kunden.Dat.Xy12Ab", true, false, false, false},
        {".Kunden.Dat.rz-gehalt.tmp", true, true, false, false},   // a write that still runs
        {".Kunden.Dat.rz-frisch.tmp", false, false, false, false}, // a writer whose lock does not reach us
        {".Kunden.Dat.rz-andere.tmp", true, false, true, false},   // another user's
        {".notizen.rz-abc123.tmp", true, false, false, false},     // the user's own file of that look
        {".Kunden.BAK.rz-q1W2e3.tmp", true, false, false, false},  // another file's: goes with that file
    };
    const bool root = ::geteuid() == 0;
    std::vector<int> sperren;
    for (const Fall& f : faelle) {
        const QString pfad = prog(QString::fromLatin1(f.name));
        schreiben(pfad, "rest");
        if (f.fremd && root)
            ASSERT_EQ(::chown(QFile::encodeName(pfad).constData(), 4242, 4242), 0);
        if (f.gehalten) {
            sperren.push_back(::open(QFile::encodeName(pfad).constData(), O_RDONLY));
            ASSERT_EQ(::flock(sperren.back(), LOCK_EX), 0);
        }
    }
    testing_rz::resteAltern(prog(QString()));
    for (const Fall& f : faelle)
        if (!f.alt)
            schreiben(prog(QString::fromLatin1(f.name)), "noch im Schreiben");
    // A folder of that name is no file of ours either.
    QDir().mkpath(prog(QStringLiteral(".Kunden.Dat.rz-ordner.tmp")));

    dateiSchreiben(p, "neu");
    for (int fd : sperren)
        ::close(fd);
    for (const Fall& f : faelle) {
        if (f.fremd && !root)
            continue;
        EXPECT_EQ(QFile::exists(prog(QString::fromLatin1(f.name))), !f.geht) << f.name;
    }
    EXPECT_TRUE(QFileInfo(prog(QStringLiteral(".Kunden.Dat.rz-ordner.tmp"))).isDir());
    EXPECT_EQ(lesen(p), QByteArray("neu"));
    // The killed backup's leftover goes with the next backup.
    dateiKopieren(p, prog(QStringLiteral("Kunden.BAK")));
    EXPECT_FALSE(QFile::exists(prog(QStringLiteral(".Kunden.BAK.rz-q1W2e3.tmp"))));
    EXPECT_TRUE(QFile::exists(prog(QStringLiteral(".notizen.rz-abc123.tmp"))));
}

// A folder is listed for leftovers once a run, not at each file in it (a
// folder of thousands of files would be listed at every first read), and
// again at a write into it: what a killed write left there later is found
// from that write on.
TEST_F(EchteFehler, AFolderIsListedForLeftoversOnceARunAndAgainAtAWriteIntoIt)
{
    for (const char* name : {"A.Dat", "B.Dat", "C.Dat"})
        schreiben(prog(QString::fromLatin1(name)), "Karten");
    const auto rest = [&](const char* datei) { return prog(QStringLiteral(".%1.rz-Xy12ab.tmp").arg(QLatin1String(datei))); };
    // A stale leftover there before the first access goes at that access.
    schreiben(rest("A.Dat"), "rest");
    testing_rz::resteAltern(prog(QString()));
    dateiLesen(prog(QStringLiteral("A.Dat")));
    EXPECT_FALSE(QFile::exists(rest("A.Dat")));

    // Left after the folder was listed: a read does not list it again.
    schreiben(rest("B.Dat"), "rest");
    schreiben(rest("C.Dat"), "rest");
    testing_rz::resteAltern(prog(QString()));
    dateiLesen(prog(QStringLiteral("B.Dat")));
    EXPECT_TRUE(QFile::exists(rest("B.Dat")));

    // A write into the folder lists it again: the first access of C.Dat
    // after it finds its leftover, the next write of B.Dat its own.
    dateiSchreiben(prog(QStringLiteral("A.Dat")), "neu");
    EXPECT_TRUE(QFile::exists(rest("C.Dat"))) << "a write removes only its own file's leftovers";
    dateiLesen(prog(QStringLiteral("C.Dat")));
    EXPECT_FALSE(QFile::exists(rest("C.Dat")));
    dateiSchreiben(prog(QStringLiteral("B.Dat")), "neu");
    EXPECT_FALSE(QFile::exists(rest("B.Dat")));
    // A copy lists its target's folder again, as a write does.
    schreiben(rest("D.Dat"), "rest");
    testing_rz::resteAltern(prog(QString()));
    dateiKopieren(prog(QStringLiteral("A.Dat")), prog(QStringLiteral("D.Dat")));
    EXPECT_FALSE(QFile::exists(rest("D.Dat")));
    EXPECT_EQ(lesen(prog(QStringLiteral("D.Dat"))), QByteArray("neu"));
}

TEST_F(EchteFehler, AWriteKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole)
{
    const QString p = prog(QStringLiteral("ruradizo.dat"));
    const QByteArray a = inhalt(3 << 20, 'a');
    const QByteArray b = inhalt((3 << 20) + 4321, 'b');
    schreiben(p, a);
    int reste = 0;
    for (int runde = 0; runde < 40; ++runde) {
        const pid_t kind = testing_rz::wechselndSchreiben(p, a, b);
        ASSERT_GE(kind, 0);
        usleep(useconds_t(QRandomGenerator::global()->bounded(2000, 60000)));
        ::kill(kind, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed by itself";
        const QByteArray jetzt = lesen(p);
        ASSERT_TRUE(jetzt == a || jetzt == b) << "round " << runde << ": " << jetzt.size() << " bytes";
        if (dateien().size() > 1)
            ++reste;
    }
    // Once they are stale, the next write clears what the killed ones left.
    testing_rz::resteAltern(prog(QString()));
    dateiSchreiben(p, a);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("ruradizo.dat")}) << reste << " rounds left a temporary file";
    EXPECT_EQ(lesen(p), a);
}

// Two runs that save the same file at the same time: each write's clean-up
// of killed writes' leftovers must leave the other's running write alone.
TEST_F(EchteFehler, TwoWritersAtOnceNeverTakeEachOthersTemporaryFile)
{
    const QString p = prog(QStringLiteral("ruradizo.dat"));
    const QByteArray a = inhalt(2 << 20, 'a');
    const QByteArray b = inhalt((2 << 20) + 999, 'b');
    schreiben(p, a);
    pid_t kinder[2] = {};
    for (int k = 0; k < 2; ++k) {
        kinder[k] = fork();
        ASSERT_GE(kinder[k], 0);
        if (kinder[k] == 0) {
            alarm(60); // never outlives the test
            for (int i = 0; i < 40; ++i) {
                try {
                    dateiSchreiben(p, k ? b : a);
                } catch (const RtError& e) {
                    fprintf(stderr, "writer %d: %s (%d)\n", k, qPrintable(e.text()), e.nummer());
                    _exit(3);
                } catch (...) {
                    _exit(3);
                }
            }
            _exit(0);
        }
    }
    for (pid_t kind : kinder) {
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed: its temporary file was taken";
    }
    const QByteArray jetzt = lesen(p);
    EXPECT_TRUE(jetzt == a || jetzt == b) << jetzt.size() << " bytes";
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("ruradizo.dat")});
}

TEST_F(EchteFehler, AFileThatIsThereButCannotBeReadIsNoMissingFile)
{
    // A folder where the file should be.
    const QString ordner = prog(QStringLiteral("Ordner.Dat"));
    QDir().mkpath(ordner);
    EXPECT_TRUE(existiert(ordner));
    EXPECT_FALSE(lesbar(ordner));
    EXPECT_EQ(nummer([&] { dateiLesen(ordner); }), 75);

    // The platform's own read failure.
    const QString p = prog(QStringLiteral("Kunden.Dat"));
    schreiben(p, "karten");
    setLeseStoerung(QStringLiteral("KUNDEN.DAT"), 57);
    EXPECT_TRUE(existiert(p));
    EXPECT_FALSE(lesbar(p));
    EXPECT_EQ(nummer([&] { dateiLesen(p); }), 57);
    setLeseStoerung(QString());
    EXPECT_TRUE(lesbar(p));

    // A file that its user may write but not read, as that user sees it.
    const QString geheim = prog(QStringLiteral("geheim.dat"));
    schreiben(geheim, "karten");
    testing_rz::fuerAlleOeffnen(prog(QString()));
    if (geteuid() == 0)
        ASSERT_EQ(::chown(QFile::encodeName(geheim).constData(), testing_rz::kAndererBenutzer,
                          testing_rz::kAndererBenutzer), 0);
    QFile::setPermissions(geheim, QFile::WriteOwner);
    const int ergebnis = testing_rz::alsAndererBenutzer([&] {
        return (existiert(geheim) ? 0 : 1) | (lesbar(geheim) ? 2 : 0)
               | (nummer([&] { dateiLesen(geheim); }) == 70 ? 0 : 4);
    });
    EXPECT_EQ(ergebnis, 0);
    QFile::setPermissions(geheim, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(lesen(geheim), QByteArray("karten"));
}
