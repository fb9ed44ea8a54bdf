// A dialog centred on its owner by the platform's placement, moved by
// another X client (as a window manager that places it late, or the user)
// behind the program's back: "/sofort" just after it stands at its place,
// "/spaeter" once it has stood there for a while (still in the moment in
// which the program places a dialog that has just been framed). Writes to
// stdout, one line each:
//   "weg"      when the dialog has been seen away from its place after the move
//   "fertig"   when the moment of placing has long passed
// The windows stay open until the process is ended.
#include "platform/fensterrahmen.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The frame, once the window manager has built it.
bool gerahmt(const QWidget* f)
{
    const QMargins m = f->windowHandle() ? f->windowHandle()->frameMargins() : QMargins();
    return !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0;
}

// Centred on its owner: the window manager gives both the same frame.
bool mittig(const QWidget* dialog, const QWidget* besitzer)
{
    return gerahmt(dialog) && (dialog->geometry().center() - besitzer->geometry().center()).manhattanLength() <= 2;
}

void melden(const char* zeile)
{
    std::printf("%s\n", zeile);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    plat::fensterImSchirmHalten(&app);
    const bool sofort = argc > 1 && QByteArray(argv[1]) == "/sofort";
    Display* x = XOpenDisplay(nullptr);
    if (!x)
        return 2;

    QWidget besitzer;
    besitzer.setWindowTitle(QStringLiteral("Lage Besitzer"));
    besitzer.resize(600, 400);
    besitzer.show();
    QDialog dialog(&besitzer);
    dialog.setWindowTitle(QStringLiteral("Lage Dialog"));
    dialog.resize(300, 150);

    QElapsedTimer seitMitte;
    bool bewegt = false, weg = false;
    QTimer takt;
    takt.setInterval(2);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (!gerahmt(&besitzer))
            return;
        if (!dialog.isVisible()) {
            dialog.show();
            return;
        }
        if (!bewegt) {
            if (!mittig(&dialog, &besitzer)) {
                seitMitte.invalidate();
                return;
            }
            if (!seitMitte.isValid())
                seitMitte.start();
            // The program's own placing with the frame (at its next tick)
            // comes first.
            if (seitMitte.elapsed() < (sofort ? 50 : 600))
                return;
            // Straight to the X server, as another client would.
            XMoveWindow(x, static_cast<Window>(dialog.winId()), 0, 0);
            XFlush(x);
            bewegt = true;
            QTimer::singleShot(4000, [] { melden("fertig"); });
            return;
        }
        if (!weg && !mittig(&dialog, &besitzer) && gerahmt(&dialog)) {
            weg = true;
            melden("weg");
        }
    });
    takt.start();
    const int rc = app.exec();
    XCloseDisplay(x);
    return rc;
}
