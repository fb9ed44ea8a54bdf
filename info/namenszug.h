#pragma once
// The program's name in large red letters with a grey shadow, as the title
// screen and the about box draw it into their top band, and the groove lines
// that divide their parts.
#include <QFont>
#include <QString>

class QPainter;

// Fits the name into the window's width less the margin (twips), never above
// the largest size (points), and draws it centred in the band of the given
// height (twips): first in dark grey, then two pixels up and left in red.
// Returns the size used.
double NamenszugMalen(QPainter& maler, int fensterBreite, const QString& name, QFont schrift,
                      double randTwips, double hoechstPunkte, double bandTwips = 1200);

// A groove: a dark grey line with a white one a pixel below it.
void RilleMalen(QPainter& maler, int x1, int x2, int y);
