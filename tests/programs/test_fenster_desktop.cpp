// The built programs on a real X server with a window manager (Xvfb and
// openbox, 800 x 600, 1024 x 768 and 1920 x 1080): the main window's place
// and size come back as they were stored, frame included, and never reach off
// the screen; every window opens wholly on the screen, also after
// un-maximising; every dialog and box opens centred on the window that opens
// it, asks for no minimise box (no maximise box where its size is fixed), and
// Tab and Shift+Tab reach each of its controls, as real keys; every item of
// every menu of every window runs by its keys alone; the meter's size is
// fixed for the window manager. Offscreen windows have no frame, so
// only here can these go wrong.
#include "platform/ansi.h"
#include "platform/fensterrahmen.h"

#include "support/kasten_log.h"
#include "support/warten.h"
#include "support/desktop.h"
#include "support/programmstart.h"
#include "support/umgebung.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QKeySequence>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>
#include <signal.h>

namespace {

using testing_rz::inhalt;

// The program's placing of a new window ticks every 20 ms: a timer due
// within this many ms may be that tick.
constexpr int kPlatzTakt = 25;

const QRect kSchirm(0, 0, 1024, 768);
const QRect kKlein(0, 0, 800, 600);

// What the window manager shows of a window.
struct Fenster {
    unsigned long id = 0;
    QRect rahmen; // outer rectangle, frame included
    QByteArray zustand; // _NET_WM_STATE
    QByteArray eigenschaften; // as xprop shows them, size hints and allowed actions included
    QString xid; // the X window, as xprop and xdotool write it
    unsigned long besitzer = 0; // the window it is transient for, 0 when none
    bool operator==(const Fenster& o) const { return rahmen == o.rahmen && zustand == o.zustand; }
};

int wert(const QByteArray& text, const char* muster)
{
    const auto m = QRegularExpression(QString::fromLatin1(muster)).match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}


// The tests of one screen size: a desktop of that size for the suite.
template <const QRect& kGroesse>
class AmDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { desktop = new testing_rz::Desktop(kGroesse.size()); }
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

    // What a window is waited for: to be placed (the program has done with
    // its place, or it stands where it is expected), or only to be shown so
    // that keys reach it.
    using Passt = std::function<bool(const Fenster&)>;

    // The window of that title once the window manager has framed it and
    // the program has done with its place: read while the server, the
    // window manager and the program are at rest, and the program no longer
    // ticks to place a window (it does for a while after the frame is
    // known, and may move the window until then). Sooner when the window
    // stands where passt() expects it: read at rest, and read the same again
    // at rest once a timer that the program was about to run has run.
    Fenster warten(QProcess& p, const QString& titel, const Passt& passt)
    {
        return ruhendLesen(p, titel, passt, false);
    }
    Fenster warten(QProcess& p, const QString& titel, const QRect& erwartet = QRect())
    {
        return warten(p, titel, erwartet.isNull() ? Passt() : Passt([erwartet](const Fenster& f) {
            return f.rahmen == erwartet;
        }));
    }
    // The window once it is shown and at rest, so that keys reach it,
    // wherever it stands.
    Fenster gezeigtAbwarten(QProcess& p, const QString& titel) { return ruhendLesen(p, titel, {}, true); }
    // Centred on that point, then moved only as far as the free area asks.
    static bool mittig(const Fenster& f, const QPoint& mitte, const QRect& frei)
    {
        QRect soll(QPoint(), f.rahmen.size());
        soll.moveCenter(mitte);
        soll = plat::inFlaecheEinpassen(soll, frei);
        return std::abs(f.rahmen.center().x() - soll.center().x()) <= 3
               && std::abs(f.rahmen.center().y() - soll.center().y()) <= 3;
    }
    static Passt mittigAuf(const QPoint& mitte, const QRect& frei)
    {
        return [mitte, frei](const Fenster& f) { return mittig(f, mitte, frei); };
    }
    static Passt innerhalb(const QRect& frei)
    {
        return [frei](const Fenster& f) { return frei.contains(f.rahmen); };
    }

    // Waits until the program has ended its placing of a new window: for
    // several of its ticks (20 ms) it waits at rest with no timer of that
    // tick due.
    bool platziert(QProcess& p)
    {
        const qint64 pid = p.processId();
        QElapsedTimer ohneTakt;
        return testing_rz::warten([&] {
            if (p.state() != QProcess::Running)
                return true;
            const int bald = testing_rz::Desktop::wecker(pid);
            if (bald == testing_rz::Desktop::kLaeuft || (bald >= 0 && bald <= kPlatzTakt) || !desktop->ruhig(pid)) {
                ohneTakt.invalidate();
                return false;
            }
            if (!ohneTakt.isValid())
                ohneTakt.start();
            return ohneTakt.elapsed() >= 4 * kPlatzTakt;
        });
    }

    Fenster ruhendLesen(QProcess& p, const QString& titel, const Passt& passt, bool nurGezeigt)
    {
        const qint64 pid = p.processId();
        Fenster letztes;
        QElapsedTimer uhr, ruhe;
        uhr.start();
        int nachlauf = 0;
        while (uhr.elapsed() < 30000 && p.state() == QProcess::Running) {
            const bool ruhig = desktop->ruhig(pid);
            const int bald = testing_rz::Desktop::wecker(pid);
            const Fenster f = lesen(titel);
            if (f.rahmen.isEmpty() || !(f == letztes) || !ruhig || bald == testing_rz::Desktop::kLaeuft) {
                letztes = f;
                ruhe.invalidate();
                QThread::msleep(10);
                continue;
            }
            if (nurGezeigt || (passt && passt(f))) {
                if (!ruhe.isValid()) {
                    ruhe.start();
                    nachlauf = bald < 0 ? 0 : bald + 5;
                }
                if (ruhe.elapsed() >= nachlauf)
                    return mitEigenschaften(f);
            } else if (bald < 0 || bald > kPlatzTakt) {
                return mitEigenschaften(f);
            }
            QThread::msleep(10);
        }
        ADD_FAILURE() << "no settled window " << titel.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }

    // Until the program has done what it was asked and what it does of
    // itself right after.
    bool fertig(QProcess& p) { return desktop->ausgelaufen(p.processId()); }
    // Until the program has taken the keys typed (a focus moved by Tab is
    // written as the key is taken).
    bool genommen(QProcess& p) { return desktop->abwarten(p.processId()); }

    // The window as it is shown now (without the properties xprop lists).
    Fenster lesen(const QString& titel)
    {
        const testing_rz::Desktop::Gezeigt g = desktop->gezeigt(titel);
        Fenster f;
        if (g.rahmen.isEmpty())
            return f;
        f.id = g.id;
        f.rahmen = g.rahmen;
        f.zustand = g.zustand;
        f.besitzer = g.besitzer;
        f.xid = QStringLiteral("0x") + QString::number(g.id, 16);
        return f;
    }

    // The window with the properties xprop shows: size hints, allowed
    // actions, Motif hints.
    Fenster mitEigenschaften(Fenster f)
    {
        f.eigenschaften = desktop->werkzeug(
            QStringLiteral("xprop"), {QStringLiteral("-id"), f.xid, QStringLiteral("_NET_FRAME_EXTENTS"),
                                      QStringLiteral("_NET_WM_STATE"), QStringLiteral("WM_NORMAL_HINTS"),
                                      QStringLiteral("_NET_WM_ALLOWED_ACTIONS"), QStringLiteral("_MOTIF_WM_HINTS"),
                                      QStringLiteral("WM_TRANSIENT_FOR")});
        return f;
    }

    // Whether the window manager stacks the window above the other one.
    bool darueber(const Fenster& oben, const Fenster& unten) const
    {
        const QString stapel = QString::fromLatin1(
            desktop->werkzeug(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
        // Bottom to top.
        QList<unsigned long> folge;
        for (const auto& m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(stapel))
            folge << m.captured(0).toULong(nullptr, 16);
        const qsizetype o = folge.indexOf(oben.id), u = folge.indexOf(unten.id);
        // A window the window manager does not list is stacked nowhere.
        return o >= 0 && u >= 0 && o > u;
    }

    // Waits until no window of that title is seen any more.
    bool weg(const QString& titel)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 30000) {
            if (lesen(titel).rahmen.isEmpty())
                return true;
            QThread::msleep(5);
        }
        return false;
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

    static testing_rz::Desktop* desktop;
    QTemporaryDir prog, win, laufzeit;
};

template <const QRect& kGroesse>
testing_rz::Desktop* AmDesktop<kGroesse>::desktop = nullptr;

using FensterAmDesktop = AmDesktop<kSchirm>;
using FensterAmKleinenSchirm = AmDesktop<kKlein>;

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
    const Fenster f = warten(*p, QStringLiteral("Telefon-Gebühren"), innerhalb(kSchirm));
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

namespace {

// The address book driven by keys as its user drives it.
class DateiDialogAmDesktop : public FensterAmDesktop {
protected:
    // Keys through the X server's test extension, to the focused window.
    void taste(const char* tasten)
    {
        desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(tasten)});
    }
    // The first of these windows to be shown, once settled; "" when none
    // comes.
    QString einesVon(QProcess& p, const QStringList& titel)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 15000 && p.state() == QProcess::Running) {
            for (const QString& t : titel)
                if (!lesen(t).rahmen.isEmpty())
                    return gezeigtAbwarten(p, t).rahmen.isEmpty() ? QString() : t;
            QThread::msleep(5);
        }
        return {};
    }
    // Waits until no window of that title is shown any more.
    bool weg(QProcess& p, const QString& titel)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 15000 && p.state() == QProcess::Running) {
            if (lesen(titel).rahmen.isEmpty())
                return true;
            QThread::msleep(5);
        }
        return false;
    }
};

} // namespace

// --- The phone-directory search, typing into a program of ours ---

namespace {

const QByteArray kKarte = "R\tSchulz%4^p~{F4}(+)[x]\tA\x08\x1b" "C";

class SucheAmDesktop : public FensterAmDesktop {
protected:
    void SetUp() override
    {
        FensterAmDesktop::SetUp();
        if (HasFatalFailure())
            return;
        QFile karten(prog.filePath(QStringLiteral("ruradizo.dat")));
        ASSERT_TRUE(karten.open(QIODevice::WriteOnly));
        karten.write("..Telefonbuchtest\r\n" + kKarte + "\r\n");
    }
    void TearDown() override
    {
        helferBeenden();
        FensterAmDesktop::TearDown();
    }
    // The helper, when it showed its window, is still running.
    void helferBeenden()
    {
        for (const QString& zeile : logZeilen())
            if (zeile.startsWith(QStringLiteral("P ")))
                ::kill(pid_t(zeile.mid(2).toLongLong()), SIGTERM);
    }

