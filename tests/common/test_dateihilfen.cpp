/*
 * Tests the path and file helpers: cutting a path into parts, making DOS-style file names,
 * checking for a readable file, making and removing backups, waiting on the real and on a test
 * clock, and the folder getters. The tests on the Dateien fixture build paths with the Umgebung
 * helpers prog and win, and write and read contents with schreiben and lesen. The backup tests
 * work on the same files in turn, so the order of their steps matters. Between its cases, the
 * backup failure test switches Z's development mode.
 */
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "platform/clock.h"
#include "support/umgebung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <unistd.h>

class Dateien : public Umgebung {};

TEST(Pfade, DateiTeilCutsAPath)
{
    // Each case gives a path, the part asked for and the expected result. For
    // "C:\DATEN\ruradizo.neu.dat", part -1 is the folder without its trailing separator and 0 is
    // the folder with it. Part 1 is the name up to the first dot, 2 is everything after that dot,
    // 3 is the whole file name and 4 is empty. A switch such as " /S" is cut off, but the blank
    // before it stays, giving "EXE " and "X.EXE ". Text before the drive, as in "Programm: ", is
    // dropped.
    struct Fall { QString pfad; int teil; QString erwartet; };
    const QList<Fall> faelle = {
        {QStringLiteral("C:\\DATEN\\ruradizo.neu.dat"), -1, QStringLiteral("C:\\DATEN")},
        {QStringLiteral("C:\\DATEN\\ruradizo.neu.dat"), 0, QStringLiteral("C:\\DATEN\\")},
        {QStringLiteral("C:\\DATEN\\ruradizo.neu.dat"), 1, QStringLiteral("ruradizo")},
        {QStringLiteral("C:\\DATEN\\ruradizo.neu.dat"), 2, QStringLiteral("neu.dat")},
        {QStringLiteral("C:\\DATEN\\ruradizo.neu.dat"), 3, QStringLiteral("ruradizo.neu.dat")},
        {QStringLiteral("C:\\DATEN\\ruradizo.neu.dat"), 4, QString()},
        {QStringLiteral(" C:\\PROG\\X.EXE /S "), 2, QStringLiteral("EXE ")},
        {QStringLiteral(" C:\\PROG\\X.EXE /S "), 3, QStringLiteral("X.EXE ")},
        {QStringLiteral("Programm: C:\\PROG\\X.EXE"), 0, QStringLiteral("C:\\PROG\\")},
        {QStringLiteral("ruradizo"), 2, QString()},
        {QStringLiteral("ruradizo"), 1, QStringLiteral("ruradizo")},
        {QStringLiteral("ruradizo"), 0, QString()},
        {QStringLiteral("ruradizo"), -1, QString()},
        {QStringLiteral("a.b.c"), 1, QStringLiteral("a")},
        {QStringLiteral("a.b.c"), 2, QStringLiteral("b.c")},
        {QStringLiteral("C:\\"), -1, QStringLiteral("C:")},
        {QStringLiteral("C:\\"), 0, QStringLiteral("C:\\")},
        {QStringLiteral("C:\\"), 3, QString()},
        // Here "/" separates folders too; only a blank before it marks a switch.
        {QStringLiteral("/home/anna/Adressen/kunden.dat"), 0, QStringLiteral("/home/anna/Adressen/")},
        {QStringLiteral("/home/anna/Adressen/kunden.dat"), -1, QStringLiteral("/home/anna/Adressen")},
        {QStringLiteral("/home/anna/Adressen/kunden.dat"), 1, QStringLiteral("kunden")},
        {QStringLiteral("/usr/bin/prog /s"), 3, QStringLiteral("prog ")},
    };
    // The path and the part are printed with each failure, so a failing row in the table can be
    // told apart from the others.
    for (const Fall& f : faelle)
        EXPECT_EQ(DateiTeil(f.pfad, f.teil), f.erwartet) << f.pfad.toStdString() << " " << f.teil;
}

