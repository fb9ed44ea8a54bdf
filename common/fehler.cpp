#include "common/fehler.h"

#include <QFile>

namespace Z {
namespace {
int g_modus = -1;

bool debuggerAngehaengt()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhalt = f.readAll();
    const qsizetype p = inhalt.indexOf("TracerPid:");
    if (p < 0)
        return false;
    return inhalt.mid(p + 10, 16).trimmed().split('\n').value(0).trimmed().toInt() != 0;
}
} // namespace

void setEntwicklungsmodus(int modus)
{
    g_modus = modus;
}
} // namespace Z

bool InEntwicklungsumgebung()
{
    if (Z::g_modus >= 0)
        return Z::g_modus != 0;
    const QByteArray schalter = qgetenv("RURADIZO_ENTWICKLUNG");
    if (!schalter.isEmpty() && schalter != "0")
        return true;
    return Z::debuggerAngehaengt();
}
