#pragma once
// Private-profile (INI) files with the Windows semantics the programs rely
// on: sections and keys matched without regard to case, blanks around values
// dropped, file, section and key created on write, every other line of the
// file kept byte for byte. No caching: several programs share the files, so
// each call reads the file anew. A missing file is no failure (defaults on
// read, created on write); a file that is there but cannot be read, and a
// write that fails, throw RtError, and nothing is written over such a file.
#include <QList>
#include <QString>
#include <utility>

namespace plat {

// The value of the key, whole, or the default when file, section or key is
// missing.
QString profilLesen(const QString& section, const QString& key, const QString& deflt,
                    const QString& file);

// Writes the key (a new key at the end of its section, a new section at the
// end of the file). Returns true; a failure throws. The value is stored as
// Windows-1252 holds it (alsAnsi); what it could not keep goes to the
// store's gathering (AnsiSammlung) once the file is written.
bool profilSchreiben(const QString& section, const QString& key, const QString& value,
                     const QString& file);

// Every key of the section with its value, in file order, as profilLesen
// reads them one by one (the first of keys that differ only in case).
QList<std::pair<QString, QString>> profilAbschnittLesen(const QString& section, const QString& file);

// Writes several keys of one section, with the file read and written once;
// the file ends as profilSchreiben called for each pair in turn leaves it.
bool profilSchreibenMehrere(const QString& section, const QList<std::pair<QString, QString>>& werte,
                            const QString& file);

} // namespace plat
