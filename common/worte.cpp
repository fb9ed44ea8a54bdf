#include "common/worte.h"

QStringList WorteZerlegen(const QString& text, const QString& trenner)
{
    static const QString kStandard = QStringLiteral("\r\n\t /,;|");
    const QString& t = trenner.isEmpty() ? kStandard : trenner;
    QStringList worte;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    // The end of the text ends the last word, as a separator would.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !t.contains(text[i]))
            continue;
        if (i > anfang) {
            if (worte.size() >= MaxWorte)
                break; // no room for more
            worte << text.mid(anfang, i - anfang);
        }
        anfang = i + 1;
    }
    return worte;
}

QString SchalterWert(const QStringList& worte, const QString& schluessel)
{
    QString wert;
    for (const QString& w : worte) {
        if (w.startsWith(schluessel, Qt::CaseInsensitive)) {
            wert = w.mid(schluessel.size());
            if (wert.isEmpty())
                wert = QStringLiteral("1");
        }
    }
    return wert;
}
