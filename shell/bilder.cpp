/*
 * Draws every picture at run time with QPainter on transparent pixmaps; nothing is loaded from
 * files. emblemMalen paints the address-card emblem into any rectangle, scaled by fractions of its
 * size, so the title emblem and the four icon sizes share one drawing. stern builds the star
 * polygons for the tree top and the sparkle. FeierBildNummer turns a date into the number that
 * FeierBild draws, with -1 meaning none.
 */
#include "shell/bilder.h"

#include <QDate>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

QPixmap leer(const QSize& groesse)
{
    // A new pixmap's contents are undefined, so it is cleared to transparent before painting.
    QPixmap p(groesse);
    p.fill(Qt::transparent);
    return p;
}

// An address card with a red "R" and lines of writing, on a grey book.
void emblemMalen(QPainter& p, const QRectF& r, bool volleFarben)
{
    // The reduced set uses only component values 0, 128 and 255, and antialiasing is off for it,
    // so edges make no in-between colours.
    const QColor rot = volleFarben ? QColor(200, 30, 30) : QColor(128, 0, 0);
    const QColor papier = volleFarben ? QColor(255, 250, 232) : QColor(255, 255, 255);
    const QColor buch = volleFarben ? QColor(40, 70, 140) : QColor(0, 0, 128);
    const QColor schrift = volleFarben ? QColor(90, 90, 90) : QColor(128, 128, 128);
    p.setRenderHint(QPainter::Antialiasing, volleFarben);

    // The book behind, tilted a little.
    p.save();
    p.translate(r.center());
    p.rotate(-8);
    // The rectangle is centred on the origin, so the rotation turns the book about the emblem's
    // centre; for 98 x 109 it is 78.4 x 91.56, its top 47.96 above the centre.
    const QRectF b(-r.width() * 0.40, -r.height() * 0.44, r.width() * 0.80, r.height() * 0.84);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(buch);
    p.drawRoundedRect(b, 4, 4);
    p.setBrush(volleFarben ? QColor(220, 180, 60) : QColor(255, 255, 0));
    // The spine strip: 5 wide, 4 in from the left edge, 8 short of the top and the bottom.
    p.drawRect(QRectF(b.left() + 4, b.top() + 8, 5, b.height() - 16));
    // Undoes the rotation, so the card stands upright.
    p.restore();

    // The card in front.
    const QRectF k(r.left() + r.width() * 0.16, r.top() + r.height() * 0.30, r.width() * 0.72, r.height() * 0.50);
    if (volleFarben) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        // A translucent shadow 3 pixels down and to the right, in full colour only.
        p.drawRect(k.translated(3, 3));
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(papier);
    p.drawRect(k);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // Example: a card 54.5 high gives 33.79, cut to 33 pixels.
    f.setPixelSize(int(k.height() * 0.62));
    p.setFont(f);
    p.setPen(rot);
    p.drawText(QRectF(k.left() + 3, k.top(), k.width() * 0.4, k.height()), Qt::AlignCenter, QStringLiteral("R"));
    p.setPen(QPen(schrift, 2));
    // Four lines at 25, 42, 59 and 76 per cent of the card's height, starting at 45 per cent of
    // its width; odd lines end 8 pixels shorter.
    for (int i = 0; i < 4; ++i) {
        const double y = k.top() + k.height() * (0.25 + 0.17 * i);
        p.drawLine(QPointF(k.left() + k.width() * 0.45, y), QPointF(k.right() - 5 - (i % 2) * 8, y));
    }
}

// Alternates outer and inner radius over 2 * zacken points, pi / zacken apart, starting straight
// up because y grows downward; 5 zacken give 10 points 36 degrees apart.
QPolygonF stern(const QPointF& m, double aussen, double innen, int zacken)
{
    QPolygonF s;
    for (int i = 0; i < 2 * zacken; ++i) {
        const double w = M_PI * i / zacken - M_PI / 2;
        const double r = i % 2 ? innen : aussen;
        s << QPointF(m.x() + r * std::cos(w), m.y() + r * std::sin(w));
    }
    return s;
}

// Coordinates are for a 32 x 32 picture: a trunk and two overlapping triangles, plus, when
// geschmueckt is set, four red balls and a gold star at the tip.
void baum(QPainter& p, bool geschmueckt)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 70, 30));
    p.drawRect(14, 25, 4, 6);
    p.setBrush(QColor(20, 120, 40));
    p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(26, 16), QPointF(6, 16)}));
    p.drawPolygon(QPolygonF({QPointF(16, 9), QPointF(29, 26), QPointF(3, 26)}));
    if (geschmueckt) {
        p.setBrush(QColor(230, 30, 30));
        for (const QPointF& k : {QPointF(11, 20), QPointF(20, 22), QPointF(16, 14), QPointF(24, 24)})
            p.drawEllipse(k, 1.6, 1.6);
        p.setBrush(QColor(255, 215, 0));
        p.drawPolygon(stern(QPointF(16, 4), 4, 1.8, 5));
    }
}

} // namespace

QSize EmblemGroesse(int art)
{
    // Any art other than 0 gets the 104-pixel height.
    return QSize(98, art == 0 ? 109 : 104);
}

QSize KleinBildGroesse()
{
    return QSize(32, 32);
}

QPixmap EmblemBild(int art)
{
    // Likewise, any art other than 0 draws the reduced colours.
    const bool voll = art == 0;
    QPixmap bild = leer(EmblemGroesse(art));
    QPainter p(&bild);
    emblemMalen(p, QRectF(0, 0, bild.width(), bild.height()), voll);
    return bild;
}

