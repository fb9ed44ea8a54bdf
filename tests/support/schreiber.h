#pragma once
// A writer in a process of its own, for the tests of a write that is killed
// or raced while it runs.
#include "platform/dateien/dateien.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

namespace testing_rz {

// A child that writes a and b by turns over the file at pfad, again and
// again, until it is killed (or after 30 s); it ends with 3 when a write
// fails. warten: each write waits for the disk, as an address file's does.
inline pid_t wechselndSchreiben(const QString& pfad, const QByteArray& a, const QByteArray& b, bool warten = true)
{
    const pid_t kind = fork();
    if (kind == 0) {
        alarm(30); // never outlives the test
        for (int i = 0;; ++i) {
            try {
                plat::dateiSchreiben(pfad, i % 2 ? a : b, warten);
            } catch (...) {
                _exit(3);
            }
        }
    }
    return kind;
}

} // namespace testing_rz
