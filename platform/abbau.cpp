#include "platform/abbau.h"

#include <QTimer>
#include <QWidget>

#include <vector>

namespace plat {

void abbauBeginnen(QWidget* fenster)
{
    const QList<QObject*> teile = fenster->findChildren<QObject*>();
    // Whatever may filter the window's events: the window, and every object
    // in it that is no widget (a widget of the window filters only its own
    // parts).
    std::vector<QObject*> filternde{fenster};
    std::vector<FensterFilter*> helfer;
    for (QObject* o : teile) {
        if (o->isWidgetType())
            continue;
        filternde.push_back(o);
        if (auto* f = dynamic_cast<FensterFilter*>(o))
            helfer.push_back(f);
    }
    const auto abnehmen = [&](QObject* o) {
        for (QObject* f : filternde)
            o->removeEventFilter(f);
    };
    abnehmen(fenster);
    for (QObject* o : teile) {
        if (auto* zeit = qobject_cast<QTimer*>(o))
            zeit->stop();
        abnehmen(o);
        QObject::disconnect(o, nullptr, fenster, nullptr);
    }
    // A helper that is deleted is taken off everything it watched.
    for (FensterFilter* f : helfer)
        delete f;
}

} // namespace plat
