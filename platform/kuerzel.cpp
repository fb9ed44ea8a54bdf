#include "platform/kuerzel.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace plat {

namespace {

class KuerzelFilter : public QObject {
public:
    KuerzelFilter(QWidget* fenster, QObject* parent) : QObject(parent), m_fenster(fenster) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        if (!m_fenster)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::ShiftModifier) {
            // Plain typing never belongs to a menu here except function keys.
            if (k->key() < Qt::Key_F1 || k->key() > Qt::Key_F35)
                return false;
        }
        const QKeySequence taste(k->keyCombination());
        QAction* besitzer = nullptr;
        for (QAction* a : m_fenster->findChildren<QAction*>()) {
            if (a->shortcut().isEmpty() || a->shortcut() != taste)
                continue;
            besitzer = a;
            if (a->isEnabled() && a->isVisible())
                break;
        }
        if (!besitzer)
            return false;
        if (e->type() == QEvent::ShortcutOverride)
            return true; // not accepted: the shortcut map runs the menu item
        // A key press arrives only when the item could not take the key.
        return !(besitzer->isEnabled() && besitzer->isVisible());
    }

private:
    QPointer<QWidget> m_fenster;
};

void installieren(QWidget* fenster, QWidget* editor)
{
    if (editor->property("plat_kuerzel").toBool())
        return;
    editor->setProperty("plat_kuerzel", true);
    editor->installEventFilter(new KuerzelFilter(fenster, editor));
}

} // namespace

void menueKuerzelVorrang(QWidget* fenster, QWidget* editor)
{
    if (editor) {
        installieren(fenster, editor);
        return;
    }
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            w->inherits("QPlainTextEdit") || w->inherits("QTextEdit"))
            installieren(fenster, w);
    }
}

} // namespace plat
