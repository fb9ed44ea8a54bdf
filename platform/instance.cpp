#include "platform/instance.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

namespace {

struct Zustand {
    QString programm;  // the program whose lock this process holds
    int fd = -1;
    QPointer<QLocalServer> server;
    std::function<void(QWidget*)> meldung;
};

Zustand& zustand()
{
    static Zustand z;
    return z;
}

// Per user: the runtime folder is the user's own (mode 0700); the user id
// in the name keeps users apart where only the temp folder is there.
QString basisName(const QString& programm)
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    return ordner + QStringLiteral("/%1-%2.instanz").arg(programm.toLower()).arg(::getuid());
}

QWidget* fensterMitTitel(const QString& titel)
{
    const QWidgetList fenster = QApplication::topLevelWidgets();
    for (QWidget* w : fenster)
        if (w->isVisible() && w->windowTitle().startsWith(titel, Qt::CaseInsensitive))
            return w;
    return nullptr;
}

void nachVorn(const QString& titel)
{
    QWidget* w = fensterMitTitel(titel);
    if (w) {
        if (w->isMinimized())
            w->showNormal();
        w->raise();
        w->activateWindow();
    }
    if (zustand().meldung)
        zustand().meldung(w);
}

void zuhoeren(const QString& programm)
{
    Zustand& z = zustand();
    const QString name = basisName(programm) + QStringLiteral(".sock");
    // We hold the lock, so a socket left there belongs to a dead instance.
    QLocalServer::removeServer(name);
    auto* server = new QLocalServer(QCoreApplication::instance());
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        delete server;
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* s = server->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
                while (s->canReadLine())
                    nachVorn(QString::fromUtf8(s->readLine()).chopped(1));
            });
        }
    });
    z.server = server;
}

} // namespace

bool vorherigeInstanz(const QString& programm)
{
    Zustand& z = zustand();
    if (z.fd >= 0 && z.programm == programm)
        return false;
    const QByteArray pfad = QFile::encodeName(basisName(programm) + QStringLiteral(".lock"));
    // CLOEXEC: programs we start must not inherit, and so keep, the lock.
    const int fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;  // no lock possible: rather start than refuse
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool belegt = errno == EWOULDBLOCK;
        ::close(fd);
        return belegt;
    }
    if (z.fd >= 0)
        ::close(z.fd);
    z.fd = fd;
    z.programm = programm;
    if (QCoreApplication::instance())
        zuhoeren(programm);
    return false;
}

bool instanzAktivieren(const QString& programm, const QString& titel)
{
    QLocalSocket s;
    s.connectToServer(basisName(programm) + QStringLiteral(".sock"));
    if (!s.waitForConnected(2000))
        return false;
    s.write(titel.toUtf8() + '\n');
    const bool ok = s.waitForBytesWritten(2000);
    s.disconnectFromServer();
    if (s.state() != QLocalSocket::UnconnectedState)
        s.waitForDisconnected(1000);
    return ok;
}

void setBeiAktivierung(std::function<void(QWidget*)> meldung)
{
    zustand().meldung = std::move(meldung);
}

} // namespace plat
