#include "platform/tasten.h"

#include "platform/error.h"
#include "platform/startwerte.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <signal.h>

#ifdef RZ_MIT_XDO
extern "C" {
#include <xdo.h>
}
#include <X11/Xlib.h>
#include <cstdlib>
#endif

namespace plat {

namespace {

// The named keys of the notation: the name (and its other spellings) and the
// key of the X keyboard it is.
struct Benannt {
    const char* name;
    const char* xName;
};
const Benannt BENANNTE[] = {
    {"BACKSPACE", "BackSpace"}, {"BREAK", "Break"},      {"CAPSLOCK", "Caps_Lock"},
    {"DELETE", "Delete"},       {"DOWN", "Down"},        {"END", "End"},
    {"ENTER", "Return"},        {"ESC", "Escape"},       {"HELP", "Help"},
    {"HOME", "Home"},           {"INSERT", "Insert"},    {"LEFT", "Left"},
    {"NUMLOCK", "Num_Lock"},    {"PGDN", "Next"},        {"PGUP", "Prior"},
    {"PRTSC", "Print"},         {"RIGHT", "Right"},      {"SCROLLLOCK", "Scroll_Lock"},
    {"TAB", "Tab"},             {"UP", "Up"},            {"ADD", "KP_Add"},
    {"SUBTRACT", "KP_Subtract"}, {"MULTIPLY", "KP_Multiply"}, {"DIVIDE", "KP_Divide"},
};
const std::pair<const char*, const char*> ANDERE_NAMEN[] = {
    {"BS", "BACKSPACE"}, {"BKSP", "BACKSPACE"}, {"DEL", "DELETE"}, {"INS", "INSERT"},
};

// The upper-case name of a key, "" when the notation knows no such key.
QString tastenName(const QString& name)
{
    const QString gross = name.toUpper();
    for (const auto& [anders, eigentlich] : ANDERE_NAMEN)
        if (gross == QLatin1String(anders))
            return QString::fromLatin1(eigentlich);
    for (const Benannt& b : BENANNTE)
        if (gross == QLatin1String(b.name))
            return gross;
    static const QRegularExpression funktion(QStringLiteral("^F([1-9]|1[0-6])$"));
    return funktion.match(gross).hasMatch() ? gross : QString();
}

const QString SONDERZEICHEN = QStringLiteral("+^%~()[]{}");

// A control character that no key of the notation stands for (CR, LF and
// TAB are keys there): ESC, backspace, the C1 range.
bool steuerzeichen(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\r' && u != u'\n' && u != u'\t') || (u >= 0x7f && u <= 0x9f);
}

// Reads the notation; every refusal goes through fehler(), which either
// throws or types the refused character as itself.
class Leser {
public:
    Leser(const QString& text, Lesart lesart) : m_text(text), m_streng(lesart == Lesart::Streng) {}

    QList<Taste> lesen()
    {
        while (m_pos < m_text.size())
            eintrag();
        if (m_mod.umschalt || m_mod.strg || m_mod.alt)
            verweigert(); // a modifier with no key after it
        return m_tasten;
    }

private:
    // One key, a group, or a modifier.
    void eintrag()
    {
        const QChar c = m_text[m_pos];
        if (c == u'+' || c == u'^' || c == u'%') {
            (c == u'+' ? m_mod.umschalt : c == u'^' ? m_mod.strg : m_mod.alt) = true;
            ++m_pos;
        } else if (c == u'(') {
            gruppe();
        } else if (c == u')' || c == u'}') {
            fehler();
        } else if (c == u'{') {
            klammer();
        } else if (c == u'~' || c == u'\r' || c == u'\n') {
            // A line break of a text (CR LF, or CR or LF alone) is one Enter.
            m_pos += c == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n' ? 2 : 1;
            tippen(benannt(QStringLiteral("ENTER")), 1);
        } else if (c == u'\t') {
            ++m_pos;
            tippen(benannt(QStringLiteral("TAB")), 1);
        } else {
            ++m_pos;
            tippen(zeichen(c), 1);
        }
    }

    // "(...)": the modifiers in front hold for every key inside.
    void gruppe()
    {
        // The group ends at the first ")" outside braces; groups do not nest.
        int ende = -1;
        for (int i = m_pos + 1; i < m_text.size();) {
            const QChar c = m_text[i];
            if (c == u'(')
                break;
            if (c == u')') {
                ende = i;
                break;
            }
            if (c == u'{') {
                const int zu = klammerEnde(i);
                if (zu < 0)
                    break;
                i = zu + 1;
            } else {
                ++i;
            }
        }
        if (ende < 0) {
            fehler();
            return;
        }
        const Taste halten = m_mod;
        m_mod = Taste{};
        const int start = m_tasten.size();
        m_gruppenEnde = ende;
        ++m_pos;
        while (m_pos < ende)
            eintrag();
        m_gruppenEnde = -1;
        if (m_mod.umschalt || m_mod.strg || m_mod.alt)
            verweigert();
        m_mod = Taste{};
        for (int i = start; i < m_tasten.size(); ++i) {
            m_tasten[i].umschalt |= halten.umschalt;
            m_tasten[i].strg |= halten.strg;
            m_tasten[i].alt |= halten.alt;
        }
        m_pos = ende + 1;
    }

