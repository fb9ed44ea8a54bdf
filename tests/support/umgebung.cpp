/*
 * Provides the fixture that every test of the programs runs in: SetUp gives each test fresh
 * program and Windows folders and puts the script, sounds, help display, ending, printer, process
 * and key services and a set clock in place of the platform's own. TearDown first checks that the
 * script's answers were all used, then resets every service, the window wait time, the random
 * source, the clock and the folders. The helpers resolve paths in the two folders and read and
 * write whole files.
 */
#include "support/umgebung.h"

#include "platform/clock.h"
#include "platform/dateien/dateien.h"
#include "platform/help.h"
#include "platform/prozess.h"
#include "platform/sound.h"
#include "platform/startwerte.h"
#include "platform/tasten.h"
#include "platform/terminate.h"
#include "platform/zufall.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace testing_rz {

QString programmOrdner()
{
    const QString gesetzt = qEnvironmentVariable("RZ_PROGRAM_DATA");
    // The environment variable, when set and not empty, takes the place of the program folder
    // fixed at build time.
    return gesetzt.isEmpty() ? QStringLiteral(RZ_PROGRAM_DIR_GEBAUT) : gesetzt;
}

void resteAltern(const QString& ordner)
{
    const QDir d(ordner);
    // Matches hidden files by the pattern ".*.rz-*" and sets their access and modification times
    // an hour back, without following a symbolic link, so code that judges such files by age sees
    // them as old.
    for (const QString& name : d.entryList({QStringLiteral(".*.rz-*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const struct timespec vorEinerStunde = {::time(nullptr) - 3600, 0};
        const struct timespec zeiten[2] = {vorEinerStunde, vorEinerStunde};
        ::utimensat(AT_FDCWD, QFile::encodeName(d.filePath(name)).constData(), zeiten, AT_SYMLINK_NOFOLLOW);
    }
}

QDateTime Umgebung::startZeit()
{
    return QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0));
}

void Umgebung::SetUp()
{
    // Start values are restored before anything else, so a previous test's changes do not leak in.
    plat::startwerteHerstellen();
    m_prog = std::make_unique<QTemporaryDir>();
    m_win = std::make_unique<QTemporaryDir>();
    // A failed ASSERT returns from SetUp early, leaving the services below not yet installed.
    ASSERT_TRUE(m_prog->isValid() && m_win->isValid());
    plat::setProgrammOrdner(m_prog->path());
    plat::setWindowsOrdner(m_win->path());
    plat::setDialoge(&skript);
    plat::setToene(&toene);
    plat::setHilfeAnzeige([this](const QString& datei, int befehl, long daten) {
        // Each call of the help display is recorded as "file|command|data" and always reports
        // success.
        hilfe << QStringLiteral("%1|%2|%3").arg(datei).arg(befehl).arg(daten);
        return true;
    });
    // Ending the program "at once" throws in a test instead of ending it.
    plat::setBeender([](int code) { throw plat::ProgrammBeendet{code}; });
    plat::setDrucker(&druck);
    plat::setProzessDienst(&prozesse);
    plat::setTastenDienst(&tasten);
    // From here the program reads the set start time instead of the system clock until
    // uhrFreigeben in TearDown.
    plat::uhrStellen(startZeit(), 3600000);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void Umgebung::TearDown()
{
    // Checked before the reset, while the script is still the one the test used.
    EXPECT_TRUE(skript.alleVerbraucht()) << "scripted answers left unused";
    plat::startwerteHerstellen();
    plat::setDialoge(nullptr);
    plat::setToene(nullptr);
    plat::setHilfeAnzeige({});
    plat::setBeender({});
    plat::setDrucker(nullptr);
    plat::setProzessDienst(nullptr);
    plat::setTastenDienst(nullptr);
    // Puts back the window wait time that a test may have shortened.
    plat::setFensterWartezeit(30000);
    plat::setZufall({});
    plat::uhrFreigeben();
    plat::setProgrammOrdner(QString());
    plat::setWindowsOrdner(QString());
}

QString Umgebung::prog(const QString& name) const
{
    return m_prog->path() + QLatin1Char('/') + name;
}

QString Umgebung::win(const QString& name) const
{
    return m_win->path() + QLatin1Char('/') + name;
}

bool ueberschreiben(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    // WriteOnly truncates, so the file holds exactly these bytes; any short write or failed flush
    // gives false.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

void Umgebung::schreiben(const QString& pfad, const QByteArray& bytes)
{
    ASSERT_TRUE(ueberschreiben(pfad, bytes)) << pfad.toStdString();
}

QByteArray Umgebung::lesen(const QString& pfad)
{
    QFile f(pfad);
    // A missing or unreadable file gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace testing_rz
