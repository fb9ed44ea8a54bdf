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

namespace {

// Appends the field as the file will hold it; the characters the file
// cannot hold go into Fremd, once each.
void feldAnhaengen(QString& satz, const QString& text, QStringList& fremd)
{
    const plat::AnsiText ansi = plat::alsAnsi(text);
    for (const QString& z : ansi.fremd)
        if (!fremd.contains(z))
            fremd << z;
    const QString& t = ansi.text;
    // Most fields hold none of these: they go in as they are.
    const auto besonders = [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == TAB || c == QLatin1Char(';');
    };
    if (std::none_of(t.begin(), t.end(), besonders)) {
        satz += t;
        return;
    }
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('\r')) {
            satz += GRAD2;
            if (i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            satz += GRAD2;
        } else if (c == TAB) {
            satz += QLatin1Char(' ');
        } else if (c == QLatin1Char(';')) {
            satz += QLatin1Char(',');
        } else {
            satz += c;
        }
    }
}

} // namespace

plat::AnsiText SatzFuerDatei(const AdressFelder& felder)
{
    plat::AnsiText satz;
    qsizetype laenge = AnzahlFelder + 1;
    for (const QString& f : felder)
        laenge += f.size() + 2;
    satz.text.reserve(laenge);
    for (int i = 0; i < AnzahlFelder; ++i) {
        if (i == 0 && felder[0].isEmpty())
            satz.text += QLatin1Char(' ');
        else
            feldAnhaengen(satz.text, felder[i], satz.fremd);
        satz.text += TAB;
    }
    return satz;
}

QString SatzBilden(const AdressFelder& felder)
{
    return SatzFuerDatei(felder).text;
}

AdressFelder AdresseZerlegen(const QString& satz)
{
    return SatzFelder(satz);
}

double KartenNummerWert(const QString& feld)
{
    return rt::ValOderNull(feld);
}
