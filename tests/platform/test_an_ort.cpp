// A write in place (a file with a hard link, another user's file in a group
// folder) killed half-way, and another user who changes the names in the
// folder while a save runs: the next open puts the old content back whole,
// and nothing is ever written through a name that was swapped.
#include "platform/error.h"
#include "platform/dateien/dateien.h"
#include "platform/printer.h"
#include "platform/startwerte.h"
#include "support/grenzen.h"
#include "support/pdftext.h"
#include "support/umgebung.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <thread>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plat;

namespace {

constexpr uid_t kEigentuemer = 2001;  // owns the file in the group folder
constexpr gid_t kGruppe = 3000;       // the group of the folder and the file
constexpr uid_t kSpeicherer = testing_rz::kAndererBenutzer;

QByteArray n(const QString& p)
{
    return QFile::encodeName(p);
}

struct stat lstatVon(const QString& p)
{
    struct stat st {};
    ::lstat(n(p).constData(), &st);
    return st;
}

QByteArray karten(int anzahl, char zeichen)
{
    QByteArray b = "..Kunden\r\n";
    for (int i = 0; i < anzahl; ++i)
        b += QByteArray("K\t") + QByteArray(60, zeichen) + '\t' + QByteArray::number(i) + "\t\r\n";
    return b;
}

template <class Schritt>
RtError fehler(Schritt&& schritt)
{
    try {
        schritt();
    } catch (const RtError& e) {
        return e;
    }
    return RtError(0);
}

// Who writes in the test's cases: root, the saver of the group folder
// (uid 65534 in the folder's group), or the owner of the group folder's
// file (2001, in the group too).
enum class Wer { Root, Gruppe, Eigentuemer };

// A child that becomes that user (with the umask most users have), runs the
// step and ends with its result.
pid_t kindStarten(Wer wer, const std::function<int()>& schritt)
{
    const pid_t kind = fork();
    if (kind == 0) {
        alarm(60); // never outlives the test
        const gid_t gruppen[] = {kGruppe};
        const uid_t uid = wer == Wer::Eigentuemer ? kEigentuemer : kSpeicherer;
        const gid_t gid = wer == Wer::Eigentuemer ? kGruppe : kSpeicherer;
        if (wer != Wer::Root && (setgroups(1, gruppen) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            _exit(99);
        ::umask(022);
        int e = 98;
        try {
            e = schritt();
        } catch (...) {
        }
        _exit(e);
    }
    return kind;
}

// A child that becomes that user and stops itself half-way through its
// write in place of the content over the address file at pfad.
pid_t halbGeschrieben(Wer wer, const QString& pfad, const QByteArray& inhalt)
{
    return kindStarten(wer, [&] {
        setSchreibStoerung(SchreibStoerung::Anhalten, QStringLiteral("ruradizo.dat"));
        dateiSchreiben(pfad, inhalt);
        return 0;
    });
}

// Waits until the child stopped itself (SIGSTOP); false when it ended.
bool angehalten(pid_t kind)
{
    int status = 0;
    return waitpid(kind, &status, WUNTRACED) == kind && WIFSTOPPED(status);
}

int endeVon(pid_t kind)
{
    int status = 0;
    if (waitpid(kind, &status, 0) != kind)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Writers (root) that each put one content under the first free name,
// all let go at the same moment.
void gleichzeitigNeuSchreiben(const std::function<QString(int)>& name, const QList<QByteArray>& inhalte)
{
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> kinder;
    for (const QByteArray& inhalt : inhalte)
        kinder.push_back(kindStarten(Wer::Root, [&] {
            ::close(start[1]);
            char b;
            (void)::read(start[0], &b, 1);
            neueDateiSchreiben(name, inhalt);
            return 0;
        }));
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t k : kinder)
        EXPECT_EQ(endeVon(k), 0);
}

// A failure as a child tells it through a pipe: "<number> <text>".
void berichten(int rohr, const RtError& e)
{
    const QByteArray text = QString(QString::number(e.nummer()) + QLatin1Char(' ') + e.text()).toUtf8();
    (void)::write(rohr, text.constData(), size_t(text.size()));
}

// What came through the pipe until its writers closed it.
QString rohrLesen(int rohr)
{
    QByteArray gelesen;
    char puffer[4096];
    for (ssize_t l; (l = ::read(rohr, puffer, sizeof puffer)) > 0;)
        gelesen.append(puffer, qsizetype(l));
    ::close(rohr);
    return QString::fromUtf8(gelesen);
}

// The step's failure as "<number> <text>" through a pipe, from a child that
// is that user; "0 " when it did not fail.
QString alsBenutzerVersuchen(Wer wer, const std::function<void()>& schritt)
{
    int rohr[2];
    if (pipe(rohr) != 0)
        return QStringLiteral("pipe");
    const pid_t kind = kindStarten(wer, [&] {
        ::close(rohr[0]);
        RtError e(0);
        try {
            schritt();
        } catch (const RtError& f) {
            e = f;
        }
        berichten(rohr[1], e);
        return 0;
    });
    ::close(rohr[1]);
    const QString gelesen = rohrLesen(rohr[0]);
    const int ende = endeVon(kind);
    return ende == 0 ? gelesen : QStringLiteral("child ended with %1").arg(ende);
}

class AnOrt : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root for the other users";
    }
    void TearDown() override
    {
        setSchreibStoerung(SchreibStoerung::Keine);
        Umgebung::TearDown();
    }
    QString datei() const { return prog(QStringLiteral("ruradizo.dat")); }
    QString journal() const { return prog(QStringLiteral(".ruradizo.dat.rz-journal")); }
    QStringList dateien() const
    {
        return QDir(prog(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QStringList reste() const
    {
        return QDir(prog(QString())).entryList({QStringLiteral(".*.rz-*")}, QDir::Files | QDir::Hidden | QDir::System);
    }
    void leeren() const
    {
        for (const QString& d : dateien())
            QFile::remove(prog(d));
    }
    // The program folder as a group folder without the sticky bit.
    void gruppenOrdner() const
    {
        ASSERT_EQ(::chown(n(prog(QString())).constData(), 0, kGruppe), 0);
        ASSERT_EQ(::chmod(n(prog(QString())).constData(), 02775), 0);
    }

    // The file as the case has it: with a second name, or another user's
    // in a group folder (root:3000 2775, file 2001:3000 664).
    void anlegen(Wer wer, const QByteArray& inhalt)
    {
        schreiben(datei(), inhalt);
        if (wer == Wer::Root) {
            ASSERT_EQ(::link(n(datei()).constData(), n(prog(QStringLiteral("Kunden.dat"))).constData()), 0);
            return;
        }
        gruppenOrdner();
        ASSERT_EQ(::chown(n(datei()).constData(), kEigentuemer, kGruppe), 0);
        ASSERT_EQ(::chmod(n(datei()).constData(), 0664), 0);
    }
};

} // namespace

TEST_F(AnOrt, AWriteInPlaceKilledHalfWayIsTakenBackWholeAtTheNextOpen)
{
    struct Fall {
        const char* name;
        Wer wer;
    } const faelle[] = {{"hard link", Wer::Root}, {"group folder", Wer::Gruppe}};
    const QByteArray alt = karten(4000, 'a');
    const QByteArray neu = karten(3000, 'n');
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        anlegen(f.wer, alt);
        const struct stat vorher = lstatVon(datei());
        const pid_t kind = halbGeschrieben(f.wer, datei(), neu);
        ASSERT_TRUE(angehalten(kind)) << "the write in place did not begin";
        // Half-way: the start of the new content, the rest of the old one;
        // the journal holds the old content whole.
        const QByteArray halb = lesen(datei());
        EXPECT_NE(halb, alt);
        EXPECT_NE(halb, neu);
        EXPECT_TRUE(halb.startsWith(neu.left(neu.size() / 2)));
        EXPECT_TRUE(lesen(journal()).endsWith(alt));
        ::kill(kind, SIGKILL);
        EXPECT_EQ(endeVon(kind), 100 + SIGKILL);

        // The next open (here as root, the careful administrator).
        EXPECT_EQ(abgebrochenesSchreibenZuruecknehmen(datei()), Zuruecknahme::Zurueckgenommen);
        EXPECT_EQ(lesen(datei()), alt);
        const struct stat nachher = lstatVon(datei());
        EXPECT_EQ(nachher.st_ino, vorher.st_ino);
        EXPECT_EQ(nachher.st_uid, vorher.st_uid);
        EXPECT_EQ(nachher.st_gid, vorher.st_gid);
        EXPECT_EQ(nachher.st_mode, vorher.st_mode);
        if (f.wer == Wer::Root)
            EXPECT_EQ(lesen(prog(QStringLiteral("Kunden.dat"))), alt);
        EXPECT_FALSE(QFile::exists(journal()));
        EXPECT_EQ(abgebrochenesSchreibenZuruecknehmen(datei()), Zuruecknahme::Keine);
        // The next write goes through and leaves nothing beside the file.
        EXPECT_EQ(endeVon(kindStarten(f.wer, [&] {
                      dateiSchreiben(datei(), neu);
                      return 0;
                  })),
                  0);
        EXPECT_EQ(lesen(datei()), neu);
        EXPECT_EQ(dateien(), f.wer == Wer::Root ? QStringList({QStringLiteral("Kunden.dat"), QStringLiteral("ruradizo.dat")})
                                                : QStringList({QStringLiteral("ruradizo.dat")}));
    }
}

TEST_F(AnOrt, AJournalIsEndedByWhatTheFileHoldsAndOnlyOneOfSomeoneWhoMayWriteItCounts)
{
    // Journals as a killed write leaves them, taken from a real write that
    // was stopped: the file then holds the old content (killed before the
    // first byte), the complete new one (killed before the journal went),
    // or the journal was planted by a user who may not write the file, or
    // belongs to a file no longer at the name.
    const QByteArray alt = karten(500, 'a');
    const QByteArray neu = karten(700, 'n');
    struct Fall {
        const char* name;
        QByteArray dateiDann;      // what the file holds when the journal is found
        uid_t journalVon;          // owner of the journal
        bool andereDatei;          // another file was put at the name
        Zuruecknahme erwartet;     // Keine: refused
        QByteArray dateiDanach;
    };
    const Fall faelle[] = {
        {"before the first byte", alt, 0, false, Zuruecknahme::Unberuehrt, alt},
        {"after the last byte", neu, 0, false, Zuruecknahme::Vollendet, neu},
        {"planted by another user", karten(10, 'x'), 4711, false, Zuruecknahme::Keine, karten(10, 'x')},
        {"another file at the name", karten(10, 'y'), 0, true, Zuruecknahme::Keine, karten(10, 'y')},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        anlegen(Wer::Root, alt);
        const pid_t kind = halbGeschrieben(Wer::Root, datei(), neu);
        ASSERT_TRUE(angehalten(kind));
        const QByteArray journalInhalt = lesen(journal());
        ::kill(kind, SIGKILL);
        endeVon(kind);
        if (f.andereDatei) {
            QFile::remove(datei());
            schreiben(datei(), f.dateiDann);
        } else {
            QFile d(datei());
            ASSERT_TRUE(d.open(QIODevice::ReadWrite));
            d.resize(0);
            d.write(f.dateiDann);
        }
        QFile::remove(journal());
        schreiben(journal(), journalInhalt);
        ASSERT_EQ(::chown(n(journal()).constData(), f.journalVon, f.journalVon), 0);
        // A file that only its owner may write.
        ASSERT_EQ(::chmod(n(datei()).constData(), 0644), 0);

        if (f.erwartet == Zuruecknahme::Keine) {
            const RtError e = fehler([&] { abgebrochenesSchreibenZuruecknehmen(datei()); });
            EXPECT_EQ(e.nummer(), 75);
            EXPECT_TRUE(e.text().contains(QStringLiteral("nicht zurückgeschrieben"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(journal())) << e.text().toStdString();
            EXPECT_TRUE(QFile::exists(journal())) << "the journal went though nothing was put back";
            if (!f.andereDatei) {
                // A write is refused too, as long as the journal is there.
                EXPECT_EQ(fehler([&] { dateiSchreiben(datei(), neu); }).nummer(), 75);
            } else {
                // A write keeps the journal's old content in a file of its
                // own beside the file now at the name, tells so, and then
                // writes.
                skript.meldung(vbOK);
                dateiSchreiben(datei(), f.dateiDanach);
                const QString kopie = prog(QStringLiteral("ruradizo_Kopie.dat"));
                ASSERT_EQ(skript.gezeigt().size(), 1u);
                EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("liegt jetzt in »") + kopie))
                    << skript.gezeigt()[0].text.toStdString();
                EXPECT_EQ(lesen(kopie), alt);
                EXPECT_FALSE(QFile::exists(journal()));
                skript.leeren();
            }
        } else {
            EXPECT_EQ(abgebrochenesSchreibenZuruecknehmen(datei()), f.erwartet);
            EXPECT_FALSE(QFile::exists(journal()));
        }
        EXPECT_EQ(lesen(datei()), f.dateiDanach);
    }
}

TEST_F(AnOrt, InPlaceWritesKilledAtAnyMomentAreAlwaysTheOldOrTheNewFileAfterTheNextOpen)
{
    const QString p = datei();
    const QByteArray a = karten(30000, 'a');
    const QByteArray b = karten(25000, 'b');
    anlegen(Wer::Root, a);
    for (int runde = 0; runde < 25; ++runde) {
        const pid_t kind = kindStarten(Wer::Root, [&] {
            for (int i = 0;; ++i)
                dateiSchreiben(p, i % 2 ? a : b);
            return 0;
        });
        usleep(useconds_t(QRandomGenerator::global()->bounded(2000, 40000)));
        ::kill(kind, SIGKILL);
        ASSERT_EQ(endeVon(kind), 100 + SIGKILL) << "the writer failed by itself";
        abgebrochenesSchreibenZuruecknehmen(p);
        const QByteArray jetzt = lesen(p);
        ASSERT_TRUE(jetzt == a || jetzt == b) << "round " << runde << ": " << jetzt.size() << " bytes";
        EXPECT_EQ(lesen(prog(QStringLiteral("Kunden.dat"))), jetzt);
    }
}

TEST_F(AnOrt, ALinkRenamedOverTheFileBetweenCheckAndWriteIsNeverWrittenThrough)
{
    // The saver (65534) writes another user's file in a group folder; the
    // file's owner renames a link to the saver's own file over the name
    // after the check, before the write opens it. Also a regular file of
    // the owner's put there instead: one the saver may not write, and one
    // it may (only the check of device and inode stops that one).
    const QString privat = prog(QStringLiteral("privat"));
    QDir().mkpath(privat);
    const QString bashrc = privat + QStringLiteral("/.bashrc");
    enum class Tausch { Verweis, Datei, BeschreibbareDatei };
    for (const Tausch tausch : {Tausch::Verweis, Tausch::Datei, Tausch::BeschreibbareDatei}) {
        const bool verweis = tausch == Tausch::Verweis;
        SCOPED_TRACE(int(tausch));
        leeren();
        const QByteArray alt = karten(50, 'a');
        anlegen(Wer::Gruppe, alt);
        ASSERT_EQ(::chown(n(privat).constData(), kSpeicherer, kSpeicherer), 0);
        ASSERT_EQ(::chmod(n(privat).constData(), 0711), 0);
        schreiben(bashrc, "alias ll='ls -l'\n");
        ASSERT_EQ(::chown(n(bashrc).constData(), kSpeicherer, kSpeicherer), 0);
        ASSERT_EQ(::chmod(n(bashrc).constData(), 0644), 0);
        const QString vorbereitet = prog(QStringLiteral("vorbereitet"));

        int gelesen[2];
        ASSERT_EQ(pipe(gelesen), 0);
        const pid_t speicherer = kindStarten(Wer::Gruppe, [&] {
            setSchreibStoerung(SchreibStoerung::AnhaltenVorDemOeffnen, QStringLiteral("ruradizo.dat"));
            berichten(gelesen[1], fehler([&] { dateiSchreiben(datei(), karten(60, 'n')); }));
            return 0;
        });
        ASSERT_TRUE(angehalten(speicherer)) << "the write did not come to its open";
        // The owner, a real other process of that user.
        ASSERT_EQ(endeVon(kindStarten(Wer::Eigentuemer,
                                      [&] {
                                          const mode_t rechte = tausch == Tausch::BeschreibbareDatei ? 0664 : 0644;
                                          const int ok
                                              = verweis ? ::symlink(n(bashrc).constData(), n(vorbereitet).constData())
                                                        : (::close(::open(n(vorbereitet).constData(),
                                                                          O_CREAT | O_WRONLY, rechte)),
                                                           ::chmod(n(vorbereitet).constData(), rechte));
                                          return ok == 0 && ::rename(n(vorbereitet).constData(),
                                                                     n(datei()).constData()) == 0
                                                     ? 0
                                                     : 1;
                                      })),
                  0);
        ::kill(speicherer, SIGCONT);
        EXPECT_EQ(endeVon(speicherer), 0);
        ::close(gelesen[1]);
        const QString bericht = rohrLesen(gelesen[0]);
        EXPECT_TRUE(bericht.startsWith(QStringLiteral("75 Die Datei ist während des Speicherns gegen etwas anderes "
                                                      "ausgetauscht worden; es wurde nichts geschrieben")))
            << bericht.toStdString();
        EXPECT_EQ(lesen(bashrc), QByteArray("alias ll='ls -l'\n"));
        EXPECT_EQ(lstatVon(bashrc).st_uid, kSpeicherer);
        // Not copied anywhere either: nothing in the folder holds it, and
        // nothing of the save stays.
        for (const QString& d : dateien())
            if (S_ISREG(lstatVon(prog(d)).st_mode))
                EXPECT_FALSE(lesen(prog(d)).contains("alias ll")) << d.toStdString();
        EXPECT_EQ(dateien(), QStringList({QStringLiteral("ruradizo.dat")}));
        if (verweis)
            EXPECT_EQ(QFile::symLinkTarget(datei()), bashrc);
        else
            EXPECT_EQ(lesen(datei()), QByteArray()) << "the file put at the name was written";
    }
}

TEST_F(AnOrt, ANewFileTakesTheFirstNameThatIsFreeWhenItIsWrittenAndNeverALink)
{
    // Names taken by a file, by a link (to a file elsewhere, to nothing),
    // and in another letter case: all passed over.
    const QString woanders = prog(QStringLiteral("woanders.txt"));
    schreiben(woanders, "bleibt");
    schreiben(prog(QStringLiteral("a_Kopie.dat")), "erste");
    ASSERT_EQ(::symlink(n(woanders).constData(), n(prog(QStringLiteral("a_Kopie2.dat"))).constData()), 0);
    ASSERT_EQ(::symlink("/nirgends/da", n(prog(QStringLiteral("a_Kopie3.dat"))).constData()), 0);
    schreiben(prog(QStringLiteral("A_KOPIE4.DAT")), "vierte");
    const auto name = [&](int i) {
        return prog(QStringLiteral("a_Kopie") + (i > 1 ? QString::number(i) : QString()) + QStringLiteral(".dat"));
    };
    const QString neu = neueDateiSchreiben(name, "neu");
    EXPECT_EQ(neu, name(5));
    EXPECT_EQ(lesen(neu), QByteArray("neu"));
    EXPECT_EQ(lesen(woanders), QByteArray("bleibt"));
    EXPECT_EQ(lesen(prog(QStringLiteral("a_Kopie.dat"))), QByteArray("erste"));
    EXPECT_TRUE(QFileInfo(name(2)).isSymLink());
    EXPECT_TRUE(QFileInfo(name(3)).isSymLink());

    // Three writers at once get three names, each its own content whole.
    leeren();
    gleichzeitigNeuSchreiben(name, {karten(20000, 'x'), karten(20000, 'y'), karten(20000, 'z')});
    QList<QByteArray> inhalte;
    for (int i = 1; i <= 3; ++i)
        inhalte << lesen(name(i));
    std::sort(inhalte.begin(), inhalte.end());
    EXPECT_EQ(inhalte, QList<QByteArray>({karten(20000, 'x'), karten(20000, 'y'), karten(20000, 'z')}));
    EXPECT_FALSE(QFile::exists(name(4)));
    EXPECT_EQ(dateien().size(), 3);
}

TEST_F(AnOrt, EveryWayIntoAFileAKilledWriteLeftTakesItBackFirstAndTellsIt)
{
    // No read, copy or write ever meets the mixture: each way into the file
    // puts the old content back before its first byte, and says so once.
    // Also a settings file, written in place without waiting for the disk.
    const QByteArray alt = karten(3000, 'a');
    const QByteArray neu = karten(2500, 'n');
    const QString bak = prog(QStringLiteral("ruradizo.BAK"));
    struct Weg {
        const char* name;
        QString datei;
        // What the way saw of the file (for a write: what the file holds after).
        std::function<QByteArray(const QString&)> tun;
        // What it must see: the old content, whole; a write's own content,
        // which a write that met the journal unawares could not make.
        QByteArray soll;
    };
    const Weg wege[] = {
        {"read", datei(), [](const QString& d) { return dateiLesen(d); }, alt},
        {"read what was loaded", datei(), [&](const QString& d) { return dateiLesenWie(d, neu); }, alt},
        {"read the start", datei(), [&](const QString& d) { return dateiLesen(d, alt.size()); }, alt},
        {"copy (a backup)", datei(),
         [&](const QString& d) {
             dateiKopieren(d, bak);
             return lesen(bak);
         },
         alt},
        {"append", datei(),
         [](const QString& d) {
             dateiAnhaengen(d, "+");
             return lesen(d).chopped(1);
         },
         alt},
        {"write", datei(),
         [&](const QString& d) {
             dateiSchreiben(d, neu + "+");
             return lesen(d);
         },
         neu + "+"},
        {"settings file", prog(QStringLiteral("ZivEroro.Ini")),
         [](const QString& d) {
             dateiSchreiben(d, dateiLesen(d) + "+", false);
             return lesen(d).chopped(1);
         },
         alt},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        leeren();
        schreiben(w.datei, alt);
        ASSERT_EQ(::link(n(w.datei).constData(), n(prog(QStringLiteral("Kunden.dat"))).constData()), 0);
        ASSERT_TRUE(testing_rz::schreibenGetoetet(w.datei, neu));
        const QString j = prog(QLatin1Char('.') + QFileInfo(w.datei).fileName() + QStringLiteral(".rz-journal"));
        ASSERT_TRUE(QFile::exists(j));
        ASSERT_NE(lesen(w.datei), alt);
        // A new run of the program: the door has seen nothing yet.
        startwerteHerstellen();
        skript.meldung(vbOK);
        EXPECT_EQ(w.tun(w.datei), w.soll) << "the way met the half-written file";
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("mitten im Schreiben abgebrochen")))
            << skript.gezeigt()[0].text.toStdString();
        EXPECT_TRUE(skript.gezeigt()[0].text.contains(w.datei));
        EXPECT_FALSE(QFile::exists(j));
        EXPECT_EQ(lesen(prog(QStringLiteral("Kunden.dat"))), lesen(w.datei)) << "the second name lost the file";
        EXPECT_EQ(reste(), QStringList());
        skript.leeren();
    }
}

