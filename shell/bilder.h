#pragma once
// The program's pictures, drawn here: the emblem of the title screen (a
// full-colour one and one of the 16 standard colours), the holiday
// pictures, the sparkle and the program's icon.
#include <QIcon>
#include <QPixmap>
#include <QSize>

class QDate;

// 0: for displays of at least 256 colours, 98 x 109 pixels; 1: the same
// emblem in the 16 standard colours, 98 x 104 pixels.
QPixmap EmblemBild(int art);
QSize EmblemGroesse(int art);

// The size of the holiday pictures and the sparkle.
QSize KleinBildGroesse();

// The holiday pictures, 32 x 32: 0 a decorated Christmas tree, 1 a Christmas
// stocking, 2 a green tree in leaf, 3 a sun, 4 an umbrella, 5 a snowman,
// 6 a burning candle, 7 a bottle of sparkling wine with two glasses.
QPixmap FeierBild(int nummer);

// Which holiday picture a date shows, -1 for none.
int FeierBildNummer(const QDate& datum);

// A small yellow sparkle, 32 x 32.
QPixmap FunkelBild();

// The program's icon: an address card.
QIcon ProgrammSymbol();
