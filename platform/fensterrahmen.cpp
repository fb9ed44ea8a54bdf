#include "platform/fensterrahmen.h"

#include "platform/abbau.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <functional>

namespace plat {

namespace {

constexpr const char* kLageWaechter = "plat_aussenLage";
constexpr const char* kSchirmWaechter = "plat_imSchirm";
// How long the window manager is given to frame a window.
constexpr int kRahmenFrist = 5000;

constexpr Qt::WindowStates kBesondereZustaende = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

// The frame as the window manager reports it; none before it has framed the
// window (and none without a window manager).
QMargins rahmen(const QWidget* f)
{
    const QWindow* w = f->windowHandle();
    return w && f->isVisible() ? w->frameMargins() : QMargins();
}

// Whether a frame is to be waited for at all.
bool rahmenKommt(const QWidget* f)
{
    return !(f->windowFlags() & Qt::FramelessWindowHint) && QGuiApplication::platformName() != QLatin1String("offscreen")
           && QGuiApplication::platformName() != QLatin1String("minimal");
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

// The frame a window not framed yet will most likely get: that of another
// framed window of the program (the same window manager draws them all).
QMargins geschaetzterRahmen(const QWidget* f)
{
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == f || !w->isVisible() || (w->windowState() & kBesondereZustaende))
            continue;
        if (const QMargins m = rahmen(w); !m.isNull())
            return m;
    }
    return {};
}

// Moves and, where it must, shrinks a window in its normal state into the
// free part of its screen.
void einpassen(QWidget* f)
{
    // A placement that waits for the frame is fitted already; its window's
    // geometry is not yet what it will be.
    if ((f->windowState() & kBesondereZustaende) || f->property(kLageWaechter).isValid())
        return;
    const QMargins bekannt = rahmen(f);
    const QMargins m = bekannt.isNull() ? geschaetzterRahmen(f) : bekannt;
    // Framed or not, the inner rectangle lies inside the frame: an unframed
    // window's position becomes its inner position under the window manager.
    const QRect aussen = f->geometry().marginsAdded(m);
    const QRect ziel = inFlaecheEinpassen(aussen, arbeitsFlaeche(f));
    if (ziel == aussen)
        return;
    if (!bekannt.isNull()) {
        anwenden(f, ziel, bekannt);
        return;
    }
    f->resize(ziel.size().shrunkBy(m));
    f->move(ziel.topLeft() + QPoint(m.left(), m.top()));
}

// Waits for the window manager's frame and then calls its task, at once and
// then at every tick until the after-run has passed (the window manager's
// own placing or restoring may follow the frame).
class RahmenWaechter : public FensterFilter {
public:
    RahmenWaechter(QWidget* fenster, const char* eigenschaft, int nachlauf, std::function<void()> aufgabe)
        : FensterFilter(fenster), m_fenster(fenster), m_eigenschaft(eigenschaft), m_nachlauf(nachlauf),
          m_aufgabe(std::move(aufgabe))
    {
        // One of a kind per window: a new one replaces the waiting one.
        if (auto* alt = dynamic_cast<RahmenWaechter*>(fenster->property(eigenschaft).value<QObject*>()))
            alt->fertig();
        fenster->setProperty(eigenschaft, QVariant::fromValue<QObject*>(this));
        m_takt.setInterval(20);
        connect(&m_takt, &QTimer::timeout, this, &RahmenWaechter::pruefen);
    }

    // Starts counting once the window is shown.
    void beiAnzeige()
    {
        m_fenster->installEventFilter(this);
        if (m_fenster->isVisible())
            starten();
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !m_takt.isActive())
            starten();
        return false;
    }

    void fertig()
    {
        m_takt.stop();
        m_fenster->removeEventFilter(this);
        if (m_fenster->property(m_eigenschaft).value<QObject*>() == this)
            m_fenster->setProperty(m_eigenschaft, QVariant());
        deleteLater();
    }

private:
    void starten()
    {
        m_uhr.start();
        m_takt.start();
    }

