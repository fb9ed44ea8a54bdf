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

bool existiert(const QString& path);          // file or folder
bool istOrdner(const QString& path);
// True when both paths lead to the same file as the programs find files:
// names without regard to case, "\" or "/", relative or absolute, through
// links (symbolic or hard). Paths that lead nowhere yet are compared by name.
bool gleicheDatei(const QString& a, const QString& b);

// Whole files; failures throw RtError with the old run-time's number
// (53 file not found, 70 permission denied, 76 path not found, 61 disk full,
// 57 device error, 75 path/file access).
QByteArray dateiLesen(const QString& path);
// True when the file opens for reading ("exists" is another question: a file
// may be there and yet not be readable).
bool lesbar(const QString& path);
// The one write routine of the system. Writes through a temporary file in
// the same folder; only when every byte has reached it (and, with
// aufDatentraeger, the disk) is it renamed into place, so the old content
// stays whole until the new one is there, and a write that fails anywhere
// throws with the system's cause. aufDatentraeger = false (settings files
// written often) skips waiting for the disk; the rename still puts the new
// content in place whole.
void dateiSchreiben(const QString& path, const QByteArray& bytes, bool aufDatentraeger = true);
// Removes the temporary files that writes of this file left behind when
// they were killed (only files of our own naming that no running write
// holds). dateiSchreiben does it before each write to disk.
void resteEntfernen(const QString& path);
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
