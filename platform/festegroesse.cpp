#include "platform/festegroesse.h"

#include "platform/abbau.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace plat {

namespace {

// Fixes the size at the show event: by then the window has its layout's
// size or the one it was given, and the window manager has not mapped it
// yet, so it sees the fixed size from the start.
class GroesseFesthalten : public FensterFilter {
public:
    explicit GroesseFesthalten(QWidget* fenster) : FensterFilter(fenster), m_fenster(fenster) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_fenster && e->type() == QEvent::Show) {
            // A layout that sets the window's limits itself (Qt's input
            // box has one) would undo the fixed size at its next pass.
            QLayout* l = m_fenster->layout();
            if (l && l->sizeConstraint() != QLayout::SetFixedSize)
                l->setSizeConstraint(QLayout::SetDefaultConstraint);
            m_fenster->setFixedSize(m_fenster->size());
        }
        return false;
    }

private:
    QWidget* m_fenster;
};

} // namespace

void festeGroesse(QWidget* fenster)
{
    if (fenster->isVisible()) {
        fenster->setFixedSize(fenster->size());
        return;
    }
    fenster->installEventFilter(new GroesseFesthalten(fenster));
}

} // namespace plat