    std::unique_ptr<QProcess> adressbuch(const QString& helferWorte)
    {
        return adressbuchMit(QStringLiteral("DInfoPrg=%1 %2\r\nDInfoVer=97\r\n")
                                 .arg(QStringLiteral(RZ_FENSTER_HELFER), helferWorte));
    }
    // The address book with these lines in its section of the settings,
    // once its main window is there.
    std::unique_ptr<QProcess> adressbuchMit(const QString& zeilen)
    {
        einstellungen(zeilen);
        QProcessEnvironment env = desktop->umgebung();
        env.insert(QStringLiteral("FENSTER_HELFER_LOG"), log());
        auto p = testing_rz::programmStarten(prog.filePath(QStringLiteral("ruradizo")), {}, win.path(), laufzeit.path(), env);
        warten(*p, QStringLiteral("Telefonbuchtest"));
        return p;
    }
    // Brings the window of that title to the front and presses the key
    // there, as a user does (XTest).
    void taste(const QString& titel, const QString& taste)
    {
        desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                      QLatin1Char('^') + titel + QLatin1Char('$'),
                                                      QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                                      QStringLiteral("key"), taste});
    }
    QString log() const { return laufzeit.filePath(QStringLiteral("helfer.log")); }
    QStringList logZeilen() const
    {
        return QString::fromUtf8(inhalt(log())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    template <class Bedingung>
    static bool bis(Bedingung bedingung)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (!bedingung()) {
            if (uhr.elapsed() > 30000)
                return false;
            QThread::msleep(10);
        }
        return true;
    }
    // The card line as the address book stored it at its end (SIGTERM
    // saves and ends).
    QByteArray beendenUndKarte(QProcess& p)
    {
        p.terminate();
        EXPECT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QList<QByteArray> zeilen = inhalt(prog.filePath(QStringLiteral("ruradizo.dat"))).split('\n');
        EXPECT_EQ(zeilen.size(), 3) << "one card";
        QByteArray karte = zeilen.value(1);
        karte.chop(1); // the CR
        while (karte.endsWith('\t'))
            karte.chop(1);
        return karte;
    }
};

} // namespace

