#pragma once
// The one path policy of the system. Paths are joined with "/", and "\" is
// accepted wherever a path comes in (settings, files made on the old system).
// Names are matched without regard to case, as on the system the files come
// from; a file that is created takes the name as the caller spelled it.
#include <QByteArray>
#include <QString>

namespace plat {

// "\" turned into "/", doubled separators kept as they are.
QString slashes(const QString& path);

// The existing file or folder that the path names when compared without
// regard to case, component by component; where a component does not exist,
// the rest of the path is kept as spelled (a new file's name).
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
// (75, or 53 for the link) without ever being opened or waited for.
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
// written in place instead, once a whole copy of its content lies beside
// it, checked byte for byte: the caller's backup (sicherung) when it holds
// exactly the old content, otherwise a copy of our own that goes again
// afterwards. A link leads to the file that is written; a link that leads
// nowhere, a FIFO, a device or a folder at the name is refused, never
// replaced.
void dateiSchreiben(const QString& path, const QByteArray& bytes, bool aufDatentraeger = true,
                    const QString& sicherung = QString());
// Removes the temporary files that writes of this file left behind when
// they were killed (only files of our own naming that no running write
// holds). dateiSchreiben does it before each write to disk.
void resteEntfernen(const QString& path);
// The folder that a write of the file needs and that takes no new file from
// this user: the folder of the name (where a backup goes beside it) or of
// the file that a link there leads to (where the new content is made).
// Empty when both take new files.
QString gesperrterOrdner(const QString& path);
// Removes the name; a link goes, never what it leads to.
void dateiLoeschen(const QString& path);
// Appends to the file, creating it when it is missing (logs that only grow).
// The same failures as dateiSchreiben; an append that fails is taken back,
// so the file keeps what it held. The write stoerung cuts it short too.
void dateiAnhaengen(const QString& path, const QByteArray& bytes);
// Test hook: the next write to a file of this name (compared without regard
// to case) fails, either after so many bytes as on a full disk (61) or at the
// final rename (75), leaving the old content in place. Keine switches it off.
enum class SchreibStoerung { Keine, Schreiben, Umbenennen };
void setSchreibStoerung(SchreibStoerung art, const QString& dateiName = QString(),
                        qint64 nachBytes = 0);
// Test hook: reads of a file of this name fail with this number (as a file
// that is there but cannot be read) until called with an empty name.
void setLeseStoerung(const QString& dateiName, int nummer = 70);
// A copy of its own at ziel, with the source's owner, group, mode, ACL and
// extended attributes as far as the system lets the user give them (at
// least the mode). Whatever is at ziel is replaced whole once the copy is
// complete; a link there is replaced too, never written through.
void dateiKopieren(const QString& quelle, const QString& ziel);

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
