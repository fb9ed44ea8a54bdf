/*
 * Scales the name's font so the text fills the window's width, then draws it twice, a grey shadow
 * and a red copy over it; the groove is two adjacent one-pixel lines.
 */
#include "info/namenszug.h"

#include "platform/twips.h"

#include <QFontMetricsF>
#include <QPainter>

double NamenszugMalen(QPainter& maler, int fensterBreite, const QString& name, QFont schrift, double randTwips,
                      double hoechstPunkte, double bandTwips)
{
    // A font sized in pixels reports no point size, so 12 points stands in as the base.
    const double s = schrift.pointSizeF() > 0 ? schrift.pointSizeF() : 12;
    const double w = QFontMetricsF(schrift, maler.device()).horizontalAdvance(name);
    // Width scales linearly with size: 300 free pixels for a name 150 pixels wide at 12 points
    // gives 24 points; an empty name keeps the base size.
    double groesse = w > 0 ? (fensterBreite - randTwips / plat::twipsProPixel()) * s / w : s;
    if (groesse > hoechstPunkte)
        groesse = hoechstPunkte;
    if (groesse < 1)
        groesse = 1;
    schrift.setPointSizeF(groesse);
    const QFontMetricsF fm(schrift, maler.device());
    const double x = (fensterBreite - fm.horizontalAdvance(name)) / 2;
    const double y = (bandTwips / plat::twipsProPixel() - fm.height()) / 2;
    maler.save();
    maler.setRenderHint(QPainter::TextAntialiasing);
    maler.setFont(schrift);
    maler.setPen(QColor(128, 128, 128));
    // drawText places the baseline, hence the ascent added to the band-centred top.
    maler.drawText(QPointF(x, y + fm.ascent()), name);
    maler.setPen(QColor(255, 0, 0));
    maler.drawText(QPointF(x - 2, y - 2 + fm.ascent()), name);
    maler.restore();
    return groesse;
}

void RilleMalen(QPainter& maler, int x1, int x2, int y)
{
    maler.save();
    maler.setPen(QColor(128, 128, 128));
    maler.drawLine(x1, y, x2, y);
    maler.setPen(QColor(255, 255, 255));
    maler.drawLine(x1, y + 1, x2, y + 1);
    maler.restore();
}
