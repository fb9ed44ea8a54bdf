/*
 * Starts programs detached and opens addresses or files with the desktop's opener, all through a
 * process service that a test can install with setProzessDienst; while none is installed the real
 * one, built on QProcess, serves. programmStarten looks the program up with findeDatei and throws
 * 53 when no file is there, 5 when it does not start. befehlszeileStarten cuts a command line into
 * program and switches first. A failure to open is shown in a message box, at once when the opener
 * cannot start, later when it ends with an error.
 */
#include "platform/prozess.h"

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/dateien/dateien.h"
#include "platform/runtime.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace plat {

namespace {

// Why the desktop's opener gave up, by its exit code, with what it said.
QString openerGrund(int code, QProcess::ExitStatus status, const QByteArray& meldung)
{
    QString grund;
    if (status != QProcess::NormalExit)
        grund = QStringLiteral("Das Programm »xdg-open« des Desktops ist abgebrochen.");
    else if (code == 2)
        grund = QStringLiteral("Das Programm »xdg-open« des Desktops findet die Datei nicht.");
    else if (code == 3)
        grund = QStringLiteral("Auf diesem Desktop ist kein Programm dafür eingerichtet: »xdg-open« hat keines gefunden.");
    else if (code == 4)
        grund = QStringLiteral("Das Programm, mit dem »xdg-open« sie öffnen wollte, ist gescheitert.");
    else
        grund = QStringLiteral("Das Programm »xdg-open« des Desktops hat sie nicht angenommen (Rückgabewert %1).").arg(code);
    // Only the first 400 characters of the opener's error output go into the message, so a long
    // output cannot swell the box.
    const QString text = QString::fromLocal8Bit(meldung).trimmed().left(400);
    if (!text.isEmpty())
        grund += QStringLiteral("\r\n\r\nMeldung: ") + text;
    return grund;
}

class EchterDienst final : public ProzessDienst {
public:
    bool starten(const QString& programm, const QString& ordner, qint64* prozess) override
    {
        // Without arguments the program gets an empty list, so only its folder is passed along.
        return QProcess::startDetached(programm, {}, ordner, prozess);
    }
    bool startenMitArgumenten(const QString& programm, const QStringList& argumente,
                              const QString& ordner, qint64* prozess) override
    {
        return QProcess::startDetached(programm, argumente, ordner, prozess);
    }
    QString oeffnen(const QString& adresse) override
    {
        // fromUserInput makes a URL of a typed address or an absolute path; a local file is later
        // passed to xdg-open as its path, anything else as URL text.
        const QUrl url = QUrl::fromUserInput(adresse);
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) {
            // Another desktop's own opener, where Qt knows one.
            if (QDesktopServices::openUrl(url))
                return QString();
            return QStringLiteral("Auf diesem Desktop ist kein Programm eingerichtet, das Adressen und Dateien "
                                  "öffnet: »xdg-open« ist nicht installiert.");
        }
        // The opener is watched, so that its giving up (no program for the
        // address) is told; while the program it started runs, it waits.
        auto* p = new QProcess(qApp);
        p->setProgram(opener);
        p->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
        // Standard output is dropped while standard error stays readable, because only the error
        // text feeds openerGrund.
        p->setStandardOutputFile(QProcess::nullDevice());
        // Runs in the event loop when the opener ends, after oeffnen has already returned success,
        // so a failure is told from here; the process deletes itself afterwards.
        QObject::connect(p, &QProcess::finished, p, [p, adresse](int code, QProcess::ExitStatus status) {
            p->deleteLater();
            if (status != QProcess::NormalExit || code != 0)
                oeffnenMisslungen(adresse, openerGrund(code, status, p->readAllStandardError()));
        });
        p->start();
        // The start is waited for up to 10000 ms; a process that never started is deleted at once,
        // which also drops its finished connection.
        if (!p->waitForStarted(10000)) {
            const QString fehler = p->errorString();
            delete p;
            return QStringLiteral("Das Programm »xdg-open« des Desktops lässt sich nicht starten: ") + fehler;
        }
        return QString();
    }
};

ProzessDienst* g_dienst = nullptr;

ProzessDienst& dienst()
{
    static EchterDienst echt;
    // With no service installed, or after setProzessDienst(nullptr), the static real service is
    // used.
    return g_dienst ? *g_dienst : echt;
}

} // namespace

qint64 programmStarten(const QString& programm, const QString& ordner)
{
    return programmStarten(programm, QStringList(), ordner);
}

qint64 programmStarten(const QString& programm, const QStringList& argumente, const QString& ordner)
{
    // An empty name is never looked up, so it fails with 53 like a missing or non-file path.
    const QString datei = programm.isEmpty() ? QString() : findeDatei(programm);
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        throw RtError(53, QStringLiteral("programmStarten"));
    // Without a folder the program runs in the folder it lies in.
    const QString wo = ordner.isEmpty() ? QFileInfo(datei).absolutePath() : findeDatei(ordner);
    qint64 prozess = 0;
    const bool gestartet = argumente.isEmpty() ? dienst().starten(datei, wo, &prozess)
                                               : dienst().startenMitArgumenten(datei, argumente, wo, &prozess);
    if (!gestartet)
        throw RtError(5, QStringLiteral("programmStarten"));
    return prozess;
}

qint64 befehlszeileStarten(const QString& befehlszeile, const QString& ordner, const QStringList& weitere)
{
    // Everything before the first " /" is the program, so a name with blanks stays whole: "kunden
    // /s /n" gives program "kunden" and arguments "/s" and "/n"; the extra arguments follow these.
    const qsizetype schalter = befehlszeile.indexOf(QStringLiteral(" /"));
    const QString programm = rt::Trim(schalter < 0 ? befehlszeile : befehlszeile.left(schalter));
    const QStringList argumente =
        schalter < 0 ? QStringList() : QProcess::splitCommand(befehlszeile.mid(schalter + 1));
    return programmStarten(programm, argumente + weitere, ordner);
}

bool adresseOeffnen(const QString& adresse)
{
    const QString grund = dienst().oeffnen(adresse);
    if (grund.isEmpty())
        return true;
    // A refused address is told right here and reported as false.
    oeffnenMisslungen(adresse, grund);
    return false;
}

void oeffnenMisslungen(const QString& adresse, const QString& grund)
{
    MsgBox(QStringLiteral("»") + adresse + QStringLiteral("« konnte nicht geöffnet werden.\r\n\r\n") + grund,
           vbOKOnly | vbExclamation);
}

void ordnerWechseln(const QString& ordner)
{
    const QString ziel = ordner.isEmpty() ? QString() : findeDatei(ordner);
    // An empty folder or a change that fails throws 76.
    if (ziel.isEmpty() || !QDir::setCurrent(ziel))
        throw RtError(76, QStringLiteral("ordnerWechseln"));
}

void setProzessDienst(ProzessDienst* d)
{
    g_dienst = d;
}

} // namespace plat
