/*
 * Converts between a font with its text colour and the six-part font text, through SchriftText.
 * lesen parses a text into optional parts, von takes the parts from a QFont, text writes them back
 * out, and aufSchrift puts the parts that are set into a font. SchriftSetzen combines lesen with
 * SchriftAuswahl to apply only the chosen parts to a widget, and SchriftLesen goes the other way.
 */
#include "common/schrift.h"

#include "common/fehler.h"
#include "platform/farben.h"
#include "platform/runtime.h"

#include <QFont>
#include <QFontInfo>
#include <QWidget>

#include <cmath>

namespace {

// Sizes beyond this are no font a window can show.
constexpr double kGroessteSchrift = 2160;

// A part that is a number as a whole ("-1", "0", "1", "255"); "True" and
// "False" count as -1 and 0.
std::optional<double> zahlTeil(const QString& teil)
{
    if (teil.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return -1;
    if (teil.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    bool ok = false;
    const double wert = teil.toDouble(&ok);
    // Text that is no number, or that gives infinity or NaN, yields no value.
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

std::optional<bool> schalterTeil(const QString& teil)
{
    const auto z = zahlTeil(teil);
    if (!z)
        return std::nullopt;
    // Any non-zero number counts as on: "1", "-1" and "255" all read as true.
    return *z != 0;
}

QString schalterText(const std::optional<bool>& b)
{
    return b ? (*b ? QStringLiteral("-1") : QStringLiteral("0")) : QString();
}

} // namespace

SchriftText SchriftText::lesen(const QString& text)
{
    // Missing parts at the end read as empty ones.
    const QStringList teile = (text + QString(10, QLatin1Char(';'))).split(QLatin1Char(';'));
    const auto teil = [&](int i) { return rt::Trim(teile.value(i)); };
    SchriftText s;
    if (!teil(0).isEmpty())
        s.name = teil(0);
    if (!teil(1).isEmpty()) {
        // The leading number with "." as decimal mark: "9,75" is 9 points.
        const double g = rt::ValOderNull(teil(1));
        // A size of 0, below 0 or above kGroessteSchrift leaves the size empty.
        if (g > 0 && g <= kGroessteSchrift)
            s.groesse = g;
    }
    s.fett = schalterTeil(teil(2));
    s.kursiv = schalterTeil(teil(3));
    s.unterstrichen = schalterTeil(teil(4));
    // The range check keeps CLng from being handed a number outside 32 bits; such a colour stays
    // empty.
    if (const auto f = zahlTeil(teil(5)); f && *f >= -2147483648.0 && *f <= 2147483647.0)
        s.farbe = rt::CLng(*f);
    return s;
}

SchriftText SchriftText::von(const QFont& schrift, std::optional<std::int32_t> farbe)
{
    SchriftText s;
    s.name = schrift.family();
    // pointSizeF is -1 for a font sized in pixels, so the size is then taken from QFontInfo's
    // resolved font.
    const double g = schrift.pointSizeF() > 0 ? schrift.pointSizeF() : QFontInfo(schrift).pointSizeF();
    if (g > 0)
        s.groesse = g;
    s.fett = schrift.bold();
    s.kursiv = schrift.italic();
    s.unterstrichen = schrift.underline();
    s.farbe = farbe;
    return s;
}

// Example: Arial at 9.5 points, bold, not italic, not underlined and with no colour gives
// "Arial;9.5;-1;0;0;;".
QString SchriftText::text() const
{
    QString t;
    t += name.value_or(QString()) + QLatin1Char(';');
    // QString::number writes "." whatever the locale, and no trailing zeros.
    t += (groesse ? QString::number(*groesse, 'g', 15) : QString()) + QLatin1Char(';');
    t += schalterText(fett) + QLatin1Char(';');
    t += schalterText(kursiv) + QLatin1Char(';');
    t += schalterText(unterstrichen) + QLatin1Char(';');
    t += (farbe ? QString::number(*farbe) : QString()) + QLatin1Char(';');
    return t;
}

void SchriftText::aufSchrift(QFont& schrift) const
{
    if (name)
        schrift.setFamily(*name);
    if (groesse)
        schrift.setPointSizeF(*groesse);
    if (fett)
        schrift.setBold(*fett);
    if (kursiv)
        schrift.setItalic(*kursiv);
    if (unterstrichen)
        schrift.setUnderline(*unterstrichen);
}

SchriftAuswahl SchriftAuswahl::lesen(const QString& auswahl)
{
    // Example: "Farbe" lowers to "farbe" and selects only the colour; "Schrift" selects only the
    // font.
    const QString a = auswahl.toLower();
    if (a.isEmpty())
        return {true, true};
    const bool alle = a.contains(QLatin1String("alle"));
    return {alle || a.contains(QLatin1String("schr")) || a.contains(QLatin1String("print")),
            alle || a.contains(QLatin1String("farb"))};
}

QString SchriftLesen(const QWidget* steuerelement)
{
    return SchriftText::von(steuerelement->font(), plat::textFarbe(steuerelement)).text();
}

void SchriftSetzen(QWidget* steuerelement, const QString& schriftText, const QString& auswahl)
{
    const SchriftText s = SchriftText::lesen(schriftText);
    const SchriftAuswahl a = SchriftAuswahl::lesen(auswahl);
    if (a.schrift) {
        // The widget's current font is copied and changed, so parts the text leaves empty keep
        // their present values.
        QFont f = steuerelement->font();
        s.aufSchrift(f);
        steuerelement->setFont(f);
    }
    // A number that is no colour leaves the colour as it is.
    if (a.farbe && s.farbe)
        plat::textFarbeSetzen(steuerelement, *s.farbe);
}