    // "{name}", "{name count}", "{x}" for the character x.
    void klammer()
    {
        const int ende = klammerEnde(m_pos);
        if (ende < 0 || (m_gruppenEnde >= 0 && ende > m_gruppenEnde)) {
            fehler();
            return;
        }
        QString inhalt = m_text.mid(m_pos + 1, ende - m_pos - 1);
        int anzahl = 1;
        const int blank = inhalt.lastIndexOf(u' ');
        if (blank > 0 && blank < inhalt.size() - 1) {
            bool zahl = true;
            for (int i = blank + 1; i < inhalt.size(); ++i)
                zahl = zahl && inhalt[i].isDigit() && inhalt[i].unicode() < 128;
            // A count beyond four digits is no count a sequence means.
            if (zahl && inhalt.size() - blank - 1 <= 4) {
                anzahl = inhalt.mid(blank + 1).toInt();
                inhalt.truncate(blank);
            }
        }
        Taste t;
        if (inhalt == u"\t") {
            // The keys a TAB and a line break are, as anywhere in a text.
            t = benannt(QStringLiteral("TAB"));
        } else if (inhalt == u"\r" || inhalt == u"\n") {
            t = benannt(QStringLiteral("ENTER"));
        } else if (inhalt.size() == 1) {
            t = zeichen(inhalt[0]);
        } else {
            const QString name = tastenName(inhalt);
            if (name.isEmpty()) {
                fehler();
                return;
            }
            t = benannt(name);
        }
        m_pos = ende + 1;
        tippen(t, anzahl);
    }

    // The "}" that closes the brace at the position, -1 when none does:
    // "{}}" types a closing brace; any other brace ends at the next "}".
    int klammerEnde(int pos) const
    {
        if (pos + 2 < m_text.size() && m_text[pos + 1] == u'}' && m_text[pos + 2] == u'}')
            return pos + 2;
        const int ende = m_text.indexOf(u'}', pos + 1);
        return ende == pos + 1 ? -1 : ende;
    }

    static Taste benannt(const QString& name)
    {
        Taste t;
        t.name = name;
        return t;
    }
    static Taste zeichen(QChar c)
    {
        Taste t;
        t.zeichen = c;
        return t;
    }

    void tippen(Taste t, int anzahl)
    {
        t.umschalt = m_mod.umschalt;
        t.strg = m_mod.strg;
        t.alt = m_mod.alt;
        m_mod = Taste{};
        for (int i = 0; i < anzahl; ++i)
            m_tasten << t;
    }

    // The character at the position breaks the notation.
    void fehler()
    {
        if (m_streng)
            throw RtError(5, QStringLiteral("tastenSenden"));
        tippen(zeichen(m_text[m_pos]), 1);
        ++m_pos;
    }
    void verweigert()
    {
        if (m_streng)
            throw RtError(5, QStringLiteral("tastenSenden"));
        m_mod = Taste{};
    }

    const QString& m_text;
    const bool m_streng;
    int m_pos = 0;
    int m_gruppenEnde = -1;
    Taste m_mod;
    QList<Taste> m_tasten;
};

#ifdef RZ_MIT_XDO
// The first visible window that the search names, 0 for none.
Window erstesSichtbares(xdo_t* x, xdo_search_t suche)
{
    suche.searchmask |= SEARCH_ONLYVISIBLE;
    suche.only_visible = 1;
    suche.max_depth = -1;
    suche.require = xdo_search_t::SEARCH_ALL;
    Window* fenster = nullptr;
    unsigned int anzahl = 0;
    xdo_search_windows(x, &suche, &fenster, &anzahl);
    const Window erstes = anzahl > 0 ? fenster[0] : 0;
    std::free(fenster);
    return erstes;
}

// The keys through XTest on the X display named by DISPLAY.
class XTestDienst final : public TastenDienst {
public:
    ~XTestDienst() override
    {
        if (m_xdo)
            xdo_free(m_xdo);
    }