TEST_F(AnOrt, AJournalThatSomeoneWhoMayNotWriteTheFilePlantedIsNeverUsed)
{
    // 65534 (a member of the group folder's group) may not write the file
    // of 2001 (644) and plants a journal that names a file of its own, with
    // content of its choosing and right sums: the journal of a "replaced"
    // file. Nothing of it may reach a file of 2001's, in any branch.
    gruppenOrdner();
    const QByteArray eigenes = karten(20, 'e');
    const QByteArray untergeschoben = karten(30, 'x') + "GEHEIMER_PLAN\r\n";
    const QString fremd = prog(QStringLiteral("eigene.dat"));
    struct Fall {
        const char* name;
        bool eigeneDatei;  // the header names the planter's file; else the victim's
    } const faelle[] = {{"names another file", true}, {"names the file itself", false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        schreiben(datei(), eigenes);
        ASSERT_EQ(::chown(n(datei()).constData(), kEigentuemer, kGruppe), 0);
        ASSERT_EQ(::chmod(n(datei()).constData(), 0644), 0);
        const QString geplant = alsBenutzerVersuchen(Wer::Gruppe, [&] {
            dateiSchreiben(fremd, "meins");
            struct stat st = lstatVon(f.eigeneDatei ? fremd : datei());
            const QByteArray kopf = "RZJ1 " + QByteArray::number(quint64(st.st_dev)) + ' '
                                    + QByteArray::number(quint64(st.st_ino)) + ' '
                                    + QByteArray::number(untergeschoben.size()) + ' '
                                    + QCryptographicHash::hash(untergeschoben, QCryptographicHash::Sha1).toHex()
                                    + " 1 x\n";
            QFile j(journal());
            if (!j.open(QIODevice::WriteOnly) || j.write(kopf + untergeschoben) < 0)
                throw RtError(57);
        });
        ASSERT_EQ(geplant, QStringLiteral("0 "));
        // The owner's next start reads the file, a save writes it.
        const QString lesenBericht = alsBenutzerVersuchen(Wer::Eigentuemer, [&] { dateiLesen(datei()); });
        EXPECT_TRUE(lesenBericht.startsWith(QStringLiteral("75 ")) && lesenBericht.contains(QStringLiteral("Benutzer")))
            << lesenBericht.toStdString();
        const QString schreibBericht
            = alsBenutzerVersuchen(Wer::Eigentuemer, [&] { dateiSchreiben(datei(), karten(21, 'e')); });
        EXPECT_TRUE(schreibBericht.startsWith(QStringLiteral("75 "))) << schreibBericht.toStdString();
        EXPECT_EQ(lesen(datei()), eigenes);
        for (const QString& d : dateien())
            if (d != QStringLiteral(".ruradizo.dat.rz-journal"))
                EXPECT_FALSE(lesen(prog(d)).contains("GEHEIMER_PLAN")) << d.toStdString();
        EXPECT_FALSE(QFile::exists(prog(QStringLiteral("ruradizo_Kopie.dat"))));
    }
}

TEST_F(AnOrt, ALinkThatSomeoneElsePutAtTheNameIsNeverFollowed)
{
    // In a group folder without the sticky bit, 2001 puts a link to the
    // saver's private file (600, in a folder of its own) at the name after
    // the load. Whatever the saver's run does with the name, the private
    // file stays byte for byte, and nothing of it reaches the shared folder.
    // The saver's own link, and one of the folder's owner, are followed.
    gruppenOrdner();
    QTemporaryDir privatOrdner;
    ASSERT_TRUE(privatOrdner.isValid());
    ASSERT_EQ(::chown(n(privatOrdner.path()).constData(), kSpeicherer, kSpeicherer), 0);
    ASSERT_EQ(::chmod(n(privatOrdner.path()).constData(), 0700), 0);
    const QString privat = privatOrdner.filePath(QStringLiteral("adressen.dat"));
    const QByteArray geheim = karten(10, 'p') + "PRIVAT\r\n";
    schreiben(privat, geheim);
    ASSERT_EQ(::chown(n(privat).constData(), kSpeicherer, kSpeicherer), 0);
    ASSERT_EQ(::chmod(n(privat).constData(), 0600), 0);
    ASSERT_EQ(endeVon(kindStarten(Wer::Eigentuemer, [&] {
                  return ::symlink(n(privat).constData(), n(datei()).constData());
              })),
              0);
    const QString bak = prog(QStringLiteral("ruradizo.BAK"));
    struct Weg {
        const char* name;
        std::function<void()> tun;
    } const wege[] = {
        {"read", [&] { dateiLesen(datei()); }},
        {"backup", [&] { dateiKopieren(datei(), bak); }},
        {"save", [&] { dateiSchreiben(datei(), karten(3, 's')); }},
        {"append", [&] { dateiAnhaengen(datei(), "s"); }},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        const QString bericht = alsBenutzerVersuchen(Wer::Gruppe, w.tun);
        EXPECT_TRUE(bericht.startsWith(QStringLiteral("75 ")) && bericht.contains(datei())
                    && bericht.contains(QStringLiteral("Verknüpfung")))
            << bericht.toStdString();
    }
    EXPECT_EQ(lesen(privat), geheim);
    EXPECT_EQ(lstatVon(privat).st_mode & 07777, 0600u);
    for (const QString& d : dateien())
        if (!QFileInfo(prog(d)).isSymLink())
            EXPECT_FALSE(lesen(prog(d)).contains("PRIVAT")) << d.toStdString();

    // The saver's own link, and one that root (the folder's owner) made.
    for (const Wer von : {Wer::Gruppe, Wer::Root}) {
        SCOPED_TRACE(von == Wer::Gruppe ? "own link" : "the folder owner's link");
        QFile::remove(datei());
        ASSERT_EQ(endeVon(kindStarten(von, [&] { return ::symlink(n(privat).constData(), n(datei()).constData()); })),
                  0);
        const QByteArray neu = karten(4, von == Wer::Gruppe ? 'g' : 'r');
        EXPECT_EQ(alsBenutzerVersuchen(Wer::Gruppe, [&] { dateiSchreiben(datei(), neu); }), QStringLiteral("0 "));
        EXPECT_EQ(lesen(privat), neu);
        EXPECT_TRUE(QFileInfo(datei()).isSymLink());
    }
}

// The saver (65534, umask 022, in the group 3000) and its file: private
// (600), shared with the group by mode and ACL (660), and of a group it is
// not in (660, group 4000).
TEST_F(AnOrt, ANameSwappedInALoopNeverLetsAReadOrAnAppendReachAnotherFile)
{
    // A member of the group folder (the owner of the address file) swaps
    // the file's name, again and again, with a link of its own to the
    // saver's private file, while the saver reads and appends to it.
    leeren();
    ASSERT_NO_FATAL_FAILURE(anlegen(Wer::Gruppe, karten(50, 'b')));
    QTemporaryDir privatOrdner;
    ASSERT_TRUE(privatOrdner.isValid());
    const QString privat = privatOrdner.filePath(QStringLiteral("geheim.txt"));
    const QByteArray geheim = "GEHEIM\r\n";
    schreiben(privat, geheim);
    ASSERT_EQ(::chown(n(privatOrdner.path()).constData(), kSpeicherer, kSpeicherer), 0);
    ASSERT_EQ(::chown(n(privat).constData(), kSpeicherer, kSpeicherer), 0);
    ASSERT_EQ(::chmod(n(privat).constData(), 0600), 0);
    const QString tausch = prog(QStringLiteral("tausch"));
    const pid_t angreifer = kindStarten(Wer::Eigentuemer, [&] {
        if (::symlink(n(privat).constData(), n(tausch).constData()) != 0)
            return 2;
        for (;;)
            ::renameat2(AT_FDCWD, n(datei()).constData(), AT_FDCWD, n(tausch).constData(), RENAME_EXCHANGE);
    });
    // 0: the file read now and then, never the private one; 1: the private
    // file read; 2: never once the file itself.
    const pid_t leser = kindStarten(Wer::Gruppe, [&] {
        int buch = 0;
        for (int i = 0; i < 20000; ++i) {
            try {
                const QByteArray gelesen = dateiLesen(datei());
                if (gelesen.contains("GEHEIM"))
                    return 1;
                ++buch;
            } catch (const RtError&) {
            }
        }
        for (int i = 0; i < 3000; ++i) {
            try {
                dateiAnhaengen(datei(), "Zeile\r\n");
            } catch (const RtError&) {
            }
        }
        return buch > 0 ? 0 : 2;
    });
    const int ergebnis = endeVon(leser);
    ::kill(angreifer, SIGKILL);
    endeVon(angreifer);
    EXPECT_EQ(ergebnis, 0) << "1: the private file was read as the address file";
    EXPECT_EQ(lesen(privat), geheim) << "lines were appended to the private file";
    // What the saver is told when it meets the link.
    ASSERT_EQ(::symlink(n(privat).constData(), n(tausch + QStringLiteral("2")).constData()), 0);
    ASSERT_EQ(::lchown(n(tausch + QStringLiteral("2")).constData(), kEigentuemer, kGruppe), 0);
    ASSERT_EQ(::rename(n(tausch + QStringLiteral("2")).constData(), n(datei()).constData()), 0);
    const QString bericht = alsBenutzerVersuchen(Wer::Gruppe, [&] { dateiLesen(datei()); });
    EXPECT_TRUE(bericht.startsWith(QStringLiteral("75 ")) && bericht.contains(QStringLiteral("ihr wird nicht gefolgt")))
        << bericht.toStdString();
}

TEST_F(AnOrt, ACopyOntoALinkAnotherMemberPlantedReplacesTheLinkAndKeepsTheTime)
{
    // A file renamed (copied, keeping its time) onto a name where a member
    // of the group folder put a link: to the saver's private file, or to a
    // path where nothing is yet. Nothing is written or created there.
    leeren();
    ASSERT_NO_FATAL_FAILURE(gruppenOrdner());
    QTemporaryDir privatOrdner;
    ASSERT_TRUE(privatOrdner.isValid());
    const QString privat = privatOrdner.filePath(QStringLiteral("geheim.txt"));
    const QString fehlt = privatOrdner.filePath(QStringLiteral("neu.txt"));
    schreiben(privat, "GEHEIM");
    schreiben(datei(), karten(10, 'a'));
    const struct timespec damals[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, n(datei()).constData(), damals, 0), 0);
    for (const QString& ziel : {privat, fehlt}) {
        SCOPED_TRACE(ziel.toStdString());
        const QString neu = prog(QStringLiteral("Kunden.dat"));
        QFile::remove(neu);
        ASSERT_EQ(::symlink(n(ziel).constData(), n(neu).constData()), 0);
        ASSERT_EQ(::lchown(n(neu).constData(), kEigentuemer, kGruppe), 0);
        dateiKopieren(datei(), neu, {}, true);
        const struct stat st = lstatVon(neu);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(lesen(neu), karten(10, 'a'));
        EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
        EXPECT_EQ(lesen(privat), QByteArray("GEHEIM"));
        EXPECT_FALSE(QFile::exists(fehlt));
    }
}

