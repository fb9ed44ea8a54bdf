// The built programs on a real X server with a window manager (Xvfb and
// openbox, 1024 x 768): the main window's place and size come back as they
// were stored, frame included, and never reach off the screen; the meter's
// size is fixed for the window manager. Offscreen windows have no frame, so
// only here can these go wrong.
#include "platform/ansi.h"

#include "support/programmstart.h"
#include "support/umgebung.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <memory>

namespace {

const QRect kSchirm(0, 0, 1024, 768);

// An X server of its own (a free display number, chosen by the server) with
// openbox on it, for the whole test program.
class Desktop {
public:
    Desktop()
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
                        QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kSchirm.width()).arg(kSchirm.height()),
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
    ~Desktop()
    {
        for (QProcess* p : {&m_wm, &m_server}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
    }

    // Empty when the desktop runs, else what failed.
    const std::string& fehler() const { return m_fehler; }

    QProcessEnvironment umgebung() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    // The output of an X tool run on this desktop.
    QByteArray werkzeug(const QString& name, const QStringList& argumente) const
    {
        QProcess p;
        p.setProcessEnvironment(umgebung());
        p.start(name, argumente);
        if (!p.waitForFinished(10000))
            return {};
        return p.readAllStandardOutput();
    }

private:
    QProcess m_server, m_wm;
    QString m_display;
    std::string m_fehler;
};

// What the window manager shows of a window.
struct Fenster {
    QRect rahmen; // outer rectangle, frame included
    QByteArray zustand; // _NET_WM_STATE
    QByteArray eigenschaften; // as xprop shows them, size hints and allowed actions included
    QString id; // the X window
    bool operator==(const Fenster& o) const { return rahmen == o.rahmen && zustand == o.zustand; }
};

int wert(const QByteArray& text, const char* muster)
{
    const auto m = QRegularExpression(QString::fromLatin1(muster)).match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FensterAmDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { desktop = new Desktop; }
    static void TearDownTestSuite()
    {
        delete desktop;
        desktop = nullptr;
    }

    void SetUp() override
    {
        // No X server, no test: setup installs Xvfb and openbox.
        ASSERT_EQ(desktop->fehler(), "");
        ASSERT_TRUE(prog.isValid() && win.isValid() && laufzeit.isValid());
        for (const char* name : {"ruradizo", "quandel"})
            ASSERT_FALSE(testing_rz::programmKopieren(QString::fromLatin1(name), prog.path()).isEmpty());
    }

    QString ini() const { return win.filePath(QStringLiteral("DUVAZAZ.INI")); }

    // The settings file with the given stored placement (lines of the
    // program's section).
    void einstellungen(const QString& zeilen)
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(plat::toAnsi(QStringLiteral("[Allgemein]\r\nUser=Test\r\n[Ruradizo]\r\nTitelAus=1\r\nAutoTip=0\r\n")
                             + zeilen));
    }

    // The four stored keys as they stand in the file.
    QStringList gespeichert() const
    {
        QStringList werte;
        const QString text = plat::fromAnsi(inhalt(ini()));
        for (const char* schluessel : {"Form_Höhe", "Form_Weite", "Form_Links", "Form_Oben"}) {
            const auto m = QRegularExpression(QStringLiteral("\r\n%1=([^\r\n]*)").arg(QString::fromUtf8(schluessel)))
                               .match(text);
            werte << (m.hasMatch() ? m.captured(1) : QStringLiteral("(missing)"));
        }
        return werte;
    }

    std::unique_ptr<QProcess> starten(const QString& name)
    {
        return testing_rz::programmStarten(prog.filePath(name), {}, win.path(), laufzeit.path(), desktop->umgebung());
    }

