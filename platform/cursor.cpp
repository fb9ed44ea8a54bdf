/*
 * Keeps the pointer as one value: hourglass, or normal for any other number. It sets or restores
 * one Qt override cursor only when that value changes and a GUI application exists, so overrides
 * never stack.
 */
#include "platform/cursor.h"

#include "platform/startwerte.h"

#include <QCursor>
#include <QGuiApplication>

namespace plat {

namespace {
int g_zeiger = vbDefault;
[[maybe_unused]] const bool g_startwerte = startwerteAnmelden([] { setMauszeiger(vbDefault); });
} // namespace

int mauszeiger()
{
    return g_zeiger;
}

void setMauszeiger(int zeiger)
{
    const bool beschaeftigt = zeiger == vbHourglass;
    const bool war = g_zeiger == vbHourglass;
    g_zeiger = beschaeftigt ? vbHourglass : vbDefault;
    if (beschaeftigt == war || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (beschaeftigt)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace plat
