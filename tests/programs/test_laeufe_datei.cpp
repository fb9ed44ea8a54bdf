// The built address book on a real X server, driven by typed keys as a user
// drives it: two runs on one address file, signals from outside and a real
// file-size limit. Every case checks the file's bytes afterwards.
#include "addressbook/adresse.h"
#include "platform/ansi.h"

#include "support/am_desktop.h"
#include "support/warten.h"
#include "support/desktop.h"
#include "support/grenzen.h"
#include "support/programmstart.h"
#include "support/umgebung.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_rz::inhalt;
using testing_rz::warten;

const QString kFrage = QStringLiteral("Ruradizo meldet geänderte Datei");



// One run of the program: its own settings (as on another machine or desktop
// of the same user), the shared program folder.
struct Lauf {
    QTemporaryDir win, laufzeit;
    std::unique_ptr<QProcess> prozess;
    QString fenster; // the main window's X id
    QString ini() const { return win.filePath(QStringLiteral("DUVAZAZ.INI")); }
    qint64 pid() const { return prozess->processId(); }
};

class LaeufeAmDesktop : public testing_rz::AmDesktop<1024, 768> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(desktop->fehler(), "");
        ASSERT_TRUE(prog.isValid());
        programm = testing_rz::programmKopieren(QStringLiteral("ruradizo"), prog.path());
        ASSERT_FALSE(programm.isEmpty());
        // The file as it was before either run: a description and cards.
        alt = plat::toAnsi(QStringLiteral("..Testdatei\r\n"));
        for (int i = 1; i <= 2000; ++i) {
            AdressFelder f;
            f[0] = QStringLiteral("K");
            f[1] = QStringLiteral("Müller %1").arg(i);
            f[5] = QStringLiteral("Köln");
            f[IndexFeld] = QString::number(i);
            alt += plat::toAnsi(SatzBilden(f)) + "\r\n";
        }
        ASSERT_TRUE(testing_rz::ueberschreiben(datei(), alt));
    }
    void TearDown() override
    {
        for (const auto& l : laeufe)
            if (l->prozess && l->prozess->state() != QProcess::NotRunning) {
                l->prozess->kill();
                l->prozess->waitForFinished(5000);
            }
    }

    QString datei() const { return prog.filePath(QStringLiteral("ruradizo.dat")); }
    QString daneben() const { return prog.filePath(QStringLiteral("ruradizo_Kopie.dat")); }

    QByteArray xdotool(const QStringList& argumente) const
    {
        return desktop->werkzeug(QStringLiteral("xdotool"), argumente).trimmed();
    }

    // The visible window of the run whose title matches (a pattern).
    QString fensterVon(const Lauf& l, const QString& titel) const
    {
        const QByteArray ids = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--pid"), QString::number(l.pid()), QStringLiteral("--name"),
                                        titel});
        return ids.isEmpty() ? QString() : QString::fromLatin1(ids.split('\n').last());
    }
    // Waits for such a window; empty when none came.
    QString fensterAbwarten(const Lauf& l, const QString& titel, const QString& nicht = QString()) const
    {
        QString id;
        warten([&] {
            id = fensterVon(l, titel);
            return (!id.isEmpty() && id != nicht) || !laeuft(l);
        });
        return id != nicht ? id : QString();
    }

    static bool laeuft(const Lauf& l) { return testing_rz::laeuft(*l.prozess); }

    // Keys typed into the window as the user types them.
    void tippen(const QString& fenster, const QStringList& tasten, const QString& text = QString())
    {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), fenster});
        ASSERT_TRUE(warten([&] { return xdotool({QStringLiteral("getactivewindow")}) == fenster.toLatin1(); }));
        for (const QString& taste : tasten)
            xdotool({QStringLiteral("key"), taste});
        if (!text.isEmpty())
            xdotool({QStringLiteral("type"), text});
    }

    // Started, with settings of its own or those another run left; with
    // more environment variables; or another program with its words.
    Lauf* starten(std::function<void()> imKind = {}, const Lauf* einstellungenVon = nullptr,
                  const QStringList& umgebung = {}, const std::function<void(Lauf&)>& vorDemStart = {},
                  const QString& anderesProgramm = QString(), const QStringList& worte = {})
    {
        laeufe.push_back(std::make_unique<Lauf>());
        Lauf* l = laeufe.back().get();
        EXPECT_TRUE(l->win.isValid() && l->laufzeit.isValid());
        EXPECT_TRUE(testing_rz::ueberschreiben(
            l->ini(), einstellungenVon ? inhalt(einstellungenVon->ini())
                                       : QByteArray("[Allgemein]\r\nUser=Test\r\n[Ruradizo]\r\nTitelAus=1\r\nAutoTip=0\r\n")));
        if (vorDemStart)
            vorDemStart(*l);
        QProcessEnvironment env = desktop->umgebung();
        for (const QString& v : umgebung)
            env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        l->prozess = testing_rz::programmStarten(anderesProgramm.isEmpty() ? programm : anderesProgramm, worte,
                                                 l->win.path(), l->laufzeit.path(), env,
                                                 std::move(imKind));
        return l;
    }
    // A file-size limit big enough for the old file and its backup copy,
    // too small for the file with the new cards; SIGXFSZ as the system sets
    // it.
    Lauf* mitVollerPlatte()
    {
        const rlim_t grenze = rlim_t(alt.size()) + 8;
        return starten([grenze] {
            ::signal(SIGXFSZ, SIG_DFL);
            rlimit r{};
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = grenze;
            ::setrlimit(RLIMIT_FSIZE, &r);
        });
    }
    // A run on the full disk with one new card, F12 pressed: returns the
    // error report's window, empty when none came.
    QString speichernAufVollerPlatte(Lauf*& l, const QString& karte)
    {
        l = mitVollerPlatte();
        hauptfenster(*l);
        neueKarten(*l, karte);
        tippen(l->fenster, {QStringLiteral("F12")});
        return fensterAbwarten(*l, QStringLiteral("^Fehler in Ruradizo$"));
    }
    // Esc on the error report; true once its window is gone.
    bool berichtMitEscapeZu(const Lauf& l, const QString& bericht)
    {
        tippen(bericht, {QStringLiteral("Escape")});
        return warten([&] { return fensterVon(l, QStringLiteral("^Fehler in Ruradizo$")).isEmpty(); });
    }
    // Room again for the running program.
    static void platzFrei(const Lauf& l)
    {
        rlimit frei{RLIM_INFINITY, RLIM_INFINITY};
        ASSERT_EQ(::prlimit(pid_t(l.pid()), RLIMIT_FSIZE, &frei, nullptr), 0);
    }
    void hauptfenster(Lauf& l)
    {
        l.fenster = fensterAbwarten(l, QStringLiteral("^Testdatei$"));
        ASSERT_FALSE(l.fenster.isEmpty()) << l.prozess->readAllStandardError().toStdString();
    }

    // The card number counter that every new card advances.
    int zaehler() const
    {
        const auto m = QRegularExpression(QStringLiteral("AdressIndex= *(\\d+)"))
                           .match(QString::fromLatin1(inhalt(prog.filePath(QStringLiteral("Ruradizo.Ini")))));
        return m.hasMatch() ? m.captured(1).toInt() : 1;
    }
    // A new card with the text typed into its first name, and one more new
    // card after it: once the counter shows both, every key before the
    // second one has reached the program.
    void neueKarten(Lauf& l, const QString& vorname)
    {
        const int vorher = zaehler();
        tippen(l.fenster, {QStringLiteral("ctrl+n")}, vorname);
        tippen(l.fenster, {QStringLiteral("ctrl+n")});
        ASSERT_TRUE(warten([&] { return zaehler() == vorher + 2; })) << zaehler();
    }
    static bool endetMitNull(Lauf& l, int ms = 30000) { return testing_rz::endetMitNull(*l.prozess, ms); }

    // The cards that a save added to the old file: the old bytes stand
    // unchanged in front, each added line is a whole card.
    QList<QByteArray> neueZeilen(const QByteArray& datei) const
    {
        EXPECT_TRUE(datei.startsWith(alt)) << "the cards of the old file are not all there as they were";
        QList<QByteArray> zeilen = datei.mid(alt.size()).split('\n');
        EXPECT_TRUE(zeilen.last().isEmpty()) << "no line end after the last card";
        zeilen.removeLast();
        for (QByteArray& z : zeilen) {
            EXPECT_TRUE(z.endsWith('\r'));
            z.chop(1);
            EXPECT_GE(z.count(QLatin1Char(0x09).toLatin1()), 23) << z.toStdString();
        }
        return zeilen;
    }
    static bool haelt(const QList<QByteArray>& zeilen, const char* vorname)
    {
        for (const QByteArray& z : zeilen)
            if (z.contains(QByteArray("\t") + vorname + "\t"))
                return true;
        return false;
    }
    QStringList reste() const
    {
        return QDir(prog.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir prog;
    QString programm;
    QByteArray alt;
    std::vector<std::unique_ptr<Lauf>> laeufe;
};


} // namespace

