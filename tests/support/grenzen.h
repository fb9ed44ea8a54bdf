#pragma once
// Real failures for tests: a write that the system refuses part-way (the
// file-size limit), and a file that another user cannot read (root reads
// every file, so the check runs in a child process that is that user).
#include <QString>

#include <functional>
#include <sys/resource.h>
#include <signal.h>

namespace testing_rz {

// While it lives, no file of this process can grow beyond the given number
// of bytes: a write past it fails with EFBIG, as on a full disk (SIGXFSZ is
// ignored, so the process is not ended). Only the soft limit is lowered, so
// it is raised again at the end.
class DateiGroessenGrenze {
public:
    explicit DateiGroessenGrenze(rlim_t bytes);
    ~DateiGroessenGrenze();
    DateiGroessenGrenze(const DateiGroessenGrenze&) = delete;
    DateiGroessenGrenze& operator=(const DateiGroessenGrenze&) = delete;

private:
    rlimit m_vorher{};
    struct sigaction m_signal {};
};

// The user a test drops to when it runs as root: nobody.
constexpr int kAndererBenutzer = 65534;

// Runs the step as an ordinary user: when this process is root, in a forked
// child that has become kAndererBenutzer (the paths it needs must be open to
// that user); otherwise here. Returns the step's result, or -1 when the
// child did not end by itself.
int alsAndererBenutzer(const std::function<int()>& schritt);

// Makes the folder open to every user (for the child of alsAndererBenutzer).
void fuerAlleOeffnen(const QString& ordner);

} // namespace testing_rz
