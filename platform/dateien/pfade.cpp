// Names and folders: "/" and "\" alike, names without regard to case, the
// program folder, the Windows directory and the system directory.
#include "platform/dateien/dateien.h"
#include "platform/dateien/dateien_intern.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// A folder's names as one listing found them, by the name case folded,
// kept for the next looks for a name that is missing: a start that looks
// for several optional files beside thousands of others lists the folder
// once, and a file another program makes meanwhile is found at the next
// look. On a local disk the kernel reports every name that comes or goes
// (inotify), and the listing follows; a folder whose changes it cannot
// report (a network share, where another machine changes it) is listed
// again whenever its modification or change time moved.
struct Listung {
    // The folder's times at the listing, for a folder without reports.
    timespec geaendert{}, umgestellt{};
    // The kernel's watch on the folder; -1 where there is none.
    int beobachtung = -1;
    // The names as the system gives them (bytes): kept and searched as
    // they are, since a look compares a few of them only.
    std::vector<std::string> namen;
};

// A folder by its device and inode: two names of it share one listing.
using Ordnerkennung = std::pair<quint64, quint64>;

// The look-up is also called from the work a start does ahead on another
// thread.
QMutex g_listungenSperre;
QHash<Ordnerkennung, Listung> g_listungen;
QHash<int, Ordnerkennung> g_beobachtet;
int g_meldungen = -2;
// The process the reports are for: a child made by fork() shares them with
// its parent, and would take the parent's reports away.
pid_t g_meldungenFuer = 0;
// A bound for a run that meets many folders.
constexpr qsizetype kHoechstensOrdner = 64;

void allesVergessen()
{
    for (auto l = g_listungen.cbegin(); l != g_listungen.cend(); ++l)
        if (l->beobachtung >= 0)
            ::inotify_rm_watch(g_meldungen, l->beobachtung);
    g_listungen.clear();
    g_beobachtet.clear();
}

void vergessen(int beobachtung)
{
    const auto k = g_beobachtet.constFind(beobachtung);
    if (k == g_beobachtet.cend())
        return;
    g_listungen.remove(*k);
    g_beobachtet.erase(k);
    ::inotify_rm_watch(g_meldungen, beobachtung);
}

// The names that came and went since the last look, into the listings.
void meldungenLesen()
{
    if (g_meldungen < 0)
        return;
    alignas(struct inotify_event) char puffer[16384];
    for (;;) {
        const ssize_t n = ::read(g_meldungen, puffer, sizeof puffer);
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n;) {
            const auto* e = reinterpret_cast<const struct inotify_event*>(puffer + i);
            i += ssize_t(sizeof(struct inotify_event) + e->len);
            if (e->mask & IN_Q_OVERFLOW) {
                allesVergessen();
                continue;
            }
            const auto k = g_beobachtet.constFind(e->wd);
            if (k == g_beobachtet.cend())
                continue;
            if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED)) {
                vergessen(e->wd);
                continue;
            }
            if (e->len == 0)
                continue;
            const auto l = g_listungen.find(*k);
            if (l == g_listungen.end())
                continue;
            const std::string name(e->name);
            const auto da = std::find(l->namen.begin(), l->namen.end(), name);
            if ((e->mask & (IN_CREATE | IN_MOVED_TO)) && da == l->namen.end()) {
                l->namen.push_back(name);
            } else if ((e->mask & (IN_DELETE | IN_MOVED_FROM)) && da != l->namen.end()) {
                *da = std::move(l->namen.back());
                l->namen.pop_back();
            }
        }
    }
}

// Whether the kernel reports every change of the folder: not for a network
// share or a FUSE mount, which others change from elsewhere.
bool meldetAlles(const QByteArray& pfad)
{
    struct statfs fs {};
    if (::statfs(pfad.constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE
    case 0x01021997UL: // 9P
    case 0x00C36400UL: // Ceph
    case 0x5346414FUL: // AFS
    case 0x73757245UL: // Coda
    case 0x7461636FUL: // OCFS2
    case 0x01161970UL: // GFS2
        return false;
    default:
        return true;
    }
}

qint64 nanos(const timespec& t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Whether a change made after the listing could keep the times the listing
// was made with: a file system keeps times in steps of its own (the
// kernel's clock tick, which the coarse clock shows; whole seconds, two on
// some, where the nanoseconds are none), and a change within the step of
// the folder's last change keeps them. Two steps, for a clock put right
// meanwhile.
bool zuFrisch(const struct stat& st, const timespec& gelistet)
{
    static const qint64 takt = [] {
        timespec aufloesung{};
        return ::clock_getres(CLOCK_REALTIME_COARSE, &aufloesung) == 0 ? std::max<qint64>(nanos(aufloesung), 1'000'000)
                                                                       : 10'000'000;
    }();
    const qint64 schritt = st.st_mtim.tv_nsec == 0 ? 2'000'000'000 : 2 * takt;
    return nanos(gelistet) - std::max(nanos(st.st_mtim), nanos(st.st_ctim)) < schritt;
}

bool gleicheZeit(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// What a look for a name compares the folder's names with.
class Gesucht {
public:
    explicit Gesucht(const QString& teil) : m_teil(teil), m_teil8(QFile::encodeName(teil))
    {
        for (const char c : std::as_const(m_teil8))
            m_ascii = m_ascii && static_cast<unsigned char>(c) < 0x80;
    }
    // Whether the name (as the system gives it) is the one looked for
    // without regard to case; of several, the first in code point order is
    // kept. Names of plain ASCII on both sides are compared byte by byte,
    // others as text.
    void pruefen(const char* name)
    {
        const size_t n = std::strlen(name);
        bool ascii = true;
        for (size_t i = 0; i < n && ascii; ++i)
            ascii = static_cast<unsigned char>(name[i]) < 0x80;
        if (ascii && m_ascii) {
            if (n != size_t(m_teil8.size()))
                return;
            const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            for (size_t i = 0; i < n; ++i)
                if (klein(name[i]) != klein(m_teil8[qsizetype(i)]))
                    return;
        } else if (QFile::decodeName(name).compare(m_teil, Qt::CaseInsensitive) != 0) {
            return;
        }
        const QString gefunden = QFile::decodeName(name);
        if (m_treffer.isEmpty() || gefunden < m_treffer)
            m_treffer = gefunden;
    }
    const QString& treffer() const { return m_treffer; }

private:
    QString m_teil;
    QByteArray m_teil8;
    bool m_ascii = true;
    QString m_treffer;
};

// One pass over the folder's names: into gesucht where given, into alle
// where given.
void durchsuchen(const QByteArray& pfad, Gesucht* gesucht, std::vector<std::string>* alle)
{
    DIR* d = ::opendir(pfad.constData());
    if (!d)
        return;
    while (const struct dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0)))
            continue;
        if (gesucht)
            gesucht->pruefen(e->d_name);
        if (alle)
            alle->emplace_back(e->d_name);
    }
    ::closedir(d);
}

