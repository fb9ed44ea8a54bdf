#pragma once
// Restoring the main window's size and position from the settings, so that
// it always ends up on the screen.
#include <QString>

class QWidget;

// Where the window goes, all in twips.
struct FensterLage {
    double hoehe = 0;
    double weite = 0;
    double links = 0;
    double oben = 0;
    bool maximiert = false;
    bool operator==(const FensterLage&) const = default;
};

// The placement for the stored texts of height, width, left and top (each
// read as the number it begins with) on a screen of the given size: a size
// below 2000 twips or beyond the screen becomes the screen's, a window
// (partly) off the screen is centred, and one as large as the screen is
// maximised. The screen is its free part (without panels), whose corner may
// lie away from the screen's: positions count from the screen's corner.
FensterLage FensterLageBerechnen(const QString& hoehe, const QString& weite, const QString& links,
                                 const QString& oben, double schirmHoehe, double schirmWeite,
                                 double schirmLinks = 0, double schirmOben = 0);

// Reads the keys "Form_Höhe", "Form_Weite", "Form_Links" and "Form_Oben"
// (each with the name part in front) of the program's own section and
// places the window accordingly, frame included, within the free part of
// its screen. A minimised window is neither moved nor sized.
void FensterLageLaden(QWidget* fenster, const QString& namensTeil = QString());
