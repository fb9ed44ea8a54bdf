#include "support/desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
extern "C" {
#include <xdo.h>
}

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_rz {

namespace {

// A window that went while it was looked at is no failure of the test: the
// next look finds it gone. (Xlib's own handler would end the process.)
int fehlerUebergehen(Display*, XErrorEvent*)
{
    return 0;
}

QByteArray procLesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The system call a thread is blocked in and its arguments; empty while it
// runs.
QList<QByteArray> systemAufruf(qint64 pid)
{
    const QList<QByteArray> teile = procLesen(QStringLiteral("/proc/%1/task/%1/syscall").arg(pid)).trimmed().split(' ');
    return teile.value(0) == "running" ? QList<QByteArray>() : teile;
}

// The process has ended (or is a zombie nobody has collected yet).
bool beendet(qint64 pid)
{
    const QByteArray stat = procLesen(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype klammer = stat.lastIndexOf(')');
    return klammer < 0 || stat.mid(klammer + 2, 1) == "Z" || stat.mid(klammer + 2, 1) == "X";
}

// Every thread of the process asleep, its main thread in the wait of an
// event loop (poll, select, epoll); for a program of ours, on more than one
// descriptor: waiting for the answer to one request of its own to the X
// server, it waits on one.
bool schlaeft(qint64 pid, bool ereignisschleife)
{
    const QList<QByteArray> aufruf = systemAufruf(pid);
    bool zahl = false;
    const long nummer = aufruf.value(0).toLong(&zahl);
    if (!zahl)
        return false;
    const long anzahl = aufruf.value(2).toLong(nullptr, 16);
    bool warte = nummer == SYS_ppoll || nummer == SYS_pselect6 || nummer == SYS_epoll_pwait;
#ifdef SYS_poll
    warte = warte || nummer == SYS_poll;
#endif
#ifdef SYS_select
    warte = warte || nummer == SYS_select;
#endif
#ifdef SYS_epoll_wait
    warte = warte || nummer == SYS_epoll_wait;
#endif
    const bool umfrage = nummer == SYS_ppoll
#ifdef SYS_poll
                         || nummer == SYS_poll
#endif
        ;
    if (!warte || (ereignisschleife && umfrage && anzahl < 2))
        return false;
    const QString task = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& t : QDir(task).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray stat = procLesen(task + QLatin1Char('/') + t + QStringLiteral("/stat"));
        const qsizetype klammer = stat.lastIndexOf(')');
        if (klammer < 0 || stat.mid(klammer + 2, 1) != "S")
            return false;
    }
    // Still in the same wait: the look at the threads did not cross a wake.
    return systemAufruf(pid) == aufruf;
}

unsigned char* eigenschaft(Display* x, unsigned long fenster, const char* name, Atom art, unsigned long& anzahl)
{
    Atom gekommen = None;
    int format = 0;
    unsigned long rest = 0;
    unsigned char* daten = nullptr;
    anzahl = 0;
    if (XGetWindowProperty(x, fenster, XInternAtom(x, name, False), 0, 65536, False, art, &gekommen, &format, &anzahl,
                           &rest, &daten)
            != Success
        || gekommen == None) {
        if (daten)
            XFree(daten);
        anzahl = 0;
        return nullptr;
    }
    return daten;
}

QString fensterTitel(Display* x, unsigned long fenster)
{
    unsigned long n = 0;
    if (unsigned char* d = eigenschaft(x, fenster, "_NET_WM_NAME", XInternAtom(x, "UTF8_STRING", False), n)) {
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(d), qsizetype(n));
        XFree(d);
        return t;
    }
    char* name = nullptr;
    if (XFetchName(x, fenster, &name) && name) {
        const QString t = QString::fromLatin1(name);
        XFree(name);
        return t;
    }
    return {};
}

} // namespace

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
    // started again, up to three times.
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
        // QProcess learns of the end only when asked: a window manager
        // that ended at its start (as it now and then does, silently) is
        // started again at once, not after the wait.
        const auto laeuft = [this] {
            m_wm.waitForFinished(0);
            return m_wm.state() == QProcess::Running;
        };
        QElapsedTimer uhr;
        uhr.start();
        bool da = false;
        while (!(da = angekuendigt()) && uhr.elapsed() <= 10000 && laeuft())
            QThread::msleep(10);
        if (da)
            return;
        if (versuch == 3) {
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
    // A suite run in parts is split by these; a test program started on the
    // desktop runs whole what it is asked to.
    for (const char* teil : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(teil));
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

void Desktop::tasten(const char* folge, int pause)
{
    if (!m_xdo)
        m_xdo = xdo_new(m_display.toLatin1().constData());
    ASSERT_TRUE(m_xdo);
    for (const QString& taste : QString::fromLatin1(folge).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        ASSERT_EQ(xdo_send_keysequence_window(static_cast<xdo_t*>(m_xdo), CURRENTWINDOW, taste.toLatin1().constData(),
                                              useconds_t(pause)),
                  0)
            << folge;
}

void* Desktop::anzeige() const
{
    if (!m_x) {
        m_x = XOpenDisplay(m_display.toLatin1().constData());
        XSetErrorHandler(fehlerUebergehen);
    }
    return m_x;
}

void Desktop::umlauteBelegen()
{
    Display* x = static_cast<Display*>(anzeige());
    ASSERT_TRUE(x);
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
    Display* x = static_cast<Display*>(anzeige());
    ASSERT_TRUE(x);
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
    XSync(x, False);
}

bool Desktop::aktiv(unsigned long fenster) const
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 15000) {
        if (aktivesFenster() == fenster)
            return true;
        QThread::msleep(10);
    }
    return false;
}

