#include "support/grenzen.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_rz {

DateiGroessenGrenze::DateiGroessenGrenze(rlim_t bytes)
{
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

int alsAndererBenutzer(const std::function<int()>& schritt)
{
    if (geteuid() != 0)
        return schritt();
    const pid_t kind = fork();
    if (kind == 0) {
        int ergebnis = 99;
        if (setgroups(0, nullptr) == 0 && setgid(kAndererBenutzer) == 0 && setuid(kAndererBenutzer) == 0) {
            try {
                ergebnis = schritt();
            } catch (...) {
                ergebnis = 98;
            }
        }
        // No clean-up of the parent's objects in the child.
        _exit(ergebnis);
    }
    int status = 0;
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

int imKindMitFrist(const std::function<int()>& schritt, unsigned sekunden)
{
    const pid_t kind = fork();
    if (kind == 0) {
        // The alarm's default action ends the child.
        signal(SIGALRM, SIG_DFL);
        alarm(sekunden);
        int ergebnis = 99;
        try {
            ergebnis = schritt();
        } catch (...) {
            ergebnis = 98;
        }
        _exit(ergebnis);
    }
    int status = 0;
    if (kind < 0 || waitpid(kind, &status, 0) != kind)
        return -1;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return kZeitUm;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
        if (z->ende.wait_for(sperre, std::chrono::seconds(sekunden), [z] { return z->vorbei; }))
            return;
        // Every reader that comes to wait there from now on is let go too.
        do {
            // Succeeds only when a reader waits or reads there.
            const int fd = ::open(z->fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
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
        m->vorbei = true;
    }
    m->ende.notify_all();
    m->waechter.join();
}

bool FifoFrist::ausgeloest() const
{
    return m->ausgeloest;
}

} // namespace testing_rz