    // The window of that title once the window manager has framed it and it
    // has kept its place for a moment (a shorter one once it is where it is
    // expected).
    Fenster warten(QProcess& p, const QString& titel, const QRect& erwartet = QRect())
    {
        Fenster letztes;
        int gleich = 0;
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 15000 && p.state() == QProcess::Running) {
            QThread::msleep(100);
            const Fenster f = lesen(titel);
            if (f.rahmen.isEmpty()) {
                gleich = 0;
                continue;
            }
            gleich = f == letztes ? gleich + 1 : 0;
            letztes = f;
            if (gleich == 4 || (gleich == 1 && f.rahmen == erwartet))
                return f;
        }
        ADD_FAILURE() << "no settled window " << titel.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }

    Fenster lesen(const QString& titel)
    {
        const QByteArray info = desktop->werkzeug(QStringLiteral("xwininfo"), {QStringLiteral("-name"), titel});
        const auto id = QRegularExpression(QStringLiteral("Window id: (0x[0-9a-f]+)")).match(QString::fromLatin1(info));
        if (!id.hasMatch() || !info.contains("IsViewable"))
            return {};
        const QByteArray eigenschaften = desktop->werkzeug(
            QStringLiteral("xprop"), {QStringLiteral("-id"), id.captured(1), QStringLiteral("_NET_FRAME_EXTENTS"),
                                      QStringLiteral("_NET_WM_STATE"), QStringLiteral("WM_NORMAL_HINTS"),
                                      QStringLiteral("_NET_WM_ALLOWED_ACTIONS"), QStringLiteral("_MOTIF_WM_HINTS"),
                                      QStringLiteral("WM_TRANSIENT_FOR")});
        const auto rand = QRegularExpression(QStringLiteral("_NET_FRAME_EXTENTS\\(CARDINAL\\) = (\\d+), (\\d+), (\\d+), (\\d+)"))
                              .match(QString::fromLatin1(eigenschaften));
        if (!rand.hasMatch())
            return {};
        const int l = rand.captured(1).toInt(), r = rand.captured(2).toInt(), o = rand.captured(3).toInt(),
                  u = rand.captured(4).toInt();
        Fenster f;
        f.rahmen = QRect(wert(info, "Absolute upper-left X: +(-?\\d+)") - l, wert(info, "Absolute upper-left Y: +(-?\\d+)") - o,
                         wert(info, "Width: +(\\d+)") + l + r, wert(info, "Height: +(\\d+)") + o + u);
        const int zustand = eigenschaften.indexOf("_NET_WM_STATE(ATOM)");
        f.zustand = zustand < 0 ? QByteArray() : eigenschaften.mid(zustand).split('\n').first();
        f.eigenschaften = eigenschaften;
        f.id = id.captured(1);
        return f;
    }

    // One run of the address book: started, left to settle, saved and ended
    // by SIGTERM. Returns the main window as it was shown.
    Fenster lauf(const QRect& erwartet = QRect())
    {
        auto p = starten(QStringLiteral("ruradizo"));
        const Fenster f = warten(*p, QStringLiteral("Ruradizo"), erwartet);
        p->terminate();
        EXPECT_TRUE(p->waitForFinished(20000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        return f;
    }

    // Keys through the X server to that window, once it has the focus.
    void tasten(const QString& id, const QString& folge)
    {
        desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
        desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("key"), folge});
    }

    // The stored placement in pixels (15 twips each at 96 dpi).
    static QRect pixel(const QStringList& twips)
    {
        return QRect(twips[2].trimmed().toInt() / 15, twips[3].trimmed().toInt() / 15, twips[1].trimmed().toInt() / 15,
                     twips[0].trimmed().toInt() / 15);
    }

    static Desktop* desktop;
    QTemporaryDir prog, win, laufzeit;
};

Desktop* FensterAmDesktop::desktop = nullptr;

} // namespace

