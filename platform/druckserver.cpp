#include "platform/druckserver.h"

#include "platform/error.h"
#include "platform/hintergrund.h"
#include "platform/startwerte.h"

#include <QDeadlineTimer>

#include <cups/cups.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace plat {

namespace {

std::atomic<int> g_frist = kDruckserverFrist;
[[maybe_unused]] const bool g_startwerte = startwerteAnmelden([] { g_frist = kDruckserverFrist; });

// How often a wait on the server looks at the clock: a step ends at most
// this much after its limit.
constexpr double kTakt = 0.1;

// Why a conversation failed, before it is told in the printer's words.
struct Fehlschlag {
    enum Art { KeinServer, Abgelaufen, Verloren, Antwort } art;
    QString server;
    ipp_status_t status = IPP_STATUS_OK;
    QString meldung;
};

struct Frist {
    QDeadlineTimer ende;
    bool abgelaufen = false;
};

// libcups asks this each time a wait on the connection has had no data for
// kTakt seconds: 0 gives up the wait.
int weiterWarten(http_t*, void* daten)
{
    auto* frist = static_cast<Frist*>(daten);
    if (!frist->ende.hasExpired())
        return 1;
    frist->abgelaufen = true;
    return 0;
}

QString text(const char* s)
{
    return QString::fromUtf8(s ? s : "");
}

// Why the server could not be reached: libcups leaves no reliable errno
// for a local socket, so the socket is asked once more here.
QString warumNicht(int fehler)
{
    const QByteArray server = cupsServer();
    if (server.startsWith('/')) {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        if (size_t(server.size()) < sizeof(adresse.sun_path)) {
            std::memcpy(adresse.sun_path, server.constData(), size_t(server.size()));
            const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const int ergebnis = s < 0 ? -1 : ::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse));
            fehler = ergebnis == 0 ? 0 : errno;
            if (s >= 0)
                ::close(s);
        }
    }
    if (fehler)
        return text(std::strerror(fehler));
    return text(cupsLastErrorString());
}

// One conversation's connection: its own, so that its limit applies to
// nothing else, and read and written on this thread only (libcups keeps the
// last error per thread).
class Verbindung {
public:
    Verbindung()
        : m_server(text(cupsServer()))
    {
        m_frist.ende = QDeadlineTimer(g_frist.load());
        errno = 0;
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, g_frist.load(),
                              nullptr);
        if (!m_http) {
            const int fehler = errno;
            if (fehler == ETIMEDOUT || m_frist.ende.hasExpired())
                throw Fehlschlag{Fehlschlag::Abgelaufen, m_server, IPP_STATUS_OK, QString()};
            throw Fehlschlag{Fehlschlag::KeinServer, m_server, IPP_STATUS_OK, warumNicht(fehler)};
        }
        httpSetTimeout(m_http, kTakt, weiterWarten, &m_frist);
    }
    ~Verbindung() { httpClose(m_http); }
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

    http_t* http() const { return m_http; }
    const QString& server() const { return m_server; }

    // Each step has the whole limit.
    void neueFrist()
    {
        m_frist.ende = QDeadlineTimer(g_frist.load());
        m_frist.abgelaufen = false;
    }

    // Throws why the last step failed (the server's status as libcups left
    // it on this thread).
    [[noreturn]] void scheitern() const
    {
        const ipp_status_t status = cupsLastError();
        const QString meldung = text(cupsLastErrorString());
        if (m_frist.abgelaufen)
            throw Fehlschlag{Fehlschlag::Abgelaufen, m_server, IPP_STATUS_OK, QString()};
        // No answer at all: the connection broke (the server ended).
        if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL
            || httpError(m_http) != 0)
            throw Fehlschlag{Fehlschlag::Verloren, m_server, status,
                             httpError(m_http) ? text(std::strerror(httpError(m_http))) : meldung};
        throw Fehlschlag{Fehlschlag::Antwort, m_server, status, meldung};
    }

    // One request and its answer; the request is used up.
    std::unique_ptr<ipp_t, decltype(&ippDelete)> fragen(ipp_t* anfrage, const char* pfad)
    {
        neueFrist();
        std::unique_ptr<ipp_t, decltype(&ippDelete)> antwort(cupsDoRequest(m_http, anfrage, pfad), &ippDelete);
        if (!antwort || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
            scheitern();
        return antwort;
    }

private:
    QString m_server;
    Frist m_frist;
    http_t* m_http = nullptr;
};

QByteArray druckerUri(const QString& name)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.toUtf8().constData());
    return uri;
}

QString attributText(ipp_t* antwort, const char* name)
{
    ipp_attribute_t* a = ippFindAttribute(antwort, name, IPP_TAG_ZERO);
    return a ? text(ippGetString(a, 0, nullptr)) : QString();
}

QString mitMeldung(const QString& satz, const QString& meldung)
{
    return meldung.isEmpty() ? satz : satz + QStringLiteral(": ") + meldung;
}

