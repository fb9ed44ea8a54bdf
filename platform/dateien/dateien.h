#pragma once
// The file code: every read, copy, write and append of a file, and the one
// path policy of the system. Nothing reaches a file but through it (a
// database's pager is the model). What it keeps:
//
// 1. The door. Every read, copy, write and append passes it, in this order:
//    1. The name is found without regard to case. A link at it is followed
//       only when it belongs to the user or to the folder's owner (the rule
//       Linux keeps in sticky folders); another is refused (75), and nothing
//       is read or written.
//    2. On the main thread, the clean-up (4) runs for the file.
//    3. A journal beside the file (3) is taken back before a byte is read,
//       copied or written. Off the main thread such a file is refused (75).
//    4. What the name leads to is held (O_PATH), never opened unchecked: a
//       FIFO, a device or a folder is refused (75). It must be a regular
//       file that the name, under the link rule, still leads to (device and
//       inode); only then is it opened as itself (/proc/self/fd/N). The open
//       file is handed out, and nothing opens the name again.
//    5. A name that changed between these looks is looked at again (another
//       run's save replaces it now and then); one that changes on each of 50
//       tries is refused (75).
// 2. A write (dateiSchreiben, dateiKopieren) never leaves half a file:
//    1. A write-protected file at the target is refused (70) and stays; a
//       link that leads nowhere, a folder, a FIFO or a device is refused,
//       never replaced.
//    2. The new content goes into a new file of our naming beside it
//       (".<name>.rz-XXXXXX.tmp", the user's alone, locked while written);
//       every write and the close are checked, it is synced (unless the
//       caller asks for no wait on the disk), and only then renamed over the
//       name. It takes the old file's owner, group, mode, ACL and extended
//       attributes.
//    3. Where it cannot take them (another user's file in a shared folder),
//       or the file has several names, the file is written in place, under
//       a journal (3).
//    4. A new file is made O_CREAT|O_EXCL|O_NOFOLLOW. One made from the
//       address file's data (BuchDaten) takes its mode, its group where the
//       user may give it, and its ACL; otherwise the umask.
// 3. The journal (".<name>.rz-journal") holds the complete old content of a
//    write in place. It is written under a temporary name, synced, read back
//    and given its name before the first byte of the file changes, is no
//    more readable than the file, and goes once the new content is synced.
//    One that is found (the write was killed) is taken back:
//    1. only on the main thread, after the lock of a write that still runs
//       is free (waited for; a signal ends the wait with a refusal);
//    2. only when someone who may write the file wrote it: the user, root,
//       one whom the file's mode lets write, or, for a file its group may
//       write, anyone in a folder of that group that others may not write;
//    3. the old content goes back unless the file holds the whole new
//       content; where the file is no longer at the name, the old content
//       goes into a new file beside it (kopieName), as private as the
//       journal. The user is told (setZuruecknahmeMelder). Where it cannot
//       be done, the access is refused and file and journal stay.
// 4. The clean-up removes only leftovers of killed writes of the very file
//    that is accessed: our naming (".<name>.rz-XXXXXX.tmp", the name
//    compared without regard to case), the user's own, held by no lock, and
//    untouched (modification time) for more than ten minutes. A folder's
//    names are looked through for them once a run, at the first access to
//    a file in it, and again at each write into it that waits for the disk
//    (dateiSchreiben with aufDatentraeger: address files, masks, exchange
//    files, PDFs) and at each copy into it, not at the settings writes made
//    often without that wait. The names are the folder's kept listing (see
//    findeDatei), listed anew only where it changed and its changes are not
//    reported. A file's leftovers are looked for at its first access in a
//    run and at each such write or copy of it.
//
// Paths are joined with "/", and "\" is accepted wherever a path comes in
// (settings, files made on the old system). Names are matched without
// regard to case, as on the system the files come from; a file that is
// created takes the name as the caller spelled it.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

