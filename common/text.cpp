/*
 * Provides string helpers for replacing, transliterating, filtering and re-casing text,
 * German-style number and duration texts, phone-number grouping, and insertion into Qt editors.
 * Both public replace functions share one loop that differs only in case sensitivity.
 * TelefonFormatieren builds on Ersetzen and ZeichenFiltern. Single ANSI codes are turned into
 * characters through plat::fromAnsi, and the only state is tables built once on first use.
 */
#include "common/text.h"

#include "platform/ansi.h"
#include "platform/eingabegrenze.h"
#include "platform/runtime.h"

#include <QLineEdit>
#include <array>
#include <cmath>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

QString ersetzen(const QString& inhalt, const QString& suche, const QString& ersatz, Qt::CaseSensitivity cs)
{
    if (inhalt.isEmpty() || suche.isEmpty())
        return inhalt;
    QString s = inhalt;
    qsizetype pos = 0;
    // The search resumes after the inserted text, so a replacement that contains the search text
    // ("a" to "aa") cannot loop forever. The empty-search guard above matters because an empty
    // search would match at every position.
    while ((pos = s.indexOf(suche, pos, cs)) >= 0) {
        s.replace(pos, suche.size(), ersatz);
        pos += ersatz.size();
    }
    return s;
}

QString zeichen(int ansiCode)
{
    return plat::fromAnsi(QByteArray(1, char(ansiCode)));
}

} // namespace

QString Ersetzen(const QString& inhalt, const QString& suche, const QString& ersatz)
{
    return ersetzen(inhalt, suche, ersatz, Qt::CaseInsensitive);
}

QString ErsetzenGenau(const QString& inhalt, const QString& suche, const QString& ersatz)
{
    return ersetzen(inhalt, suche, ersatz, Qt::CaseSensitive);
}

QString SonderzeichenUmschreiben(const QString& inhalt)
{
    struct Regel {
        const char16_t* zeichen;
        const char* ersatz;
    };
    static const Regel regeln[] = {
        {u"ˆ°", "'"}, {u"¦", "!"}, {u"©", "(c)"}, {u"«»", "\""}, {u"®", "(R)"}, {u"±", "+-"},
        {u"µ", "Mikro"}, {u"·", "."}, {u"¼", "1/4"}, {u"½", "1/2"}, {u"¾", "3/4"}, {u"¿", "?"},
        {u"ÀÁÂÃÅ", "A"}, {u"ÄÆ", "Ae"}, {u"Ç", "C"}, {u"ÈÉÊË", "E"}, {u"ÌÍÎÏ", "I"}, {u"Ð", "D"},
        {u"Ñ", "N"}, {u"ÒÓÔÕ", "O"}, {u"Ö", "Oe"}, {u"×", "*"}, {u"Ø", "0"}, {u"ÙÚÛ", "U"},
        {u"Ü", "Ue"}, {u"Ý", "Y"}, {u"Þ", "Th"}, {u"ß", "ss"}, {u"àáâãå", "a"}, {u"äæ", "ae"},
        {u"ç", "c"}, {u"èéêë", "e"}, {u"ìíîï", "i"}, {u"ð", "o"}, {u"ñ", "n"}, {u"òóôõ", "o"},
        {u"ö", "oe"}, {u"÷", "/"}, {u"ø", "0"}, {u"ùúû", "u"}, {u"ü", "ue"}, {u"ý", "y"},
        {u"þ", "b"}, {u"ÿ", "y"},
    };
    QString s;
    s.reserve(inhalt.size());
    // Each character takes the replacement of the first rule whose set contains it, or else stays
    // as it is. A replacement can be several characters long, so the reserved size is only a lower
    // bound.
    for (QChar c : inhalt) {
        const char* ersatz = nullptr;
        for (const Regel& r : regeln)
            if (QStringView(r.zeichen).contains(c)) {
                ersatz = r.ersatz;
                break;
            }
        if (ersatz)
            s += QLatin1String(ersatz);
        else
            s += c;
    }
    return s;
}