QPixmap FeierBild(int nummer)
{
    QPixmap bild = leer(KleinBildGroesse());
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Numbers outside 0 to 7 fall to default and return the transparent picture.
    switch (nummer) {
    case 0:
        baum(p, true);
        break;
    case 1: { // stocking
        QPainterPath s;
        s.moveTo(11, 4);
        s.lineTo(21, 4);
        s.lineTo(21, 20);
        s.quadTo(22, 28, 13, 28);
        s.lineTo(7, 28);
        s.quadTo(3, 24, 8, 20);
        s.lineTo(11, 18);
        s.closeSubpath();
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(QColor(210, 20, 30));
        p.drawPath(s);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 3, 12, 5));
        break;
    }
    case 2: // tree in leaf
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 70, 30));
        p.drawRect(14, 18, 4, 12);
        p.setBrush(QColor(60, 170, 50));
        p.drawEllipse(QPointF(16, 12), 11, 10);
        p.setBrush(QColor(90, 200, 70));
        p.drawEllipse(QPointF(12, 10), 5, 4);
        break;
    case 3: // sun
        p.setPen(QPen(QColor(255, 170, 0), 2));
        for (int i = 0; i < 12; ++i) {
            const double w = M_PI * i / 6;
            p.drawLine(QPointF(16 + 10 * std::cos(w), 16 + 10 * std::sin(w)),
                       QPointF(16 + 14 * std::cos(w), 16 + 14 * std::sin(w)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 215, 0));
        p.drawEllipse(QPointF(16, 16), 8, 8);
        break;
    case 4: { // umbrella
        QPainterPath s;
        s.moveTo(3, 15);
        // From the left end at 180 degrees, a negative sweep runs over the top to the right end;
        // closing the path draws the straight lower edge at y 15, the rectangle's middle.
        s.arcTo(QRectF(3, 3, 26, 24), 180, -180);
        s.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 80, 200));
        p.drawPath(s);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.drawLine(QPointF(16, 15), QPointF(16, 27));
        // Angles are in sixteenths of a degree: the arc runs from the left over the bottom to the
        // right, a hook below the shaft.
        p.drawArc(QRectF(16, 24, 6, 6), 180 * 16, 180 * 16);
        break;
    }
    case 5: // snowman
        p.setPen(QPen(QColor(150, 150, 170), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 23), 8, 7);
        p.drawEllipse(QPointF(16, 12), 5.5, 5.5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // Hat brim and crown.
        p.drawRect(QRectF(11, 3, 10, 2));
        p.drawRect(QRectF(13, 0, 6, 4));
        p.drawEllipse(QPointF(14, 11), 0.9, 0.9);
        p.drawEllipse(QPointF(18, 11), 0.9, 0.9);
        p.setBrush(QColor(255, 120, 0));
        p.drawPolygon(QPolygonF({QPointF(16, 12.5), QPointF(21, 13.5), QPointF(16, 14)}));
        break;
    case 6: // candle
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 20, 30));
        p.drawRect(QRectF(12, 13, 8, 17));
        p.setBrush(QColor(255, 200, 0));
        p.drawEllipse(QPointF(16, 8), 3, 5);
        p.setBrush(QColor(255, 250, 180));
        p.drawEllipse(QPointF(16, 9), 1.3, 2.5);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(16, 11), QPointF(16, 13));
        break;
    case 7: { // bottle and two glasses
        p.setPen(QPen(QColor(0, 60, 0), 1));
        p.setBrush(QColor(20, 110, 40));
        p.drawRoundedRect(QRectF(12, 12, 8, 18), 2, 2);
        p.drawRect(QRectF(14.5, 5, 3, 8));
        p.setBrush(QColor(230, 190, 60));
        p.drawRect(QRectF(14, 3, 4, 4));
        p.setPen(QPen(QColor(120, 120, 140), 1));
        p.setBrush(QColor(250, 230, 150));
        for (double x : {4.0, 24.0}) {
            p.drawPolygon(QPolygonF({QPointF(x, 14), QPointF(x + 5, 14), QPointF(x + 2.5, 21)}));
            p.drawLine(QPointF(x + 2.5, 21), QPointF(x + 2.5, 28));
            p.drawLine(QPointF(x, 28), QPointF(x + 5, 28));
        }
        break;
    }
    default:
        break;
    }
    return bild;
}

int FeierBildNummer(const QDate& datum)
{
    // month.day as a number: 2 December gives 12.02; whole numbers here.
    const int d = datum.month() * 100 + datum.day();
    // Single days are tested before the ranges, so 1221 returns 5 before the range 1209 to 1223
    // could give 6. Example: 15 December is 1215 and gives 6; 1 January (101) and 1231 both give
    // 7.
    if (d == 101)
        return 7;
    if (d == 320)
        return 2;
    if (d == 621)
        return 3;
    if (d == 923)
        return 4;
    if (d == 1221)
        return 5;
    if (d == 1206)
        return 1;
    if (d >= 1209 && d <= 1223)
        return 6;
    if (d >= 1224 && d <= 1226)
        return 0;
    if (d == 1231)
        return 7;
    return -1;
}

QPixmap FunkelBild()
{
    QPixmap bild = leer(KleinBildGroesse());
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 40));
    // A large star with outer radius 14 and inner radius 3, then a smaller, paler one on top of
    // it.
    p.drawPolygon(stern(QPointF(16, 16), 14, 3, 4));
    p.setBrush(QColor(255, 255, 200));
    p.drawPolygon(stern(QPointF(16, 16), 7, 2, 4));
    return bild;
}

QIcon ProgrammSymbol()
{
    QIcon symbol;
    // Four sizes, each painted at its own size rather than scaled from another.
    for (int g : {16, 32, 48, 64}) {
        QPixmap bild = leer(QSize(g, g));
        QPainter p(&bild);
        emblemMalen(p, QRectF(0, 0, g, g), true);
        symbol.addPixmap(bild);
    }
    return symbol;
}
