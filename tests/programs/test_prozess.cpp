// The built program as a user starts it: its own program folder (the
// executable's folder), a fixture address file, ended by SIGTERM.
#include "addressbook/adresse.h"
#include "platform/ansi.h"

#include "support/programmstart.h"
#include "support/umgebung.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreiben(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    f.write(bytes);
}

} // namespace

TEST(Prozess, SigtermSavesAndEndsLikeTheCloseBox)
{
    const QString bin = testing_rz::programmOrdner();
    QTemporaryDir prog, win, laufzeit;
    ASSERT_TRUE(prog.isValid() && win.isValid() && laufzeit.isValid());
    QFile::setPermissions(laufzeit.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program folder is the executable's folder: the program is copied.
    const QString programm = prog.filePath(QStringLiteral("ruradizo"));
    ASSERT_TRUE(QFile::copy(bin + QStringLiteral("/ruradizo"), programm));
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QByteArray datei = plat::toAnsi(QStringLiteral("..Kunden und Freunde\r\n"));
    for (int i = 1; i <= 2000; ++i) {
        AdressFelder f;
        f[0] = QStringLiteral("K");
        f[1] = QStringLiteral("Müller %1").arg(i);
        f[5] = QStringLiteral("Köln");
        f[7] = QStringLiteral("0221-%1").arg(100000 + i);
        f[IndexFeld] = QString::number(i);
        datei += plat::toAnsi(SatzBilden(f)) + "\r\n";
    }
    schreiben(prog.filePath(QStringLiteral("ruradizo.dat")), datei);
    const QString uebergabe = prog.filePath(QStringLiteral("uebergabe.txt"));
    schreiben(win.filePath(QStringLiteral("DUVAZAZ.INI")),
              plat::toAnsi(QStringLiteral("[Allgemein]\r\nUser=Test\r\n[Ruradizo]\r\nTitelAus=1\r\nAutoTip=0\r\n"
                                          "User_Test_ruradizo_Pos= 1233\r\nAdr_Speichern_In=")
                           + uebergabe + QStringLiteral("\r\n")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("WINDIR"), win.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit.path());
    // As a user runs it, not under development.
    env.remove(QStringLiteral("RURADIZO_ENTWICKLUNG"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(prog.path());
    p.setProgram(programm);
    p.start();
    ASSERT_TRUE(p.waitForStarted(10000));

    // Started once the run is counted and its start-up has run through: the
    // signal is taken from the event loop, and before the start-up ends
    // there is nothing to save.
    ASSERT_TRUE(testing_rz::bereitAbwarten(
        p, [&] { return lesen(win.filePath(QStringLiteral("DUVAZAZ.INI"))).contains("Stat_StartLast"); }))
        << p.readAllStandardError().toStdString();
    p.terminate(); // SIGTERM
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    // The file is there whole, without a backup left beside it.
    EXPECT_EQ(lesen(prog.filePath(QStringLiteral("ruradizo.dat"))), datei);
    EXPECT_FALSE(QFile::exists(prog.filePath(QStringLiteral("ruradizo.BAK"))));
    // What saving and ending leaves: the position, the window, the run time,
    // and the current card (the 1234th of the file) in the exchange file.
    const QByteArray ini = lesen(win.filePath(QStringLiteral("DUVAZAZ.INI")));
    EXPECT_TRUE(ini.contains("User_Test_ruradizo_Pos= 1233\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("Form_Weite= ")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("Stat_RunMinutes=")) << ini.toStdString();
    const QList<QByteArray> zeilen = lesen(uebergabe).split('\n');
    ASSERT_EQ(zeilen.size(), 25);
    EXPECT_EQ(zeilen[1], plat::toAnsi(QStringLiteral("Müller 1234\r")));
    EXPECT_EQ(zeilen[7], QByteArray("02 21 / 10 12 34\r"));
}
