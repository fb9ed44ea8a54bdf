#include "support/warten.h"

#include <QElapsedTimer>
#include <QFile>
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
        QThread::msleep(20);
    }
    return true;
}

long rechenzeit(qint64 pid)
{
    const QByteArray stat = inhalt(QStringLiteral("/proc/%1/stat").arg(pid));
    // The fields after the command name, which is in parentheses.
    const QList<QByteArray> felder = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return felder.size() > 12 ? felder[11].toLong() + felder[12].toLong() : -1;
}

} // namespace testing_rz
