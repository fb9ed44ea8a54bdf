#include "platform/fensterrahmen.h"

#include "platform/abbau.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <functional>
#include <memory>

namespace plat {

namespace {

constexpr const char* kLageWaechter = "plat_aussenLage";
constexpr const char* kSchirmWaechter = "plat_imSchirm";
// Set while a dialog that nobody placed waits to be centred on its owner.
constexpr const char* kMittig = "plat_mittig";
// Set on a window that is centred on its screen (aufSchirmMitte).
constexpr const char* kSchirmMitte = "plat_schirmMitte";
// How long the window manager is given to frame a window.
constexpr int kRahmenFrist = 5000;
// How long after its frame is known a dialog is centred again when its size
// or its frame changes.
constexpr int kMittigNachlauf = 1500;
// How long a centred dialog must stand at its place before a move counts as
// the user's; how often within the after-run it is put back there at most
// until then, and how long the window manager is given between two tries.
constexpr int kAngekommen = 200;
constexpr int kNachsetzen = 4;
constexpr int kNachsetzAbstand = 100;

constexpr Qt::WindowStates kBesondereZustaende = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

// The frame as the window manager reports it; none before it has framed the
// window (and none without a window manager). While the window manager
// builds the frame, the window already sits in it but the frame is not yet
// its size: Qt then reads margins from a frame smaller than the window (seen:
// a frame of 1 x 1, right and bottom margins below zero) and keeps them until
// the frame's extents are set. Such a frame is not known yet.
QMargins rahmen(const QWidget* f)
{
    const QWindow* w = f->windowHandle();
    if (!w || !f->isVisible())
        return {};
    const QMargins m = w->frameMargins();
    return m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0 ? QMargins() : m;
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

// Gives a window the outer rectangle. Before the window manager has framed
// it, its position becomes its inner one. A place given this way is not one
// that the window's own code chose: a dialog is centred again at its next
// showing, as Qt does.
void setzen(QWidget* f, const QRect& aussen, const QMargins& m, bool gerahmt)
{
    const bool bewegt = f->testAttribute(Qt::WA_Moved);
    if (gerahmt) {
        anwenden(f, aussen, m);
    } else {
        f->resize(aussen.size().shrunkBy(m));
        f->move(aussen.topLeft() + QPoint(m.left(), m.top()));
    }
    f->setAttribute(Qt::WA_Moved, bewegt);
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
    if (ziel != aussen)
        setzen(f, ziel, m, !bekannt.isNull());
}

// The window that a dialog belongs to: its parent's window, when that is
// shown (a minimised one is not where the user looks).
const QWidget* besitzer(const QWidget* f)
{
    const QWidget* b = f->parentWidget() ? f->parentWidget()->window() : nullptr;
    return b && b->isVisible() && !(b->windowState() & Qt::WindowMinimized) ? b : nullptr;
}

// Where a dialog goes: its outer rectangle centred on its owner's, or on the
// free part of the screen when it has none, then fitted into that free part.
QRect mittigeLage(const QWidget* f, const QMargins& m)
{
    const QWidget* b = f->property(kSchirmMitte).toBool() ? nullptr : besitzer(f);
    const QRect flaeche = arbeitsFlaeche(b ? b : f);
    QRect aussen(QPoint(), f->size().grownBy(m));
    aussen.moveCenter(b ? aussenRahmen(b).center() : flaeche.center());
    return inFlaecheEinpassen(aussen, flaeche);
}

// Centres a dialog that waits for it (see kMittig): with the frame it will
// most likely get before the window manager has framed it, then with its own
// frame, and again whenever its size, its frame or its owner's place gives
// another place while it waits (a frame's extents and a late layout can come
// after the first placing, above all on a busy machine). A place the window
// already got is not given again: a dialog that the user has moved stays.
void mittigSetzen(QWidget* f)
{
    const QVariant warten = f->property(kMittig);
    if (!warten.isValid() || (f->windowState() & kBesondereZustaende))
        return;
    const QMargins bekannt = rahmen(f);
    const bool gerahmt = !bekannt.isNull();
    // Placed with its frame already, it waits while the frame is rebuilt,
    // and while its owner is minimised (they come back together).
    const QWidget* eltern = f->parentWidget() ? f->parentWidget()->window() : nullptr;
    if (warten.typeId() == QMetaType::QRect && (!gerahmt || (eltern && (eltern->windowState() & Qt::WindowMinimized))))
        return;
    const QMargins m = gerahmt ? bekannt : geschaetzterRahmen(f);
    const QRect ziel = mittigeLage(f, m);
    if (!rahmenKommt(f))
        f->setProperty(kMittig, QVariant());
    else if (!gerahmt)
        f->setProperty(kMittig, true);
    else if (warten.typeId() == QMetaType::QRect && warten.toRect() == ziel)
        return;
    else
        f->setProperty(kMittig, ziel);
    setzen(f, ziel, m, gerahmt);
}

// Whether a centred dialog has arrived at the place it was given. A window
// manager can still place a window after the program has (openbox on a busy
// machine, seen: the dialog at the screen's top left corner): until the
// dialog has stood at its place for a moment, it is put back there, a few
// times at most. Once it has stood there, a move is the user's and stays.
struct Ankunft {
    QRect ziel;
    QElapsedTimer gegeben, steht;
    int nachgesetzt = 0;
    bool da = false;
};

void ankunftPruefen(QWidget* f, Ankunft& a)
{
    const QVariant warten = f->property(kMittig);
    if (warten.typeId() != QMetaType::QRect || (f->windowState() & kBesondereZustaende))
        return;
    const QMargins m = rahmen(f);
    if (m.isNull())
        return;
    if (warten.toRect() != a.ziel) {
        // Given just now (mittigSetzen).
        a = Ankunft();
        a.ziel = warten.toRect();
        a.gegeben.start();
        return;
    }
    if (a.da)
        return;
    if (f->geometry().marginsAdded(m) == a.ziel) {
        if (!a.steht.isValid())
            a.steht.start();
        a.da = a.steht.elapsed() >= kAngekommen;
        return;
    }
    a.steht.invalidate();
    if (a.nachgesetzt < kNachsetzen && a.gegeben.elapsed() >= kNachsetzAbstand) {
        ++a.nachgesetzt;
        a.gegeben.start();
        setzen(f, a.ziel, m, true);
    }
}

// A dialog's frame offers its title, its system menu and the close box; a
// maximise box only where its code asked for one, and no minimise box: a
// dialog minimised would take its owner along and leave nothing on the
// desktop to come back to. Set before the window manager sees the window.
void dialogKnoepfe(QWidget* f)
{
    const Qt::WindowFlags ist = f->windowFlags();
    if (ist & Qt::FramelessWindowHint)
        return;
    Qt::WindowFlags soll = (ist & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                                    | Qt::WindowContextHelpButtonHint | Qt::WindowFullscreenButtonHint))
                           | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint;
    if ((ist & Qt::WindowMaximizeButtonHint) && f->minimumSize() != f->maximumSize())
        soll |= Qt::WindowMaximizeButtonHint;
    if (soll == ist)
        return;
    // Told to the native window as it is: a new set of flags through the
    // widget would create the window anew in the middle of its showing.
    f->overrideWindowFlags(soll);
    if (QWindow* w = f->windowHandle())
        w->setFlags(soll);
}

// Whether the window is to be centred when shown: a dialog that its own code
// has not placed (as Qt's dialogs centre themselves), and a window centred on
// its screen.
bool zuZentrieren(const QWidget* f)
{
    if (f->property(kSchirmMitte).toBool())
        return true;
    return f->windowType() == Qt::Dialog && qobject_cast<const QDialog*>(f) && !f->testAttribute(Qt::WA_Moved);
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

    // Called when the after-run has passed or the window is hidden (not
    // when a new one replaces this one).
    void beimEnde(std::function<void()> ende) { m_ende = std::move(ende); }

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
            return beenden();
        if (!m_gerahmt.isValid()) {
            // Without a window manager no frame comes.
            if (rahmen(m_fenster).isNull() && m_uhr.elapsed() < kRahmenFrist)
                return;
            m_gerahmt.start();
        }
        m_aufgabe();
        if (m_gerahmt.elapsed() >= m_nachlauf)
            beenden();
    }