TEST_F(LaeufeAmDesktop, TwoRunsOnOneFileBothSaveAndNothingIsLostUnasked)
{
    // The same user on two desktops (or machines): no guard stops the
    // second run.
    auto a = starten();
    hauptfenster(*a);
    auto b = starten();
    hauptfenster(*b);

    // A edits and saves first: the file is still the one it loaded.
    neueKarten(*a, QStringLiteral("Alpha"));
    tippen(a->fenster, {QStringLiteral("F12")});
    ASSERT_TRUE(endetMitNull(*a));
    const QByteArray vonA = inhalt(datei());
    const QList<QByteArray> zeilenA = neueZeilen(vonA);
    EXPECT_EQ(zeilenA.size(), 2);
    EXPECT_TRUE(haelt(zeilenA, "Alpha"));

    // B edits and saves: the file is no longer the one B loaded, so B asks.
    neueKarten(*b, QStringLiteral("Beta"));
    tippen(b->fenster, {QStringLiteral("F12")});
    const QString frage = fensterAbwarten(*b, QStringLiteral("meldet ge"));
    ASSERT_FALSE(frage.isEmpty()) << "B wrote without asking";
    EXPECT_EQ(QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), frage})), kFrage);
    EXPECT_EQ(inhalt(datei()), vonA) << "written before the answer";
    // Enter takes the proposal: B's cards under another name beside it.
    tippen(frage, {QStringLiteral("Return")});
    const QString bescheid = fensterAbwarten(*b, QStringLiteral("meldet ge"), frage);
    ASSERT_FALSE(bescheid.isEmpty()) << "B did not say where its cards went";
    tippen(bescheid, {QStringLiteral("Return")});
    ASSERT_TRUE(endetMitNull(*b));

    // A's file is as A left it, byte for byte; B's cards lie beside it.
    EXPECT_EQ(inhalt(datei()), vonA);
    const QList<QByteArray> zeilenB = neueZeilen(inhalt(daneben()));
    EXPECT_EQ(zeilenB.size(), 2);
    EXPECT_TRUE(haelt(zeilenB, "Beta"));
    EXPECT_FALSE(haelt(zeilenB, "Alpha"));
    EXPECT_EQ(QDir(prog.path()).entryList({QStringLiteral("*.BAK")}, QDir::Files), QStringList());
    EXPECT_EQ(reste(), QStringList());
}

