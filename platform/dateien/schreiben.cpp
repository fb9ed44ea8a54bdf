// Every write of a file: a new file is written whole under a temporary
// name of ours beside its target and only then given the name; an
// existing one is replaced that way, keeping what it was (eigenschaften),
// or, where that cannot be, written in place under a journal (journal.cpp).
// Appends and copies work on the file the door opened.
#include "platform/dateien/dateien_intern.h"

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {
namespace datei {

bool allesSchreiben(int fd, const char* daten, qint64 anzahl, off_t ab)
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

Entwurf::~Entwurf()
{
    if (fd >= 0)
        ::close(fd);
    if (!fertig && !name.isEmpty())
        ::unlink(name.constData());
    if (sperre >= 0)
        ::close(sperre);
}

void entwurfAnlegen(Entwurf& entwurf, const QString& ziel, const QString& path, const QString& endung)
{
    for (int versuch = 0; entwurf.fd < 0; ++versuch) {
        const QByteArray n = QFile::encodeName(neuerRestName(ziel, endung));
        const int fd = ::open(n.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST && versuch < 100)
                continue;
            if (errno == EACCES || errno == EPERM)
                throw RtError(70, path, QString(), RtError::Zugriff::Ordner);
            wirf(nummerAusErrno(errno, 75), path);
        }
        // Until it is locked, a clean-up could take the new file for a
        // leftover: a file that isn't ours alone at its name once locked is
        // given up.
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

void ordnerSichern(const QString& datei)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(datei).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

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

namespace {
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

// A new file of this thread takes the privacy of the data it holds (an
// address file's), or else the umask.
void neueDateiRechte(int fd)
{
    Vorlage daten;
    Fd halter;
    if (const Vorlage* v = neueDateiVorlage(daten, halter))
        eigenschaftenGeben(fd, *v, false);
    else
        ::fchmod(fd, neueRechte());
}

// Writes the content to a new file that is renamed to ziel once every byte
// has reached it (and, with aufDatentraeger, the disk): the old content
// stays whole until the new one is there. Whatever is at ziel is replaced, a
// link too (never written through). With a model and alles, returns false,
// having written nothing, when the new file cannot take all the model has.
// With zeitVon, the new file keeps that file's modification time.
bool neuSchreiben(const QString& ziel, const QString& path, const std::function<void(Schreiber&)>& inhalt,
                  bool aufDatentraeger, const Vorlage* vorlage, bool alles, const struct stat* zeitVon = nullptr)
{
    Entwurf entwurf;
    entwurfAnlegen(entwurf, ziel, path, QStringLiteral(".tmp"));
    if (!vorlage)
        neueDateiRechte(entwurf.fd);
    else if (!eigenschaftenGeben(entwurf.fd, *vorlage, alles) && alles)
        return false;

    Schreiber schreiber(entwurf.fd, path, gestoert(ziel, SchreibStoerung::Schreiben) ? stoerungNach() : -1);
    inhalt(schreiber);
    if (schreiber.gestoert())
        wirf(61, path);
    if (zeitVon) {
        const struct timespec zeiten[2] = {zeitVon->st_atim, zeitVon->st_mtim};
        ::futimens(entwurf.fd, zeiten);
    }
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

// The target of a write that may be written: a write-protected file stays as
// it is.
Ziel beschreibbaresZiel(const QString& path)
{
    Ziel z = schreibZiel(path);
    if (z.da && !QFileInfo(z.pfad).isWritable())
        wirf(70, path);
    return z;
}

// The file at the name was replaced by a regular one of another run between
// the check and the opening of the model.
struct Ausgetauscht {};

void ueberSchreiben(const Ziel& z, const QString& path, const QByteArray& bytes, bool aufDatentraeger)
{
    const auto alles = [&](Schreiber& s) { s(bytes.constData(), bytes.size()); };
    if (!z.da) {
        neuSchreiben(z.pfad, path, alles, aufDatentraeger, nullptr, false);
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
        alt = alsGeprueftOeffnen(z.pfad, z.st, path, O_PATH);
    } catch (const RtError&) {
        throw Ausgetauscht{};
    }
    vorlage.fd = alt.get();
    vorlage.name = QFile::encodeName(z.pfad);
    ::fstat(alt.get(), &vorlage.st);
    if (!neuSchreiben(z.pfad, path, alles, aufDatentraeger, &vorlage, true))
        anOrtSchreiben(z.pfad, z.st, path, bytes);
}
} // namespace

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
            neueDateiRechte(e.fd);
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

} // namespace datei

using namespace datei;

QString neueDateiSchreiben(const std::function<QString(int)>& name, const QByteArray& bytes, const QString& quelle,
                           const QString& wie)
{
    resteEntfernen(findeDatei(name(1)), false);
    if (wie.isEmpty())
        return neuAnFreiemNamen(name, bytes, quelle, nullptr);
    // The file whose privacy the new one takes, as the door lets it be
    // reached; one that cannot be reached makes a file for the user alone.
    Vorlage vorlage;
    Fd halter;
    vorlageOeffnen(wie, vorlage, halter);
    return neuAnFreiemNamen(name, bytes, quelle, &vorlage);
}

namespace {
DateiKennung kennungVon(const struct stat& st)
{
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

// The write of dateiSchreiben; with nurDiese, only into that file.
bool schreibenNach(const QString& path, const QByteArray& bytes, bool aufDatentraeger, const DateiKennung* nurDiese)
{
    passieren(path, aufDatentraeger);
    // Another run that saves the same file may replace it between the check
    // and the opening of the model: then the check is made again.
    for (int versuch = 0;; ++versuch) {
        // Only another regular file at the name itself: a link that
        // appeared meanwhile is never followed.
        struct stat l {};
        if (versuch > 0
            && (::lstat(QFile::encodeName(findeDatei(path)).constData(), &l) != 0 || !S_ISREG(l.st_mode)))
            throw RtError(75, path, ausgetauscht());
        const Ziel z = beschreibbaresZiel(path);
        // What follows opens this very file (device and inode) or nothing.
        if (nurDiese && !(z.da && kennungVon(z.st) == *nurDiese))
            return false;
        try {
            ueberSchreiben(z, path, bytes, aufDatentraeger);
            return true;
        } catch (const Ausgetauscht&) {
            if (versuch >= 20)
                throw RtError(75, path, ausgetauscht());
        }
    }
}
} // namespace

void dateiSchreiben(const QString& path, const QByteArray& bytes, bool aufDatentraeger)
{
    schreibenNach(path, bytes, aufDatentraeger, nullptr);
}

bool dateiErsetzen(const QString& path, const QByteArray& bytes, const DateiKennung& nurDiese)
{
    return schreibenNach(path, bytes, true, &nurDiese);
}

bool schreibzielPruefen(const QString& path, DateiKennung* kennung)
{
    const Ziel z = beschreibbaresZiel(path);
    if (kennung)
        *kennung = z.da ? kennungVon(z.st) : DateiKennung{};
    return z.da;
}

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
    const QString p = passieren(path, false);
    const QByteArray name = QFile::encodeName(p);
    // The file the door opened, or a new one made at a name where nothing
    // was, not even a link (a link that appears meanwhile is met again by
    // the door).
    Offen o;
    bool neu = false;
    for (int versuch = 0; o.fd.get() < 0; ++versuch) {
        struct stat l {};
        if (::lstat(name.constData(), &l) == 0) {
            o = geprueftOeffnen(p, path, O_WRONLY | O_APPEND);
            break;
        }
        if (!QFileInfo(p).dir().exists())
            wirf(76, path);
        o.fd = Fd{::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
        if (o.fd.get() < 0) {
            if (errno == EEXIST && versuch < 20)
                continue;
            wirf(nummerAusErrno(errno, 70), path);
        }
        neu = true;
        neueDateiRechte(o.fd.get());
        ::fstat(o.fd.get(), &o.st);
    }
    const int fd = o.fd.get();
    bool ok = true;
    int fehler = 0;
    if (gestoert(p, SchreibStoerung::Schreiben)) {
        allesSchreiben(fd, bytes.constData(), std::min<qint64>(stoerungNach(), bytes.size()));
        ok = false;
        fehler = ENOSPC;
    } else if (!allesSchreiben(fd, bytes.constData(), bytes.size())) {
        ok = false;
        fehler = errno;
    }
    if (!ok) {
        // A line that did not reach the file whole is taken back: the log
        // keeps what it held. A new file goes only while it is still the
        // one made here.
        struct stat benannt {};
        if (!neu)
            (void)::ftruncate(fd, o.st.st_size);
        else if (::lstat(name.constData(), &benannt) == 0 && benannt.st_ino == o.st.st_ino
                 && benannt.st_dev == o.st.st_dev)
            ::unlink(name.constData());
    }
    if (!o.fd.schliessen() && ok) {
        ok = false;
        fehler = errno;
    }
    if (!ok)
        wirf(nummerAusErrno(fehler, 61), path);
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

void dateiKopieren(const QString& quelle, const QString& ziel, const std::function<bool(QByteArrayView)>& pruefen,
                   bool zeitBehalten)
{
    const Offen q = geprueftOeffnen(passieren(quelle, false), quelle, O_RDONLY);
    Vorlage vorlage;
    vorlage.fd = q.fd.get();
    vorlage.st = q.st;
    vorlage.name = QFile::encodeName(q.pfad);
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
    // What an earlier copy to that name that was killed left.
    resteEntfernen(z, true);
    // Piece by piece: a copy of a large file never holds it whole. The
    // copy is given its name only once every piece was accepted.
    neuSchreiben(
        z, ziel,
        [&](Schreiber& schreiben) {
            QByteArray puffer(1 << 17, Qt::Uninitialized);
            for (off_t pos = 0;;) {
                const size_t n = stueckLesen(q.fd.get(), puffer.data(), size_t(puffer.size()), pos, quelle);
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
        true, &vorlage, false, zeitBehalten ? &q.st : nullptr);
}

} // namespace plat
