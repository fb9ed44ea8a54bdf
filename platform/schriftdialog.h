#pragma once
// The font dialog of the printing windows and the options: font, size within
// limits, styles and a text colour from the sixteen basic colours. Qt's own
// font dialog knows neither a colour nor size limits.
#include "platform/abbau.h"
#include "platform/schriftwahl.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;

namespace plat {

class SchriftDialog : public QDialog, public plat::Fenster {
    Q_OBJECT
public:
    SchriftDialog(const SchriftWahl& start, int minPunkte, int maxPunkte, QWidget* parent = nullptr);
    PLAT_FENSTER(SchriftDialog)

    // What the dialog shows; the size kept within the limits.
    SchriftWahl wahl() const;

    QComboBox* kombiSchrift;
    QComboBox* kombiGroesse;
    QCheckBox* strgFett;
    QCheckBox* strgKursiv;
    QCheckBox* strgUnterstrichen;
    QCheckBox* strgDurchgestrichen;
    QComboBox* kombiFarbe;
    QLabel* bezMuster;

private:
    void musterZeigen();

    int m_min;
    int m_max;
    QFont m_start;
};

} // namespace plat
