/*
 * Serial line access behind a replaceable back end. QtDienst opens a QSerialPort with the line
 * values and wraps it in a QtLeitung; AufzeichnenderAnschluss instead records each step as text
 * for tests and feeds queued answers back. CommAnschluss is the control: it keeps the port number,
 * the settings text and the DTR wish while closed, and it opens the line through dienst() when it
 * is set open. Every operation on an open line goes through offen(). Failures are thrown as
 * RtError with the source "Comm".
 */
#include "platform/seriell.h"

#include "platform/ansi.h"
#include "platform/error.h"

#include <QSerialPort>

namespace plat {

namespace {

const QString ORT = QStringLiteral("Comm");

class QtLeitung final : public SerielleLeitung {
public:
    // Takes ownership of a port that is already open and configured; the destructor closes it.
    explicit QtLeitung(std::unique_ptr<QSerialPort> port) : m_port(std::move(port)) {}
    ~QtLeitung() override { m_port->close(); }

    qint64 wartend() override
    {
        // Takes in what the device holds without waiting for the event loop.
        m_port->waitForReadyRead(0);
        // The check comes after the poll, so a vanished device throws rather than reporting 0
        // bytes waiting.
        aufgelegt();
        return m_port->bytesAvailable();
    }
    QByteArray lesen() override
    {
        const QByteArray gelesen = m_port->readAll();
        // The data is read before the check, but a failure still throws and the bytes are lost
        // with the exception.
        aufgelegt();
        return gelesen;
    }
    void verwerfen() override
    {
        m_port->clear(QSerialPort::Input);
        // Whatever QSerialPort itself still buffers is read and dropped, so nothing from before
        // reaches the next Input.
        m_port->readAll();
    }
    bool senden(const QByteArray& zeichen) override
    {
        // Fails when not every byte could be queued.
        if (m_port->write(zeichen) != zeichen.size())
            return false;
        // Waits at most 2000 ms. A wait that reports no progress still counts as sent when nothing
        // is left to write.
        return m_port->waitForBytesWritten(2000) || m_port->bytesToWrite() == 0;
    }
    bool setDtr(bool an) override { return m_port->setDataTerminalReady(an); }

private:
    // A device that went away (a USB modem pulled, the line hung up) polls
    // as readable for ever and gives nothing: that is the device's failure,
    // not a wait for more. It is let go at once: left open, its hang-up
    // would keep the event loop busy while the failure is reported, and a
    // retry meets the same failure.
    void aufgelegt()
    {
        const QSerialPort::SerialPortError f = m_port->error();
        // Only a closed port, a resource error or a read error end the line; the port is closed
        // before error 68 is thrown.
        if (!m_port->isOpen() || f == QSerialPort::ResourceError || f == QSerialPort::ReadError) {
            if (m_port->isOpen())
                m_port->close();
            throw RtError(68, ORT);
        }
        if (f != QSerialPort::NoError)
            m_port->clearError();
    }