TEST_F(DateiDialogAmDesktop, TheOpenAddressFileIsNeitherDeletedNorRenamedAndF12FindsItWhole)
{
    einstellungen(QString());
    const QByteArray datei = "..Kunden\r\nR\tM\xfcller\tHans\r\nR\tSchmidt\tEva\r\n";
    const QByteArray andere = "..Andere\r\nR\tMaier\r\n";
    for (const auto& [name, inhalt] : {std::pair{"ruradizo.dat", datei}, std::pair{"Andere.Dat", andere}}) {
        QFile f(prog.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    const QString laden = QStringLiteral("Datei laden");
    auto p = starten(QStringLiteral("ruradizo"));
    ASSERT_FALSE(warten(*p, QStringLiteral("Kunden")).rahmen.isEmpty());

    // Ctrl+L, the open file selected (the last of the list), Ctrl+Y, and
    // Enter for "Ja" to the box that comes: the refusal, in place of the
    // question whether to delete.
    taste("ctrl+l");
    ASSERT_FALSE(gezeigtAbwarten(*p, laden).rahmen.isEmpty());
    taste("Home");
    taste("End");
    taste("ctrl+y");
    const QString box = einesVon(*p, {QStringLiteral("Datei löschen"), QStringLiteral("Datei löschen?")});
    EXPECT_EQ(box, QStringLiteral("Datei löschen"));
    taste("Return");
    ASSERT_TRUE(weg(*p, box));

    // The dialog's menu, "Umbennen...": refused as well, before a new name
    // is asked for.
    taste("alt+d");
    taste("u");
    ASSERT_FALSE(gezeigtAbwarten(*p, QStringLiteral("Datei umbennen")).rahmen.isEmpty());
    taste("Return");
    ASSERT_TRUE(weg(*p, QStringLiteral("Datei umbennen")));

    // Esc, F12: the run ends with the file as it was, and no backup.
    taste("Escape");
    ASSERT_TRUE(weg(*p, laden));
    taste("F12");
    ASSERT_TRUE(p->waitForFinished(20000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    EXPECT_EQ(inhalt(prog.filePath(QStringLiteral("ruradizo.dat"))), datei);
    EXPECT_EQ(inhalt(prog.filePath(QStringLiteral("Andere.Dat"))), andere);
    EXPECT_FALSE(QFile::exists(prog.filePath(QStringLiteral("ruradizo.BAK"))));
}

// Keys as the user presses them: Alt and a letter that no menu takes type
// nothing into the card, and Esc leaves the question whether to save before
// loading open instead of answering "Nein" and throwing the edit away.
TEST_F(DateiDialogAmDesktop, AltWithALetterTypesNothingAndEscLeavesTheSaveQuestionOpen)
{
    einstellungen(QString());
    {
        QFile f(prog.filePath(QStringLiteral("ruradizo.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("..Kunden\r\nR\tM\xfcller-L\xfc" "denscheidt\tHans\r\n");
    }
    auto p = starten(QStringLiteral("ruradizo"));
    ASSERT_FALSE(warten(*p, QStringLiteral("Kunden")).rahmen.isEmpty());

    // From the search field to the surname, to its end, and on typing.
    taste("Tab");
    taste("Tab");
    taste("End");
    desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--"), QStringLiteral("-Neu")});
    taste("alt+q");
    taste("alt+x");

    // Ctrl+L asks first; Esc leaves the question as it is.
    taste("ctrl+l");
    const QString frage = QStringLiteral("Ruradizo");
    ASSERT_FALSE(gezeigtAbwarten(*p, frage).rahmen.isEmpty());
    taste("Escape");
    // Once the program has taken the key, the box must still be there.
    ASSERT_TRUE(fertig(*p));
    EXPECT_FALSE(lesen(frage).rahmen.isEmpty()) << "Esc answered the question";
    EXPECT_TRUE(lesen(QStringLiteral("Datei laden")).rahmen.isEmpty()) << "Esc went on to loading";

    // "Ja" saves the card as it was typed, then the file dialog comes.
    taste("alt+j");
    ASSERT_TRUE(weg(*p, frage));
    ASSERT_FALSE(gezeigtAbwarten(*p, QStringLiteral("Datei laden")).rahmen.isEmpty());
    const QByteArray gespeichert = inhalt(prog.filePath(QStringLiteral("ruradizo.dat")));
    EXPECT_TRUE(gespeichert.contains("R\tM\xfcller-L\xfc" "denscheidt-Neu\tHans\t")) << gespeichert.toStdString();
    EXPECT_FALSE(gespeichert.contains("Neuq")) << gespeichert.toStdString();
    EXPECT_FALSE(gespeichert.contains("Neux")) << gespeichert.toStdString();

    taste("Escape");
    ASSERT_TRUE(weg(*p, QStringLiteral("Datei laden")));
    taste("F12");
    ASSERT_TRUE(p->waitForFinished(20000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
}

namespace {

// The window's frame and its layout's smallest inner size, frame added: what
// it needs of the screen to show all of itself (the status bar included).
QRect kleinsterRahmen(const Fenster& f)
{
    const QByteArray& e = f.eigenschaften;
    const int l = wert(e, "_NET_FRAME_EXTENTS\\(CARDINAL\\) = (\\d+),"),
              r = wert(e, "_NET_FRAME_EXTENTS\\(CARDINAL\\) = \\d+, (\\d+),"),
              o = wert(e, "_NET_FRAME_EXTENTS\\(CARDINAL\\) = \\d+, \\d+, (\\d+),"),
              u = wert(e, "_NET_FRAME_EXTENTS\\(CARDINAL\\) = \\d+, \\d+, \\d+, (\\d+)");
    const int b = wert(e, "minimum size: (\\d+) by"), h = wert(e, "minimum size: \\d+ by (\\d+)");
    return QRect(0, 0, std::max(b, 0) + l + r, std::max(h, 0) + o + u);
}

} // namespace

TEST_F(FensterAmKleinenSchirm, TheMainWindowFitsWithItsStatusBarAndKeepsItsSizeOverRuns)
{
    // Nothing stored: the design size is larger than the screen.
    einstellungen(QString());
    const QRect frei = desktop->freieFlaeche();
    ASSERT_FALSE(frei.isEmpty());
    Fenster f = lauf();
    const QStringList erste = gespeichert();
    EXPECT_TRUE(frei.contains(f.rahmen)) << testing::PrintToString(f.rahmen);
    // The whole layout, down to the status bar, has room on the screen: the
    // window is not cut off at its bottom.
    EXPECT_LE(kleinsterRahmen(f).height(), frei.height()) << f.eigenschaften.toStdString();
    EXPECT_LE(kleinsterRahmen(f).width(), frei.width()) << f.eigenschaften.toStdString();
    EXPECT_GE(f.rahmen.height(), kleinsterRahmen(f).height()) << f.eigenschaften.toStdString();
    EXPECT_EQ(pixel(erste), f.rahmen) << erste.join(QLatin1Char('|')).toStdString();
    for (int lauf_ = 2; lauf_ <= 3; ++lauf_) {
        f = lauf(pixel(erste));
        EXPECT_TRUE(frei.contains(f.rahmen)) << "run " << lauf_ << testing::PrintToString(f.rahmen);
        EXPECT_EQ(gespeichert(), erste) << "run " << lauf_;
    }
}

TEST_F(FensterAmKleinenSchirm, AStoredSizeLargerThanTheScreenIsFitted)
{
    // 1000 x 900 pixels at 50, 40: from a larger screen.
    einstellungen(QStringLiteral("Form_Höhe= 13500\r\nForm_Weite= 15000\r\nForm_Links= 750\r\nForm_Oben= 600\r\n"));
    const Fenster f = lauf();
    EXPECT_TRUE(desktop->freieFlaeche().contains(f.rahmen)) << testing::PrintToString(f.rahmen);
}

TEST_F(FensterAmKleinenSchirm, TheMetersWindowsOpenInsideTheScreensFreeArea)
{
    einstellungen(QString());
    const QRect frei = desktop->freieFlaeche();
    auto p = starten(QStringLiteral("quandel"));
    const Fenster f = warten(*p, QStringLiteral("Telefon-Gebühren"), innerhalb(frei));
    EXPECT_TRUE(frei.contains(f.rahmen)) << testing::PrintToString(f.rahmen);
    ASSERT_TRUE(desktop->aktiv(f.id));
    desktop->tasten("alt+h i");
    const QString titel = QStringLiteral("Quandel, Version ...");
    const Fenster info = warten(*p, titel, innerhalb(frei));
    EXPECT_TRUE(frei.contains(info.rahmen)) << testing::PrintToString(info.rahmen);
    desktop->tasten("Escape");
    EXPECT_TRUE(weg(titel));
    p->terminate();
    p->waitForFinished(10000);
}

TEST_F(FensterAmDesktop, AWindowStartedMaximisedComesBackOnTheScreen)
{
    // Too small a size: the window starts maximised.
    einstellungen(QStringLiteral("Form_Höhe= 1500\r\nForm_Weite= 1500\r\nForm_Links= 1500\r\nForm_Oben= 750\r\n"));
    const QRect frei = desktop->freieFlaeche();
    auto p = starten(QStringLiteral("ruradizo"));
    const Fenster maximiert = warten(*p, QStringLiteral("Ruradizo"), kSchirm);
    ASSERT_TRUE(maximiert.zustand.contains("MAXIMIZED")) << maximiert.zustand.toStdString();
    desktop->entmaximieren(maximiert.id);
    // Settled in its normal state.
    Fenster f;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 15000 && (f.rahmen.isEmpty() || f.zustand.contains("MAXIMIZED")))
        f = warten(*p, QStringLiteral("Ruradizo"));
    EXPECT_FALSE(f.zustand.contains("MAXIMIZED")) << f.zustand.toStdString();
    EXPECT_TRUE(frei.contains(f.rahmen)) << testing::PrintToString(f.rahmen);
    // F12 stores what is shown, and the next run shows it again.
    desktop->tasten("F12");
    ASSERT_TRUE(p->waitForFinished(20000));
    const QStringList gespeichertNachF12 = gespeichert();
    EXPECT_EQ(pixel(gespeichertNachF12), f.rahmen) << gespeichertNachF12.join(QLatin1Char('|')).toStdString();
    const Fenster wieder = lauf(f.rahmen);
    EXPECT_EQ(wieder.rahmen, f.rahmen);
    EXPECT_EQ(gespeichert(), gespeichertNachF12);
}

// Ctrl+F7 starts the program, whose window appears only after a second and
// a half: until then nothing is typed anywhere (not into the card that has
// the focus), then the search reaches that window, the card's notation
// characters typed as they stand and its control characters as characters,
// never as the Esc or backspace key.
TEST_F(SucheAmDesktop, KeysGoOnlyToTheStartedProgramsWindowOnceItIsThere)
{
    auto p = adressbuch(QStringLiteral("/warten=1500"));
    taste(QStringLiteral("Telefonbuchtest"), QStringLiteral("ctrl+F7"));
    const QString gesucht = QStringLiteral("T Schulz%4^p~{F4}(+)[x] AC");
    EXPECT_TRUE(bis([&] { return logZeilen().contains(gesucht); })) << logZeilen().join(QLatin1Char('|')).toStdString();
    QStringList tasten;
    for (const QString& zeile : logZeilen())
        if (zeile.startsWith(QStringLiteral("K ")))
            tasten << zeile.section(QLatin1Char(' '), 1, 1);
    ASSERT_FALSE(tasten.isEmpty());
    EXPECT_EQ(tasten.first(), QString::number(Qt::Key_F5, 16));
    for (const Qt::Key verboten : {Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter, Qt::Key_F4, Qt::Key_Tab})
        EXPECT_FALSE(tasten.contains(QString::number(verboten, 16))) << std::hex << verboten;
    EXPECT_EQ(beendenUndKarte(*p), kKarte);
}

// A program that ends without a window gets no key, the card none either,
// and the user is told why: the error report names the program.
TEST_F(SucheAmDesktop, AProgramWithoutAWindowGetsNoKeysAndTheUserIsTold)
{
    auto p = adressbuch(QStringLiteral("/warten=300 /ohneFenster"));
    taste(QStringLiteral("Telefonbuchtest"), QStringLiteral("ctrl+F7"));
    const QString erwartet = QStringLiteral("»fenster_helfer« hat sich beendet, ohne ein Fenster zu zeigen; es wurden keine "
                                            "Tasten gesendet (5).");
    EXPECT_TRUE(bis([&] { return plat::fromAnsi(inhalt(ini())).contains(erwartet); }))
        << plat::fromAnsi(inhalt(ini())).toStdString();
    EXPECT_TRUE(plat::fromAnsi(inhalt(ini())).contains(QStringLiteral("Txt1=Es ist ein Fehler beim Suchen in D-Info 97 aufgetreten.")));
    // The report's box: Esc is Abort.
    EXPECT_TRUE(bis([&] { return !lesen(QStringLiteral("Fehler in Ruradizo")).rahmen.isEmpty(); }));
    taste(QStringLiteral("Fehler in Ruradizo"), QStringLiteral("Escape"));
    EXPECT_TRUE(bis([&] { return lesen(QStringLiteral("Fehler in Ruradizo")).rahmen.isEmpty(); }));
    for (const QString& zeile : logZeilen())
        EXPECT_FALSE(zeile.startsWith(QStringLiteral("K "))) << zeile.toStdString();
    EXPECT_EQ(beendenUndKarte(*p), kKarte);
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
        Fenster haupt;
        if (QByteArray(programm) == "ruradizo") {
            haupt = warten(*p, QStringLiteral("Ruradizo"));
            ASSERT_FALSE(haupt.xid.isEmpty());
            tasten(haupt.xid, QStringLiteral("ctrl+g"));
        }
        const Fenster meter = gezeigtAbwarten(*p, QStringLiteral("Telefon-Gebühren"));
        ASSERT_FALSE(meter.xid.isEmpty());
        tasten(meter.xid, QStringLiteral("ctrl+f"));
        // Placed (on the meter) before it is moved.
        const Fenster box =
            warten(*p, QStringLiteral("Suche Tarifzone"), mittigAuf(meter.rahmen.center(), desktop->freieFlaeche()));
        ASSERT_FALSE(box.xid.isEmpty());
        EXPECT_EQ(box.besitzer, meter.id) << box.eigenschaften.toStdString();
        // The meter stays above the main window.
        if (haupt.id)
            EXPECT_TRUE(darueber(meter, haupt));
        // The user moves it once it stands: after the program's placing has
        // ended (its 20 ms ticking), as no hand is quicker.
        ASSERT_TRUE(platziert(*p));
        // A resize and then a move: once the move shows, the window manager
        // has handled the resize before it.
        const QRect vorher = box.rahmen;
        desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), box.xid, QStringLiteral("700"),
                                                      QStringLiteral("500")});
        desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), box.xid, QStringLiteral("30"),
                                                      QStringLiteral("40")});
        const Fenster danach = warten(*p, QStringLiteral("Suche Tarifzone"),
                                      [&](const Fenster& g) { return g.rahmen.topLeft() != vorher.topLeft(); });
        EXPECT_NE(danach.rahmen.topLeft(), vorher.topLeft());
        EXPECT_EQ(danach.rahmen.size(), vorher.size());
        tasten(box.xid, QStringLiteral("Escape"));
        p->terminate();
        EXPECT_TRUE(p->waitForFinished(20000));
    }
}

// Pastes through the X server's own clipboard: the window tests that paste
// into the zoom editor and the field editors run again on the desktop, so
// that what the X clipboard hands over (line breaks, degree signs, long
// texts) is what they check.
TEST_F(FensterAmDesktop, PastesThroughTheXClipboardReadBackOrAreTold)
{
    QProcess p;
    p.setProcessEnvironment(desktop->umgebung());
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/test_shell"),
            {QStringLiteral("--gtest_filter=EingabeFenster.DegreeSignsPastedIntoTheZoomReadBackOrAreNamed:"
                            "EingabeFenster.APasteLongerThanTheFieldIsCutAndTold:"
                            "EingabeFenster.AGreekQuestionMarkPastedIntoTheZoomNeverBecomesTheSeparator")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QByteArray aus = p.readAllStandardOutput() + p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << aus.toStdString();
    EXPECT_TRUE(aus.contains("[  PASSED  ] 3 tests.")) << aus.toStdString();
    // On the X server, not offscreen.
    EXPECT_FALSE(aus.contains("propagateSizeHints")) << aus.toStdString();
}

// --- Every dialog where the user looks, by keyboard, with the frame's
// buttons it needs ---

namespace {

const QRect kGross(0, 0, 1920, 1080);

// The frame a window has: a fixed one keeps its size whatever is asked of
// it; a sizable one can be resized and maximised.
enum class Rahmen { fest, veraenderbar };

// A window as the user opens it: keys in its owner, its title, the keys that
// close it, the windows it opens in turn, and its frame.
struct Dialog {
    const char* oeffnen;
    const char* titel;
    // Centred on the owner; on the screen's free part where the window's
    // own code centres it there.
    bool aufSchirm;
    const char* schliessen;
    std::vector<Dialog> darin;
    Rahmen rahmen = Rahmen::fest;
};

// The address book's dialogs and boxes, and the meter's within it, with
// what each needs to be there (a letter needs a template and a word
// processor: see adressbuch()). The remarks field is the 21st stop after
// the search box, which has the focus at the start.
const std::vector<Dialog>& adressbuchDialoge()
{
    static const std::vector<Dialog> d = {
        {"ctrl+y", "Adresse löschen?", false, "alt+n", {}},
        {"ctrl+e", "eMail über AOL versenden", false, "Escape", {}},
        {"ctrl+b", "Brief an Word für Test", false, "Escape", {}},
        {"ctrl+p", "Ruradizoliste drucken", false, "Escape", {{"alt+r", "Druckereinrichtung", false, "Escape", {}}}},
        {"ctrl+u", "Briefumschlag", false, "alt+F4", {{"alt+e s Return a", "Schriftart", false, "Escape", {}}}},
        {"ctrl+m", "Überweisung", false, "alt+F4", {}},
        {"ctrl+j", "Masken-Editor", false, "alt+F4", {}},
        {"ctrl+i", "Ruradizoimport", false, "Escape", {}},
        {"ctrl+F8", "Ruradizo-Import aus der Zwischenablage", false, "Escape", {}},
        {"ctrl+a", "Anschrift in Zwischenablage", false, "Escape", {}},
        {"ctrl+l", "Datei laden", false, "Escape", {}},
        {"ctrl+w", "Telefonnummer wählen", false, "alt+F4", {}},
        {"alt+d b", "Beschreibung", false, "Escape", {}},
        {"alt+w e", "Einstellungen", false, "Escape", {}},
        {"alt+h t", "Willkommen", false, "Escape", {}},
        {"alt+h i", "Ruradizo, Version ...", true, "Escape", {}},
        {"Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab ctrl+F2",
         "Zoom (Ruradizo Zusatz-Bemerkungen)", false, "Escape", {}, Rahmen::veraenderbar},
        {"ctrl+g", "Telefon-Gebühren", true, "F12", {
             {"ctrl+f", "Suche Tarifzone", false, "Escape", {}},
             {"ctrl+a", "Telefon-Kosten", false, "Return", {}},
         }},
    };
    return d;
}

// The meter on its own.
const std::vector<Dialog>& meterDialoge()
{
    static const std::vector<Dialog> d = {
        {"ctrl+f", "Suche Tarifzone", false, "Escape", {}},
        {"ctrl+a", "Telefon-Kosten", false, "Return", {}},
        {"alt+h i", "Quandel, Version ...", true, "Escape", {}},
    };
    return d;
}

// What a dialog shows the window manager, from its Motif hints (flags,
// functions, decorations) and size hints.
struct Knoepfe {
    bool minimieren = false; // function or button asked for
    bool maximieren = false;
    bool fest = false;       // smallest size = largest size
};

Knoepfe knoepfe(const QByteArray& e)
{
    Knoepfe k;
    const auto motif = QRegularExpression(QStringLiteral("_MOTIF_WM_HINTS\\(\\w+\\) = (\\w+), (\\w+), (\\w+)"))
                           .match(QString::fromLatin1(e));
    const auto zahl = [&](int i) { return motif.captured(i).toUInt(nullptr, 0); };
    // Without functions given (flag 1), the window manager offers all.
    const bool funktionen = motif.hasMatch() && (zahl(1) & 1u);
    const bool dekoration = motif.hasMatch() && (zahl(1) & 2u);
    k.minimieren = !funktionen || (zahl(2) & 0x08u) || !dekoration || (zahl(3) & 0x20u);
    k.maximieren = !funktionen || (zahl(2) & 0x10u) || !dekoration || (zahl(3) & 0x40u);
    const int minB = wert(e, "minimum size: (\\d+) by"), minH = wert(e, "minimum size: \\d+ by (\\d+)");
    k.fest = minB > 0 && minB == wert(e, "maximum size: (\\d+) by") && minH == wert(e, "maximum size: \\d+ by (\\d+)");
    return k;
}

// The lines of the focus log: window title, focused control, the controls
// Tab reaches there.
struct FokusZeile {
    QString titel;
    QString fokus;
    QStringList erreichbar;
};

template <const QRect& kGroesse>
class DialogeAmDesktop : public AmDesktop<kGroesse> {
protected:
    using Basis = AmDesktop<kGroesse>;

    // The programs that write where the focus goes, under the programs'
    // names.
    void SetUp() override
    {
        Basis::SetUp();
        if (this->HasFatalFailure())
            return;
        for (const auto& [quelle, name] : {std::pair{RZ_RURADIZO_FOKUS, "ruradizo"}, std::pair{RZ_QUANDEL_FOKUS, "quandel"}}) {
            const QString ziel = this->prog.filePath(QString::fromLatin1(name));
            QFile::remove(ziel);
            ASSERT_TRUE(QFile::copy(QString::fromLatin1(quelle), ziel));
            QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    std::unique_ptr<QProcess> mitFokusLog(const QString& name)
    {
        QProcessEnvironment env = this->desktop->umgebung();
        env.insert(QStringLiteral("FOKUS_LOG"), fokusLog());
        env.insert(QStringLiteral("KASTEN_LOG"), kastenLog());
        env.insert(QStringLiteral("MENUE_LOG"), menueLog());
        return testing_rz::programmStarten(this->prog.filePath(name), {}, this->win.path(), this->laufzeit.path(), env);
    }

    QString fokusLog() const { return this->laufzeit.filePath(QStringLiteral("fokus.log")); }
    QString kastenLog() const { return this->laufzeit.filePath(QStringLiteral("kasten.log")); }

    // What the multi-line box of that window (class:object name) read after
    // its last change, as the windows read it; "-" for a box without that
    // reading, "" when it never changed.
    QString kastenText(const QString& titel, const QString& box) const
    {
        return testing_rz::kastenText(inhalt(kastenLog()), titel, box);
    }

    // Opens each window and tabs through it; in every multi-line box that
    // Tab reaches, a no-break space is typed and read back as the windows
    // read the box. Returns the windows (title: box) where boxes were found.
    QStringList kaesten(QProcess& p, const Fenster& besitzer, const std::vector<Dialog>& dialoge)
    {
        QStringList gefunden;
        for (const Dialog& d : dialoge) {
            const QString titel = QString::fromUtf8(d.titel);
            SCOPED_TRACE(d.titel);
            EXPECT_TRUE(this->desktop->aktiv(besitzer.id));
            this->desktop->tasten(d.oeffnen);
            const Fenster f = this->gezeigtAbwarten(p, titel);
            if (f.rahmen.isEmpty())
                return gefunden;
            const QList<FokusZeile> anfang = fokusZeilen(titel);
            const qsizetype schritte = anfang.isEmpty() ? 0 : 2 * anfang.last().erreichbar.size() + 1;
            QSet<QString> besucht;
            for (qsizetype i = 0; i <= schritte; ++i) {
                const QList<FokusZeile> z = fokusZeilen(titel);
                const QString fokus = z.isEmpty() ? QString() : z.last().fokus;
                // class:object name:address
                const QString box = fokus.section(QLatin1Char(':'), 0, -2);
                const QString art = box.section(QLatin1Char(':'), 0, -2);
                if ((art == QLatin1String("plat::MehrzeilenFeld") || art == QLatin1String("QPlainTextEdit")
                     || art == QLatin1String("QTextEdit")) && !besucht.contains(fokus)) {
                    besucht.insert(fokus);
                    gefunden << titel + QStringLiteral(": ") + box;
                    // The X server has no key for the sign: xdotool maps one
                    // for it each time, and the first press after a new
                    // mapping can be lost. A lost key is pressed again.
                    for (int versuch = 0; versuch < 3 && !kastenText(titel, box).contains(QChar(0xA0)); ++versuch) {
                        this->desktop->tasten("End nobreakspace");
                        this->genommen(p);
                    }
                    EXPECT_TRUE(kastenText(titel, box).endsWith(QChar(0xA0)))
                        << box.toStdString() << ": " << kastenText(titel, box).toStdString();
                    this->desktop->tasten("BackSpace");
                }
                this->desktop->tasten("Tab", 0);
                EXPECT_TRUE(this->genommen(p));
            }
            gefunden << kaesten(p, f, d.darin);
            EXPECT_TRUE(this->desktop->aktiv(f.id));
            this->desktop->tasten(d.schliessen);
            EXPECT_TRUE(this->weg(titel));
            if (p.state() != QProcess::Running)
                break;
        }
        return gefunden;
    }

    QString menueLog() const { return this->laufzeit.filePath(QStringLiteral("menue.log")); }

    // A title that ends in "..." names the window whose title begins so.
    static bool gleicherTitel(const QString& gesehen, const QString& titel)
    {
        return titel.endsWith(QLatin1String("...")) ? gesehen.startsWith(titel.chopped(3)) : gesehen == titel;
    }

    QList<FokusZeile> fokusZeilen(const QString& titel) const
    {
        QList<FokusZeile> zeilen;
        for (const QByteArray& z : inhalt(fokusLog()).split('\n')) {
            const QList<QByteArray> teile = z.split('\t');
            if (teile.size() != 3)
                continue;
            const QString t = QString::fromUtf8(teile[0]);
            if (!gleicherTitel(t, titel))
                continue;
            zeilen.append({t, QString::fromUtf8(teile[1]),
                           QString::fromUtf8(teile[2]).split(QLatin1Char(' '), Qt::SkipEmptyParts)});
        }
        return zeilen;
    }

    // Presses the key twice as often as the window has controls (a control
    // that passes the focus on counts twice): every control must have had
    // the focus. Returns the controls not reached.
    QStringList durchlaufen(QProcess& p, const QString& titel, const char* taste)
    {
        const QList<FokusZeile> vorher = fokusZeilen(titel);
        if (vorher.isEmpty())
            return {QStringLiteral("(the window never had the focus)")};
        // A box with one button: the focus is there and stays.
        if (vorher.last().erreichbar == QStringList{vorher.last().fokus})
            return {};
        QByteArray folge;
        for (int i = 0; i <= 2 * vorher.last().erreichbar.size(); ++i)
            folge += QByteArray(taste) + ' ';
        this->desktop->tasten(folge.constData(), 1000);
        if (!this->genommen(p))
            return {QStringLiteral("(the program did not take the keys)")};
        // The controls that Tab could reach all the while (a button is
        // enabled only once something is chosen).
        const QList<FokusZeile> danach = fokusZeilen(titel).mid(vorher.size());
        if (danach.isEmpty())
            return {QStringLiteral("(the focus never moved)")};
        QSet<QString> erreicht;
        QStringList immer = danach.first().erreichbar;
        for (const FokusZeile& z : danach) {
            erreicht.insert(z.fokus);
            immer.removeIf([&](const QString& s) { return !z.erreichbar.contains(s); });
        }
        QStringList fehlt;
        for (const QString& s : immer)
            if (!erreicht.contains(s))
                fehlt << s;
        return fehlt;
    }

    // Opens each window from its owner and checks where it is, what its
    // frame offers, and (when asked) that Tab and Shift+Tab reach every
    // control. Left open as it was found.
    void pruefen(QProcess& p, const Fenster& besitzer, const std::vector<Dialog>& dialoge, bool mitte, bool tab)
    {
        const QRect frei = this->desktop->freieFlaeche();
        for (const Dialog& d : dialoge) {
            const QString titel = QString::fromUtf8(d.titel);
            SCOPED_TRACE(d.titel);
            ASSERT_TRUE(this->desktop->aktiv(besitzer.id));
            this->desktop->tasten(d.oeffnen);
            // Placed as the checks below ask, or as the program left it.
            const QPoint mittelpunkt = d.aufSchirm ? frei.center() : besitzer.rahmen.center();
            const Fenster f = this->warten(p, titel, [&](const Fenster& g) {
                return frei.contains(g.rahmen)
                       && (!mitte || g.rahmen.width() >= frei.width() || g.rahmen.height() >= frei.height()
                           || this->mittig(g, mittelpunkt, frei));
            });
            ASSERT_FALSE(f.rahmen.isEmpty());
            EXPECT_TRUE(frei.contains(f.rahmen)) << testing::PrintToString(f.rahmen);
            EXPECT_LE(kleinsterRahmen(f).height(), frei.height()) << f.eigenschaften.toStdString();
            if (mitte && f.rahmen.width() < frei.width() && f.rahmen.height() < frei.height()) {
                // Centred first, then moved only as far as the free area
                // asks.
                QRect soll(QPoint(), f.rahmen.size());
                soll.moveCenter(mittelpunkt);
                soll = plat::inFlaecheEinpassen(soll, frei);
                EXPECT_LE(std::abs(f.rahmen.center().x() - soll.center().x()), 3)
                    << testing::PrintToString(f.rahmen) << " owner " << testing::PrintToString(besitzer.rahmen);
                EXPECT_LE(std::abs(f.rahmen.center().y() - soll.center().y()), 3)
                    << testing::PrintToString(f.rahmen) << " owner " << testing::PrintToString(besitzer.rahmen);
            }
            if (tab) {
                // The meter's own window keeps its minimise box.
                const Knoepfe k = knoepfe(f.eigenschaften);
                if (!d.aufSchirm || titel.endsWith(QLatin1String("...")))
                    EXPECT_FALSE(k.minimieren) << f.eigenschaften.toStdString();
                if (k.fest) {
                    EXPECT_FALSE(k.maximieren) << f.eigenschaften.toStdString();
                    EXPECT_FALSE(f.eigenschaften.contains("_NET_WM_ACTION_MAXIMIZE")) << f.eigenschaften.toStdString();
                }
                EXPECT_EQ(durchlaufen(p, titel, "Tab"), QStringList());
                EXPECT_EQ(durchlaufen(p, titel, "shift+Tab"), QStringList());
            }
            rahmenPruefen(p, titel, f, d.rahmen);
            pruefen(p, f, d.darin, mitte, tab);
            ASSERT_TRUE(this->desktop->aktiv(f.id));
            this->desktop->tasten(d.schliessen);
            EXPECT_TRUE(this->weg(titel));
            if (p.state() != QProcess::Running)
                return;
        }
    }

    // A resize request to the window and the window manager's maximise: a
    // fixed frame keeps its size through both; a sizable one takes them, and
    // is put back as it was.
    void rahmenPruefen(QProcess& p, const QString& titel, const Fenster& f, Rahmen rahmen)
    {
        SCOPED_TRACE(rahmen == Rahmen::fest ? "fixed frame" : "sizable frame");
        // Smaller than the inner size by far: within any sizable window's
        // smallest size, and never fitted back by the screen's edges.
        // Each request is with the window manager when it is made; a
        // request refused changes nothing, and the window is read once all
        // have come to rest.
        const QSize kleiner = f.rahmen.size() - QSize(160, 120);
        const bool fest = rahmen == Rahmen::fest;
        const QRect frei = this->desktop->freieFlaeche();
        this->desktop->groesseVerlangen(f.id, kleiner);
        const Fenster verkleinert = this->warten(p, titel, [&](const Fenster& g) {
            return (g.rahmen.size() == f.rahmen.size()) == fest;
        });
        this->desktop->maximieren(f.id);
        const Fenster maximiert = this->warten(p, titel, [&](const Fenster& g) {
            return fest ? g.rahmen.size() == f.rahmen.size() : g.rahmen == frei;
        });
        if (rahmen == Rahmen::fest) {
            EXPECT_EQ(verkleinert.rahmen.size(), f.rahmen.size()) << "resize request";
            EXPECT_EQ(maximiert.rahmen.size(), f.rahmen.size()) << "maximise";
        } else {
            EXPECT_NE(verkleinert.rahmen.size(), f.rahmen.size()) << "resize request";
            EXPECT_EQ(maximiert.rahmen, frei) << "maximise";
        }
        if (maximiert.zustand.contains("MAXIMIZED")) {
            this->desktop->entmaximieren(f.id);
            this->warten(p, titel, [&](const Fenster& g) { return !g.zustand.contains("MAXIMIZED"); });
        }
    }

    // A run of the address book through its dialogs, or through those from
    // von to before bis (the long tour goes in two runs side by side).
    void adressbuch(bool mitte, bool tab, std::size_t von = 0, std::size_t bis = SIZE_MAX)
    {
        const std::vector<Dialog>& alle = adressbuchDialoge();
        const std::vector<Dialog> teil(alle.begin() + std::ptrdiff_t(std::min(von, alle.size())),
                                       alle.begin() + std::ptrdiff_t(std::min(bis, alle.size())));
        std::unique_ptr<QProcess> p;
        Fenster haupt;
        ASSERT_NO_FATAL_FAILURE(adressbuchStarten(p, haupt));
        pruefen(*p, haupt, teil, mitte, tab);
        if (von == 0) {
            // The main window's frame is sizable: out of its maximised
            // state, it takes a resize and a maximise.
            Fenster h = this->warten(*p, QStringLiteral("Kunden"));
            if (h.zustand.contains("MAXIMIZED")) {
                this->desktop->entmaximieren(h.id);
                h = this->warten(*p, QStringLiteral("Kunden"));
            }
            SCOPED_TRACE("main window");
            rahmenPruefen(*p, QStringLiteral("Kunden"), h, Rahmen::veraenderbar);
        }
        p->terminate();
        EXPECT_TRUE(p->waitForFinished(20000));
    }

    // The address book with what its dialogs need, its main window settled.
    void adressbuchStarten(std::unique_ptr<QProcess>& p, Fenster& haupt, const QString& einstellungen = QString())
    {
        this->einstellungen(einstellungen);
        // The cards, and for the letter a template in the program folder and
        // a word processor.
        for (const auto& [name, inhalt] :
             {std::pair{"ruradizo.dat", QByteArray("..Kunden\r\nR\tM\xfcller\tHans\r\n")},
              std::pair{"_Angebot.doc", QByteArray("Vorlage")},
              std::pair{"vorlagen.ini", QByteArray("[Test]\r\nWordExe=/bin/true\r\n")}})
            ASSERT_TRUE(testing_rz::ueberschreiben(this->prog.filePath(QString::fromLatin1(name)), inhalt)) << name;
        p = mitFokusLog(QStringLiteral("ruradizo"));
        haupt = this->warten(*p, QStringLiteral("Kunden"));
        ASSERT_FALSE(haupt.rahmen.isEmpty());
    }


    // A menu item as the window's menu log lists it: its path from the menu
    // bar ("&Datei|S&ortieren|nach &PLZ") and whether it is enabled.
    struct Punkt {
        QStringList pfad;
        bool an = false;
    };

    // The menus of each walk as the window listed them at its beginning,
    // by window title.
    QList<std::pair<QString, QList<Punkt>>> menueListen() const
    {
        QList<std::pair<QString, QList<Punkt>>> listen;
        for (const QByteArray& z : inhalt(menueLog()).split('\n')) {
            const QStringList teile = QString::fromUtf8(z).split(QLatin1Char('\t'));
            if (teile.size() == 2 && teile[0] == QLatin1String("MENUS"))
                listen.append({teile[1], {}});
            else if (teile.size() == 4 && teile[0] == QLatin1String("ITEM") && !listen.isEmpty()
                     && teile[1] == listen.last().first)
                listen.last().second.append({teile[2].split(QLatin1Char('|')), teile[3] == QLatin1String("1")});
        }
        return listen;
    }

    // The window's menus as the last walk through them found them, and the
    // window's whole title.
    QList<Punkt> menuePunkte(const QString& titel, QString* ganz = nullptr) const
    {
        QList<Punkt> punkte;
        for (const auto& [t, liste] : menueListen()) {
            if (gleicherTitel(t, titel)) {
                punkte = liste;
                if (ganz)
                    *ganz = t;
            }
        }
        return punkte;
    }

    qsizetype gaenge(const QString& titel) const
    {
        const auto listen = menueListen();
        return std::count_if(listen.begin(), listen.end(), [&](const auto& l) { return gleicherTitel(l.first, titel); });
    }

    static bool blatt(const QList<Punkt>& alle, const Punkt& p)
    {
        return std::none_of(alle.begin(), alle.end(), [&](const Punkt& q) {
            return q.pfad.size() > p.pfad.size() && q.pfad.mid(0, p.pfad.size()) == p.pfad;
        });
    }

    // Every item that any walk found in its window's menus and that never
    // ran in any walk (window title, a tab, the item's path).
    QStringList nieGelaufen() const
    {
        const QByteArray log = inhalt(menueLog());
        QStringList fehlt;
        for (const auto& [titel, punkte] : menueListen()) {
            for (const Punkt& p : punkte) {
                const QString name = titel + QLatin1Char('\t') + p.pfad.join(QLatin1Char('|'));
                if (blatt(punkte, p) && !log.contains("RUN\t" + name.toUtf8() + '\n') && !fehlt.contains(name))
                    fehlt << name;
            }
        }
        return fehlt;
    }

    // The key of a letter for xdotool.
    static QString tasteFuer(QChar c)
    {
        static const QHash<QChar, QString> umlaute = {{u'Ä', QStringLiteral("adiaeresis")},
                                                      {u'Ö', QStringLiteral("odiaeresis")},
                                                      {u'Ü', QStringLiteral("udiaeresis")}};
        return umlaute.value(c, QString(c.toLower()));
    }

    static QChar zugriff(const QString& text)
    {
        return QChar(char16_t(QKeySequence::mnemonic(text)[0].toCombined() & 0xffff));
    }

    // The keys that run the item from its window as a user presses them:
    // Alt and the menu's letter open the menu with its first item
    // highlighted; in a menu, a letter of one item runs it or opens its
    // submenu; a letter that several items have goes to the first of them,
    // each further press to the next, and Enter takes it; an item without
    // a letter is reached with the arrow key.
    static QStringList tastenFuer(const QList<Punkt>& alle, const Punkt& ziel)
    {
        QStringList tasten{QStringLiteral("alt+") + tasteFuer(zugriff(ziel.pfad.first()))};
        for (qsizetype stufe = 1; stufe < ziel.pfad.size(); ++stufe) {
            const QStringList oben = ziel.pfad.mid(0, stufe);
            QList<Punkt> geschwister;
            for (const Punkt& p : alle)
                if (p.pfad.size() == stufe + 1 && p.pfad.mid(0, stufe) == oben)
                    geschwister << p;
            const QString text = ziel.pfad[stufe];
            const QChar c = zugriff(text);
            if (c.isNull()) {
                for (const Punkt& p : geschwister) {
                    if (p.pfad.last() == text)
                        break;
                    if (p.an)
                        tasten << QStringLiteral("Down");
                }
                tasten << QStringLiteral("Return");
                continue;
            }
            qsizetype mit = 0, rang = 0;
            bool gefunden = false;
            for (const Punkt& p : geschwister) {
                if (zugriff(p.pfad.last()) != c)
                    continue;
                ++mit;
                if (!gefunden && p.an)
                    ++rang;
                gefunden = gefunden || p.pfad.last() == text;
            }
            if (mit == 1) {
                tasten << tasteFuer(c);
                continue;
            }
            for (qsizetype i = 0; i < rang; ++i)
                tasten << tasteFuer(c);
            tasten << QStringLiteral("Return");
        }
        return tasten;
    }

    // Runs every enabled item of every menu of the window by its keys alone
    // (the items only report that they ran). Returns the items that did not
    // run by their keys, with the keys pressed.
    QStringList menuesDurchlaufen(const Fenster& f, const QString& titel)
    {
        if (!this->desktop->aktiv(f.id))
            return {QStringLiteral("(the window does not have the focus)")};
        // The walk's file: the window lists its menus.
        const qsizetype vorherGaenge = gaenge(titel);
        QFile gang(menueLog() + QStringLiteral(".gang"));
        if (!gang.open(QIODevice::WriteOnly))
            return {QStringLiteral("(no walk file)")};
        gang.close();
        QElapsedTimer uhr;
        uhr.start();
        while (gaenge(titel) == vorherGaenge && uhr.elapsed() < 15000)
            QThread::msleep(5);
        QString ganz;
        const QList<Punkt> alle = menuePunkte(titel, &ganz);
        QStringList fehlt;
        if (gaenge(titel) == vorherGaenge)
            fehlt << QStringLiteral("(the window did not list its menus)");
        for (const Punkt& p : alle) {
            // Enabled itself and on its way.
            const bool erreichbar = std::all_of(alle.begin(), alle.end(), [&](const Punkt& q) {
                return q.an || q.pfad != p.pfad.mid(0, q.pfad.size());
            });
            if (!blatt(alle, p) || !erreichbar)
                continue;
            const QString folge = tastenFuer(alle, p).join(QLatin1Char(' '));
            const QByteArray zeile = "RUN\t" + ganz.toUtf8() + '\t' + p.pfad.join(QLatin1Char('|')).toUtf8() + '\n';
            const qsizetype vorher = inhalt(menueLog()).count(zeile);
            if (!this->desktop->aktiv(f.id)) {
                fehlt << QStringLiteral("(the window lost the focus)");
                break;
            }
            // Every letter has a key of its own (umlauteBelegen()).
            this->desktop->tasten(folge.toLatin1().constData(), 1000);
            uhr.restart();
            while (inhalt(menueLog()).count(zeile) == vorher && uhr.elapsed() < 5000)
                QThread::msleep(5);
            if (inhalt(menueLog()).count(zeile) != vorher + 1) {
                fehlt << p.pfad.join(QLatin1Char('|')) + QStringLiteral(" (") + folge + QLatin1Char(')');
                this->desktop->tasten("Escape Escape Escape");
            }
        }
        // The program sees the walk end before anything else happens.
        const qsizetype enden = inhalt(menueLog()).count("ENDE\n");
        gang.remove();
        uhr.restart();
        while (inhalt(menueLog()).count("ENDE\n") == enden && uhr.elapsed() < 15000)
            QThread::msleep(5);
        if (inhalt(menueLog()).count("ENDE\n") == enden)
            fehlt << QStringLiteral("(the window did not see the walk end)");
        return fehlt;
    }

    // Walks the menus of each window from its owner on, as pruefen() opens
    // them.
    void menuesPruefen(QProcess& p, const Fenster& besitzer, const std::vector<Dialog>& dialoge)
    {
        for (const Dialog& d : dialoge) {
            const QString titel = QString::fromUtf8(d.titel);
            SCOPED_TRACE(d.titel);
            ASSERT_TRUE(this->desktop->aktiv(besitzer.id));
            this->desktop->tasten(d.oeffnen);
            const Fenster f = this->gezeigtAbwarten(p, titel);
            ASSERT_FALSE(f.rahmen.isEmpty());
            EXPECT_EQ(menuesDurchlaufen(f, titel), QStringList());
            menuesPruefen(p, f, d.darin);
            ASSERT_TRUE(this->desktop->aktiv(f.id));
            this->desktop->tasten(d.schliessen);
            EXPECT_TRUE(this->weg(titel));
        }
    }

    // A run of the meter on its own through its dialogs.
    void meter(bool mitte, bool tab)
    {
        this->einstellungen(QString());
        auto p = mitFokusLog(QStringLiteral("quandel"));
        const QRect frei = this->desktop->freieFlaeche();
        const Fenster f = this->warten(*p, QStringLiteral("Telefon-Gebühren"),
                                       mitte ? this->mittigAuf(frei.center(), frei) : this->innerhalb(frei));
        ASSERT_FALSE(f.rahmen.isEmpty());
        if (mitte) {
            QRect soll(QPoint(), f.rahmen.size());
            soll.moveCenter(this->desktop->freieFlaeche().center());
            EXPECT_LE((f.rahmen.center() - soll.center()).manhattanLength(), 3) << testing::PrintToString(f.rahmen);
        }
        pruefen(*p, f, meterDialoge(), mitte, tab);
        p->terminate();
        EXPECT_TRUE(p->waitForFinished(20000));
    }
};

using DialogeBei1024 = DialogeAmDesktop<kSchirm>;
// The second half of the tour at 1024x768, a suite of its own so that it
// runs beside the first.
using DialogeBei1024Rest = DialogeAmDesktop<kSchirm>;
using DialogeBei1920 = DialogeAmDesktop<kGross>;
using DialogeBei800 = DialogeAmDesktop<kKlein>;
using MenuesAmDesktop = DialogeAmDesktop<kSchirm>;

} // namespace

TEST_F(DialogeBei1024, EveryDialogOpensCentredOnItsOwnerAsksForNoMinimiseBoxAndTabReachesEveryControl)
{
    adressbuch(true, true, 0, 6);
}

TEST_F(DialogeBei1024Rest, EveryDialogOpensCentredOnItsOwnerAsksForNoMinimiseBoxAndTabReachesEveryControl)
{
    adressbuch(true, true, 6);
}

TEST_F(DialogeBei1024, TheMetersDialogsOpenCentredOnItAskForNoMinimiseBoxAndTabReachesEveryControl)
{
    meter(true, true);
}

TEST_F(DialogeBei1920, EveryDialogOpensCentredOnItsOwner)
{
    adressbuch(true, false);
    meter(true, false);
}

TEST_F(DialogeBei800, EveryDialogOpensInsideTheFreeArea)
{
    adressbuch(false, false);
    meter(false, false);
}

// Every multi-line box of every window keeps a no-break space as it was
// typed: the windows read their boxes one way, which keeps it.
TEST_F(DialogeBei1920, EveryMultiLineBoxKeepsANoBreakSpace)
{
    std::unique_ptr<QProcess> p;
    Fenster haupt;
    ASSERT_NO_FATAL_FAILURE(adressbuchStarten(p, haupt));
    const QStringList gefunden = kaesten(*p, haupt, adressbuchDialoge());
    // The windows that hold such boxes were reached in their boxes.
    for (const char* titel : {"eMail über AOL versenden", "Briefumschlag", "Masken-Editor", "Anschrift in Zwischenablage",
                              "Zoom (Ruradizo Zusatz-Bemerkungen)"})
        EXPECT_FALSE(gefunden.filter(QString::fromUtf8(titel) + QStringLiteral(": ")).isEmpty())
            << titel << " in " << gefunden.join(QLatin1Char('|')).toStdString();
    p->terminate();
    EXPECT_TRUE(p->waitForFinished(20000));
}

// Every item of every menu of every window runs by its keys alone: a menu
// opened by its letter keeps its submenus closed, and a letter that two
// items share moves between them until Enter takes one (the envelope's
// "Schrift und Farbe einstellen" and "Einstellungen sichern").
TEST_F(MenuesAmDesktop, EveryMenuItemOfEveryWindowRunsByItsKeysAlone)
{
    // Every item there to be run: a post code search and the family's
    // programs installed.
    const QString familie = laufzeit.filePath(QStringLiteral("familie"));
    ASSERT_TRUE(QDir().mkpath(familie));
    for (const char* datei : {"vorlixa", "andere", "merkoba", "diwano"})
        ASSERT_TRUE(testing_rz::ueberschreiben(familie + QLatin1Char('/') + QString::fromLatin1(datei), "x"));
    // This program's own section is its family section: its program there
    // has another name (its own name would hide the item).
    QString zeilen = QStringLiteral("ExtPlzSuche=/bin/true\r\ndir=%1\r\nProgramm=andere\r\n").arg(familie);
    for (const char* abschnitt : {"vorlix", "merkoba", "diwano"})
        zeilen += QStringLiteral("[%1]\r\ndir=%2\r\n").arg(QString::fromLatin1(abschnitt), familie);

    ASSERT_NO_FATAL_FAILURE(desktop->umlauteBelegen());

    // Each window of the address book, the main window last.
    std::unique_ptr<QProcess> p;
    Fenster haupt;
    ASSERT_NO_FATAL_FAILURE(adressbuchStarten(p, haupt, zeilen));
    menuesPruefen(*p, haupt, adressbuchDialoge());
    EXPECT_EQ(menuesDurchlaufen(haupt, QStringLiteral("Kunden")), QStringList());
    p->terminate();
    EXPECT_TRUE(p->waitForFinished(20000));

    // Once more with the other directory search, a changed card (to undo)
    // and text in the clipboard (to import): typed into the remarks and
    // copied from there.
    ASSERT_NO_FATAL_FAILURE(adressbuchStarten(p, haupt, QStringLiteral("DInfoVer=97\r\n") + zeilen));
    desktop->tasten("Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab "
                    "x shift+Home ctrl+Insert");
    EXPECT_EQ(menuesDurchlaufen(haupt, QStringLiteral("Kunden")), QStringList());
    p->terminate();
    EXPECT_TRUE(p->waitForFinished(20000));

    // The meter on its own.
    auto q = mitFokusLog(QStringLiteral("quandel"));
    const Fenster meter = gezeigtAbwarten(*q, QStringLiteral("Telefon-Gebühren"));
    ASSERT_FALSE(meter.rahmen.isEmpty());
    EXPECT_EQ(menuesDurchlaufen(meter, QStringLiteral("Telefon-Gebühren")), QStringList());
    menuesPruefen(*q, meter, meterDialoge());
    q->terminate();
    EXPECT_TRUE(q->waitForFinished(20000));

    EXPECT_EQ(nieGelaufen(), QStringList());
    // The walks met the windows with menus, and the envelope's two items
    // that share their letter ran each by it.
    for (const char* titel : {"Kunden", "Briefumschlag", "Überweisung", "Masken-Editor", "Telefon-Gebühren"})
        EXPECT_FALSE(menuePunkte(QString::fromUtf8(titel)).isEmpty()) << titel;
    const QByteArray log = inhalt(menueLog());
    EXPECT_TRUE(log.contains("RUN\tBriefumschlag\t&Einstellungen|Einstellungen &sichern\n"));
    EXPECT_TRUE(log.contains("RUN\tBriefumschlag\t&Einstellungen|&Schrift und Farbe einstellen|&Absender...\n"));
}

// Openbox offers every dialog minimising, whatever the dialog asks for: a
// dialog minimised comes back at once, with the main window it took along.
TEST_F(FensterAmDesktop, AMinimisedDialogComesBackWithItsOwner)
{
    einstellungen(QString());
    auto p = starten(QStringLiteral("ruradizo"));
    const Fenster haupt = warten(*p, QStringLiteral("Ruradizo"));
    ASSERT_TRUE(desktop->aktiv(haupt.id));
    desktop->tasten("alt+w e");
    const Fenster dlg = warten(*p, QStringLiteral("Einstellungen"), mittigAuf(haupt.rahmen.center(), desktop->freieFlaeche()));
    ASSERT_FALSE(dlg.xid.isEmpty());
    desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QStringLiteral("--sync"), dlg.xid});
    // Both shown again, where they were.
    EXPECT_EQ(warten(*p, QStringLiteral("Einstellungen"), dlg.rahmen).rahmen, dlg.rahmen);
    EXPECT_EQ(warten(*p, QStringLiteral("Ruradizo"), haupt.rahmen).rahmen, haupt.rahmen);
    desktop->tasten("Escape");
    EXPECT_TRUE(weg(QStringLiteral("Einstellungen")));
    p->terminate();
    EXPECT_TRUE(p->waitForFinished(20000));
}

// A dialog centred on its owner and moved away by another X client just
// after it stood there (as openbox does on a busy machine, placing a window
// after the program has) is put back on its owner; one moved after it has
// stood at its place for a while is the user's and stays where it was put.
TEST_F(FensterAmDesktop, ADialogMovedBeforeItStoodAtItsPlaceIsPutBackOneMovedLaterStays)
{
    for (const bool sofort : {true, false}) {
        SCOPED_TRACE(sofort ? "moved at once" : "moved later");
        QProcess p;
        p.setProcessEnvironment(desktop->umgebung());
        p.start(QStringLiteral(RZ_LAGE_HELFER), {sofort ? QStringLiteral("/sofort") : QStringLiteral("/spaeter")});
        ASSERT_TRUE(p.waitForStarted());
        QByteArray aus;
        QElapsedTimer uhr;
        uhr.start();
        while (!aus.contains("fertig\n") && uhr.elapsed() < 30000 && p.state() == QProcess::Running) {
            p.waitForReadyRead(100);
            aus += p.readAllStandardOutput();
        }
        ASSERT_TRUE(aus.contains("fertig\n")) << p.readAllStandardError().toStdString();
        // The move reached the window.
        EXPECT_TRUE(aus.contains("weg\n"));
        const Fenster besitzer = lesen(QStringLiteral("Lage Besitzer")), dialog = lesen(QStringLiteral("Lage Dialog"));
        ASSERT_FALSE(besitzer.rahmen.isEmpty());
        ASSERT_FALSE(dialog.rahmen.isEmpty());
        EXPECT_EQ((dialog.rahmen.center() - besitzer.rahmen.center()).manhattanLength() <= 3, sofort)
            << testing::PrintToString(dialog.rahmen) << " owner " << testing::PrintToString(besitzer.rahmen);
        p.terminate();
        EXPECT_TRUE(p.waitForFinished(20000));
        EXPECT_TRUE(weg(QStringLiteral("Lage Dialog")));
    }
}

// The meter opened from the address book holds the keyboard while it is
// open. Minimised by the window manager (its frame's button), it comes
// straight back where it was, above the main window; a click into the main
// window and Ctrl+L then reach the meter, visibly: its "Telefon-Kosten"
// box, not a file dialog of the address book. Once the meter is closed,
// Ctrl+L in the address book opens "Datei laden".
TEST_F(FensterAmDesktop, TheMeterMinimisedFromTheAddressBookComesBackAndTakesTheKeysVisibly)
{
    einstellungen(QString());
    auto p = starten(QStringLiteral("ruradizo"));
    const Fenster haupt = warten(*p, QStringLiteral("Ruradizo"));
    ASSERT_FALSE(haupt.xid.isEmpty());
    tasten(haupt.xid, QStringLiteral("ctrl+g"));
    const QString titel = QStringLiteral("Telefon-Gebühren");
    const Fenster meter = warten(*p, titel, mittigAuf(desktop->freieFlaeche().center(), desktop->freieFlaeche()));
    ASSERT_FALSE(meter.xid.isEmpty());
    desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QStringLiteral("--sync"), meter.xid});
    const Fenster wieder = warten(*p, titel, meter.rahmen);
    EXPECT_EQ(wieder.rahmen, meter.rahmen);
    EXPECT_FALSE(wieder.zustand.contains("HIDDEN")) << wieder.zustand.toStdString();
    EXPECT_TRUE(darueber(wieder, haupt));

    // A click into the main window, beside the meter (the status bar).
    const QPoint klick(haupt.rahmen.left() + 40, haupt.rahmen.bottom() - 12);
    ASSERT_FALSE(meter.rahmen.contains(klick)) << testing::PrintToString(meter.rahmen);
    desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                  QString::number(klick.x()), QString::number(klick.y()),
                                                  QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(fertig(*p));
    desktop->tasten("ctrl+l");
    const Fenster kosten = gezeigtAbwarten(*p, QStringLiteral("Telefon-Kosten"));
    ASSERT_FALSE(kosten.xid.isEmpty());
    EXPECT_EQ(kosten.besitzer, meter.id) << kosten.eigenschaften.toStdString();
    EXPECT_TRUE(lesen(QStringLiteral("Datei laden")).rahmen.isEmpty());
    EXPECT_FALSE(lesen(titel).rahmen.isEmpty());
    tasten(kosten.xid, QStringLiteral("Return"));
    EXPECT_TRUE(weg(QStringLiteral("Telefon-Kosten")));

    // The meter closed: the address book takes its keys again.
    tasten(meter.xid, QStringLiteral("F12"));
    EXPECT_TRUE(weg(titel));
    ASSERT_TRUE(desktop->aktiv(haupt.id));
    desktop->tasten("ctrl+l");
    EXPECT_FALSE(gezeigtAbwarten(*p, QStringLiteral("Datei laden")).rahmen.isEmpty());
    desktop->tasten("Escape");
    EXPECT_TRUE(weg(QStringLiteral("Datei laden")));
    p->terminate();
    EXPECT_TRUE(p->waitForFinished(20000));
}

