#include "platform/profile.h"

#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/dateien/dateien.h"

#include <QHash>
#include <QList>

namespace plat {

namespace {

// A value is stored as ANSI holds it; what it cannot keep is told as the
// settings file's.
const QString EINSTELLUNGSDATEI = QStringLiteral("die Einstellungsdatei");

// One line of the file: where its text lies and how long its line end is.
struct Zeile {
    qsizetype start;
    qsizetype laenge;
    qsizetype endeLaenge; // 0 (last line without line end), 1 (CR or LF) or 2 (CR LF)
};

QList<Zeile> zeilen(const QString& t)
{
    QList<Zeile> out;
    qsizetype start = 0;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            const qsizetype ende = (c == QLatin1Char('\r') && i + 1 < n && t[i + 1] == QLatin1Char('\n')) ? 2 : 1;
            out.append({start, i - start, ende});
            i += ende - 1;
            start = i + 1;
        }
    }
    if (start < n)
        out.append({start, n - start, 0});
    return out;
}

bool istLeer(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView ohneLeer(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && istLeer(s[a]))
        ++a;
    while (b > a && istLeer(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

// The section name of a header line "[name]", or a null view.
QStringView abschnittsName(QStringView zeile)
{
    const QStringView z = ohneLeer(zeile);
    if (!z.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype zu = z.indexOf(QLatin1Char(']'));
    return ohneLeer(z.mid(1, zu < 0 ? z.size() - 1 : zu - 1));
}

bool gleich(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Names compare by their case folding, as Qt's case-insensitive compare does.
QString gefaltet(const QString& name)
{
    return name.toCaseFolded();
}

// For each case folding that a character of ANSI has: that character. So
// "Μ" (Greek capital mu, the capital of "µ") is found as "µ", and "Ƒ" as "ƒ".
const QHash<char16_t, char16_t>& ansiJeFaltung()
{
    static const QHash<char16_t, char16_t> tabelle = [] {
        QHash<char16_t, char16_t> t;
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const QChar a = fromAnsi(&c, 1)[0];
            const char16_t f = a.toCaseFolded().unicode();
            if (!t.contains(f))
                t.insert(f, a.unicode());
        }
        return t;
    }();
    return tabelle;
}

// A section or key name as the file holds it: a character that ANSI cannot
// hold is written as the ANSI character of the same case folding where
// there is one (capitalising "µkunden.dat" gives a Greek capital that ANSI
// lacks), else as "?"; the name is sought in that form, so it is found again.
QString dateiForm(QStringView name)
{
    QString s = name.toString();
    if (istAnsi(s))
        return s;
    const QHash<char16_t, char16_t>& tabelle = ansiJeFaltung();
    for (QChar& c : s)
        if (!istAnsi(QString(c)))
            c = QChar(tabelle.value(c.toCaseFolded().unicode(), u'?'));
    return s;
}

// The lines of the section (its first occurrence): the header's index, the
// last non-blank line, and the key lines by lower-case key (first wins), in
// file order.
struct Abschnitt {
    int kopf = -1;
    int letzteZeile = -1;
    QList<std::pair<QString, int>> schluessel;
    QHash<QString, int> zeileVon;
};

Abschnitt abschnittLesen(const QString& text, const QList<Zeile>& zs, QStringView section)
{
    Abschnitt a;
    const QString sec = dateiForm(ohneLeer(section));
    for (int i = 0; i < zs.size(); ++i) {
        const QStringView z(text.constData() + zs[i].start, zs[i].laenge);
        const QStringView name = abschnittsName(z);
        if (!name.isNull()) {
            if (a.kopf >= 0)
                break;
            if (gleich(name, sec))
                a.kopf = a.letzteZeile = i;
            continue;
        }
        if (a.kopf < 0)
            continue;
        const QStringView inhalt = ohneLeer(z);
        if (inhalt.isEmpty())
            continue;
        a.letzteZeile = i;
        if (inhalt.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype gl = z.indexOf(QLatin1Char('='));
        const QString k = ohneLeer(gl < 0 ? z : z.left(gl)).toString();
        const QString klein = gefaltet(k);
        if (!a.zeileVon.contains(klein)) {
            a.zeileVon.insert(klein, i);
            a.schluessel.append({k, i});
        }
    }
    return a;
}

// Where the section and the key lie in the file; -1 where missing.
struct Fund {
    int abschnitt = -1;     // index of the header line
    int letzteZeile = -1;   // last non-blank line of the section
    int schluessel = -1;    // the key's line
};

Fund suchen(const QString& text, const QList<Zeile>& zs, QStringView section, QStringView key)
{
    const Abschnitt a = abschnittLesen(text, zs, section);
    return {a.kopf, a.letzteZeile, a.zeileVon.value(gefaltet(dateiForm(ohneLeer(key))), -1)};
}

QString wertDerZeile(const QString& text, const Zeile& z)
{
    const QStringView zeile(text.constData() + z.start, z.laenge);
    const qsizetype gl = zeile.indexOf(QLatin1Char('='));
    return gl < 0 ? QString() : ohneLeer(zeile.mid(gl + 1)).toString();
}

// The file's text; *vorhanden is false only when nothing is at the path. A
// file (or folder) that is there but cannot be read throws: it is never
// taken for a missing one, which a write would create anew over it.
QString dateiText(const QString& file, bool* vorhanden)
{
    const QString p = findeDatei(file);
    *vorhanden = existiert(p);
    if (!*vorhanden)
        return QString();
    return fromAnsi(dateiLesen(p));
}

} // namespace

QString profilLesen(const QString& section, const QString& key, const QString& deflt,
                    const QString& file)
{
    bool vorhanden = false;
    const QString text = dateiText(file, &vorhanden);
    if (!vorhanden)
        return deflt;
    const QList<Zeile> zs = zeilen(text);
    const Fund f = suchen(text, zs, section, key);
    if (f.schluessel < 0)
        return deflt;
    return wertDerZeile(text, zs[f.schluessel]);
}

bool profilSchreiben(const QString& section, const QString& key, const QString& value,
                     const QString& file)
{
    bool vorhanden = false;
    QString text = dateiText(file, &vorhanden);
    const AnsiText wert = alsAnsi(value);
    const QString neueZeile = dateiForm(ohneLeer(key)) + QLatin1Char('=') + wert.text;
    const QList<Zeile> zs = zeilen(text);
    const Fund f = suchen(text, zs, section, key);
    if (f.schluessel >= 0) {
        const Zeile& z = zs[f.schluessel];
        text.replace(z.start, z.laenge, neueZeile);
    } else if (f.abschnitt >= 0) {
        const Zeile& z = zs[f.letzteZeile];
        const qsizetype nach = z.start + z.laenge + z.endeLaenge;
        text.insert(nach, (z.endeLaenge == 0 ? CRLF : QString()) + neueZeile + CRLF);
    } else {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r')))
            text += CRLF;
        text += QLatin1Char('[') + dateiForm(ohneLeer(section)) + QLatin1Char(']') + CRLF + neueZeile + CRLF;
    }
    dateiSchreiben(file, toAnsi(text), false);
    ansiGespeichert(wert, EINSTELLUNGSDATEI);
    return true;
}

QList<std::pair<QString, QString>> profilAbschnittLesen(const QString& section, const QString& file)
{
    QList<std::pair<QString, QString>> werte;
    bool vorhanden = false;
    const QString text = dateiText(file, &vorhanden);
    if (!vorhanden)
        return werte;
    const QList<Zeile> zs = zeilen(text);
    const Abschnitt a = abschnittLesen(text, zs, section);
    for (const auto& [k, i] : a.schluessel)
        werte.append({k, wertDerZeile(text, zs[i])});
    return werte;
}

bool profilSchreibenMehrere(const QString& section, const QList<std::pair<QString, QString>>& werte,
                            const QString& file)
{
    bool vorhanden = false;
    const QString text = dateiText(file, &vorhanden);
    const QList<Zeile> zs = zeilen(text);
    const Abschnitt a = abschnittLesen(text, zs, section);

    // What each line becomes, and the new keys in the order of their first
    // write (a later write of the same key only changes its value).
    QHash<int, QString> ersetzt;
    QList<QString> neuReihe;
    QHash<QString, QString> neu;
    QList<AnsiText> ansiWerte;
    for (const auto& [key, value] : werte) {
        const QString k = dateiForm(ohneLeer(key));
        const QString klein = gefaltet(k);
        ansiWerte.append(alsAnsi(value));
        const QString zeile = k + QLatin1Char('=') + ansiWerte.last().text;
        if (const auto it = a.zeileVon.find(klein); it != a.zeileVon.end()) {
            ersetzt[*it] = zeile;
        } else {
            if (!neu.contains(klein))
                neuReihe.append(klein);
            neu[klein] = zeile;
        }
    }
    QString neuText;
    for (const QString& klein : neuReihe)
        neuText += neu[klein] + CRLF;

    QString aus;
    aus.reserve(text.size() + neuText.size() + 64);
    for (int i = 0; i < zs.size(); ++i) {
        const Zeile& z = zs[i];
        const auto it = ersetzt.constFind(i);
        aus += it != ersetzt.constEnd() ? QStringView(*it) : QStringView(text.constData() + z.start, z.laenge);
        aus += QStringView(text.constData() + z.start + z.laenge, z.endeLaenge);
        if (i == a.letzteZeile && !neuText.isEmpty()) {
            if (z.endeLaenge == 0)
                aus += CRLF;
            aus += neuText;
        }
    }
    if (a.kopf < 0 && !neuText.isEmpty()) {
        if (!aus.isEmpty() && !aus.endsWith(QLatin1Char('\n')) && !aus.endsWith(QLatin1Char('\r')))
            aus += CRLF;
        aus += QLatin1Char('[') + dateiForm(ohneLeer(section)) + QLatin1Char(']') + CRLF + neuText;
    }
    dateiSchreiben(file, toAnsi(aus), false);
    for (const AnsiText& wert : ansiWerte)
        ansiGespeichert(wert, EINSTELLUNGSDATEI);
    return true;
}

} // namespace plat
