// The write in place under its journal, and the take-back of a killed one
// (dateien.h, 3).
#include "platform/dateien/dateien_intern.h"

#include "platform/endeanfrage.h"
#include "platform/error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {
namespace datei {

// A header line, then the complete old content. Header: "RZJ1 <device>
// <inode> <old size> <old sum> <new size> <new sum>\n". The writer holds a
// lock on the journal while it writes.
const QLatin1String kJournalKopf("RZJ1");

QString journalName(const QString& ziel)
{
    const QFileInfo fi(ziel);
    return fi.dir().filePath(QLatin1Char('.') + fi.fileName().left(200) + QStringLiteral(".rz-journal"));
}

namespace {
// The same in every process (a journal is read by the next run).
QByteArray pruefsumme(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// A file that its group may write, in a folder of that group that others
// may not write: whoever could put a journal beside it is in that group
// (or owns the folder), and so may write the file.
bool gruppenOrdnerDatei(const QString& ziel, const struct stat& st)
{
    struct stat ordner {};
    return (st.st_mode & S_IWGRP) && ::stat(QFile::encodeName(QFileInfo(ziel).absolutePath()).constData(), &ordner) == 0
           && !(ordner.st_mode & S_IWOTH) && ordner.st_gid == st.st_gid;
}
} // namespace

// Writes the bytes over the old file's own content, so that it keeps its
// owner, its other names (hard links) and all else it has. The file is
// opened once and must be the one that was checked; the journal makes the
// write undoable until the new content is synced. A write that fails puts
// the old content back; where even that fails, the journal stays and the
// next open puts it back.
void anOrtSchreiben(const QString& ziel, const struct stat& geprueft, const QString& path, const QByteArray& bytes)
{
    if (gestoert(ziel, SchreibStoerung::AnhaltenVorDemOeffnen))
        ::raise(SIGSTOP);
    Fd f = alsGeprueftOeffnen(ziel, geprueft, path, O_RDWR);
    struct stat st {};
    if (::fstat(f.get(), &st) != 0)
        wirf(57, path);
    const QByteArray alt = ausFdLesen(f.get(), st, path, -1);

    const QString journal = journalName(ziel);
    const QByteArray journalN = QFile::encodeName(journal);
    const bool syncGestoert = gestoert(ziel, SchreibStoerung::DateiSync);
    const auto dateiSync = [&] { return sync(f.get(), syncGestoert); };
    Entwurf j;
    entwurfAnlegen(j, ziel, path, QStringLiteral(".tmp"));
    // Those who may read the file may read its old content, no one else:
    // the journal takes the file's group where the user may give it, and
    // the file's read rights for the group (when it has that group) and
    // for others.
    struct stat jst {};
    (void)::fchown(j.fd, uid_t(-1), st.st_gid);
    ::fstat(j.fd, &jst);
    (void)::fchmod(j.fd, 0600 | (st.st_mode & S_IROTH) | (jst.st_gid == st.st_gid ? st.st_mode & S_IRGRP : 0));
    const QByteArray kopf = QByteArray(kJournalKopf.data()) + ' ' + QByteArray::number(quint64(st.st_dev)) + ' '
                            + QByteArray::number(quint64(st.st_ino)) + ' ' + QByteArray::number(alt.size()) + ' '
                            + pruefsumme(alt) + ' ' + QByteArray::number(bytes.size()) + ' ' + pruefsumme(bytes)
                            + '\n';
    if (!allesSchreiben(j.fd, kopf.constData(), kopf.size()) || !allesSchreiben(j.fd, alt.constData(), alt.size()))
        wirf(nummerAusErrno(errno, 61), path);
    // Only a journal on the disk may stand for the old file once it has its
    // name: a crash could otherwise leave the name with nothing behind it.
    if (sync(j.fd, gestoert(ziel, SchreibStoerung::JournalSync)) != 0)
        wirf(nummerAusErrno(errno, 57), path);
    {
        const int fd = j.fd;
        j.fd = -1;
        if (::close(fd) != 0)
            wirf(nummerAusErrno(errno, 57), path);
    }
    // Read back: only a copy known to be whole may stand for the old file.
    {
        Fd r{::open(j.name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
        struct stat rst {};
        if (r.get() < 0 || ::fstat(r.get(), &rst) != 0 || rst.st_ino != jst.st_ino || !haeltGenau(r.get(), rst, path, kopf + alt))
            wirf(57, path);
    }
    if (gestoert(ziel, SchreibStoerung::AnhaltenVorDemUmbenennen))
        ::raise(SIGSTOP);
    if (!ohneErsetzenUmbenennen(j.name, journalN)) {
        if (errno == EEXIST)
            throw RtError(75, path,
                          QStringLiteral("Die Datei wird gerade von einem anderen Programmlauf gespeichert (»")
                              + journal + QStringLiteral("«)"));
        wirf(nummerAusErrno(errno, 75), path);
    }
    j.fertig = true;
    ordnerSichern(ziel);
    // From here on the journal is the mark; j.sperre holds its lock.
    const auto journalWeg = [&] {
        struct stat gehalten {}, benannt {};
        if (::fstat(j.sperre, &gehalten) == 0 && ::lstat(journalN.constData(), &benannt) == 0
            && gehalten.st_ino == benannt.st_ino && gehalten.st_dev == benannt.st_dev)
            ::unlink(journalN.constData());
        ordnerSichern(ziel);
    };

    int fehler = 0;
    if (anhaltenBei(ziel)) {
        allesSchreiben(f.get(), bytes.constData(), bytes.size() / 2, 0);
        (void)::fsync(f.get());
        ::raise(SIGSTOP);
    }
    if (gestoert(ziel, SchreibStoerung::Schreiben)) {
        allesSchreiben(f.get(), bytes.constData(), std::min<qint64>(stoerungNach(), bytes.size()), 0);
        fehler = ENOSPC;
    } else if (!allesSchreiben(f.get(), bytes.constData(), bytes.size(), 0) || ::ftruncate(f.get(), off_t(bytes.size())) != 0
               || dateiSync() != 0) {
        fehler = errno;
    }
    // The journal goes only after this point: until the new content is on
    // the disk, it is the only whole copy of the file.
    if (fehler != 0) {
        const bool zurueck = allesSchreiben(f.get(), alt.constData(), alt.size(), 0)
                             && ::ftruncate(f.get(), off_t(alt.size())) == 0 && dateiSync() == 0;
        if (zurueck)
            journalWeg();
        const int nummer = nummerAusErrno(fehler, 61);
        throw RtError(nummer, path,
                      zurueck ? QString()
                              : fehlerText(nummer) + QStringLiteral("; die alte Fassung liegt in »") + journal
                                    + QStringLiteral("« und wird beim nächsten Öffnen zurückgeschrieben"));
    }
    const int fd = f.loslassen();
    const bool zu = ::close(fd) == 0;
    const int e = errno;
    journalWeg();
    if (!zu)
        wirf(nummerAusErrno(e, 57), path);
}

namespace {
[[noreturn]] void nichtZurueck(const QString& path, const QString& journal, const QString& warum)
{
    throw RtError(75, path,
                  QStringLiteral("Ein abgebrochenes Speichern hat »") + journal
                      + QStringLiteral("« mit der alten Fassung der Datei hinterlassen, die nicht zurückgeschrieben "
                                       "werden kann: ")
                      + warum + QStringLiteral(". Die Datei wird nicht geladen und nicht überschrieben"));
}

} // namespace

} // namespace datei

using namespace datei;

Zuruecknahme abgebrochenesSchreibenZuruecknehmen(const QString& path, const std::function<QString(int)>& ablegenUnter,
                                                  QString* abgelegt)
{
    const QString ziel = verfolgt(path);
    const QString journal = journalName(ziel);
    const QByteArray jn = QFile::encodeName(journal);
    struct stat l {};
    if (::lstat(jn.constData(), &l) != 0)
        return Zuruecknahme::Keine;
    Fd j{::open(jn.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat jst {};
    if (j.get() < 0 || ::fstat(j.get(), &jst) != 0 || !S_ISREG(jst.st_mode))
        nichtZurueck(path, journal, QStringLiteral("sie ist keine gewöhnliche Datei oder nicht lesbar"));
    // A write that still runs holds the lock; it is waited for a while, in
    // steps that let an end request from outside through at once.
    for (int versuch = 0; ::flock(j.get(), LOCK_EX | LOCK_NB) != 0; ++versuch) {
        if (versuch >= 200)
            nichtZurueck(path, journal, QStringLiteral("ein anderer Programmlauf speichert die Datei gerade"));
        if (endeAnfrageVorziehen())
            nichtZurueck(path, journal,
                         QStringLiteral("ein anderer Programmlauf speichert die Datei gerade, und dieser wird "
                                        "beendet, ohne darauf zu warten"));
        QThread::msleep(50);
    }
    // The write ended meanwhile and took its journal away.
    if (::fstat(j.get(), &jst) != 0 || jst.st_nlink == 0)
        return Zuruecknahme::Keine;

    // A journal stands for the file only when someone who may write the
    // file at the name wrote it (where no file is there: the user or root).
    // Nothing of one that anyone else planted is put anywhere.
    const QByteArray zn = QFile::encodeName(ziel);
    struct stat zst {};
    const bool dateiDa = ::lstat(zn.constData(), &zst) == 0 && S_ISREG(zst.st_mode);
    if (jst.st_uid != ::geteuid() && jst.st_uid != 0
        && !(dateiDa && (darfSchreiben(jst.st_uid, zst) || gruppenOrdnerDatei(ziel, zst))))
        nichtZurueck(path, journal, QStringLiteral("sie gehört einem Benutzer, der die Datei nicht schreiben darf"));

    const QByteArray daten = ausFdLesen(j.get(), jst, journal, -1);
    const qsizetype zeilenEnde = daten.indexOf('\n');
    const QList<QByteArray> kopf = daten.left(zeilenEnde < 0 ? 0 : zeilenEnde).split(' ');
    bool ok = zeilenEnde > 0 && kopf.size() == 7 && kopf[0] == QByteArray(kJournalKopf.data());
    const QByteArray alt = ok ? daten.mid(zeilenEnde + 1) : QByteArray();
    ok = ok && kopf[3] == QByteArray::number(alt.size()) && kopf[4] == pruefsumme(alt);
    if (!ok)
        nichtZurueck(path, journal, QStringLiteral("sie ist unvollständig"));

    if (!dateiDa || QByteArray::number(quint64(zst.st_dev)) != kopf[1]
        || QByteArray::number(quint64(zst.st_ino)) != kopf[2]) {
        // The file it belongs to is gone from the name (removed, replaced):
        // its old content is kept under a new name of its own, no more
        // readable than the journal (which is as private as the file was),
        // and the file now at the name is left as it is.
        if (!ablegenUnter)
            nichtZurueck(path, journal, QStringLiteral("unter dem Namen liegt jetzt eine andere Datei"));
        Vorlage wie;
        wie.fd = j.get();
        wie.st = jst;
        wie.name = jn;
        const QString neu = neuAnFreiemNamen(ablegenUnter, alt, QString(), &wie);
        if (abgelegt)
            *abgelegt = neu;
        ::unlink(jn.constData());
        ordnerSichern(ziel);
        return Zuruecknahme::Abgelegt;
    }
    Fd f;
    try {
        f = alsGeprueftOeffnen(ziel, zst, path, O_RDWR);
    } catch (const RtError& e) {
        nichtZurueck(path, journal, e.text().isEmpty() ? fehlerText(e.nummer()) : e.text());
    }
    const QByteArray jetzt = ausFdLesen(f.get(), zst, path, -1);
    Zuruecknahme ergebnis = Zuruecknahme::Zurueckgenommen;
    if (jetzt == alt) {
        // Killed before the first byte: the file is as it was.
        ergebnis = Zuruecknahme::Unberuehrt;
    } else if (kopf[5] == QByteArray::number(jetzt.size()) && kopf[6] == pruefsumme(jetzt)) {
        // Killed after the new content was synced: it is whole.
        ergebnis = Zuruecknahme::Vollendet;
    } else if (!allesSchreiben(f.get(), alt.constData(), alt.size(), 0) || ::ftruncate(f.get(), off_t(alt.size())) != 0
               || ::fsync(f.get()) != 0) {
        nichtZurueck(path, journal, fehlerText(nummerAusErrno(errno, 57)));
    }
    if (::unlink(jn.constData()) != 0 && errno != ENOENT)
        throw RtError(nummerAusErrno(errno, 75), path,
                      QStringLiteral("Die alte Fassung ist zurückgeschrieben, aber »") + journal
                          + QStringLiteral("« kann nicht gelöscht werden"));
    ordnerSichern(ziel);
    return ergebnis;
}

} // namespace plat