// F1 in the main window, in the search box (where the focus is at the start)
// and in a card's field, gives the answer of "Hilfe > Anleitung...": the
// help file is not shipped, and a box of the program, over the main window,
// says so (the same box each time, by its size).
TEST_F(DateiDialogAmDesktop, F1InTheSearchBoxAndInAFieldAnswersAsTheHelpMenuDoes)
{
    einstellungen(QString());
    ASSERT_TRUE(testing_rz::ueberschreiben(prog.filePath(QStringLiteral("ruradizo.dat")),
                                           "..Kunden\r\nR\tM\xfcller\tHans\r\n"));
    auto p = starten(QStringLiteral("ruradizo"));
    const Fenster haupt = warten(*p, QStringLiteral("Kunden"));
    ASSERT_FALSE(haupt.rahmen.isEmpty());
    const QString box = QStringLiteral("Ruradizo");
    // The keys that lead there and F1; "alt+h a" is "Hilfe > Anleitung...".
    struct Fall {
        const char* wo;
        const char* tasten;
    };
    const Fall faelle[] = {
        {"help menu", "alt+h a"},
        {"search box", "F1"},
        // From the search box to the first name, the surname, and F1 there.
        {"surname", "Tab Tab F1"},
    };
    QSize groesse;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        ASSERT_TRUE(desktop->aktiv(haupt.id));
        desktop->tasten(f.tasten);
        const Fenster antwort = gezeigtAbwarten(*p, box);
        ASSERT_FALSE(antwort.rahmen.isEmpty());
        EXPECT_EQ(antwort.besitzer, haupt.id) << antwort.eigenschaften.toStdString();
        // The box of the help menu's entry is the one every F1 must show.
        if (groesse.isEmpty())
            groesse = antwort.rahmen.size();
        else
            EXPECT_EQ(antwort.rahmen.size(), groesse);
        desktop->tasten("Return");
        ASSERT_TRUE(weg(*p, box));
    }
    taste("F12");
    ASSERT_TRUE(p->waitForFinished(20000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
}

// The progress bar of the numbering takes no room of its own: the main
// window, maximised on a small screen, stays so, its status bar on the
// screen.
TEST_F(FensterAmKleinenSchirm, NumberingKeepsTheMaximisedMainWindowAsItIs)
{
    einstellungen(QString());
    const QRect frei = desktop->freieFlaeche();
    auto p = starten(QStringLiteral("ruradizo"));
    const Fenster vorher = warten(*p, QStringLiteral("Ruradizo"));
    ASSERT_TRUE(vorher.zustand.contains("MAXIMIZED")) << vorher.zustand.toStdString();
    for (int mal = 1; mal <= 2; ++mal) {
        ASSERT_TRUE(desktop->aktiv(vorher.id));
        desktop->tasten("alt+w i a");
        // Numbering no card is quick; the window is read once the program
        // has done it and all has come to rest.
        ASSERT_TRUE(fertig(*p));
        const Fenster f = warten(*p, QStringLiteral("Ruradizo"), [&](const Fenster& g) {
            return g.rahmen == vorher.rahmen && g.zustand.contains("MAXIMIZED");
        });
        EXPECT_EQ(f.rahmen, vorher.rahmen) << "numbering " << mal;
        EXPECT_TRUE(f.zustand.contains("MAXIMIZED")) << "numbering " << mal << ": " << f.zustand.toStdString();
        EXPECT_TRUE(frei.contains(f.rahmen)) << testing::PrintToString(f.rahmen);
    }
    p->terminate();
    EXPECT_TRUE(p->waitForFinished(20000));
}

// --- The letter and the serial e-mail, typing into a program of ours ---

namespace {

// The card the letter and the e-mail are made for.
const QByteArray kMeier = "R\tMeier\tHans\t\t\t\t\t\t\t\t\t\t\t\thm@web.de";

class BriefUndMailAmDesktop : public SucheAmDesktop {
protected:
    void SetUp() override
    {
        SucheAmDesktop::SetUp();
        if (HasFatalFailure())
            return;
        QFile karten(prog.filePath(QStringLiteral("ruradizo.dat")));
        ASSERT_TRUE(karten.open(QIODevice::WriteOnly));
        karten.write("..Telefonbuchtest\r\n" + kMeier + "\r\n");
    }

    // One section of the settings file as it stands.
    QString abschnitt(const QString& name) const
    {
        const QString text = plat::fromAnsi(inhalt(ini()));
        const qsizetype anfang = text.indexOf(QLatin1Char('[') + name + QStringLiteral("]\r\n"));
        if (anfang < 0)
            return QString();
        const qsizetype ende = text.indexOf(QStringLiteral("\r\n["), anfang);
        return text.mid(anfang, ende < 0 ? -1 : ende + 2 - anfang);
    }
    // The keys the helper got, as key codes in hex.
    QStringList helferTasten() const
    {
        QStringList tasten;
        for (const QString& zeile : logZeilen())
            if (zeile.startsWith(QStringLiteral("K ")))
                tasten << zeile.section(QLatin1Char(' '), 1, 1);
        return tasten;
    }
    // The window once it is shown and settled, so that keys reach it.
    bool gezeigt(QProcess& p, const QString& titel) { return !gezeigtAbwarten(p, titel).rahmen.isEmpty(); }
    bool verschwunden(const QString& titel) { return bis([&] { return lesen(titel).rahmen.isEmpty(); }); }
    // The common error report, with this text for the failure, is recorded
    // and shown; Esc answers Abort.
    void fehlerbericht(QProcess& p, const QString& text, const QString& fehler)
    {
        EXPECT_TRUE(bis([&] { return abschnitt(QStringLiteral("Fehler")).contains(fehler); }))
            << abschnitt(QStringLiteral("Fehler")).toStdString() << logZeilen().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(abschnitt(QStringLiteral("Fehler")).contains(QStringLiteral("Txt1=") + text));
        ASSERT_TRUE(gezeigt(p, QStringLiteral("Fehler in Ruradizo")));
        EXPECT_TRUE(druecken(p, QStringLiteral("Fehler in Ruradizo"), QStringLiteral("Escape"),
                             [&] { return !sichtbar(QStringLiteral("Fehler in Ruradizo")); }));
    }
    static QString hex(Qt::Key k) { return QString::number(k, 16); }
    // Presses the key in that window until it has done what it does: a key
    // typed into a window that the window manager has only just shown is
    // now and then lost on this desktop.
    template <class Bedingung>
    bool druecken(QProcess& p, const QString& titel, const QString& folge, Bedingung erledigt)
    {
        for (int versuch = 0; versuch < 5; ++versuch) {
            // Brought to the front, then typed as the user types: to the
            // window that has the focus.
            desktop->werkzeug(QStringLiteral("xdotool"),
                              {QStringLiteral("search"), QStringLiteral("--name"), QLatin1Char('^') + titel + QLatin1Char('$'),
                               QStringLiteral("windowactivate"), QStringLiteral("--sync")});
            fertig(p);
            desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("key"), folge});
            QElapsedTimer uhr;
            uhr.start();
            while (uhr.elapsed() < 3000) {
                if (erledigt())
                    return true;
                QThread::msleep(10);
            }
        }
        return false;
    }
    bool sichtbar(const QString& titel) { return !lesen(titel).rahmen.isEmpty(); }
};

} // namespace