struct KopieFall {
    const char* name;
    mode_t rechte;
    gid_t gruppe;
    bool acl;
};

void PrintTo(const KopieFall& f, std::ostream* os)
{
    *os << f.name;
}

class KopieRechte : public AnOrt, public ::testing::WithParamInterface<KopieFall> {};

TEST_P(KopieRechte, EveryCopyOfTheFileIsNoMoreReadableThanTheFile)
{
    // Each copy the program makes: the backup, a file beside it, the
    // journal of a write in place, and every temporary file (looked at
    // while the write stops before the rename, then killed: the next run
    // removes it).
    gruppenOrdner();
    const QByteArray inhalt = karten(300, 'k');
    const KopieFall& f = GetParam();
    const auto vorbereiten = [&](const QString& p) {
        schreiben(p, inhalt);
        ASSERT_EQ(::chown(n(p).constData(), kSpeicherer, f.gruppe), 0);
        ASSERT_EQ(::chmod(n(p).constData(), f.rechte), 0);
        if (f.acl && !testing_rz::aclGeben(p))
            GTEST_SKIP() << "no ACLs on this file system";
    };
    // No more readable: no right of the group or others that the file
    // does not give them; the group's rights only with the file's group.
    const auto pruefen = [&](const QString& kopie, const char* was) {
        SCOPED_TRACE(was);
        const struct stat st = lstatVon(kopie);
        ASSERT_TRUE(S_ISREG(st.st_mode)) << kopie.toStdString();
        EXPECT_EQ(st.st_mode & 077 & ~f.rechte, 0u) << std::oct << (st.st_mode & 07777);
        if (st.st_gid != f.gruppe)
            EXPECT_EQ(st.st_mode & 070, 0u) << std::oct << (st.st_mode & 07777);
        else if (std::string(was) != "journal")
            EXPECT_EQ(st.st_mode & 07777, f.rechte) << std::oct << (st.st_mode & 07777);
        if (f.acl && std::string(was) != "journal")
            EXPECT_EQ(testing_rz::attribut(kopie, "system.posix_acl_access"),
                      testing_rz::attribut(datei(), "system.posix_acl_access"));
    };
    leeren();
    ASSERT_NO_FATAL_FAILURE(vorbereiten(datei()));
    if (IsSkipped())
        return;
    const QString bak = prog(QStringLiteral("ruradizo.BAK"));
    const QString daneben = prog(QStringLiteral("ruradizo_Kopie.dat"));
    ASSERT_EQ(alsBenutzerVersuchen(Wer::Gruppe,
                                   [&] {
                                       dateiKopieren(datei(), bak);
                                       neueDateiSchreiben([&](int i) { return kopieName(datei(), i); }, inhalt,
                                                          QString(), datei());
                                   }),
              QStringLiteral("0 "));
    pruefen(bak, "backup");
    pruefen(daneben, "beside");

    // Files made from its data are as private: an exchange file, a log
    // begun by an append, a PDF; one that was there keeps its own mode.
    const QString austausch = prog(QStringLiteral("Adresse.txt"));
    const QString log = prog(QStringLiteral("Konto_4711.Log"));
    const QString pdf = prog(QStringLiteral("Liste.pdf"));
    const QString alt = prog(QStringLiteral("Vorhanden.txt"));
    schreiben(alt, "alt");
    ASSERT_EQ(::chown(n(alt).constData(), kSpeicherer, kSpeicherer), 0);
    ASSERT_EQ(::chmod(n(alt).constData(), 0644), 0);
    setBuchDatei(datei());
    ASSERT_EQ(alsBenutzerVersuchen(Wer::Gruppe,
                                   [&] {
                                       const BuchDaten daten;
                                       dateiSchreiben(austausch, "Karte\r\n");
                                       dateiAnhaengen(log, "Zeile\r\n");
                                       dateiSchreiben(alt, "neu");
                                   }),
              QStringLiteral("0 "));
    {
        const mode_t maske = ::umask(022);
        QtDrucker drucker;
        drucker.setPdfDatei(pdf);
        drucker.print(QStringLiteral("Anna Muster"));
        drucker.endDoc();
        ::umask(maske);
    }
    pruefen(austausch, "exchange file");
    pruefen(log, "log");
    pruefen(pdf, "PDF");
    // The PDF at its name is the job itself, read back.
    if (testing_rz::pdfWerkzeugDa())
        EXPECT_EQ(testing_rz::pdfTexte(testing_rz::pdfWoerter(pdf)), QStringList({"Anna", "Muster"}));
    EXPECT_EQ(lstatVon(alt).st_mode & 07777, 0644u);
    // Without the mark, a new file takes the umask as before.
    const QString eigen = prog(QStringLiteral("Eigen.txt"));
    ASSERT_EQ(alsBenutzerVersuchen(Wer::Gruppe, [&] { dateiSchreiben(eigen, "x"); }), QStringLiteral("0 "));
    EXPECT_EQ(lstatVon(eigen).st_mode & 07777, 0644u);

    // The temporary files, each stopped whole just before its rename.
    struct Schreiber {
        const char* name;
        QString stoerung;
        std::function<void()> tun;
    };
    const QString ini = prog(QStringLiteral("ZivEroro.Ini"));
    ASSERT_NO_FATAL_FAILURE(vorbereiten(ini));
    const Schreiber schreiber[] = {
        {"a save", QStringLiteral("ruradizo.dat"), [&] { dateiSchreiben(datei(), karten(301, 'k')); }},
        {"a backup", QStringLiteral("ruradizo.BAK"), [&] { dateiKopieren(datei(), bak); }},
        {"a file beside", QStringLiteral("ruradizo_Kopie2.dat"),
         [&] { neueDateiSchreiben([&](int i) { return kopieName(datei(), i + 1); }, inhalt, QString(), datei()); }},
        {"a settings file", QStringLiteral("ZivEroro.Ini"), [&] { dateiSchreiben(ini, "[A]\r\n", false); }},
    };
    for (const Schreiber& s : schreiber) {
        SCOPED_TRACE(s.name);
        const QStringList vorher = reste();
        const pid_t kind = kindStarten(Wer::Gruppe, [&] {
            setSchreibStoerung(SchreibStoerung::AnhaltenVorDemUmbenennen, s.stoerung);
            s.tun();
            return 0;
        });
        const bool gestoppt = angehalten(kind);
        QStringList tmp = reste();
        for (const QString& v : vorher)
            tmp.removeAll(v);
        if (gestoppt && tmp.size() == 1)
            pruefen(prog(tmp[0]), "temporary file");
        ::kill(kind, SIGKILL);
        endeVon(kind);
        ASSERT_TRUE(gestoppt) << "the write did not come to its rename";
        ASSERT_EQ(tmp.size(), 1) << tmp.join(QLatin1Char(' ')).toStdString();
        QStringList jetzt = reste(), erwartet = vorher + tmp;
        jetzt.sort();
        erwartet.sort();
        EXPECT_EQ(jetzt, erwartet) << "the killed write's leftover went by itself";
    }
    // Once stale, each leftover goes at the next run's first access to its
    // file (a read, which finds nothing where the killed write was the
    // file's first).
    testing_rz::resteAltern(prog(QString()));
    startwerteHerstellen();
    EXPECT_EQ(alsBenutzerVersuchen(Wer::Gruppe,
                                   [&] {
                                       for (const Schreiber& s : schreiber)
                                           try {
                                               dateiLesen(prog(s.stoerung));
                                           } catch (const RtError& e) {
                                               if (e.nummer() != 53)
                                                   throw;
                                           }
                                   }),
              QStringLiteral("0 "));
    EXPECT_EQ(reste(), QStringList());

    // The journal, while a write in place stops half-way.
    ASSERT_EQ(::link(n(datei()).constData(), n(prog(QStringLiteral("Kunden.dat"))).constData()), 0);
    const pid_t kind = halbGeschrieben(Wer::Gruppe, datei(), karten(302, 'k'));
    ASSERT_TRUE(angehalten(kind));
    pruefen(journal(), "journal");
    ::kill(kind, SIGKILL);
    endeVon(kind);
}

