/*
 * Runs a private cupsd for tests. The constructor checks the machine, writes cupsd.conf and
 * cups-files.conf into a temporary folder, points CUPS_SERVER and this thread's libcups at the
 * socket there, starts cupsd in the foreground, polls until it answers, then adds the PDF queue
 * with lpadmin. Missing tools go into m_fehlt and startup faults into m_fehler, and the
 * constructor returns at the first one, so later steps are left undone. Every queue command goes
 * through befehl, which points each command-line tool at the socket with -h. empfangen polls a job
 * over IPP until it ends and then reads the output file with pdftotext, and protokoll supplies the
 * error log's tail for failure texts.
 */
#include "support/druckserver_test.h"

#include "support/warten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cups/cups.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_rz {

namespace {

// Only this path is checked and run; a cupsd elsewhere on PATH counts as missing.
const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
// cups-filters' PDF printer: the PDF passes pdftopdf and lands in the file
// as a PDF, readable by pdftotext. (The cups-pdf backend runs only as root
// and writes to a folder of its own.)
const QString kPdfDrucker = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

// True only when the file opened and every byte was written; any earlier content of the file is
// truncated.
bool schreibenNach(const QString& pfad, const QByteArray& text)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// The process's state letter from /proc ('T' when stopped).
char prozessZustand(qint64 pid)
{
    const QByteArray stat = inhalt(QStringLiteral("/proc/%1/stat").arg(pid));
    // The command name in parentheses may itself contain ')' or spaces, so the state is taken two
    // bytes after the last ')': in "123 (cupsd) T 1 …" the ')' is at index 10 and the letter at
    // 12. An empty or too short file gives '?'.
    const qsizetype klammer = stat.lastIndexOf(')');
    return klammer >= 0 && klammer + 2 < stat.size() ? stat[klammer + 2] : '?';
}

} // namespace

QString TestDruckserver::pfad(const QString& name) const
{
    // Every server file lives under the temporary folder, e.g. pfad("log/error_log") gives
    // <folder>/log/error_log, so its subfolder has to exist before anything is written there.
    return m_ordner.path() + QLatin1Char('/') + name;
}

QString TestDruckserver::socket() const
{
    return pfad(QStringLiteral("cups.sock"));
}

QString TestDruckserver::ausgabe() const
{
    return pfad(QStringLiteral("aus/auftrag.pdf"));
}

