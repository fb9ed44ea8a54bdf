#include "common/ini.h"

#include "common/fehler.h"
#include "common/programm.h"
#include "platform/dialogs.h"
#include "platform/dateien/dateien.h"
#include "platform/profile.h"
#include "platform/runtime.h"

#include <QScopedValueRollback>
#include <QSet>
#include <exception>

namespace Z {

namespace {

// File names of sibling programs mapped to a shared section. The address
// book and the meter need none; the read side may hold one more row than the
// write side (a program that reads the shared section but writes its own).
struct Alias {
    const char* datei;
    const char* abschnitt;
};
constexpr Alias kAliasLesen[] = {{nullptr, nullptr}};
constexpr Alias kAliasSchreiben[] = {{nullptr, nullptr}};

bool zeilenumbruch(const QString& t)
{
    return t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'));
}

// A key that could not be read back: the reader takes a key line's text up
// to its first "=", blanks and TABs around it dropped; a line that begins
// with "[" is a section header and one that begins with ";" a comment. Every
// other key ("Fax[1]", "a]b", "x;y") is stored and found again.
bool schluesselKaputt(const QString& k)
{
    qsizetype a = 0, b = k.size();
    while (a < b && (k[a] == QLatin1Char(' ') || k[a] == QLatin1Char('\t')))
        ++a;
    while (b > a && (k[b - 1] == QLatin1Char(' ') || k[b - 1] == QLatin1Char('\t')))
        --b;
    return a == b || k.contains(QLatin1Char('=')) || zeilenumbruch(k) || k[a] == QLatin1Char('[')
           || k[a] == QLatin1Char(';');
}

// A section name that could not be found again: its header ends at the
// first "]".
bool abschnittKaputt(const QString& s)
{
    return s.contains(QLatin1Char(']')) || zeilenumbruch(s);
}

QString crlfKodieren(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral("**"));
    // A lone CR or LF would break the line as well.
    s.replace(QLatin1Char('\r'), QStringLiteral("**"));
    s.replace(QLatin1Char('\n'), QStringLiteral("**"));
    return s;
}

// Settings files whose failure was reported in this run: each is reported
// once, then used as far as it goes (defaults read, nothing written), so a
// broken file does not bring a message with every setting.
QSet<QString> g_gemeldet;
bool g_meldetGerade = false;

// Runs a step on the settings file; a failure is reported (once per file)
// through the common error report, whose own settings writes stay silent
// meanwhile. Retry runs the step again. Returns false when it failed.
// A step with a text of its own (a booking) is reported every time, with
// that text in front.
template <class Schritt>
bool mitMeldung(const QString& datei, Schritt&& schritt, const QString& jedesMal = QString())
{
    for (;;) {
        try {
            schritt();
            return true;
        } catch (const plat::RtError& e) {
            if (g_meldetGerade || (jedesMal.isEmpty() && g_gemeldet.contains(datei)))
                return false;
            const bool lesen = plat::existiert(datei) && !plat::lesbar(datei);
            const QString dateiFehler = QStringLiteral("~Die Datei »") + datei
                + (lesen ? QStringLiteral("« kann nicht gelesen werden.") : QStringLiteral("« kann nicht geschrieben werden."));
            const QString text = !jedesMal.isEmpty() ? jedesMal + dateiFehler
                : lesen
                ? QStringLiteral("Die Einstellungsdatei »") + datei
                      + QStringLiteral("« kann nicht gelesen werden. Sie bleibt, wie sie ist; Einstellungen "
                                       "werden nicht in ihr gespeichert.")
                : QStringLiteral("Es ist ein Fehler beim Speichern der Einstellungen aufgetreten.") + dateiFehler;
            int antwort = plat::vbIgnore;
            {
                const QScopedValueRollback meldet(g_meldetGerade, true);
                antwort = FehlerMelden(e, text);
            }
            if (antwort != plat::vbRetry) {
                if (jedesMal.isEmpty())
                    g_gemeldet.insert(datei);
                return false;
            }
        }
    }
}

} // namespace

ZeichenMelder::ZeichenMelder(QString titel)
    : m_titel(std::move(titel)), m_ausnahmen(std::uncaught_exceptions())
{
}

ZeichenMelder::~ZeichenMelder()
{
    if (std::uncaught_exceptions() != m_ausnahmen)
        return;
    // A box that fails to show must not end the program from a destructor.
    try {
        melden();
    } catch (...) {
    }
}

void ZeichenMelder::melden()
{
    const QString hinweis = m_sammlung.hinweis();
    m_sammlung.leeren();
    if (!hinweis.isEmpty())
        plat::MsgBox(hinweis, plat::vbOKOnly + plat::vbExclamation, m_titel);
}

QString iniDatei(const QString& datei)
{
    QString f = rt::Trim(datei);
    if (f.isEmpty())
        f = plat::windowsOrdner() + QStringLiteral("/DUVAZAZ.INI");
    const QString vierte = f.size() >= 4 ? f.right(4).left(1) : f.left(1);
    if (vierte != QLatin1String("."))
        f += QStringLiteral(".INI");
    const QString gross = f.toUpper();
    if (gross == QLatin1String("WIN.INI") || gross == QLatin1String("SYSTEM.INI")
        || gross == QLatin1String("DUVAZAZ.INI"))
        f = plat::windowsOrdner() + QLatin1Char('/') + gross; // the shared files' own names
    return plat::findeDatei(f);
}

