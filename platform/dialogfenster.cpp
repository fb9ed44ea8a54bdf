#include "platform/dialogfenster.h"

#include <QCloseEvent>
#include <QPointer>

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

namespace {

// Qt's own step of the focus chain (what Tab and Shift+Tab do), reached from
// outside the window's class.
struct FokusSchritt : QWidget {
    using QWidget::focusNextPrevChild;
};

} // namespace

void fokusWeitergeben(QWidget* feld, Qt::FocusReason grund)
{
    const bool vorwaerts = grund != Qt::BacktabFocusReason;
    QPointer<QWidget> f(feld);
    QMetaObject::invokeMethod(
        feld,
        [f, vorwaerts] {
            if (!f || f->window()->focusWidget() != f)
                return;
            QWidget* fenster = f->window();
            (fenster->*(&FokusSchritt::focusNextPrevChild))(vorwaerts);
        },
        Qt::QueuedConnection);
}

} // namespace plat
