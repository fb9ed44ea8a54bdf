// The address book on a real X server, where the clipboard and the selection
// are the X server's and a modem is a device: with nothing on the clipboard
// and nothing selected anywhere (a fresh session, or the program that copied
// has ended), Ctrl+V, Shift+Insert and a middle click in every multi-line box
// change nothing, the program runs on, and the edit made before is saved at
// F12. The modem on a pseudo-terminal the test holds: with no port chosen,
// Enter at every box sends nothing to port 1's device and never asks to lift
// the handset; a line that hangs up while the modem's answer is awaited
// gives the device's error at once, without spinning.
#include "addressbook/adresse.h"
#include "platform/ansi.h"

#include "support/kasten_log.h"
#include "support/am_desktop.h"
#include "support/warten.h"
#include "support/desktop.h"
#include "support/fokus_log.h"
#include "support/programmstart.h"
#include "support/umgebung.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

using testing_rz::inhalt;
using testing_rz::warten;
using testing_rz::rechenzeit;




// A pseudo-terminal standing in for a modem on port 1: the program opens
// its device, the test reads what arrives at the other end.
class Modem {
public:
    Modem()
    {
        // Never inherited: a program started by the test would hold the
        // line open once the test lets go of it.
        m_fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd >= 0 && grantpt(m_fd) == 0 && unlockpt(m_fd) == 0)
            m_geraet = QString::fromLocal8Bit(ptsname(m_fd));
    }
    ~Modem() { auflegen(); }
    const QString& geraet() const { return m_geraet; }
    // What arrived since the last look (the device may not be open yet).
    const QByteArray& empfangen()
    {
        char puffer[256];
        ssize_t n;
        while (m_fd >= 0 && (n = ::read(m_fd, puffer, sizeof puffer)) > 0)
            m_empfangen.append(puffer, n);
        return m_empfangen;
    }
    // The other end goes away, as a USB modem pulled out.
    void auflegen()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    QString m_geraet;
    QByteArray m_empfangen;
};

