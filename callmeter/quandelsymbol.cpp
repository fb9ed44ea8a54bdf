/*
 * Draws the meter's pictures in code. QuandelSymbol paints a receiver over a coin at 16, 32 and 48
 * pixels into one icon; QuandelBild gives style icons for "Ende" and "Suchen" and paints a 22 by
 * 20 picture for any other key. Both draw coins through muenze.
 */
#include "callmeter/quandelsymbol.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace {

void muenze(QPainter& g, const QRectF& r)
{
    g.setPen(QPen(QColor(120, 90, 0), 1));
    g.setBrush(QColor(230, 190, 40));
    g.drawEllipse(r);
    g.setPen(QPen(QColor(120, 90, 0), 1));
    // The font size follows the coin: for the 15-unit coin at 32 pixels, int(15 × 0.35) gives 5
    // points.
    g.setFont(QFont(QStringLiteral("Arial"), int(r.height() * 0.35), QFont::Bold));
    g.drawText(r, Qt::AlignCenter, QStringLiteral("DM"));
}

} // namespace

QIcon QuandelSymbol()
{
    QIcon symbol;
    for (int groesse : {16, 32, 48}) {
        QPixmap p(groesse, groesse);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        // Scales the 32-unit design: at 16 pixels e is 0.5, so the 4-unit pen becomes 2 pixels
        // wide.
        const qreal e = groesse / 32.0;
        // The receiver: a thick arc with two ear pieces.
        QPainterPath hoerer;
        hoerer.moveTo(4 * e, 14 * e);
        hoerer.cubicTo(4 * e, 2 * e, 28 * e, 2 * e, 28 * e, 14 * e);
        g.setPen(QPen(QColor(30, 30, 30), 4 * e, Qt::SolidLine, Qt::RoundCap));
        g.setBrush(Qt::NoBrush);
        g.drawPath(hoerer);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(30, 30, 30));
        g.drawRoundedRect(QRectF(1 * e, 12 * e, 9 * e, 5 * e), 2 * e, 2 * e);
        g.drawRoundedRect(QRectF(22 * e, 12 * e, 9 * e, 5 * e), 2 * e, 2 * e);
        muenze(g, QRectF(9 * e, 15 * e, 15 * e, 15 * e));
        // One pixmap per size lets the icon pick the nearest size where it is shown.
        symbol.addPixmap(p);
    }
    return symbol;
}

QIcon QuandelBild(const QString& schluessel, QStyle* stil)
{
    if (schluessel == QLatin1String("Ende"))
        return stil->standardIcon(QStyle::SP_DialogCloseButton);
    if (schluessel == QLatin1String("Suchen"))
        return stil->standardIcon(QStyle::SP_FileDialogContentsView);
    QPixmap p(22, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (schluessel == QLatin1String("Geld")) {
        muenze(g, QRectF(5, 1, 16, 16));
        // The second coin, drawn later, lies over the first, offset down and left.
        muenze(g, QRectF(1, 3, 16, 16));
    } else {
        g.setPen(QPen(Qt::black, 1.2));
        g.setBrush(Qt::white);
        g.drawEllipse(QRectF(2, 1, 18, 18));
        g.drawLine(QPointF(11, 10), QPointF(11, 4));
        g.drawLine(QPointF(11, 10), QPointF(15, 12));
    }
    return QIcon(p);
}
