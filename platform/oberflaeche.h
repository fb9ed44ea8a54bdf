#pragma once
// What both programs need from Qt to look as their users know them on a
// Linux desktop: the texts Qt draws itself (standard buttons, dialogs,
// context menus, shortcut names) in German, and the Windows font families
// that settings, masks and forms name drawn in families of the same widths.
#include <QString>
#include <QStringList>

namespace plat {

// Once, after the QApplication exists; later calls do nothing. True when
// Qt's German translation was found.
bool deutscheOberflaeche();

// The families a font list offers: the installed ones, and the Windows
// families whose stand-in is installed under their own names, so that a
// stored "Courier New" is found there and printed in its stand-in.
QStringList schriftFamilien();

} // namespace plat