INSTANTIATE_TEST_SUITE_P(Dateien, KopieRechte,
                         ::testing::Values(KopieFall{"600", 0600, kGruppe, false},
                                           KopieFall{"660 of a group the saver is not in", 0660, 4000, false},
                                           // Skipped where the file system has no ACLs.
                                           KopieFall{"660 with an ACL", 0660, kGruppe, true}),
                         [](const ::testing::TestParamInfo<KopieFall>& i) {
                             return std::string(i.param.acl ? "MitAcl" : i.param.gruppe == kGruppe ? "Privat"
                                                                                                   : "FremdeGruppe");
                         });

TEST_F(AnOrt, EightRunsSavingBesideAtOnceEachGetANameOfTheirOwn)
{
    // Small files, so that nothing spaces the writers out: every round, all
    // eight race for the same first free name.
    const auto name = [&](int i) {
        return prog(QStringLiteral("a_Kopie") + (i > 1 ? QString::number(i) : QString()) + QStringLiteral(".dat"));
    };
    for (int runde = 0; runde < 10; ++runde) {
        SCOPED_TRACE(runde);
        leeren();
        QList<QByteArray> inhalte;
        for (char c = 'a'; c < 'a' + 8; ++c)
            inhalte << QByteArray(1, c);
        gleichzeitigNeuSchreiben(name, inhalte);
        QByteArray alle;
        for (int i = 1; i <= 8; ++i)
            alle += lesen(name(i));
        std::sort(alle.begin(), alle.end());
        ASSERT_EQ(alle, QByteArray("abcdefgh")) << "a file beside was written over";
    }
}

