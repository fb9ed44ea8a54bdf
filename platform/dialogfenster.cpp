#include "platform/dialogfenster.h"

#include <QCloseEvent>

namespace plat {

Dialog::Dialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {}

void Dialog::closeEvent(QCloseEvent* e)
{
    // A close that nobody asked for, to a window not shown, goes Qt's way.
    if (!e->spontaneous() && !isVisible()) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    reject();
}

} // namespace plat
