#pragma once
// A CUPS server of the test's own: cupsd with its own configuration, spool,
// cache, state and logs in a temporary folder, listening on a socket there,
// with one queue "PDF" (the default) that writes each PDF it gets into a
// file, through cups-filters' PDF printer. While it lives, CUPS_SERVER
// names its socket (for this process and the programs it starts), and the
// thread that made it asks it too (libcups keeps the server it read first
// per thread: Qt's printer list and print dialog ask on that thread); then
// the value before is back. Works as root and as any other user.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include "support/umgebung.h"

#include <optional>
#include <string>

namespace testing_rz {

class TestDruckserver {
public:
    TestDruckserver();
    // Continues and ends the server, whatever state a test left it in.
    ~TestDruckserver();
    TestDruckserver(const TestDruckserver&) = delete;
    TestDruckserver& operator=(const TestDruckserver&) = delete;

    // Non-empty when the machine lacks what the server needs (cupsd, the
    // PDF printer's description): tests skip with this reason.
    const std::string& fehlt() const { return m_fehlt; }
    // Non-empty when the server is there but did not start: a failure.
    const std::string& fehler() const { return m_fehler; }

    static QString warteschlange() { return QStringLiteral("PDF"); }
    QString socket() const;

    // cupsaccept / cupsreject with that reason; cupsenable / cupsdisable;
    // lpadmin -x. False when the command failed.
    bool annehmen();
    bool ablehnen(const QString& grund);
    bool starten();
    bool anhalten();
    bool loeschen();

    // Ends the server (SIGTERM) and waits for its exit.
    bool beenden();
    // SIGSTOP: the socket still takes connections, nobody answers. Returns
    // once the process is stopped.
    bool einfrieren();
    void fortsetzen();

    // Waits until the job has ended and gives the text of what the queue
    // wrote for it (pdftotext); "" with the reason in *warum when it did
    // not complete.
    QString empfangen(int auftrag, QString* warum = nullptr);
    // The file the queue writes each job into (the last job's PDF).
    QString ausgabeDatei() const { return ausgabe(); }
    // Whether the queue has written anything at all yet.
    bool etwasEmpfangen() const;

    // The tail of the server's error log, for failure messages.
    QString protokoll() const;

private:
    bool befehl(const QString& programm, const QStringList& argumente);
    QString pfad(const QString& name) const;
    QString ausgabe() const;

    QTemporaryDir m_ordner;
    QProcess m_cupsd;
    QByteArray m_vorher;
    bool m_hatteVorher = false;
    std::string m_fehlt;
    std::string m_fehler;
};

// A test with a server of its own: skipped where the machine lacks one,
// failed where it does not start. It ends after the test, continued first.
// While it lives, a stopped server is continued after that many ms: a call
// without a limit of its own then ends, and the test fails instead of
// hanging. A timer of the test's own, so none outlives it.
class Rettung {
public:
    Rettung(TestDruckserver& server, int ms)
    {
        m_zeit.setSingleShot(true);
        QObject::connect(&m_zeit, &QTimer::timeout, [this, &server] {
            m_gerettet = true;
            server.fortsetzen();
        });
        m_zeit.start(ms);
    }
    // Whether it had to continue the server.
    bool gerettet() const { return m_gerettet; }

private:
    QTimer m_zeit;
    bool m_gerettet = false;
};

class MitTestDruckserver : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        server.emplace();
        if (!server->fehlt().empty())
            GTEST_SKIP() << server->fehlt();
        ASSERT_EQ(server->fehler(), "");
    }
    void TearDown() override
    {
        server.reset();
        Umgebung::TearDown();
    }

    std::optional<TestDruckserver> server;
};

} // namespace testing_rz
