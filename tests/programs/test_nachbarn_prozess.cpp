// The built programs as a user starts them, with something that is no
// regular file at the name of their file: a FIFO, a link to an endless
// device. The start never waits at it nor reads it to its end; it tells the
// user why (the error report writes its record before it shows its box) and
// leaves the thing as it was.
#include "platform/ansi.h"
#include "support/warten.h"
#include "support/grenzen.h"
#include "support/programmstart.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <iostream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_rz::inhalt;


} // namespace

TEST(NachbarnProzess, AFifoOrAnEndlessDeviceAtTheFileNeverHoldsTheStart)
{
    struct Fall {
        const char* programm;
        const char* datei;
        bool fifo;          // else a link to a zero device of the test's own
        const char* gesagt; // German, in the report's record
    };
    const Fall faelle[] = {
        {"ruradizo", "ruradizo.dat", true, "Keine gewöhnliche Datei"},
        {"ruradizo", "ruradizo.dat", false, "Keine gewöhnliche Datei"},
        {"quandel", "Quandel.ini", true, "Keine gewöhnliche Datei"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.programm) + " " + f.datei + (f.fifo ? " FIFO" : " zero"));
        QTemporaryDir prog, win, laufzeit;
        ASSERT_TRUE(prog.isValid() && win.isValid() && laufzeit.isValid());
        const QString programm = testing_rz::programmKopieren(QString::fromLatin1(f.programm), prog.path());
        ASSERT_FALSE(programm.isEmpty());
        const QString duvazaz = win.filePath(QStringLiteral("DUVAZAZ.INI"));
        QFile ini(duvazaz);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Allgemein]\r\nUser=Test\r\n[Ruradizo]\r\nTitelAus=1\r\nAutoTip=0\r\n");
        ini.close();

        const QString pfad = prog.filePath(QString::fromLatin1(f.datei));
        const QString geraet = prog.filePath(QStringLiteral("zero"));
        if (f.fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(pfad).constData(), 0644), 0);
        } else {
            if (!testing_rz::geraetAnlegen(geraet, 5)) {
                std::cout << "no device nodes may be made here: the link to a device is not tried\n";
                continue;
            }
            ASSERT_EQ(::symlink(QFile::encodeName(geraet).constData(), QFile::encodeName(pfad).constData()), 0);
        }
        struct stat vorher {};
        ASSERT_EQ(::lstat(QFile::encodeName(pfad).constData(), &vorher), 0);

        bool ausgeloest = false;
        QByteArray fehler;
        {
            testing_rz::FifoFrist frist(pfad);
            auto p = testing_rz::programmStarten(programm, {}, win.path(), laufzeit.path());
            // Told once the report's record names the file.
            QElapsedTimer uhr;
            uhr.start();
            const QByteArray name = QByteArray(f.datei).toLower();
            while (uhr.elapsed() < 30000 && p->state() == QProcess::Running) {
                const QByteArray jetzt = inhalt(duvazaz);
                const qsizetype abschnitt = jetzt.indexOf("[Fehler]");
                if (abschnitt >= 0 && jetzt.mid(abschnitt).toLower().contains(name)
                    && jetzt.mid(abschnitt).contains("Txt2=")) {
                    fehler = jetzt.mid(abschnitt);
                    break;
                }
                QThread::msleep(50);
            }
            EXPECT_TRUE(testing_rz::laeuft(*p)) << p->readAllStandardError().toStdString();
            // Nobody holds the FIFO open for reading.
            if (f.fifo) {
                const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_NONBLOCK);
                EXPECT_EQ(fd, -1);
                EXPECT_EQ(errno, ENXIO);
                if (fd >= 0)
                    ::close(fd);
            }
            p->kill();
            p->waitForFinished(10000);
            ausgeloest = frist.ausgeloest();
        }
        EXPECT_FALSE(ausgeloest) << "the start waited at the FIFO";
        // The settings file holds ANSI text.
        const QString bericht = plat::fromAnsi(fehler);
        EXPECT_TRUE(bericht.contains(QString::fromUtf8(f.gesagt))) << "no report: " << bericht.toStdString();
        EXPECT_TRUE(bericht.contains(QStringLiteral("»") + pfad + QStringLiteral("«"), Qt::CaseInsensitive))
            << "the report names not the file: " << bericht.toStdString();
        struct stat nachher {};
        ASSERT_EQ(::lstat(QFile::encodeName(pfad).constData(), &nachher), 0);
        EXPECT_EQ(nachher.st_mode, vorher.st_mode);
        EXPECT_EQ(nachher.st_ino, vorher.st_ino);
        if (!f.fifo) {
            struct stat g {};
            ASSERT_EQ(::lstat(QFile::encodeName(geraet).constData(), &g), 0);
            EXPECT_TRUE(S_ISCHR(g.st_mode));
        }
    }
}
