// Guards of the file code that no other path reaches on its own: who counts
// as someone who may write a file, the privacy of a copy whose model cannot
// be reached, the syncs that a write waits for, and the one thread that
// takes back a killed write.
#include "platform/dateien/dateien_intern.h"
#include "platform/dateien/dateien.h"
#include "platform/error.h"
#include "support/grenzen.h"
#include "support/umgebung.h"

#include <QFile>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The file whose syncs are counted, by its inode.
std::atomic<ino_t> g_beobachtet{0};
std::atomic<int> g_syncs{0};
// While set, the inodes of every regular file synced (a new file's inode is
// known only once it has its name).
std::atomic<bool> g_aufzeichnen{false};
std::mutex g_gesynctSperre;
std::set<ino_t> g_gesynct;
} // namespace

// Every fsync of this test program passes here first: the syncs that reach
// the watched file are counted, or every synced file noted, then the
// system's own is called.
extern "C" int fsync(int fd)
{
    using Echt = int (*)(int);
    static const Echt echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if ((g_beobachtet != 0 || g_aufzeichnen) && ::fstat(fd, &st) == 0) {
        if (st.st_ino == g_beobachtet)
            ++g_syncs;
        if (g_aufzeichnen && S_ISREG(st.st_mode)) {
            const std::lock_guard<std::mutex> sperre(g_gesynctSperre);
            g_gesynct.insert(st.st_ino);
        }
    }
    return echt(fd);
}

namespace {

QByteArray n(const QString& p)
{
    return QFile::encodeName(p);
}

class Waechter : public Umgebung {};

} // namespace

TEST_F(Waechter, MayWriteAFileByItsModeOnlyTheOwnerRootOthersOrAMemberOfItsGroup)
{
    const struct passwd* pw = ::getpwnam("nobody");
    if (!pw)
        GTEST_SKIP() << "no user nobody";
    const uid_t wer = pw->pw_uid;
    const gid_t seine = pw->pw_gid;
    // A group nobody is not in: root's.
    const gid_t fremde = 0;
    ASSERT_NE(seine, fremde);
    struct Fall {
        const char* name;
        uid_t uid;
        uid_t eigentuemer;
        gid_t gruppe;
        mode_t rechte;
        bool darf;
    } const faelle[] = {
        {"root", 0, 1234, fremde, 0444, true},
        {"the owner", wer, wer, fremde, 0644, true},
        {"the owner of a write-protected file", wer, wer, fremde, 0444, false},
        {"anyone, where others may write", wer, 1234, fremde, 0666, true},
        {"a member of the group", wer, 1234, seine, 0664, true},
        {"one who is not in the group", wer, 1234, fremde, 0664, false},
        {"a member, where the group may not write", wer, 1234, seine, 0644, false},
    };
    for (const Fall& f : faelle) {
        struct stat st {};
        st.st_uid = f.eigentuemer;
        st.st_gid = f.gruppe;
        st.st_mode = S_IFREG | f.rechte;
        EXPECT_EQ(plat::datei::darfSchreiben(f.uid, st), f.darf) << f.name;
    }
}