// The printer error of a failed conversation, in the words the error report
// shows.
RtError druckerfehler(const Fehlschlag& f, const QString& name)
{
    const QString ort = QStringLiteral("Printer");
    const QString drucker = QStringLiteral("Der Drucker »") + name + QStringLiteral("«");
    const QString server = QStringLiteral("Der Druckserver »") + f.server + QStringLiteral("«");
    switch (f.art) {
    case Fehlschlag::Abgelaufen:
        return RtError(482, ort, server + QStringLiteral(" antwortet nicht"));
    case Fehlschlag::KeinServer:
        return RtError(482, ort, mitMeldung(server + QStringLiteral(" ist nicht erreichbar"), f.meldung));
    case Fehlschlag::Verloren:
        return RtError(482, ort, mitMeldung(server + QStringLiteral(" hat die Verbindung abgebrochen"), f.meldung));
    case Fehlschlag::Antwort:
        break;
    }
    if (f.status == IPP_STATUS_ERROR_NOT_FOUND)
        return RtError(482, ort, drucker + QStringLiteral(" ist auf dem Druckserver nicht eingerichtet"),
                       RtError::Zugriff::Einrichtung);
    if (f.status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        return RtError(482, ort, mitMeldung(drucker + QStringLiteral(" nimmt keine Aufträge an"), f.meldung),
                       RtError::Zugriff::Annahme);
    if (f.status == IPP_STATUS_ERROR_JOB_CANCELED)
        return RtError(482, ort, mitMeldung(drucker + QStringLiteral(" hat den Auftrag abgebrochen"), f.meldung));
    return RtError(482, ort, mitMeldung((name.isEmpty() ? server : drucker) + QStringLiteral(" meldet einen Fehler"),
                                        f.meldung));
}

// Runs the conversation off the window's thread; its failure comes back as
// the printer error.
template <typename F>
void gespraech(const QString& name, F&& arbeit)
{
    try {
        imHintergrund(arbeit);
    } catch (const Fehlschlag& f) {
        throw druckerfehler(f, name);
    }
}

// The queue's state as the server tells it: whether it takes jobs and why
// not.
struct Zustand {
    bool nimmtAn = false;
    QString meldung;
};

Zustand druckerFragen(Verbindung& v, const QString& name)
{
    ipp_t* anfrage = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, druckerUri(name).constData());
    static const char* const merkmale[] = {"printer-is-accepting-jobs", "printer-state", "printer-state-message"};
    ippAddStrings(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, merkmale);
    const auto antwort = v.fragen(anfrage, ("/printers/" + name.toUtf8()).constData());
    Zustand z;
    ipp_attribute_t* annahme = ippFindAttribute(antwort.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    z.nimmtAn = annahme && ippGetBoolean(annahme, 0);
    z.meldung = attributText(antwort.get(), "printer-state-message");
    return z;
}

// Throws unless the queue takes jobs, with the queue's own reason.
void nimmtAn(Verbindung& v, const QString& name)
{
    if (const Zustand z = druckerFragen(v, name); !z.nimmtAn)
        throw Fehlschlag{Fehlschlag::Antwort, v.server(), IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, z.meldung};
}

} // namespace

int druckserverFrist()
{
    return g_frist;
}

void setDruckserverFrist(int ms)
{
    g_frist = ms > 0 ? ms : kDruckserverFrist;
}

void warteschlangePruefen(const QString& name)
{
    gespraech(name, [&] {
        Verbindung v;
        nimmtAn(v, name);
    });
}

