// The test faults of the file code: a write that fails after so many bytes
// or at its rename, a process stopped at a chosen moment of a write, a sync
// that fails, a read that fails.
#include "platform/dateien/dateien_intern.h"
#include "platform/startwerte.h"

#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace plat {

namespace {
SchreibStoerung g_stoerung = SchreibStoerung::Keine;
QString g_stoerungName;
qint64 g_stoerungNach = 0;
QString g_leseStoerungName;
int g_leseStoerung = 0;

// A new run has no failure waiting for it.
void stoerungenAufheben()
{
    g_stoerung = SchreibStoerung::Keine;
    g_stoerungName.clear();
    g_stoerungNach = 0;
    g_leseStoerungName.clear();
    g_leseStoerung = 0;
}
[[maybe_unused]] const bool g_startwerte = startwerteAnmelden(&stoerungenAufheben);

bool gleicherName(const QString& p, const QString& name)
{
    return QFileInfo(p).fileName().compare(name, Qt::CaseInsensitive) == 0;
}
} // namespace

void setSchreibStoerung(SchreibStoerung art, const QString& dateiName, qint64 nachBytes)
{
    g_stoerung = art;
    g_stoerungName = dateiName;
    g_stoerungNach = nachBytes;
}

void setLeseStoerung(const QString& dateiName, int nummer)
{
    g_leseStoerungName = dateiName;
    g_leseStoerung = dateiName.isEmpty() ? 0 : nummer;
}

namespace datei {

bool gestoert(const QString& p, SchreibStoerung art)
{
    if (g_stoerung != art || !gleicherName(p, g_stoerungName))
        return false;
    g_stoerung = SchreibStoerung::Keine;
    return true;
}

qint64 stoerungNach()
{
    return g_stoerungNach;
}

int leseStoerung(const QString& p)
{
    return g_leseStoerung != 0 && gleicherName(p, g_leseStoerungName) ? g_leseStoerung : 0;
}

bool anhaltenBei(const QString& ziel)
{
    static const QString ausUmgebung = qEnvironmentVariable("RURADIZO_ANHALTEN_BEIM_SCHREIBEN");
    if (!ausUmgebung.isEmpty() && gleicherName(ziel, ausUmgebung))
        return true;
    return gestoert(ziel, SchreibStoerung::Anhalten);
}

int sync(int fd, bool stoerung)
{
    if (stoerung) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

} // namespace datei
} // namespace plat
