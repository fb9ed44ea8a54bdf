#pragma once
// Starting another program and opening a web address with the desktop's
// handler. Both go through one replaceable back end, so tests record what
// would have been started instead of starting it.
#include <QString>
#include <QStringList>

namespace plat {

class ProzessDienst {
public:
    virtual ~ProzessDienst() = default;
    // Starts the program file in its own folder as working folder; nothing
    // waits for it. Returns false when it could not be started.
    virtual bool starten(const QString& programm, const QString& ordner) = 0;
    // The same with arguments, each handed over whole (blanks and all).
    virtual bool startenMitArgumenten(const QString& programm, const QStringList& argumente,
                                      const QString& ordner) = 0;
    // Hands the address to the desktop's handler (a browser for web pages).
    // Returns what the handler said.
    virtual bool oeffnen(const QString& adresse) = 0;
};

// Starts the program; throws RtError 53 when the file is not there and 5
// when the system refuses to start it.
void programmStarten(const QString& programm, const QString& ordner);
void programmStarten(const QString& programm, const QStringList& argumente, const QString& ordner);
// Starts a command line as the settings hold it: the program is what stands
// before the first blank followed by "/", the switches from there on are
// its arguments, and the further arguments follow them, each handed over
// whole (a document path with blanks stays one). Fails as programmStarten.
void befehlszeileStarten(const QString& befehlszeile, const QString& ordner, const QStringList& weitere = {});
// Opens the address; the handler's answer is returned, never thrown.
bool adresseOeffnen(const QString& adresse);

// Makes the folder the current working folder; throws RtError 76 when it
// is not there (an empty name included).
void ordnerWechseln(const QString& ordner);

// Installs another back end (tests); nullptr puts the real one back.
void setProzessDienst(ProzessDienst* dienst);

} // namespace plat
