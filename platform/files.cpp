#include "platform/files.h"

#include "platform/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    return !path.isEmpty() && QFileInfo::exists(findeDatei(path));
}

bool istOrdner(const QString& path)
{
    return !path.isEmpty() && QFileInfo(findeDatei(path)).isDir();
}

namespace {
bool leseGestoert(const QString& p)
{
    return g_leseStoerung != 0
           && QFileInfo(p).fileName().compare(g_leseStoerungName, Qt::CaseInsensitive) == 0;
}
} // namespace

QByteArray dateiLesen(const QString& path)
{
    const QString p = findeDatei(path);
    if (leseGestoert(p))
        wirf(g_leseStoerung, path);
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly)) {
        const QFileInfo fi(p);
        if (!fi.exists())
            wirf(fi.dir().exists() ? 53 : 76, path);
        wirf(fi.isDir() ? 75 : 70, path);
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        wirf(57, path);
    return bytes;
}

bool lesbar(const QString& path)
{
    const QString p = findeDatei(path);
    if (leseGestoert(p))
        return false;
    QFile f(p);
    return f.open(QIODevice::ReadOnly) && !QFileInfo(p).isDir();
}

void setLeseStoerung(const QString& dateiName, int nummer)
{
    g_leseStoerungName = dateiName;
    g_leseStoerung = dateiName.isEmpty() ? 0 : nummer;
}

namespace {
// The file a write goes to, once its folder is there and it is no folder.
QString schreibZiel(const QString& path)
{
    QString p = findeDatei(path);
    const QFileInfo fi(p);
    if (!fi.dir().exists())
        wirf(76, path);
    if (fi.isDir())
        wirf(75, path);
    // A link stays a link: the file it points to gets the new content.
    if (fi.isSymLink() && !fi.canonicalFilePath().isEmpty())
        p = fi.canonicalFilePath();
    return p;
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

bool istUnserRest(const QString& name, const QString& vorsatz)
{
    if (name.size() != vorsatz.size() + 10 || !name.startsWith(vorsatz, Qt::CaseInsensitive)
        || !name.endsWith(QLatin1String(".tmp")))
        return false;
    for (qsizetype i = vorsatz.size(); i < vorsatz.size() + 6; ++i)
        if (!kRestZeichen.contains(name[i]))
            return false;
    return true;
}

// Writes all bytes; false with errno set when the system took fewer.
bool allesSchreiben(int fd, const char* daten, qint64 anzahl)
{
    while (anzahl > 0) {
        const ssize_t n = ::write(fd, daten, size_t(std::min<qint64>(anzahl, 1 << 20)));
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
    }
    return true;
}

mode_t neueRechte()
{
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

// One write in progress: the temporary file is removed unless it was renamed
// into place.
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
} // namespace

void resteEntfernen(const QString& path)
{
    const QString ziel = findeDatei(path);
    const QFileInfo fi(ziel);
    const QString vorsatz = restVorsatz(ziel);
    const QDir ordner = fi.dir();
    const QStringList namen = ordner.entryList({vorsatz + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& name : namen) {
        if (!istUnserRest(name, vorsatz))
            continue;
        const QByteArray pfad = QFile::encodeName(ordner.filePath(name));
        const int fd = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A write that still runs holds its lock; its file stays.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(pfad.constData());
        ::close(fd);
    }
}

void dateiSchreiben(const QString& path, const QByteArray& bytes, bool aufDatentraeger)
{
    const QString p = schreibZiel(path);
    const QFileInfo fi(p);
    if (fi.exists() && !fi.isWritable())
        wirf(70, path); // a write-protected file stays as it is
    if (aufDatentraeger)
        resteEntfernen(p);

    // Everything goes into a temporary file beside the target; only once
    // every byte has reached it (and, for the files that matter, the disk) is
    // it renamed over the old file. A failing step leaves the old file whole.
    Entwurf entwurf;
    const QString vorsatz = fi.dir().filePath(restVorsatz(p));
    for (int versuch = 0; entwurf.fd < 0; ++versuch) {
        QString name = vorsatz;
        for (int i = 0; i < 6; ++i)
            name += kRestZeichen[int(QRandomGenerator::global()->bounded(int(kRestZeichen.size())))];
        name += QStringLiteral(".tmp");
        const QByteArray n = QFile::encodeName(name);
        const int fd = ::open(n.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST && versuch < 100)
                continue;
            wirf(nummerAusErrno(errno, 75), path);
        }
        entwurf.name = n;
        entwurf.fd = fd;
    }
    ::flock(entwurf.fd, LOCK_EX | LOCK_NB);
    entwurf.sperre = ::fcntl(entwurf.fd, F_DUPFD_CLOEXEC, 0);
    struct stat alt {};
    ::fchmod(entwurf.fd, ::stat(QFile::encodeName(p).constData(), &alt) == 0 ? (alt.st_mode & 07777) : neueRechte());

    if (gestoert(p, SchreibStoerung::Schreiben)) {
        allesSchreiben(entwurf.fd, bytes.constData(), std::min<qint64>(g_stoerungNach, bytes.size()));
        wirf(61, path);
    }
    if (!allesSchreiben(entwurf.fd, bytes.constData(), bytes.size()))
        wirf(nummerAusErrno(errno, 61), path);
    if (aufDatentraeger && ::fsync(entwurf.fd) != 0)
        wirf(nummerAusErrno(errno, 57), path);
    const int fd = entwurf.fd;
    entwurf.fd = -1;
    // Some file systems tell of a failed write only when the file is closed.
    if (::close(fd) != 0)
        wirf(nummerAusErrno(errno, 57), path);
    if (gestoert(p, SchreibStoerung::Umbenennen))
        wirf(75, path);
    if (::rename(entwurf.name.constData(), QFile::encodeName(p).constData()) != 0)
        wirf(nummerAusErrno(errno, 75), path);
    entwurf.fertig = true;
}

void dateiAnhaengen(const QString& path, const QByteArray& bytes)
{
    const QString p = schreibZiel(path);
    const QByteArray name = QFile::encodeName(p);
    const bool neu = !QFileInfo::exists(p);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, neueRechte());
    if (fd < 0)
        wirf(nummerAusErrno(errno, 70), path);
    struct stat vorher {};
    ::fstat(fd, &vorher);
    bool ok = true;
    int fehler = 0;
    if (gestoert(p, SchreibStoerung::Schreiben)) {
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
    const QFileInfo fi(p);
    if (!fi.exists())
        wirf(fi.dir().exists() ? 53 : 76, path);
    if (fi.isDir())
        wirf(75, path);
    if (::unlink(QFile::encodeName(p).constData()) != 0)
        wirf(nummerAusErrno(errno, 75), path);
}

void dateiKopieren(const QString& quelle, const QString& ziel)
{
    const QByteArray bytes = dateiLesen(quelle);
    const QString z = findeDatei(ziel);
    if (QFileInfo(z).exists() && !QFileInfo(z).isWritable())
        wirf(70, ziel);
    dateiSchreiben(z, bytes);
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