    void beenden()
    {
        if (m_ende)
            m_ende();
        fertig();
    }

    QWidget* m_fenster;
    const char* m_eigenschaft;
    int m_nachlauf;
    std::function<void()> m_aufgabe, m_ende;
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
        if (auto* w = qobject_cast<QWindow*>(o)) {
            // A widget's native window is shown after the widget's own show
            // event (where a message box takes its final size) and before
            // the window manager is asked to map it: a dialog is centred
            // here, at the size it is shown with.
            if (e->type() == QEvent::Show)
                for (QWidget* f : QApplication::topLevelWidgets())
                    if (f->windowHandle() == w)
                        mittigSetzen(f);
            return false;
        }
        if (!o->isWidgetType())
            return false;
        auto* f = static_cast<QWidget*>(o);
        if (!f->isWindow())
            return false;
        const Qt::WindowType art = f->windowType();
        if (art != Qt::Window && art != Qt::Dialog && art != Qt::Tool && art != Qt::SplashScreen)
            return false;
        if (e->type() == QEvent::Show) {
            if (art == Qt::Dialog)
                dialogKnoepfe(f);
            if (zuZentrieren(f)) {
                // Centred when its native window is shown; a move now would
                // count as placed by its code.
                f->setProperty(kMittig, true);
            } else {
                f->setProperty(kMittig, QVariant());
                einpassen(f);
            }
            // A dialog places itself on its parent in its own show event,
            // which comes after this one.
            QMetaObject::invokeMethod(f, [f] { einpassen(f); }, Qt::QueuedConnection);
            // Once more when the frame is known, and for a while after it
            // (see mittigSetzen).
            nachRahmen(f, f->property(kMittig).isValid() ? kMittigNachlauf : 0);
        } else if ((art == Qt::Dialog || f->isModal()) && (f->windowState() & Qt::WindowMinimized)) {
            // A window manager that offers minimising to every window (as
            // openbox does): the dialog, and the owner it took along, come
            // back. So does any window shown modally (the meter opened from
            // the address book): it holds the keyboard while it is open, and
            // a desktop without a taskbar has nothing to bring it back by.
            QMetaObject::invokeMethod(
                f, [f] { f->setWindowState(f->windowState() & ~Qt::WindowMinimized); }, Qt::QueuedConnection);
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
        auto* w = new RahmenWaechter(f, kSchirmWaechter, nachlauf, [f, a = std::make_shared<Ankunft>()] {
            mittigSetzen(f);
            ankunftPruefen(f, *a);
            einpassen(f);
        });
        // A dialog no longer waited for keeps the place it has.
        w->beimEnde([f] { f->setProperty(kMittig, QVariant()); });
        w->beiAnzeige();
    }
};

} // namespace

QRect aussenRahmen(const QWidget* fenster)
{
    const QMargins m = rahmen(fenster);
    return fenster->geometry().marginsAdded(m.isNull() ? geschaetzterRahmen(fenster) : m);
}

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

void aufSchirmMitte(QWidget* fenster)
{
    fenster->setProperty(kSchirmMitte, true);
}

void fensterImSchirmHalten(QApplication* anwendung)
{
    anwendung->installEventFilter(new SchirmHueter(anwendung));
}

} // namespace plat
