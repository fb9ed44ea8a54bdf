// The clean-up (dateien.h, 4). What killed writes left beside a file:
// their temporary files go, and the copies of old content that earlier
// versions kept are given a visible name. Only what is certainly ours and
// certainly stale is removed: our naming for the very file that is
// accessed, the user's own, held by no running write (its lock), and
// untouched for longer than any write takes (a writer elsewhere whose
// locks do not reach us, on a shared folder, is still writing into a file
// it touches).
#include "platform/dateien/dateien_intern.h"

#include "platform/error.h"
#include "platform/startwerte.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstring>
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

// The files whose leftovers this run has looked for already, and each
// folder's leftovers of our naming as its last listing found them, by the
// name (case folded) of the file they stand beside: a folder is listed
// once a run, not at each file in it, and again at a write into it.
QMutex g_mutex;
QSet<QString> g_aufgeraeumt;
QHash<QString, QHash<QString, QStringList>> g_ordnerReste;

void vergessen()
{
    const QMutexLocker sperre(&g_mutex);
    g_aufgeraeumt.clear();
    g_ordnerReste.clear();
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
// kept beside a write in place): the name of the file it stands beside, or
// an empty one for a name of another making.
QString restVon(const QString& name, QLatin1String endung)
{
    const qsizetype n = name.size();
    if (n < 16 || !name.startsWith(QLatin1Char('.')) || !name.endsWith(endung)
        || name.mid(n - 14, 4) != QLatin1String(".rz-"))
        return QString();
    for (qsizetype i = n - 10; i < n - 4; ++i)
        if (!kRestZeichen.contains(name[i]))
            return QString();
    return name.mid(1, n - 15);
}

// The names of our making in the folder, by the file they stand beside:
// the folder's names as they are now, looked at byte by byte only where
// they may be ours.
QHash<QString, QStringList> ordnerListen(const QString& ordner)
{
    QHash<QString, QStringList> reste;
    ordnerNamen(ordner, [&](const char* roh) {
        if (roh[0] != '.' || !std::strstr(roh, ".rz-"))
            return;
        const QString name = QFile::decodeName(roh);
        QString datei = restVon(name, QLatin1String(".tmp"));
        if (datei.isEmpty())
            datei = restVon(name, QLatin1String(".alt"));
        if (!datei.isEmpty())
            reste[datei.toCaseFolded()] << name;
    });
    return reste;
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
    const QFileInfo info(ziel);
    const QString schluessel = info.absoluteFilePath();
    const QString ordnerPfad = info.absolutePath();
    bool erstesMal = false;
    bool gelistet = false;
    {
        const QMutexLocker sperre(&g_mutex);
        erstesMal = !g_aufgeraeumt.contains(schluessel);
        g_aufgeraeumt.insert(schluessel);
        gelistet = g_ordnerReste.contains(ordnerPfad);
    }
    if (!erstesMal && !jedesMal)
        return;
    if (!gelistet || jedesMal) {
        QHash<QString, QStringList> reste = ordnerListen(ordnerPfad);
        const QMutexLocker sperre(&g_mutex);
        g_ordnerReste.insert(ordnerPfad, std::move(reste));
    }
    const QString kurz = kurzName(ziel).toCaseFolded();
    QStringList namen;
    {
        const QMutexLocker sperre(&g_mutex);
        namen = g_ordnerReste.value(ordnerPfad).value(kurz);
    }
    if (namen.isEmpty())
        return;
    const QDir ordner(ordnerPfad);
    QStringList bleiben;
    for (const QString& name : std::as_const(namen)) {
        const bool rest = name.endsWith(QLatin1String(".tmp"));
        if (!rest && !erstesMal) {
            bleiben << name;
            continue;
        }
        const QString pfad = ordner.filePath(name);
        const QByteArray n = QFile::encodeName(pfad);
        Fd fd{::open(n.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
        struct stat st {};
        if (fd.get() < 0 && errno == ENOENT)
            continue;
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
            || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            bleiben << name;
            continue;
        }
        if (rest) {
            struct stat benannt {};
            if (langeUnberuehrt(st) && ::lstat(n.constData(), &benannt) == 0 && benannt.st_ino == st.st_ino
                && benannt.st_dev == st.st_dev && ::unlink(n.constData()) == 0)
                continue;
            bleiben << name;
            continue;
        }
        // The file it was the old content of. Where it cannot be renamed (a
        // folder that forbids it), the user learns where it lies as it is.
        const QString datei = ordner.filePath(name.mid(1, name.size() - 15));
        QString neu = pfad;
        try {
            neu = neuAnFreiemNamen([&](int k) { return kopieName(datei, k); }, {}, pfad, nullptr);
        } catch (const RtError&) {
            bleiben << name;
        }
        hinweisWeitergeben(QStringLiteral("Ein früher abgebrochenes Speichern hat eine Kopie einer älteren Fassung "
                                          "von »")
                           + datei + QStringLiteral("« hinterlassen. Sie liegt jetzt in »") + neu
                           + QStringLiteral("«; prüfen Sie, ob darin Einträge stehen, die in der Datei fehlen."));
    }
    const QMutexLocker sperre(&g_mutex);
    const auto o = g_ordnerReste.find(ordnerPfad);
    if (o == g_ordnerReste.end())
        return;
    if (bleiben.isEmpty())
        o->remove(kurz);
    else
        o->insert(kurz, bleiben);
}

} // namespace datei
} // namespace plat
