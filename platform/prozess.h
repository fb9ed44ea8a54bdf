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
    // waits for it. Returns false when it could not be started; the started
    // process's id goes to prozess when it is given.
    virtual bool starten(const QString& programm, const QString& ordner, qint64* prozess = nullptr) = 0;
    // The same with arguments, each handed over whole (blanks and all).
    virtual bool startenMitArgumenten(const QString& programm, const QStringList& argumente,
                                      const QString& ordner, qint64* prozess = nullptr) = 0;
    // Hands the address to the desktop's handler (a browser for web pages).
    // Returns "" when the handler took it, else what failed, in German and
    // naming the handler. A handler that fails later tells it through
    // oeffnenMisslungen().
    virtual QString oeffnen(const QString& adresse) = 0;
};

// Starts the program; throws RtError 53 when the file is not there and 5
// when the system refuses to start it. Returns the started process's id.
qint64 programmStarten(const QString& programm, const QString& ordner);
qint64 programmStarten(const QString& programm, const QStringList& argumente, const QString& ordner);
// Starts a command line as the settings hold it: the program is what stands
// before the first blank followed by "/", the switches from there on are
// its arguments, and the further arguments follow them, each handed over
// whole (a document path with blanks stays one). Fails as programmStarten.
qint64 befehlszeileStarten(const QString& befehlszeile, const QString& ordner, const QStringList& weitere = {});
// Opens the address with the desktop's handler. When that fails, now or
// when the handler gives up later, the user is told in German what could
// not be opened and with what; false when it failed at once.
bool adresseOeffnen(const QString& adresse);
// Tells the user that the address could not be opened, and why.
void oeffnenMisslungen(const QString& adresse, const QString& grund);

// Makes the folder the current working folder; throws RtError 76 when it
// is not there (an empty name included).
void ordnerWechseln(const QString& ordner);

// Installs another back end (tests); nullptr puts the real one back.
void setProzessDienst(ProzessDienst* dienst);

} // namespace plat
