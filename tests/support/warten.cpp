/*
 * Reads a file's bytes, polls a condition until a time limit passes, and inspects a process
 * through /proc: its CPU ticks from the stat file and its open files from the fd links.
 */
#include "support/warten.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QThread>

namespace testing_rz {

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool warten(const std::function<bool()>& bedingung, int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms)
            return false;
        // Waiting 20 ms between checks keeps the loop from spinning a core.
        QThread::msleep(20);
    }
    return true;
}

long rechenzeit(qint64 pid)
{
    // Splitting after the last ")" survives a command name with spaces or parentheses; after it,
    // index 0 is the state, so indices 11 and 12 are the user and system ticks.
    const QByteArray stat = inhalt(QStringLiteral("/proc/%1/stat").arg(pid));
    // The fields after the command name, which is in parentheses.
    const QList<QByteArray> felder = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return felder.size() > 12 ? felder[11].toLong() + felder[12].toLong() : -1;
}

bool haeltOffen(qint64 pid, const QString& pfad)
{
    const QFileInfo datei(pfad);
    // A missing file yields an empty path, so it is never reported as held open.
    const QString ziel = datei.canonicalFilePath();
    if (ziel.isEmpty())
        return false;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == ziel)
            return true;
    return false;
}

} // namespace testing_rz
