#pragma once
// What the tests that start the programs share: a file's bytes, a wait on a
// condition (never on the clock alone) and a process's CPU time.
#include <QByteArray>
#include <QString>

#include <functional>

namespace testing_rz {

// The file's bytes; "" when it cannot be read.
QByteArray inhalt(const QString& pfad);

// Waits until the condition holds, looking every 20 ms, with a generous
// limit for a loaded machine; false when the limit passed first.
bool warten(const std::function<bool()>& bedingung, int ms = 30000);

// The CPU time the process has used so far, in clock ticks (user and
// system, from /proc/<pid>/stat); -1 when it cannot be read.
long rechenzeit(qint64 pid);

// Whether the process holds that file open (one of its descriptors in
// /proc/<pid>/fd leads to it).
bool haeltOffen(qint64 pid, const QString& pfad);

} // namespace testing_rz
