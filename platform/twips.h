#pragma once
// Twips, the unit of stored window sizes and positions: 1440 per inch, so 15
// per pixel on a 96 dpi screen. One conversion for the whole system.
class QScreen;

namespace plat {

// Twips per pixel of the screen (the primary one when none is given).
double twipsProPixel(const QScreen* schirm = nullptr);
int twipsZuPixel(double twips, const QScreen* schirm = nullptr);
double pixelZuTwips(double pixel, const QScreen* schirm = nullptr);

} // namespace plat