TEST_F(LaeufeAmDesktop, HangUpAndInterruptSaveTheEditAndEnd)
{
    // A changed file at the signal: nobody can be asked, so the cards go
    // beside it, and the next start says so.
    struct Fall {
        const char* name;
        int signal;
        bool andererSpeichertVorher;
    } const faelle[] = {
        {"SIGHUP", SIGHUP, false},
        {"SIGINT", SIGINT, false},
        {"SIGTERM, file changed meanwhile", SIGTERM, true},
    };
    const QByteArray anderer = plat::toAnsi(QStringLiteral("..Testdatei\r\nK\tVom anderen Lauf\r\n"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(daneben());
        ASSERT_TRUE(testing_rz::ueberschreiben(datei(), alt));

        auto l = starten();
        hauptfenster(*l);
        neueKarten(*l, QStringLiteral("Gamma"));
        if (f.andererSpeichertVorher) {
            ASSERT_TRUE(testing_rz::ueberschreiben(datei(), anderer));
        }
        ::kill(pid_t(l->pid()), f.signal);
        ASSERT_TRUE(endetMitNull(*l));

        const QByteArray gespeichert = inhalt(f.andererSpeichertVorher ? daneben() : datei());
        const QList<QByteArray> zeilen = neueZeilen(gespeichert);
        EXPECT_EQ(zeilen.size(), 2);
        EXPECT_TRUE(haelt(zeilen, "Gamma"));
        EXPECT_EQ(reste(), QStringList());
        if (!f.andererSpeichertVorher) {
            EXPECT_FALSE(QFile::exists(daneben()));
            continue;
        }
        EXPECT_EQ(inhalt(datei()), anderer);
        // The next start of this user tells where the cards went, once.
        auto naechster = starten({}, l);
        const QString hinweis = fensterAbwarten(*naechster, QStringLiteral("meldet ge"));
        ASSERT_FALSE(hinweis.isEmpty()) << "the next start did not tell";
        EXPECT_EQ(QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), hinweis})), kFrage);
        tippen(hinweis, {QStringLiteral("Return")});
        hauptfenster(*naechster);
        tippen(naechster->fenster, {QStringLiteral("F12")});
        ASSERT_TRUE(endetMitNull(*naechster));
        EXPECT_EQ(inhalt(datei()), anderer);
    }
}

TEST_F(LaeufeAmDesktop, AFileSizeLimitFailsTheSaveWithAReportAndTheRunStays)
{
    Lauf* l = nullptr;
    const QString bericht = speichernAufVollerPlatte(l, QStringLiteral("Delta"));
    ASSERT_FALSE(bericht.isEmpty()) << "no report; the run "
                                    << (l->prozess->exitStatus() == QProcess::CrashExit ? "was killed" : "ended")
                                    << " " << l->prozess->readAllStandardError().toStdString();
    // Esc leaves the save; the run goes on with its cards.
    ASSERT_TRUE(berichtMitEscapeZu(*l, bericht));
    EXPECT_TRUE(laeuft(*l));
    EXPECT_EQ(inhalt(datei()), alt);
    EXPECT_EQ(inhalt(prog.filePath(QStringLiteral("ruradizo.BAK"))), alt);
    EXPECT_EQ(reste(), QStringList());

    // With room again, the next F12 saves the kept cards and ends.
    platzFrei(*l);
    tippen(l->fenster, {QStringLiteral("F12")});
    ASSERT_TRUE(endetMitNull(*l));
    const QList<QByteArray> zeilen = neueZeilen(inhalt(datei()));
    EXPECT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(haelt(zeilen, "Delta"));
    EXPECT_FALSE(QFile::exists(prog.filePath(QStringLiteral("ruradizo.BAK"))));
    EXPECT_EQ(reste(), QStringList());
}