// Ctrl+B, Enter. A word processor whose window appears two and a half
// seconds later, after the second that the letter waits: the keys wait for
// it and reach it alone; the letter window's Enter is not pressed again (no
// second letter, no question whether to overwrite) and the counter goes up
// once. One that ends without a window gets nothing; the user is told which
// program, the letter window stays and so does the counter. Each run leaves
// the settings file's section and the card as they were.
namespace {

class BriefAmDesktop : public BriefUndMailAmDesktop {
protected:
    // One run of the address book that makes one letter.
    void briefLauf(bool spaet)
    {
        const QString brief = QStringLiteral("Brief an Word für Test");
        QFile vorlage(prog.filePath(QStringLiteral("_Angebot.doc")));
        ASSERT_TRUE(vorlage.open(QIODevice::WriteOnly));
        vorlage.write("Vorlage");
        vorlage.close();
        QFile::remove(prog.filePath(QStringLiteral("0Meier.Doc")));
        QFile::remove(log());
        QFile vorlagen(prog.filePath(QStringLiteral("vorlagen.ini")));
        ASSERT_TRUE(vorlagen.open(QIODevice::WriteOnly));
        vorlagen.write(QStringLiteral("[Test]\r\nWordExe=%1 %2\r\n")
                           .arg(QStringLiteral(RZ_FENSTER_HELFER),
                                spaet ? QStringLiteral("/warten=2500") : QStringLiteral("/warten=300 /ohneFenster"))
                           .toUtf8());
        vorlagen.close();
        // Written as each letter writes it.
        auto p = adressbuchMit(QStringLiteral("Adr_TeleFormat3&2= 1\r\n"));
        const QString programmAbschnitt = abschnitt(QStringLiteral("Ruradizo"));

        ASSERT_TRUE(druecken(*p, QStringLiteral("Telefonbuchtest"), QStringLiteral("ctrl+b"), [&] { return sichtbar(brief); }));
        ASSERT_TRUE(gezeigt(*p, brief));
        // Ok copies the template first.
        ASSERT_TRUE(druecken(*p, brief, QStringLiteral("Return"),
                             [&] { return QFile::exists(prog.filePath(QStringLiteral("0Meier.Doc"))); }));
        const QString zaehler = QStringLiteral("DocNummer= 1");
        if (spaet) {
            // The letter window goes once every key is sent.
            EXPECT_TRUE(verschwunden(brief));
            const QStringList tasten = helferTasten();
            // What the field shows at the end (Alt+D types its letter
            // there): every character arrives, each once, in order. The key
            // lines of the log show whether a missing one reached the helper.
            QString getippt;
            for (const QString& zeile : logZeilen())
                if (zeile.startsWith(QStringLiteral("T ")))
                    getippt = zeile.mid(2);
            EXPECT_EQ(getippt, QStringLiteral("diAngebo, Meier Hans0Meier"))
                << logZeilen().join(QLatin1Char('|')).toStdString();
            ASSERT_FALSE(tasten.isEmpty());
            EXPECT_EQ(tasten.first(), hex(Qt::Key_F5));
            EXPECT_EQ(tasten.last(), hex(Qt::Key_Return));
            EXPECT_TRUE(inhalt(vorlagen.fileName()).contains(zaehler.toLatin1())) << inhalt(vorlagen.fileName()).toStdString();
            EXPECT_TRUE(lesen(QStringLiteral("Ruradizo")).rahmen.isEmpty()) << "no question to overwrite";
        } else {
            fehlerbericht(*p, QStringLiteral("Es ist ein Fehler aufgetreten."),
                          QStringLiteral("»fenster_helfer« hat sich beendet, ohne ein Fenster zu zeigen; es wurden keine "
                                         "Tasten gesendet (5)."));
            EXPECT_FALSE(lesen(brief).rahmen.isEmpty()) << "the letter window stays";
            EXPECT_FALSE(inhalt(vorlagen.fileName()).contains("DocNummer")) << inhalt(vorlagen.fileName()).toStdString();
            EXPECT_TRUE(helferTasten().isEmpty());
        }
        EXPECT_EQ(inhalt(prog.filePath(QStringLiteral("0Meier.Doc"))), QByteArray("Vorlage"));
        EXPECT_EQ(abschnitt(QStringLiteral("Ruradizo")), programmAbschnitt);
        EXPECT_EQ(beendenUndKarte(*p), kMeier);
        helferBeenden();
        EXPECT_TRUE(verschwunden(QStringLiteral("Telefonbuch-Helfer")));
    }
};

} // namespace

