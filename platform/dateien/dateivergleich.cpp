#include "platform/dateien/dateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace plat {

namespace {

// The absolute name the path leads to: links and "." or ".." resolved as far
// as the path exists, the rest as spelled.
QString ziel(const QString& pfad)
{
    const QFileInfo info(findeDatei(pfad));
    const QString echt = info.canonicalFilePath();
    if (!echt.isEmpty())
        return echt;
    const QString ordner = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (ordner.isEmpty() ? QDir::cleanPath(info.absolutePath()) : ordner) + QLatin1Char('/') + info.fileName();
}

} // namespace

bool gleicheDatei(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString za = ziel(a);
    const QString zb = ziel(b);
    if (za.compare(zb, Qt::CaseInsensitive) == 0)
        return true;
    // Hard links and a folder mounted twice: one file under two names.
    std::error_code fehler;
    return std::filesystem::equivalent(QFile::encodeName(za).toStdString(), QFile::encodeName(zb).toStdString(), fehler) && !fehler;
}

} // namespace plat
