#pragma once
// What the parts of the file code share; only the file code and its tests
// include this. Its contract is at the top of dateien.h. The parts:
//   tuer.cpp          the door: the link rule, the checked open, reading
//   schreiben.cpp     new files, replacing writes, copies, appends
//   journal.cpp       the write in place and the take-back of a killed one
//   eigenschaften.cpp owner, group, mode, ACL and extended attributes
//   aufraeumen.cpp    the leftovers of killed writes
//   stoerungen.cpp    the test faults
//   pfade.cpp         names, case, the program's folders
//   dateivergleich.cpp whether two paths lead to one file
#include "platform/dateien/dateien.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/stat.h>

namespace plat::datei {

[[noreturn]] void wirf(int nummer, const QString& path);
int nummerAusErrno(int e, int sonst);

// A descriptor that is closed with its owner.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& o) noexcept : m_fd(o.m_fd) { o.m_fd = -1; }
    Fd& operator=(Fd&& o) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();
    int get() const { return m_fd; }
    // Gives the descriptor up without closing it.
    int loslassen();
    // Closes it; false (errno set) when the system reports a failure.
    bool schliessen();

private:
    int m_fd = -1;
};

const QString& keineDatei();
const QString& verweisOhneZiel();
const QString& ausgetauscht();

// --- The door (tuer.cpp) ---

// What the door opened and checked: the descriptor, its status, the name
// as found and as the caller spelled it (for reports).
struct Offen {
    Fd fd;
    struct stat st {};
    QString pfad;
    QString angefragt;
};

// Linux's rule for links in sticky folders, kept in every folder: a link
// at the name is followed only when it belongs to the user or to the
// folder's owner.
bool verweisErlaubt(const struct stat& l, const QString& p);
[[noreturn]] void fremderVerweis(const QString& p, const QString& path);
// Why what is at p cannot be opened (errno e) or is no file to open.
[[noreturn]] void nichtZuOeffnen(const QString& p, const QString& path, int e);

// The file that an access reaches: the one at the name, or the one a link
// there leads to (where our files lie beside it).
QString verfolgt(const QString& path);
// Everything an access passes before it reaches the file: the link rule
// for the name, the removal of what killed writes of this file left, and
// the take-back of a write in place that was killed. Gives the name as
// found (findeDatei).
QString passieren(const QString& path, bool aufDatentraeger);
// Opens the regular file at p for art (O_RDONLY, O_WRONLY | O_APPEND ...)
// and hands it out only when it is the file that the name leads to, under
// the link rule, before and after the open. Nothing but that file is ever
// opened for reading or writing: what is at the name is first held without
// being opened (a FIFO, a device, a file put there meanwhile), checked, and
// only then opened as itself.
Offen geprueftOeffnen(const QString& p, const QString& path, int art);
// The same for a file that must still be the one checked before (device
// and inode), at its name itself and never through a link: the write in
// place, the take-back, the model of a replacing write.
Fd alsGeprueftOeffnen(const QString& p, const struct stat& geprueft, const QString& path, int art);

// The descriptor as a path ("/proc/self/fd/N"): opening it opens the file
// itself, whatever its name shows now. Empty where no /proc is mounted.
QByteArray alsPfad(int fd);

// --- Reading ---
// One read of at most n bytes from pos on; 0 at the end of the file.
size_t stueckLesen(int fd, char* puffer, size_t n, off_t pos, const QString& path);
// At most hoechstens bytes (all when negative) from the start of the file.
QByteArray ausFdLesen(int fd, const struct stat& st, const QString& path, qint64 hoechstens);
// True when the file from its start holds exactly these bytes.
bool haeltGenau(int fd, const struct stat& st, const QString& path, const QByteArray& erwartet);

// --- Writing (schreiben.cpp) ---
// Writes all bytes from the offset on (the current position when it is
// negative); false with errno set when the system took fewer.
bool allesSchreiben(int fd, const char* daten, qint64 anzahl, off_t ab = -1);

