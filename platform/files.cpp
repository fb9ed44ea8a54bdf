#include "platform/files.h"

#include "platform/endeanfrage.h"
#include "platform/error.h"
#include "platform/startwerte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace plat {

namespace {
QString g_programmOrdner;
QString g_windowsOrdner;
SchreibStoerung g_stoerung = SchreibStoerung::Keine;
QString g_stoerungName;
qint64 g_stoerungNach = 0;
QString g_leseStoerungName;
int g_leseStoerung = 0;
// The folders whose leftovers this run has removed already.
QMutex g_resteMutex;
QSet<QString> g_aufgeraeumt;

// A new run has no failure waiting for it.
void stoerungenAufheben()
{
    g_stoerung = SchreibStoerung::Keine;
    g_stoerungName.clear();
    g_stoerungNach = 0;
    g_leseStoerungName.clear();
    g_leseStoerung = 0;
    const QMutexLocker sperre(&g_resteMutex);
    g_aufgeraeumt.clear();
}
[[maybe_unused]] const bool g_startwerte = startwerteAnmelden(&stoerungenAufheben);

bool gestoert(const QString& p, SchreibStoerung art)
{
    if (g_stoerung != art || QFileInfo(p).fileName().compare(g_stoerungName, Qt::CaseInsensitive) != 0)
        return false;
    g_stoerung = SchreibStoerung::Keine;
    return true;
}

// A trailing separator is dropped, except for the root folder itself.
QString ohneSchluss(QString p)
{
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

[[noreturn]] void wirf(int nummer, const QString& path)
{
    throw RtError(nummer, path);
}

int nummerAusErrno(int e, int sonst)
{
    switch (e) {
    case ENOENT: return 53;
    case ENOTDIR: return 76;
    case EACCES:
    case EPERM:
    case EROFS: return 70;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 61;   // EFBIG: the file-size limit, full as far as we may write
    case EIO: return 57;
    case EISDIR: return 75;
    default: return sonst;
    }
}
} // namespace


QString slashes(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString findeDatei(const QString& path)
{
    const QString p = slashes(path);
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolut = p.startsWith(QLatin1Char('/'));
    const QStringList teile = p.split(QLatin1Char('/'));
    QString basis = absolut ? QStringLiteral("/") : QString();
    QString ergebnis = absolut ? QStringLiteral("/") : QString();
    int i = absolut ? 1 : 0;
    for (; i < teile.size(); ++i) {
        const QString& teil = teile[i];
        const QString kandidat = ergebnis.isEmpty() || ergebnis.endsWith(QLatin1Char('/'))
                                     ? ergebnis + teil : ergebnis + QLatin1Char('/') + teil;
        if (teil.isEmpty() || teil == QLatin1String(".") || teil == QLatin1String("..")
            || QFileInfo::exists(kandidat)) {
            ergebnis = kandidat;
            continue;
        }
        const QDir dir(ergebnis.isEmpty() ? QStringLiteral(".") : ergebnis);
        const QStringList namen = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString treffer;
        for (const QString& n : namen)
            if (n.compare(teil, Qt::CaseInsensitive) == 0) {
                treffer = n;
                break;
            }
        if (treffer.isEmpty())
            break;
        ergebnis = ergebnis.isEmpty() || ergebnis.endsWith(QLatin1Char('/'))
                       ? ergebnis + treffer : ergebnis + QLatin1Char('/') + treffer;
    }
    for (; i < teile.size(); ++i)
        ergebnis = ergebnis.isEmpty() || ergebnis.endsWith(QLatin1Char('/'))
                       ? ergebnis + teile[i] : ergebnis + QLatin1Char('/') + teile[i];
    Q_UNUSED(basis);
    return ergebnis;
}

bool existiert(const QString& path)
{
    // Whatever is at the name counts, a link that leads nowhere too: a file
    // created "because it is missing" would replace it.
    struct stat l {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(findeDatei(path)).constData(), &l) == 0;
}

bool istOrdner(const QString& path)
{
    return !path.isEmpty() && QFileInfo(findeDatei(path)).isDir();
}

namespace {
const QString& keineDatei()
{
    static const QString t = QStringLiteral("Keine gewöhnliche Datei (ein Gerät, eine Pipe oder Ähnliches)");
    return t;
}

const QString& verweisOhneZiel()
{
    static const QString t = QStringLiteral("Ziel der Verknüpfung nicht gefunden");
    return t;
}

bool leseGestoert(const QString& p)
{
    return g_leseStoerung != 0
           && QFileInfo(p).fileName().compare(g_leseStoerungName, Qt::CaseInsensitive) == 0;
}

// Why what is at p cannot be opened (errno e) or is no file to open.
[[noreturn]] void nichtZuOeffnen(const QString& p, const QString& path, int e)
{
    const QByteArray n = QFile::encodeName(p);
    struct stat l {};
    if (e == ENOENT) {
        if (::lstat(n.constData(), &l) == 0 && S_ISLNK(l.st_mode))
            throw RtError(53, path, verweisOhneZiel());
        wirf(QFileInfo(p).dir().exists() ? 53 : 76, path);
    }
    if (e == EACCES || e == EPERM)
        throw RtError(70, path, QString(), RtError::Zugriff::Lesen);
    if (e == EISDIR)
        wirf(75, path);
    if (e == ENXIO || e == ENODEV)
        throw RtError(75, path, keineDatei());
    wirf(nummerAusErrno(e, 75), path);
}

// The status of what is at p after following links, refused unless it is a
// regular file. Nothing else is ever opened: a FIFO would block the
// program, a device (/dev/zero) never ends, and opening some devices does
// something by itself.
struct stat regulaer(const QString& p, const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(p).constData(), &st) != 0)
        nichtZuOeffnen(p, path, errno);
    if (S_ISDIR(st.st_mode))
        wirf(75, path);
    if (!S_ISREG(st.st_mode))
        throw RtError(75, path, keineDatei());
    return st;
}

// Opens the regular file at p; never blocks, and refuses what another
// program put at the name in the meantime unless it is a regular file too.
int oeffnen(const QString& p, const QString& path, int art, struct stat* st)
{
    regulaer(p, path);
    const int fd = ::open(QFile::encodeName(p).constData(), art | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        nichtZuOeffnen(p, path, errno);
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        ::close(fd);
        throw RtError(75, path, keineDatei());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Linux's rule for links in sticky folders (fs.protected_symlinks), kept
// in every folder: a link at the name is followed only when it belongs to
// the user or to the folder's owner. Anyone else who may write the folder
// (a group folder without the sticky bit) could otherwise lead a read, a
// backup or a save to another file of the user's.
bool verweisErlaubt(const struct stat& l, const QString& p)
{
    if (!S_ISLNK(l.st_mode) || l.st_uid == ::geteuid())
        return true;
    struct stat ordner {};
    return ::stat(QFile::encodeName(QFileInfo(p).absolutePath()).constData(), &ordner) == 0
           && ordner.st_uid == l.st_uid;
}

[[noreturn]] void fremderVerweis(const QString& p, const QString& path)
{
    throw RtError(75, path,
                  QStringLiteral("»") + p + QStringLiteral("« ist eine Verknüpfung (nach »") + QFile::symLinkTarget(p)
                      + QStringLiteral("«), die weder Ihnen noch dem Eigentümer des Ordners gehört; ihr wird nicht "
                                       "gefolgt, es wurde nichts gelesen und nichts geschrieben"));
}

void verweisPruefen(const QString& p, const QString& path)
{
    struct stat l {};
    if (::lstat(QFile::encodeName(p).constData(), &l) == 0 && !verweisErlaubt(l, p))
        fremderVerweis(p, path);
}

// The door that every read, copy and write passes (files.h); gives the
// name as found (findeDatei).
QString tuer(const QString& path, bool aufDatentraeger);

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// One read of at most n bytes from pos on; 0 at the end of the file. A read
// that a signal broke off is made again.
size_t stueckLesen(int fd, char* puffer, size_t n, off_t pos, const QString& path)
{
    for (;;) {
        const ssize_t m = ::pread(fd, puffer, n, pos);
        if (m >= 0)
            return size_t(m);
        if (errno != EINTR)
            wirf(57, path);
    }
}

// At most hoechstens bytes (all when negative) from the start of the file.
QByteArray ausFdLesen(int fd, const struct stat& st, const QString& path, qint64 hoechstens)
{
    QByteArray bytes;
    qint64 groesse = st.st_size > 0 ? qint64(st.st_size) : qint64(64 * 1024);
    if (hoechstens >= 0)
        groesse = std::min(groesse, hoechstens);
    bytes.reserve(qsizetype(std::min<qint64>(groesse, qint64(1) << 30)));
    char puffer[64 * 1024];
    off_t pos = 0;
    while (hoechstens < 0 || bytes.size() < hoechstens) {
        const size_t wunsch = hoechstens < 0 ? sizeof puffer
                                             : size_t(std::min<qint64>(sizeof puffer, hoechstens - bytes.size()));
        const size_t n = stueckLesen(fd, puffer, wunsch, pos, path);
        if (n == 0)
            break;
        bytes.append(puffer, qsizetype(n));
        pos += off_t(n);
    }
    return bytes;
}

// Opens the regular file at p (path as the caller spelled it, for reports)
// for reading.
int zumLesenOeffnen(const QString& p, const QString& path, struct stat* st)
{
    if (leseGestoert(p))
        throw RtError(g_leseStoerung, path, QString(), RtError::Zugriff::Lesen);
    verweisPruefen(p, path);
    const int fd = oeffnen(p, path, O_RDONLY, st);
    // Once more after the open: a link put at the name meanwhile.
    try {
        verweisPruefen(p, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    return fd;
}

// True when the file from its start holds exactly these bytes.
bool haeltGenau(int fd, const struct stat& st, const QString& path, const QByteArray& erwartet)
{
    if (qint64(st.st_size) != erwartet.size())
        return false;
    char puffer[64 * 1024];
    off_t pos = 0;
    for (;;) {
        const size_t n = stueckLesen(fd, puffer, sizeof puffer, pos, path);
        if (n == 0)
            return qint64(pos) == erwartet.size();
        if (qint64(pos) + qint64(n) > erwartet.size() || std::memcmp(puffer, erwartet.constData() + pos, n) != 0)
            return false;
        pos += off_t(n);
    }
}
} // namespace

QByteArray dateiLesen(const QString& path, qint64 hoechstens)
{
    const QString p = tuer(path, false);
    struct stat st {};
    Fd f{zumLesenOeffnen(p, path, &st)};
    return ausFdLesen(f.fd, st, path, hoechstens);
}

QByteArray dateiLesenWie(const QString& path, const QByteArray& erwartet)
{
    const QString p = tuer(path, false);
    struct stat st {};
    Fd f{zumLesenOeffnen(p, path, &st)};
    if (haeltGenau(f.fd, st, path, erwartet))
        return erwartet;
    return ausFdLesen(f.fd, st, path, -1);
}

bool lesbar(const QString& path)
{
    try {
        struct stat st {};
        Fd f{zumLesenOeffnen(findeDatei(path), path, &st)};
        return true;
    } catch (const RtError&) {
        return false;
    }
}

void setLeseStoerung(const QString& dateiName, int nummer)
{
    g_leseStoerungName = dateiName;
    g_leseStoerung = dateiName.isEmpty() ? 0 : nummer;
}

namespace {
// The file a write goes to: the name itself, or the regular file that a
// link at the name leads to. A link stays a link; one that leads nowhere, a
// folder, a device or a FIFO is refused, never replaced by a file of ours.
struct Ziel {
    QString pfad;
    bool da = false;
    struct stat st {};
};

Ziel schreibZiel(const QString& path)
{
    Ziel z;
    z.pfad = findeDatei(path);
    const QByteArray n = QFile::encodeName(z.pfad);
    struct stat l {};
    if (::lstat(n.constData(), &l) != 0) {
        if (!QFileInfo(z.pfad).dir().exists())
            wirf(76, path);
        return z;
    }
    if (S_ISLNK(l.st_mode)) {
        if (!verweisErlaubt(l, z.pfad))
            fremderVerweis(z.pfad, path);
        if (::stat(n.constData(), &z.st) != 0)
            throw RtError(53, path, verweisOhneZiel());
        z.pfad = QFileInfo(z.pfad).canonicalFilePath();
    } else {
        z.st = l;
    }
    if (S_ISDIR(z.st.st_mode))
        wirf(75, path);
    if (!S_ISREG(z.st.st_mode))
        throw RtError(75, path, keineDatei());
    z.da = true;
    return z;
}

// Our temporary files: "." + the target's name + ".rz-" + six letters or
// digits + ".tmp", beside the target. While a write runs, its writer holds a
// lock on the file; one that nobody holds was left by a write that was killed.
const QLatin1String kRestZeichen("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

QString restVorsatz(const QString& ziel)
{
    // Room for the additions within the longest name a folder takes.
    return QLatin1Char('.') + QFileInfo(ziel).fileName().left(200) + QStringLiteral(".rz-");
}

// A name of our making for any file: "." + name + ".rz-" + six letters or
// digits + endung (".tmp" for a write's temporary file, ".alt" for the old
// content that earlier versions kept beside a write in place).
bool istUnserRest(const QString& name, QLatin1String endung)
{
    const qsizetype n = name.size();
    if (n < 16 || !name.startsWith(QLatin1Char('.')) || !name.endsWith(endung)
        || name.mid(n - 14, 4) != QLatin1String(".rz-"))
        return false;
    for (qsizetype i = n - 10; i < n - 4; ++i)
        if (!kRestZeichen.contains(name[i]))
            return false;
    return true;
}

// Writes all bytes from the offset on (the current position when it is
// negative); false with errno set when the system took fewer.
bool allesSchreiben(int fd, const char* daten, qint64 anzahl, off_t ab = -1)
{
    while (anzahl > 0) {
        const size_t stueck = size_t(std::min<qint64>(anzahl, 1 << 20));
        const ssize_t n = ab < 0 ? ::write(fd, daten, stueck) : ::pwrite(fd, daten, stueck, ab);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        daten += n;
        anzahl -= n;
        if (ab >= 0)
            ab += n;
    }
    return true;
}

mode_t neueRechte()
{
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

// One new file in progress beside its target: removed unless it was kept.
struct Entwurf {
    QByteArray name;
    int fd = -1;
    // A second descriptor of the file keeps its lock from the checked close
    // until the rename is done: an unlocked file of our naming is a leftover
    // that another write's clean-up removes.
    int sperre = -1;
    bool fertig = false;
    ~Entwurf()
    {
        if (fd >= 0)
            ::close(fd);
        if (!fertig && !name.isEmpty())
            ::unlink(name.constData());
        if (sperre >= 0)
            ::close(sperre);
    }
};

// A new file of our naming beside ziel, ending in endung, locked while it
// is written. A folder that takes no new file is told as such.
void entwurfAnlegen(Entwurf& entwurf, const QString& ziel, const QString& path, const QString& endung)
{
    const QString vorsatz = QFileInfo(ziel).dir().filePath(restVorsatz(ziel));
    for (int versuch = 0; entwurf.fd < 0; ++versuch) {
        QString name = vorsatz;
        for (int i = 0; i < 6; ++i)
            name += kRestZeichen[int(QRandomGenerator::global()->bounded(int(kRestZeichen.size())))];
        name += endung;
        const QByteArray n = QFile::encodeName(name);
        const int fd = ::open(n.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST && versuch < 100)
                continue;
            if (errno == EACCES || errno == EPERM)
                throw RtError(70, path, QString(), RtError::Zugriff::Ordner);
            wirf(nummerAusErrno(errno, 75), path);
        }
        // Until it is locked, the new file looks like a killed write's
        // leftover to another write's clean-up, which may take it: a file
        // that isn't ours alone at its name once locked is given up.
        struct stat offen {}, benannt {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &offen) != 0 || ::stat(n.constData(), &benannt) != 0
            || offen.st_ino != benannt.st_ino || offen.st_dev != benannt.st_dev) {
            ::close(fd);
            if (versuch < 100)
                continue;
            wirf(75, path);
        }
        entwurf.name = n;
        entwurf.fd = fd;
    }
    entwurf.sperre = ::fcntl(entwurf.fd, F_DUPFD_CLOEXEC, 0);
}

// The file whose owner, group, mode, ACL and extended attributes a new
// file takes: held open (without following a link at its name), so that
// what is read is the file that was checked, whatever its name shows later.
struct Vorlage {
    int fd = -1;
    struct stat st {};
    QByteArray name;   // where no /proc is mounted
    // The descriptor as a path for the attribute calls, which also work
    // where the file itself cannot be read.
    QByteArray pfad() const
    {
        static const bool proc = ::access("/proc/self/fd", F_OK) == 0;
        return proc || name.isEmpty() ? "/proc/self/fd/" + QByteArray::number(fd) : name;
    }
};

// Gives the new file what the model has. With alles, stops at the first
// property it cannot give and returns false; otherwise it gives what it can
// (at least the mode, and the group when the user belongs to it).
bool eigenschaftenGeben(int fd, const Vorlage& v, bool alles)
{
    bool ok = true;
    struct stat jetzt {};
    if (::fstat(fd, &jetzt) != 0)
        return false;
    if ((jetzt.st_uid != v.st.st_uid || jetzt.st_gid != v.st.st_gid) && ::fchown(fd, v.st.st_uid, v.st.st_gid) != 0) {
        if (alles)
            return false;
        ok = false;
        (void)::fchown(fd, uid_t(-1), v.st.st_gid);
    }
    // Every extended attribute, the ACL (system.posix_acl_access) among
    // them. A file system without them has none to give.
    const QByteArray quelle = v.pfad();
    QByteArray namen;
    for (;;) {
        const ssize_t n = ::listxattr(quelle.constData(), nullptr, 0);
        if (n < 0) {
            if (errno != ENOTSUP)
                ok = false;
            break;
        }
        namen.resize(n);
        const ssize_t m = n == 0 ? 0 : ::listxattr(quelle.constData(), namen.data(), size_t(n));
        if (m >= 0) {
            namen.resize(m);
            break;
        }
        if (errno != ERANGE) {
            ok = false;
            break;
        }
    }
    if (!ok && alles)
        return false;
    for (qsizetype i = 0; i < namen.size();) {
        const char* name = namen.constData() + i;
        i += qsizetype(std::strlen(name)) + 1;
        QByteArray wert;
        ssize_t n = ::getxattr(quelle.constData(), name, nullptr, 0);
        if (n >= 0) {
            wert.resize(n);
            n = n == 0 ? 0 : ::getxattr(quelle.constData(), name, wert.data(), size_t(n));
        }
        if (n < 0 || ::fsetxattr(fd, name, wert.constData(), size_t(n), 0) != 0) {
            if (alles)
                return false;
            ok = false;
        }
    }
    // Last: a change of owner takes the set-id bits, and the ACL's mask
    // follows the group bits. A group that could not be given takes its
    // rights with it: the copy's own group must not read what the file's
    // group alone may read.
    mode_t rechte = v.st.st_mode & 07777;
    if (::fstat(fd, &jetzt) != 0 || jetzt.st_gid != v.st.st_gid)
        rechte &= ~mode_t(S_IRWXG | S_ISGID);
    if (::fchmod(fd, rechte) != 0)
        ok = false;
    return ok;
}

// Writes the bytes to a new file that is renamed to ziel once every byte has
// reached it (and, with aufDatentraeger, the disk): the old content stays
// whole until the new one is there. Whatever is at ziel is replaced, a link
// too (never written through). With a model and alles, returns false,
// having written nothing, when the new file cannot take all the model has.
// Puts the content of a new file into it, piece by piece; a failure throws
// with the system's cause. The test hook SchreibStoerung::Schreiben lets
// only so many bytes through and then fails as a full disk does.
class Schreiber {
public:
    Schreiber(int fd, const QString& path, qint64 grenze) : m_fd(fd), m_path(path), m_rest(grenze) {}
    void operator()(const char* daten, qint64 anzahl)
    {
        if (m_rest >= 0 && anzahl > m_rest) {
            allesSchreiben(m_fd, daten, m_rest);
            wirf(61, m_path);
        }
        if (!allesSchreiben(m_fd, daten, anzahl))
            wirf(nummerAusErrno(errno, 61), m_path);
        if (m_rest >= 0)
            m_rest -= anzahl;
    }
    bool gestoert() const { return m_rest >= 0; }

private:
    int m_fd;
    const QString& m_path;
    qint64 m_rest;
};

bool neuSchreiben(const QString& ziel, const QString& path, const std::function<void(Schreiber&)>& inhalt,
                  bool aufDatentraeger, const Vorlage* vorlage, bool alles)
{
    Entwurf entwurf;
    entwurfAnlegen(entwurf, ziel, path, QStringLiteral(".tmp"));
    if (!vorlage)
        ::fchmod(entwurf.fd, neueRechte());
    else if (!eigenschaftenGeben(entwurf.fd, *vorlage, alles) && alles)
        return false;

    Schreiber schreiber(entwurf.fd, path, gestoert(ziel, SchreibStoerung::Schreiben) ? g_stoerungNach : -1);
    inhalt(schreiber);
    if (schreiber.gestoert())
        wirf(61, path);
    if (aufDatentraeger && ::fsync(entwurf.fd) != 0)
        wirf(nummerAusErrno(errno, 57), path);
    const int fd = entwurf.fd;
    entwurf.fd = -1;
    // Some file systems tell of a failed write only when the file is closed.
    if (::close(fd) != 0)
        wirf(nummerAusErrno(errno, 57), path);
    if (gestoert(ziel, SchreibStoerung::Umbenennen))
        wirf(75, path);
    if (gestoert(ziel, SchreibStoerung::AnhaltenVorDemUmbenennen))
        ::raise(SIGSTOP);
    if (::rename(entwurf.name.constData(), QFile::encodeName(ziel).constData()) != 0)
        wirf(nummerAusErrno(errno, 75), path);
    entwurf.fertig = true;
    return true;
}

const QString& ausgetauscht()
{
    static const QString t = QStringLiteral("Die Datei ist während des Speicherns gegen etwas anderes ausgetauscht "
                                            "worden; es wurde nichts geschrieben");
    return t;
}

// Opens the file at p once, never through a link, and only when it is the
// regular file that was checked (same device and inode) and still lies at
// its name: everything after goes through the descriptor, so a name that
// another user changes meanwhile can lead nowhere else.
int geprueftOeffnen(const QString& p, const struct stat& geprueft, const QString& path, int art)
{
    const QByteArray n = QFile::encodeName(p);
    const int fd = ::open(n.constData(), art | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        struct stat jetzt {};
        if (e == ELOOP || e == ENXIO || e == ENOENT || ::lstat(n.constData(), &jetzt) != 0
            || jetzt.st_dev != geprueft.st_dev || jetzt.st_ino != geprueft.st_ino)
            throw RtError(75, path, ausgetauscht());
        nichtZuOeffnen(p, path, e);
    }
    struct stat offen {}, benannt {};
    if (::fstat(fd, &offen) != 0 || !S_ISREG(offen.st_mode) || offen.st_dev != geprueft.st_dev
        || offen.st_ino != geprueft.st_ino || ::lstat(n.constData(), &benannt) != 0
        || benannt.st_dev != offen.st_dev || benannt.st_ino != offen.st_ino) {
        ::close(fd);
        throw RtError(75, path, ausgetauscht());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Makes the names in the folder (a new one, one that went) as lasting as
// the files' content.
void ordnerSichern(const QString& datei)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(datei).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// Puts the file at von under the name nach only when nothing lies there,
// not even a link; false when something does.
bool ohneErsetzenUmbenennen(const QByteArray& von, const QByteArray& nach)
{
    if (::renameat2(AT_FDCWD, von.constData(), AT_FDCWD, nach.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename that way: the name is taken first,
    // exclusively, then the file renamed over what is our own.
    const int fd = ::open(nach.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    if (::rename(von.constData(), nach.constData()) == 0)
        return true;
    const int e = errno;
    ::unlink(nach.constData());
    errno = e;
    return false;
}

// --- The journal of a write in place ---
// A write in place is not atomic: killed half-way, it leaves the start of
// the new content and the rest of the old. Before its first byte, the
// journal ".<name>.rz-journal" lies beside the file: a header line, then
// the complete old content. It is made under a temporary name, synced,
// read back and compared, and only then given its name, so a journal at
// that name is always whole. It goes once the new content is synced. A
// journal that is found (the write was killed) puts the old content back,
// unless the file already holds the complete new content.
//
// Header: "RZJ1 <device> <inode> <old size> <old sum> <new size> <new sum>\n".
// The writer holds a lock on the journal while it writes.
const QLatin1String kJournalKopf("RZJ1");

QString journalName(const QString& ziel)
{
    const QFileInfo fi(ziel);
    return fi.dir().filePath(QLatin1Char('.') + fi.fileName().left(200) + QStringLiteral(".rz-journal"));
}

// The same in every process (a journal is read by the next run).
QByteArray pruefsumme(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// Test hook: stops the process (SIGSTOP) once half of the new content is in
// the file, so that a test can kill the write at that moment. Set by
// setSchreibStoerung(Anhalten) or by RURADIZO_ANHALTEN_BEIM_SCHREIBEN
// (the file's name) for a program a test runs.
bool anhaltenBei(const QString& ziel)
{
    static const QString ausUmgebung = qEnvironmentVariable("RURADIZO_ANHALTEN_BEIM_SCHREIBEN");
    if (!ausUmgebung.isEmpty() && QFileInfo(ziel).fileName().compare(ausUmgebung, Qt::CaseInsensitive) == 0)
        return true;
    return gestoert(ziel, SchreibStoerung::Anhalten);
}

// fsync, or with stoerung (a test's) the failure of a disk that reports an
// I/O error.
int sync(int fd, bool stoerung)
{
    if (stoerung) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

// What a user may write to the file by its mode alone.
bool darfSchreiben(uid_t uid, const struct stat& st)
{
    if (uid == 0 || uid == st.st_uid)
        return uid == 0 || (st.st_mode & S_IWUSR);
    if (st.st_mode & S_IWOTH)
        return true;
    if (!(st.st_mode & S_IWGRP))
        return false;
    char puffer[16384];
    struct passwd pw {}, *gefunden = nullptr;
    if (::getpwuid_r(uid, &pw, puffer, sizeof puffer, &gefunden) != 0 || !gefunden)
        return false;
    gid_t gruppen[256];
    int anzahl = 256;
    if (::getgrouplist(pw.pw_name, pw.pw_gid, gruppen, &anzahl) < 0)
        return false;
    for (int i = 0; i < anzahl; ++i)
        if (gruppen[i] == st.st_gid)
            return true;
    return false;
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
    Fd f{geprueftOeffnen(ziel, geprueft, path, O_RDWR)};
    struct stat st {};
    if (::fstat(f.fd, &st) != 0)
        wirf(57, path);
    const QByteArray alt = ausFdLesen(f.fd, st, path, -1);

    const QString journal = journalName(ziel);
    const QByteArray journalN = QFile::encodeName(journal);
    const bool syncGestoert = gestoert(ziel, SchreibStoerung::DateiSync);
    const auto dateiSync = [&] { return sync(f.fd, syncGestoert); };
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
        if (r.fd < 0 || ::fstat(r.fd, &rst) != 0 || rst.st_ino != jst.st_ino || !haeltGenau(r.fd, rst, path, kopf + alt))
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
        allesSchreiben(f.fd, bytes.constData(), bytes.size() / 2, 0);
        (void)::fsync(f.fd);
        ::raise(SIGSTOP);
    }
    if (gestoert(ziel, SchreibStoerung::Schreiben)) {
        allesSchreiben(f.fd, bytes.constData(), std::min<qint64>(g_stoerungNach, bytes.size()), 0);
        fehler = ENOSPC;
    } else if (!allesSchreiben(f.fd, bytes.constData(), bytes.size(), 0) || ::ftruncate(f.fd, off_t(bytes.size())) != 0
               || dateiSync() != 0) {
        fehler = errno;
    }
    // The journal goes only after this point: until the new content is on
    // the disk, it is the only whole copy of the file.
    if (fehler != 0) {
        const bool zurueck = allesSchreiben(f.fd, alt.constData(), alt.size(), 0)
                             && ::ftruncate(f.fd, off_t(alt.size())) == 0 && dateiSync() == 0;
        if (zurueck)
            journalWeg();
        const int nummer = nummerAusErrno(fehler, 61);
        throw RtError(nummer, path,
                      zurueck ? QString()
                              : fehlerText(nummer) + QStringLiteral("; die alte Fassung liegt in »") + journal
                                    + QStringLiteral("« und wird beim nächsten Öffnen zurückgeschrieben"));
    }
    const int fd = f.fd;
    f.fd = -1;
    const bool zu = ::close(fd) == 0;
    const int e = errno;
    journalWeg();
    if (!zu)
        wirf(nummerAusErrno(e, 57), path);
}

// The target of a write or a restore: the file at the name, or the file a
// link there leads to (where our files lie beside it).
QString verfolgt(const QString& path)
{
    const QString ziel = findeDatei(path);
    const QString echt = QFileInfo(ziel).canonicalFilePath();
    return echt.isEmpty() ? ziel : echt;
}
} // namespace

namespace {
// Removes the temporary files that killed writes of any file left in the
// folder (our naming; a running write holds its lock, so its file stays).
// With kopien, the copies of the old content that writes in place of
// earlier versions made (".<name>.rz-XXXXXX.alt") are given a visible name
// beside their file and the user is told: the file may hold a mixture, so
// they are never removed unseen.
void ordnerAufraeumen(const QString& ordnerPfad, bool kopien);
} // namespace

namespace {
[[noreturn]] void nichtZurueck(const QString& path, const QString& journal, const QString& warum)
{
    throw RtError(75, path,
                  QStringLiteral("Ein abgebrochenes Speichern hat »") + journal
                      + QStringLiteral("« mit der alten Fassung der Datei hinterlassen, die nicht zurückgeschrieben "
                                       "werden kann: ")
                      + warum + QStringLiteral(". Die Datei wird nicht geladen und nicht überschrieben"));
}

// A new file of ours at the first free name: see neueDateiSchreiben. With
// a model, it is no more readable than that file.
QString neuAnFreiemNamen(const std::function<QString(int)>& name, const QByteArray& bytes, const QString& quelle,
                         const Vorlage* vorlage);
} // namespace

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
    if (j.fd < 0 || ::fstat(j.fd, &jst) != 0 || !S_ISREG(jst.st_mode))
        nichtZurueck(path, journal, QStringLiteral("sie ist keine gewöhnliche Datei oder nicht lesbar"));
    // A write that still runs holds the lock; it is waited for a while, in
    // steps that let an end request from outside through at once.
    for (int versuch = 0; ::flock(j.fd, LOCK_EX | LOCK_NB) != 0; ++versuch) {
        if (versuch >= 200)
            nichtZurueck(path, journal, QStringLiteral("ein anderer Programmlauf speichert die Datei gerade"));
        if (endeAnfrageVorziehen())
            nichtZurueck(path, journal,
                         QStringLiteral("ein anderer Programmlauf speichert die Datei gerade, und dieser wird "
                                        "beendet, ohne darauf zu warten"));
        QThread::msleep(50);
    }
    // The write ended meanwhile and took its journal away.
    if (::fstat(j.fd, &jst) != 0 || jst.st_nlink == 0)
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

    const QByteArray daten = ausFdLesen(j.fd, jst, journal, -1);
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
        wie.fd = j.fd;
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
        f.fd = geprueftOeffnen(ziel, zst, path, O_RDWR);
    } catch (const RtError& e) {
        nichtZurueck(path, journal, e.text().isEmpty() ? fehlerText(e.nummer()) : e.text());
    }
    const QByteArray jetzt = ausFdLesen(f.fd, zst, path, -1);
    Zuruecknahme ergebnis = Zuruecknahme::Zurueckgenommen;
    if (jetzt == alt) {
        // Killed before the first byte: the file is as it was.
        ergebnis = Zuruecknahme::Unberuehrt;
    } else if (kopf[5] == QByteArray::number(jetzt.size()) && kopf[6] == pruefsumme(jetzt)) {
        // Killed after the new content was synced: it is whole.
        ergebnis = Zuruecknahme::Vollendet;
    } else if (!allesSchreiben(f.fd, alt.constData(), alt.size(), 0) || ::ftruncate(f.fd, off_t(alt.size())) != 0
               || ::fsync(f.fd) != 0) {
        nichtZurueck(path, journal, fehlerText(nummerAusErrno(errno, 57)));
    }
    if (::unlink(jn.constData()) != 0 && errno != ENOENT)
        throw RtError(nummerAusErrno(errno, 75), path,
                      QStringLiteral("Die alte Fassung ist zurückgeschrieben, aber »") + journal
                          + QStringLiteral("« kann nicht gelöscht werden"));
    ordnerSichern(ziel);
    return ergebnis;
}

QString kopieName(const QString& path, int n)
{
    const QString p = slashes(path);
    const QString name = p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    const bool endung = punkt >= 0 && punkt + 1 < name.size();
    return p.left(p.size() - name.size()) + (punkt < 0 ? name : name.left(punkt)) + QStringLiteral("_Kopie")
           + (n > 1 ? QString::number(n) : QString()) + (endung ? name.mid(punkt) : QString());
}

namespace {
// Where the user is told what the door took back.
std::function<void(const QString&)> g_zuruecknahmeMelder;

void zuruecknahmeMelden(const QString& text)
{
    if (g_zuruecknahmeMelder)
        g_zuruecknahmeMelder(text);
    else
        qWarning("%s", qPrintable(text));
}

bool aufHauptfaden()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void ordnerAufraeumen(const QString& ordnerPfad, bool kopien)
{
    const QDir ordner(ordnerPfad);
    const QStringList namen = ordner.entryList({QStringLiteral(".*.rz-*")},
                                               QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : namen) {
        const bool rest = istUnserRest(name, QLatin1String(".tmp"));
        if (!rest && !(kopien && istUnserRest(name, QLatin1String(".alt"))))
            continue;
        const QString pfad = ordner.filePath(name);
        Fd fd{::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
        struct stat st {};
        if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd.fd, LOCK_EX | LOCK_NB) != 0)
            continue;
        if (rest) {
            ::unlink(QFile::encodeName(pfad).constData());
            continue;
        }
        // The file it was the old content of: the name between the leading
        // dot and ".rz-XXXXXX.alt". Where it cannot be renamed (a folder
        // that forbids it), the user learns where it lies as it is.
        const QString datei = ordner.filePath(name.mid(1, name.size() - 15));
        QString neu = pfad;
        try {
            neu = neuAnFreiemNamen([&](int n) { return kopieName(datei, n); }, {}, pfad, nullptr);
        } catch (const RtError&) {
        }
        zuruecknahmeMelden(QStringLiteral("Ein früher abgebrochenes Speichern hat eine Kopie einer älteren Fassung "
                                          "von »")
                           + datei + QStringLiteral("« hinterlassen. Sie liegt jetzt in »") + neu
                           + QStringLiteral("«; prüfen Sie, ob darin Einträge stehen, die in der Datei fehlen."));
    }
}

QString tuer(const QString& path, bool aufDatentraeger)
{
    // One look at the name on the way of every settings read: the file a
    // link leads to is resolved only where there is a link.
    const QString p = findeDatei(path);
    struct stat l {};
    const bool verweis = ::lstat(QFile::encodeName(p).constData(), &l) == 0 && S_ISLNK(l.st_mode);
    if (verweis && !verweisErlaubt(l, p))
        fremderVerweis(p, path);
    const QString ziel = verweis ? verfolgt(path) : p;
    const bool haupt = aufHauptfaden();
    // Each folder once a run, and before each write that goes to the disk
    // (an address file's save).
    if (haupt) {
        QStringList ordnerListe{QFileInfo(p).absolutePath()};
        if (verweis)
            ordnerListe << QFileInfo(ziel).absolutePath();
        for (const QString& ordner : ordnerListe) {
            bool erstesMal = false;
            {
                const QMutexLocker sperre(&g_resteMutex);
                erstesMal = !g_aufgeraeumt.contains(ordner);
                g_aufgeraeumt.insert(ordner);
            }
            if (erstesMal || aufDatentraeger)
                ordnerAufraeumen(ordner, erstesMal);
        }
    }
    if (::lstat(QFile::encodeName(journalName(ziel)).constData(), &l) != 0)
        return p;
    // Only one place takes back, and tells the user: the main thread meets
    // the file again (the work a start does ahead reads on another one).
    if (!haupt)
        throw RtError(75, path, QStringLiteral("Ein abgebrochenes Speichern der Datei ist noch nicht zurückgenommen"));
    QString abgelegt;
    switch (abgebrochenesSchreibenZuruecknehmen(path, [&](int n) { return kopieName(path, n); }, &abgelegt)) {
    case Zuruecknahme::Zurueckgenommen:
        zuruecknahmeMelden(QStringLiteral("Das letzte Speichern von »") + path
                           + QStringLiteral("« ist mitten im Schreiben abgebrochen worden (etwa durch einen Absturz "
                                            "oder das Abschalten des Rechners). Die Fassung von vor diesem "
                                            "Speichern ist vollständig zurückgeschrieben worden; die Änderungen, "
                                            "die damals gespeichert werden sollten, sind nicht in der Datei."));
        break;
    case Zuruecknahme::Abgelegt:
        zuruecknahmeMelden(QStringLiteral("Ein Speichern von »") + path
                           + QStringLiteral("« ist mitten im Schreiben abgebrochen worden, und die Datei ist "
                                            "seither ersetzt oder gelöscht worden. Die Fassung von vor jenem "
                                            "Speichern liegt jetzt in »")
                           + abgelegt + QStringLiteral("«; »") + path + QStringLiteral("« bleibt, wie es ist."));
        break;
    case Zuruecknahme::Keine:
    case Zuruecknahme::Unberuehrt:
    case Zuruecknahme::Vollendet:
        break;
    }
    return p;
}

QString neuAnFreiemNamen(const std::function<QString(int)>& name, const QByteArray& bytes, const QString& quelle,
                         const Vorlage* vorlage)
{
    const QString erster = findeDatei(name(1));
    if (!QFileInfo(erster).dir().exists())
        wirf(76, erster);
    Entwurf e;
    QByteArray vorhanden;
    if (quelle.isEmpty()) {
        entwurfAnlegen(e, erster, erster, QStringLiteral(".tmp"));
        if (vorlage)
            eigenschaftenGeben(e.fd, *vorlage, false);
        else
            ::fchmod(e.fd, neueRechte());
        if (!allesSchreiben(e.fd, bytes.constData(), bytes.size()) || ::fsync(e.fd) != 0)
            wirf(nummerAusErrno(errno, 61), erster);
        const int fd = e.fd;
        e.fd = -1;
        if (::close(fd) != 0)
            wirf(nummerAusErrno(errno, 57), erster);
    } else {
        // A file of ours that is given a name: never copied, never removed.
        vorhanden = QFile::encodeName(quelle);
    }
    const QByteArray von = vorhanden.isEmpty() ? e.name : vorhanden;
    if (gestoert(erster, SchreibStoerung::AnhaltenVorDemUmbenennen))
        ::raise(SIGSTOP);
    for (int n = 1; n < 10000; ++n) {
        const QString kandidat = name(n);
        // Names are told apart without regard to case, as the programs find
        // files.
        if (existiert(kandidat))
            continue;
        const QString ziel = findeDatei(kandidat);
        if (ohneErsetzenUmbenennen(von, QFile::encodeName(ziel))) {
            e.fertig = true;
            ordnerSichern(ziel);
            return ziel;
        }
        if (errno != EEXIST)
            wirf(nummerAusErrno(errno, 75), kandidat);
    }
    wirf(75, erster);
}
} // namespace

void setZuruecknahmeMelder(std::function<void(const QString&)> melder)
{
    g_zuruecknahmeMelder = std::move(melder);
}

QString neueDateiSchreiben(const std::function<QString(int)>& name, const QByteArray& bytes, const QString& quelle,
                           const QString& wie)
{
    ordnerAufraeumen(QFileInfo(findeDatei(name(1))).absolutePath(), false);
    if (wie.isEmpty())
        return neuAnFreiemNamen(name, bytes, quelle, nullptr);
    // The file whose privacy the new one takes, as the door lets it be
    // reached; one that cannot be reached makes a file for the user alone.
    Vorlage vorlage;
    Fd fd;
    try {
        const QString p = findeDatei(wie);
        verweisPruefen(p, wie);
        fd.fd = ::open(QFile::encodeName(p).constData(), O_PATH | O_CLOEXEC);
        vorlage.name = QFile::encodeName(p);
    } catch (const RtError&) {
    }
    vorlage.fd = fd.fd;
    if (fd.fd < 0 || ::fstat(fd.fd, &vorlage.st) != 0 || !S_ISREG(vorlage.st.st_mode)) {
        vorlage.st = {};
        vorlage.st.st_uid = ::geteuid();
        vorlage.st.st_gid = ::getegid();
        vorlage.st.st_mode = S_IFREG | 0600;
        vorlage.fd = -1;
        vorlage.name.clear();
    }
    return neuAnFreiemNamen(name, bytes, quelle, &vorlage);
}

namespace {
// The file at the name was replaced by a regular one of another run between
// the check and the opening of the model.
struct Ausgetauscht {};
void ueberSchreiben(const Ziel& z, const QString& path, const QByteArray& bytes, bool aufDatentraeger);
} // namespace

void dateiSchreiben(const QString& path, const QByteArray& bytes, bool aufDatentraeger)
{
    tuer(path, aufDatentraeger);
    // Another run that saves the same file may replace it between the check
    // and the opening of the model: then the check is made again.
    for (int versuch = 0;; ++versuch) {
        // Only another regular file at the name itself: a link that
        // appeared meanwhile is never followed.
        struct stat l {};
        if (versuch > 0
            && (::lstat(QFile::encodeName(findeDatei(path)).constData(), &l) != 0 || !S_ISREG(l.st_mode)))
            throw RtError(75, path, ausgetauscht());
        const Ziel z = schreibZiel(path);
        if (z.da && !QFileInfo(z.pfad).isWritable())
            wirf(70, path); // a write-protected file stays as it is
        try {
            ueberSchreiben(z, path, bytes, aufDatentraeger);
            return;
        } catch (const Ausgetauscht&) {
            if (versuch >= 20)
                throw RtError(75, path, ausgetauscht());
        }
    }
}

namespace {
void ueberSchreiben(const Ziel& z, const QString& path, const QByteArray& bytes, bool aufDatentraeger)
{
    if (!z.da) {
        neuSchreiben(z.pfad, path, [&](Schreiber& s) { s(bytes.constData(), bytes.size()); }, aufDatentraeger, nullptr,
                     false);
        return;
    }
    // A file with several names keeps them all: a new file would take only
    // this one, and the others would go on showing the old content.
    if (z.st.st_nlink > 1) {
        anOrtSchreiben(z.pfad, z.st, path, bytes);
        return;
    }
    // The new file takes owner, group, mode, ACL and extended attributes of
    // the old one, read from the file that was checked; where the system
    // does not let it (another user's file in a shared folder), the old
    // file is written in place.
    Vorlage vorlage;
    Fd alt;
    try {
        alt.fd = geprueftOeffnen(z.pfad, z.st, path, O_PATH);
    } catch (const RtError&) {
        throw Ausgetauscht{};
    }
    vorlage.fd = alt.fd;
    vorlage.name = QFile::encodeName(z.pfad);
    ::fstat(alt.fd, &vorlage.st);
    if (!neuSchreiben(z.pfad, path, [&](Schreiber& s) { s(bytes.constData(), bytes.size()); }, aufDatentraeger,
                      &vorlage, true))
        anOrtSchreiben(z.pfad, z.st, path, bytes);
}
} // namespace

QString gesperrterOrdner(const QString& path)
{
    const QString p = findeDatei(path);
    QStringList ordner{QFileInfo(p).absolutePath()};
    const QString verfolgt = QFileInfo(p).canonicalFilePath();
    if (!verfolgt.isEmpty())
        ordner << QFileInfo(verfolgt).absolutePath();
    for (const QString& o : ordner)
        if (::access(QFile::encodeName(o).constData(), W_OK | X_OK) != 0)
            return o;
    return QString();
}

void dateiAnhaengen(const QString& path, const QByteArray& bytes)
{
    tuer(path, false);
    const Ziel z = schreibZiel(path);
    const QByteArray name = QFile::encodeName(z.pfad);
    int fd = -1;
    if (z.da) {
        struct stat st {};
        fd = oeffnen(z.pfad, path, O_WRONLY | O_APPEND, &st);
    } else {
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, neueRechte());
        if (fd < 0)
            wirf(nummerAusErrno(errno, 70), path);
    }
    const bool neu = !z.da;
    struct stat vorher {};
    ::fstat(fd, &vorher);
    bool ok = true;
    int fehler = 0;
    if (gestoert(z.pfad, SchreibStoerung::Schreiben)) {
        allesSchreiben(fd, bytes.constData(), std::min<qint64>(g_stoerungNach, bytes.size()));
        ok = false;
        fehler = ENOSPC;
    } else if (!allesSchreiben(fd, bytes.constData(), bytes.size())) {
        ok = false;
        fehler = errno;
    }
    if (!ok) {
        // A line that did not reach the file whole is taken back: the log
        // keeps what it held.
        if (neu)
            ::unlink(name.constData());
        else
            (void)::ftruncate(fd, vorher.st_size);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        fehler = errno;
    }
    if (!ok)
        wirf(nummerAusErrno(fehler, 61), path);
}

void setSchreibStoerung(SchreibStoerung art, const QString& dateiName, qint64 nachBytes)
{
    g_stoerung = art;
    g_stoerungName = dateiName;
    g_stoerungNach = nachBytes;
}

void dateiLoeschen(const QString& path)
{
    const QString p = findeDatei(path);
    const QByteArray n = QFile::encodeName(p);
    struct stat l {};
    if (::lstat(n.constData(), &l) != 0)
        wirf(QFileInfo(p).dir().exists() ? 53 : 76, path);
    if (S_ISDIR(l.st_mode))
        wirf(75, path);
    // A link goes, never what it leads to.
    if (::unlink(n.constData()) != 0)
        wirf(nummerAusErrno(errno, 75), path);
}

void dateiKopieren(const QString& quelle, const QString& ziel, const std::function<bool(QByteArrayView)>& pruefen)
{
    const QString q = tuer(quelle, true);
    Vorlage vorlage;
    Fd f{zumLesenOeffnen(q, quelle, &vorlage.st)};
    vorlage.fd = f.fd;
    vorlage.name = QFile::encodeName(q);
    const QString z = findeDatei(ziel);
    const QFileInfo zi(z);
    if (!zi.dir().exists())
        wirf(76, ziel);
    if (zi.isDir() && !zi.isSymLink())
        wirf(75, ziel);
    // A write-protected file stays; a link at the name is replaced by the
    // copy, what it leads to stays as it is.
    if (!zi.isSymLink() && zi.exists() && !zi.isWritable())
        wirf(70, ziel);
    // Piece by piece: a copy of a large file never holds it whole. The
    // copy is given its name only once every piece was accepted.
    neuSchreiben(
        z, ziel,
        [&](Schreiber& schreiben) {
            QByteArray puffer(1 << 17, Qt::Uninitialized);
            for (off_t pos = 0;;) {
                const size_t n = stueckLesen(f.fd, puffer.data(), size_t(puffer.size()), pos, quelle);
                if (n == 0)
                    break;
                if (pruefen)
                    pruefen(QByteArrayView(puffer.constData(), qsizetype(n)));
                schreiben(puffer.constData(), qint64(n));
                pos += off_t(n);
            }
            if (pruefen && !pruefen(QByteArrayView()))
                throw RtError(75, quelle, ausgetauscht());
        },
        true, &vorlage, false);
}

QString programmOrdner()
{
    if (!g_programmOrdner.isEmpty())
        return g_programmOrdner;
    if (QCoreApplication::instance())
        return ohneSchluss(QCoreApplication::applicationDirPath());
    return ohneSchluss(QDir::currentPath());
}

void setProgrammOrdner(const QString& folder)
{
    g_programmOrdner = folder.isEmpty() ? QString() : ohneSchluss(slashes(folder));
}

QString windowsOrdner()
{
    QString p = g_windowsOrdner;
    if (p.isEmpty())
        p = slashes(qEnvironmentVariable("WINDIR"));
    if (p.isEmpty()) {
        QString basis = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (basis.isEmpty())
            basis = QDir::homePath() + QStringLiteral("/.config");
        p = basis + QStringLiteral("/ruradizo-familie");
    }
    p = ohneSchluss(findeDatei(p));
    QDir().mkpath(p);
    return p;
}

void setWindowsOrdner(const QString& folder)
{
    g_windowsOrdner = folder.isEmpty() ? QString() : ohneSchluss(slashes(folder));
}

QString systemOrdner()
{
    const QString p = findeDatei(windowsOrdner() + QStringLiteral("/system"));
    QDir().mkpath(p);
    return p;
}

QString aktuellerOrdner()
{
    return ohneSchluss(QDir::currentPath());
}

} // namespace plat
