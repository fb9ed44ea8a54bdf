/*
 * Converts between the settings files' colour numbers and QColor, and applies them to widgets'
 * palettes. farbeVon decodes a number against a palette. setzen writes one colour into every text
 * role or every background role and remembers a system colour number as a widget property. lesen
 * reads the colour back through the single role that the widget's kind uses, and prefers the
 * remembered number while it still matches. A system colour is copied from QApplication::palette()
 * at the moment of setting.
 */
#include "platform/farben.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace plat {

namespace {

// This equals INT_MIN, and a system colour's index is its number minus this value. For example,
// 0x80000008 gives index 8, window text.
constexpr std::int32_t kSystemBasis = std::int32_t(0x80000000u);

struct SystemFarbe {
    QPalette::ColorGroup gruppe;
    QPalette::ColorRole rolle;
};

// The system colour indices of the old desktop, by what they coloured.
constexpr SystemFarbe kSystemFarben[] = {
    {QPalette::Active, QPalette::Button},          // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active title bar
    {QPalette::Inactive, QPalette::Highlight},     // 3 inactive title bar
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window background
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 title bar text
    {QPalette::Active, QPalette::Window},          // 10 active border
    {QPalette::Inactive, QPalette::Window},        // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Mid},             // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive title text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tool tip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tool tip background
};
constexpr int kAnzahlSystemFarben = int(sizeof kSystemFarben / sizeof kSystemFarben[0]);

// Property names under which setzen remembers a system colour number, one for the text and one for
// the background, so the two are kept apart.
const char* const kTextNummer = "rzTextFarbNummer";
const char* const kHintergrundNummer = "rzHintergrundFarbNummer";

QColor farbeVon(std::int32_t nummer, const QPalette& palette)
{
    // Non-negative numbers are 0x00BBGGRR, so 0x00FF8000 gives red 0, green 128, blue 255. Any bit
    // set above the low 24 gives an invalid colour.
    if (nummer >= 0) {
        if (nummer > 0xFFFFFF)
            return QColor();
        return QColor(nummer & 0xFF, (nummer >> 8) & 0xFF, (nummer >> 16) & 0xFF);
    }
    // A negative number outside the table, such as -1, gives an invalid colour before it can be
    // used as an index, so the array access below stays in range.
    if (!istSystemFarbe(nummer))
        return QColor();
    const SystemFarbe& f = kSystemFarben[nummer - kSystemBasis];
    return palette.color(f.gruppe, f.rolle);
}

// The roles that carry a text colour or a background, whatever kind of control.
const QPalette::ColorRole kTextRollen[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};
const QPalette::ColorRole kHintergrundRollen[] = {QPalette::Base, QPalette::Window, QPalette::Button};

// Sets the same colour on all the given roles, so it shows whatever kind of control the widget is.
// Only the Active and Inactive groups change; the Disabled group keeps its colour.
template <std::size_t N>
bool setzen(QWidget* w, std::int32_t nummer, const QPalette::ColorRole (&rollen)[N], const char* merker)
{
    const QColor farbe = farbeVon(nummer, QApplication::palette());
    if (!farbe.isValid())
        return false;
    QPalette p = w->palette();
    for (QPalette::ColorRole r : rollen) {
        p.setColor(QPalette::Active, r, farbe);
        p.setColor(QPalette::Inactive, r, farbe);
    }
    w->setPalette(p);
    // A plain RGB number clears the remembered one, so an earlier system number is not read back
    // for a colour set later.
    w->setProperty(merker, istSystemFarbe(nummer) ? QVariant(nummer) : QVariant());
    return true;
}

std::int32_t lesen(const QWidget* w, QPalette::ColorRole rolle, const char* merker)
{
    const QColor farbe = w->palette().color(QPalette::Active, rolle);
    const QVariant gemerkt = w->property(merker);
    // The remembered system number is returned only while its current palette colour equals the
    // widget's colour. Once either has changed, the RGB number of the shown colour is returned
    // instead.
    if (gemerkt.isValid()) {
        const std::int32_t nummer = gemerkt.toInt();
        if (farbeVon(nummer, QApplication::palette()) == farbe)
            return nummer;
    }
    return nummerAusFarbe(farbe);
}

enum class Art { Editor, Knopf, Sonst };

Art artVon(const QWidget* w)
{
    // Scroll areas and combo boxes count as editors here too, so their colours are read back
    // through Text and Base.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
        || qobject_cast<const QComboBox*>(w))
        return Art::Editor;
    if (qobject_cast<const QAbstractButton*>(w))
        return Art::Knopf;
    return Art::Sonst;
}

// Editors draw their text on Base in Text, buttons in ButtonText, labels and
// the rest in WindowText on Window.
QPalette::ColorRole textRolle(const QWidget* w)
{
    switch (artVon(w)) {
    case Art::Editor: return QPalette::Text;
    case Art::Knopf: return QPalette::ButtonText;
    default: return QPalette::WindowText;
    }
}

QPalette::ColorRole hintergrundRolle(const QWidget* w)
{
    switch (artVon(w)) {
    case Art::Editor: return QPalette::Base;
    case Art::Knopf: return QPalette::Button;
    default: return QPalette::Window;
    }
}

} // namespace

bool istSystemFarbe(std::int32_t nummer)
{
    // nummer < 0 is tested first, because for a non-negative number the subtraction of INT_MIN
    // would overflow.
    return nummer < 0 && nummer - kSystemBasis >= 0 && nummer - kSystemBasis < kAnzahlSystemFarben;
}

QColor farbeAusNummer(std::int32_t nummer)
{
    return farbeVon(nummer, QApplication::palette());
}

std::int32_t nummerAusFarbe(const QColor& farbe)
{
    const QColor c = farbe.toRgb();
    // toRgb converts colours held in other specs first, and alpha is dropped. For example,
    // QColor(255,128,0) gives 0x0080FF.
    return std::int32_t(c.red() | (c.green() << 8) | (c.blue() << 16));
}

bool textFarbeSetzen(QWidget* w, std::int32_t nummer)
{
    return setzen(w, nummer, kTextRollen, kTextNummer);
}

std::int32_t textFarbe(const QWidget* w)
{
    return lesen(w, textRolle(w), kTextNummer);
}

bool hintergrundFarbeSetzen(QWidget* w, std::int32_t nummer)
{
    return setzen(w, nummer, kHintergrundRollen, kHintergrundNummer);
}

std::int32_t hintergrundFarbe(const QWidget* w)
{
    return lesen(w, hintergrundRolle(w), kHintergrundNummer);
}

} // namespace plat