TEST(Pfade, DosDateiName)
{
    // Each blank, dot, slash, question mark, star, comma, semicolon, colon, backslash and NUL
    // becomes one underscore, so the length stays the same: "  " gives "__".
    const QList<std::pair<QString, QString>> faelle = {
        {QStringLiteral("Konto 12.34"), QStringLiteral("Konto_12_34")},
        {QStringLiteral("."), QStringLiteral("_")},
        {QStringLiteral("  "), QStringLiteral("__")},
        {QStringLiteral("12/34"), QStringLiteral("12_34")},
        {QStringLiteral("a?b*c,d;e:f\\g"), QStringLiteral("a_b_c_d_e_f_g")},
        {QStringLiteral("x") + QChar(0) + QStringLiteral("y"), QStringLiteral("x_y")},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(DosDateiName(ein), aus) << ein.toStdString();
}

TEST_F(Dateien, DateiVorhanden)
{
    schreiben(prog(QStringLiteral("Da.dat")), "x");
    EXPECT_TRUE(DateiVorhanden(prog(QStringLiteral("Da.dat"))));
    // The name is matched without regard to case: "DA.DAT" finds the file written as "Da.dat".
    EXPECT_TRUE(DateiVorhanden(prog(QStringLiteral("DA.DAT"))));
    EXPECT_FALSE(DateiVorhanden(QString()));
    // Wildcards are not expanded, so "*.dat" and "D?.dat" count as absent even though "Da.dat"
    // exists.
    EXPECT_FALSE(DateiVorhanden(prog(QStringLiteral("*.dat"))));
    EXPECT_FALSE(DateiVorhanden(prog(QStringLiteral("D?.dat"))));
    EXPECT_FALSE(DateiVorhanden(prog(QStringLiteral("fehlt.dat"))));
    EXPECT_FALSE(DateiVorhanden(prog(QString())));  // a folder is no file
    // Root can read a file whatever its permissions, so the unreadable-file check only runs for
    // other users.
    if (getuid() != 0) { // root reads everything
        schreiben(prog(QStringLiteral("gesperrt.dat")), "x");
        // With only the owner's write bit set, the file exists but cannot be read, and
        // DateiVorhanden reports it as absent.
        QFile::setPermissions(prog(QStringLiteral("gesperrt.dat")), QFileDevice::WriteOwner);
        EXPECT_FALSE(DateiVorhanden(prog(QStringLiteral("gesperrt.dat"))));
    }
}

TEST_F(Dateien, SicherungAnlegen)
{
    const QString datei = prog(QStringLiteral("ruradizo.neu.dat"));
    const QString bak = prog(QStringLiteral("ruradizo.BAK"));
    // The backup name replaces everything from the first dot with ".BAK": "ruradizo.neu.dat"
    // becomes "ruradizo.BAK".
    EXPECT_EQ(SicherungsName(datei), bak);
    // Mode 0 without a backup: nothing happens.
    EXPECT_TRUE(SicherungAnlegen(datei, 0));
    EXPECT_FALSE(QFile::exists(bak));
    // Mode 1 without the file: only an old backup goes.
    schreiben(bak, "alt");
    EXPECT_TRUE(SicherungAnlegen(datei, 1));
    EXPECT_FALSE(QFile::exists(bak));
    // Mode 1 with the file: a fresh copy; mode 0 removes it again.
    schreiben(datei, "Inhalt");
    schreiben(bak, "alt");
    EXPECT_TRUE(SicherungAnlegen(datei, 1));
    EXPECT_EQ(lesen(bak), QByteArray("Inhalt"));
    EXPECT_TRUE(SicherungAnlegen(datei, 0));
    EXPECT_FALSE(QFile::exists(bak));
}

TEST_F(Dateien, SicherungAnlegenTellsWhenTheCopyFailed)
{
    // A folder in the backup's place: the copy can't be made.
    const QString datei = prog(QStringLiteral("kunden.dat"));
    schreiben(datei, "Inhalt");
    // A folder that holds a file sits where the backup should go, so it can be neither removed nor
    // overwritten.
    QDir().mkpath(prog(QStringLiteral("kunden.BAK")));
    schreiben(prog(QStringLiteral("kunden.BAK/x")), "x");
    // In mode 0 the failed copy is only reported through the false result. Mode 1 throws
    // plat::RtError instead.
    Z::setEntwicklungsmodus(0);
    EXPECT_FALSE(SicherungAnlegen(datei, 1));
    // Under development the failure stops instead of being skipped.
    Z::setEntwicklungsmodus(1);
    EXPECT_THROW(SicherungAnlegen(datei, 1), plat::RtError);
    // The mode goes to -1 before the test ends, so the mode 1 set above does not carry over into
    // later tests.
    Z::setEntwicklungsmodus(-1);
}

TEST_F(Dateien, WartenKeepsTheWindowsWorkingAndReturns)
{
    // On the real clock it sleeps the time through, the windows working.
    plat::uhrFreigeben();
    bool gelaufen = false;
    // This 10 ms timer can only fire during the 50 ms wait if Warten lets the event loop run.
    QTimer::singleShot(10, [&] { gelaufen = true; });
    QElapsedTimer uhr;
    uhr.start();
    Warten(0.05);
    EXPECT_TRUE(gelaufen);
    // The check asks for 45 ms, not 50, to allow for the timer's granularity.
    EXPECT_GE(uhr.elapsed(), 45);
    // A negative wait yields once.
    bool einmal = false;
    QTimer::singleShot(0, [&] { einmal = true; });
    Warten(-5);
    EXPECT_TRUE(einmal);
}

TEST_F(Dateien, WartenOnATestsClockMovesItOnAtOnce)
{
    // The wait's time is on the clock the program reads, and the windows
    // got their pass of the events; the test did not sleep it through.
    struct Fall {
        double sekunden;
        std::uint32_t ms;
    } const faelle[] = {{1, 1000}, {0.005, 5}, {2.5, 2500}, {0, 0}, {-5, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sekunden);
        // Each case pins the clock at startZeit with a tick count of 3600000, so the expected
        // values below are absolute.
        plat::uhrStellen(startZeit(), 3600000);
        bool gelaufen = false;
        QTimer::singleShot(0, [&] { gelaufen = true; });
        QElapsedTimer uhr;
        uhr.start();
        Warten(f.sekunden);
        // Even the 2.5 s case must end in under 500 ms of real time, which shows the wait was not
        // slept through.
        EXPECT_LT(uhr.elapsed(), 500);
        EXPECT_TRUE(gelaufen);
        // The tick count and the date both move by the same amount: for 2.5 s the tick count
        // becomes 3602500.
        EXPECT_EQ(plat::tickCount(), 3600000u + f.ms);
        EXPECT_EQ(plat::jetzt(), startZeit().addMSecs(f.ms));
    }
}

TEST_F(Dateien, FoldersHaveNoTrailingSeparator)
{
    // QDir::path() drops a trailing separator, so these comparisons hold only if the getters
    // return none.
    EXPECT_EQ(AppPfad(), QDir(prog(QString())).path());
    EXPECT_EQ(WindowsVerzeichnis(), QDir(win(QString())).path());
    // The system folder must lie below the Windows folder, separated from it by a "/".
    EXPECT_TRUE(SystemVerzeichnis().startsWith(WindowsVerzeichnis() + QLatin1Char('/')));
    EXPECT_FALSE(SystemVerzeichnis().endsWith(QLatin1Char('/')));
}
