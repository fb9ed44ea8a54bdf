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

// Whole files; failures throw RtError with the old run-time's number
// (53 file not found, 70 permission denied, 76 path not found, 61 disk full).
QByteArray dateiLesen(const QString& path);
// Writes through a temporary file in the same folder, flushed to disk, then
// renamed into place: the old content stays whole until the new one is there.
// aufDatentraeger = false (settings files written often) skips waiting for
// the disk; the rename still puts the new content in place whole.
void dateiSchreiben(const QString& path, const QByteArray& bytes, bool aufDatentraeger = true);
void dateiLoeschen(const QString& path);
// Appends to the file, creating it when it is missing (logs that only grow).
// The same failures as dateiSchreiben; the write stoerung cuts it short too.
void dateiAnhaengen(const QString& path, const QByteArray& bytes);
// Test hook: the next write to a file of this name (compared without regard
// to case) fails, either after so many bytes as on a full disk (61) or at the
// final rename (75), leaving the old content in place. Keine switches it off.
enum class SchreibStoerung { Keine, Schreiben, Umbenennen };
void setSchreibStoerung(SchreibStoerung art, const QString& dateiName = QString(),
                        qint64 nachBytes = 0);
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