TEST_F(BriefAmDesktop, TheLettersKeysWaitForTheWordProcessorsLateWindowAndReachItAlone)
{
    briefLauf(true);
}

TEST_F(BriefAmDesktop, AWordProcessorWithoutAWindowGetsNoKeysAndTheUserIsTold)
{
    briefLauf(false);
}

// Ctrl+E, "eMails verschicken". A mail client (started through a script, as
// a client often is) whose window appears two and a half seconds later: the
// mail reaches it alone and is counted. One that ends without a window gets
// nothing; the user is told which program, and no mail is said to be sent.
// The e-mail window stays with its templates, which the sending stores
// unchanged, and the card stays as it was.
namespace {

class MailAmDesktop : public BriefUndMailAmDesktop {
protected:
    // One run of the address book that sends one mail.
    void mailLauf(bool spaet)
    {
        const QString mail = QStringLiteral("eMail über AOL versenden");
        const QString client = laufzeit.filePath(QStringLiteral("aol"));
        QFile::remove(log());
        QFile f(client);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nexec '%1' %2\n")
                    .arg(QStringLiteral(RZ_FENSTER_HELFER),
                         spaet ? QStringLiteral("/warten=2500") : QStringLiteral("/warten=300 /ohneFenster"))
                    .toUtf8());
        f.close();
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFile::ExeOwner));
        auto p = adressbuchMit(
            QStringLiteral("PoviderAOL3=%1\r\nruradizo_eMail0=Hallo {Vorname}\r\nruradizo_eMail1=Gruss\r\n").arg(client));
        const QString programmAbschnitt = abschnitt(QStringLiteral("Ruradizo"));
        ASSERT_TRUE(druecken(*p, QStringLiteral("Telefonbuchtest"), QStringLiteral("ctrl+e"), [&] { return sichtbar(mail); }));
        ASSERT_TRUE(gezeigt(*p, mail));
        // The list is built by a timer a third of a second after the window
        // was made (before it was shown), the card chosen: waited for as a
        // timer due that soon.
        ASSERT_TRUE(desktop->ausgelaufen(p->processId(), 30000, 400));
        // The client, once started, says so first.
        ASSERT_TRUE(druecken(*p, mail, QStringLiteral("alt+e"), [&] { return !logZeilen().isEmpty(); }));
        if (spaet) {
            const QString getippt = QStringLiteral("T hm@web.deGrussHallo Hans do");
            EXPECT_TRUE(bis([&] { return logZeilen().contains(getippt); }))
                << logZeilen().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(gezeigt(*p, QStringLiteral("eMail verschickt")));

        } else {
            fehlerbericht(*p, QStringLiteral("Es ist ein Fehler beim Versenden der eMail aufgetreten."),
                          QStringLiteral("»aol« hat sich beendet, ohne ein Fenster zu zeigen; es wurden keine Tasten "
                                         "gesendet (5)."));
            ASSERT_TRUE(fertig(*p));
            EXPECT_TRUE(lesen(QStringLiteral("eMail verschickt")).rahmen.isEmpty()) << "no mail is said to be sent";
            EXPECT_TRUE(helferTasten().isEmpty());
        }

        EXPECT_FALSE(lesen(mail).rahmen.isEmpty()) << "the e-mail window stays";
        EXPECT_EQ(abschnitt(QStringLiteral("Ruradizo")), programmAbschnitt);
        EXPECT_EQ(beendenUndKarte(*p), kMeier);
        helferBeenden();
        EXPECT_TRUE(verschwunden(QStringLiteral("Telefonbuch-Helfer")));
    }
};

} // namespace

TEST_F(MailAmDesktop, TheMailWaitsForTheClientsLateWindowReachesItAloneAndCounts)
{
    mailLauf(true);
}

TEST_F(MailAmDesktop, AClientWithoutAWindowGetsNoKeysAndNoMailIsSaidToBeSent)
{
    mailLauf(false);
}