TEST_F(AnOrt, AWriteInPlaceNeverPutsItsJournalOverAnotherWritesJournal)
{
    // A stops after its check, B begins a write in place and stops half-way
    // with its journal at the name; A goes on: its journal would hold B's
    // mixture as "the old file", so it must not take the name.
    const QByteArray alt = karten(2000, 'a');
    anlegen(Wer::Root, alt);
    const pid_t a = kindStarten(Wer::Root, [&] {
        setSchreibStoerung(SchreibStoerung::AnhaltenVorDemOeffnen, QStringLiteral("ruradizo.dat"));
        try {
            dateiSchreiben(datei(), karten(1500, 'A'));
        } catch (const RtError& e) {
            return e.nummer() == 75 && e.text().contains(QStringLiteral("anderen Programmlauf")) ? 7 : 8;
        }
        return 0;
    });
    ASSERT_TRUE(angehalten(a));
    const pid_t b = halbGeschrieben(Wer::Root, datei(), karten(1800, 'B'));
    ASSERT_TRUE(angehalten(b));
    const QByteArray journalVonB = lesen(journal());
    ASSERT_TRUE(journalVonB.endsWith(alt));
    ::kill(a, SIGCONT);
    EXPECT_EQ(endeVon(a), 7) << "A wrote, or failed otherwise";
    EXPECT_EQ(lesen(journal()), journalVonB);
    ::kill(b, SIGKILL);
    endeVon(b);
    EXPECT_EQ(abgebrochenesSchreibenZuruecknehmen(datei()), Zuruecknahme::Zurueckgenommen);
    EXPECT_EQ(lesen(datei()), alt);
    EXPECT_EQ(lesen(prog(QStringLiteral("Kunden.dat"))), alt);
}

