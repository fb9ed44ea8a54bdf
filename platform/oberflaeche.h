#pragma once
// What both programs need from Qt to look as their users know them on a
// Linux desktop: the texts Qt draws itself (standard buttons, dialogs,
// context menus, shortcut names) in German, and the Windows font families
// that settings, masks and forms name drawn in families of the same widths.
#include <QString>
#include <QStringList>

class QFont;

namespace plat {

// Once, after the QApplication exists; later calls do nothing. True when
// Qt's German translation was found. Also gives every list row the height
// that the font's capitals with accents need (see schriftUeberstand).
bool deutscheOberflaeche();

// How many pixels the letters of the font reach beyond its ascent and
// descent (the dots of a capital "Ö" lie above the ascent in many fonts); a
// row of the font's height plus twice this shows every letter whole.
int schriftUeberstand(const QFont& schrift);

// The families a font list offers: the installed ones, and the Windows
// families whose stand-in is installed under their own names, so that a
// stored "Courier New" is found there and printed in its stand-in.
QStringList schriftFamilien();

} // namespace plat
