/*
 * Converts between twips and pixels through the screen's logical dpi, falling back to the primary
 * screen and then to 96 dpi.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace plat {

double twipsProPixel(const QScreen* schirm)
{
    if (!schirm)
        schirm = QGuiApplication::primaryScreen();
    const double dpi = schirm ? schirm->logicalDotsPerInch() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int twipsZuPixel(double twips, const QScreen* schirm)
{
    // Rounded to the nearest pixel: 22 twips at 15 per pixel give 1.467, so 1.
    return int(std::lround(twips / twipsProPixel(schirm)));
}

double pixelZuTwips(double pixel, const QScreen* schirm)
{
    return pixel * twipsProPixel(schirm);
}

} // namespace plat
