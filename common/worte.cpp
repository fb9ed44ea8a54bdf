#include "common/worte.h"

std::array<QString, 51> Wort;
std::int16_t WortAnzahl = 0;

std::int16_t WorteZerlegen(const QString& text, const QString& trenner)
{
    static const QString kStandard = QStringLiteral("\r\n\t /,;|");
    const QString& t = trenner.isEmpty() ? kStandard : trenner;
    for (std::size_t i = 1; i < Wort.size(); ++i)
        Wort[i].clear();
    WortAnzahl = 0;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    // The end of the text ends the last word, as a separator would.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !t.contains(text[i]))
            continue;
        if (i > anfang) {
            if (WortAnzahl >= 50)
                break; // no room for more
            ++WortAnzahl;
            Wort[std::size_t(WortAnzahl)] = text.mid(anfang, i - anfang);
        }
        anfang = i + 1;
    }
    return WortAnzahl;
}

QString SchalterWert(const QString& schluessel)
{
    QString wert;
    for (int i = 1; i <= WortAnzahl && i <= 50; ++i) {
        const QString& w = Wort[std::size_t(i)];
        if (w.startsWith(schluessel, Qt::CaseInsensitive)) {
            wert = w.mid(schluessel.size());
            if (wert.isEmpty())
                wert = QStringLiteral("1");
        }
    }
    return wert;
}
