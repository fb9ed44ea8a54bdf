// Dialing through the modem: what the modem receives, the checks before
// dialing, the wait for "OK", the error report and the stored settings.
#include "addressbook/fensterkanal.h"
#include "addressbook/fenster_fixture.h"
#include "common/ini.h"
#include "exchange/telewahl.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "platform/seriell.h"
#include "platform/ansi.h"
#include "support/zeichen_tippen.h"

#include <QApplication>
#include <QComboBox>
#include <QSocketNotifier>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

QString allgemein(const char* schluessel)
{
    return IniLesen(QString(), QStringLiteral("Allgemein"), QString::fromLatin1(schluessel),
                    QStringLiteral("<fehlt>"));
}

void allgemeinSetzen(const char* schluessel, const QString& wert)
{
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QString::fromLatin1(schluessel), wert);
}

// The events of a dialing that ran through, for the dial command sent.
QStringList durchgewaehlt(int port, const QString& befehl)
{
    return {QStringLiteral("öffne %1 300,N,8,1").arg(port),
            QStringLiteral("verwerfe"),
            QStringLiteral("sende ") + befehl,
            QStringLiteral("sende ATH0\\r"),
            QStringLiteral("dtr aus"),
            QStringLiteral("dtr an"),
            QStringLiteral("schließe")};
}

const QString PROMPT = QStringLiteral("Bitte jetzt den Telefonhörer abnehmen und ENTER drücken.");
const QString FEHLER = QStringLiteral("Es ist ein Fehler beim Wählen aufgetreten. Überprüfen Sie bitte die Einstellungen.");

// A pseudo-terminal standing in for a modem: the program opens its device,
// the test reads what was sent from the other end and acts once a dial
// command has come in.
class FalschesModem {
public:
    FalschesModem()
    {
        m_fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd >= 0 && grantpt(m_fd) == 0 && unlockpt(m_fd) == 0)
            m_geraet = QString::fromLocal8Bit(ptsname(m_fd));
        if (m_geraet.isEmpty())
            return;
        m_lauscher = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_lauscher.get(), &QSocketNotifier::activated, [this] {
            char puffer[256];
            const ssize_t n = ::read(m_fd, puffer, sizeof puffer);
            if (n <= 0)
                return;
            empfangen.append(puffer, n);
            if (!m_gewaehlt && empfangen.contains(";\r") && beiWahl) {
                m_gewaehlt = true;
                beiWahl();
            }
        });
    }
    ~FalschesModem() { auflegen(); }
    // The other end goes away, as a USB modem pulled out.
    void auflegen()
    {
        m_lauscher.reset();
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    const QString& geraet() const { return m_geraet; }
    QByteArray empfangen;
    std::function<void()> beiWahl;

private:
    int m_fd = -1;
    QString m_geraet;
    bool m_gewaehlt = false;
    std::unique_ptr<QSocketNotifier> m_lauscher;
};

} // namespace

class TelewahlTest : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        plat::setSeriellDienst(&modem);
        // Time runs fast: the waits of a second end after a few passes.
        uhr.setInterval(1);
        QObject::connect(&uhr, &QTimer::timeout, [] { plat::uhrVorstellen(100); });
        uhr.start();
    }
    void TearDown() override
    {
        uhr.stop();
        w.reset();
        plat::setSeriellDienst(nullptr);
        Umgebung::TearDown();
    }
    Telewahl& fenster()
    {
        if (!w) {
            w = std::make_unique<Telewahl>();
            w->show();
        }
        return *w;
    }
    void eintragen(const QString& befehl, const QString& anschluss, const QString& nummer)
    {
        fenster().kombiString->setEditText(befehl);
        fenster().kombiModem->setEditText(anschluss);
        fenster().txtNummer->setText(nummer);
    }
    bool knoepfeFrei() { return fenster().befWählen->isEnabled() && fenster().befAbbrechen->isEnabled(); }

    plat::AufzeichnenderAnschluss modem;
    QTimer uhr;
    std::unique_ptr<Telewahl> w;
};

