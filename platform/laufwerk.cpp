/*
 * Tells which kind of drive a folder lies on. laufwerksTyp resolves the folder's path, asks
 * QStorageInfo for its file-system type and device, and reads the device's removable flag from
 * sysfs. laufwerksTypAus then turns the type and flag into the drive number. Network, optical and
 * RAM file systems are judged by type alone; the flag only separates removable from fixed disks.
 */
#include "platform/laufwerk.h"

#include "platform/dateien/dateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace plat {

namespace {

// The block device's "removable" flag; a partition has it on its disk.
bool wechselbar(const QByteArray& geraet)
{
    if (!geraet.startsWith("/dev/"))
        return false;
    // Canonicalising follows the sysfs symlink into the device tree, so for a partition the parent
    // folder taken below is its disk.
    const QString block = QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(QString::fromLocal8Bit(geraet)).fileName())
                              .canonicalFilePath();
    if (block.isEmpty())
        return false;
    for (const QString& ordner : {block, QFileInfo(block).path()}) {
        QFile f(ordner + QStringLiteral("/removable"));
        if (f.open(QIODevice::ReadOnly))
            return f.readAll().trimmed() == "1";
    }
    return false;
}

} // namespace

int laufwerksTypAus(const QString& dateisystem, bool wechsel)
{
    const QString fs = dateisystem.toLower();
    // Matching by prefix takes in variants such as nfs4 or smb3.
    if (fs.startsWith(QLatin1String("nfs")) || fs == QLatin1String("cifs") || fs.startsWith(QLatin1String("smb"))
        || fs.contains(QLatin1String("sshfs")) || fs == QLatin1String("9p") || fs == QLatin1String("afs")
        || fs.startsWith(QLatin1String("ceph")) || fs.startsWith(QLatin1String("glusterfs")))
        return 4;
    if (fs == QLatin1String("iso9660") || fs == QLatin1String("udf"))
        return 5;
    if (fs == QLatin1String("tmpfs") || fs == QLatin1String("ramfs"))
        return 6;
    // An unknown, empty type yields 0 whatever the removable flag says.
    if (fs.isEmpty())
        return 0;
    return wechsel ? 2 : 3;
}

int laufwerksTyp(const QString& ordner)
{
    const QString pfad = findeDatei(slashes(ordner));
    // A path that cannot be found and a storage that gives no valid info both yield 1.
    if (pfad.isEmpty() || !QFileInfo(pfad).exists())
        return 1;
    const QStorageInfo info(pfad);
    if (!info.isValid())
        return 1;
    return laufwerksTypAus(QString::fromLatin1(info.fileSystemType()), wechselbar(info.device()));
}

} // namespace plat
