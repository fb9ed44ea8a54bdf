// The door (dateien.h, 1) and the reads through it.
#include "platform/dateien/dateien_intern.h"

#include "platform/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace datei {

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

Fd& Fd::operator=(Fd&& o) noexcept
{
    if (this != &o) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = o.m_fd;
        o.m_fd = -1;
    }
    return *this;
}

Fd::~Fd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int Fd::loslassen()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

bool Fd::schliessen()
{
    return ::close(loslassen()) == 0;
}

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

const QString& ausgetauscht()
{
    static const QString t = QStringLiteral("Die Datei ist während des Speicherns gegen etwas anderes ausgetauscht "
                                            "worden; es wurde nichts geschrieben");
    return t;
}

namespace {
// A file that is exchanged again and again while the door opens it.
[[noreturn]] void unterDerHandAusgetauscht(const QString& path)
{
    throw RtError(75, path,
                  QStringLiteral("Unter dem Namen liegt bei jedem Versuch, die Datei zu öffnen, schon wieder eine "
                                 "andere Datei (jemand tauscht sie gerade aus); es wurde nichts gelesen und nichts "
                                 "geschrieben"));
}

// Where the user is told what the door took back.
std::function<void(const QString&)> g_hinweisEmpfaenger;

bool aufHauptfaden()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}
} // namespace

void hinweisWeitergeben(const QString& text)
{
    if (g_hinweisEmpfaenger)
        g_hinweisEmpfaenger(text);
    else
        qWarning("%s", qPrintable(text));
}

void nichtZuOeffnen(const QString& p, const QString& path, int e)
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

// Linux's rule for links in sticky folders (fs.protected_symlinks), kept
// in every folder: anyone else who may write the folder (a group folder
// without the sticky bit) could otherwise lead a read, a backup or a save
// to another file of the user's.
bool verweisErlaubt(const struct stat& l, const QString& p)
{
    if (!S_ISLNK(l.st_mode) || l.st_uid == ::geteuid())
        return true;
    struct stat ordner {};
    return ::stat(QFile::encodeName(QFileInfo(p).absolutePath()).constData(), &ordner) == 0
           && ordner.st_uid == l.st_uid;
}

void fremderVerweis(const QString& p, const QString& path)
{
    throw RtError(75, path,
                  QStringLiteral("»") + p + QStringLiteral("« ist eine Verknüpfung (nach »") + QFile::symLinkTarget(p)
                      + QStringLiteral("«), die weder Ihnen noch dem Eigentümer des Ordners gehört; ihr wird nicht "
                                       "gefolgt, es wurde nichts gelesen und nichts geschrieben"));
}

QString verfolgt(const QString& path)
{
    const QString ziel = findeDatei(path);
    const QString echt = QFileInfo(ziel).canonicalFilePath();
    return echt.isEmpty() ? ziel : echt;
}

QByteArray alsPfad(int fd)
{
    static const bool proc = ::access("/proc/self/fd", F_OK) == 0;
    return proc ? "/proc/self/fd/" + QByteArray::number(fd) : QByteArray();
}

