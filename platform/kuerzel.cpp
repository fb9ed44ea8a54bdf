#include "platform/kuerzel.h"

#include "platform/abbau.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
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

// The menu bars of the receiver's window that are shown.
QList<QMenuBar*> leisten(QObject* empfaenger)
{
    QList<QMenuBar*> sichtbar;
    if (!empfaenger->isWidgetType())
        return sichtbar;
    const QWidget* fenster = static_cast<QWidget*>(empfaenger)->window();
    for (QMenuBar* bar : fenster->findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->isVisible())
            sichtbar << bar;
    return sichtbar;
}

// The menu of the bar of the receiver's window that Alt with this key opens.
QAction* menueFuer(QObject* empfaenger, const QKeyEvent* k, QMenuBar** leiste)
{
    if (k->modifiers() != Qt::AltModifier)
        return nullptr;
    const QKeySequence taste(QKeyCombination(Qt::AltModifier, Qt::Key(k->key())));
    for (QMenuBar* bar : leisten(empfaenger)) {
        for (QAction* a : bar->actions()) {
            if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == taste) {
                *leiste = bar;
                return a;
            }
        }
    }
    return nullptr;
}

// The window an open menu belongs to: a menu is a window of its own, whose
// parents lead through its outer menus to the bar or the control that
// opened it.
QWidget* fensterVon(QMenu* menue)
{
    QWidget* w = menue;
    while (qobject_cast<QMenu*>(w) && w->parentWidget())
        w = w->parentWidget();
    return qobject_cast<QMenu*>(w) ? nullptr : w->window();
}

// F10 does what Alt pressed and let go does: the window's menu bar is
// highlighted (or left again), and a menu's letter then opens it. Qt has
// no call for that state, only the Alt key's own events, which the bar
// watches on their way from the focus to the window. In an open menu,
// which holds the keyboard, Alt closes it with its outer menus and gives
// the keys back to the control that had them; so does F10 there (Qt would
// hand it on to the bar, which would take the keyboard with nothing shown).
bool altWieF10(QObject* empfaenger, const QKeyEvent* k)
{
    if (k->key() != Qt::Key_F10 || k->modifiers() != Qt::NoModifier)
        return false;
    if (auto* offen = qobject_cast<QMenu*>(empfaenger)) {
        QWidget* fenster = fensterVon(offen);
        if (!fenster || leisten(fenster).isEmpty())
            return false;
        QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(offen, &alt);
        return true;
    }
    if (leisten(empfaenger).isEmpty())
        return false;
    QKeyEvent drueck(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(empfaenger, &drueck);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(empfaenger, &los);
    return true;
}

// The access key of a menu item, as Qt's menu compares it.
char16_t zugriffsTaste(const QAction* a)
{
    return char16_t(QKeySequence::mnemonic(a->text())[0].toCombined() & 0xffff);
}

// Moves the highlight of an open menu to Ziel the way the arrow keys do:
// an item with a submenu is shown, its submenu stays closed.
void hervorheben(QMenu* menue, QAction* ziel)
{
    const int schritte = int(menue->actions().size());
    for (const Qt::Key richtung : {Qt::Key_Down, Qt::Key_Up}) {
        for (int i = 0; i <= schritte && menue->activeAction() != ziel; ++i) {
            QKeyEvent taste(QEvent::KeyPress, richtung, Qt::NoModifier);
            QCoreApplication::sendEvent(menue, &taste);
        }
    }
}

class ZugriffFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* empfaenger, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && empfaenger == m_menue)
            m_menue = nullptr;
        if (e->type() == QEvent::KeyPress && altWieF10(empfaenger, static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        if (e->type() == QEvent::KeyPress)
            if (auto* offen = qobject_cast<QMenu*>(empfaenger))
                return geteilterBuchstabe(offen, static_cast<QKeyEvent*>(e));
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
        // Taken, so that it does not go on to the parents.
        e->accept();
        if (!menue->menu()) {
            menue->trigger();
            return true;
        }
        leiste->setActiveAction(menue);
        // As opened by the keyboard: its first item is highlighted, and a
        // submenu there stays closed until asked for.
        QKeyEvent ab(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(menue->menu(), &ab);
        return true;
    }

private:
    // A letter that several items of an open menu have only moves the
    // highlight: the first press to the nearest such item from the
    // highlight on, each further press to the next; Enter takes the one
    // shown. Qt would open a submenu there, which then takes the keys.
    // A letter of one command alone stays Qt's (it runs the command).
    bool geteilterBuchstabe(QMenu* offen, const QKeyEvent* k)
    {
        if ((k->modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier)) || k->text().size() != 1)
            return false;
        const char16_t zeichen = k->text().at(0).toUpper().unicode();
        const QList<QAction*> alle = offen->actions();
        int mitZeichen = 0;
        QList<qsizetype> stellen; // of the items the highlight can rest on
        for (qsizetype i = 0; i < alle.size(); ++i) {
            QAction* a = alle[i];
            if (a->isSeparator() || !a->isVisible() || zugriffsTaste(a) != zeichen)
                continue;
            ++mitZeichen;
            if (a->isEnabled())
                stellen << i;
        }
        if (mitZeichen == 1 && stellen.size() == 1 && alle[stellen.first()]->menu()) {
            // Qt opens a submenu a moment later: keys typed ahead would go
            // to this menu still. Opened at once, they reach the submenu.
            hervorheben(offen, alle[stellen.first()]);
            QKeyEvent auf(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QCoreApplication::sendEvent(offen, &auf);
            return true;
        }
        if (mitZeichen < 2)
            return false;
        if (stellen.isEmpty())
            return true;
        const qsizetype jetzt = alle.indexOf(offen->activeAction());
        const bool weiter = m_menue == offen && m_zuletzt && m_zuletzt == offen->activeAction()
                            && zugriffsTaste(m_zuletzt) == zeichen;
        qsizetype ziel = stellen.first();
        for (const qsizetype s : stellen) {
            if (weiter ? s > jetzt : s >= jetzt) {
                ziel = s;
                break;
            }
        }
        hervorheben(offen, alle[ziel]);
        m_menue = offen;
        m_zuletzt = alle[ziel];
        return true;
    }

    QPointer<QMenu> m_menue;      // the menu of the last shared letter
    QPointer<QAction> m_zuletzt;  // the item that letter showed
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
