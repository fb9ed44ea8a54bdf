// The communications control over the recording line: line settings, port
// numbers and the control's error numbers.
#include "platform/error.h"
#include "platform/seriell.h"

#include <gtest/gtest.h>

namespace {

// Runs the step and returns the number of the RtError it throws, or 0 if it throws none. Other
// exceptions are not caught.
int fehlerVon(const std::function<void()>& schritt)
{
    try {
        schritt();
    } catch (const plat::RtError& e) {
        return e.nummer();
    }
    return 0;
}

// Each test of this fixture installs leitung as the serial service and removes it afterwards. The
// opens, sends and closes of these tests are recorded in leitung.
struct MitAufnahme : ::testing::Test {
    void SetUp() override { plat::setSeriellDienst(&leitung); }
    void TearDown() override { plat::setSeriellDienst(nullptr); }
    plat::AufzeichnenderAnschluss leitung;
};

} // namespace

TEST(Seriell, LineSettingsAreReadOrRefused)
{
    const auto w = plat::CommAnschluss::leitungswerte(QStringLiteral("300,N,8,1"));
    EXPECT_EQ(w.baud, 300);
    EXPECT_EQ(w.paritaet, 'N');
    EXPECT_EQ(w.datenbits, 8);
    EXPECT_EQ(w.stoppbits, 1);
    EXPECT_EQ(plat::CommAnschluss::leitungswerte(QStringLiteral("9600,e,7,2")).paritaet, 'E');
    // A stop-bit setting of "1.5" is kept as 3.
    EXPECT_EQ(plat::CommAnschluss::leitungswerte(QStringLiteral("1200,O,8,1.5")).stoppbits, 3);
    // Each malformed or out-of-range setting fails with 380 and leaves the default "9600,N,8,1" in
    // place.
    for (const char* falsch : {"", "300", "300,N,8", "0,N,8,1", "300,X,8,1", "300,N,9,1", "300,N,8,3", "a,N,8,1"}) {
        plat::CommAnschluss c;
        EXPECT_EQ(fehlerVon([&] { c.setSettings(QString::fromLatin1(falsch)); }), 380) << falsch;
        EXPECT_EQ(c.Settings(), QStringLiteral("9600,N,8,1"));
    }
}

TEST(Seriell, PortNumbersAndDevices)
{
    plat::CommAnschluss c;
    // Only ports 1 to 16 are accepted; anything else fails with 8002.
    for (int n : {0, -1, 17})
        EXPECT_EQ(fehlerVon([&] { c.setCommPort(n); }), 8002) << n;
    EXPECT_EQ(fehlerVon([&] { c.setCommPort(16); }), 0);
    EXPECT_EQ(c.CommPort(), 16);
    // Without the variable, port 3 maps to /dev/ttyS2. The variable is unset again at the end so
    // that other tests see the default.
    qunsetenv("RURADIZO_COM3");
    EXPECT_EQ(plat::anschlussGeraet(3), QStringLiteral("/dev/ttyS2"));
    qputenv("RURADIZO_COM3", "/dev/ttyACM0");
    EXPECT_EQ(plat::anschlussGeraet(3), QStringLiteral("/dev/ttyACM0"));
    qunsetenv("RURADIZO_COM3");
}

TEST_F(MitAufnahme, AClosedPortRefusesItsUseAndAnOpenOneItsChange)
{
    plat::CommAnschluss c;
    // Each use of a port that is not open fails with 8012.
    EXPECT_EQ(fehlerVon([&] { c.InBufferCount(); }), 8012);
    EXPECT_EQ(fehlerVon([&] { c.setOutput(QStringLiteral("AT\r")); }), 8012);
    EXPECT_EQ(fehlerVon([&] { c.Input(); }), 8012);
    EXPECT_EQ(fehlerVon([&] { c.setInBufferCount(0); }), 8012);
    // DTR is remembered while closed and dropped right after opening.
    c.setDTREnable(false);
    c.setCommPort(2);
    c.setSettings(QStringLiteral("300,N,8,1"));
    c.setPortOpen(true);
    EXPECT_TRUE(c.PortOpen());
    // Once the port is open, changing the port fails with 8005 and setting a non-zero buffer count
    // fails with 380.
    EXPECT_EQ(fehlerVon([&] { c.setCommPort(3); }), 8005);
    EXPECT_EQ(fehlerVon([&] { c.setInBufferCount(1); }), 380);
    // Opening again keeps the line.
    c.setPortOpen(true);
    leitung.sendenGelingt = false;
    // A failed send at the line is reported as 57.
    EXPECT_EQ(fehlerVon([&] { c.setOutput(QStringLiteral("AT\r")); }), 57);
    c.setPortOpen(false);
    EXPECT_EQ(leitung.ereignisse, (QStringList{"öffne 2 300,N,8,1", "dtr aus", "schließe"}));

    leitung.oeffnenFehler = 70;
    // The number leitung gives for a failed open is passed on unchanged, and the port stays
    // closed.
    EXPECT_EQ(fehlerVon([&] { c.setPortOpen(true); }), 70);
    EXPECT_FALSE(c.PortOpen());
}

TEST_F(MitAufnahme, AnswersComeAfterSendingOnePieceAtEachLook)
{
    plat::CommAnschluss c;
    // The answer arrives in two pieces. InBufferCount counts 1 after the send, Input gives both
    // pieces joined, and the count then falls back to 0.
    leitung.antworten = {"O", "K\r\n"};
    c.setPortOpen(true);
    // Nothing sent yet: nothing comes.
    EXPECT_EQ(c.InBufferCount(), 0);
    c.setOutput(QStringLiteral("ATZ\r"));
    EXPECT_EQ(c.InBufferCount(), 1);
    EXPECT_EQ(c.Input(), QStringLiteral("OK\r\n"));
    EXPECT_EQ(c.InBufferCount(), 0);
    // The recorded send shows the CR written out as the text \r.
    EXPECT_EQ(leitung.gesendet(), QStringList{QStringLiteral("ATZ\\r")});
    // The end of the control closes the port.
}
