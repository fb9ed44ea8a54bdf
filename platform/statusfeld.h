#pragma once
// A panel of a window's status bar. The program's notes there can be wider
// than the panel (a narrow screen, a long file name): a note that does not
// fit ends in "…", and its tooltip is then the whole note; one that fits
// shows the panel's own tooltip ("Allgemeiner Hinweis").
#include <QLabel>

namespace plat {

class StatusFeld : public QLabel {
public:
    StatusFeld(const QString& text, const QString& tipp, QWidget* parent);

    // True when the text shows whole at the panel's width now.
    bool passt() const;
    // What the panel shows now: the text, or its beginning and "…".
    QString sichtbarerText() const;
    // The tooltip that shows now.
    QString tippJetzt() const;

protected:
    bool event(QEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;

private:
    // Where the text goes: the label's contents less its margin and the
    // indent a framed label keeps on its left.
    QRect textRaum() const;
};

} // namespace plat