int dokumentSenden(const QString& name, const QByteArray& pdf, const QString& titel,
                   const std::vector<std::pair<QByteArray, QByteArray>>& optionen)
{
    int auftrag = 0;
    gespraech(name, [&] {
        Verbindung v;
        // Why a queue takes no job is told by the queue, not by the refusal.
        nimmtAn(v, name);

        // Every request is made here, on this connection: libcups' own job
        // calls look the queue up on a connection of their own, without
        // the limit.
        const QByteArray uri = druckerUri(name);
        const QByteArray pfad = "/printers/" + name.toUtf8();
        const QByteArray titelUtf8 = titel.toUtf8();
        const auto neueAnfrage = [&](ipp_op_t op) {
            ipp_t* a = ippNewRequest(op);
            ippAddString(a, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
            ippAddString(a, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
            if (auftrag > 0)
                ippAddInteger(a, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", auftrag);
            return a;
        };

        ipp_t* anlegen = neueAnfrage(IPP_OP_CREATE_JOB);
        ippAddString(anlegen, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titelUtf8.constData());
        cups_option_t* opt = nullptr;
        int anzahl = 0;
        for (const auto& [schluessel, wert] : optionen)
            anzahl = cupsAddOption(schluessel.constData(), wert.constData(), anzahl, &opt);
        cupsEncodeOptions2(anlegen, anzahl, opt, IPP_TAG_OPERATION);
        cupsEncodeOptions2(anlegen, anzahl, opt, IPP_TAG_JOB);
        cupsFreeOptions(anzahl, opt);
        {
            const auto antwort = v.fragen(anlegen, pfad.constData());
            ipp_attribute_t* id = ippFindAttribute(antwort.get(), "job-id", IPP_TAG_INTEGER);
            auftrag = id ? ippGetInteger(id, 0) : 0;
            if (auftrag <= 0)
                throw Fehlschlag{Fehlschlag::Antwort, v.server(), IPP_STATUS_ERROR_INTERNAL,
                                 QStringLiteral("kein Auftrag angelegt")};
        }
        try {
            ipp_t* senden = neueAnfrage(IPP_OP_SEND_DOCUMENT);
            ippAddString(senden, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, titelUtf8.constData());
            ippAddString(senden, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
            ippAddBoolean(senden, IPP_TAG_OPERATION, "last-document", 1);
            v.neueFrist();
            const http_status_t anfang = cupsSendRequest(v.http(), senden, pfad.constData(), CUPS_LENGTH_VARIABLE);
            ippDelete(senden);
            if (anfang != HTTP_STATUS_CONTINUE)
                v.scheitern();
            // A server that keeps taking the data keeps the job going; one
            // that stops taking it ends it within the limit.
            constexpr qsizetype kStueck = 64 * 1024;
            for (qsizetype ab = 0; ab < pdf.size(); ab += kStueck) {
                v.neueFrist();
                if (cupsWriteRequestData(v.http(), pdf.constData() + ab, size_t(std::min(kStueck, pdf.size() - ab)))
                    != HTTP_STATUS_CONTINUE)
                    v.scheitern();
            }
            v.neueFrist();
            ippDelete(cupsGetResponse(v.http(), pfad.constData()));
            if (cupsLastError() > IPP_STATUS_OK_CONFLICTING)
                v.scheitern();
        } catch (const Fehlschlag& f) {
            // A job the server holds without its document goes away, where
            // the server still answers.
            if (f.art == Fehlschlag::Antwort) {
                try {
                    v.fragen(neueAnfrage(IPP_OP_CANCEL_JOB), pfad.constData());
                } catch (const Fehlschlag&) {
                }
            }
            throw;
        }

        // The server may have given the job up at once (no filter for it,
        // a device it cannot open).
        ipp_t* anfrage = neueAnfrage(IPP_OP_GET_JOB_ATTRIBUTES);
        static const char* const merkmale[] = {"job-state", "job-state-message", "job-printer-state-message"};
        ippAddStrings(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, merkmale);
        const auto antwort = v.fragen(anfrage, "/jobs/");
        ipp_attribute_t* zustand = ippFindAttribute(antwort.get(), "job-state", IPP_TAG_ENUM);
        const int z = zustand ? ippGetInteger(zustand, 0) : 0;
        if (z == IPP_JSTATE_ABORTED || z == IPP_JSTATE_CANCELED) {
            QString meldung = attributText(antwort.get(), "job-printer-state-message");
            if (meldung.isEmpty())
                meldung = attributText(antwort.get(), "job-state-message");
            throw Fehlschlag{Fehlschlag::Antwort, v.server(), IPP_STATUS_ERROR_JOB_CANCELED, meldung};
        }
    });
    return auftrag;
}

Vorhanden warteschlangeVorhanden(const QString& name)
{
    Vorhanden ergebnis = Vorhanden::Unbekannt;
    try {
        imHintergrund([&] {
            Verbindung v;
            druckerFragen(v, name);
            ergebnis = Vorhanden::Ja;
        });
    } catch (const Fehlschlag& f) {
        if (f.art == Fehlschlag::KeinServer || (f.art == Fehlschlag::Antwort && f.status == IPP_STATUS_ERROR_NOT_FOUND))
            ergebnis = Vorhanden::Nein;
    } catch (const std::exception&) {
    }
    return ergebnis;
}

Druckerliste druckerListe()
{
    Druckerliste liste;
    gespraech(QString(), [&] {
        Verbindung v;
        ipp_t* anfrage = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
        try {
            const auto antwort = v.fragen(anfrage, "/");
            for (ipp_attribute_t* a = ippFirstAttribute(antwort.get()); a; a = ippNextAttribute(antwort.get()))
                if (ippGetName(a) && std::strcmp(ippGetName(a), "printer-name") == 0)
                    liste.namen << text(ippGetString(a, 0, nullptr));
        } catch (const Fehlschlag& f) {
            // A server without queues answers "not found".
            if (f.art != Fehlschlag::Antwort || f.status != IPP_STATUS_ERROR_NOT_FOUND)
                throw;
        }
        ipp_t* standard = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
        ippAddString(standard, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
        try {
            const auto antwort = v.fragen(standard, "/");
            liste.standard = attributText(antwort.get(), "printer-name");
        } catch (const Fehlschlag& f) {
            if (f.art != Fehlschlag::Antwort || f.status != IPP_STATUS_ERROR_NOT_FOUND)
                throw;
        }
    });
    return liste;
}

} // namespace plat