TEST_F(TelewahlTest, TheModemGetsTheDialCommandWithTheDigitsThenHangsUp)
{
    struct Fall {
        const char* befehl;
        const char* anschluss;
        const char* nummer;
        int port;
        const char* gesendet;
    } const faelle[] = {
        {"AT DT ; Tonwahl", "COM2", "030 / 123 45-6", 2, "AT DT030123456;\\r"},
        {"AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt", "COM3", "0301234", 3, "AT X3 DT0,0301234;\\r"},
        // Without a comment the command goes whole, blanks around it removed.
        {"  ATDT  ", " COM12 ", "+49 (30) 1234", 12, "ATDT49301234;\\r"},
        {"AT DP ; Pulswahl", "5", "0171 999", 5, "AT DP0171999;\\r"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        w.reset();
        modem.ereignisse.clear();
        skript.leeren();
        eintragen(QString::fromUtf8(f.befehl), QString::fromUtf8(f.anschluss), QString::fromUtf8(f.nummer));
        modem.antworten = {"AT DT\r\n", "OK\r\n", "NO CARRIER\r\n"};
        skript.meldung(plat::vbOK);
        fenster().befWählen->click();

        EXPECT_EQ(modem.ereignisse, durchgewaehlt(f.port, QString::fromUtf8(f.gesendet)));
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        EXPECT_EQ(skript.gezeigt()[0].text, PROMPT);
        EXPECT_EQ(skript.gezeigt()[0].stil, 64);
        EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Telewahl"));
        // Done: the settings are kept as they were typed, the window goes.
        EXPECT_EQ(allgemein("DialString"), rt::Trim(QString::fromUtf8(f.befehl)));
        EXPECT_EQ(allgemein("COM2Dial"), rt::Trim(QString::fromUtf8(f.anschluss)));
        EXPECT_FALSE(fenster().isVisible());
    }
}

// COM12 dials through the device of port 12, not through that of port 2.
TEST_F(TelewahlTest, Com12DialsOnTheDeviceOfPortTwelve)
{
    FalschesModem zwoelf, zwei;
    ASSERT_FALSE(zwoelf.geraet().isEmpty());
    ASSERT_FALSE(zwei.geraet().isEmpty());
    qputenv("RURADIZO_COM12", zwoelf.geraet().toLocal8Bit());
    qputenv("RURADIZO_COM2", zwei.geraet().toLocal8Bit());
    plat::setSeriellDienst(nullptr);
    eintragen(QStringLiteral("AT DT ; Tonwahl"), QStringLiteral("COM12"), QStringLiteral("030 / 1234"));
    // A pseudo-terminal has no DTR line: once the command is there, the
    // user closes the window and the line is let go.
    zwoelf.beiWahl = [this] { fenster().close(); };
    zwei.beiWahl = [this] { fenster().close(); };
    fenster().befWählen->click();
    qunsetenv("RURADIZO_COM12");
    qunsetenv("RURADIZO_COM2");

    EXPECT_EQ(zwoelf.empfangen, QByteArray("AT DT0301234;\r"));
    EXPECT_TRUE(zwei.empfangen.isEmpty());
    EXPECT_TRUE(skript.gezeigt().empty());
    EXPECT_FALSE(fenster().isVisible());
    EXPECT_FALSE(fenster().Comm1.PortOpen());
}

TEST_F(TelewahlTest, ChecksStopBeforeThePortAndGiveTheButtonsBack)
{
    struct Fall {
        const char* befehl;
        const char* anschluss;
        const char* nummer;
        const char* meldung;
    } const faelle[] = {
        {"; nur Kommentar", "COM2", "030 1234", "Bitte legen Sie einen Wählstring fest"},
        {"   ", "COM2", "030 1234", "Bitte legen Sie einen Wählstring fest"},
        {"AT DT", "   ", "030 1234", "Bitte legen Sie einen Modem-Anschluss fest"},
        {"AT DT", "COM2", " / - ()", "Bitte legen Sie eine Telefonnummer eingeben"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        skript.leeren();
        eintragen(QString::fromUtf8(f.befehl), QString::fromUtf8(f.anschluss), QString::fromUtf8(f.nummer));
        skript.meldung(plat::vbOK);
        fenster().befWählen->click();
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        EXPECT_EQ(skript.gezeigt()[0].text, QString::fromUtf8(f.meldung));
        EXPECT_EQ(skript.gezeigt()[0].stil, 48);
        EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Telewahl"));
        EXPECT_TRUE(modem.ereignisse.isEmpty());
        EXPECT_TRUE(knoepfeFrei());
        EXPECT_TRUE(fenster().isVisible());
        EXPECT_EQ(allgemein("DialString"), QStringLiteral("<fehlt>"));
    }
    // Corrected, it dials at once.
    skript.leeren();
    eintragen(QStringLiteral("AT DT"), QStringLiteral("COM1"), QStringLiteral("089 77"));
    modem.antworten = {"OK\r\n"};
    skript.meldung(plat::vbOK);
    fenster().befWählen->click();
    EXPECT_EQ(modem.ereignisse, durchgewaehlt(1, QStringLiteral("AT DT08977;\\r")));
}

TEST_F(TelewahlTest, OnlyAnUpperCaseOkEndsTheWaitAlsoInPieces)
{
    // O and K in two reads: the prompt comes after the second.
    eintragen(QStringLiteral("AT DT"), QStringLiteral("COM2"), QStringLiteral("030"));
    modem.antworten = {"BUSY\r\nO", "K\r\n"};
    int abfragen = 0;
    modem.beiAbfrage = [&] { ++abfragen; };
    skript.meldung(plat::vbOK);
    fenster().befWählen->click();
    EXPECT_EQ(modem.ereignisse, durchgewaehlt(2, QStringLiteral("AT DT030;\\r")));

    // Lower case never ends it: after the time limit the error report
    // comes, Abort leaves the window open with the port still held and the
    // line not hung up.
    w.reset();
    modem.ereignisse.clear();
    modem.beiAbfrage = {};
    skript.leeren();
    eintragen(QStringLiteral("AT DT"), QStringLiteral("COM2"), QStringLiteral("030"));
    modem.antworten = {"ok\r\n"};
    skript.meldung(plat::vbAbort);
    fenster().befWählen->click();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_TRUE(skript.gezeigt()[0].text.contains(FEHLER)) << skript.gezeigt()[0].text.toStdString();
    EXPECT_EQ(modem.ereignisse,
              (QStringList{"öffne 2 300,N,8,1", "verwerfe", "sende AT DT030;\\r"}));
    EXPECT_TRUE(knoepfeFrei());
    EXPECT_TRUE(fenster().isVisible());
    EXPECT_TRUE(fenster().Comm1.PortOpen());

    // Dialing again gives the held port up first and works.
    skript.leeren();
    modem.ereignisse.clear();
    modem.antworten = {"OK\r\n"};
    skript.meldung(plat::vbOK);
    fenster().befWählen->click();
    EXPECT_EQ(modem.ereignisse, QStringList{"schließe"} + durchgewaehlt(2, QStringLiteral("AT DT030;\\r")));
}

TEST_F(TelewahlTest, FailuresGoToTheErrorReportAndItsAnswerDecides)
{
    // No port stored: the box shows "COM", its number is 0.
    EXPECT_EQ(fenster().kombiModem->currentText(), QStringLiteral("COM"));
    fenster().kombiString->setEditText(QStringLiteral("AT DT"));
    fenster().txtNummer->setText(QStringLiteral("030"));
    skript.meldung(plat::vbAbort);
    fenster().befWählen->click();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_TRUE(skript.gezeigt()[0].text.contains(FEHLER));
    EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("Ungültige Anschlussnummer")))
        << skript.gezeigt()[0].text.toStdString();
    EXPECT_TRUE(modem.ereignisse.isEmpty());
    EXPECT_TRUE(knoepfeFrei());

    // A port that does not open ends the dialing whatever the answer: Enter
    // (Abort is the default there) and Ignore leave, Retry tries the port
    // again; nothing is sent and nobody is asked to lift the handset.
    fenster().kombiModem->setEditText(QStringLiteral("COM4"));
    modem.oeffnenFehler = 70;
    const std::vector<int> antworten[] = {{plat::vbIgnore}, {plat::vbAbort}, {plat::vbRetry, plat::vbIgnore}};
    for (const auto& folge : antworten) {
        skript.leeren();
        for (int a : folge)
            skript.meldung(a);
        fenster().befWählen->click();
        ASSERT_EQ(skript.meldungen().size(), qsizetype(folge.size()));
        for (const testing_rz::Gezeigt& g : skript.gezeigt()) {
            EXPECT_TRUE(g.text.contains(QStringLiteral("Zugriff verweigert"))) << g.text.toStdString();
            EXPECT_EQ(g.stil & 0x300, plat::vbDefaultButton1);
        }
        EXPECT_FALSE(skript.meldungen().contains(PROMPT));
        EXPECT_TRUE(modem.ereignisse.isEmpty());
        EXPECT_TRUE(knoepfeFrei());
    }

    // Retry repeats the failing step: a send that fails once, then works.
    // The buttons are back while the report is shown and off again while
    // the dialing goes on.
    skript.leeren();
    modem.oeffnenFehler = 0;
    modem.sendenGelingt = false;
    bool freiBeimBericht = false;
    bool aus = true;
    modem.beiAbfrage = [&] { aus = aus && !fenster().befWählen->isEnabled(); };
    modem.antworten = {"OK\r\n"};
    // The report's box: before it answers, the line is mended.
    testing_rz::BeiOffenerBox davor(skript);
    davor.vorher = [&] {
        if (!modem.sendenGelingt)
            freiBeimBericht = knoepfeFrei();
        modem.sendenGelingt = true;
    };
    skript.meldung(plat::vbRetry);
    skript.meldung(plat::vbOK);
    plat::setDialoge(&davor);
    fenster().befWählen->click();
    plat::setDialoge(&skript);
    ASSERT_EQ(skript.meldungen().size(), 2);
    EXPECT_TRUE(skript.meldungen()[0].contains(FEHLER));
    EXPECT_EQ(skript.meldungen()[1], PROMPT);
    EXPECT_TRUE(freiBeimBericht);
    EXPECT_TRUE(aus);
    EXPECT_EQ(modem.ereignisse, durchgewaehlt(4, QStringLiteral("AT DT030;\\r")));
}

