// The built meter program as a user starts it: one instance only, its
// closing ends the process, and it can be started again at once.
#include "support/warten.h"
#include "support/programmstart.h"
#include "support/umgebung.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <memory>

namespace {

using testing_rz::inhalt;


class QuandelProzess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prog.isValid() && win.isValid() && laufzeit.isValid());
        programm = testing_rz::programmKopieren(QStringLiteral("quandel"), prog.path());
        ASSERT_FALSE(programm.isEmpty());
    }
    std::unique_ptr<QProcess> starten(const QStringList& worte = {})
    {
        return testing_rz::programmStarten(programm, worte, win.path(), laufzeit.path());
    }
    // True once the window has loaded (the register file has its flag) and
    // the program waits in its event loop, where it takes signals.
    bool geladen(QProcess& p)
    {
        return testing_rz::bereitAbwarten(p, [&] { return inhalt(register_()).contains("Konvertiert1"); });
    }
    QString register_() const { return prog.filePath(QStringLiteral("ZezeRera.ini")); }

    QTemporaryDir prog, win, laufzeit;
    QString programm;
};

} // namespace

TEST_F(QuandelProzess, SecondStartEndsSilentlyAndClosingEndsTheProgram)
{
    auto erster = starten({QStringLiteral("start")});
    ASSERT_TRUE(geladen(*erster)) << erster->readAllStandardError().toStdString();

    auto zweiter = starten({QStringLiteral("symbol")});
    ASSERT_TRUE(zweiter->waitForFinished(10000));
    EXPECT_EQ(zweiter->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zweiter->exitCode(), 0);
    EXPECT_TRUE(testing_rz::laeuft(*erster));

    // A close request runs the window's unload steps and ends the run.
    erster->terminate();
    ASSERT_TRUE(erster->waitForFinished(10000));
    EXPECT_EQ(erster->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(erster->exitCode(), 0);
    EXPECT_TRUE(inhalt(register_()).contains("RegMemo=0")) << inhalt(register_()).toStdString();

    // At once startable again.
    auto dritter = starten();
    ASSERT_TRUE(geladen(*dritter));
    dritter->terminate();
    EXPECT_TRUE(dritter->waitForFinished(10000));
}

TEST_F(QuandelProzess, HangUpAndInterruptEndLikeACloseRequest)
{
    // A closed terminal and Ctrl+C run the window's unload steps, as SIGTERM
    // does; before, they ended the process at once.
    for (const int signal : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        QFile::remove(register_());
        auto p = starten();
        ASSERT_TRUE(geladen(*p)) << p->readAllStandardError().toStdString();
        ::kill(pid_t(p->processId()), signal);
        ASSERT_TRUE(p->waitForFinished(10000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_TRUE(inhalt(register_()).contains("RegMemo=0")) << inhalt(register_()).toStdString();
    }
}

TEST_F(QuandelProzess, ASignalEndsTheMeterWithItsReminderOnWithoutAskingAndBooksNothing)
{
    // The reminder on and the stopwatch running, so a charge is shown: the
    // end from outside asks nothing, and no register is touched, as nobody
    // chose one; the charge is named on the error output.
    struct Fall {
        const char* name;
        int signal;
        int anzahl;
    } const faelle[] = {
        {"SIGTERM", SIGTERM, 1},
        {"SIGHUP", SIGHUP, 1},
        {"SIGINT twice", SIGINT, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(testing_rz::ueberschreiben(register_(), "[TeleGeb\xfchr]\r\nRegMemo=1\r\nReg0=1234\r\n"));
        auto p = starten({QStringLiteral("start")});
        ASSERT_TRUE(geladen(*p)) << p->readAllStandardError().toStdString();
        // The stopwatch's first ticks put the first unit's charge up.
        QThread::msleep(1500);
        const QByteArray vorher = inhalt(register_());
        ASSERT_TRUE(vorher.contains("RegMemo=1\r\n")) << vorher.toStdString();

        QElapsedTimer uhr;
        uhr.start();
        for (int i = 0; i < f.anzahl; ++i)
            ::kill(pid_t(p->processId()), f.signal);
        ASSERT_TRUE(p->waitForFinished(5000)) << "still running after 5 s: it waits for an answer";
        EXPECT_LT(uhr.elapsed(), 5000);
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        // The registers and the reminder flag exactly as they were.
        EXPECT_EQ(inhalt(register_()), vorher);
        const QString fehlerAusgabe = QString::fromUtf8(p->readAllStandardError());
        EXPECT_TRUE(fehlerAusgabe.contains(
            QStringLiteral("Quandel: Kosten in Höhe von 0,12 DM nicht gespeichert (Ende von außen).")))
            << fehlerAusgabe.toStdString();
    }
}
