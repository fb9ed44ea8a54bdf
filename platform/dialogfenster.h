#pragma once
// The base of the programs' dialogs: the close box is their cancel.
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

} // namespace plat