QString ZeichenFiltern(const QString& inhalt, const QString& erlaubt)
{
    QString s;
    for (QChar c : inhalt)
        if (erlaubt.contains(c))
            s += c;
    return s;
}

QString DosUmlauteWandeln(const QString& inhalt)
{
    // The DOS codes of ä ö ü ß Ä Ö Ü, read as Windows text, and the letters
    // they stand for; one pass, and no copy of a text that has none.
    static const std::array<std::pair<char16_t, char16_t>, 7> tabelle = [] {
        const std::pair<int, char16_t> codes[] = {
            {132, u'ä'}, {148, u'ö'}, {129, u'ü'}, {225, u'ß'}, {142, u'Ä'}, {153, u'Ö'}, {154, u'Ü'},
        };
        std::array<std::pair<char16_t, char16_t>, 7> t{};
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = {zeichen(codes[i].first).at(0).unicode(), codes[i].second};
        return t;
    }();
    const auto buchstabe = [](char16_t c) -> char16_t {
        for (const auto& [code, b] : tabelle)
            if (c == code)
                return b;
        // A result of 0 means no match; none of the target letters is 0, so the caller tests the
        // result as a bool.
        return 0;
    };
    QString s = inhalt;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The code reads from inhalt and writes only into s, so s detaches from the shared text
        // only when a letter is actually replaced.
        const char16_t c = inhalt[i].unicode();
        // Every DOS code lies at or above 0x81 read as Windows text.
        if (c < 0x81)
            continue;
        if (const char16_t b = buchstabe(c))
            s[i] = QChar(b);
    }
    return s;
}

QString NamensSchreibweise(const QString& inhalt)
{
    const qsizetype L = inhalt.size();
    if (L < 2)
        return inhalt.toUpper();
    static const QString trenner = QStringLiteral(" .,;!?°-_()[]«»\\:@\"");
    QString s = inhalt;
    s[0] = inhalt[0].toUpper();
    for (qsizetype i = 1; i < L; ++i) {
        const QChar vor = inhalt[i - 1];
        // A character is upper-cased when the original character before it is a separator or a
        // control code. In "brief.txt" (L 9), the 't' at index 6 follows '.', but because 6 is L -
        // 3 it stays lower case: "Brief.txt".
        const bool gross = trenner.contains(vor) || vor.unicode() < 32;
        // A final "." and three characters (an extension) stay lower case.
        const bool endung = (i == L - 3) && vor == QLatin1Char('.');
        s[i] = gross && !endung ? inhalt[i].toUpper() : inhalt[i].toLower();
    }
    return s;
}

double ZahlMitKomma(const QString& text)
{
    return rt::ValOderNull(rt::Trim(text).replace(QLatin1Char(','), QLatin1Char('.')));
}

QString ZahlKurz(double zahl)
{
    const double x = std::fabs(zahl);
    static const char* einheiten[] = {"k", "M", "G", "T", "P", "E"};
    if (x >= 1000.0) {
        double teiler = 1000.0;
        int stufe = 0;
        // The steps are powers of 1000, capped at the sixth unit. For example, 2500000 passes one
        // step, so teiler is 1000000 and the text is 2.5 with "M".
        while (stufe < 5 && x >= teiler * 1000.0) {
            teiler *= 1000.0;
            ++stufe;
        }
        return rt::Format(x / teiler, QStringLiteral("0.0")) + QLatin1Char(' ') + QLatin1String(einheiten[stufe]);
    }
    // Smaller numbers get more decimals: 0.05 uses "0.000", 5 uses "0.0" and 500 uses "0". The
    // trailing space lines up with the space before a unit above.
    const char* muster = x < 0.1 ? "0.000" : x < 1 ? "0.00" : x < 10 ? "0.0" : "0";
    return rt::Format(x, QLatin1String(muster)) + QLatin1Char(' ');
}

