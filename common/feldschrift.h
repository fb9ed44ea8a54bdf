#pragma once
// The font dialog for a text box whose font the user may choose: loaded with
// the box's font and text colour, sizes limited to 4 up to the window's
// maximum, copied back into the box. Cancel leaves the box as it was.
// Failing steps are skipped (they propagate under development).
class QWidget;

// True when the user confirmed the dialog.
bool SchriftDialogZeigen(QWidget* feld, int maxPunkte, int minPunkte = 4);
