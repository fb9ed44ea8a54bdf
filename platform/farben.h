#pragma once
// Colour numbers as the settings files hold them: red in the low byte
// (0x00BBGGRR). Negative numbers are system colours (0x80000000 + index);
// they follow the desktop's palette and are stored back unchanged.
#include <QColor>
#include <cstdint>

class QWidget;

namespace plat {

bool istSystemFarbe(std::int32_t nummer);
// A number that is neither 0x000000 to 0xFFFFFF nor a known system colour
// gives an invalid QColor.
QColor farbeAusNummer(std::int32_t nummer);
std::int32_t nummerAusFarbe(const QColor& farbe);

// A widget's text colour and background as colour numbers. A system colour
// set here is remembered, so reading it back gives the same negative number
// as long as nobody changed the colour since. Setting an invalid number
// returns false and changes nothing.
bool textFarbeSetzen(QWidget* w, std::int32_t nummer);
std::int32_t textFarbe(const QWidget* w);
bool hintergrundFarbeSetzen(QWidget* w, std::int32_t nummer);
std::int32_t hintergrundFarbe(const QWidget* w);

} // namespace plat