// One new file in progress beside its target: removed unless it was kept.
struct Entwurf {
    QByteArray name;
    int fd = -1;
    // A second descriptor of the file keeps its lock from the checked close
    // until the rename is done: an unlocked file of our naming is a leftover
    // that a clean-up may take once it is stale.
    int sperre = -1;
    bool fertig = false;
    ~Entwurf();
};
// A new file of our naming beside ziel, ending in endung, locked while it
// is written, for the user alone until it is given what it should have.
void entwurfAnlegen(Entwurf& entwurf, const QString& ziel, const QString& path, const QString& endung);
// Makes the names in the folder (a new one, one that went) as lasting as
// the files' content.
void ordnerSichern(const QString& datei);
// Puts the file at von under the name nach only when nothing lies there,
// not even a link; false (errno EEXIST) when something does.
bool ohneErsetzenUmbenennen(const QByteArray& von, const QByteArray& nach);
// A new file of ours at the first free name: see neueDateiSchreiben. With
// a model, it is no more readable than that file.
struct Vorlage;
QString neuAnFreiemNamen(const std::function<QString(int)>& name, const QByteArray& bytes, const QString& quelle,
                         const Vorlage* vorlage);

// --- Properties (eigenschaften.cpp) ---
// The file whose owner, group, mode, ACL and extended attributes a new
// file takes: held open (never through a link at its name once checked),
// so that what is read is the file that was checked.
struct Vorlage {
    int fd = -1;
    struct stat st {};
    QByteArray name;   // where no /proc is mounted
    // Only mode, group and ACL (a file made from its data, not a copy):
    // the owner stays the user.
    bool nurRechte = false;
    // The descriptor as a path for the attribute calls, which also work
    // where the file itself cannot be read.
    QByteArray pfad() const;
};
// Gives the new file what the model has. With alles, stops at the first
// property it cannot give and returns false; otherwise it gives what it can
// (at least the mode, and the group when the user belongs to it).
bool eigenschaftenGeben(int fd, const Vorlage& v, bool alles);
// The mode of a new file under the user's umask.
mode_t neueRechte();
// The model that a new file of this thread takes: the address file's
// while its data is written (BuchDaten), else none (the umask). hier is
// filled and returned, or nullptr.
const Vorlage* neueDateiVorlage(Vorlage& hier, Fd& halter);
// A model opened through the door without reading it: the file at path
// when it may be reached; otherwise one for the user alone.
void vorlageOeffnen(const QString& path, Vorlage& v, Fd& halter);
// What a user may write to the file by its mode alone (root may write
// anything).
bool darfSchreiben(uid_t uid, const struct stat& st);

// --- The journal (journal.cpp) ---
QString journalName(const QString& ziel);
// Writes the bytes over the checked file's own content under a journal.
void anOrtSchreiben(const QString& ziel, const struct stat& geprueft, const QString& path, const QByteArray& bytes);

// --- Names (pfade.cpp) ---
// Calls je for every name in the folder as it is now, as the system gives
// it (bytes). The folder's kept listing serves (findeDatei's, which follows
// the changes), so a clean-up at each write does not list a folder of
// thousands of files again.
void ordnerNamen(const QString& ordner, const std::function<void(const char*)>& je);

// --- Clean-up (aufraeumen.cpp) ---
// Removes what killed writes of the file at ziel left beside it, once a
// run for each file (the first time, an earlier version's copies of its old
// content get a visible name, and the user is told), and again at every
// call with jedesMal (a write into the folder that waits for the disk, a
// copy). The folder's names (ordnerNamen) are looked through for them at
// its first such call in a run and at each one with jedesMal; otherwise
// what the last look found serves.
void resteEntfernen(const QString& ziel, bool jedesMal);
// A name of our making beside ziel for a write's temporary file: "." + the
// target's name + ".rz-" + six letters or digits + endung.
QString neuerRestName(const QString& ziel, const QString& endung);
// Gives the user the note of what the door took back or found.
void hinweisWeitergeben(const QString& text);

// --- Test faults (stoerungen.cpp) ---
// True once for a write to a file of the name that the fault was set for.
bool gestoert(const QString& p, SchreibStoerung art);
qint64 stoerungNach();
// The number a read of p fails with, or 0.
int leseStoerung(const QString& p);
// Whether a write in place should stop half-way (the test hook Anhalten or
// RURADIZO_ANHALTEN_BEIM_SCHREIBEN).
bool anhaltenBei(const QString& ziel);
// fsync, or with stoerung the failure of a disk that reports an I/O error.
int sync(int fd, bool stoerung);

} // namespace plat::datei