TEST_F(Waechter, ACopyBesideAFileThatCannotBeReachedIsForTheUserAlone)
{
    const mode_t maske = ::umask(022);
    const QString neu = plat::neueDateiSchreiben([&](int i) { return prog(QStringLiteral("a_Kopie%1.dat").arg(i)); },
                                                 "Karten", QString(), prog(QStringLiteral("fehlt/ruradizo.dat")));
    ::umask(maske);
    struct stat st {};
    ASSERT_EQ(::lstat(n(neu).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(lesen(neu), QByteArray("Karten"));
}

TEST_F(Waechter, AWriteInPlaceWaitsForTheDiskToHoldTheNewContent)
{
    // A file with a second name is written in place.
    const QString datei = prog(QStringLiteral("ruradizo.dat"));
    schreiben(datei, "alt\r\n");
    ASSERT_EQ(::link(n(datei).constData(), n(prog(QStringLiteral("Kunden.dat"))).constData()), 0);
    struct stat st {};
    ASSERT_EQ(::stat(n(datei).constData(), &st), 0);
    g_syncs = 0;
    g_beobachtet = st.st_ino;
    plat::dateiSchreiben(datei, "neu\r\n");
    g_beobachtet = 0;
    EXPECT_GE(g_syncs.load(), 1) << "the new content was never synced";
    EXPECT_EQ(lesen(prog(QStringLiteral("Kunden.dat"))), QByteArray("neu\r\n"));
}

TEST_F(Waechter, EveryWriteThatWaitsForTheDiskSyncsTheFileThatGetsTheName)
{
    // A write that replaces the file, a new file, a copy and a file beside:
    // the file that ends up at the name was synced before (a crash after the
    // rename could otherwise leave the name with an empty file).
    const QString datei = prog(QStringLiteral("ruradizo.dat"));
    schreiben(datei, "alt\r\n");
    struct Weg {
        const char* name;
        std::function<QString()> tun;   // gives the name written
    } const wege[] = {
        {"a save", [&] {
             plat::dateiSchreiben(datei, "neu\r\n");
             return datei;
         }},
        {"a new file", [&] {
             plat::dateiSchreiben(prog(QStringLiteral("neu.dat")), "neu\r\n");
             return prog(QStringLiteral("neu.dat"));
         }},
        {"a backup", [&] {
             plat::dateiKopieren(datei, prog(QStringLiteral("ruradizo.BAK")));
             return prog(QStringLiteral("ruradizo.BAK"));
         }},
        {"a file beside", [&] {
             return plat::neueDateiSchreiben([&](int i) { return plat::kopieName(datei, i); }, "neben\r\n");
         }},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        {
            const std::lock_guard<std::mutex> sperre(g_gesynctSperre);
            g_gesynct.clear();
        }
        g_aufzeichnen = true;
        const QString geschrieben = w.tun();
        g_aufzeichnen = false;
        struct stat st {};
        ASSERT_EQ(::lstat(n(geschrieben).constData(), &st), 0);
        const std::lock_guard<std::mutex> sperre(g_gesynctSperre);
        EXPECT_EQ(g_gesynct.count(st.st_ino), 1u) << "the file at the name was never synced";
    }
}

TEST_F(Waechter, OnlyTheMainThreadTakesBackAKilledWrite)
{
    // A killed write in place of the book; the start's read ahead meets it on
    // its own thread: it is refused there, nothing is taken back and no box
    // is shown; the main thread then takes it back and tells it.
    const QString datei = prog(QStringLiteral("ruradizo.dat"));
    const QString journal = prog(QStringLiteral(".ruradizo.dat.rz-journal"));
    const QByteArray alt = testing_rz::vieleKarten("..Kunden", "A", 2000);
    ASSERT_TRUE(testing_rz::schreibenGetoetet(datei, alt, prog(QStringLiteral("Kunden.dat")),
                                              testing_rz::vieleKarten("..Kunden", "N", 1500)));
    const QByteArray halb = lesen(datei);
    ASSERT_NE(halb, alt);
    int nummer = 0;
    QString text;
    std::thread vorab([&] {
        try {
            plat::dateiLesen(datei);
        } catch (const plat::RtError& e) {
            nummer = e.nummer();
            text = e.text();
        }
    });
    vorab.join();
    EXPECT_EQ(nummer, 75);
    EXPECT_TRUE(text.contains(QStringLiteral("noch nicht zurückgenommen"))) << text.toStdString();
    EXPECT_TRUE(QFile::exists(journal));
    EXPECT_EQ(lesen(datei), halb) << "the other thread took back";
    EXPECT_TRUE(skript.gezeigt().empty()) << "a box was shown off the main thread";

    skript.meldung(plat::vbOK);
    EXPECT_EQ(plat::dateiLesen(datei), alt);
    EXPECT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_FALSE(QFile::exists(journal));
}
