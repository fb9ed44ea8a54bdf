#pragma once
// What the font dialog of the printing windows gives and takes: a header of
// its own, so that the dialog and the seam that shows it both use it without
// including each other.
#include <QFont>

namespace plat {

// A font with its text colour as a colour number (0x00BBGGRR, negative for
// system colours), as the font dialog of the printing windows takes it.
struct SchriftWahl {
    QFont schrift;
    int farbe = 0;
};

} // namespace plat