// Under the lock: the folder's listing as it is now, kept or made and
// kept; nullptr where none can be kept (see below).
const Listung* aktuelleListung(const QByteArray& pfad, const struct stat& st)
{
    const Ordnerkennung kennung{quint64(st.st_dev), quint64(st.st_ino)};
    if (g_meldungenFuer != ::getpid()) {
        // The parent's listings and watches stay the parent's.
        if (g_meldungen >= 0)
            ::close(g_meldungen);
        g_meldungen = -2;
        g_listungen.clear();
        g_beobachtet.clear();
        g_meldungenFuer = ::getpid();
    }
    meldungenLesen();
    if (const auto l = g_listungen.constFind(kennung); l != g_listungen.cend()) {
        if (l->beobachtung >= 0
            || (gleicheZeit(l->geaendert, st.st_mtim) && gleicheZeit(l->umgestellt, st.st_ctim)))
            return &*l;
        g_listungen.remove(kennung);
    }
    if (g_listungen.size() >= kHoechstensOrdner)
        allesVergessen();

    // The watch is set before the listing: what changes while it runs is
    // reported after it.
    Listung neu;
    if (meldetAlles(pfad)) {
        if (g_meldungen == -2)
            g_meldungen = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (g_meldungen >= 0)
            neu.beobachtung = ::inotify_add_watch(g_meldungen, pfad.constData(),
                                                  IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF
                                                      | IN_MOVE_SELF | IN_ONLYDIR);
    }
    timespec jetzt{};
    ::clock_gettime(CLOCK_REALTIME, &jetzt);
    // Without reports, a folder changed just now is not kept: a change
    // within the same time step would not show. The times are those from
    // before the listing: a change while it runs makes the next look list
    // again.
    if (neu.beobachtung < 0 && zuFrisch(st, jetzt))
        return nullptr;
    neu.geaendert = st.st_mtim;
    neu.umgestellt = st.st_ctim;
    durchsuchen(pfad, nullptr, &neu.namen);
    // Another folder put at the name meanwhile: what was listed and watched
    // may not be the folder looked at, and nothing is kept.
    struct stat danach {};
    if (::stat(pfad.constData(), &danach) != 0 || danach.st_dev != st.st_dev || danach.st_ino != st.st_ino) {
        if (neu.beobachtung >= 0 && !g_beobachtet.contains(neu.beobachtung))
            ::inotify_rm_watch(g_meldungen, neu.beobachtung);
        return nullptr;
    }
    if (neu.beobachtung >= 0) {
        // A watch of the same folder under another name is the same watch.
        if (const auto alt = g_beobachtet.constFind(neu.beobachtung); alt != g_beobachtet.cend() && *alt != kennung)
            g_listungen.remove(*alt);
        g_beobachtet.insert(neu.beobachtung, kennung);
    }
    return &*g_listungen.insert(kennung, std::move(neu));
}

QByteArray ordnerPfad(const QString& ordner)
{
    return QFile::encodeName(ordner.isEmpty() ? QStringLiteral(".") : ordner);
}

// The name in the folder that is teil without regard to case; empty where
// there is none (or the folder cannot be listed).
QString imOrdner(const QString& ordner, const QString& teil)
{
    const QByteArray pfad = ordnerPfad(ordner);
    struct stat st {};
    if (::stat(pfad.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QString();
    Gesucht gesucht(teil);
    const QMutexLocker sperre(&g_listungenSperre);
    if (const Listung* l = aktuelleListung(pfad, st)) {
        for (const std::string& name : l->namen)
            gesucht.pruefen(name.c_str());
    } else {
        durchsuchen(pfad, &gesucht, nullptr);
    }
    return gesucht.treffer();
}
} // namespace

namespace datei {

void ordnerNamen(const QString& ordner, const std::function<void(const char*)>& je)
{
    const QByteArray pfad = ordnerPfad(ordner);
    struct stat st {};
    if (::stat(pfad.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    const QMutexLocker sperre(&g_listungenSperre);
    std::vector<std::string> einmal;
    const Listung* l = aktuelleListung(pfad, st);
    if (!l)
        durchsuchen(pfad, nullptr, &einmal);
    for (const std::string& name : l ? l->namen : einmal)
        je(name.c_str());
}

} // namespace datei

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
        const QString treffer = imOrdner(ergebnis, teil);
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
