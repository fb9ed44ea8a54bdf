/*
 * Test helpers that cause real system failures: a lowered file-size limit; steps run in forked
 * children, as another user, with a deadline, or stopped mid-write and killed; foreign ownership,
 * ACLs and extended attributes; device nodes; and a watcher thread that releases blocked FIFO
 * readers. imKindStarten is the shared fork path, and each caller reaps the child with waitpid and
 * reads its exit status.
 */
#include "support/grenzen.h"

#include "platform/dateien/dateien.h"
#include "support/umgebung.h"

#include <QFileInfo>

#include <QFile>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_rz {

DateiGroessenGrenze::DateiGroessenGrenze(rlim_t bytes)
{
    // Saves the old limit and the SIGXFSZ action for the destructor; copying m_vorher leaves the
    // hard limit as it was.
    getrlimit(RLIMIT_FSIZE, &m_vorher);
    struct sigaction ignorieren {};
    ignorieren.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignorieren, &m_signal);
    rlimit neu = m_vorher;
    neu.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &neu);
}

DateiGroessenGrenze::~DateiGroessenGrenze()
{
    setrlimit(RLIMIT_FSIZE, &m_vorher);
    sigaction(SIGXFSZ, &m_signal, nullptr);
}

namespace {
// Runs schritt in a child process once vorbereiten has succeeded there; the
// child ends with schritt's result (99: not prepared, 98: schritt threw).
pid_t imKindStarten(const std::function<bool()>& vorbereiten, const std::function<int()>& schritt)
{
    // A failed fork returns -1 here, and callers test kind before they call waitpid.
    const pid_t kind = fork();
    if (kind == 0) {
        // 99 stays when vorbereiten fails, so a step should not use 99 or 98 as its own results;
        // exit codes keep only their low 8 bits, e.g. 256 arrives as 0.
        int ergebnis = 99;
        if (vorbereiten()) {
            try {
                ergebnis = schritt();
            } catch (...) {
                ergebnis = 98;
            }
        }
        // No clean-up of the parent's objects in the child.
        _exit(ergebnis);
    }
    return kind;
}
} // namespace