namespace plat {

// "\" turned into "/", doubled separators kept as they are.
QString slashes(const QString& path);

// The existing file or folder that the path names when compared without
// regard to case, component by component; where a component does not exist,
// the rest of the path is kept as spelled (a new file's name). A name of
// exactly that case is taken without a listing; otherwise a folder's
// listing is kept (by device and inode) and follows the names the kernel
// reports coming and going; on a network share, where others change it
// unseen, it serves while the folder's modification and change time stay
// and lay further back than the file system's time step at the listing.
// So a look for a missing file beside thousands of others does not list
// them all each time. Only names are found here: the door (1) checks what
// it opens.
QString findeDatei(const QString& path);

// Anything at the name: file, folder, or a link even where it leads nowhere.
bool existiert(const QString& path);
bool istOrdner(const QString& path);
// True when both paths lead to the same file as the programs find files:
// names without regard to case, "\" or "/", relative or absolute, through
// links (symbolic or hard). Paths that lead nowhere yet are compared by name.
bool gleicheDatei(const QString& a, const QString& b);

// Whole files; failures throw RtError with the old run-time's number
// (53 file not found, 70 permission denied, 76 path not found, 61 disk full,
// 57 device error, 75 path/file access). Only regular files are read, after
// following links: a FIFO, a device or a link that leads nowhere is refused
// (75, or 53 for the link) without ever being opened or waited for. Each
// passes the door (1).
// hoechstens >= 0 reads no more than that from the start.
QByteArray dateiLesen(const QString& path, qint64 hoechstens = -1);
// Reads the file as dateiLesen does and gives back erwartet itself when the
// file holds exactly those bytes, without holding them a second time;
// otherwise the bytes the file holds.
QByteArray dateiLesenWie(const QString& path, const QByteArray& erwartet);
// True when the file is a regular file and opens for reading ("exists" is
// another question: a file may be there and yet not be readable).
bool lesbar(const QString& path);
// The one write routine of the system. Writes through a temporary file in
// the same folder; only when every byte has reached it (and, with
// aufDatentraeger, the disk) is it renamed into place, so the old content
// stays whole until the new one is there, and a write that fails anywhere
// throws with the system's cause. aufDatentraeger = false (settings files
// written often) skips waiting for the disk; the rename still puts the new
// content in place whole.
// The file stays what it was: the new one takes owner, group, mode, ACL and
// extended attributes of the old one. Where the system does not allow that
// (another user's file in a shared folder), and for a file with several
// names (hard links, which all keep showing the same file), the old file is
// written in place: opened once, never through a link, and only when it is
// the file that was checked; a journal beside it (".<name>.rz-journal", the
// complete old content, checked and synced before the first byte) lets the
// next access take back a write that was killed. A link leads to the file
// that is written; a link that leads nowhere, a FIFO, a device or a folder
// at the name is refused, never replaced.
void dateiSchreiben(const QString& path, const QByteArray& bytes, bool aufDatentraeger = true);
// Receives the note (German, for the user) of each take-back that the door
// did: the old content put back, or kept in a new file beside it, or a copy
// of an earlier version's killed write given a visible name. Without a
// receiver the note goes to the error output. nullptr puts that back.
void setZuruecknahmeMelder(std::function<void(const QString&)> melder);
// The name beside a file for the n-th copy of it: "<name>_Kopie.<ext>",
// "<name>_Kopie2.<ext>" ... (the extension after the name's first dot).
QString kopieName(const QString& path, int n);
// What abgebrochenesSchreibenZuruecknehmen found.
enum class Zuruecknahme {
    Keine,            // no journal: no write in place was left unfinished
    Unberuehrt,       // one was killed before its first byte: the file is as it was
    Zurueckgenommen,  // the old content was put back over a half-written file
    Vollendet,        // it was killed after the new content was whole: that stays
    Abgelegt,         // the file it belongs to is no longer at the name: its old
                      // content was put in a new file (ablegenUnter)
};
// The door's take-back itself (the door calls it; tests call it directly).
// Looks for the journal of a write in place that was killed and ends what
// it left: the old content goes back into the file (through the file that
// the journal names, never through a link), and the journal goes. A journal
// counts only when someone who may write the file at the name wrote it
// (where nothing is at the name: the user or root); one of anyone else, one
// that is not whole, or one that cannot be put back throws with the reason
// in German and leaves file and journal as they are. Waits a while for a
// write in place that still runs; an end request from outside (a signal)
// ends the wait at once with a refusal.
// With ablegenUnter, a journal whose file is no longer at the name (it was
// removed or replaced since) puts its old content into a new file under the
// first free of those names (neueDateiSchreiben, as private as the journal;
// *abgelegt gets it) and goes.
Zuruecknahme abgebrochenesSchreibenZuruecknehmen(const QString& path,
                                                  const std::function<QString(int)>& ablegenUnter = {},
                                                  QString* abgelegt = nullptr);
// A new file under the first name of name(1), name(2) ... at which nothing
// lies at the moment it is put there, compared without regard to case: the
// content is written and synced under a temporary name and then given the
// name only when nothing, not even a link, is there (a name taken meanwhile
// is passed over). With quelle, that file (one of ours beside it) is given
// the name instead. With wie, the new file is no more readable than that
// file (its mode, and its group where the user may give it; its ACL); else
// it takes the user's umask. Returns the path.
QString neueDateiSchreiben(const std::function<QString(int)>& name, const QByteArray& bytes,
                           const QString& quelle = QString(), const QString& wie = QString());
// The folder that a write of the file needs and that takes no new file from
// this user: the folder of the name (where a backup goes beside it) or of
// the file that a link there leads to (where the new content is made).
// Empty when both take new files.
QString gesperrterOrdner(const QString& path);
// Looks, without opening anything, at where a write of the name would go,
// as dateiSchreiben sees it: throws what dateiSchreiben would throw for a
// link the link rule refuses, one that leads nowhere, a folder, a FIFO, a
// device, a write-protected file or a missing folder. True when a file is
// there. For a name that another library would open by itself (a dialog's
// check of a name typed there).
// Which file it is (device and inode, through a link the link rule lets
// pass), so that a later write replaces only that one.
struct DateiKennung {
    quint64 geraet = 0;
    quint64 inode = 0;
    friend bool operator==(const DateiKennung&, const DateiKennung&) = default;
};
bool schreibzielPruefen(const QString& path, DateiKennung* kennung = nullptr);
// dateiSchreiben, but only into the file that nurDiese names (the one the
// user was asked about): where the name leads to anything else now, nothing
// is written and false comes back. The file written is the one checked
// (its descriptor, as dateiSchreiben has it), never the name opened again.
bool dateiErsetzen(const QString& path, const QByteArray& bytes, const DateiKennung& nurDiese);
// Removes the name; a link goes, never what it leads to.
void dateiLoeschen(const QString& path);
// Appends to the file the door opened, creating it when nothing is at the
// name (logs that only grow). The same failures as dateiSchreiben; an
// append that fails is taken back, so the file keeps what it held. The
// write stoerung cuts it short too.
void dateiAnhaengen(const QString& path, const QByteArray& bytes);
// Test hook: the next write to a file of this name (compared without regard
// to case) fails, either after so many bytes as on a full disk (61) or at the
// final rename (75), leaving the old content in place; or, written in place,
// stops the process (SIGSTOP) once half of the new content is in the file
// (Anhalten; for a program that a test runs, the environment variable
// RURADIZO_ANHALTEN_BEIM_SCHREIBEN names the file), or stops it between the
// check of the file and its opening for the write in place
// (AnhaltenVorDemOeffnen); or, written in place, the sync of its journal
// fails (JournalSync), or every sync of the file itself in that write fails
// (DateiSync), as on a disk that reports an I/O error; or the process stops
// once a temporary file of ours beside it is whole, just before it is given
// its name (AnhaltenVorDemUmbenennen: the new content of a write that
// replaces the file, a copy's, a settings file's, a new file's under the
// first of its names, or a write in place's journal). Keine switches it off.
enum class SchreibStoerung {
    Keine,
    Schreiben,
    Umbenennen,
    Anhalten,
    AnhaltenVorDemOeffnen,
    JournalSync,
    DateiSync,
    AnhaltenVorDemUmbenennen,
};
void setSchreibStoerung(SchreibStoerung art, const QString& dateiName = QString(),
                        qint64 nachBytes = 0);
// Test hook: reads of a file of this name fail with this number (as a file
// that is there but cannot be read) until called with an empty name.
void setLeseStoerung(const QString& dateiName, int nummer = 70);
// A copy of its own at ziel, with the source's owner, group, mode, ACL and
// extended attributes as far as the system lets the user give them (at
// least the mode; a group it cannot give takes the group's rights with it,
// so the copy is never more readable than the source). Whatever is at ziel
// is replaced whole once the copy is complete; a link there is replaced
// too, never written through.
// The copy is made piece by piece (a large file is never held whole).
// With pruefen, only a source whose bytes it accepts is copied: it is shown
// each piece in order, then an empty one, and its answer to that says
// whether they were the bytes it accepts; otherwise nothing is written and
// the copy fails (75, the source was exchanged). With zeitBehalten, the
// copy keeps the source's modification time (a file that is renamed).
void dateiKopieren(const QString& quelle, const QString& ziel,
                   const std::function<bool(QByteArrayView)>& pruefen = {}, bool zeitBehalten = false);

// The address file the program works on. A file that a write creates
// while a BuchDaten lives on the thread holds that file's data (exchange
// files, logs, extracts, PDFs): it is made no more readable than the
// address file (its mode, its group where the user may give it, its ACL),
// as the copies are. A file that was there keeps its
// own. Without an address file, new files take the umask.
void setBuchDatei(const QString& path);
QString buchDatei();
class BuchDaten {
public:
    BuchDaten();
    ~BuchDaten();
    BuchDaten(const BuchDaten&) = delete;
    BuchDaten& operator=(const BuchDaten&) = delete;
};

// The program folder (the executable's folder unless a test set another one),
// the Windows directory ($WINDIR, else the family's folder under the user's
// configuration folder, created on first use) and the system directory in it.
QString programmOrdner();
void setProgrammOrdner(const QString& folder);
QString windowsOrdner();
void setWindowsOrdner(const QString& folder);
QString systemOrdner();

// The current working folder.
QString aktuellerOrdner();

} // namespace plat