// Through the real port layer on pseudo-terminals: with no port chosen
// ("COM"), Ignore at every box sends nothing to port 1's device; a line that
// hangs up while the modem's answer is awaited ends the wait at once with
// the device's failure, and nobody is asked to lift the handset.
TEST_F(TelewahlTest, NoPortChosenSendsNothingAndALineThatHangsUpEndsTheWaitAtOnce)
{
    FalschesModem eins;
    ASSERT_FALSE(eins.geraet().isEmpty());
    qputenv("RURADIZO_COM1", eins.geraet().toLocal8Bit());
    plat::setSeriellDienst(nullptr);
    // The clock moves only with the dialer's own waits.
    uhr.stop();

    eintragen(QStringLiteral("AT DT"), QStringLiteral("COM"), QStringLiteral("030 1234"));
    for (int i = 0; i < 8; ++i)
        skript.meldung(plat::vbIgnore);
    fenster().befWählen->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Ungültige Anschlussnummer (8002)")));
    EXPECT_TRUE(eins.empfangen.isEmpty());
    EXPECT_TRUE(knoepfeFrei());

    skript.leeren();
    eintragen(QStringLiteral("AT DT"), QStringLiteral("COM1"), QStringLiteral("030 1234"));
    // Time as the dialer counts it: each pass of its wait moves the held
    // clock on, so a hang-up that goes unnoticed ends only at the deadline.
    std::optional<std::uint32_t> aufgelegt;
    eins.beiWahl = [&] {
        eins.auflegen();
        aufgelegt = plat::tickCount();
    };
    for (int i = 0; i < 8; ++i)
        skript.meldung(plat::vbIgnore);
    fenster().befWählen->click();
    ASSERT_TRUE(aufgelegt.has_value());
    const std::uint32_t dauer = plat::tickCount() - *aufgelegt;
    qunsetenv("RURADIZO_COM1");

    EXPECT_EQ(eins.empfangen, QByteArray("AT DT0301234;\r"));
    EXPECT_LT(dauer, 1000u) << "the hang-up was noticed only by the deadline";
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Gerät nicht verfügbar (68)")))
        << skript.meldungen()[0].toStdString();
    EXPECT_FALSE(skript.meldungen().contains(PROMPT));
    EXPECT_TRUE(knoepfeFrei());
    skript.leeren();
}

