#pragma once
// Paths, files and waiting.
#include "platform/error.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// True when the name is not empty, holds neither "*" nor "?", and the file
// opens for reading. Never fails. False does not mean "missing": a file that
// is there but cannot be read is never to be created anew
// (plat::existiert tells).
bool DateiVorhanden(const QString& datei);

// Deletes an existing backup (folder + base name + ".BAK") of the file; with
// Modus 1 then copies the file to it. Returns false when that copy (or the
// removal of the old backup) failed, so that a writer relying on the backup
// knows it has none; *fehler (when given) then holds the cause.
// With pruefen, only a file whose bytes it accepts is copied (the file
// itself, not what another user may have put at its name).
bool SicherungAnlegen(const QString& datei, int modus, std::optional<plat::RtError>* fehler = nullptr,
                      const std::function<bool(QByteArrayView)>& pruefen = {});
QString SicherungsName(const QString& datei);

// A part of a path: -1 folder without, 0 folder with the trailing separator,
// 1 base name up to the first ".", 2 extension after it, 3 name with
// extension. "\" and "/" both separate folders; only a blank followed by "/"
// marks a program switch.
QString DateiTeil(const QString& pfad, int teil);

QString AppPfad();
QString WindowsVerzeichnis();
QString SystemVerzeichnis();

// Any text as a harmless file-name stem: ? * . , ; : \ / NUL and blanks
// become "_".
QString DosDateiName(const QString& inhalt);

// Returns after the given seconds; the windows keep working meanwhile. On
// the system's clock (platform/clock.h) while a test holds it, the time
// passes at once.
void Warten(double sekunden);

// An old file filter ("Text|*.txt;*.asc|Alle|*.*|") in Qt's form
// ("Text (*.txt *.asc);;Alle (*.*)").
QString DateiFilter(const QString& filter);
// The same for choosing a program: first the files this system can run,
// whatever their names; the old filter's entries follow, for program files
// made elsewhere.
QString ProgrammFilter(const QString& filter);
