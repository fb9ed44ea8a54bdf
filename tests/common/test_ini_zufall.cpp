// The settings engine on random files and values: a key written reads back
// as written (trailing blanks dropped, line breaks kept), and every other
// line of the file stays as it was.
#include "common/ini.h"
#include "platform/ansi.h"
#include "support/umgebung.h"
#include "support/testzufall.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QStringList namensTeile = {QStringLiteral("Form"), QStringLiteral("_"), QStringLiteral("ä"), QStringLiteral("X"),
                                 QStringLiteral("1"), QStringLiteral("user"), QStringLiteral(" "), QStringLiteral("Ö")};
const QStringList wertTeile = {
    QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("="), QStringLiteral(";"),
    QStringLiteral("["), QStringLiteral("]"), QStringLiteral("*"), QStringLiteral("**"), QStringLiteral("\r\n"),
    QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("ß"), QStringLiteral("€"), QStringLiteral("0.12"),
    QStringLiteral("\""), QStringLiteral("Köln"),
};

// A name without blanks at its ends (the engine trims keys) and never empty.
QString name(Zufall& z)
{
    return QStringLiteral("K") + z.text(namensTeile, z.zahl(0, 3)) + QStringLiteral("e");
}

// The value as a read gives it back: stored without trailing blanks and with
// its line breaks as "**", read without the blanks around it and with every
// "**" a line break.
QString gelesenAls(QString wert)
{
    while (wert.endsWith(QLatin1Char(' ')))
        wert.chop(1);
    wert.replace(QStringLiteral("\r\n"), QStringLiteral("**"));
    wert.replace(QLatin1Char('\r'), QStringLiteral("**"));
    wert.replace(QLatin1Char('\n'), QStringLiteral("**"));
    while (wert.startsWith(QLatin1Char(' ')))
        wert.remove(0, 1);
    while (wert.endsWith(QLatin1Char(' ')))
        wert.chop(1);
    return wert.replace(QStringLiteral("**"), QStringLiteral("\r\n"));
}

// Alt is in Neu, in order, with at most one line left out (the key's old line) and at
// most three added (an empty line, a new section and the key).
bool nurSchluesselGeaendert(const QStringList& alt, const QStringList& neu, const QString& schluessel)
{
    qsizetype n = 0;
    int ausgelassen = 0;
    for (const QString& zeile : alt) {
        qsizetype m = n;
        while (m < neu.size() && neu[m] != zeile)
            ++m;
        if (m < neu.size()) {
            n = m + 1;
            continue;
        }
        // Not found: only the key's own line may go, once.
        if (++ausgelassen > 1 || zeile.section(QLatin1Char('='), 0, 0).trimmed().compare(schluessel, Qt::CaseInsensitive) != 0)
            return false;
    }
    return neu.size() <= alt.size() + 3;
}

class IniZufall : public Umgebung {};

TEST_F(IniZufall, AWrittenKeyReadsBackAndOtherLinesStay)
{
    const std::uint32_t saat = 1101;
    Zufall z(saat);
    const QString datei = prog(QStringLiteral("Zufall.ini"));
    for (int fall = 0; fall < 300; ++fall) {
        // Sections of different names, keys of different names within each.
        QStringList zeilen;
        QStringList abschnitte;
        QList<QStringList> schluessel;
        const int anzahl = z.zahl(0, 4);
        for (int a = 0; a < anzahl; ++a) {
            const QString abschnitt = QStringLiteral("Abschnitt%1").arg(a) + z.text(namensTeile, z.zahl(0, 2)).trimmed();
            abschnitte << abschnitt;
            schluessel << QStringList();
            zeilen << QLatin1Char('[') + abschnitt + QLatin1Char(']');
            const int k = z.zahl(0, 5);
            for (int i = 0; i < k; ++i) {
                if (z.chance(15))
                    zeilen << (z.chance(50) ? QStringLiteral(";Kommentar ") + z.text(wertTeile, 2).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')) : QString());
                const QString s = QStringLiteral("S%1_%2").arg(a).arg(i) + name(z);
                schluessel.last() << s;
                QString w = z.text(wertTeile, z.zahl(0, 5));
                w.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
                zeilen << s + QLatin1Char('=') + w;
            }
        }
        schreiben(datei, plat::toAnsi(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

        // An existing or a new section and key, in any letter case.
        QString abschnitt = !abschnitte.isEmpty() && z.chance(70) ? abschnitte[z.zahl(0, int(abschnitte.size()) - 1)]
                                                                  : QStringLiteral("Neu") + name(z).trimmed();
        const qsizetype ai = abschnitte.indexOf(abschnitt);
        QString s = ai >= 0 && !schluessel[ai].isEmpty() && z.chance(60) ? z.eins(schluessel[ai])
                                                                         : QStringLiteral("N") + name(z);
        if (z.chance(30))
            abschnitt = abschnitt.toUpper();
        if (z.chance(30))
            s = s.toLower();
        const QString wert = z.text(wertTeile, z.zahl(0, 12));
        const std::string fallText = "seed " + std::to_string(saat) + ", case " + std::to_string(fall) + ": [" +
                                     abschnitt.toStdString() + "] " + s.toStdString() + "=" + wert.toStdString() +
                                     "\nfile:\n" + zeilen.join(u'\n').toStdString();

        IniSchreiben(datei, abschnitt, s, wert);
        ASSERT_EQ(IniLesen(datei, abschnitt, s, QStringLiteral("<fehlt>")), gelesenAls(wert)) << fallText;
        const QStringList neu = plat::fromAnsi(lesen(datei)).split(QStringLiteral("\r\n"));
        const QStringList alt = (zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).split(QStringLiteral("\r\n"));
        ASSERT_TRUE(nurSchluesselGeaendert(alt, neu, s)) << fallText << "\nafter:\n" << neu.join(u'\n').toStdString();
        // The other keys read as before.
        for (qsizetype a = 0; a < abschnitte.size(); ++a)
            for (const QString& anderer : schluessel[a]) {
                if (anderer.compare(s, Qt::CaseInsensitive) == 0 && abschnitte[a].compare(abschnitt, Qt::CaseInsensitive) == 0)
                    continue;
                const QString zeile = *std::find_if(zeilen.cbegin(), zeilen.cend(), [&](const QString& l) {
                    return l.startsWith(anderer + QLatin1Char('='));
                });
                ASSERT_EQ(IniLesen(datei, abschnitte[a], anderer), gelesenAls(zeile.mid(anderer.size() + 1))) << fallText;
            }
    }
}

} // namespace