TestDruckserver::TestDruckserver()
{
    // The checks that only make a test skip come first; m_fehler is kept for faults on a machine
    // that has everything.
    if (!QFileInfo(kCupsd).isExecutable()) {
        m_fehlt = "no CUPS server on this machine (" + kCupsd.toStdString() + ")";
        return;
    }
    if (!QFileInfo::exists(kPdfDrucker)) {
        m_fehlt = "no PDF printer description on this machine (" + kPdfDrucker.toStdString() + ", cups-filters)";
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty()) {
        m_fehlt = "no lpadmin on this machine (cups-client)";
        return;
    }
    if (!m_ordner.isValid()) {
        m_fehler = "no temporary folder";
        return;
    }
    // As root, cupsd runs the filters as the user lp: they must reach the
    // spool through this folder.
    if (::geteuid() == 0)
        ::chmod(QFile::encodeName(m_ordner.path()).constData(), 0755);
    // Each folder named in cups-files.conf below, plus aus for the output file, is made before
    // cupsd starts; mkdir results are not checked, so a failure shows up later as a start or queue
    // error.
    for (const char* ordner : {"root", "spool", "cache", "state", "log", "tmp", "aus"})
        QDir(m_ordner.path()).mkdir(QString::fromLatin1(ordner));

    // Nothing but the socket; no sharing, no browsing, no web pages; any
    // local user may do anything (lpadmin without a password).
    const QByteArray cupsdConf = "Listen " + QFile::encodeName(socket()) + "\n"
        "LogLevel info\n"
        "Browsing No\n"
        "WebInterface No\n"
        "DefaultAuthType None\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n"
        "  JobPrivateAccess all\n  JobPrivateValues none\n"
        "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
        "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
        "</Policy>\n";
    // Turns a name under the folder into an encoded absolute path for the configuration text.
    const auto bei = [this](const char* name) { return QFile::encodeName(pfad(QString::fromLatin1(name))); };
    // The queue writes into a file (FileDevice); the folders are all ours.
    const QByteArray dateienConf = "ServerRoot " + bei("root") + "\n"
        "RequestRoot " + bei("spool") + "\n"
        "CacheDir " + bei("cache") + "\n"
        "StateDir " + bei("state") + "\n"
        "TempDir " + bei("tmp") + "\n"
        "ErrorLog " + bei("log/error_log") + "\n"
        "AccessLog " + bei("log/access_log") + "\n"
        "PageLog " + bei("log/page_log") + "\n"
        "FileDevice Yes\n";
    // Both files must exist before the start, because cupsd is given them with -c and -s.
    if (!schreibenNach(pfad(QStringLiteral("cupsd.conf")), cupsdConf)
        || !schreibenNach(pfad(QStringLiteral("cups-files.conf")), dateienConf)) {
        m_fehler = "cannot write the server's configuration";
        return;
    }

    // The old value is saved before it is overwritten, so the destructor can put it back or unset
    // it; a variable that is set but empty is kept apart from an unset one.
    m_hatteVorher = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_vorher = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(socket()));
    // Setting the variable does not reach a thread whose libcups already read a server;
    // cupsSetServer changes the server for this thread at once.
    cupsSetServer(QFile::encodeName(socket()).constData());

    // Merged so that the failure message below can show all of cupsd's output with one readAll.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so QProcess tracks the real server process and can signal
    // it.
    m_cupsd.start(kCupsd, {QStringLiteral("-f"), QStringLiteral("-c"), pfad(QStringLiteral("cupsd.conf")),
                           QStringLiteral("-s"), pfad(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd.waitForStarted()) {
        m_fehler = "cupsd did not start: " + m_cupsd.errorString().toStdString();
        return;
    }
    // Ready once the socket answers a request.
    const QByteArray sock = QFile::encodeName(socket());
    // Returning true when cupsd has exited ends the wait at once; the check after it then reports
    // the exit instead of polling until the wait gives up.
    const bool bereit = warten([&] {
        if (m_cupsd.state() != QProcess::Running)
            return true;
        // With a host that begins with '/', libcups connects to that domain socket, so the port is
        // not used.
        http_t* http = httpConnect2(sock.constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                    1000, nullptr);
        if (!http)
            return false;
        // Any answer to CUPS-Get-Printers counts, even one with no printers. cupsDoRequest takes
        // ownership of the request, and the answer is freed before its pointer is only compared
        // with null.
        ipp_t* antwort = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_PRINTERS), "/");
        ippDelete(antwort);
        httpClose(http);
        return antwort != nullptr;
    });
    if (!bereit || m_cupsd.state() != QProcess::Running) {
        m_fehler = "cupsd did not come up: " + QString::fromLocal8Bit(m_cupsd.readAll()).toStdString() + "\n"
                   + protokoll().toStdString();
        return;
    }
    // -E after -p both enables the queue and makes it accept jobs; the second call makes it the
    // default. If either call fails, m_fehler holds the log tail.
    if (!befehl(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), warteschlange(), QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("file://") + ausgabe(), QStringLiteral("-P"), kPdfDrucker})
        || !befehl(QStringLiteral("lpadmin"), {QStringLiteral("-d"), warteschlange()}))
        m_fehler = "the queue could not be added:\n" + protokoll().toStdString();
}

TestDruckserver::~TestDruckserver()
{
    // A test may have stopped cupsd with einfrieren, and a stopped process acts on SIGTERM only
    // after SIGCONT, so it is continued first. If it has not exited after 30 s, it is killed.
    if (m_cupsd.state() != QProcess::NotRunning) {
        fortsetzen();
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(30000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished();
        }
    }
    if (m_hatteVorher)
        qputenv("CUPS_SERVER", m_vorher);
    else
        qunsetenv("CUPS_SERVER");
    // This thread reads the value again at its next question.
    cupsSetServer(nullptr);
}

bool TestDruckserver::befehl(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Each tool gets -h and the socket before the caller's arguments, e.g. cupsenable -h
    // <folder>/cups.sock PDF.
    p.start(programm, QStringList{QStringLiteral("-h"), socket()} + argumente);
    // Success needs an exit within 30 s, not by a signal, with code 0; otherwise the merged output
    // is logged as a warning.
    const bool gut = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!gut)
        qWarning("%s %s: %s", qPrintable(programm), qPrintable(argumente.join(QLatin1Char(' '))),
                 p.readAll().constData());
    return gut;
}

