#include "platform/fensterrahmen.h"

#include "platform/abbau.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace plat {

namespace {

constexpr const char* kWaechter = "plat_aussenLage";

// The frame as the window manager reports it; none before it has framed the
// window (and none without a window manager).
QMargins rahmen(const QWidget* f)
{
    const QWindow* w = f->windowHandle();
    return w && f->isVisible() ? w->frameMargins() : QMargins();
}

void anwenden(QWidget* f, const QRect& aussen, const QMargins& m)
{
    f->resize(aussen.size().shrunkBy(m));
    // A window's position is its frame's.
    if (QWindow* w = f->windowHandle(); w && !m.isNull())
        w->setFramePosition(aussen.topLeft());
    else
        f->move(aussen.topLeft());
}

// Waits for the window manager's frame and then places the window once more.
class RahmenWaechter : public FensterFilter {
public:
    RahmenWaechter(QWidget* fenster, const QRect& aussen)
        : FensterFilter(fenster), m_fenster(fenster), m_aussen(aussen)
    {
        fenster->installEventFilter(this);
        m_takt.setInterval(20);
        connect(&m_takt, &QTimer::timeout, this, &RahmenWaechter::pruefen);
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            m_uhr.start();
            m_takt.start();
        }
        return false;
    }

private:
    void pruefen()
    {
        const QMargins m = rahmen(m_fenster);
        // Without a window manager no frame comes.
        if (m.isNull() && m_uhr.elapsed() < 5000)
            return;
        fertig();
        if (!m.isNull() && !(m_fenster->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
            anwenden(m_fenster, m_aussen, m);
    }

    void fertig()
    {
        m_takt.stop();
        m_fenster->removeEventFilter(this);
        if (m_fenster->property(kWaechter).value<QObject*>() == this)
            m_fenster->setProperty(kWaechter, QVariant());
        deleteLater();
    }

    QWidget* m_fenster;
    QRect m_aussen;
    QTimer m_takt;
    QElapsedTimer m_uhr;
};

} // namespace

QRect arbeitsFlaeche(const QWidget* fenster)
{
    const QScreen* schirm = fenster && fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    return schirm ? schirm->availableGeometry() : QRect();
}

void aussenLageSetzen(QWidget* fenster, const QRect& aussen)
{
    // A placement given while an earlier one still waits replaces it.
    if (auto* alt = fenster->property(kWaechter).value<QObject*>()) {
        fenster->removeEventFilter(alt);
        alt->deleteLater();
        fenster->setProperty(kWaechter, QVariant());
    }
    const QMargins m = rahmen(fenster);
    anwenden(fenster, aussen, m);
    if (!m.isNull() || (fenster->windowFlags() & Qt::FramelessWindowHint))
        return;
    fenster->setProperty(kWaechter, QVariant::fromValue<QObject*>(new RahmenWaechter(fenster, aussen)));
}

} // namespace plat
