#pragma once
// Settings access with the family's conventions: which file an empty or short
// file argument means, which section an empty section means, trimming, and
// line breaks stored as "**". Nothing is cached.
#include "platform/ansi.h"

#include <QList>
#include <QString>
#include <utility>

// The value of the key, or the default when file, section or key is missing.
// Values come back whole, with "**" turned into line breaks.
QString IniLesen(const QString& datei, const QString& abschnitt, const QString& schluessel,
                 const QString& vorgabe = QString());

// Writes the key and returns the value as stored (in Windows-1252: what it
// cannot hold is gathered for the store's ZeichenMelder), or "" when nothing was
// written (the key message): an empty key, or a key or section name that
// could not be read back (a key with "=" or a line break, or beginning with
// "[" or ";"; a section name with "]" or a line break).
// A settings file that is there but cannot be read is never written over,
// and one that cannot be read or written is reported once per run through
// the common error report (reading then gives the defaults).
QString IniSchreiben(const QString& datei, const QString& abschnitt, const QString& schluessel,
                     const QString& wert);

// Reads the key and writes it with the default when the file lacks it, so
// that it shows in the file for whoever wants to change it. A file that
// holds the key already is not written (it may be one the user can't write).
QString IniLesenUndEintragen(const QString& datei, const QString& abschnitt, const QString& schluessel,
                             const QString& vorgabe);

// Every key of the section with its value, as IniLesen reads them one by one.
QList<std::pair<QString, QString>> IniAbschnittLesen(const QString& datei, const QString& abschnitt);
// Writes several keys of one section with one read and one write of the
// file, as IniSchreiben for each pair in turn would; keys and a section that
// IniSchreiben refuses are left out (without its message). Returns how many
// pairs were written: 0 when the file could not be written.
int IniSchreibenMehrere(const QString& datei, const QString& abschnitt,
                        const QList<std::pair<QString, QString>>& werte);

// Writes several keys at once for something that must not be lost (a
// booking): a file that cannot be written is reported every time, not once
// per run, with the text (a "~" breaks the line) and the file's name; Retry
// writes again. False when nothing was stored, also when a key or the
// section cannot be written at all (the caller tells why).
bool IniBuchen(const QString& datei, const QString& abschnitt, const QList<std::pair<QString, QString>>& werte,
               const QString& text);

// True when the key can be written and found again (no "=", no line
// break, not beginning with "[" or ";").
bool IniSchluesselMoeglich(const QString& schluessel);

namespace Z {
// One store of a window: what the ANSI files written meanwhile (settings,
// masks, logs) could not hold is told once, in the address book's words and
// in a box with the window's title, when melden() runs or the store ends
// (not while a failure leaves it: what failed is reported as such).
class ZeichenMelder {
public:
    explicit ZeichenMelder(QString titel);
    ~ZeichenMelder();
    ZeichenMelder(const ZeichenMelder&) = delete;
    ZeichenMelder& operator=(const ZeichenMelder&) = delete;
    // Tells what was gathered up to now, if anything, and starts afresh.
    void melden();

private:
    plat::AnsiSammlung m_sammlung;
    QString m_titel;
    int m_ausnahmen;
};

// The file, section and key that the two operations use (exposed for tests
// and for the few callers that need the resolved file name).
QString iniDatei(const QString& datei);
QString iniAbschnitt(const QString& abschnitt, bool schreiben);
} // namespace Z
