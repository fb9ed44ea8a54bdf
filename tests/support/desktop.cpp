#include "support/desktop.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
extern "C" {
#include <xdo.h>
}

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

    // Running once it has announced itself on the root window and told the
    // free area of the screen, which it sets a moment later. Where several
    // desktops start side by side (the suites run as tests of their own), a
    // window manager now and then never gets that far: it is ended and
    // started once more.
    m_wm.setProcessEnvironment(umgebung());
    for (int versuch = 1;; ++versuch) {
        m_wm.start(QStringLiteral("openbox"), {});
        if (!m_wm.waitForStarted(10000)) {
            m_fehler = "openbox does not start: " + m_wm.errorString().toStdString();
            return;
        }
        const auto angekuendigt = [this] {
            return werkzeug(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                       .contains("window id")
                   && !freieFlaeche().isEmpty();
        };
        QElapsedTimer uhr;
        uhr.start();
        bool da = false;
        while (!(da = angekuendigt()) && uhr.elapsed() <= 10000 && m_wm.state() == QProcess::Running)
            QThread::msleep(50);
        if (da)
            return;
        if (versuch == 2) {
            m_fehler = "openbox does not run";
            return;
        }
        m_wm.kill();
        m_wm.waitForFinished(5000);
    }
}

Desktop::~Desktop()
{
    if (m_xdo)
        xdo_free(static_cast<xdo_t*>(m_xdo));
    if (m_x)
        XCloseDisplay(static_cast<Display*>(m_x));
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
    // No session bus on the test's own X server. Without an address the
    // D-Bus library launches one for each program, forking from Qt's D-Bus
    // thread while others run; under the sanitizers that child can hang
    // before its exec, and the program's start with it.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/ruradizo-tests-bus"));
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

void Desktop::tasten(const char* folge)
{
    if (!m_xdo)
        m_xdo = xdo_new(m_display.toLatin1().constData());
    ASSERT_TRUE(m_xdo);
    for (const QString& taste : QString::fromLatin1(folge).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        ASSERT_EQ(xdo_send_keysequence_window(static_cast<xdo_t*>(m_xdo), CURRENTWINDOW, taste.toLatin1().constData(),
                                              12000),
                  0)
            << folge;
}

void Desktop::umlauteBelegen()
{
    if (!m_x)
        m_x = XOpenDisplay(m_display.toLatin1().constData());
    ASSERT_TRUE(m_x);
    Display* x = static_cast<Display*>(m_x);
    int erster = 0, letzter = 0, jeCode = 0;
    XDisplayKeycodes(x, &erster, &letzter);
    KeySym* belegung = XGetKeyboardMapping(x, KeyCode(erster), letzter - erster + 1, &jeCode);
    ASSERT_TRUE(belegung);
    // The free key codes from the top, as xdotool finds them.
    int code = letzter;
    const auto frei = [&](int c) {
        for (int i = 0; i < jeCode; ++i)
            if (belegung[(c - erster) * jeCode + i] != NoSymbol)
                return false;
        return true;
    };
    for (const auto& [klein, gross] : {std::pair{XK_adiaeresis, XK_Adiaeresis}, std::pair{XK_odiaeresis, XK_Odiaeresis},
                                       std::pair{XK_udiaeresis, XK_Udiaeresis}}) {
        if (XKeysymToKeycode(x, klein))
            continue;
        while (code >= erster && !frei(code))
            --code;
        ASSERT_GE(code, erster) << "no free key code";
        KeySym paar[] = {KeySym(klein), KeySym(gross)};
        XChangeKeyboardMapping(x, code, 2, paar, 1);
        --code;
    }
    XFree(belegung);
    XSync(x, False);
}

void Desktop::entmaximieren(unsigned long fenster)
{
    maximiertSetzen(fenster, false);
}

void Desktop::maximieren(unsigned long fenster)
{
    maximiertSetzen(fenster, true);
}

void Desktop::maximiertSetzen(unsigned long fenster, bool an)
{
    if (!m_x)
        m_x = XOpenDisplay(m_display.toLatin1().constData());
    ASSERT_TRUE(m_x);
    Display* x = static_cast<Display*>(m_x);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = fenster;
    e.xclient.message_type = XInternAtom(x, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = an ? 1 : 0; // add or remove
    e.xclient.data.l[1] = long(XInternAtom(x, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    e.xclient.data.l[2] = long(XInternAtom(x, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    e.xclient.data.l[3] = 1; // from an application
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(x);
}

bool Desktop::aktiv(unsigned long fenster) const
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 15000) {
        const auto m = QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)"))
                           .match(QString::fromLatin1(
                               werkzeug(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})));
        if (m.hasMatch() && m.captured(1).toULong(nullptr, 16) == fenster)
            return true;
        QThread::msleep(50);
    }
    return false;
}

QRect Desktop::freieFlaeche() const
{
    const auto m = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                       .match(QString::fromLatin1(
                           werkzeug(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")})));
    return m.hasMatch()
               ? QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt())
               : QRect();
}

} // namespace testing_rz
