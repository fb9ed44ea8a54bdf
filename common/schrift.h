#pragma once
// Fonts and text colours as one line of text, the font text:
// name;size;bold;italic;underline;colour;  for example  Arial;10;-1;0;0;0;
// The size is written with "." as decimal mark, the styles as -1 or 0, the
// colour as a colour number (negative for system colours).
#include <QString>
#include <cstdint>
#include <optional>

class QFont;
class QWidget;

// A font text taken apart. A part that is missing or cannot be read is
// empty, and an empty part changes nothing when the text is applied.
struct SchriftText {
    std::optional<QString> name;
    std::optional<double> groesse;
    std::optional<bool> fett;
    std::optional<bool> kursiv;
    std::optional<bool> unterstrichen;
    std::optional<std::int32_t> farbe;

    static SchriftText lesen(const QString& text);
    static SchriftText von(const QFont& schrift, std::optional<std::int32_t> farbe);
    // Six parts, each followed by ";"; an empty part keeps its place.
    QString text() const;
    // Puts the font parts (name, size, styles) into the font.
    void aufSchrift(QFont& schrift) const;
};

// Which parts a selector applies: empty or "alle" both, "schr" and "print"
// the font, "farb" the colour (compared in lower case, by containment).
struct SchriftAuswahl {
    bool schrift;
    bool farbe;
    static SchriftAuswahl lesen(const QString& auswahl);
};

// The font text of a control's font and text colour.
QString SchriftLesen(const QWidget* steuerelement);
// Applies a font text, or the parts the selector chooses, to a control.
void SchriftSetzen(QWidget* steuerelement, const QString& schriftText, const QString& auswahl = QString());
