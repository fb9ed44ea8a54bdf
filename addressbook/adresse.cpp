#include "addressbook/adresse.h"

#include "addressbook/adresswerte.h"
#include "platform/runtime.h"

#include <algorithm>

namespace {

const QChar TAB = QLatin1Char('\t');
const QString GRAD2 = QStringLiteral("\u00B0\u00B0");
const QString CRLF = QStringLiteral("\r\n");

} // namespace

const QStringList& FeldBezeichnungen()
{
    static const QStringList namen = {
        QStringLiteral("Rubrik zum Einsortieren"),
        QStringLiteral("Nachname"),
        QStringLiteral("Vorname"),
        QStringLiteral("Straße"),
        QStringLiteral("PLZ"),
        QStringLiteral("Ort"),
        QStringLiteral("Land"),
        QStringLiteral("Telefon"),
        QStringLiteral("Telefax"),
        QStringLiteral("Adresse für welchen User"),
        QStringLiteral("Zusatz"),
        QStringLiteral("Zusatzbemerkung"),
        QStringLiteral("Mobiltelefon"),
        QStringLiteral("Datentelefon"),
        QStringLiteral("eMail"),
        QStringLiteral("erstellt am"),
        QStringLiteral("geändert am"),
        QStringLiteral("Kontonummer"),
        QStringLiteral("Bankleitzahl"),
        QStringLiteral("Kreditinstitut"),
        QStringLiteral("Geburtstag"),
        QStringLiteral("Anrede"),
        QStringLiteral("WWW"),
        QStringLiteral("Index"),
    };
    return namen;
}

QString LeererSatz()
{
    return Adressdatei::LeereZeile;
}

AdressFelder SatzFelder(const QString& satz)
{
    AdressFelder felder;
    qsizetype a = 0;
    for (int i = 0; i < AnzahlFelder && a <= satz.size(); ++i) {
        qsizetype b = satz.indexOf(TAB, a);
        if (b < 0)
            b = satz.size();
        QString f = satz.mid(a, b - a);
        if (f.contains(GRAD2))
            f.replace(GRAD2, CRLF);
        felder[i] = f;
        a = b + 1;
    }
    return felder;
}

QString SatzFeld(const QString& satz, int index)
{
    qsizetype a = 0;
    for (int i = 0; i < index; ++i) {
        a = satz.indexOf(TAB, a);
        if (a < 0)
            return QString();
        ++a;
    }
    qsizetype b = satz.indexOf(TAB, a);
    if (b < 0)
        b = satz.size();
    return satz.mid(a, b - a);
}

QString FeldFuerSatz(const QString& text)
{
    // Most fields hold none of these: they stay as they are, uncopied.
    const auto besonders = [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == TAB || c == QLatin1Char(';');
    };
    if (std::none_of(text.begin(), text.end(), besonders))
        return text;
    QString t;
    t.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            t += GRAD2;
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            t += GRAD2;
        } else if (c == TAB) {
            t += QLatin1Char(' ');
        } else if (c == QLatin1Char(';')) {
            t += QLatin1Char(',');
        } else {
            t += c;
        }
    }
    return t;
}

QString SatzBilden(const AdressFelder& felder)
{
    QString satz;
    qsizetype laenge = AnzahlFelder + 1;
    for (const QString& f : felder)
        laenge += f.size() + 2;
    satz.reserve(laenge);
    for (int i = 0; i < AnzahlFelder; ++i) {
        if (i == 0 && felder[0].isEmpty())
            satz += QLatin1Char(' ');
        else
            satz += FeldFuerSatz(felder[i]);
        satz += TAB;
    }
    return satz;
}

void AdresseZerlegen(const QString& satz)
{
    AdrFeld = SatzFelder(satz);
}

double KartenNummerWert(const QString& feld)
{
    return rt::ValOderNull(feld);
}
