#include "common/qpro.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QGuiApplication>

std::int32_t CtrlKey()
{
    if (!qGuiApp)
        return 0;
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) ? 1 : 0;
}

std::int64_t FileSize(const QString& pfad)
{
    const QFileInfo fi(plat::findeDatei(pfad));
    if (pfad.isEmpty() || !fi.exists() || fi.isDir())
        throw plat::RtError(53, pfad);
    return fi.size();
}

std::int32_t InCount(const QString& text, const QString& suche)
{
    if (suche.isEmpty())
        return 0;
    std::int32_t n = 0;
    for (qsizetype p = text.indexOf(suche); p >= 0; p = text.indexOf(suche, p + suche.size()))
        ++n;
    return n;
}

std::int32_t QInstr2(std::int32_t start, const QString& text, const QString& suche)
{
    const qsizetype von = start < 1 ? 0 : qsizetype(start) - 1;
    if (von > text.size())
        return 0;
    if (suche.isEmpty())
        return std::int32_t(von + 1);
    const qsizetype p = text.indexOf(suche, von);
    return p < 0 ? 0 : std::int32_t(p + 1);
}