    bool senden(const QList<Taste>& tasten, quint64 ziel) override
    {
        xdo_t* x = verbindung();
        if (!x)
            return false;
        if (ziel && !nachVorne(x, Window(ziel)))
            return false;
        constexpr useconds_t pause = 12000;
        for (const Taste& t : tasten) {
            // Each key only while the target is in front: a user who went
            // to another window gets none of the rest there.
            if (ziel && aktiv(x) != Window(ziel))
                return false;
            QStringList teile;
            if (t.strg)
                teile << QStringLiteral("ctrl");
            if (t.alt)
                teile << QStringLiteral("alt");
            if (t.umschalt)
                teile << QStringLiteral("shift");
            if (t.name.isEmpty() && teile.isEmpty() && !steuerzeichen(t.zeichen)) {
                // Plain characters: typed by their symbol, whatever keyboard
                // layout the display has.
                xdo_enter_text_window(x, CURRENTWINDOW, QString(t.zeichen).toUtf8().constData(), pause);
                continue;
            }
            teile << (t.name.isEmpty() ? symbolName(t.zeichen) : xName(t.name));
            xdo_send_keysequence_window(x, CURRENTWINDOW, teile.join(u'+').toUtf8().constData(), pause);
        }
        // The keys have reached the server when it answered.
        XSync(x->xdpy, False);
        return true;
    }

    bool aktivieren(const QString& titel) override
    {
        xdo_t* x = verbindung();
        if (!x)
            return false;
        const QByteArray muster = (QLatin1Char('^') + QRegularExpression::escape(titel)).toUtf8();
        xdo_search_t suche{};
        suche.winname = muster.constData();
        suche.searchmask = SEARCH_NAME;
        const Window fenster = erstesSichtbares(x, suche);
        return fenster != 0 && xdo_activate_window(x, fenster) == XDO_SUCCESS;
    }

    qint64 fensterVon(const QList<qint64>& prozesse) override
    {
        xdo_t* x = verbindung();
        if (!x)
            return -1;
        for (const qint64 prozess : prozesse) {
            xdo_search_t suche{};
            suche.pid = int(prozess);
            suche.searchmask = SEARCH_PID;
            const qint64 gefunden = qint64(erstesSichtbares(x, suche));
            if (gefunden)
                return gefunden;
        }
        return 0;
    }

private:
    static Window aktiv(xdo_t* x)
    {
        Window w = 0;
        return xdo_get_active_window(x, &w) == XDO_SUCCESS ? w : 0;
    }