QString DauerText(double sekunden)
{
    const double n = rt::rundenGerade(std::fabs(sekunden));
    // 31557600 seconds are 365.25 days of 86400 seconds. Days start at 129600 seconds and minutes
    // at 61, so 100000 seconds read as 27.8 hours, and 60 seconds stay "60 Sekunden".
    if (n >= 31557600)
        return rt::Format(n / 31557600, QStringLiteral("#.0")) + QStringLiteral(" Jahre");
    if (n >= 129600)
        return rt::Format(n / 86400, QStringLiteral("#.0")) + QStringLiteral(" Tage");
    if (n >= 3600)
        return rt::Format(n / 3600, QStringLiteral("#.0")) + QStringLiteral(" Stunden");
    if (n >= 61)
        return rt::Format(n / 60, QStringLiteral("#.0")) + QStringLiteral(" Minuten");
    if (n == 1)
        return QStringLiteral("1 Sekunde");
    return rt::Format(n, QStringLiteral("0")) + QStringLiteral(" Sekunden");
}

QString TelefonFormatieren(const QString& nummer)
{
    QString s = Ersetzen(Ersetzen(nummer, QStringLiteral("-"), QStringLiteral("/")), QStringLiteral("."),
                         QStringLiteral("/"));
    // Only the first separator splits the area code from the number; later separators are dropped
    // with the other non-digits. Without a separator, the whole text is the number and no area
    // part is written.
    const qsizetype strich = s.indexOf(QLatin1Char('/'));
    const QString ziffern = QStringLiteral("0123456789");
    const QString vorwahl = ZeichenFiltern(strich < 0 ? QString() : s.left(strich), ziffern);
    const QString rufnummer = ZeichenFiltern(strich < 0 ? s : s.mid(strich + 1), ziffern);
    const auto gruppieren = [](const QString& z) {
        QString out;
        int anzahl = 0;
        for (qsizetype i = z.size() - 1; i >= 0; --i) {
            out.prepend(z[i]);
            // Pairs are counted from the right, and no space goes in before index 2, so an odd
            // leading digit joins the first pair: "1234567" gives "123 45 67", and "040" stays
            // "040".
            if (++anzahl % 2 == 0 && i >= 2)
                out.prepend(QLatin1Char(' '));
        }
        return out;
    };
    const QString v = gruppieren(vorwahl);
    return v.isEmpty() ? gruppieren(rufnummer) : v + QStringLiteral(" / ") + gruppieren(rufnummer);
}

void TextEinfuegen(QWidget* ziel, const QString& einfuegung)
{
    // What is inserted for the user obeys the editor's limit as typing does.
    if (auto* zeile = qobject_cast<QLineEdit*>(ziel)) {
        // The replaced range is the selection, or an empty range at the caret when nothing is
        // selected.
        const int start = zeile->hasSelectedText() ? zeile->selectionStart() : zeile->cursorPosition();
        const int laenge = zeile->hasSelectedText() ? int(zeile->selectedText().size()) : 0;
        QString t = zeile->text();
        const QString passt = plat::passendeEinfuegung(t, start, laenge, einfuegung, plat::maxLength(zeile));
        t.replace(start, laenge, passt);
        zeile->setText(t);
        zeile->setCursorPosition(start + int(passt.size()));
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(ziel)) {
        QTextCursor c = pt->textCursor();
        // Only a plat::MehrzeilenFeld carries a length limit; other plain-text editors insert
        // without one.
        const auto* feld = qobject_cast<plat::MehrzeilenFeld*>(pt);
        const int start = c.selectionStart();
        c.insertText(plat::passendeEinfuegung(plat::mehrzeilig(pt->document()->toRawText()), start, c.selectionEnd() - start, einfuegung,
                                              feld ? feld->maxLength() : plat::KeineGrenze));
        pt->setTextCursor(c);
    } else if (auto* te = qobject_cast<QTextEdit*>(ziel)) {
        // A rich-text editor takes the text with no limit. Any other widget gets no text, only the
        // focus.
        QTextCursor c = te->textCursor();
        c.insertText(einfuegung);
        te->setTextCursor(c);
    }
    if (ziel)
        ziel->setFocus();
}
