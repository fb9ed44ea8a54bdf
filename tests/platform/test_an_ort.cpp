// A write in place (a file with a hard link, another user's file in a group
// folder) killed half-way, and another user who changes the names in the
// folder while a save runs: the next open puts the old content back whole,
// and nothing is ever written through a name that was swapped.
#include "platform/error.h"
#include "platform/files.h"
#include "support/grenzen.h"
#include "support/umgebung.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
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

// Who writes in the test's cases.
enum class Wer { Root, Gruppe };

// A child that becomes the saver of the group folder (uid 65534 in the
// folder's group) or stays root, runs the step and ends with its result.
pid_t kindStarten(Wer wer, const std::function<int()>& schritt)
{
    const pid_t kind = fork();
    if (kind == 0) {
        alarm(60); // never outlives the test
        const gid_t gruppen[] = {kGruppe};
        if (wer == Wer::Gruppe
            && (setgroups(1, gruppen) != 0 || setgid(kSpeicherer) != 0 || setuid(kSpeicherer) != 0))
            _exit(99);
        int e = 98;
        try {
            e = schritt();
        } catch (...) {
        }
        _exit(e);
    }
    return kind;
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

    // The file as the case has it: with a second name, or another user's
    // in a group folder (root:3000 2775, file 2001:3000 664).
    void anlegen(Wer wer, const QByteArray& inhalt)
    {
        schreiben(datei(), inhalt);
        if (wer == Wer::Root) {
            ASSERT_EQ(::link(n(datei()).constData(), n(prog(QStringLiteral("Kunden.dat"))).constData()), 0);
            return;
        }
        ASSERT_EQ(::chown(n(prog(QString())).constData(), 0, kGruppe), 0);
        ASSERT_EQ(::chmod(n(prog(QString())).constData(), 02775), 0);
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
        for (const QString& d : dateien())
            QFile::remove(prog(d));
        anlegen(f.wer, alt);
        const struct stat vorher = lstatVon(datei());
        const pid_t kind = kindStarten(f.wer, [&] {
            setSchreibStoerung(SchreibStoerung::Anhalten, QStringLiteral("ruradizo.dat"));
            dateiSchreiben(datei(), neu);
            return 0;
        });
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
        for (const QString& d : dateien())
            QFile::remove(prog(d));
        anlegen(Wer::Root, alt);
        const pid_t kind = kindStarten(Wer::Root, [&] {
            setSchreibStoerung(SchreibStoerung::Anhalten, QStringLiteral("ruradizo.dat"));
            dateiSchreiben(datei(), neu);
            return 0;
        });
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
    // the owner's put there instead.
    const QString privat = prog(QStringLiteral("privat"));
    QDir().mkpath(privat);
    const QString bashrc = privat + QStringLiteral("/.bashrc");
    for (bool verweis : {true, false}) {
        SCOPED_TRACE(verweis ? "link" : "another file");
        for (const QString& d : dateien())
            QFile::remove(prog(d));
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
            const RtError e = fehler([&] { dateiSchreiben(datei(), karten(60, 'n')); });
            const QByteArray text = QString(QString::number(e.nummer()) + QLatin1Char(' ') + e.text()).toUtf8();
            (void)::write(gelesen[1], text.constData(), size_t(text.size()));
            return 0;
        });
        ASSERT_TRUE(angehalten(speicherer)) << "the write did not come to its open";
        // The owner, a real other process of that user.
        const pid_t eigentuemer = fork();
        if (eigentuemer == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(kGruppe) != 0 || setuid(kEigentuemer) != 0)
                _exit(99);
            const int ok = verweis ? ::symlink(n(bashrc).constData(), n(vorbereitet).constData())
                                   : (::close(::open(n(vorbereitet).constData(), O_CREAT | O_WRONLY, 0666)), 0);
            _exit(ok == 0 && ::rename(n(vorbereitet).constData(), n(datei()).constData()) == 0 ? 0 : 1);
        }
        ASSERT_EQ(endeVon(eigentuemer), 0);
        ::kill(speicherer, SIGCONT);
        EXPECT_EQ(endeVon(speicherer), 0);
        ::close(gelesen[1]);
        char puffer[1024] = {};
        const ssize_t l = ::read(gelesen[0], puffer, sizeof puffer - 1);
        ::close(gelesen[0]);
        const QString bericht = QString::fromUtf8(puffer, l > 0 ? l : 0);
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
    for (const QString& d : dateien())
        QFile::remove(prog(d));
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> kinder;
    for (char c : {'x', 'y', 'z'})
        kinder.push_back(kindStarten(Wer::Root, [&, c] {
            ::close(start[1]);
            char b;
            (void)::read(start[0], &b, 1);
            neueDateiSchreiben(name, karten(20000, c));
            return 0;
        }));
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t k : kinder)
        EXPECT_EQ(endeVon(k), 0);
    QList<QByteArray> inhalte;
    for (int i = 1; i <= 3; ++i)
        inhalte << lesen(name(i));
    std::sort(inhalte.begin(), inhalte.end());
    EXPECT_EQ(inhalte, QList<QByteArray>({karten(20000, 'x'), karten(20000, 'y'), karten(20000, 'z')}));
    EXPECT_FALSE(QFile::exists(name(4)));
    EXPECT_EQ(dateien().size(), 3);
}
