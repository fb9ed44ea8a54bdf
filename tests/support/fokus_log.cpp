/*
 * Scans the focus log line by line and keeps the last match, with section dropping the final colon
 * field: "QLineEdit:name:0x1" gives "QLineEdit:name".
 */
#include "support/fokus_log.h"

#include <QList>

namespace testing_rz {

QString fokusIn(const QByteArray& log, const QString& titel)
{
    QString letzter;
    for (const QByteArray& z : log.split('\n')) {
        const QList<QByteArray> teile = z.split('\t');
        if (teile.size() >= 2 && QString::fromUtf8(teile[0]) == titel)
            letzter = QString::fromUtf8(teile[1]).section(QLatin1Char(':'), 0, -2);
    }
    return letzter;
}

} // namespace testing_rz