TEST_F(FensterAmDesktop, StoredPlaceAndSizeComeBackAsStoredFrameIncluded)
{
    // 800 x 700 pixels at 100, 50.
    einstellungen(QStringLiteral("Form_Höhe= 10500\r\nForm_Weite= 12000\r\nForm_Links= 1500\r\nForm_Oben= 750\r\n"));
    for (int lauf_ = 1; lauf_ <= 2; ++lauf_) {
        const Fenster f = lauf(QRect(100, 50, 800, 700));
        EXPECT_EQ(f.rahmen, QRect(100, 50, 800, 700)) << "run " << lauf_;
        EXPECT_FALSE(f.zustand.contains("MAXIMIZED")) << f.zustand.toStdString();
        EXPECT_EQ(gespeichert(), QStringList({QStringLiteral(" 10500"), QStringLiteral(" 12000"), QStringLiteral(" 1500"),
                                              QStringLiteral(" 750")}))
            << "run " << lauf_;
    }
}

TEST_F(FensterAmDesktop, WithNothingStoredTheWindowFitsTheScreenAndKeepsItsSizeOverRuns)
{
    // The window's own size is taller than the screen: it is fitted, and
    // every later run finds what the one before stored.
    einstellungen(QString());
    Fenster f = lauf();
    const QStringList erste = gespeichert();
    EXPECT_TRUE(kSchirm.contains(f.rahmen)) << testing::PrintToString(f.rahmen);
    EXPECT_EQ(f.rahmen, pixel(erste)) << erste.join(QLatin1Char('|')).toStdString();
    for (int lauf_ = 2; lauf_ <= 3; ++lauf_) {
        f = lauf(pixel(erste));
        EXPECT_EQ(f.rahmen, pixel(erste)) << "run " << lauf_;
        EXPECT_EQ(gespeichert(), erste) << "run " << lauf_;
    }
}

TEST_F(FensterAmDesktop, ATooSmallSizeComesUpMaximisedAndStaysSo)
{
    einstellungen(QStringLiteral("Form_Höhe= 1500\r\nForm_Weite= 1500\r\nForm_Links= 1500\r\nForm_Oben= 750\r\n"));
    for (int lauf_ = 1; lauf_ <= 2; ++lauf_) {
        const Fenster f = lauf(kSchirm);
        EXPECT_TRUE(f.zustand.contains("_NET_WM_STATE_MAXIMIZED_VERT") && f.zustand.contains("_NET_WM_STATE_MAXIMIZED_HORZ"))
            << "run " << lauf_ << ": " << f.zustand.toStdString();
        EXPECT_EQ(f.rahmen, kSchirm) << "run " << lauf_;
        // The screen's size: maximised again at the next start.
        EXPECT_EQ(gespeichert(), QStringList({QStringLiteral(" 11520"), QStringLiteral(" 15360"), QStringLiteral(" 0"),
                                              QStringLiteral(" 0")}))
            << "run " << lauf_;
    }
}

TEST_F(FensterAmDesktop, TheMeterHasAFixedSize)
{
    auto p = starten(QStringLiteral("quandel"));
    const Fenster f = warten(*p, QStringLiteral("Telefon-Gebühren"));
    // The window manager is told that it can neither grow nor shrink, and
    // offers neither resizing nor maximising.
    const QByteArray& e = f.eigenschaften;
    const int minB = wert(e, "minimum size: (\\d+) by"), minH = wert(e, "minimum size: \\d+ by (\\d+)");
    const int maxB = wert(e, "maximum size: (\\d+) by"), maxH = wert(e, "maximum size: \\d+ by (\\d+)");
    EXPECT_GT(minB, 0) << e.toStdString();
    EXPECT_EQ(minB, maxB) << e.toStdString();
    EXPECT_EQ(minH, maxH) << e.toStdString();
    EXPECT_TRUE(e.contains("_NET_WM_ACTION_MINIMIZE")) << e.toStdString();
    EXPECT_FALSE(e.contains("_NET_WM_ACTION_MAXIMIZE")) << e.toStdString();
    EXPECT_FALSE(e.contains("_NET_WM_ACTION_RESIZE")) << e.toStdString();
    // Nor does the window ask for a maximise button or function (Motif
    // hints: flags, functions, decorations).
    const auto motif = QRegularExpression(QStringLiteral("_MOTIF_WM_HINTS\\(\\w+\\) = (\\w+), (\\w+), (\\w+)"))
                           .match(QString::fromLatin1(e));
    ASSERT_TRUE(motif.hasMatch()) << e.toStdString();
    const auto zahl = [&](int i) { return motif.captured(i).toUInt(nullptr, 0); };
    EXPECT_TRUE(zahl(1) & 2u) << "decorations given";
    EXPECT_FALSE(zahl(2) & 0x10u) << "maximise function";
    EXPECT_FALSE(zahl(3) & 0x40u) << "maximise button";
    EXPECT_TRUE(zahl(3) & 0x20u) << "minimise button";
    EXPECT_TRUE(kSchirm.contains(f.rahmen)) << testing::PrintToString(f.rahmen);
    p->terminate();
    p->waitForFinished(10000);
}

