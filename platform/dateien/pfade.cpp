// Names and folders: "/" and "\" alike, names without regard to case, the
// program folder, the Windows directory and the system directory.
#include "platform/dateien/dateien.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace plat {

namespace {
QString g_programmOrdner;
QString g_windowsOrdner;

// A trailing separator is dropped, except for the root folder itself.
QString ohneSchluss(QString p)
{
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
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

QString kopieName(const QString& path, int n)
{
    const QString p = slashes(path);
    const QString name = p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    const bool endung = punkt >= 0 && punkt + 1 < name.size();
    return p.left(p.size() - name.size()) + (punkt < 0 ? name : name.left(punkt)) + QStringLiteral("_Kopie")
           + (n > 1 ? QString::number(n) : QString()) + (endung ? name.mid(punkt) : QString());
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
