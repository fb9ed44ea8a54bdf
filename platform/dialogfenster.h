#pragma once
// The base of the programs' dialogs: the close box is their cancel; a
// control that never keeps the focus passes it on the way it came.
#include <QDialog>

class QCloseEvent;

namespace plat {

// A dialog whose close box does what Esc does: it runs the dialog's
// reject() (each dialog's cancel, which hides it) and refuses the close
// itself, so the window is only hidden and close() answers false. Qt's own
// handling would accept the close once the cancel has hidden the window.
// Its frame offers the title and the close box.
class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* e) override;
};

// For a control that never keeps the focus (a text that is only shown),
// called when it gets the focus: the focus passes on at once in the
// direction it came, back to the control before it when Shift+Tab brought
// it, else on to the next one, as a Tab typed there would move it. Queued,
// so that the change of focus under way ends first; nothing moves when the
// focus has gone elsewhere meanwhile. So a backward tour never bounces off
// the control and loops.
void fokusWeitergeben(QWidget* feld, Qt::FocusReason grund);

} // namespace plat
