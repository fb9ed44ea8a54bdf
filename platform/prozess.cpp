#include "platform/prozess.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/runtime.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace plat {

namespace {

class EchterDienst final : public ProzessDienst {
public:
    bool starten(const QString& programm, const QString& ordner) override
    {
        return QProcess::startDetached(programm, {}, ordner);
    }
    bool startenMitArgumenten(const QString& programm, const QStringList& argumente,
                              const QString& ordner) override
    {
        return QProcess::startDetached(programm, argumente, ordner);
    }
    bool oeffnen(const QString& adresse) override
    {
        return QDesktopServices::openUrl(QUrl::fromUserInput(adresse));
    }
};

ProzessDienst* g_dienst = nullptr;

ProzessDienst& dienst()
{
    static EchterDienst echt;
    return g_dienst ? *g_dienst : echt;
}

} // namespace

void programmStarten(const QString& programm, const QString& ordner)
{
    programmStarten(programm, QStringList(), ordner);
}

void programmStarten(const QString& programm, const QStringList& argumente, const QString& ordner)
{
    const QString datei = programm.isEmpty() ? QString() : findeDatei(programm);
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        throw RtError(53, QStringLiteral("programmStarten"));
    const QString wo = ordner.isEmpty() ? QFileInfo(datei).absolutePath() : findeDatei(ordner);
    const bool gestartet = argumente.isEmpty() ? dienst().starten(datei, wo)
                                               : dienst().startenMitArgumenten(datei, argumente, wo);
    if (!gestartet)
        throw RtError(5, QStringLiteral("programmStarten"));
}

void befehlszeileStarten(const QString& befehlszeile, const QString& ordner, const QStringList& weitere)
{
    const qsizetype schalter = befehlszeile.indexOf(QStringLiteral(" /"));
    const QString programm = rt::Trim(schalter < 0 ? befehlszeile : befehlszeile.left(schalter));
    const QStringList argumente =
        schalter < 0 ? QStringList() : QProcess::splitCommand(befehlszeile.mid(schalter + 1));
    programmStarten(programm, argumente + weitere, ordner);
}

bool adresseOeffnen(const QString& adresse)
{
    return dienst().oeffnen(adresse);
}

void ordnerWechseln(const QString& ordner)
{
    const QString ziel = ordner.isEmpty() ? QString() : findeDatei(ordner);
    if (ziel.isEmpty() || !QDir::setCurrent(ziel))
        throw RtError(76, QStringLiteral("ordnerWechseln"));
}

void setProzessDienst(ProzessDienst* d)
{
    g_dienst = d;
}

} // namespace plat
