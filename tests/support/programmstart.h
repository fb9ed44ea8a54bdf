#pragma once
// The built programs as a user starts them: copied into a program folder of
// their own (the executable's folder is the program folder), settings in
// their own Windows directory, not under development.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace testing_rz {

// Copies the built program of that name into the folder; returns its path
// (empty when it could not be copied).
QString programmKopieren(const QString& name, const QString& ordner);

// Starts the program with the settings file in winOrdner and its own runtime
// folder; env gives the display (without one: this environment, offscreen).
// imKind runs in the child right before the program is executed (limits,
// signal dispositions); only what is safe after a fork.
std::unique_ptr<QProcess> programmStarten(const QString& programm, const QStringList& worte, const QString& winOrdner,
                                          const QString& laufzeitOrdner, QProcessEnvironment env = {},
                                          std::function<void()> imKind = {});

// True while the process's main thread sleeps in its event loop (read from
// /proc: blocked in poll), with nothing left to do.
bool wartetAufEreignisse(qint64 pid);

// Waits until bedingung holds and then the program's main thread sleeps in
// its event loop (read from /proc: blocked in poll): its start-up has run
// through, and what comes now (a signal, a key) is taken by that loop.
// False when the program ended first or 20 s passed.
bool bereitAbwarten(QProcess& p, const std::function<bool()>& bedingung);

// Whether the program still runs: QProcess learns of an end without an
// event loop only when asked.
bool laeuft(QProcess& p);

// Waits for the end of a program that was told to end (a key, a signal):
// false when it still runs after ms; once it ended, its exit is expected to
// be a normal one with status 0 (the error output named where not).
bool endetMitNull(QProcess& p, int ms = 30000);

} // namespace testing_rz
