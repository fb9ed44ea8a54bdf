#pragma once
// Progress shown during a long run over many cards: drawn at once at most
// every few milliseconds, since drawing it for every card would take more
// time than the work. What is not drawn at once is drawn at the next turn of
// the events.
#include <QElapsedTimer>

namespace plat {

class ZeichenTakt {
public:
    // True when the progress is to be drawn now; the next time is then a
    // few milliseconds away.
    bool jetzt()
    {
        if (m_gezeichnet.isValid() && !m_gezeichnet.hasExpired(15))
            return false;
        m_gezeichnet.start();
        return true;
    }

private:
    QElapsedTimer m_gezeichnet;
};

} // namespace plat