// The meter's input box belongs to the meter, in the meter program and when
// the address book opens the meter: the window manager keeps it with the
// meter (transient for it), the address book's main window does not come
// over the meter, and the box keeps its size when asked to resize.
TEST_F(FensterAmDesktop, TheMetersBoxBelongsToTheMeterAndKeepsItsSize)
{
    einstellungen(QString());
    for (const char* programm : {"quandel", "ruradizo"}) {
        SCOPED_TRACE(programm);
        auto p = starten(QString::fromLatin1(programm));
        QString hauptId;
        if (QByteArray(programm) == "ruradizo") {
            hauptId = warten(*p, QStringLiteral("Ruradizo")).id;
            ASSERT_FALSE(hauptId.isEmpty());
            tasten(hauptId, QStringLiteral("ctrl+g"));
        }
        const Fenster meter = warten(*p, QStringLiteral("Telefon-Gebühren"));
        ASSERT_FALSE(meter.id.isEmpty());
        tasten(meter.id, QStringLiteral("ctrl+f"));
        const Fenster box = warten(*p, QStringLiteral("Suche Tarifzone"));
        ASSERT_FALSE(box.id.isEmpty());
        const auto fuer = QRegularExpression(QStringLiteral("WM_TRANSIENT_FOR\\(WINDOW\\): window id # (0x[0-9a-f]+)"))
                              .match(QString::fromLatin1(box.eigenschaften));
        ASSERT_TRUE(fuer.hasMatch()) << box.eigenschaften.toStdString();
        EXPECT_EQ(fuer.captured(1).toUInt(nullptr, 16), meter.id.toUInt(nullptr, 16));
        if (!hauptId.isEmpty()) {
            // Stacked bottom to top: the meter stays above the main window.
            const QString stapel = QString::fromLatin1(
                desktop->werkzeug(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
            QList<uint> folge;
            for (const auto& m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(stapel))
                folge << m.captured(0).toUInt(nullptr, 16);
            EXPECT_GT(folge.indexOf(meter.id.toUInt(nullptr, 16)), folge.indexOf(hauptId.toUInt(nullptr, 16)))
                << stapel.toStdString();
        }
        // A resize and then a move: once the move shows, the window manager
        // has handled the resize before it.
        const QRect vorher = box.rahmen;
        desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), box.id, QStringLiteral("700"),
                                                      QStringLiteral("500")});
        desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), box.id, QStringLiteral("30"),
                                                      QStringLiteral("40")});
        const Fenster danach = warten(*p, QStringLiteral("Suche Tarifzone"));
        EXPECT_NE(danach.rahmen.topLeft(), vorher.topLeft());
        EXPECT_EQ(danach.rahmen.size(), vorher.size());
        tasten(box.id, QStringLiteral("Escape"));
        p->terminate();
        EXPECT_TRUE(p->waitForFinished(20000));
    }
}
