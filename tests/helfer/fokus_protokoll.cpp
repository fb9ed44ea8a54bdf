// Linked into a copy of a program for the desktop tests: with FOKUS_LOG set,
// every change of the keyboard focus is written to that file as one line:
//     <window title> TAB <control that has the focus> TAB <every control of
//     that window that Tab can reach, space-separated>
// A control is named by its class, its object name and its address. The
// controls are those a user reaches with Tab: shown, enabled, taking the
// focus by Tab; of an exclusive group of options only the ticked one (the
// arrow keys choose among them), and the editor inside a combo or spin box
// counts as that box.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QWidget>

namespace {

// The control a user sees: a combo or spin box for its inner editor.
QWidget* steuerelement(QWidget* w)
{
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return p;
    return w;
}

QByteArray name(const QWidget* w)
{
    return QByteArray(w->metaObject()->className()) + ':' + w->objectName().toUtf8() + ':'
           + QByteArray::number(quintptr(w), 16);
}

bool erreichbar(QWidget* w, QWidget* fenster)
{
    if (!w->isVisibleTo(fenster) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    if (steuerelement(w) != w)
        return false;
    if (auto* r = qobject_cast<QRadioButton*>(w);
        r && !r->isChecked() && (r->autoExclusive() || (r->group() && r->group()->exclusive())))
        return false;
    return true;
}

void protokollieren()
{
    const QString pfad = qEnvironmentVariable("FOKUS_LOG");
    if (pfad.isEmpty())
        return;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [pfad](QWidget*, QWidget* neu) {
        if (!neu)
            return;
        QWidget* fenster = neu->window();
        QByteArray zeile = fenster->windowTitle().toUtf8() + '\t' + name(steuerelement(neu)) + '\t';
        for (QWidget* w : fenster->findChildren<QWidget*>())
            if (erreichbar(w, fenster))
                zeile += name(w) + ' ';
        QFile f(pfad);
        if (f.open(QIODevice::Append))
            f.write(zeile + '\n');
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(protokollieren)
