// What killed writes left beside a file: their temporary files go, and the
// copies of old content that earlier versions kept are given a visible
// name. Only what is certainly ours and certainly stale is removed: our
// naming for the very file that is accessed, the user's own, held by no
// running write (its lock), and untouched for longer than any write takes
// (a writer elsewhere whose locks do not reach us, on a shared folder, is
// still writing into a file it touches).
#include "platform/dateien/dateien_intern.h"

#include "platform/error.h"
#include "platform/startwerte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {
namespace datei {

namespace {
// Longer than any write of ours takes, however large the file and slow
// the disk.
constexpr time_t kAltNachSekunden = 10 * 60;

const QLatin1String kRestZeichen("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

// The files whose leftovers this run has removed already.
QMutex g_mutex;
QSet<QString> g_aufgeraeumt;

void vergessen()
{
    const QMutexLocker sperre(&g_mutex);
    g_aufgeraeumt.clear();
}
[[maybe_unused]] const bool g_startwerte = startwerteAnmelden(&vergessen);

// The name of the file our name stands beside, within the longest name a
// folder takes.
QString kurzName(const QString& ziel)
{
    return QFileInfo(ziel).fileName().left(200);
}

// "." + name + ".rz-" + six letters or digits + endung (".tmp" for a
// write's temporary file, ".alt" for the old content that earlier versions
// kept beside a write in place), for the file kurz.
bool istUnserRest(const QString& name, const QString& kurz, QLatin1String endung)
{
    const qsizetype n = name.size();
    if (n < 16 || !name.startsWith(QLatin1Char('.')) || !name.endsWith(endung)
        || name.mid(n - 14, 4) != QLatin1String(".rz-"))
        return false;
    for (qsizetype i = n - 10; i < n - 4; ++i)
        if (!kRestZeichen.contains(name[i]))
            return false;
    return name.mid(1, n - 15).compare(kurz, Qt::CaseInsensitive) == 0;
}

// Every write into the file touches it; a writer whose lock does not reach
// us is still at work while it does.
bool langeUnberuehrt(const struct stat& st)
{
    return ::time(nullptr) - st.st_mtim.tv_sec > kAltNachSekunden;
}
} // namespace

QString neuerRestName(const QString& ziel, const QString& endung)
{
    QString name = QFileInfo(ziel).dir().filePath(QLatin1Char('.') + kurzName(ziel) + QStringLiteral(".rz-"));
    for (int i = 0; i < 6; ++i)
        name += kRestZeichen[int(QRandomGenerator::global()->bounded(int(kRestZeichen.size())))];
    return name + endung;
}

void resteEntfernen(const QString& ziel, bool jedesMal)
{
    const QString schluessel = QFileInfo(ziel).absoluteFilePath();
    bool erstesMal = false;
    {
        const QMutexLocker sperre(&g_mutex);
        erstesMal = !g_aufgeraeumt.contains(schluessel);
        g_aufgeraeumt.insert(schluessel);
    }
    if (!erstesMal && !jedesMal)
        return;
    const QString kurz = kurzName(ziel);
    const QDir ordner = QFileInfo(ziel).dir();
    const QStringList namen = ordner.entryList({QStringLiteral(".*.rz-*")},
                                               QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : namen) {
        const bool rest = istUnserRest(name, kurz, QLatin1String(".tmp"));
        if (!rest && !(erstesMal && istUnserRest(name, kurz, QLatin1String(".alt"))))
            continue;
        const QString pfad = ordner.filePath(name);
        const QByteArray n = QFile::encodeName(pfad);
        Fd fd{::open(n.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
            || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (rest) {
            struct stat benannt {};
            if (langeUnberuehrt(st) && ::lstat(n.constData(), &benannt) == 0 && benannt.st_ino == st.st_ino
                && benannt.st_dev == st.st_dev)
                ::unlink(n.constData());
            continue;
        }
        // The file it was the old content of. Where it cannot be renamed (a
        // folder that forbids it), the user learns where it lies as it is.
        const QString datei = ordner.filePath(name.mid(1, name.size() - 15));
        QString neu = pfad;
        try {
            neu = neuAnFreiemNamen([&](int k) { return kopieName(datei, k); }, {}, pfad, nullptr);
        } catch (const RtError&) {
        }
        hinweisWeitergeben(QStringLiteral("Ein früher abgebrochenes Speichern hat eine Kopie einer älteren Fassung "
                                          "von »")
                           + datei + QStringLiteral("« hinterlassen. Sie liegt jetzt in »") + neu
                           + QStringLiteral("«; prüfen Sie, ob darin Einträge stehen, die in der Datei fehlen."));
    }
}

} // namespace datei
} // namespace plat