TEST_F(TelewahlTest, OpeningShowsTheOfferedEntriesAndTheStoredSettings)
{
    struct Fall {
        const char* gespeichert; // nullptr: missing
        const char* gezeigt;
    } const faelle[] = {{nullptr, "COM"}, {"3", "COM3"}, {"COM4", "COM4"}, {"/dev/ttyUSB0", "/dev/ttyUSB0"}};
    for (const Fall& f : faelle) {
        if (f.gespeichert)
            allgemeinSetzen("COM2Dial", QString::fromUtf8(f.gespeichert));
        allgemeinSetzen("DialString", QStringLiteral("AT X3 DT0, ; Amt"));
        Telewahl t;
        EXPECT_EQ(t.kombiModem->currentText(), QString::fromUtf8(f.gezeigt));
        EXPECT_EQ(t.kombiString->currentText(), QStringLiteral("AT X3 DT0, ; Amt"));
    }
    Telewahl t;
    QStringList befehle, anschluesse;
    for (int i = 0; i < t.kombiString->count(); ++i)
        befehle << t.kombiString->itemText(i);
    for (int i = 0; i < t.kombiModem->count(); ++i)
        anschluesse << t.kombiModem->itemText(i);
    EXPECT_EQ(befehle, (QStringList{"AT DT ; Tonwahl", "AT DP ; Pulswahl", "AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt",
                                    "AT X3 DP0, ; Pulswahl mit einer 0 fürs Amt"}));
    EXPECT_EQ(anschluesse, (QStringList{"", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}));
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Telefonnummer wählen"));
}