TEST_F(LaeufeAmDesktop, ASignalWhileASavesBoxIsOpenAnswersForNobodyAndTheRunEndsWithItsCardsOnDisk)
{
    // The box a save shows when the signal comes, and how it was opened.
    enum class Box { Geaendert, Voll, Ueberschreiben };
    struct Fall {
        const char* name;
        Box box;
        const char* taste; // what the user pressed before the box came
        int signal;
        int anzahl; // signals sent one after the other
    } const faelle[] = {
        {"changed-file question after F12, SIGTERM", Box::Geaendert, "F12", SIGTERM, 1},
        {"changed-file question after Ctrl+S, SIGHUP", Box::Geaendert, "ctrl+s", SIGHUP, 1},
        {"changed-file question of the close box, SIGINT twice", Box::Geaendert, "alt+F4", SIGINT, 2},
        {"full-disk report after F12, SIGINT", Box::Voll, "F12", SIGINT, 1},
        {"full-disk report after Ctrl+S, SIGTERM twice", Box::Voll, "ctrl+s", SIGTERM, 2},
        {"full-disk report of the close box, SIGHUP", Box::Voll, "alt+F4", SIGHUP, 1},
        {"overwrite question of a new file, SIGTERM", Box::Ueberschreiben, "", SIGTERM, 1},
        {"overwrite question of a new file, SIGHUP twice", Box::Ueberschreiben, "", SIGHUP, 2},
    };
    const QByteArray anderer = plat::toAnsi(QStringLiteral("..Testdatei\r\nK\tVom anderen Lauf\r\n"));
    const QString bak = prog.filePath(QStringLiteral("ruradizo.BAK"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const QString& weg : {daneben(), bak})
            QFile::remove(weg);
        ASSERT_TRUE(testing_rz::ueberschreiben(datei(), alt));

        auto l = f.box == Box::Voll ? mitVollerPlatte() : starten();
        hauptfenster(*l);
        neueKarten(*l, QStringLiteral("Gamma"));

        QString box;
        switch (f.box) {
        case Box::Geaendert: {
            ASSERT_TRUE(testing_rz::ueberschreiben(datei(), anderer));
            tippen(l->fenster, {QString::fromLatin1(f.taste)});
            box = fensterAbwarten(*l, QStringLiteral("meldet ge"));
            ASSERT_FALSE(box.isEmpty()) << "no changed-file question";
            EXPECT_EQ(QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), box})), kFrage);
            break;
        }
        case Box::Voll:
            tippen(l->fenster, {QString::fromLatin1(f.taste)});
            box = fensterAbwarten(*l, QStringLiteral("^Fehler in Ruradizo$"));
            ASSERT_FALSE(box.isEmpty()) << "no report";
            // Room again meanwhile: only the answer decides where the cards go.
            platzFrei(*l);
            break;
        case Box::Ueberschreiben: {
            // "&Datei", "&Anlegen...", the name of a file that is there.
            tippen(l->fenster, {QStringLiteral("alt+d"), QStringLiteral("a")});
            const QString dialog = fensterAbwarten(*l, QStringLiteral("^Datei speichern unter$"));
            ASSERT_FALSE(dialog.isEmpty()) << "no file dialog";
            tippen(dialog, {}, QStringLiteral("ruradizo"));
            tippen(dialog, {QStringLiteral("Return")});
            box = fensterAbwarten(*l, QStringLiteral("^Datei speichern unter$"), dialog);
            ASSERT_FALSE(box.isEmpty()) << "no overwrite question";
            break;
        }
        }
        EXPECT_EQ(inhalt(datei()), f.box == Box::Geaendert ? anderer : alt) << "written before the answer";

        QElapsedTimer uhr;
        uhr.start();
        for (int i = 0; i < f.anzahl; ++i)
            ::kill(pid_t(l->pid()), f.signal);
        ASSERT_TRUE(endetMitNull(*l, 5000)) << "still running after 5 s";
        EXPECT_LT(uhr.elapsed(), 5000);

        switch (f.box) {
        case Box::Geaendert:
        case Box::Voll: {
            // The file stays as it was; every card of this run lies beside it.
            EXPECT_EQ(inhalt(datei()), f.box == Box::Geaendert ? anderer : alt);
            const QList<QByteArray> zeilen = neueZeilen(inhalt(daneben()));
            EXPECT_EQ(zeilen.size(), 2);
            EXPECT_TRUE(haelt(zeilen, "Gamma"));
            // The failed write's backup stays beside the old file.
            if (f.box == Box::Voll)
                EXPECT_EQ(inhalt(bak), alt);
            else
                EXPECT_FALSE(QFile::exists(bak));
            break;
        }
        case Box::Ueberschreiben: {
            // Nothing overwritten by the new-file command; the open file saved.
            const QList<QByteArray> zeilen = neueZeilen(inhalt(datei()));
            EXPECT_EQ(zeilen.size(), 2);
            EXPECT_TRUE(haelt(zeilen, "Gamma"));
            EXPECT_FALSE(QFile::exists(daneben()));
            EXPECT_FALSE(QFile::exists(bak));
            break;
        }
        }
        EXPECT_EQ(reste(), QStringList());
    }
}

