// Guards of the file code that no other path reaches on its own: who counts
// as someone who may write a file, the privacy of a copy whose model cannot
// be reached, and the sync that a write in place waits for.
#include "platform/dateien/dateien_intern.h"
#include "platform/dateien/dateien.h"
#include "support/umgebung.h"

#include <QFile>

#include <atomic>
#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The file whose syncs are counted, by its inode.
std::atomic<ino_t> g_beobachtet{0};
std::atomic<int> g_syncs{0};
} // namespace

// Every fsync of this test program passes here first: the syncs that reach
// the watched file are counted, then the system's own is called.
extern "C" int fsync(int fd)
{
    using Echt = int (*)(int);
    static const Echt echt = reinterpret_cast<Echt>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if (g_beobachtet != 0 && ::fstat(fd, &st) == 0 && st.st_ino == g_beobachtet)
        ++g_syncs;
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