TEST_F(TelewahlTest, AbbrechenAndTheCloseBoxStoreTheSettingsEscDoesNothing)
{
    eintragen(QStringLiteral(" AT DP ; Puls "), QStringLiteral("COM7 "), QStringLiteral("1"));
    QTest::keyClick(&fenster(), Qt::Key_Escape);
    EXPECT_TRUE(fenster().isVisible());
    EXPECT_EQ(allgemein("COM2Dial"), QStringLiteral("<fehlt>"));

    fenster().befAbbrechen->click();
    EXPECT_FALSE(fenster().isVisible());
    // The settings file trims what it stores.
    EXPECT_EQ(allgemein("COM2Dial"), QStringLiteral("COM7"));
    EXPECT_EQ(allgemein("DialString"), QStringLiteral("AT DP ; Puls"));

    w.reset();
    eintragen(QStringLiteral("ATDT"), QStringLiteral("COM1"), QStringLiteral("1"));
    fenster().close();
    EXPECT_FALSE(fenster().isVisible());
    EXPECT_EQ(allgemein("COM2Dial"), QStringLiteral("COM1"));
    EXPECT_EQ(allgemein("DialString"), QStringLiteral("ATDT"));
    EXPECT_TRUE(modem.ereignisse.isEmpty());

    // What the settings file cannot hold is told over the window, once; what
    // it holds is stored without a word.
    struct Fall {
        QString text;
        bool hinweis;
    } const faelle[] = {{testing_rz::FREMD, true}, {testing_rz::ANSI, false}};
    for (const Fall& f : faelle) {
        w.reset();
        skript.leeren();
        eintragen(f.text, QStringLiteral("COM1"), QStringLiteral("1"));
        if (f.hinweis)
            skript.meldung(plat::vbOK);
        fenster().befAbbrechen->click();
        ASSERT_EQ(skript.meldungen().size(), f.hinweis ? 1 : 0);
        if (f.hinweis) {
            EXPECT_EQ(skript.meldungen()[0], testing_rz::fremdHinweis(QStringLiteral("die Einstellungsdatei")));
            EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Telefonnummer wählen"));
        }
        EXPECT_TRUE(lesen(win(QStringLiteral("DUVAZAZ.INI")))
                        .contains("DialString=" + (f.hinweis ? testing_rz::FREMD_GESPEICHERT : testing_rz::ANSI_GESPEICHERT)));
    }
}

TEST_F(TelewahlTest, ClosingWhileTheModemDialsLetsTheLineGo)
{
    eintragen(QStringLiteral("AT DT"), QStringLiteral("COM2"), QStringLiteral("030"));
    int abfragen = 0;
    modem.beiAbfrage = [&] {
        if (++abfragen == 3)
            fenster().close();
    };
    fenster().befWählen->click();
    EXPECT_FALSE(fenster().isVisible());
    EXPECT_EQ(allgemein("DialString"), QStringLiteral("AT DT"));
    // No prompt, no hang-up command: the port is closed.
    EXPECT_TRUE(skript.gezeigt().empty());
    EXPECT_EQ(modem.ereignisse, (QStringList{"öffne 2 300,N,8,1", "verwerfe", "sende AT DT030;\\r", "schließe"}));
    EXPECT_FALSE(fenster().Comm1.PortOpen());
}

