#pragma once
// Real failures for tests: a write that the system refuses part-way (the
// file-size limit), and a file that another user cannot read (root reads
// every file, so the check runs in a child process that is that user).
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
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

// Gives the file to another owner and group (kFremderEigentuemer,
// kFremdeGruppe), with an ACL (user 4321 may read and write: the mode shows
// 0660) and the attribute user.herkunft = "Kundenstamm". False where this
// process cannot (not root, or a file system without ACLs or attributes).
constexpr unsigned kFremderEigentuemer = 1234;
constexpr unsigned kFremdeGruppe = 2345;
bool fremdeDateiMachen(const QString& pfad);
// A write in place of the file (it must have a second name, or be another
// user's that the writer may only write in place) by a child of this
// process, stopped half-way and killed there, as a crash or a power cut
// leaves it: the file holds the start of neu and the rest of what it held,
// its journal beside it the whole of that. False when the write in place
// did not begin.
bool schreibenGetoetet(const QString& pfad, const QByteArray& neu);
// The same for a file that first gets alt and the second name zweit. False
// when one of the steps failed.
bool schreibenGetoetet(const QString& pfad, const QByteArray& alt, const QString& zweit, const QByteArray& neu);
// Gives the file the second name zweit (a hard link), so that a write of
// it must go in place. False when the link could not be made.
bool zweitenNamenGeben(const QString& pfad, const QString& zweit);
// A file of many short cards, large enough that a write killed half-way
// leaves a mixture of old and new: the line kopf, then the cards "R",
// name and a number (0 to anzahl - 1), each line ended by CR LF.
QByteArray vieleKarten(const QByteArray& kopf, const QByteArray& name, int anzahl);

// Gives the file that ACL alone (owner and group stay): the owner rw, user
// 4321 rw, the group r, the mask rw (the mode shows 0660 then), others
// nothing. False where this process cannot.
bool aclGeben(const QString& pfad);
// The extended attribute's value, "<keins>" when the file has none.
QByteArray attribut(const QString& pfad, const char* name);

// A character device node at pfad that is the kernel's memory device of
// that minor number (3 null, 5 zero, 9 urandom): tests link to nodes of
// their own, so that a write that wrongly went through a link could never
// replace the system's /dev/null. False where this process may not make
// device nodes.
bool geraetAnlegen(const QString& pfad, unsigned minor);

// Runs the step in a forked child that is ended after the given seconds:
// a step that would wait for ever (a FIFO) or never end (a device) cannot
// hold the test. Returns the step's result, kZeitUm when the child was
// ended for taking too long, -1 when it ended otherwise.
constexpr int kZeitUm = -2;
int imKindMitFrist(const std::function<int()>& schritt, unsigned sekunden = 20);

// While it lives, a reader that the program under test left waiting at the
// FIFO is let go after the given seconds (a writer opens and closes it, so
// the reader sees an empty file): a test of "never blocks" fails instead of
// hanging. ausgeloest() tells whether it had to.
class FifoFrist {
public:
    FifoFrist(const QString& fifo, unsigned sekunden = 20);
    ~FifoFrist();
    FifoFrist(const FifoFrist&) = delete;
    FifoFrist& operator=(const FifoFrist&) = delete;
    bool ausgeloest() const;

private:
    struct Zustand;
    std::unique_ptr<Zustand> m;
};

} // namespace testing_rz
