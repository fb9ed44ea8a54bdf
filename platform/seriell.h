#pragma once
// The serial port as the old communications control offered it: a port
// number, line settings such as "300,N,8,1", open and close, the received
// characters waiting, text out and in, and the DTR line. The line itself goes
// through a replaceable back end: Qt SerialPort on the machine's device, or,
// in tests, a recording one that keeps what was sent and answers from a
// script.
//
// Port n is the device named by the environment variable RURADIZO_COM<n>
// when it is set (a USB modem: /dev/ttyACM0), else /dev/ttyS<n-1>.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

namespace plat {

// The line settings in numbers.
struct Leitungswerte {
    int baud = 9600;
    char paritaet = 'N'; // N, E, O, M, S
    int datenbits = 8;
    int stoppbits = 1; // 1, 2; 3 stands for one and a half
};

// One opened port of a back end.
class SerielleLeitung {
public:
    virtual ~SerielleLeitung() = default;
    // Received characters waiting to be read.
    virtual qint64 wartend() = 0;
    // All waiting characters, removed from the input.
    virtual QByteArray lesen() = 0;
    // Drops what was received and not read yet.
    virtual void verwerfen() = 0;
    // False when the characters could not be sent.
    virtual bool senden(const QByteArray& zeichen) = 0;
    virtual bool setDtr(bool an) = 0;
};

class SeriellDienst {
public:
    virtual ~SeriellDienst() = default;
    // Opens port n with the line values; throws RtError 8002 for a port that
    // is not there and 70 for one that is busy or refused.
    virtual std::unique_ptr<SerielleLeitung> oeffnen(int port, const Leitungswerte& werte) = 0;
};

// The device of port n on this machine.
QString anschlussGeraet(int port);

// Installs another back end (tests); nullptr puts the real one back.
void setSeriellDienst(SeriellDienst* dienst);

// The communications control. Failures throw RtError with the control's
// numbers: 8002 a port number that cannot be used or a port that is not
// there, 8005 changing the port while it is open, 8012 using a closed port,
// 380 unreadable settings, 57 characters that cannot be sent, 70 a busy port.
// Its end closes the port.
class CommAnschluss {
public:
    CommAnschluss();
    ~CommAnschluss();
    CommAnschluss(const CommAnschluss&) = delete;
    CommAnschluss& operator=(const CommAnschluss&) = delete;

    int CommPort() const { return m_port; }
    void setCommPort(int port);

    QString Settings() const { return m_settings; }
    void setSettings(const QString& settings);

    bool PortOpen() const { return m_leitung != nullptr; }
    // Opening the port that is already open keeps it as it is.
    void setPortOpen(bool offen);

    int InBufferCount();
    // Only 0 is allowed: drops what was received.
    void setInBufferCount(int anzahl);

    // Sends the text (Windows-1252).
    void setOutput(const QString& text);
    // All waiting received characters, removed.
    QString Input();

    bool DTREnable() const { return m_dtr; }
    void setDTREnable(bool an);

    // "300,N,8,1" as numbers; throws 380 when unreadable.
    static Leitungswerte leitungswerte(const QString& settings);

private:
    SerielleLeitung& offen() const;

    int m_port = 1;
    QString m_settings = QStringLiteral("9600,N,8,1");
    bool m_dtr = true;
    std::unique_ptr<SerielleLeitung> m_leitung;
};

// The back end of the tests: nothing reaches a device. What happens is kept
// in order as short texts ("öffne 2 300,N,8,1", "verwerfe",
// "sende AT DT030;\r", "dtr aus", "dtr an", "schließe"; CR and LF written as
// \r and \n); the answers of the modem are queued beforehand.
class AufzeichnenderAnschluss : public SeriellDienst {
public:
    QStringList ereignisse;
    // Answers of the line: once something was sent, each look at the input
    // takes the next one into it, so an answer can come in pieces.
    std::deque<QByteArray> antworten;
    // Runs at every look at the input (a test moves the clock on).
    std::function<void()> beiAbfrage;
    // The number the opening fails with (0: it opens).
    int oeffnenFehler = 0;
    bool sendenGelingt = true;

    std::unique_ptr<SerielleLeitung> oeffnen(int port, const Leitungswerte& werte) override;

    // Everything sent, in order.
    QStringList gesendet() const;

private:
    class Leitung;
    QByteArray m_eingang;
    bool m_gesendet = false;
};

} // namespace plat