namespace {

// The state letter of a process in /proc: 'T' once it stopped itself.
char zustand(qint64 pid)
{
    const QByteArray stat = inhalt(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype klammer = stat.lastIndexOf(')');
    return klammer >= 0 && klammer + 2 < stat.size() ? stat[klammer + 2] : '?';
}

QByteArray n(const QString& p)
{
    return QFile::encodeName(p);
}

} // namespace

TEST_F(LaeufeAmDesktop, ASaveKilledWhileWritingInPlaceIsTakenBackAtTheNextStartAndNothingIsLost)
{
    // A file with a second name (written by root), another user's file in a
    // group folder (written by 65534, a member of the folder's group): the
    // save is stopped half-way through its write in place and killed. The
    // next start (root, the careful administrator) puts the old file back
    // before it loads, says so, and its F12 saves on top of the whole file.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for the other users";
    constexpr gid_t kGruppe = 3000;
    struct Fall {
        const char* name;
        bool gruppe;
    } const faelle[] = {{"hard link", false}, {"group folder", true}};
    const QString journal = prog.filePath(QStringLiteral(".ruradizo.dat.rz-journal"));
    const QString zweiter = prog.filePath(QStringLiteral("Kunden.dat"));
    // Written elsewhere with bare line feeds: the save writes every line
    // anew (with CR LF), so a write stopped half-way leaves a mixture.
    QByteArray altLf = alt;
    altLf.replace("\r\n", "\n");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The settings files of the runs before: the saver makes its own.
        for (const char* weg : {"ruradizo.dat", "Kunden.dat", "Ruradizo.Ini", "ZivEroro.Ini"})
            QFile::remove(prog.filePath(QString::fromLatin1(weg)));
        ASSERT_TRUE(testing_rz::ueberschreiben(datei(), altLf));
        std::function<void()> alsSpeicherer;
        if (f.gruppe) {
            ASSERT_EQ(::chown(n(prog.path()).constData(), 0, kGruppe), 0);
            ASSERT_EQ(::chmod(n(prog.path()).constData(), 02775), 0);
            ASSERT_EQ(::chown(n(datei()).constData(), 2001, kGruppe), 0);
            ASSERT_EQ(::chmod(n(datei()).constData(), 0664), 0);
            alsSpeicherer = [] {
                const gid_t gruppen[] = {kGruppe};
                if (setgroups(1, gruppen) != 0 || setgid(testing_rz::kAndererBenutzer) != 0
                    || setuid(testing_rz::kAndererBenutzer) != 0)
                    _exit(99);
            };
        } else {
            ASSERT_EQ(::link(n(datei()).constData(), n(zweiter).constData()), 0);
        }
        const struct stat vorher = [&] {
            struct stat st {};
            ::lstat(n(datei()).constData(), &st);
            return st;
        }();

        if (f.gruppe)
            ASSERT_EQ(::chmod(n(programm).constData(), 0755), 0);
        // The run's own folders belong to the user it runs as.
        const auto eigeneOrdner = [&](Lauf& lauf) {
            if (!f.gruppe)
                return;
            for (const QString& o : {lauf.win.path(), lauf.laufzeit.path()}) {
                (void)::chown(n(o).constData(), testing_rz::kAndererBenutzer, testing_rz::kAndererBenutzer);
                for (const QString& e : QDir(o).entryList(QDir::Files))
                    (void)::chown(n(o + QLatin1Char('/') + e).constData(), testing_rz::kAndererBenutzer,
                                  testing_rz::kAndererBenutzer);
            }
        };
        auto l = starten(alsSpeicherer, nullptr, {QStringLiteral("RURADIZO_ANHALTEN_BEIM_SCHREIBEN=ruradizo.dat")},
                         eigeneOrdner);
        hauptfenster(*l);
        neueKarten(*l, QStringLiteral("Verloren"));
        tippen(l->fenster, {QStringLiteral("F12")});
        ASSERT_TRUE(warten([&] { return zustand(l->pid()) == 'T'; })) << "the write in place did not begin";
        const QByteArray halb = inhalt(datei());
        EXPECT_TRUE(halb.contains("\r\n") && halb.contains("\t\n")) << "not half the new and half the old";
        EXPECT_TRUE(inhalt(journal).endsWith(altLf));
        ::kill(pid_t(l->pid()), SIGKILL);
        ASSERT_TRUE(l->prozess->waitForFinished(10000));

        // The next start: told before its window shows, the file whole.
        auto naechster = starten({}, l);
        const QString hinweis = fensterAbwarten(*naechster, QStringLiteral("abgebrochenes Speichern"));
        ASSERT_FALSE(hinweis.isEmpty()) << "the next start did not tell";
        EXPECT_EQ(inhalt(datei()), altLf);
        EXPECT_FALSE(QFile::exists(journal));
        tippen(hinweis, {QStringLiteral("Return")});
        hauptfenster(*naechster);
        neueKarten(*naechster, QStringLiteral("Danach"));
        tippen(naechster->fenster, {QStringLiteral("F12")});
        ASSERT_TRUE(endetMitNull(*naechster));

        // Every card of the old file as it was, the new ones after them.
        const QByteArray jetzt = inhalt(datei());
        const QList<QByteArray> zeilen = neueZeilen(jetzt);
        EXPECT_EQ(zeilen.size(), 2);
        EXPECT_TRUE(haelt(zeilen, "Danach"));
        EXPECT_FALSE(haelt(zeilen, "Verloren"));
        struct stat nachher {};
        ::lstat(n(datei()).constData(), &nachher);
        // Root gives a new file the owner; the second name needs the same one.
        if (!f.gruppe)
            EXPECT_EQ(nachher.st_ino, vorher.st_ino);
        EXPECT_EQ(nachher.st_uid, vorher.st_uid);
        EXPECT_EQ(nachher.st_gid, vorher.st_gid);
        EXPECT_EQ(nachher.st_mode, vorher.st_mode);
        if (!f.gruppe)
            EXPECT_EQ(inhalt(zweiter), jetzt);
        EXPECT_FALSE(QFile::exists(journal));
        EXPECT_FALSE(QFile::exists(prog.filePath(QStringLiteral("ruradizo.BAK"))));
        EXPECT_EQ(reste(), QStringList());
    }
}

TEST_F(LaeufeAmDesktop, AfterASignalEndedAFailedSaveTheNextStartSaysWhereTheCardsAre)
{
    Lauf* l = nullptr;
    ASSERT_FALSE(speichernAufVollerPlatte(l, QStringLiteral("Delta")).isEmpty());
    platzFrei(*l);
    ::kill(pid_t(l->pid()), SIGTERM);
    ASSERT_TRUE(endetMitNull(*l, 5000));
    const QByteArray gespeichert = inhalt(daneben());
    EXPECT_EQ(neueZeilen(gespeichert).size(), 2);

    auto naechster = starten({}, l);
    const QString hinweis = fensterAbwarten(*naechster, QStringLiteral("meldet Speicherproblem"));
    ASSERT_FALSE(hinweis.isEmpty()) << "the next start did not tell";
    tippen(hinweis, {QStringLiteral("Return")});
    hauptfenster(*naechster);
    tippen(naechster->fenster, {QStringLiteral("F12")});
    ASSERT_TRUE(endetMitNull(*naechster));
    EXPECT_EQ(inhalt(datei()), alt);
    EXPECT_EQ(inhalt(daneben()), gespeichert);
    // Told once.
    EXPECT_FALSE(inhalt(naechster->ini()).contains("_Daneben=ruradizo_Kopie.dat"));
}