    // Brings the window to the front and waits (a few seconds at most)
    // until the window manager has made it the active one.
    static bool nachVorne(xdo_t* x, Window ziel)
    {
        if (aktiv(x) == ziel)
            return true;
        if (xdo_activate_window(x, ziel) != XDO_SUCCESS)
            return false;
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 5000) {
            if (aktiv(x) == ziel)
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    xdo_t* verbindung()
    {
        if (!m_versucht) {
            m_versucht = true;
            if (!qEnvironmentVariableIsEmpty("DISPLAY"))
                m_xdo = xdo_new(nullptr);
        }
        return m_xdo;
    }

    static QString xName(const QString& name)
    {
        for (const Benannt& b : BENANNTE)
            if (name == QLatin1String(b.name))
                return QString::fromLatin1(b.xName);
        return name; // F1 to F16 are spelled alike
    }

    // The X name of a character's key symbol: Latin-1 symbols are their
    // code, all others the code with the Unicode flag.
    static QString symbolName(QChar c)
    {
        // A control character of a text (ESC, backspace) is typed as the
        // character it is, by its Unicode symbol, never as the key that
        // the keyboard has for it.
        if (steuerzeichen(c))
            return QStringLiteral("U%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        const KeySym sym = c.unicode() < 0x100 ? KeySym(c.unicode()) : KeySym(0x01000000 + c.unicode());
        const char* name = XKeysymToString(sym);
        return name ? QString::fromLatin1(name) : QString(c);
    }

    xdo_t* m_xdo = nullptr;
    bool m_versucht = false;
};
#else
// Built without XTest: no key can be sent.
class XTestDienst final : public TastenDienst {
public:
    bool senden(const QList<Taste>&, quint64) override { return false; }
    bool aktivieren(const QString&) override { return false; }
    qint64 fensterVon(const QList<qint64>&) override { return -1; }
};
#endif

constexpr int kWartezeit = 30000;
int g_wartezeit = kWartezeit;
[[maybe_unused]] const bool g_startwerte = startwerteAnmelden([] { g_wartezeit = kWartezeit; });

// The process and those it started, as far as they run: a program may be
// started through a script or a loader whose child shows the window.
QList<qint64> prozessFamilie(const QList<qint64>& bekannt)
{
    QList<qint64> familie;
    for (const qint64 p : bekannt)
        if (p > 0 && ::kill(pid_t(p), 0) == 0)
            familie << p;
    if (familie.isEmpty())
        return familie;
    // The parent of every process, from its stat line: "pid (name) state ppid".
    QHash<qint64, qint64> eltern;
    for (const QFileInfo& f : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool zahl = false;
        const qint64 pid = f.fileName().toLongLong(&zahl);
        if (!zahl)
            continue;
        QFile stat(f.filePath() + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray zeile = stat.readAll();
        const qsizetype nachName = zeile.lastIndexOf(')');
        if (nachName < 0)
            continue;
        const QList<QByteArray> teile = zeile.mid(nachName + 2).split(' ');
        if (teile.size() > 1)
            eltern.insert(pid, teile[1].toLongLong());
    }
    for (qsizetype i = 0; i < familie.size(); ++i)
        for (auto it = eltern.cbegin(); it != eltern.cend(); ++it)
            if (it.value() == familie[i] && !familie.contains(it.key()))
                familie << it.key();
    return familie;
}

TastenDienst* g_dienst = nullptr;

TastenDienst& dienst()
{
    static XTestDienst echt;
    return g_dienst ? *g_dienst : echt;
}

} // namespace

QList<Taste> tastenLesen(const QString& text, Lesart lesart)
{
    return Leser(text, lesart).lesen();
}

QString tastenSchutz(const QString& text)
{
    QString aus;
    aus.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (SONDERZEICHEN.contains(c))
            aus += QLatin1Char('{') + c + QLatin1Char('}');
        else
            aus += c;
    }
    return aus;
}

QString tastenText(const QList<Taste>& tasten)
{
    QString aus;
    for (const Taste& t : tasten) {
        if (t.umschalt)
            aus += QLatin1Char('+');
        if (t.strg)
            aus += QLatin1Char('^');
        if (t.alt)
            aus += QLatin1Char('%');
        aus += t.name.isEmpty() ? tastenSchutz(QString(t.zeichen)) : QLatin1Char('{') + t.name + QLatin1Char('}');
    }
    return aus;
}

void tastenSenden(const QString& text, Lesart lesart)
{
    const QList<Taste> tasten = tastenLesen(text, lesart);
    if (tasten.isEmpty())
        return;
    if (!dienst().senden(tasten))
        throw RtError(5, QStringLiteral("tastenSenden"));
    // Keys that went to one of our own windows are handled before the
    // caller goes on.
    QCoreApplication::processEvents();
}

void tastenSendenAn(quint64 fenster, const QString& programm, const QString& text, Lesart lesart)
{
    const QList<Taste> tasten = tastenLesen(text, lesart);
    if (tasten.isEmpty())
        return;
    if (!fenster || !dienst().senden(tasten, fenster))
        throw RtError(5, QStringLiteral("tastenSendenAn"),
                      QStringLiteral("Das Fenster von »") + programm
                          + QStringLiteral("« ist nicht im Vordergrund; die Tasten wurden nicht (alle) gesendet"));
    QCoreApplication::processEvents();
}

quint64 fensterAbwarten(qint64 prozess, const QString& programm)
{
    if (prozess <= 0)
        throw RtError(5, QStringLiteral("fensterAbwarten"),
                      QStringLiteral("»") + programm + QStringLiteral("« wurde nicht gestartet; es wurden keine Tasten gesendet"));
    QList<qint64> familie{prozess};
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        familie = prozessFamilie(familie);
        const qint64 fenster = dienst().fensterVon(familie.isEmpty() ? QList<qint64>{prozess} : familie);
        if (fenster > 0)
            return quint64(fenster);
        if (fenster < 0)
            throw RtError(5, QStringLiteral("fensterAbwarten"),
                          QStringLiteral("Ohne Bildschirm (X11) können keine Tasten an »") + programm
                              + QStringLiteral("« gesendet werden; es wurde nichts gesendet"));
        if (familie.isEmpty())
            throw RtError(5, QStringLiteral("fensterAbwarten"),
                          QStringLiteral("»") + programm
                              + QStringLiteral("« hat sich beendet, ohne ein Fenster zu zeigen; es wurden keine "
                                               "Tasten gesendet"));
        if (uhr.elapsed() >= g_wartezeit)
            throw RtError(5, QStringLiteral("fensterAbwarten"),
                          QStringLiteral("Das Fenster von »") + programm + QStringLiteral("« ist nach %1 Sekunden nicht "
                                                                                          "erschienen; es wurden keine "
                                                                                          "Tasten gesendet")
                              .arg(QLocale().toString(g_wartezeit / 1000.0, 'g', 3)));
        // This program's windows stay alive meanwhile.
        QEventLoop schleife;
        QTimer::singleShot(100, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
}

void setFensterWartezeit(int ms)
{
    g_wartezeit = ms;
}

int fensterWartezeit()
{
    return g_wartezeit;
}

void fensterAktivieren(const QString& titel)
{
    if (!dienst().aktivieren(titel))
        throw RtError(5, QStringLiteral("fensterAktivieren"));
}

void setTastenDienst(TastenDienst* d)
{
    g_dienst = d;
}

} // namespace plat
