/*
 * Finds the last log line of exactly three tab-separated fields that matches the title and box,
 * and decodes its hex third field as UTF-16 code units; a literal "-" is returned as it is.
 */
#include "support/kasten_log.h"

#include <QList>

namespace testing_rz {

QString kastenText(const QByteArray& log, const QString& titel, const QString& box)
{
    QString text;
    for (const QByteArray& z : log.split('\n')) {
        const QList<QByteArray> teile = z.split('\t');
        if (teile.size() != 3 || QString::fromUtf8(teile[0]) != titel || QString::fromUtf8(teile[1]) != box)
            continue;
        const QByteArray roh = QByteArray::fromHex(teile[2]);
        // An odd byte count drops the last byte: 5 decoded bytes give 2 code units.
        text = teile[2] == "-" ? QStringLiteral("-")
                               : QString::fromUtf16(reinterpret_cast<const char16_t*>(roh.constData()), roh.size() / 2);
    }
    return text;
}

} // namespace testing_rz
