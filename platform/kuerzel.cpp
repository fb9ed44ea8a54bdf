#include "platform/kuerzel.h"

#include "platform/abbau.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace plat {

namespace {

class KuerzelFilter : public FensterFilter {
public:
    KuerzelFilter(QWidget* fenster, QObject* parent) : FensterFilter(parent), m_fenster(fenster) {}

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

// The menu of the bar of the receiver's window that Alt with this key opens.
QAction* menueFuer(QObject* empfaenger, const QKeyEvent* k, QMenuBar** leiste)
{
    if (k->modifiers() != Qt::AltModifier || !empfaenger->isWidgetType())
        return nullptr;
    const QWidget* fenster = static_cast<QWidget*>(empfaenger)->window();
    const QKeySequence taste(QKeyCombination(Qt::AltModifier, Qt::Key(k->key())));
    for (QMenuBar* bar : fenster->findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!bar->isVisible())
            continue;
        for (QAction* a : bar->actions()) {
            if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == taste) {
                *leiste = bar;
                return a;
            }
        }
    }
    return nullptr;
}

class ZugriffFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* empfaenger, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        QMenuBar* leiste = nullptr;
        QAction* menue = menueFuer(empfaenger, static_cast<QKeyEvent*>(e), &leiste);
        if (!menue)
            return false;
        if (e->type() == QEvent::ShortcutOverride) {
            // Taken from the shortcuts (where the letter is shared and
            // only moves the focus): it comes back as a key press.
            e->accept();
            return true;
        }
        if (!menue->menu()) {
            menue->trigger();
            return true;
        }
        leiste->setActiveAction(menue);
        // As opened by the keyboard: its first command is highlighted.
        for (QAction* a : menue->menu()->actions()) {
            if (!a->isSeparator() && a->isVisible() && a->isEnabled()) {
                menue->menu()->setActiveAction(a);
                break;
            }
        }
        return true;
    }
};

void installieren(QWidget* fenster, QWidget* editor)
{
    if (editor->property("plat_kuerzel").toBool())
        return;
    editor->setProperty("plat_kuerzel", true);
    editor->installEventFilter(new KuerzelFilter(fenster, editor));
}

} // namespace

void menueZugriffVorrang()
{
    static QPointer<ZugriffFilter> filter;
    if (filter || !qApp)
        return;
    filter = new ZugriffFilter(qApp);
    qApp->installEventFilter(filter);
}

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
