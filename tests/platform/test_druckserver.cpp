// The conversation with a real CUPS server of the test's own: a queue that
// takes the job, one that refuses it, is gone or whose server is gone, and a
// server that takes the connection but never answers.
#include "platform/dialogs.h"
#include "platform/druckserver.h"
#include "platform/endeanfrage.h"
#include "platform/error.h"
#include "support/druckserver_test.h"
#include "support/umgebung.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QTimer>
#include <QtGui/qpa/qwindowsysteminterface.h>

#include <csignal>
#include <functional>
#include <optional>

using testing_rz::TestDruckserver;

namespace {

QByteArray kleinesPdf(const QString& text)
{
    QByteArray pdf;
    QBuffer puffer(&pdf);
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter schreiber(&puffer);
        QPainter maler(&schreiber);
        QFont schrift = maler.font();
        schrift.setPointSize(24);
        maler.setFont(schrift);
        maler.drawText(QPointF(500, 1000), text);
    }
    return pdf;
}

// The printer error the call throws; nullopt when it throws nothing.
std::optional<plat::RtError> fehlerVon(const std::function<void()>& aufruf)
{
    try {
        aufruf();
    } catch (const plat::RtError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

class Druckserver : public testing_rz::MitTestDruckserver {
protected:
    int senden(const QString& text)
    {
        return plat::dokumentSenden(TestDruckserver::warteschlange(), kleinesPdf(text), QStringLiteral("Karte"));
    }
    QString empfangen(int auftrag)
    {
        QString warum;
        const QString text = server->empfangen(auftrag, &warum);
        EXPECT_EQ(warum, QString());
        return text;
    }
};

TEST_F(Druckserver, EinAngenommenerAuftragKommtAn)
{
    EXPECT_NO_THROW(plat::warteschlangePruefen(QStringLiteral("PDF")));
    EXPECT_EQ(plat::warteschlangeVorhanden(QStringLiteral("PDF")), plat::Vorhanden::Ja);
    const plat::Druckerliste liste = plat::druckerListe();
    EXPECT_EQ(liste.namen, QStringList{QStringLiteral("PDF")});
    EXPECT_EQ(liste.standard, QStringLiteral("PDF"));

    const int auftrag = senden(QStringLiteral("Hallo Druckserver"));
    EXPECT_GT(auftrag, 0);
    EXPECT_TRUE(empfangen(auftrag).contains(QStringLiteral("Hallo Druckserver")));

    // A stopped queue that still accepts keeps the job until it is started.
    ASSERT_TRUE(server->anhalten());
    EXPECT_NO_THROW(plat::warteschlangePruefen(QStringLiteral("PDF")));
    const int gehalten = senden(QStringLiteral("Nach dem Halt"));
    ASSERT_TRUE(server->starten());
    EXPECT_TRUE(empfangen(gehalten).contains(QStringLiteral("Nach dem Halt")));
}

TEST_F(Druckserver, EineVerweigerteWarteschlangeIstDerDruckerfehler)
{
    struct Fall {
        const char* was;
        std::function<bool(TestDruckserver&)> machen;
        QString text; // the error's text begins so
        QString grund; // and the check's names the server's reason
        plat::RtError::Zugriff zugriff;
        plat::Vorhanden vorhanden;
    };
    const Fall faelle[] = {
        {"rejecting", [](TestDruckserver& s) { return s.ablehnen(QStringLiteral("Wartung bis Montag")); },
         QStringLiteral("Der Drucker »PDF« nimmt keine Aufträge an"), QStringLiteral(": Wartung bis Montag"),
         plat::RtError::Zugriff::Annahme, plat::Vorhanden::Ja},
        {"deleted", [](TestDruckserver& s) { return s.loeschen(); },
         QStringLiteral("Der Drucker »PDF« ist auf dem Druckserver nicht eingerichtet"), QString(),
         plat::RtError::Zugriff::Einrichtung, plat::Vorhanden::Nein},
        {"server ended", [](TestDruckserver& s) { return s.beenden(); },
         QStringLiteral("Der Druckserver »%1« ist nicht erreichbar"), QString(), plat::RtError::Zugriff::Sonst, plat::Vorhanden::Nein},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        server.emplace();
        ASSERT_EQ(server->fehler(), "");
        ASSERT_TRUE(f.machen(*server));
        const QString text = f.text.contains(QStringLiteral("%1")) ? f.text.arg(server->socket()) : f.text;
        for (const auto& [schritt, aufruf] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
                 {"check", [] { plat::warteschlangePruefen(QStringLiteral("PDF")); }},
                 {"send", [this] { senden(QStringLiteral("Abgewiesen")); }}}) {
            SCOPED_TRACE(schritt);
            const std::optional<plat::RtError> e = fehlerVon(aufruf);
            ASSERT_TRUE(e.has_value());
            EXPECT_EQ(e->nummer(), 482);
            EXPECT_TRUE(e->text().startsWith(text)) << e->text().toStdString();
            if (std::string(schritt) == "check")
                EXPECT_TRUE(e->text().startsWith(text + f.grund)) << e->text().toStdString();
            EXPECT_EQ(e->zugriff(), f.zugriff);
        }
        EXPECT_EQ(plat::warteschlangeVorhanden(QStringLiteral("PDF")), f.vorhanden);
        EXPECT_FALSE(server->etwasEmpfangen());
    }

    // The queue takes jobs again: the next one goes through.
    server.emplace();
    ASSERT_TRUE(server->ablehnen(QStringLiteral("Papierstau")));
    EXPECT_THROW(senden(QStringLiteral("Abgewiesen")), plat::RtError);
    ASSERT_TRUE(server->annehmen());
    EXPECT_NO_THROW(plat::warteschlangePruefen(QStringLiteral("PDF")));
    EXPECT_TRUE(empfangen(senden(QStringLiteral("Wieder angenommen"))).contains(QStringLiteral("Wieder angenommen")));
}

// A server that takes the connection and never answers: each call ends
// within the limit, with the printer error naming the server; meanwhile the
// windows' timers run but the user's input waits for after the call.
TEST_F(Druckserver, EinStummerServerHaeltDasFensterNichtAuf)
{
    constexpr int kFrist = 1000;
    // Generous for a loaded machine; without a limit of its own the call
    // waits until the rescue below continues the server.
    constexpr int kSpielraum = 4000;
    constexpr int kRettung = 15000;
    plat::setDruckserverFrist(kFrist);
    ASSERT_TRUE(server->einfrieren());

    QLineEdit feld;
    feld.show();
    feld.activateWindow();
    feld.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&feld));

    struct Fall {
        const char* was;
        std::function<void()> aufruf;
    };
    const Fall faelle[] = {
        {"check", [] { plat::warteschlangePruefen(QStringLiteral("PDF")); }},
        {"send", [this] { senden(QStringLiteral("Nie")); }},
        {"label", [] { EXPECT_EQ(plat::warteschlangeVorhanden(QStringLiteral("PDF")), plat::Vorhanden::Unbekannt); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        feld.clear();
        // A key as the window system hands it over: queued for the event loop.
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            feld.windowHandle(), QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            feld.windowHandle(), QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));

        int ticks = 0;
        bool getipptWaehrenddessen = false;
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&] {
            ++ticks;
            getipptWaehrenddessen = getipptWaehrenddessen || !feld.text().isEmpty();
        });
        takt.start(20);
        const testing_rz::Rettung rettung(*server, kRettung);

        QElapsedTimer uhr;
        uhr.start();
        const std::optional<plat::RtError> e = fehlerVon(f.aufruf);
        const qint64 dauer = uhr.elapsed();
        takt.stop();

        EXPECT_FALSE(rettung.gerettet()) << "the call waited until the server went on";
        EXPECT_LT(dauer, kFrist + kSpielraum);
        EXPECT_GE(dauer, kFrist - 50);
        if (std::string(f.was) != "label") {
            ASSERT_TRUE(e.has_value());
            EXPECT_EQ(e->nummer(), 482);
            EXPECT_EQ(e->text(), QStringLiteral("Der Druckserver »") + server->socket()
                                     + QStringLiteral("« antwortet nicht"));
        }
        EXPECT_GT(ticks, 5) << "the timers stood still during the wait";
        EXPECT_FALSE(getipptWaehrenddessen) << "user input was taken during the wait";
        // The key was held back, not lost.
        QCoreApplication::processEvents();
        EXPECT_EQ(feld.text(), QStringLiteral("x"));
        if (rettung.gerettet())
            ASSERT_TRUE(server->einfrieren());
    }
}

