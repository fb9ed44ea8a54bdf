/*
 * Holds program-wide values: the program's file name and the command line, each of which a setter
 * can override, plus the read-only flag. A reset function registered through
 * plat::startwerteAnmelden sets all of them back to unset.
 */
#include "common/programm.h"

#include "platform/startwerte.h"

#include <QCoreApplication>
#include <QFileInfo>

int NurLesen = 0;

namespace Z {

namespace {
QString g_name;
// Kept apart from the text, so that a command line set to empty still wins over the real
// arguments.
bool g_befehlszeileGesetzt = false;
QString g_befehlszeile;

void ProgrammwerteZuruecksetzen()
{
    g_name.clear();
    g_befehlszeile.clear();
    g_befehlszeileGesetzt = false;
    NurLesen = 0;
}
[[maybe_unused]] const bool g_startwerte = plat::startwerteAnmelden(&ProgrammwerteZuruecksetzen);
} // namespace

QString programmDateiName()
{
    if (!g_name.isEmpty())
        return g_name;
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QStringLiteral("ruradizo");
}

void setProgrammDateiName(const QString& name)
{
    g_name = name;
}

QString Befehlszeile()
{
    if (g_befehlszeileGesetzt || !QCoreApplication::instance())
        return g_befehlszeile;
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

void setBefehlszeile(const QString& zeile)
{
    g_befehlszeile = zeile;
    g_befehlszeileGesetzt = true;
}

} // namespace Z
