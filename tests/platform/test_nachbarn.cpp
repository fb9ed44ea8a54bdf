// The file routines among what else lies at a file's name: links, FIFOs,
// devices, other owners, ACLs, extended attributes, hard links. Only
// regular files are read or written over, and a write keeps what the file
// was.
#include "platform/error.h"
#include "platform/dateien/dateien.h"
#include "platform/profile.h"
#include "support/schreiber.h"
#include "support/grenzen.h"
#include "support/umgebung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <iostream>
#include <memory>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace plat;
using testing_rz::alsAndererBenutzer;
using testing_rz::attribut;
using testing_rz::DateiGroessenGrenze;
using testing_rz::imKindMitFrist;
using testing_rz::kAndererBenutzer;
using testing_rz::kZeitUm;

namespace {

QByteArray n(const QString& p)
{
    return QFile::encodeName(p);
}

template <class Schritt>
int nummer(Schritt&& schritt)
{
    try {
        schritt();
    } catch (const RtError& e) {
        return e.nummer();
    }
    return 0;
}

struct stat lstatVon(const QString& p)
{
    struct stat st {};
    ::lstat(n(p).constData(), &st);
    return st;
}

class Nachbarn : public Umgebung {
protected:
    QStringList dateien() const
    {
        return QDir(prog(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

} // namespace

TEST_F(Nachbarn, OnlyRegularFilesAreReadOrWrittenOverAndNothingWaits)
{
    // What may lie at a file's name besides a file; each is refused at once
    // and stays as it was. The steps run in a child with a time limit, so
    // a routine that waited at the FIFO or read a device to its end fails
    // the test instead of holding it.
    struct Fall {
        const char* name;
        const char* ziel;   // a link to this; nullptr: a FIFO
        int lesen;          // the number of a read
    };
    const QString weg = prog(QStringLiteral("Stick/kunden.dat"));  // a stick that is not there
    const Fall faelle[] = {
        {"FIFO", nullptr, 75},
        {"zero", "zero", 75},
        {"urandom", "urandom", 75},
        {"null", "null", 75},
        {"Verknuepfung ins Leere", "", 53},
    };
    // The devices: nodes of the test's own (see geraetAnlegen).
    QDir().mkpath(prog(QStringLiteral("dev")));
    const bool geraete = testing_rz::geraetAnlegen(prog(QStringLiteral("dev/null")), 3)
                         && testing_rz::geraetAnlegen(prog(QStringLiteral("dev/zero")), 5)
                         && testing_rz::geraetAnlegen(prog(QStringLiteral("dev/urandom")), 9);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString p = prog(QStringLiteral("ruradizo.dat"));
        QFile::remove(p);
        if (f.ziel && *f.ziel && !geraete) {
            std::cout << "no device nodes may be made here: " << f.name << " not tried\n";
            continue;
        }
        const QString ziel = !f.ziel ? QString() : *f.ziel ? prog(QStringLiteral("dev/") + QLatin1String(f.ziel)) : weg;
        if (f.ziel)
            ASSERT_EQ(::symlink(n(ziel).constData(), n(p).constData()), 0);
        else
            ASSERT_EQ(::mkfifo(n(p).constData(), 0644), 0);
        const struct stat vorher = lstatVon(p);

        const int ergebnis = imKindMitFrist([&] {
            int fehler = 0;
            if (!existiert(p))
                fehler |= 1;
            if (lesbar(p))
                fehler |= 2;
            if (nummer([&] { dateiLesen(p); }) != f.lesen)
                fehler |= 4;
            if (nummer([&] { dateiSchreiben(p, "neu\r\n"); }) == 0)
                fehler |= 8;
            if (nummer([&] { dateiAnhaengen(p, "neu\r\n"); }) == 0)
                fehler |= 16;
            // As a settings file: never taken for a missing one, never
            // replaced by a new one.
            if (nummer([&] { profilLesen(QStringLiteral("A"), QStringLiteral("b"), QString(), p); }) == 0)
                fehler |= 32;
            if (nummer([&] { profilSchreiben(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"), p); }) == 0)
                fehler |= 64;
            return fehler;
        });
        EXPECT_NE(ergebnis, kZeitUm) << "a step waited or read without end";
        EXPECT_EQ(ergebnis, 0);
        const struct stat nachher = lstatVon(p);
        EXPECT_EQ(nachher.st_mode, vorher.st_mode);
        EXPECT_EQ(nachher.st_ino, vorher.st_ino);
        if (f.ziel)
            EXPECT_EQ(QFile::symLinkTarget(p), ziel);
        if (geraete)
            for (const char* g : {"null", "zero", "urandom"})
                EXPECT_TRUE(S_ISCHR(lstatVon(prog(QStringLiteral("dev/") + QLatin1String(g))).st_mode)) << g;
        EXPECT_FALSE(QFile::exists(weg));
        EXPECT_EQ(dateien(), QStringList{QStringLiteral("ruradizo.dat")});
    }

    // The reason is told in German, the dangling link as such.
    const QString p = prog(QStringLiteral("ruradizo.dat"));
    QFile::remove(p);
    ASSERT_EQ(::symlink(n(weg).constData(), n(p).constData()), 0);
    try {
        dateiLesen(p);
        ADD_FAILURE() << "read through a link that leads nowhere";
    } catch (const RtError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Ziel der Verknüpfung nicht gefunden"));
    }
    QFile::remove(p);
    if (!geraete)
        return;
    ASSERT_EQ(::symlink(n(prog(QStringLiteral("dev/null"))).constData(), n(p).constData()), 0);
    try {
        dateiSchreiben(p, "neu");
        ADD_FAILURE() << "wrote over a device";
    } catch (const RtError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Keine gewöhnliche Datei"))) << e.text().toStdString();
    }
}

TEST_F(Nachbarn, ACopyReplacesALinkAtItsNameAndNeverWritesThroughIt)
{
    // A backup name that is a link to a file elsewhere, to a device, or to
    // nothing: the copy takes the name, what the link led to stays.
    const QString quelle = prog(QStringLiteral("ruradizo.dat"));
    schreiben(quelle, "..Kunden\r\nKarte\r\n");
    QDir().mkpath(prog(QStringLiteral("anderswo")));
    const QString fremd = prog(QStringLiteral("anderswo/wichtig.txt"));
    schreiben(fremd, "bleibt");
    const QString geraet = prog(QStringLiteral("null"));
    QStringList ziele{fremd, prog(QStringLiteral("fehlt/nichts"))};
    if (testing_rz::geraetAnlegen(geraet, 3))
        ziele << geraet;
    for (const QString& ziel : ziele) {
        SCOPED_TRACE(ziel.toStdString());
        const QString bak = prog(QStringLiteral("ruradizo.BAK"));
        QFile::remove(bak);
        ASSERT_EQ(::symlink(n(ziel).constData(), n(bak).constData()), 0);
        dateiKopieren(quelle, bak);
        EXPECT_TRUE(S_ISREG(lstatVon(bak).st_mode));
        EXPECT_EQ(lesen(bak), lesen(quelle));
        EXPECT_EQ(lesen(fremd), QByteArray("bleibt"));
    }
    if (ziele.contains(geraet))
        EXPECT_TRUE(S_ISCHR(lstatVon(geraet).st_mode));
    // Removing a link removes the link only.
    const QString link = prog(QStringLiteral("weg.BAK"));
    ASSERT_EQ(::symlink(n(fremd).constData(), n(link).constData()), 0);
    dateiLoeschen(link);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(lesen(fremd), QByteArray("bleibt"));
}

TEST_F(Nachbarn, AWriteKeepsOwnerGroupModeAclAndAttributes)
{
    // To disk and the quick way of the settings files; and the backup copy,
    // which takes what its source has.
    const QString p = prog(QStringLiteral("ruradizo.dat"));
    schreiben(p, "..Alt\r\nKarte\r\n");
    if (!testing_rz::fremdeDateiMachen(p))
        GTEST_SKIP() << "needs root and a file system with ACLs and user attributes";
    const struct stat vorher = lstatVon(p);
    const QByteArray aclVorher = attribut(p, "system.posix_acl_access");
    ASSERT_EQ(vorher.st_mode & 07777, 0660u) << "the ACL's mask shows as the group's bits";
    // Owner, group, mode, ACL and attribute as the original file had them.
    const auto wieVorher = [&](const QString& datei) {
        const struct stat jetzt = lstatVon(datei);
        EXPECT_EQ(jetzt.st_uid, 1234u);
        EXPECT_EQ(jetzt.st_gid, 2345u);
        EXPECT_EQ(jetzt.st_mode, vorher.st_mode);
        EXPECT_EQ(attribut(datei, "system.posix_acl_access"), aclVorher);
        EXPECT_EQ(attribut(datei, "user.herkunft"), QByteArray("Kundenstamm"));
    };
    for (bool aufDatentraeger : {true, false}) {
        SCOPED_TRACE(aufDatentraeger);
        const QByteArray neu = aufDatentraeger ? "..Neu\r\nKarte\r\n" : "[A]\r\nb=c\r\n";
        dateiSchreiben(p, neu, aufDatentraeger);
        EXPECT_EQ(lesen(p), neu);
        wieVorher(p);
    }
    const QString bak = prog(QStringLiteral("ruradizo.BAK"));
    dateiKopieren(p, bak);
    {
        SCOPED_TRACE("backup copy");
        wieVorher(bak);
    }
    EXPECT_EQ(dateien(), QStringList({QStringLiteral("ruradizo.BAK"), QStringLiteral("ruradizo.dat")}));
}

TEST_F(Nachbarn, AFileWithSeveralNamesIsWrittenInPlaceSoThatEveryNameShowsTheNewContent)
{
    const QString p = prog(QStringLiteral("ruradizo.dat"));
    const QString zweiter = prog(QStringLiteral("Kunden.dat"));
    schreiben(p, "..Alt\r\nKarte 1\r\nKarte 2\r\n");
    ASSERT_EQ(::link(n(p).constData(), n(zweiter).constData()), 0);
    const ino_t inode = lstatVon(p).st_ino;
    // Larger and smaller than the old content; with the caller's backup and
    // without one (a copy of its own that goes again).
    const QString bak = prog(QStringLiteral("ruradizo.BAK"));
    for (const QByteArray& neu : {QByteArray("..Neu\r\nKarte 1\r\nKarte 2\r\nKarte 3\r\n"), QByteArray("..Kurz\r\n")}) {
        for (bool mitSicherung : {true, false}) {
            if (mitSicherung)
                dateiKopieren(p, bak);
            dateiSchreiben(p, neu);
            EXPECT_EQ(lesen(p), neu);
            EXPECT_EQ(lesen(zweiter), neu);
            EXPECT_EQ(lstatVon(p).st_ino, inode);
            EXPECT_EQ(lstatVon(p).st_nlink, 2u);
            QFile::remove(bak);
            EXPECT_EQ(dateien(), QStringList({QStringLiteral("Kunden.dat"), QStringLiteral("ruradizo.dat")}));
        }
    }
}

// A write in place that fails puts the old content back from its own
// checked copy, never from the backup beside the file: an older complete
// file there, or a copy of this one, stays as it was and is never what the
// file is made from.
TEST_F(Nachbarn, AFailedWriteInPlaceTakesTheOldContentFromItsOwnCopyNeverFromTheBackup)
{
    const QString p = prog(QStringLiteral("ruradizo.dat"));
    const QString zweiter = prog(QStringLiteral("Kunden.dat"));
    const QString bak = prog(QStringLiteral("ruradizo.BAK"));
    const QByteArray alt = QByteArray("..Alt\r\n") + QByteArray(6000, 'a') + "\r\n";
    const QByteArray aelter = "..Aelter\r\nKarte 1\r\n";
    const QByteArray neu = "..Neu\r\nKarte 1\r\nKarte 2\r\n";
    const struct Fall {
        const char* name;
        QByteArray sicherung; // what the caller's backup holds
        bool grenze;          // no file grows beyond 4096 bytes
    } faelle[] = {
        {"older backup", aelter, false},
        {"older backup, a file-size limit", aelter, true},
        {"whole backup", alt, false},
        {"whole backup, a file-size limit", alt, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(zweiter);
        schreiben(p, alt);
        // A second name: the file is written in place.
        ASSERT_EQ(::link(n(p).constData(), n(zweiter).constData()), 0);
        schreiben(bak, f.sicherung);
        // The write stops after a few bytes, as on a full disk.
        setSchreibStoerung(SchreibStoerung::Schreiben, QStringLiteral("ruradizo.dat"), 5);
        RtError fehler(0);
        {
            std::unique_ptr<DateiGroessenGrenze> grenze;
            if (f.grenze)
                grenze = std::make_unique<DateiGroessenGrenze>(4096);
            try {
                dateiSchreiben(p, neu, true);
            } catch (const RtError& e) {
                fehler = e;
            }
        }
        setSchreibStoerung(SchreibStoerung::Keine);
        EXPECT_EQ(fehler.nummer(), 61);
        EXPECT_EQ(fehler.text(), fehlerText(61));
        EXPECT_EQ(lesen(p), alt);
        EXPECT_EQ(lesen(zweiter), alt);
        // The backup is the caller's: it stays as it was; the write's own
        // copy and its mark are gone.
        EXPECT_EQ(lesen(bak), f.sicherung);
        EXPECT_EQ(dateien(), QStringList({QStringLiteral("Kunden.dat"), QStringLiteral("ruradizo.BAK"),
                                          QStringLiteral("ruradizo.dat")}));
    }
}

TEST_F(Nachbarn, AnotherUsersFileInASharedFolderIsWrittenInPlaceOnceItsCopyIsWhole)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file to another user";
    // A shared folder; the file belongs to another user and group and is
    // open for writing to everybody. The saver cannot give a new file that
    // owner: the old file is written in place, and keeps its owner.
    testing_rz::fuerAlleOeffnen(prog(QString()));
    const QString p = prog(QStringLiteral("ruradizo.dat"));
    const QString bak = prog(QStringLiteral("ruradizo.BAK"));
    const QByteArray alt = "..Alt\r\nKarte 1\r\nKarte 2\r\n";
    schreiben(p, alt);
    ASSERT_EQ(::chown(n(p).constData(), 1234, 2345), 0);
    ASSERT_EQ(::chmod(n(p).constData(), 0666), 0);
    const QByteArray neu = QByteArray("..Neu\r\n") + QByteArray(6000, 'k') + "\r\n";

    // With a whole backup, without one, and with a write that the disk
    // refuses part-way (the file-size limit): the old content is put back.
    const int ergebnis = alsAndererBenutzer([&] {
        int fehler = 0;
        dateiKopieren(p, bak);
        if (nummer([&] { dateiSchreiben(p, neu); }) != 0 || lesen(p) != neu)
            fehler |= 1;
        if (nummer([&] { dateiSchreiben(p, alt); }) != 0 || lesen(p) != alt)
            fehler |= 2;
        {
            DateiGroessenGrenze grenze(4096);
            if (nummer([&] { dateiSchreiben(p, neu); }) != 61)
                fehler |= 4;
        }
        if (lesen(p) != alt)
            fehler |= 8;
        return fehler;
    });
    EXPECT_EQ(ergebnis, 0);
    const struct stat st = lstatVon(p);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 2345u);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(lesen(p), alt);
    // Nothing of ours stays beside it; the backup is the caller's to remove.
    EXPECT_EQ(dateien(), QStringList({QStringLiteral("ruradizo.BAK"), QStringLiteral("ruradizo.dat")}));
}

TEST_F(Nachbarn, ALoadWhileAnotherRunSavesTheFileAgainAndAgainIsNeverRefused)
{
    // Another run saves the book over and over (each save a new file renamed
    // over the name); this run loads it meanwhile. A name that changed
    // between the door's looks is looked at again: each load gets one whole
    // version, none is refused.
    const QString p = prog(QStringLiteral("ruradizo.dat"));
    const QByteArray a = testing_rz::vieleKarten("..Kunden", "A", 200);
    const QByteArray b = testing_rz::vieleKarten("..Kunden", "B", 300);
    schreiben(p, a);
    const pid_t kind = testing_rz::wechselndSchreiben(p, a, b, false);
    ASSERT_GE(kind, 0);
    int verweigert = 0, falsch = 0, geladen = 0;
    QString grund;
    QElapsedTimer uhr;
    uhr.start();
    while (geladen < 20000 && uhr.elapsed() < 5000) {
        try {
            const QByteArray l = dateiLesen(p);
            if (l != a && l != b)
                ++falsch;
        } catch (const RtError& e) {
            ++verweigert;
            grund = e.text();
        }
        ++geladen;
    }
    ::kill(kind, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the other run's save failed";
    EXPECT_EQ(verweigert, 0) << "of " << geladen << " loads; " << grund.toStdString();
    EXPECT_EQ(falsch, 0);
}