class EinfuegenAmDesktop : public testing_rz::AmDesktop<1024, 768> {
protected:
    void SetUp() override
    {
        // No X server, no test: setup installs Xvfb and openbox.
        ASSERT_EQ(desktop->fehler(), "");
        ASSERT_TRUE(prog.isValid() && win.isValid() && laufzeit.isValid());
        // The program that writes where the focus goes and what its
        // multi-line boxes read: the test finds its boxes by them.
        const QString programm = prog.filePath(QStringLiteral("ruradizo"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(RZ_RURADIZO_FOKUS), programm));
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AdressFelder f;
        f[0] = QStringLiteral("K");
        f[1] = QStringLiteral("Müller");
        f[2] = QStringLiteral("Anna");
        f[7] = QStringLiteral("0221 12345");
        f[IndexFeld] = QStringLiteral("1");
        ASSERT_TRUE(testing_rz::ueberschreiben(datei(), plat::toAnsi(QStringLiteral("..Testdatei\r\n") + SatzBilden(f)
                                                                     + QStringLiteral("\r\n"))));
        ASSERT_TRUE(testing_rz::ueberschreiben(
            win.filePath(QStringLiteral("DUVAZAZ.INI")),
            "[Allgemein]\r\nUser=Test\r\nDialString=AT DT ; Tonwahl\r\n[Ruradizo]\r\nTitelAus=1\r\nAutoTip=0\r\n"));
    }
    void TearDown() override
    {
        if (p && p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }

    QString datei() const { return prog.filePath(QStringLiteral("ruradizo.dat")); }
    QString ini() const { return win.filePath(QStringLiteral("DUVAZAZ.INI")); }
    QString fokusLog() const { return laufzeit.filePath(QStringLiteral("fokus.log")); }
    QString kastenLog() const { return laufzeit.filePath(QStringLiteral("kasten.log")); }

    void starten(const QStringList& umgebung = {})
    {
        QProcessEnvironment env = desktop->umgebung();
        env.insert(QStringLiteral("FOKUS_LOG"), fokusLog());
        env.insert(QStringLiteral("KASTEN_LOG"), kastenLog());
        for (const QString& v : umgebung)
            env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        p = testing_rz::programmStarten(prog.filePath(QStringLiteral("ruradizo")), {}, win.path(), laufzeit.path(), env);
        haupt = abwarten(QStringLiteral("^Testdatei$"));
        ASSERT_FALSE(haupt.isEmpty()) << p->readAllStandardError().toStdString();
    }

    bool laeuft() const { return testing_rz::laeuft(*p); }

    QByteArray xdotool(const QStringList& argumente) const
    {
        return desktop->werkzeug(QStringLiteral("xdotool"), argumente).trimmed();
    }
    // The visible window of the program whose title matches (a pattern).
    QString fenster(const QString& titel) const
    {
        const QByteArray ids = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--pid"), QString::number(p->processId()),
                                        QStringLiteral("--name"), titel});
        return ids.isEmpty() ? QString() : QString::fromLatin1(ids.split('\n').last());
    }
    // Waits for such a window; empty when none came or the program ended.
    QString abwarten(const QString& titel) const
    {
        QString id;
        warten([&] { return !(id = fenster(titel)).isEmpty() || !laeuft(); });
        return id;
    }
    bool weg(const QString& titel) const
    {
        return warten([&] { return fenster(titel).isEmpty(); });
    }
    // The window activated, then the keys typed into it.
    void tippen(const QString& id, const char* tasten)
    {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
        ASSERT_TRUE(warten([&] { return xdotool({QStringLiteral("getactivewindow")}) == id.toLatin1(); })) << tasten;
        desktop->tasten(tasten);
    }

    // The control that has the focus in the window of that title, as
    // "class:object name".
    QString fokus(const QString& titel) const { return testing_rz::fokusIn(inhalt(fokusLog()), titel); }
    // Tab until the box has the focus.
    bool tabZu(const QString& id, const QString& titel, const QString& box)
    {
        for (int i = 0; i < 40 && fokus(titel) != box; ++i) {
            const qint64 vorher = QFileInfo(fokusLog()).size();
            tippen(id, "Tab");
            if (!warten([&] { return QFileInfo(fokusLog()).size() != vorher; }))
                return false;
        }
        return fokus(titel) == box;
    }
    // What the box read after its last change, as the windows read it.
    QString kastenText(const QString& titel, const QString& box) const
    {
        return testing_rz::kastenText(inhalt(kastenLog()), titel, box);
    }

    // Nothing on the clipboard and nothing selected: whoever held them has
    // let go, as when the program that copied ends.
    void ablageLeeren()
    {
        Display* x = XOpenDisplay(desktop->umgebung().value(QStringLiteral("DISPLAY")).toLatin1().constData());
        ASSERT_TRUE(x);
        XSetSelectionOwner(x, XA_PRIMARY, None, CurrentTime);
        XSetSelectionOwner(x, XInternAtom(x, "CLIPBOARD", False), None, CurrentTime);
        XSync(x, False);
        EXPECT_EQ(XGetSelectionOwner(x, XA_PRIMARY), Window(None));
        XCloseDisplay(x);
    }

    // A middle click at that place of the window (a share of its width and
    // height).
    void mitteKlicken(const QString& id, QPointF stelle)
    {
        const QByteArray geo = xdotool({QStringLiteral("getwindowgeometry"), id});
        const auto m = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(QString::fromLatin1(geo));
        ASSERT_TRUE(m.hasMatch()) << geo.toStdString();
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id,
                 QString::number(int(stelle.x() * m.captured(1).toInt())),
                 QString::number(int(stelle.y() * m.captured(2).toInt())), QStringLiteral("click"), QStringLiteral("2")});
    }

    // In the box: an edit, then Ctrl+V (where it pastes in that window),
    // Shift+Insert and a middle click with nothing on the clipboard and
    // nothing selected; a key typed after them shows that the program took
    // them all and that they changed nothing. Last, a middle click with
    // that key selected proves that the click met the box. Returns the
    // box's text.
    QString einfuegen(const QString& id, const QString& titel, const QString& box, QPointF stelle, bool strgV)
    {
        SCOPED_TRACE((titel + QStringLiteral(": ") + box).toStdString());
        EXPECT_TRUE(tabZu(id, titel, box)) << fokus(titel).toStdString();
        tippen(id, "ctrl+End e i n s");
        EXPECT_TRUE(warten([&] { return kastenText(titel, box).endsWith(QLatin1String("eins")); }))
            << kastenText(titel, box).toStdString();
        const QString vorher = kastenText(titel, box);

        ablageLeeren();
        tippen(id, strgV ? "ctrl+v shift+Insert" : "shift+Insert");
        mitteKlicken(id, stelle);
        tippen(id, "ctrl+End z");
        EXPECT_TRUE(warten([&] { return kastenText(titel, box) == vorher + QLatin1Char('z') || !laeuft(); }))
            << kastenText(titel, box).toStdString();
        EXPECT_TRUE(laeuft());
        if (!laeuft())
            return QString();
        EXPECT_EQ(kastenText(titel, box), vorher + QLatin1Char('z'));

        tippen(id, "shift+Left");
        mitteKlicken(id, stelle);
        EXPECT_TRUE(warten([&] { return kastenText(titel, box).count(QLatin1Char('z')) == vorher.count(QLatin1Char('z')) + 2; }))
            << "the middle click missed the box: " << kastenText(titel, box).toStdString();
        return kastenText(titel, box);
    }

    // The boxes of the program other than its main window and the dial
    // window, as their titles.
    QStringList boxen() const
    {
        QStringList titel;
        for (const QByteArray& id : xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--pid"), QString::number(p->processId()),
                                             QStringLiteral("--name"), QStringLiteral(".")})
                                        .split('\n')) {
            const QString name = QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), QString::fromLatin1(id)}));
            if (!id.isEmpty() && name != QLatin1String("Testdatei") && name != QStringLiteral("Telefonnummer wählen"))
                titel << name;
        }
        return titel;
    }
    // Enter at every box that comes, until the program rests with none open.
    // Returns the titles of the boxes answered.
    QStringList enterBeiJederBox()
    {
        QStringList beantwortet;
        for (int runde = 0; runde < 12 && laeuft(); ++runde) {
            QStringList offen;
            // At rest: waiting for events with no box, seen a few times in a
            // row (a box just shown is mapped by the window manager while
            // the program waits).
            int ruhig = 0;
            warten([&] {
                offen = boxen();
                ruhig = offen.isEmpty() && testing_rz::wartetAufEreignisse(p->processId()) ? ruhig + 1 : 0;
                return !offen.isEmpty() || ruhig >= 10 || !laeuft();
            });
            if (offen.isEmpty())
                break;
            beantwortet << offen.first();
            const QString id = fenster(QStringLiteral("^%1$").arg(QRegularExpression::escape(offen.first())));
            tippen(id, "Return");
            EXPECT_TRUE(warten([&] { return fenster(QStringLiteral("^%1$").arg(QRegularExpression::escape(offen.first()))) != id; }));
        }
        return beantwortet;
    }
    // The error report's texts as it stored them.
    QString fehlerBericht() const
    {
        const QString text = plat::fromAnsi(inhalt(ini()));
        return text.mid(text.indexOf(QLatin1String("[Fehler]")));
    }
    // The screen, where RZ_BILDER names a folder for it.
    void bild(const QString& name) const
    {
        const QString ordner = qEnvironmentVariable("RZ_BILDER");
        if (ordner.isEmpty())
            return;
        QProcess import;
        import.setProcessEnvironment(desktop->umgebung());
        import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), ordner + QLatin1Char('/') + name});
        import.waitForFinished(20000);
    }

    QTemporaryDir prog, win, laufzeit;
    std::unique_ptr<QProcess> p;
    QString haupt;
};


} // namespace