TEST_F(LaeufeAmDesktop, ASignalWhileTheMetersReminderIsOpenEndsTheRunAndBooksNothing)
{
    // The reminder on, a charge shown, the meter's end asked for: its
    // question is open when the signal comes. Alone, the meter ends; opened
    // from the address book, the address book saves the edit and ends.
    struct Fall {
        const char* name;
        bool alleine;
        int signal;
    } const faelle[] = {
        {"meter alone, SIGTERM", true, SIGTERM},
        {"meter alone, SIGHUP", true, SIGHUP},
        {"meter from the address book, SIGINT", false, SIGINT},
        {"meter from the address book, SIGTERM", false, SIGTERM},
    };
    const QString quandel = testing_rz::programmKopieren(QStringLiteral("quandel"), prog.path());
    ASSERT_FALSE(quandel.isEmpty());
    const QString register_ = prog.filePath(QStringLiteral("ZezeRera.ini"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(testing_rz::ueberschreiben(datei(), alt));
        ASSERT_TRUE(testing_rz::ueberschreiben(register_, "[TeleGeb\xfchr]\r\nRegMemo=1\r\nReg0=1234\r\n[Allgemein]\r\nKonvertiert1=1\r\n"));
        Lauf* l = f.alleine ? starten({}, nullptr, {}, {}, quandel, {QStringLiteral("start")}) : starten();
        QString meter;
        if (f.alleine) {
            meter = fensterAbwarten(*l, QStringLiteral("^Telefon-Geb"));
            ASSERT_FALSE(meter.isEmpty()) << l->prozess->readAllStandardError().toStdString();
            // The stopwatch's first ticks put the first unit's charge up.
            QThread::msleep(1500);
        } else {
            hauptfenster(*l);
            neueKarten(*l, QStringLiteral("Epsilon"));
            tippen(l->fenster, {QStringLiteral("ctrl+g")});
            meter = fensterAbwarten(*l, QStringLiteral("^Telefon-Geb"));
            ASSERT_FALSE(meter.isEmpty());
            // Five minutes typed into the minutes field, clicked where it is.
            tippen(meter, {});
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meter, QStringLiteral("96"),
                     QStringLiteral("239"), QStringLiteral("click"), QStringLiteral("1")});
            tippen(meter, {}, QStringLiteral("5"));
        }
        const QByteArray registerVorher = inhalt(register_);
        tippen(meter, {QStringLiteral("F12")});
        const QString frage = fensterAbwarten(*l, QStringLiteral("^Kosten speichern\\?$"));
        ASSERT_FALSE(frage.isEmpty()) << "no reminder";

        QElapsedTimer uhr;
        uhr.start();
        ::kill(pid_t(l->pid()), f.signal);
        ASSERT_TRUE(endetMitNull(*l, 5000)) << "still running after 5 s";
        EXPECT_LT(uhr.elapsed(), 5000);
        // No register booked; the reminder flag as it was.
        EXPECT_EQ(inhalt(register_), registerVorher);
        if (!f.alleine) {
            const QList<QByteArray> zeilen = neueZeilen(inhalt(datei()));
            EXPECT_EQ(zeilen.size(), 2);
            EXPECT_TRUE(haelt(zeilen, "Epsilon"));
        } else {
            EXPECT_EQ(inhalt(datei()), alt);
        }
    }
}

TEST_F(LaeufeAmDesktop, ASignalWhileTheDiskStaysFullKeepsTheRunWithItsCardsAndShowsTheReport)
{
    // Neither the file nor a file beside it can take the cards: ending would
    // lose them, so the run stays, says so on the error output and on the
    // screen in the error report, and shows its boxes again to whoever is
    // there. The signal comes while F12's report is open.
    Lauf* l = nullptr;
    const QString erster = speichernAufVollerPlatte(l, QStringLiteral("Zeta"));
    ASSERT_FALSE(erster.isEmpty());
    ::kill(pid_t(l->pid()), SIGTERM);

    QByteArray fehlerAusgabe;
    ASSERT_TRUE(warten([&] {
        l->prozess->waitForReadyRead(50);
        fehlerAusgabe += l->prozess->readAllStandardError();
        return fehlerAusgabe.contains("konnte nicht gespeichert werden, auch nicht daneben") || !laeuft(*l);
    }));
    ASSERT_TRUE(laeuft(*l)) << "the run ended and lost its cards";
    const QString bericht = fensterAbwarten(*l, QStringLiteral("^Fehler in Ruradizo$"), erster);
    ASSERT_FALSE(bericht.isEmpty()) << "the failed end is not shown";
    EXPECT_EQ(inhalt(datei()), alt);
    EXPECT_FALSE(QFile::exists(daneben()));
    EXPECT_EQ(reste(), QStringList());

    // A second signal while the report is open closes it unanswered; the
    // disk is still full, so the run stays and the report comes again.
    ::kill(pid_t(l->pid()), SIGTERM);
    const QString wieder = fensterAbwarten(*l, QStringLiteral("^Fehler in Ruradizo$"), bericht);
    ASSERT_FALSE(wieder.isEmpty()) << (laeuft(*l) ? "no report after the second signal" : "the run ended");
    ASSERT_TRUE(berichtMitEscapeZu(*l, wieder));
    EXPECT_TRUE(laeuft(*l));
    EXPECT_EQ(inhalt(datei()), alt);

    // Someone is there: F12 on the still full disk shows the report.
    tippen(l->fenster, {QStringLiteral("F12")});
    const QString f12 = fensterAbwarten(*l, QStringLiteral("^Fehler in Ruradizo$"));
    ASSERT_FALSE(f12.isEmpty()) << "no report after the failed end";
    ASSERT_TRUE(berichtMitEscapeZu(*l, f12));

    // With room, the report of another signal's end takes Wiederholen: the
    // cards go into the file itself and the run ends.
    ::kill(pid_t(l->pid()), SIGTERM);
    const QString dritter = fensterAbwarten(*l, QStringLiteral("^Fehler in Ruradizo$"));
    ASSERT_FALSE(dritter.isEmpty());
    platzFrei(*l);
    tippen(dritter, {QStringLiteral("alt+w")});
    ASSERT_TRUE(endetMitNull(*l));
    const QList<QByteArray> zeilen = neueZeilen(inhalt(datei()));
    EXPECT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(haelt(zeilen, "Zeta"));
    EXPECT_FALSE(QFile::exists(daneben()));
    EXPECT_EQ(reste(), QStringList());
}