TEST_F(AnOrt, ASyncThatFailsKeepsTheJournalUntilTheNewContentIsOnTheDisk)
{
    // The journal's own sync fails: it never takes its name, the file is
    // untouched. The file's sync fails (every time): the journal stays, so
    // the next open puts the old content back whole.
    const QByteArray alt = karten(800, 'a');
    for (const SchreibStoerung s : {SchreibStoerung::JournalSync, SchreibStoerung::DateiSync}) {
        SCOPED_TRACE(int(s));
        leeren();
        anlegen(Wer::Root, alt);
        setSchreibStoerung(s, QStringLiteral("ruradizo.dat"));
        const RtError e = fehler([&] { dateiSchreiben(datei(), karten(900, 'n')); });
        setSchreibStoerung(SchreibStoerung::Keine);
        EXPECT_EQ(e.nummer(), 57) << e.text().toStdString();
        if (s == SchreibStoerung::JournalSync) {
            EXPECT_FALSE(QFile::exists(journal())) << "a journal not on the disk took the name";
            EXPECT_EQ(lesen(datei()), alt);
        } else {
            ASSERT_TRUE(QFile::exists(journal())) << "the journal went before the file was on the disk";
            EXPECT_TRUE(lesen(journal()).endsWith(alt));
            EXPECT_TRUE(e.text().contains(journal())) << e.text().toStdString();
            EXPECT_NE(abgebrochenesSchreibenZuruecknehmen(datei()), Zuruecknahme::Keine);
            EXPECT_EQ(lesen(datei()), alt);
            EXPECT_FALSE(QFile::exists(journal()));
        }
        EXPECT_EQ(reste(), QStringList());
    }
}