TEST_F(EinfuegenAmDesktop, NothingOnTheClipboardPastesNothingInAnyMultiLineBoxAndTheEditIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(starten());
    // A fresh X server: nobody holds the clipboard or a selection.
    ablageLeeren();

    // The remarks of the card: the edit to be saved.
    const QString titel = QStringLiteral("Testdatei");
    const QString bemerkung =
        einfuegen(haupt, titel, QStringLiteral("plat::MehrzeilenFeld:Feld(11)"), QPointF(0.74, 0.45), true);
    ASSERT_TRUE(laeuft());

    // The windows with multi-line boxes, opened from the remarks: the keys
    // that open each, its boxes (where a middle click meets them) and the
    // keys that close it.
    struct Kasten {
        const char* name;
        QPointF stelle;
    };
    struct Fenster {
        const char* oeffnen;
        const char* titel;
        std::vector<Kasten> kaesten;
        // Ctrl+V is the window's own command (swapping the two texts).
        bool strgVBefehl;
        const char* schliessen;
    };
    const Fenster alle[] = {
        {"ctrl+F2", "Zoom (Ruradizo Zusatz-Bemerkungen)", {{"plat::MehrzeilenFeld:Text", {0.5, 0.4}}}, false, "Escape"},
        {"ctrl+u", "Briefumschlag",
         {{"plat::MehrzeilenFeld:TxtAbsender", {0.5, 0.33}}, {"plat::MehrzeilenFeld:TxtAnschrift", {0.5, 0.71}}},
         true, "alt+F4"},
        {"ctrl+e", "eMail über AOL versenden", {{"plat::MehrzeilenFeld:Text1(0)", {0.8, 0.34}}}, false, "Escape"},
        {"ctrl+j", "Masken-Editor", {{"plat::MehrzeilenFeld:Text1", {0.78, 0.5}}}, false, "alt+F4"},
        {"ctrl+a", "Anschrift in Zwischenablage", {{"plat::MehrzeilenFeld:Text", {0.4, 0.61}}}, false, "Escape"},
    };
    for (const Fenster& f : alle) {
        const QString t = QString::fromUtf8(f.titel);
        SCOPED_TRACE(f.titel);
        tippen(haupt, f.oeffnen);
        const QString id = abwarten(QRegularExpression::escape(t));
        ASSERT_FALSE(id.isEmpty()) << "not opened";
        for (const Kasten& k : f.kaesten)
            einfuegen(id, t, QString::fromLatin1(k.name), k.stelle, !f.strgVBefehl);
        ASSERT_TRUE(laeuft());
        tippen(id, f.schliessen);
        EXPECT_TRUE(weg(QRegularExpression::escape(t)));
    }

    // F12 saves the remarks as they were left and ends the program.
    const QByteArray alt = inhalt(datei());
    tippen(haupt, "F12");
    ASSERT_TRUE(testing_rz::endetMitNull(*p)) << "F12 did not end the program";
    EXPECT_NE(inhalt(datei()), alt);
    const QString gesichert = plat::fromAnsi(inhalt(datei()));
    EXPECT_TRUE(gesichert.contains(QLatin1Char('\t') + bemerkung + QLatin1Char('\t'))) << gesichert.toStdString();
}