namespace {
// The status of what the name leads to now, under the link rule; false
// when nothing is there.
bool jetztAmNamen(const QByteArray& n, const QString& p, const QString& path, struct stat* st)
{
    if (::lstat(n.constData(), st) != 0)
        return false;
    if (!S_ISLNK(st->st_mode))
        return true;
    if (!verweisErlaubt(*st, p))
        fremderVerweis(p, path);
    return ::stat(n.constData(), st) == 0;
}

bool gleich(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// One attempt of geprueftOeffnen; an empty result when the name changed
// while it was opened.
std::optional<Offen> versuchen(const QByteArray& n, const QString& p, const QString& path, int art)
{
    struct stat vorher {};
    if (::lstat(n.constData(), &vorher) == 0 && S_ISLNK(vorher.st_mode) && !verweisErlaubt(vorher, p))
        fremderVerweis(p, path);
    // Held, not opened: a FIFO would block, a device never ends, and
    // opening some devices does something by itself.
    Fd halter{::open(n.constData(), O_PATH | O_CLOEXEC)};
    if (halter.get() < 0)
        nichtZuOeffnen(p, path, errno);
    Offen o;
    if (::fstat(halter.get(), &o.st) != 0)
        wirf(57, path);
    if (S_ISDIR(o.st.st_mode))
        wirf(75, path);
    if (!S_ISREG(o.st.st_mode))
        throw RtError(75, path, keineDatei());
    struct stat benannt {};
    if (!jetztAmNamen(n, p, path, &benannt) || !gleich(benannt, o.st))
        return std::nullopt;
    o.pfad = p;
    o.angefragt = path;
    // Held is all that is asked (a model whose properties are read).
    if (art & O_PATH) {
        o.fd = std::move(halter);
        return o;
    }
    // The file held, opened as itself; where no /proc is mounted, the name
    // once more, and the result must be the file held.
    const QByteArray selbst = alsPfad(halter.get());
    o.fd = Fd{::open(selbst.isEmpty() ? n.constData() : selbst.constData(), art | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (o.fd.get() < 0)
        nichtZuOeffnen(p, path, errno);
    struct stat offen {};
    if (::fstat(o.fd.get(), &offen) != 0 || !gleich(offen, o.st))
        return std::nullopt;
    ::fcntl(o.fd.get(), F_SETFL, ::fcntl(o.fd.get(), F_GETFL) & ~O_NONBLOCK);
    return o;
}
} // namespace

Offen geprueftOeffnen(const QString& p, const QString& path, int art)
{
    if (!(art & O_PATH) && (art & O_ACCMODE) == O_RDONLY)
        if (const int nummer = leseStoerung(p))
            throw RtError(nummer, path, QString(), RtError::Zugriff::Lesen);
    const QByteArray n = QFile::encodeName(p);
    // Another run that saves the file replaces it now and then: the name is
    // looked at again. Only someone who swaps it all the time is refused.
    for (int versuch = 0; versuch < 50; ++versuch)
        if (std::optional<Offen> o = versuchen(n, p, path, art))
            return std::move(*o);
    unterDerHandAusgetauscht(path);
}

Fd alsGeprueftOeffnen(const QString& p, const struct stat& geprueft, const QString& path, int art)
{
    const QByteArray n = QFile::encodeName(p);
    Fd fd{::open(n.constData(), art | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (fd.get() < 0) {
        const int e = errno;
        struct stat jetzt {};
        if (e == ELOOP || e == ENXIO || e == ENOENT || ::lstat(n.constData(), &jetzt) != 0 || !gleich(jetzt, geprueft))
            throw RtError(75, path, ausgetauscht());
        nichtZuOeffnen(p, path, e);
    }
    struct stat offen {}, benannt {};
    if (::fstat(fd.get(), &offen) != 0 || !S_ISREG(offen.st_mode) || !gleich(offen, geprueft)
        || ::lstat(n.constData(), &benannt) != 0 || !gleich(benannt, offen))
        throw RtError(75, path, ausgetauscht());
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

QString passieren(const QString& path, bool aufDatentraeger)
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
    if (haupt) {
        resteEntfernen(p, aufDatentraeger);
        if (verweis)
            resteEntfernen(ziel, aufDatentraeger);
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
        hinweisWeitergeben(QStringLiteral("Das letzte Speichern von »") + path
                           + QStringLiteral("« ist mitten im Schreiben abgebrochen worden (etwa durch einen Absturz "
                                            "oder das Abschalten des Rechners). Die Fassung von vor diesem "
                                            "Speichern ist vollständig zurückgeschrieben worden; die Änderungen, "
                                            "die damals gespeichert werden sollten, sind nicht in der Datei."));
        break;
    case Zuruecknahme::Abgelegt:
        hinweisWeitergeben(QStringLiteral("Ein Speichern von »") + path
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

} // namespace datei

using namespace datei;

void setZuruecknahmeMelder(std::function<void(const QString&)> melder)
{
    g_hinweisEmpfaenger = std::move(melder);
}

QByteArray dateiLesen(const QString& path, qint64 hoechstens)
{
    const Offen o = geprueftOeffnen(passieren(path, false), path, O_RDONLY);
    return ausFdLesen(o.fd.get(), o.st, path, hoechstens);
}

QByteArray dateiLesenWie(const QString& path, const QByteArray& erwartet)
{
    const Offen o = geprueftOeffnen(passieren(path, false), path, O_RDONLY);
    if (haeltGenau(o.fd.get(), o.st, path, erwartet))
        return erwartet;
    return ausFdLesen(o.fd.get(), o.st, path, -1);
}

bool lesbar(const QString& path)
{
    try {
        geprueftOeffnen(findeDatei(path), path, O_RDONLY);
        return true;
    } catch (const RtError&) {
        return false;
    }
}

} // namespace plat
