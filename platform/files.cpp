#include "platform/files.h"

#include "platform/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>
#include <QStandardPaths>

#include <cerrno>

namespace plat {

namespace {
QString g_programmOrdner;
QString g_windowsOrdner;
SchreibStoerung g_stoerung = SchreibStoerung::Keine;
QString g_stoerungName;
qint64 g_stoerungNach = 0;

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
    case EDQUOT: return 61;
    case EISDIR: return 75;
    default: return sonst;
    }
}
} // namespace

namespace {
// Small files written often (settings): a temporary file in the same folder,
// renamed into place, without waiting for the disk. A reader never sees half
// a file; only a power cut may lose the latest write.
void kurzSchreiben(const QString& p, const QString& path, const QByteArray& bytes)
{
    QTemporaryFile tmp(QFileInfo(p).dir().filePath(QStringLiteral(".rz-XXXXXX.tmp")));
    tmp.setAutoRemove(true);
    if (!tmp.open())
        wirf(nummerAusErrno(errno, 70), path);
    if (tmp.write(bytes) != bytes.size() || !tmp.flush())
        wirf(nummerAusErrno(errno, 61), path);
    if (QFileInfo::exists(p))
        tmp.setPermissions(QFile::permissions(p));
    else
        tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                           | QFileDevice::ReadOther);
    tmp.close();
    if (std::rename(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(p).constData()) != 0)
        wirf(nummerAusErrno(errno, 75), path);
    tmp.setAutoRemove(false);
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

QByteArray dateiLesen(const QString& path)
{
    const QString p = findeDatei(path);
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

namespace {
// The file a write goes to, once its folder is there and it is no folder.
QString schreibZiel(const QString& path)
{
    const QString p = findeDatei(path);
    const QFileInfo fi(p);
    if (!fi.dir().exists())
        wirf(76, path);
    if (fi.isDir())
        wirf(75, path);
    return p;
}
} // namespace

void dateiSchreiben(const QString& path, const QByteArray& bytes, bool aufDatentraeger)
{
    const QString p = schreibZiel(path);
    const QFileInfo fi(p);
    if (fi.exists() && !fi.isWritable())
        wirf(70, path); // a write-protected file stays as it is
    if (!aufDatentraeger) {
        kurzSchreiben(p, path, bytes);
        return;
    }
    QSaveFile f(p);
    if (!f.open(QIODevice::WriteOnly))
        wirf(nummerAusErrno(errno, 70), path);
    if (gestoert(p, SchreibStoerung::Schreiben)) {
        f.write(bytes.left(g_stoerungNach));
        f.cancelWriting();
        wirf(61, path);
    }
    if (f.write(bytes) != bytes.size()) {
        const int e = errno;
        f.cancelWriting();
        wirf(nummerAusErrno(e, 61), path);
    }
    if (gestoert(p, SchreibStoerung::Umbenennen)) {
        f.cancelWriting();
        wirf(75, path);
    }
    // QSaveFile flushes the data to disk before it renames the file into place.
    if (!f.commit())
        wirf(nummerAusErrno(errno, 75), path);
}

void dateiAnhaengen(const QString& path, const QByteArray& bytes)
{
    QFile f(schreibZiel(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        wirf(nummerAusErrno(errno, 70), path);
    if (gestoert(f.fileName(), SchreibStoerung::Schreiben)) {
        f.write(bytes.left(g_stoerungNach));
        wirf(61, path);
    }
    if (f.write(bytes) != bytes.size() || !f.flush())
        wirf(nummerAusErrno(errno, 61), path);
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
    if (fi.isDir() || !QFile::remove(p))
        wirf(75, path);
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