unsigned long Desktop::aktivesFenster() const
{
    Display* x = static_cast<Display*>(anzeige());
    if (!x)
        return 0;
    unsigned long n = 0;
    unsigned long id = 0;
    if (unsigned char* d = eigenschaft(x, DefaultRootWindow(x), "_NET_ACTIVE_WINDOW", XA_WINDOW, n)) {
        if (n == 1)
            id = reinterpret_cast<unsigned long*>(d)[0];
        XFree(d);
    }
    return id;
}

Desktop::Gezeigt Desktop::gezeigt(const QString& titel)
{
    Display* x = static_cast<Display*>(anzeige());
    if (!x)
        return {};
    const bool anfang = titel.endsWith(QLatin1String("..."));
    const QString gesucht = anfang ? titel.chopped(3) : titel;
    unsigned long n = 0;
    unsigned char* liste = eigenschaft(x, DefaultRootWindow(x), "_NET_CLIENT_LIST", XA_WINDOW, n);
    if (!liste)
        return {};
    const QList<unsigned long> fenster(reinterpret_cast<unsigned long*>(liste), reinterpret_cast<unsigned long*>(liste) + n);
    XFree(liste);
    for (unsigned long w : fenster) {
        const QString t = fensterTitel(x, w);
        if (anfang ? !t.startsWith(gesucht) : t != gesucht)
            continue;
        XWindowAttributes a{};
        if (!XGetWindowAttributes(x, w, &a) || a.map_state != IsViewable)
            continue;
        unsigned long k = 0;
        unsigned char* r = eigenschaft(x, w, "_NET_FRAME_EXTENTS", XA_CARDINAL, k);
        if (!r)
            continue;
        const QList<long> rand(reinterpret_cast<long*>(r), reinterpret_cast<long*>(r) + k);
        XFree(r);
        if (rand.size() != 4)
            continue;
        int ax = 0, ay = 0;
        Window kind = 0;
        if (!XTranslateCoordinates(x, w, a.root, -a.border_width, -a.border_width, &ax, &ay, &kind))
            continue;
        Gezeigt g;
        g.id = w;
        g.rahmen = QRect(ax - int(rand[0]), ay - int(rand[2]), a.width + int(rand[0] + rand[1]),
                         a.height + int(rand[2] + rand[3]));
        unsigned long z = 0;
        if (unsigned char* d = eigenschaft(x, w, "_NET_WM_STATE", XA_ATOM, z)) {
            QByteArrayList namen;
            for (unsigned long i = 0; i < z; ++i) {
                char* name = XGetAtomName(x, reinterpret_cast<Atom*>(d)[i]);
                namen << QByteArray(name ? name : "");
                if (name)
                    XFree(name);
            }
            XFree(d);
            g.zustand = "_NET_WM_STATE(ATOM) = " + namen.join(", ");
        }
        Window fuer = 0;
        if (XGetTransientForHint(x, w, &fuer))
            g.besitzer = fuer;
        return g;
    }
    return {};
}

void Desktop::groesseVerlangen(unsigned long fenster, const QSize& innen)
{
    Display* x = static_cast<Display*>(anzeige());
    ASSERT_TRUE(x);
    XResizeWindow(x, fenster, unsigned(innen.width()), unsigned(innen.height()));
    XSync(x, False);
}

bool Desktop::ruhig(qint64 programm) const
{
    const qint64 server = m_server.processId(), wm = m_wm.processId();
    for (int mal = 0; mal < 2; ++mal)
        for (qint64 pid : {server, wm, server, programm})
            if (!schlaeft(pid, pid == programm))
                return false;
    return true;
}

bool Desktop::abwarten(qint64 programm, int frist) const
{
    QElapsedTimer uhr;
    uhr.start();
    while (!ruhig(programm)) {
        if (beendet(programm) || uhr.elapsed() > frist)
            return false;
        QThread::msleep(2);
    }
    return true;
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

int Desktop::wecker(qint64 programm, int bald)
{
    const QList<QByteArray> aufruf = systemAufruf(programm);
    bool zahl = false;
    const long nummer = aufruf.value(0).toLong(&zahl);
    if (!zahl)
        return kLaeuft;
#ifdef SYS_poll
    if (nummer == SYS_poll) {
        const int frist = int(aufruf.value(3).toULongLong(nullptr, 16) & 0xffffffffu);
        return frist >= 0 && frist <= bald ? frist : -1;
    }
#endif
    // ppoll's time is behind a pointer: none given is no timer, one given
    // counts as due soon.
    return nummer == SYS_ppoll && aufruf.value(3).toULongLong(nullptr, 16) != 0 ? bald : -1;
}

bool Desktop::ausgelaufen(qint64 programm, int frist, int bald) const
{
    QElapsedTimer uhr;
    uhr.start();
    int faellig = kLaeuft;
    while (faellig == kLaeuft) {
        if (!abwarten(programm, int(std::max<qint64>(frist - uhr.elapsed(), 1))))
            return false;
        faellig = wecker(programm, bald);
    }
    if (faellig < 0)
        return true;
    // The timer was due at most that long after the look: once that has
    // passed, a program at rest has run it.
    QThread::msleep(unsigned(faellig) + 5);
    return abwarten(programm, int(std::max<qint64>(frist - uhr.elapsed(), 1000)));
}

} // namespace testing_rz