bool TestDruckserver::annehmen()
{
    return befehl(QStringLiteral("cupsaccept"), {warteschlange()});
}

bool TestDruckserver::ablehnen(const QString& grund)
{
    return befehl(QStringLiteral("cupsreject"), {QStringLiteral("-r"), grund, warteschlange()});
}

bool TestDruckserver::starten()
{
    return befehl(QStringLiteral("cupsenable"), {warteschlange()});
}

bool TestDruckserver::anhalten()
{
    return befehl(QStringLiteral("cupsdisable"), {warteschlange()});
}

bool TestDruckserver::loeschen()
{
    return befehl(QStringLiteral("lpadmin"), {QStringLiteral("-x"), warteschlange()});
}

bool TestDruckserver::beenden()
{
    // No kill follows here; the result is false when cupsd has not exited after 30 s.
    m_cupsd.terminate();
    return m_cupsd.waitForFinished(30000);
}

bool TestDruckserver::einfrieren()
{
    // processId is 0 when cupsd is not running, so a server that has already ended gives false.
    const qint64 pid = m_cupsd.processId();
    if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0)
        return false;
    // kill returns before the stop takes effect, so /proc is polled until the state letter is 'T'.
    return warten([pid] { return prozessZustand(pid) == 'T'; });
}

void TestDruckserver::fortsetzen()
{
    // SIGCONT has no effect on a running process, so callers need not know whether it was stopped.
    if (const qint64 pid = m_cupsd.processId(); pid > 0)
        ::kill(pid_t(pid), SIGCONT);
}

QString TestDruckserver::empfangen(int auftrag, QString* warum)
{
    const QByteArray sock = QFile::encodeName(socket());
    // Jobs are named by URI; the host in it is not used to connect, since the connection goes
    // through the socket.
    const QByteArray jobUri = "ipp://localhost/jobs/" + QByteArray::number(auftrag);
    int zustand = 0;
    QString meldung;
    // Each poll opens a new connection; a failed connect or request leaves zustand at 0 and the
    // wait polls again.
    const bool geendet = warten([&] {
        http_t* http = httpConnect2(sock.constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                    1000, nullptr);
        if (!http)
            return false;
        ipp_t* anfrage = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, jobUri.constData());
        ipp_t* antwort = cupsDoRequest(http, anfrage, "/jobs/");
        ipp_attribute_t* a = ippFindAttribute(antwort, "job-state", IPP_TAG_ENUM);
        zustand = a ? ippGetInteger(a, 0) : 0;
        ipp_attribute_t* m = ippFindAttribute(antwort, "job-printer-state-message", IPP_TAG_TEXT);
        meldung = m ? QString::fromUtf8(ippGetString(m, 0, nullptr)) : QString();
        ippDelete(antwort);
        httpClose(http);
        // Canceled, aborted and completed are the IPP states from canceled upward, so any of them
        // ends the wait; only completed leads on to the text below.
        return zustand >= IPP_JSTATE_CANCELED;
    });
    // geendet false means the wait gave up while the job was still pending, held or processing;
    // geendet true with another state means it was canceled or aborted.
    if (!geendet || zustand != IPP_JSTATE_COMPLETED) {
        if (warum)
            *warum = QStringLiteral("job %1 %2 (state %3: %4)\n")
                         .arg(auftrag)
                         .arg(geendet ? QStringLiteral("did not complete") : QStringLiteral("did not end"))
                         .arg(zustand)
                         .arg(meldung)
                + protokoll();
        return QString();
    }
    QProcess p;
    // "-" sends the text to standard output; stderr is not merged, so only the text is returned.
    p.start(QStringLiteral("pdftotext"), {ausgabe(), QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        if (warum)
            *warum = QStringLiteral("pdftotext failed on ") + ausgabe();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool TestDruckserver::etwasEmpfangen() const
{
    // Checks only that the file exists: an empty or partly written file still counts.
    return QFileInfo::exists(ausgabe());
}

QString TestDruckserver::protokoll() const
{
    // Keeps the last 30 elements of the split, and a log ending in a newline makes the last one
    // empty. With 100 elements, mid(70) gives elements 70 to 99; with fewer, the whole log.
    const QList<QByteArray> zeilen = inhalt(pfad(QStringLiteral("log/error_log"))).split('\n');
    return QString::fromUtf8(zeilen.mid(std::max<qsizetype>(0, zeilen.size() - 30)).join('\n'));
}

} // namespace testing_rz