// The window test that pastes into every multi-line box of every window
// runs again on the desktop, where the X server has a selection: its middle
// clicks paste there, with nothing, an image alone and text.
TEST_F(EinfuegenAmDesktop, TheTourOfEveryBoxPastesByMiddleClickOnTheXServerToo)
{
    QProcess t;
    t.setProcessEnvironment(desktop->umgebung());
    t.start(QCoreApplication::applicationDirPath() + QStringLiteral("/test_shell"),
            {QStringLiteral("--gtest_filter=Einfuegen.*")});
    ASSERT_TRUE(t.waitForFinished(120000));
    const QByteArray aus = t.readAllStandardOutput() + t.readAllStandardError();
    EXPECT_EQ(t.exitCode(), 0) << aus.toStdString();
    EXPECT_TRUE(aus.contains("[  PASSED  ] 1 test.")) << aus.toStdString();
    // On the X server, with its selection, not offscreen.
    EXPECT_TRUE(aus.contains("with a selection")) << aus.toStdString();
}

// Dialling (Ctrl+W) with the modem on a pseudo-terminal that stands for
// port 1. No port chosen ("COM" in the modem field): Enter at every box
// sends nothing to port 1's device and never asks to lift the handset. Port
// 1 chosen, the line hanging up as the dial command arrives: the device's
// error comes within a second, and the program does not spin meanwhile.
TEST_F(EinfuegenAmDesktop, TheModemWithNoPortSendsNothingAndAHangUpEndsTheWaitAtOnce)
{
    Modem modem;
    ASSERT_FALSE(modem.geraet().isEmpty());
    ASSERT_NO_FATAL_FAILURE(starten({QStringLiteral("RURADIZO_COM1=") + modem.geraet()}));
    const QString wahlTitel = QStringLiteral("Telefonnummer wählen");

    tippen(haupt, "ctrl+w");
    const QString wahl = abwarten(QStringLiteral("^Telefonnummer wählen$"));
    ASSERT_FALSE(wahl.isEmpty());
    bild(QStringLiteral("modem_ohne_anschluss.png"));
    // "Wählen" has the focus.
    tippen(wahl, "Return");
    const QStringList beantwortet = enterBeiJederBox();
    ASSERT_TRUE(laeuft());
    EXPECT_EQ(beantwortet, QStringList{QStringLiteral("Fehler in Ruradizo")});
    EXPECT_TRUE(fehlerBericht().contains(QLatin1String("(8002)"))) << fehlerBericht().toStdString();
    EXPECT_EQ(modem.empfangen(), QByteArray());

    // Port 1, typed into the modem field; the line hangs up once the dial
    // command has arrived.
    ASSERT_TRUE(tabZu(wahl, wahlTitel, QStringLiteral("QComboBox:kombiModem")));
    tippen(wahl, "ctrl+a");
    xdotool({QStringLiteral("type"), QStringLiteral("COM1")});
    tippen(wahl, "alt+w");
    ASSERT_TRUE(warten([&] { return modem.empfangen().contains(";\r") || !laeuft(); })) << modem.empfangen().toStdString();
    EXPECT_EQ(modem.empfangen(), QByteArray("AT DT022112345;\r"));
    const long vorher = rechenzeit(p->processId());
    QElapsedTimer uhr;
    uhr.start();
    modem.auflegen();

    const QString box = abwarten(QStringLiteral("^Fehler in Ruradizo$"));
    const qint64 bisZurMeldung = uhr.elapsed();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_LT(bisZurMeldung, 1000) << "the hang-up was noticed late";
    EXPECT_TRUE(fehlerBericht().contains(QStringLiteral("Gerät nicht verfügbar (68)"))) << fehlerBericht().toStdString();
    bild(QStringLiteral("modem_aufgelegt.png"));
    // The second after the hang-up: a program that waits spends little of it.
    warten([&] { return uhr.elapsed() >= 1000; });
    const long verbraucht = rechenzeit(p->processId()) - vorher;
    EXPECT_LT(verbraucht, sysconf(_SC_CLK_TCK) / 4) << verbraucht << " ticks in " << uhr.elapsed() << " ms";

    // Enter at it ends the dialling; nobody is asked to lift the handset.
    tippen(box, "Return");
    const QStringList danach = enterBeiJederBox();
    EXPECT_FALSE(danach.contains(QStringLiteral("Telewahl"))) << danach.join(u'|').toStdString();
    EXPECT_TRUE(laeuft());
}