TEST(Telewahl, DialPrefixAndPortNumber)
{
    const std::pair<const char*, const char*> praefixe[] = {
        {"AT DT ; Tonwahl", "AT DT"}, {"  AT DP  ", "AT DP"}, {";AT DT", ""}, {"AT DT;;x", "AT DT"}, {"", ""},
        {"\tAT DT ;", "\tAT DT"},
    };
    for (const auto& [befehl, praefix] : praefixe)
        EXPECT_EQ(Telewahl::WahlPraefix(QString::fromUtf8(befehl)), QString::fromUtf8(praefix)) << befehl;
    const std::pair<const char*, int> anschluesse[] = {
        {"COM3", 3}, {"3", 3}, {" COM2 ", 2}, {"COM", 0}, {"", 0}, {"COM2x", 0},
        // The whole run of digits is the number; stored COM1 to COM9 as before.
        {"COM1", 1}, {"COM9", 9}, {"COM10", 10}, {"COM12", 12}, {"COM16", 16}, {"12", 12}, {"COM012", 12},
        {"COM 12", 12}, {"COM1 2", 2}, {"COM17", 17}, {"COM99999999999999999999", 0},
    };
    for (const auto& [text, nummer] : anschluesse)
        EXPECT_EQ(Telewahl::AnschlussNummer(QString::fromUtf8(text)), nummer) << text;
}

// --- The main window's command ---

class TeleWaehlenBefehl : public FensterTest {
protected:
    // Opens the dialer from the menu, notes the number it shows and closes
    // it with "Abbrechen".
    QString geoeffnetMit()
    {
        QString nummer = QStringLiteral("<nicht geöffnet>");
        QTimer::singleShot(0, [&nummer] {
            auto* t = qobject_cast<Telewahl*>(QApplication::activeModalWidget());
            if (!t)
                return;
            nummer = t->txtNummer->text();
            t->befAbbrechen->click();
        });
        m->Befehl(QStringLiteral("PulTeleWählen"))->trigger();
        return nummer;
    }
};

TEST_F(TeleWaehlenBefehl, TakesThePhoneOrTheMobileNumber)
{
    programmFenster().PulTeleWählen = [](KartenFenster& main) { PulTeleWählen_Click(main); };
    // Installed before the main window comes, as the program does.
    m.reset();
    m = std::make_unique<Main>();
    laden(namen(1));
    struct Fall {
        const char* telefon;
        const char* mobil;
        int letztes;
        const char* erwartet;
    } const faelle[] = {
        {"030 / 123 45-6", "0171 999", 12, "0171 999"},
        {"030 / 123 45-6", "0171 999", 7, "030 / 123 45-6"},
        {"030 / 123 45-6", "0171 999", 0, "030 / 123 45-6"},
        {"030 / 123 45-6", "   ", 12, "030 / 123 45-6"},
        {"", "0171 999", 1, "0171 999"},
        {"  ", "0171 999", 7, "0171 999"},
        {"", "  ", 7, "  "},
    };
    for (const Fall& f : faelle) {
        m->FeldTextSetzen(7, QString::fromUtf8(f.telefon));
        m->FeldTextSetzen(12, QString::fromUtf8(f.mobil));
        LetztesFeld = std::int16_t(f.letztes);
        EXPECT_EQ(geoeffnetMit(), QString::fromUtf8(f.erwartet)) << f.telefon << "|" << f.mobil << "|" << f.letztes;
    }
    // The toolbar's button runs the same command.
    m->FeldTextSetzen(7, QStringLiteral("040 1"));
    LetztesFeld = 0;
    QString nummer;
    QTimer::singleShot(0, [&nummer] {
        if (auto* t = qobject_cast<Telewahl*>(QApplication::activeModalWidget())) {
            nummer = t->txtNummer->text();
            t->close();
        }
    });
    m->Toolbar_ButtonClick(QStringLiteral("Telefon"));
    EXPECT_EQ(nummer, QStringLiteral("040 1"));
    // Every opening starts afresh: no window is left behind.
    EXPECT_TRUE(m->findChildren<Telewahl*>().isEmpty());
    programmFenster().PulTeleWählen = nullptr;
}

TEST_F(TeleWaehlenBefehl, AnEmptyWebFieldIsSaidWithTheExclamationIcon)
{
    laden(namen(1));
    skript.meldung(plat::vbOK);
    m->mnuWebStart_Click();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("Keine Web-Seite angegeben."));
    EXPECT_EQ(skript.gezeigt()[0].stil, 48);
    // Blanks are no web page: said so, nothing opened.
    skript.meldung(plat::vbOK);
    m->FeldTextSetzen(22, QStringLiteral("  "));
    m->mnuWebStart_Click();
    EXPECT_TRUE(prozesse.ereignisse.isEmpty());
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_EQ(skript.gezeigt()[1].stil, 48);
}
