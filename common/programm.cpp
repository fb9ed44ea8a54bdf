#include "common/programm.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Z {

namespace {
QString g_name;
}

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

} // namespace Z