    std::unique_ptr<QSerialPort> m_port;
};

class QtDienst final : public SeriellDienst {
public:
    std::unique_ptr<SerielleLeitung> oeffnen(int port, const Leitungswerte& w) override
    {
        // The device name comes from anschlussGeraet, so an environment setting can redirect the
        // port.
        auto p = std::make_unique<QSerialPort>(anschlussGeraet(port));
        if (!p->open(QIODevice::ReadWrite)) {
            // Open failures map to run-time errors: a missing device gives 8002, refused access
            // gives 70, and anything else gives 68.
            switch (p->error()) {
            case QSerialPort::DeviceNotFoundError:
                throw RtError(8002, ORT);
            case QSerialPort::PermissionError:
                throw RtError(70, ORT);
            default:
                throw RtError(68, ORT);
            }
        }
        // "N" and any letter not listed here give no parity.
        const QSerialPort::Parity paritaet = w.paritaet == 'E'   ? QSerialPort::EvenParity
                                             : w.paritaet == 'O' ? QSerialPort::OddParity
                                             : w.paritaet == 'M' ? QSerialPort::MarkParity
                                             : w.paritaet == 'S' ? QSerialPort::SpaceParity
                                                                 : QSerialPort::NoParity;
        // The code 3 stands for 1.5 stop bits, as leitungswerte stores it.
        const QSerialPort::StopBits stopp = w.stoppbits == 2   ? QSerialPort::TwoStop
                                            : w.stoppbits == 3 ? QSerialPort::OneAndHalfStop
                                                               : QSerialPort::OneStop;
        if (!p->setBaudRate(w.baud) || !p->setParity(paritaet) || !p->setStopBits(stopp) ||
            !p->setDataBits(QSerialPort::DataBits(w.datenbits))) {
            p->close();
            throw RtError(380, ORT);
        }
        return std::make_unique<QtLeitung>(std::move(p));
    }
};

SeriellDienst* g_dienst = nullptr;

// With no back end installed, the function-local Qt one is used; installing nullptr brings it
// back.
SeriellDienst& dienst()
{
    static QtDienst echt;
    return g_dienst ? *g_dienst : echt;
}

// CR and LF made visible in the record of the tests.
QString sichtbar(const QByteArray& zeichen)
{
    // For example, "AT\r" is recorded as AT\r with a visible backslash.
    QString t = fromAnsi(zeichen);
    t.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return t;
}

} // namespace

QString anschlussGeraet(int port)
{
    // An environment variable named after the port number, such as RURADIZO_COM1, names the device
    // when it is set and not empty.
    const QByteArray eigenes = qgetenv(QStringLiteral("RURADIZO_COM%1").arg(port).toLatin1().constData());
    if (!eigenes.isEmpty())
        return QString::fromLocal8Bit(eigenes);
    // Otherwise port n is /dev/ttyS(n-1), so port 1 is /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

void setSeriellDienst(SeriellDienst* d)
{
    g_dienst = d;
}

// --- The control ---

CommAnschluss::CommAnschluss() = default;

CommAnschluss::~CommAnschluss() = default;

void CommAnschluss::setCommPort(int port)
{
    // The port cannot change while the line is open (8005); a number outside 1 to 16 gives 8002.
    if (m_leitung)
        throw RtError(8005, ORT);
    // The old control knew ports 1 to 16.
    if (port < 1 || port > 16)
        throw RtError(8002, ORT);
    m_port = port;
}

// Parses "baud,parity,data bits,stop bits": "9600,n,8,1" gives 9600, 'N', 8 and stop code 1. Each
// part is trimmed and parity is taken without letter case. Anything malformed throws 380.
Leitungswerte CommAnschluss::leitungswerte(const QString& settings)
{
    const QStringList teile = settings.split(QLatin1Char(','));
    if (teile.size() != 4)
        throw RtError(380, ORT);
    Leitungswerte w;
    bool ok = false;
    w.baud = teile[0].trimmed().toInt(&ok);
    if (!ok || w.baud <= 0)
        throw RtError(380, ORT);
    const QString p = teile[1].trimmed().toUpper();
    // The length test is needed because contains would also accept a run of letters such as "NE".
    if (p.size() != 1 || !QStringLiteral("NEOMS").contains(p))
        throw RtError(380, ORT);
    w.paritaet = p[0].toLatin1();
    w.datenbits = teile[2].trimmed().toInt(&ok);
    if (!ok || w.datenbits < 5 || w.datenbits > 8)
        throw RtError(380, ORT);
    const QString s = teile[3].trimmed();
    if (s == QLatin1String("1"))
        w.stoppbits = 1;
    else if (s == QLatin1String("1.5"))
        w.stoppbits = 3;
    else if (s == QLatin1String("2"))
        w.stoppbits = 2;
    else
        throw RtError(380, ORT);
    return w;
}

void CommAnschluss::setSettings(const QString& settings)
{
    // The text is checked before it is stored, so bad settings throw and the old ones stay.
    leitungswerte(settings);
    m_settings = settings;
}

void CommAnschluss::setPortOpen(bool auf)
{
    if (!auf) {
        // Closing drops the line, and its destructor closes the port; closing a closed control
        // does nothing.
        m_leitung.reset();
        return;
    }
    if (m_leitung)
        return;
    // The stored settings are parsed again here, and opening uses the port number as it stands
    // now.
    auto leitung = dienst().oeffnen(m_port, leitungswerte(m_settings));
    // Opening raises DTR; a control told to keep it down drops it at once.
    if (!m_dtr && !leitung->setDtr(false))
        throw RtError(57, ORT);
    // The line is kept only after the DTR step succeeds; on a throw the local pointer closes the
    // port, and the control stays closed.
    m_leitung = std::move(leitung);
}

SerielleLeitung& CommAnschluss::offen() const
{
    // Every use of a closed line throws 8012.
    if (!m_leitung)
        throw RtError(8012, ORT);
    return *m_leitung;
}

int CommAnschluss::InBufferCount()
{
    // A larger count is capped at the largest int.
    return int(std::min<qint64>(offen().wartend(), 0x7FFFFFFF));
}

void CommAnschluss::setInBufferCount(int anzahl)
{
    // Only 0 is accepted, and it means discarding the waiting input.
    if (anzahl != 0)
        throw RtError(380, ORT);
    offen().verwerfen();
}

void CommAnschluss::setOutput(const QString& text)
{
    // A send that fails or times out throws 57.
    if (!offen().senden(toAnsi(text)))
        throw RtError(57, ORT);
}

QString CommAnschluss::Input()
{
    SerielleLeitung& l = offen();
    // The poll comes first, so that pending bytes are taken in and a hang-up throws before
    // reading.
    l.wartend();
    return fromAnsi(l.lesen());
}

void CommAnschluss::setDTREnable(bool an)
{
    // On an open line the change is applied at once and a refusal throws 57 without storing the
    // wish. On a closed line the wish is only remembered for the next open.
    if (m_leitung && !m_leitung->setDtr(an))
        throw RtError(57, ORT);
    m_dtr = an;
}

// --- The recording back end ---

class AufzeichnenderAnschluss::Leitung final : public SerielleLeitung {
public:
    // Holds a reference, so the recording back end has to outlive every line it hands out.
    explicit Leitung(AufzeichnenderAnschluss& a) : m_a(a) {}
    ~Leitung() override { m_a.ereignisse << QStringLiteral("schließe"); }

    qint64 wartend() override
    {
        if (m_a.beiAbfrage)
            m_a.beiAbfrage();
        // Each poll after the first send moves one queued answer into the input. With two answers
        // queued, the first poll after a send makes only the first one readable.
        if (m_a.m_gesendet && !m_a.antworten.empty()) {
            m_a.m_eingang += m_a.antworten.front();
            m_a.antworten.pop_front();
        }
        return m_a.m_eingang.size();
    }
    QByteArray lesen() override
    {
        QByteArray t;
        // Swapping hands over the whole input and leaves it empty.
        t.swap(m_a.m_eingang);
        return t;
    }
    void verwerfen() override
    {
        m_a.ereignisse << QStringLiteral("verwerfe");
        m_a.m_eingang.clear();
    }
    bool senden(const QByteArray& zeichen) override
    {
        // A failing send is not recorded and does not count as having sent.
        if (!m_a.sendenGelingt)
            return false;
        m_a.ereignisse << QStringLiteral("sende ") + sichtbar(zeichen);
        m_a.m_gesendet = true;
        return true;
    }
    bool setDtr(bool an) override
    {
        m_a.ereignisse << (an ? QStringLiteral("dtr an") : QStringLiteral("dtr aus"));
        return true;
    }

private:
    AufzeichnenderAnschluss& m_a;
};

std::unique_ptr<SerielleLeitung> AufzeichnenderAnschluss::oeffnen(int port, const Leitungswerte& w)
{
    // A non-zero oeffnenFehler makes every open throw that error number before anything is
    // recorded.
    if (oeffnenFehler != 0)
        throw RtError(oeffnenFehler, ORT);
    const QString stopp = w.stoppbits == 3 ? QStringLiteral("1.5") : QString::number(w.stoppbits);
    // Records the port and the settings in the same form they came in, for example "öffne 1
    // 9600,N,8,1".
    ereignisse << QStringLiteral("öffne %1 %2,%3,%4,%5")
                      .arg(port)
                      .arg(w.baud)
                      .arg(QLatin1Char(w.paritaet))
                      .arg(w.datenbits)
                      .arg(stopp);
    // Each open starts with empty input and nothing sent, so answers wait for a send made on this
    // line.
    m_eingang.clear();
    m_gesendet = false;
    return std::make_unique<Leitung>(*this);
}

QStringList AufzeichnenderAnschluss::gesendet() const
{
    QStringList s;
    for (const QString& e : ereignisse)
        if (e.startsWith(QLatin1String("sende ")))
            s << e.mid(6);
    return s;
}

} // namespace plat
