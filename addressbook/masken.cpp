/*
 * Builds printable text from addresses. MaskeFuellen finds a ".msk" file, reads it through
 * maskeLesen as CR LF lines, and replaces placeholders with the fields of a record line and with
 * today's date and time. AnschriftBilden builds the postal address block, either from field values
 * or from the main window's editors. AusdruckVermerk prints the footer line on the current printer
 * page. Each step runs inside Z::Ueberspringen, so a failing step leaves the text as the earlier
 * steps made it.
 */
#include "addressbook/masken.h"

#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/statistik.h"
#include "common/text.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/dateien/dateien.h"
#include "platform/printer.h"
#include "platform/runtime.h"

#include <QRegularExpression>

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The mask text: every line of the file followed by CR LF.
QString maskeLesen(const QString& datei)
{
    // The pattern tries "\r\n" first, so a CR LF pair counts as one break, not two with an empty
    // line between them.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    const QString inhalt = plat::fromAnsi(plat::dateiLesen(plat::findeDatei(datei)));
    // An empty file returns "" here; otherwise the join below would produce a lone CR LF.
    if (inhalt.isEmpty())
        return QString();
    QStringList zeilen = inhalt.split(umbruch);
    // The line break after the last line ends that line; it starts none.
    if (zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen.join(kCRLF) + kCRLF;
}

} // namespace

QString MaskeLesen(const QString& datei)
{
    return maskeLesen(datei);
}

QString MaskeFuellen(const QString& maske, const QString& satz)
{
    QString name = maske;
    // For example, "Brief.MSK" lowercases to end in ".msk" and is kept as it is, while "Brief"
    // becomes "Brief.msk".
    if (name.right(4).toLower() != QLatin1String(".msk"))
        name += QStringLiteral(".msk");
    QString datei;
    if (DateiVorhanden(name)) {
        datei = name;
    } else {
        // ProgrammOrdner takes precedence, and AppPfad is used only when it is empty.
        const QString ordner = ProgrammOrdner.isEmpty() ? AppPfad() : ProgrammOrdner;
        name = ordner + QLatin1Char('\\') + name;
        if (!DateiVorhanden(name))
            return QString();
        datei = name;
    }

    QString text;
    // If reading throws, text stays "", nothing is replaced, and the result is "".
    Z::Ueberspringen([&] { text = maskeLesen(datei); });

    const AdressFelder felder = SatzFelder(satz);
    const QStringList& namen = FeldBezeichnungen();
    for (int i = 0; i < AnzahlFelder; ++i)
        Z::Ueberspringen([&] {
            text = Ersetzen(text, QLatin1Char('{') + namen[i] + QLatin1Char('}'), felder[i]);
        });
    Z::Ueberspringen([&] {
        text = Ersetzen(text, QStringLiteral("{@Datum}"), plat::heute().toString(QStringLiteral("dd.MM.yyyy")));
    });
    Z::Ueberspringen([&] {
        text = Ersetzen(text, QStringLiteral("{@Uhrzeit}"), plat::jetzt().time().toString(QStringLiteral("hh:mm")));
    });

    // Trailing line breaks are cut first, then Trim removes blanks at both ends; for example,
    // "Text \r\n" becomes "Text".
    qsizetype ende = text.size();
    while (ende > 0 && (text[ende - 1] == QLatin1Char('\r') || text[ende - 1] == QLatin1Char('\n')))
        --ende;
    text.truncate(ende);
    return rt::Trim(text);
}

QString AnschriftBilden(const AdressFelder& felder, int leerzeile)
{
    // Trimming each field means a field of only blanks counts as empty and adds no line.
    const auto wert = [&](int i) { return rt::Trim(felder[i]); };
    QString block;
    const auto zeileAnfuegen = [&](const QString& zeile) {
        if (!zeile.isEmpty())
            block += zeile + kCRLF;
    };

    // For example, field 2 "Anna" and field 1 "Berg" give "Anna Berg"; if both are empty, the trim
    // gives "" and no line is added.
    Z::Ueberspringen([&] { zeileAnfuegen(rt::Trim(wert(2) + QLatin1Char(' ') + wert(1))); });
    Z::Ueberspringen([&] {
        const QString zusatz = wert(10);
        if (zusatz.isEmpty())
            return;
        // This step runs after the name line, so 1 puts Zusatz directly below it, and 2 puts it
        // above everything built so far.
        const double wo = rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("ZusatzZurAnschrift"),
                                           QStringLiteral("0")));
        if (wo == 1)
            zeileAnfuegen(zusatz);
        else if (wo == 2)
            block = zusatz + kCRLF + block;
    });
    Z::Ueberspringen([&] { zeileAnfuegen(wert(3)); });
    Z::Ueberspringen([&] {
        const QString ort = rt::Trim(wert(4) + QLatin1Char(' ') + wert(5));
        if (ort.isEmpty())
            return;
        // The empty line is added only when a town line follows it.
        if (leerzeile != 0)
            block += kCRLF;
        block += ort + kCRLF;
    });
    Z::Ueberspringen([&] { zeileAnfuegen(wert(6)); });
    return block;
}

QString AnschriftBilden(const KartenFenster& hauptfenster, int leerzeile)
{
    AdressFelder felder;
    // Only the fields the block uses are read from the editors.
    for (int i : {1, 2, 3, 4, 5, 6, 10})
        Z::Ueberspringen([&] { felder[i] = hauptfenster.FeldText(i); });
    return AnschriftBilden(felder, leerzeile);
}

void AusdruckVermerk(double x)
{
    plat::Drucker& d = plat::drucker();
    Z::Ueberspringen([&] {
        d.setFontName(QStringLiteral("Arial"));
        d.setFontSize(6);
        d.setFontBold(false);
        d.setFontItalic(true);
    });
    const QString text = QStringLiteral("Ruradizo ") + Version.left(4) + QStringLiteral(" · Ausdruck vom ")
                       + plat::heute().toString(QStringLiteral("dd.MM.yyyy"));
    Z::Ueberspringen([&] {
        // Y is placed after the font is set, so textHeight is measured in Arial 6.
        d.setCurrentY(d.scaleHeight() - 2.5 * d.textHeight(text));
        d.setCurrentX(x);
    });
    Z::Ueberspringen([&] { d.print(text, false); });
    Z::Ueberspringen([&] { d.setFontItalic(false); });
}
