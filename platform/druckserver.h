#pragma once
// The conversation with the CUPS print server (libcups): whether a queue is
// there and takes jobs, and handing it a finished PDF. Every conversation
// uses a connection of its own with a time limit, so a server that takes
// the connection but never answers ends the call within the limit, and runs
// on a thread of its own while the windows keep painting (imHintergrund).
// The server is the one CUPS names (CUPS_SERVER, the client settings).
//
// Failures throw the printer error (482) whose text names the printer or
// the server and what the server said:
//   - the queue is not on the server            (Zugriff::Einrichtung)
//   - the queue refuses jobs                    (Zugriff::Annahme)
//   - the server is not there or does not answer within the limit, a job
//     refused, aborted or canceled by the server (Zugriff::Sonst)
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace plat {

// How long each step of a conversation may take at most (the connection,
// each request with its answer), in ms.
inline constexpr int kDruckserverFrist = 5000;
int druckserverFrist();
// Tests set a shorter one; 0 puts the default back.
void setDruckserverFrist(int ms);

// Throws the printer error unless the queue is on the server and accepts
// jobs. A stopped queue that accepts them is fine: it keeps them until it
// is started again.
void warteschlangePruefen(const QString& name);

// Hands the PDF to the queue as one job with that title and those IPP
// options (name, value) and returns the job's number. Throws the printer
// error when the server refuses or loses it, or aborts or cancels the job
// at once.
int dokumentSenden(const QString& name, const QByteArray& pdf, const QString& titel,
                   const std::vector<std::pair<QByteArray, QByteArray>>& optionen = {});

// Whether the queue is there: Nein also when there is no server to ask
// (nothing listens where CUPS looks), Unbekannt when the server does not
// answer within the limit or fails otherwise. Never throws.
enum class Vorhanden { Ja, Nein, Unbekannt };
Vorhanden warteschlangeVorhanden(const QString& name);

// The server's queues and its default queue ("" when it names none).
// Throws the printer error when the server cannot be asked.
struct Druckerliste {
    QStringList namen;
    QString standard;
};
Druckerliste druckerListe();

} // namespace plat