TEST_F(LaeufeAmDesktop, ALinkPlantedAtTheNameBesideWhileTheQuestionIsOpenIsPassedOver)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for the other user";
    // The saver's own file, in a folder only it may enter.
    QTemporaryDir privat;
    ASSERT_TRUE(privat.isValid());
    const QString bashrc = privat.filePath(QStringLiteral(".bashrc"));
    const QByteArray geheim = "alias ll='ls -l'\nexport GEHEIM=1\n";
    ASSERT_TRUE(testing_rz::ueberschreiben(bashrc, geheim));
    testing_rz::fuerAlleOeffnen(prog.path());

    auto a = starten();
    hauptfenster(*a);
    auto b = starten();
    hauptfenster(*b);
    neueKarten(*a, QStringLiteral("Alpha"));
    tippen(a->fenster, {QStringLiteral("F12")});
    ASSERT_TRUE(endetMitNull(*a));
    const QByteArray vonA = inhalt(datei());

    neueKarten(*b, QStringLiteral("Beta"));
    tippen(b->fenster, {QStringLiteral("F12")});
    const QString frage = fensterAbwarten(*b, QStringLiteral("meldet ge"));
    ASSERT_FALSE(frage.isEmpty());
    // Another user of the folder plants the proposed name, a link to the
    // saver's file, while the question shows.
    const int geplant = testing_rz::alsAndererBenutzer(
        [&] { return ::symlink(n(bashrc).constData(), n(daneben()).constData()) == 0 ? 0 : 1; });
    ASSERT_EQ(geplant, 0);
    tippen(frage, {QStringLiteral("Return")});
    const QString bescheid = fensterAbwarten(*b, QStringLiteral("meldet ge"), frage);
    ASSERT_FALSE(bescheid.isEmpty());
    tippen(bescheid, {QStringLiteral("Return")});
    ASSERT_TRUE(endetMitNull(*b));

    // The link and what it leads to are as they were, copied nowhere.
    EXPECT_EQ(QFile::symLinkTarget(daneben()), bashrc);
    EXPECT_EQ(inhalt(bashrc), geheim);
    for (const QString& name : QDir(prog.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString p = prog.filePath(name);
        if (!QFileInfo(p).isSymLink())
            EXPECT_FALSE(inhalt(p).contains("GEHEIM")) << name.toStdString();
    }
    // B's cards under the next free name; A's file as A left it.
    const QList<QByteArray> zeilenB = neueZeilen(inhalt(prog.filePath(QStringLiteral("ruradizo_Kopie2.dat"))));
    EXPECT_EQ(zeilenB.size(), 2);
    EXPECT_TRUE(haelt(zeilenB, "Beta"));
    EXPECT_EQ(inhalt(datei()), vonA);
    EXPECT_EQ(QDir(prog.path()).entryList({QStringLiteral("*.BAK")}, QDir::Files | QDir::System), QStringList());
    EXPECT_EQ(reste(), QStringList());
}

TEST_F(LaeufeAmDesktop, ThreeRunsThatSaveBesideAtOnceGetThreeNames)
{
    // Three runs with edits; another program replaces the file; the session
    // ends for all three at once: nobody can be asked, each saves beside.
    const char* namen[] = {"Eins", "Zwei", "Drei"};
    std::vector<Lauf*> laeufe3;
    for (const char* name : namen) {
        Lauf* l = starten();
        hauptfenster(*l);
        neueKarten(*l, QString::fromLatin1(name));
        laeufe3.push_back(l);
    }
    const QByteArray anderer = plat::toAnsi(QStringLiteral("..Testdatei\r\nK\tVom anderen Programm\r\n"));
    ASSERT_TRUE(testing_rz::ueberschreiben(datei(), anderer));
    for (Lauf* l : laeufe3)
        ::kill(pid_t(l->pid()), SIGTERM);
    for (Lauf* l : laeufe3)
        ASSERT_TRUE(endetMitNull(*l));

    EXPECT_EQ(inhalt(datei()), anderer);
    QStringList gefunden;
    for (const QString& datei : {QStringLiteral("ruradizo_Kopie.dat"), QStringLiteral("ruradizo_Kopie2.dat"),
                                 QStringLiteral("ruradizo_Kopie3.dat")}) {
        const QList<QByteArray> zeilen = neueZeilen(inhalt(prog.filePath(datei)));
        EXPECT_EQ(zeilen.size(), 2) << datei.toStdString();
        for (const char* name : namen)
            if (haelt(zeilen, name))
                gefunden << QString::fromLatin1(name);
    }
    gefunden.sort();
    EXPECT_EQ(gefunden, QStringList({QStringLiteral("Drei"), QStringLiteral("Eins"), QStringLiteral("Zwei")}));
    EXPECT_FALSE(QFile::exists(prog.filePath(QStringLiteral("ruradizo_Kopie4.dat"))));
    EXPECT_EQ(reste(), QStringList());
}

