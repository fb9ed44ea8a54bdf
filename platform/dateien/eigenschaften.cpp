// What a new file takes from the file it stands for: a copy (backup, file
// beside, journal, temporary file) its owner, group, mode, ACL and extended
// attributes; a file made from an address file's data (exchange files,
// logs, extracts, PDFs) its mode, its group and its ACL.
// Either way, the new file is never more readable than its model.
#include "platform/dateien/dateien_intern.h"

#include "platform/error.h"
#include "platform/startwerte.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace plat {

namespace {
QString g_buchDatei;
thread_local int t_buchDaten = 0;
const char* const kAcl = "system.posix_acl_access";
[[maybe_unused]] const bool g_startwerte = startwerteAnmelden([] { g_buchDatei.clear(); });
} // namespace

void setBuchDatei(const QString& path)
{
    g_buchDatei = path;
}

QString buchDatei()
{
    return g_buchDatei;
}

BuchDaten::BuchDaten()
{
    ++t_buchDaten;
}

BuchDaten::~BuchDaten()
{
    --t_buchDaten;
}

namespace datei {

QByteArray Vorlage::pfad() const
{
    const QByteArray selbst = alsPfad(fd);
    return selbst.isEmpty() ? name : selbst;
}

mode_t neueRechte()
{
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

namespace {
// The names of the model's extended attributes (the ACL among them); false
// when they cannot be listed. A file system without them has none.
bool attributNamen(const QByteArray& quelle, QByteArray& namen)
{
    for (;;) {
        const ssize_t n = ::listxattr(quelle.constData(), nullptr, 0);
        if (n < 0) {
            namen.clear();
            return errno == ENOTSUP;
        }
        namen.resize(n);
        const ssize_t m = n == 0 ? 0 : ::listxattr(quelle.constData(), namen.data(), size_t(n));
        if (m >= 0) {
            namen.resize(m);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

bool attributGeben(int fd, const QByteArray& quelle, const char* name)
{
    QByteArray wert;
    ssize_t n = ::getxattr(quelle.constData(), name, nullptr, 0);
    if (n >= 0) {
        wert.resize(n);
        n = n == 0 ? 0 : ::getxattr(quelle.constData(), name, wert.data(), size_t(n));
    }
    return n >= 0 && ::fsetxattr(fd, name, wert.constData(), size_t(n), 0) == 0;
}
} // namespace

bool eigenschaftenGeben(int fd, const Vorlage& v, bool alles)
{
    bool ok = true;
    struct stat jetzt {};
    if (::fstat(fd, &jetzt) != 0)
        return false;
    const uid_t eigentuemer = v.nurRechte ? uid_t(-1) : v.st.st_uid;
    if (((!v.nurRechte && jetzt.st_uid != v.st.st_uid) || jetzt.st_gid != v.st.st_gid)
        && ::fchown(fd, eigentuemer, v.st.st_gid) != 0) {
        if (alles)
            return false;
        ok = false;
        (void)::fchown(fd, uid_t(-1), v.st.st_gid);
    }
    // Every extended attribute of a copy; a file made from the data takes
    // the ACL alone.
    const QByteArray quelle = v.pfad();
    QByteArray namen;
    if (!attributNamen(quelle, namen)) {
        if (alles)
            return false;
        ok = false;
    }
    for (qsizetype i = 0; i < namen.size();) {
        const char* name = namen.constData() + i;
        i += qsizetype(std::strlen(name)) + 1;
        if (v.nurRechte && std::strcmp(name, kAcl) != 0)
            continue;
        if (!attributGeben(fd, quelle, name)) {
            if (alles)
                return false;
            ok = false;
        }
    }
    // Last: a change of owner takes the set-id bits, and the ACL's mask
    // follows the group bits. A group that could not be given takes its
    // rights with it: the new file's own group must not read what the
    // file's group alone may read.
    mode_t rechte = v.st.st_mode & 07777;
    if (::fstat(fd, &jetzt) != 0 || jetzt.st_gid != v.st.st_gid)
        rechte &= ~mode_t(S_IRWXG | S_ISGID);
    if (::fchmod(fd, rechte) != 0)
        ok = false;
    return ok;
}

void vorlageOeffnen(const QString& path, Vorlage& v, Fd& halter)
{
    try {
        Offen o = geprueftOeffnen(findeDatei(path), path, O_PATH);
        v.st = o.st;
        v.name = QFile::encodeName(o.pfad);
        halter = std::move(o.fd);
        v.fd = halter.get();
        return;
    } catch (const RtError&) {
    }
    // One that cannot be reached makes a file for the user alone.
    v.st = {};
    v.st.st_uid = ::geteuid();
    v.st.st_gid = ::getegid();
    v.st.st_mode = S_IFREG | 0600;
    v.fd = -1;
    v.name.clear();
}

const Vorlage* neueDateiVorlage(Vorlage& hier, Fd& halter)
{
    if (t_buchDaten == 0 || g_buchDatei.isEmpty())
        return nullptr;
    vorlageOeffnen(g_buchDatei, hier, halter);
    hier.nurRechte = true;
    return &hier;
}

bool darfSchreiben(uid_t uid, const struct stat& st)
{
    if (uid == 0 || uid == st.st_uid)
        return uid == 0 || (st.st_mode & S_IWUSR);
    if (st.st_mode & S_IWOTH)
        return true;
    if (!(st.st_mode & S_IWGRP))
        return false;
    char puffer[16384];
    struct passwd pw {}, *gefunden = nullptr;
    if (::getpwuid_r(uid, &pw, puffer, sizeof puffer, &gefunden) != 0 || !gefunden)
        return false;
    gid_t gruppen[256];
    int anzahl = 256;
    if (::getgrouplist(pw.pw_name, pw.pw_gid, gruppen, &anzahl) < 0)
        return false;
    for (int i = 0; i < anzahl; ++i)
        if (gruppen[i] == st.st_gid)
            return true;
    return false;
}

} // namespace datei
} // namespace plat