TEST_F(AnOrt, ATakeBackWaitsForTheWriteInPlaceThatStillRuns)
{
    // One run saves a book that has a second name (in place, under its
    // journal) and is half-way; another run loads the book meanwhile. The
    // journal stands for a write that still runs (its lock is held): the
    // load waits for it and gets the new content, never puts the old one
    // back over the save in progress.
    const QByteArray alt = karten(3000, 'a');
    const QByteArray neu = karten(2500, 'n');
    anlegen(Wer::Root, alt);
    const pid_t kind = halbGeschrieben(Wer::Root, datei(), neu);
    ASSERT_TRUE(angehalten(kind));
    ASSERT_TRUE(QFile::exists(journal()));
    // The saver goes on a while after the load began.
    std::thread weiter([kind] {
        ::usleep(300 * 1000);
        ::kill(kind, SIGCONT);
    });
    QByteArray geladen;
    const RtError e = fehler([&] { geladen = dateiLesen(datei()); });
    weiter.join();
    EXPECT_EQ(endeVon(kind), 0) << "the save in progress failed";
    EXPECT_EQ(e.nummer(), 0) << e.text().toStdString();
    EXPECT_EQ(geladen, neu) << "the load took the old content back over the save in progress";
    EXPECT_EQ(lesen(datei()), neu);
    EXPECT_EQ(lesen(prog(QStringLiteral("Kunden.dat"))), neu);
    EXPECT_FALSE(QFile::exists(journal()));
}