TEST_F(LaeufeAmDesktop, ASignalWhileALoadsQuestionIsOpenEndsTheRunAndChangesNoByte)
{
    // The two boxes a start can show before its window: the question whether
    // a file without a byte order mark is UTF-8, and the note that a killed
    // save was taken back. A signal answers each for nobody there: the file
    // keeps every byte, nothing is put beside it, and the run ends.
    const QString journal = prog.filePath(QStringLiteral(".ruradizo.dat.rz-journal"));
    const QString zweiter = prog.filePath(QStringLiteral("Kunden.dat"));
    const QByteArray utf8 = "..Testdatei\r\nR\tCaf\xc3\xa9 M\xc3\xbcller\tHans\r\n";
    QByteArray altLf = alt;
    altLf.replace("\r\n", "\n");
    struct Fall {
        const char* name;
        int signal;
        bool abgebrochen; // else the UTF-8 question
    } const faelle[] = {
        {"UTF-8 question, SIGTERM", SIGTERM, false},
        {"UTF-8 question, SIGINT", SIGINT, false},
        {"killed save taken back, SIGHUP", SIGHUP, true},
        {"killed save taken back, SIGTERM", SIGTERM, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(zweiter);
        QByteArray soll = utf8;
        QString titel = QStringLiteral("Zeichensatz");
        Lauf* vorlauf = nullptr;
        if (f.abgebrochen) {
            // A save with a second name stopped half-way and killed.
            ASSERT_TRUE(testing_rz::ueberschreiben(datei(), altLf));
            ASSERT_EQ(::link(n(datei()).constData(), n(zweiter).constData()), 0);
            vorlauf = starten({}, nullptr, {QStringLiteral("RURADIZO_ANHALTEN_BEIM_SCHREIBEN=ruradizo.dat")});
            hauptfenster(*vorlauf);
            neueKarten(*vorlauf, QStringLiteral("Verloren"));
            tippen(vorlauf->fenster, {QStringLiteral("F12")});
            ASSERT_TRUE(warten([&] { return zustand(vorlauf->pid()) == 'T'; })) << "the write in place did not begin";
            ::kill(pid_t(vorlauf->pid()), SIGKILL);
            ASSERT_TRUE(vorlauf->prozess->waitForFinished(10000));
            soll = altLf;
            titel = QStringLiteral("abgebrochenes Speichern");
        } else {
            ASSERT_TRUE(testing_rz::ueberschreiben(datei(), utf8));
        }
        auto l = starten({}, vorlauf);
        ASSERT_FALSE(fensterAbwarten(*l, titel).isEmpty()) << "the box did not show";
        QElapsedTimer uhr;
        uhr.start();
        ::kill(pid_t(l->pid()), f.signal);
        ASSERT_TRUE(endetMitNull(*l, 5000)) << "still running after 5 s";
        EXPECT_LT(uhr.elapsed(), 5000);
        EXPECT_EQ(inhalt(datei()), soll);
        if (f.abgebrochen)
            EXPECT_EQ(inhalt(zweiter), soll);
        EXPECT_FALSE(QFile::exists(journal));
        EXPECT_FALSE(QFile::exists(daneben()));
        EXPECT_EQ(reste(), QStringList());
    }
}

TEST_F(LaeufeAmDesktop, ASignalWhileASaveWaitsForAnotherRunsWriteEndsTheRunAtOnce)
{
    // Another run holds its journal beside the file (its write in place
    // runs): a save waits for it, but a SIGTERM during the wait ends the run
    // within five seconds, with the cards where the answers for nobody there
    // put them: beside the file, which stays as it is.
    const QString journal = prog.filePath(QStringLiteral(".ruradizo.dat.rz-journal"));
    auto l = starten();
    hauptfenster(*l);
    neueKarten(*l, QStringLiteral("Warten"));
    ASSERT_TRUE(testing_rz::ueberschreiben(journal, "RZJ1 0 0 0 x 0 y\n"));
    const int gehalten = ::open(n(journal).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(gehalten, 0);
    ASSERT_EQ(::flock(gehalten, LOCK_EX), 0);
    const auto freigeben = qScopeGuard([&] {
        ::close(gehalten);
        QFile::remove(journal);
    });
    tippen(l->fenster, {QStringLiteral("F12")});
    // The save waits: it holds the journal open while the lock is taken.
    ASSERT_TRUE(warten([&] { return testing_rz::haeltOffen(l->pid(), journal) || !laeuft(*l); }));
    ASSERT_TRUE(laeuft(*l)) << "the save did not wait for the other run";
    QElapsedTimer uhr;
    uhr.start();
    ::kill(pid_t(l->pid()), SIGTERM);
    // Waited for longer than the wait for the journal could last, so that
    // the time is measured, not cut off.
    ASSERT_TRUE(endetMitNull(*l, 20000)) << "still running 20 s after the signal";
    EXPECT_LT(uhr.elapsed(), 5000) << "the signal did not end the wait for the other run";
    EXPECT_EQ(inhalt(datei()), alt);
    const QList<QByteArray> zeilen = neueZeilen(inhalt(daneben()));
    EXPECT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(haelt(zeilen, "Warten"));
    EXPECT_EQ(reste(), QStringList());
}
