/*
 * Copies a built program into a folder of its own, starts it with its settings folder and runtime
 * folder in the environment, and then watches it from outside. bereitAbwarten polls a condition
 * together with wartetAufEreignisse, which reads the main thread's blocking system call from
 * /proc, to tell when start-up is over. laeuft and endetMitNull then check whether and how the
 * process ended.
 */
#include "support/programmstart.h"

#include "support/umgebung.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/syscall.h>

namespace testing_rz {

QString programmKopieren(const QString& name, const QString& ordner)
{
    const QString ziel = ordner + QLatin1Char('/') + name;
    // QFile::copy does not overwrite, so a program already present in the folder gives an empty
    // path.
    if (!QFile::copy(programmOrdner() + QLatin1Char('/') + name, ziel))
        return QString();
    // Owner read, write and execute, so the copy can be run.
    QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return ziel;
}

std::unique_ptr<QProcess> programmStarten(const QString& programm, const QStringList& worte, const QString& winOrdner,
                                          const QString& laufzeitOrdner, QProcessEnvironment env,
                                          std::function<void()> imKind)
{
    // A given environment is used as it stands; only an empty one is filled from this process's
    // environment with the offscreen platform.
    if (env.isEmpty()) {
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    env.insert(QStringLiteral("WINDIR"), winOrdner);
    // Qt expects the runtime folder to be accessible only to its owner, so it is set to owner-only
    // permissions before being handed over.
    QFile::setPermissions(laufzeitOrdner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeitOrdner);
    // As a user runs it, not under development.
    env.remove(QStringLiteral("RURADIZO_ENTWICKLUNG"));
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    // The program starts in its own folder.
    p->setWorkingDirectory(QFileInfo(programm).absolutePath());
    if (imKind)
        p->setChildProcessModifier(std::move(imKind));
    p->start(programm, worte);
    // The process is returned even when it did not start, so the caller still gets an object to
    // ask.
    EXPECT_TRUE(p->waitForStarted(10000)) << programm.toStdString();
    return p;
}

// The system call the process's main thread is blocked in ("running" while
// it runs): an event loop with nothing to do waits in poll.
bool wartetAufEreignisse(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bool zahl = false;
    // The first field is the system call's number; a running thread shows the word "running",
    // which does not parse, so the result is false.
    const long nummer = f.readAll().split(' ').value(0).trimmed().toLong(&zahl);
    if (!zahl)
        return false;
#ifdef SYS_poll
    if (nummer == SYS_poll)
        return true;
#endif
    return nummer == SYS_ppoll;
}

bool bereitAbwarten(QProcess& p, const std::function<bool()>& bedingung)
{
    QElapsedTimer uhr;
    uhr.start();
    // Seen twice in a row: not a passing look at a wait inside the start-up.
    int gesehen = 0;
    while (gesehen < 2) {
        if (p.state() != QProcess::Running || uhr.elapsed() > 20000)
            return false;
        // Polls every 20 ms until the condition and the wait in poll are seen together twice in a
        // row; any miss sets the count back to 0.
        QThread::msleep(20);
        gesehen = bedingung() && wartetAufEreignisse(p.processId()) ? gesehen + 1 : 0;
    }
    return true;
}

bool laeuft(QProcess& p)
{
    // waitForFinished(0) lets QProcess notice an end that happened without an event loop.
    return p.state() == QProcess::Running && !p.waitForFinished(0);
}

bool endetMitNull(QProcess& p, int ms)
{
    if (!p.waitForFinished(ms))
        return false;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return true;
}

} // namespace testing_rz