TEST_F(AnOrt, OldContentPutAsideAfterAKillIsAsPrivateAsTheFile)
{
    // A 600 book with a second name, its write in place killed; then the
    // book is replaced at its name. Its old content goes into a file of
    // its own beside it, which must not take the umask's 644.
    const QByteArray alt = karten(600, 'a');
    anlegen(Wer::Root, alt);
    ASSERT_EQ(::chmod(n(datei()).constData(), 0600), 0);
    ASSERT_TRUE(testing_rz::schreibenGetoetet(datei(), karten(700, 'n')));
    ASSERT_EQ(lstatVon(journal()).st_mode & 07777, 0600u);
    QFile::remove(datei());
    schreiben(datei(), karten(10, 'x'));
    const mode_t maske = ::umask(022);
    skript.meldung(vbOK);
    const RtError e = fehler([&] { dateiLesen(datei()); });
    ::umask(maske);
    EXPECT_EQ(e.nummer(), 0) << e.text().toStdString();
    const QString kopie = prog(QStringLiteral("ruradizo_Kopie.dat"));
    ASSERT_TRUE(QFile::exists(kopie));
    EXPECT_EQ(lesen(kopie), alt);
    EXPECT_EQ(lstatVon(kopie).st_mode & 07777, 0600u);
    EXPECT_FALSE(QFile::exists(journal()));
}

TEST_F(AnOrt, AJournalInAFolderOthersMayWriteCountsOnlyFromSomeoneWhoMayWriteTheFile)
{
    // The group folder's file (2001:3000, 664) and a journal of a user who
    // is not in the group (4242), with right sums, naming the file. In a
    // folder of the group that others may not write, whoever put it there
    // is in the group or owns the folder: it counts. In a folder anyone may
    // write (0777), anyone could have planted it: it is never used.
    const QByteArray eigenes = karten(20, 'e');
    const QByteArray untergeschoben = karten(30, 'x');
    struct Fall {
        const char* name;
        mode_t ordner;
        bool zaehlt;
    } const faelle[] = {{"folder of the group, 2775", 02775, true}, {"folder anyone may write, 0777", 0777, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        ASSERT_EQ(::chown(n(prog(QString())).constData(), 0, kGruppe), 0);
        ASSERT_EQ(::chmod(n(prog(QString())).constData(), f.ordner), 0);
        schreiben(datei(), eigenes);
        ASSERT_EQ(::chown(n(datei()).constData(), kEigentuemer, kGruppe), 0);
        ASSERT_EQ(::chmod(n(datei()).constData(), 0664), 0);
        const struct stat st = lstatVon(datei());
        schreiben(journal(), "RZJ1 " + QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino))
                                 + ' ' + QByteArray::number(untergeschoben.size()) + ' '
                                 + QCryptographicHash::hash(untergeschoben, QCryptographicHash::Sha1).toHex() + " 1 x\n"
                                 + untergeschoben);
        ASSERT_EQ(::chown(n(journal()).constData(), 4242, 4242), 0);
        // The owner of the file opens it.
        const QString bericht = alsBenutzerVersuchen(Wer::Eigentuemer, [&] { abgebrochenesSchreibenZuruecknehmen(datei()); });
        if (f.zaehlt) {
            EXPECT_EQ(bericht, QStringLiteral("0 "));
            EXPECT_EQ(lesen(datei()), untergeschoben);
        } else {
            EXPECT_TRUE(bericht.startsWith(QStringLiteral("75 ")) && bericht.contains(QStringLiteral("Benutzer")))
                << bericht.toStdString();
            EXPECT_EQ(lesen(datei()), eigenes) << "a journal anyone could plant was written over the file";
            EXPECT_TRUE(QFile::exists(journal()));
        }
    }
}

TEST_F(AnOrt, AWriteProtectedFileIsNeitherWrittenNorCopiedOver)
{
    // The user's own file, write-protected (444), in a folder the user may
    // write: a rename could replace it, but a write-protected file stays as
    // it is, whichever way is taken. (Root may write anything: the ways are
    // taken as the saver.)
    gruppenOrdner();
    const QString quelle = prog(QStringLiteral("quelle.dat"));
    schreiben(quelle, "neu");
    struct Weg {
        const char* name;
        std::function<void()> tun;
    } const wege[] = {
        {"a save", [&] { dateiSchreiben(datei(), "neu"); }},
        {"a settings file", [&] { dateiSchreiben(datei(), "neu", false); }},
        {"a copy onto it", [&] { dateiKopieren(quelle, datei()); }},
        {"a copy keeping the time", [&] { dateiKopieren(quelle, datei(), {}, true); }},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        QFile::remove(datei());
        schreiben(datei(), "alt");
        ASSERT_EQ(::chown(n(datei()).constData(), kSpeicherer, kSpeicherer), 0);
        ASSERT_EQ(::chmod(n(datei()).constData(), 0444), 0);
        const ino_t vorher = lstatVon(datei()).st_ino;
        const QString bericht = alsBenutzerVersuchen(Wer::Gruppe, w.tun);
        EXPECT_TRUE(bericht.startsWith(QStringLiteral("70 "))) << bericht.toStdString();
        EXPECT_EQ(lesen(datei()), QByteArray("alt"));
        EXPECT_EQ(lstatVon(datei()).st_ino, vorher) << "the file was replaced";
        EXPECT_EQ(lstatVon(datei()).st_mode & 07777, 0444u);
    }
}