// An end request (SIGTERM) during the wait is handled there, as in a box's
// loop: nobody is there from then on, and the call still ends within its
// limit.
TEST_F(Druckserver, EineEndeanfrageWaehrendDesWartens)
{
    plat::setDruckserverFrist(1000);
    ASSERT_TRUE(server->einfrieren());
    struct sigaction vorher[3] = {};
    const int signale[3] = {SIGTERM, SIGHUP, SIGINT};
    for (int i = 0; i < 3; ++i)
        ::sigaction(signale[i], nullptr, &vorher[i]);

    bool imWarten = false;
    bool behandeltImWarten = false;
    plat::endeAnfrageEinrichten([&] { behandeltImWarten = imWarten; });
    QTimer::singleShot(100, [] { ::raise(SIGTERM); });
    imWarten = true;
    const std::optional<plat::RtError> e = fehlerVon([] { plat::warteschlangePruefen(QStringLiteral("PDF")); });
    imWarten = false;
    const bool niemand = plat::niemandDa();

    plat::endeAnfrageEinrichten({});
    for (int i = 0; i < 3; ++i)
        ::sigaction(signale[i], &vorher[i], nullptr);
    plat::niemandDaAufheben();

    EXPECT_TRUE(behandeltImWarten);
    EXPECT_TRUE(niemand);
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->text().endsWith(QStringLiteral("antwortet nicht"))) << e->text().toStdString();
}

// Where nothing listens (the tests' default CUPS_SERVER), there is no queue.
TEST(DruckserverOhne, KeinServerKeineWarteschlange)
{
    const std::optional<plat::RtError> e = fehlerVon([] { plat::warteschlangePruefen(QStringLiteral("PDF")); });
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->text().startsWith(QStringLiteral("Der Druckserver »/nonexistent/ruradizo-tests/cups.sock« ist "
                                                    "nicht erreichbar")))
        << e->text().toStdString();
    EXPECT_EQ(plat::warteschlangeVorhanden(QStringLiteral("PDF")), plat::Vorhanden::Nein);
}
