#include "support/grenzen.h"

#include <QFile>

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

} // namespace testing_rz
