#pragma once
// How much of a text a widget really draws: the rows of pixels that hold
// ink, counted in a grabbed widget and in the text drawn alone, uncut.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace testing_rz {

// Rows within the rectangle that hold a dark pixel.
inline int tintenZeilen(const QImage& bild, const QRect& bereich)
{
    int zeilen = 0;
    const QRect r = bereich.intersected(bild.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (QColor(bild.pixel(x, y)).lightness() < 160) {
                ++zeilen;
                break;
            }
    return zeilen;
}

// The same for the text drawn in the font on a free white canvas.
inline int tintenZeilen(const QString& text, const QFont& schrift)
{
    QImage bild(600, 200, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setFont(schrift);
    p.setPen(Qt::black);
    p.drawText(QPoint(10, 120), text);
    p.end();
    return tintenZeilen(bild, bild.rect());
}

} // namespace testing_rz