    void pruefen()
    {
        if (!m_fenster->isVisible())
            return fertig();
        if (!m_gerahmt.isValid()) {
            // Without a window manager no frame comes.
            if (rahmen(m_fenster).isNull() && m_uhr.elapsed() < kRahmenFrist)
                return;
            m_gerahmt.start();
        }
        m_aufgabe();
        if (m_gerahmt.elapsed() >= m_nachlauf)
            fertig();
    }

    QWidget* m_fenster;
    const char* m_eigenschaft;
    int m_nachlauf;
    std::function<void()> m_aufgabe;
    QTimer m_takt;
    QElapsedTimer m_uhr, m_gerahmt;
};

// Keeps the program's windows inside the screen (see fensterImSchirmHalten).
class SchirmHueter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show && e->type() != QEvent::WindowStateChange)
            return false;
        if (!o->isWidgetType())
            return false;
        auto* f = static_cast<QWidget*>(o);
        if (!f->isWindow())
            return false;
        const Qt::WindowType art = f->windowType();
        if (art != Qt::Window && art != Qt::Dialog && art != Qt::Tool && art != Qt::SplashScreen)
            return false;
        if (e->type() == QEvent::Show) {
            einpassen(f);
            // A dialog places itself on its parent in its own show event,
            // which comes after this one.
            QMetaObject::invokeMethod(f, [f] { einpassen(f); }, Qt::QueuedConnection);
            // Once more when the frame is known.
            nachRahmen(f, 0);
        } else if ((static_cast<QWindowStateChangeEvent*>(e)->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                   && !(f->windowState() & kBesondereZustaende)) {
            // The size to come back to was given before the frame was known:
            // the window manager restores it a moment later.
            nachRahmen(f, 1000);
        }
        return false;
    }

private:
    static void nachRahmen(QWidget* f, int nachlauf)
    {
        if (!rahmenKommt(f))
            return;
        auto* w = new RahmenWaechter(f, kSchirmWaechter, nachlauf, [f] { einpassen(f); });
        w->beiAnzeige();
    }
};

} // namespace

QRect arbeitsFlaeche(const QWidget* fenster)
{
    const QScreen* schirm = fenster && fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    return schirm ? schirm->availableGeometry() : QRect();
}

QRect inFlaecheEinpassen(const QRect& aussen, const QRect& flaeche)
{
    if (flaeche.isEmpty())
        return aussen;
    QRect r(aussen.topLeft(), aussen.size().boundedTo(flaeche.size()));
    if (r.right() > flaeche.right())
        r.moveRight(flaeche.right());
    if (r.bottom() > flaeche.bottom())
        r.moveBottom(flaeche.bottom());
    if (r.left() < flaeche.left())
        r.moveLeft(flaeche.left());
    if (r.top() < flaeche.top())
        r.moveTop(flaeche.top());
    return r;
}

void aussenLageSetzen(QWidget* fenster, const QRect& gewuenscht)
{
    const QRect aussen = inFlaecheEinpassen(gewuenscht, arbeitsFlaeche(fenster));
    const QMargins m = rahmen(fenster);
    anwenden(fenster, aussen, m);
    if (!m.isNull() || !rahmenKommt(fenster)) {
        // A placement given while an earlier one still waits replaces it.
        if (auto* alt = dynamic_cast<RahmenWaechter*>(fenster->property(kLageWaechter).value<QObject*>()))
            alt->fertig();
        return;
    }
    auto* w = new RahmenWaechter(fenster, kLageWaechter, 0, [fenster, aussen] {
        const QMargins m = rahmen(fenster);
        if (!m.isNull() && !(fenster->windowState() & kBesondereZustaende))
            anwenden(fenster, aussen, m);
    });
    w->beiAnzeige();
}

void fensterImSchirmHalten(QApplication* anwendung)
{
    anwendung->installEventFilter(new SchirmHueter(anwendung));
}

} // namespace plat