int alsAndererBenutzer(const std::function<int()>& schritt)
{
    if (geteuid() != 0)
        return schritt();
    // setgroups and setgid must come before setuid, because once root is given up the process can
    // no longer change its groups.
    const pid_t kind = imKindStarten(
        [] { return setgroups(0, nullptr) == 0 && setgid(kAndererBenutzer) == 0 && setuid(kAndererBenutzer) == 0; },
        schritt);
    int status = 0;
    // -1 also covers a failed fork and a child ended by a signal.
    if (kind < 0 || waitpid(kind, &status, 0) != kind || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void fuerAlleOeffnen(const QString& ordner)
{
    QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                      | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                      | QFile::ExeOther);
}

namespace {
// An access ACL in the kernel's form: the owner rw, user 4321 rw, the group
// r, the mask rw, others nothing.
QByteArray acl()
{
    QByteArray b;
    const auto u32 = [&](quint32 v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    const auto eintrag = [&](quint16 art, quint16 rechte, quint32 id) {
        b.append(reinterpret_cast<const char*>(&art), 2);
        b.append(reinterpret_cast<const char*>(&rechte), 2);
        u32(id);
    };
    u32(2);
    eintrag(0x01, 6, 0xFFFFFFFFu);
    eintrag(0x02, 6, 4321);
    eintrag(0x04, 4, 0xFFFFFFFFu);
    eintrag(0x10, 6, 0xFFFFFFFFu);
    eintrag(0x20, 0, 0xFFFFFFFFu);
    return b;
}
} // namespace

bool fremdeDateiMachen(const QString& pfad)
{
    const QByteArray n = QFile::encodeName(pfad);
    // chmod comes before the ACL because setting an access ACL rewrites the mode's group bits from
    // its mask; a chmod after it would change the mask instead.
    if (geteuid() != 0 || ::chown(n.constData(), kFremderEigentuemer, kFremdeGruppe) != 0
        || ::chmod(n.constData(), 0640) != 0)
        return false;
    return aclGeben(pfad) && ::setxattr(n.constData(), "user.herkunft", "Kundenstamm", 11, 0) == 0;
}

bool schreibenGetoetet(const QString& pfad, const QByteArray& neu)
{
    const pid_t kind = imKindStarten(
        [&pfad] {
            alarm(30); // never outlives the test
            plat::setSchreibStoerung(plat::SchreibStoerung::Anhalten, QFileInfo(pfad).fileName());
            return true;
        },
        [&pfad, &neu] {
            plat::dateiSchreiben(pfad, neu);
            return 1;
        });
    int status = 0;
    // WUNTRACED makes waitpid also return when the child stops; a child that finished the write
    // and exited gives false.
    const bool angehalten = kind > 0 && waitpid(kind, &status, WUNTRACED) == kind && WIFSTOPPED(status);
    // The child is killed and reaped in either case, so no stopped process or zombie remains;
    // SIGKILL ends a stopped child too.
    if (kind > 0) {
        ::kill(kind, SIGKILL);
        waitpid(kind, &status, 0);
    }
    return angehalten;
}

bool schreibenGetoetet(const QString& pfad, const QByteArray& alt, const QString& zweit, const QByteArray& neu)
{
    // Stops at the first step that fails, so the write is tried only after the content and the
    // second name are in place.
    return ueberschreiben(pfad, alt) && zweitenNamenGeben(pfad, zweit) && schreibenGetoetet(pfad, neu);
}

bool zweitenNamenGeben(const QString& pfad, const QString& zweit)
{
    return ::link(QFile::encodeName(pfad).constData(), QFile::encodeName(zweit).constData()) == 0;
}

QByteArray vieleKarten(const QByteArray& kopf, const QByteArray& name, int anzahl)
{
    // E.g. kopf "K", name "N", anzahl 2 gives "K\r\nR\tN 0\r\nR\tN 1\r\n"; an anzahl of 0 or less
    // gives the header line alone.
    QByteArray b = kopf + "\r\n";
    for (int i = 0; i < anzahl; ++i)
        b += "R\t" + name + ' ' + QByteArray::number(i) + "\r\n";
    return b;
}

bool aclGeben(const QString& pfad)
{
    const QByteArray a = acl();
    return ::setxattr(QFile::encodeName(pfad).constData(), "system.posix_acl_access", a.constData(),
                      size_t(a.size()), 0)
           == 0;
}

QByteArray attribut(const QString& pfad, const char* name)
{
    QByteArray wert(4096, '\0');
    // A value longer than 4096 bytes makes getxattr fail with ERANGE, so it reads as "<keins>"
    // like any other error.
    const ssize_t l = ::getxattr(QFile::encodeName(pfad).constData(), name, wert.data(), size_t(wert.size()));
    return l < 0 ? QByteArray("<keins>") : wert.left(l);
}

bool geraetAnlegen(const QString& pfad, unsigned minor)
{
    // The mode is still reduced by the process umask.
    return ::mknod(QFile::encodeName(pfad).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

int imKindMitFrist(const std::function<int()>& schritt, unsigned sekunden)
{
    const pid_t kind = imKindStarten(
        [sekunden] {
            // The alarm's default action ends the child.
            signal(SIGALRM, SIG_DFL);
            alarm(sekunden);
            return true;
        },
        schritt);
    int status = 0;
    if (kind < 0 || waitpid(kind, &status, 0) != kind)
        return -1;
    // Only SIGALRM maps to kZeitUm; any other signal gives -1, as does a failed fork.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return kZeitUm;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Shared by the object and the watcher thread. The thread holds a raw pointer, which stays valid
// because the destructor joins the thread before m is freed.
struct FifoFrist::Zustand {
    QByteArray fifo;
    std::mutex mutex;
    std::condition_variable ende;
    bool vorbei = false;
    std::atomic<bool> ausgeloest{false};
    std::thread waechter;
};

FifoFrist::FifoFrist(const QString& fifo, unsigned sekunden) : m(std::make_unique<Zustand>())
{
    m->fifo = QFile::encodeName(fifo);
    m->waechter = std::thread([z = m.get(), sekunden] {
        std::unique_lock<std::mutex> sperre(z->mutex);
        // Waits out the deadline unless the destructor sets vorbei first, in which case the thread
        // ends without touching the FIFO.
        if (z->ende.wait_for(sperre, std::chrono::seconds(sekunden), [z] { return z->vorbei; }))
            return;
        // Every reader that comes to wait there from now on is let go too.
        do {
            // Succeeds only when a reader waits or reads there.
            const int fd = ::open(z->fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            // A non-blocking write-only open fails with ENXIO while no reader has the FIFO open,
            // so success means a reader was there: its blocked open returns, and once this end is
            // closed it reads end of file.
            if (fd >= 0) {
                z->ausgeloest = true;
                ::close(fd);
            }
        } while (!z->ende.wait_for(sperre, std::chrono::milliseconds(50), [z] { return z->vorbei; }));
    });
}

FifoFrist::~FifoFrist()
{
    {
        std::lock_guard<std::mutex> sperre(m->mutex);
        // vorbei is set under the mutex, so the thread cannot miss it between checking its
        // predicate and starting to wait.
        m->vorbei = true;
    }
    m->ende.notify_all();
    m->waechter.join();
}

bool FifoFrist::ausgeloest() const
{
    // Atomic because the watcher thread writes it while the test may read it.
    return m->ausgeloest;
}

} // namespace testing_rz
