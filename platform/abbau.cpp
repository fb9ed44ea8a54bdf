#include "platform/abbau.h"

#include <QTimer>
#include <QWidget>

#include <vector>

namespace plat {

void abbauBeginnen(QWidget* fenster)
{
    std::vector<FensterFilter*> filter;
    fenster->removeEventFilter(fenster);
    for (QObject* o : fenster->findChildren<QObject*>()) {
        if (auto* zeit = qobject_cast<QTimer*>(o))
            zeit->stop();
        o->removeEventFilter(fenster);
        QObject::disconnect(o, nullptr, fenster, nullptr);
        if (auto* f = dynamic_cast<FensterFilter*>(o))
            filter.push_back(f);
    }
    // A filter that is deleted is taken off everything it watched.
    for (FensterFilter* f : filter)
        delete f;
}

} // namespace plat