QString iniAbschnitt(const QString& abschnitt, bool schreiben)
{
    QString s = abschnitt;
    if (s.isEmpty()) {
        s = programmDateiName();
        const QString gross = s.toUpper();
        const auto pruefen = [&](const auto& tabelle) {
            for (const Alias& a : tabelle)
                if (a.datei && gross == QLatin1String(a.datei))
                    s = QString::fromLatin1(a.abschnitt);
        };
        if (schreiben)
            pruefen(kAliasSchreiben);
        else
            pruefen(kAliasLesen);
    }
    s = s.toLower();
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

} // namespace Z

QString IniLesen(const QString& datei, const QString& abschnitt, const QString& schluessel,
                 const QString& vorgabe)
{
    const QString f = Z::iniDatei(datei);
    const QString s = Z::iniAbschnitt(abschnitt, false);
    const QString k = rt::Trim(schluessel);
    QString v = rt::RTrim(vorgabe);
    v.replace(QStringLiteral("\r\n"), QStringLiteral("**"));
    QString ergebnis = v;
    Z::mitMeldung(f, [&] { ergebnis = plat::profilLesen(s, k, v, f); });
    ergebnis.replace(QStringLiteral("**"), QStringLiteral("\r\n"));
    return ergebnis;
}

QString IniSchreiben(const QString& datei, const QString& abschnitt, const QString& schluessel,
                     const QString& wert)
{
    const QString f = Z::iniDatei(datei);
    const QString s = Z::iniAbschnitt(abschnitt, true);
    const QString k = rt::Trim(schluessel);
    if (Z::schluesselKaputt(k) || Z::abschnittKaputt(s)) {
        plat::MsgBox(QStringLiteral("Kein Schlüssel definiert beim Schreiben der Inidatei") + QLatin1Char('\r')
                         + QLatin1Char('|') + datei + QLatin1Char('|') + abschnitt + QLatin1Char('|')
                         + schluessel + QLatin1Char('|') + wert,
                     plat::vbOKOnly);
        return QString();
    }
    const QString v = Z::crlfKodieren(rt::RTrim(wert));
    if (!Z::mitMeldung(f, [&] { plat::profilSchreiben(s, k, v, f); }))
        return QString();
    return plat::alsAnsi(v).text;
}

QList<std::pair<QString, QString>> IniAbschnittLesen(const QString& datei, const QString& abschnitt)
{
    QList<std::pair<QString, QString>> werte;
    const QString f = Z::iniDatei(datei);
    Z::mitMeldung(f, [&] { werte = plat::profilAbschnittLesen(Z::iniAbschnitt(abschnitt, false), f); });
    for (auto& [schluessel, wert] : werte)
        wert.replace(QStringLiteral("**"), QStringLiteral("\r\n"));
    return werte;
}

QString IniLesenUndEintragen(const QString& datei, const QString& abschnitt, const QString& schluessel,
                             const QString& vorgabe)
{
    // A line break can't stand in a value read from a line: it marks "none".
    const QString fehlt = QStringLiteral("\n");
    const QString wert = IniLesen(datei, abschnitt, schluessel, fehlt);
    if (wert != fehlt)
        return wert;
    IniSchreiben(datei, abschnitt, schluessel, vorgabe);
    return vorgabe;
}

namespace {

// The pairs as they are written; false when a key or the section cannot be.
bool schreibbar(const QString& abschnitt, const QList<std::pair<QString, QString>>& werte, bool alle,
                QList<std::pair<QString, QString>>& gereinigt)
{
    if (Z::abschnittKaputt(abschnitt))
        return false;
    gereinigt.reserve(werte.size());
    for (const auto& [schluessel, wert] : werte) {
        const QString k = rt::Trim(schluessel);
        if (Z::schluesselKaputt(k)) {
            if (alle)
                return false;
            continue;
        }
        gereinigt.append({k, Z::crlfKodieren(rt::RTrim(wert))});
    }
    return true;
}

} // namespace

int IniSchreibenMehrere(const QString& datei, const QString& abschnitt,
                        const QList<std::pair<QString, QString>>& werte)
{
    const QString s = Z::iniAbschnitt(abschnitt, true);
    QList<std::pair<QString, QString>> gereinigt;
    if (!schreibbar(s, werte, false, gereinigt) || gereinigt.isEmpty())
        return 0;
    const QString f = Z::iniDatei(datei);
    return Z::mitMeldung(f, [&] { plat::profilSchreibenMehrere(s, gereinigt, f); }) ? int(gereinigt.size()) : 0;
}

bool IniBuchen(const QString& datei, const QString& abschnitt, const QList<std::pair<QString, QString>>& werte,
               const QString& text)
{
    const QString s = Z::iniAbschnitt(abschnitt, true);
    QList<std::pair<QString, QString>> gereinigt;
    if (!schreibbar(s, werte, true, gereinigt))
        return false;
    const QString f = Z::iniDatei(datei);
    return Z::mitMeldung(f, [&] { plat::profilSchreibenMehrere(s, gereinigt, f); }, text);
}

bool IniSchluesselMoeglich(const QString& schluessel)
{
    return !Z::schluesselKaputt(rt::Trim(schluessel));
}
