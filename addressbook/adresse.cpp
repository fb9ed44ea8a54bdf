#include "addressbook/adresse.h"

#include "addressbook/adresswerte.h"
#include "platform/runtime.h"

#include <algorithm>

namespace {

const QChar TAB = QLatin1Char('\t');
const QChar GRAD = QChar(0x00B0);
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

QString FeldLesen(const QString& gespeichert)
{
    if (!gespeichert.contains(GRAD2))
        return gespeichert;
    QString f;
    f.reserve(gespeichert.size());
    for (qsizetype i = 0; i < gespeichert.size();) {
        if (gespeichert[i] != GRAD) {
            f += gespeichert[i++];
            continue;
        }
        qsizetype n = 0;
        while (i + n < gespeichert.size() && gespeichert[i + n] == GRAD)
            ++n;
        i += n;
        // An odd run keeps its single sign in front: a sign that ends a
        // line ("5°" and a break) is far more common than one that begins
        // the next.
        if (n % 2 != 0)
            f += GRAD;
        for (qsizetype k = 0; k < n / 2; ++k)
            f += CRLF;
    }
    return f;
}

AdressFelder SatzFelder(const QString& satz)
{
    AdressFelder felder;
    qsizetype a = 0;
    for (int i = 0; i < AnzahlFelder && a <= satz.size(); ++i) {
        qsizetype b = satz.indexOf(TAB, a);
        if (b < 0)
            b = satz.size();
        felder[i] = FeldLesen(satz.mid(a, b - a));
        a = b + 1;
    }
    return felder;
}

namespace {
// Where field index begins in the line; -1 when the line has fewer fields.
qsizetype feldAnfang(const QString& satz, int index)
{
    qsizetype a = 0;
    for (int i = 0; i < index && a >= 0; ++i) {
        a = satz.indexOf(TAB, a);
        if (a >= 0)
            ++a;
    }
    return a;
}
} // namespace

QString SatzFeld(const QString& satz, int index)
{
    const qsizetype a = feldAnfang(satz, index);
    if (a < 0)
        return QString();
    qsizetype b = satz.indexOf(TAB, a);
    if (b < 0)
        b = satz.size();
    return satz.mid(a, b - a);
}

namespace {

template <class T>
void einmal(QList<T>& liste, const T& wert)
{
    if (!liste.contains(wert))
        liste << wert;
}

// A line break in any of its forms as CR LF: the file keeps a break, not
// its form.
QString umbrücheEinheitlich(const QString& t)
{
    if (!t.contains(QLatin1Char('\r')) && !t.contains(QLatin1Char('\n')))
        return t;
    QString u;
    u.reserve(t.size() + 8);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            u += CRLF;
            if (c == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            u += c;
        }
    }
    return u;
}

} // namespace

// The characters the file cannot hold go into Fremd and Ersetzt, once each.
// Not read back as given: a TAB or ";" that the line cannot hold, or a
// degree sign beside a line break that the reading of "°°" takes otherwise.
// A "°°" given in the text itself is a line break by the file's rule, and
// counts as one here too.
bool FeldAnhaengen(SatzText& satz, const QString& text)
{
    const plat::AnsiText ansi = plat::alsAnsi(text);
    for (const QString& z : ansi.fremd)
        einmal(satz.fremd, z);
    // What such a character becomes, as the line holds it (a Greek question
    // mark composes to ";", which the line stores as ",").
    for (auto [zeichen, wird] : ansi.ersetzt) {
        wird.replace(TAB, QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(','));
        einmal(satz.ersetzt, std::pair<QString, QString>{zeichen, wird});
    }
    const QString& t = ansi.text;
    // Most fields hold none of these: they go in as they are.
    const auto besonders = [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == TAB || c == QLatin1Char(';');
    };
    if (std::none_of(t.begin(), t.end(), besonders)) {
        satz.text += t;
        return true;
    }
    const qsizetype anfang = satz.text.size();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('\r')) {
            satz.text += GRAD2;
            if (i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            satz.text += GRAD2;
        } else if (c == TAB) {
            satz.text += QLatin1Char(' ');
        } else if (c == QLatin1Char(';')) {
            satz.text += QLatin1Char(',');
        } else {
            satz.text += c;
        }
    }
    // A TAB or ";" given as such; one that composition made is named with
    // the character it came from.
    if (text.contains(TAB) || text.contains(QLatin1Char(';')))
        return false;
    if (!t.contains(GRAD))
        return true;
    return FeldLesen(satz.text.mid(anfang)) == FeldLesen(umbrücheEinheitlich(t));
}

SatzText SatzFuerDatei(const AdressFelder& felder, const QString& bisher)
{
    SatzText satz;
    qsizetype laenge = AnzahlFelder + 1;
    for (const QString& f : felder)
        laenge += f.size() + 2;
    satz.text.reserve(laenge);
    for (int i = 0; i < AnzahlFelder; ++i) {
        if (i == 0 && felder[0].isEmpty())
            satz.text += QLatin1Char(' ');
        else if (!FeldAnhaengen(satz, felder[i]))
            satz.anders << i;
        satz.text += TAB;
    }
    satz.text += SatzRest(bisher);
    return satz;
}

QString SatzRest(const QString& satz)
{
    return satz.mid(SatzLaenge(satz));
}

qsizetype SatzLaenge(const QString& satz)
{
    const qsizetype a = feldAnfang(satz, AnzahlFelder);
    return a < 0 ? satz.size() : a;
}

void HinweiseSammeln(SatzText& alle, const SatzText& satz)
{
    for (const QString& z : satz.fremd)
        einmal(alle.fremd, z);
    for (const auto& paar : satz.ersetzt)
        einmal(alle.ersetzt, paar);
    for (int f : satz.anders)
        einmal(alle.anders, f);
}

QString ZeichenHinweis(const plat::AnsiText& ansi)
{
    return plat::zeichenHinweis(ansi, QStringLiteral("die Adressdatei"));
}

QString FelderHinweis(const QList<int>& felder)
{
    if (felder.isEmpty())
        return QString();
    QStringList namen;
    for (int i : felder)
        namen << QStringLiteral("»") + FeldBezeichnungen().value(i) + QStringLiteral("«");
    return QStringLiteral("Diese Felder liest die Adressdatei nicht so zurück, wie sie eingegeben wurden: ")
           + namen.join(QStringLiteral(", "))
           + QStringLiteral(".\r\rEin Tabulator wird als Leerzeichen gespeichert, »;« als »,«, und ein »°« neben "
                            "einem Zeilenumbruch kann selbst zum Zeilenumbruch werden (»°°« ist ein Zeilenumbruch). "
                            "Die Felder zeigen jetzt, was gespeichert ist.");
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
