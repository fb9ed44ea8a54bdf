#include "support/desktop.h"

#include <QElapsedTimer>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace testing_rz {

Desktop::Desktop(const QSize& schirm)
{
    // The server writes its display number into the pipe once it
    // accepts clients.
    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC) != 0) {
        m_fehler = "pipe";
        return;
    }
    const int schreibEnde = fcntl(rohr[1], F_DUPFD, 3); // inherited: without O_CLOEXEC
    close(rohr[1]);
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QString::number(schreibEnde), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(schirm.width()).arg(schirm.height()),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const bool gestartet = m_server.waitForStarted(10000);
    close(schreibEnde);
    if (!gestartet) {
        close(rohr[0]);
        m_fehler = "Xvfb does not start: " + m_server.errorString().toStdString();
        return;
    }
    QByteArray nummer;
    pollfd p{rohr[0], POLLIN, 0};
    while (!nummer.contains('\n') && poll(&p, 1, 10000) > 0) {
        char puffer[16];
        const ssize_t n = read(rohr[0], puffer, sizeof puffer);
        if (n <= 0)
            break;
        nummer.append(puffer, n);
    }
    close(rohr[0]);
    if (!nummer.contains('\n')) {
        m_fehler = "Xvfb gave no display number";
        return;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(nummer.trimmed());

    m_wm.setProcessEnvironment(umgebung());
    m_wm.start(QStringLiteral("openbox"), {});
    if (!m_wm.waitForStarted(10000)) {
        m_fehler = "openbox does not start: " + m_wm.errorString().toStdString();
        return;
    }
    // Running once it has announced itself on the root window.
    QElapsedTimer uhr;
    uhr.start();
    while (!werkzeug(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains("window id")) {
        if (uhr.elapsed() > 10000 || m_wm.state() != QProcess::Running) {
            m_fehler = "openbox does not run";
            return;
        }
        QThread::msleep(50);
    }
}

Desktop::~Desktop()
{
    for (QProcess* p : {&m_wm, &m_server}) {
        p->terminate();
        if (!p->waitForFinished(5000))
            p->kill();
        p->waitForFinished(5000);
    }
}

QProcessEnvironment Desktop::umgebung() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

QByteArray Desktop::werkzeug(const QString& name, const QStringList& argumente) const
{
    QProcess p;
    p.setProcessEnvironment(umgebung());
    p.start(name, argumente);
    if (!p.waitForFinished(10000))
        return {};
    return p.readAllStandardOutput();
}

} // namespace testing_rz
