#include "platform/hintergrund.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <exception>
#include <memory>

namespace plat {

void imHintergrund(const std::function<void()>& arbeit)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        arbeit();
        return;
    }
    std::exception_ptr fehler;
    std::atomic<bool> fertig = false;
    QEventLoop schleife;
    std::unique_ptr<QThread> faden(QThread::create([&] {
        try {
            arbeit();
        } catch (...) {
            fehler = std::current_exception();
        }
        fertig = true;
        // Across threads this arrives as an event of the loop, so it cannot
        // come before the loop runs.
        QMetaObject::invokeMethod(&schleife, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    // Whatever leaves this function (also a failure thrown out of a handler
    // that ran inside the loop), the thread has ended first: it works on
    // this frame's variables.
    struct Abwarten {
        QThread* t;
        ~Abwarten() { t->wait(); }
    } abwarten{faden.get()};
    faden->start();
    while (!fertig)
        schleife.exec(QEventLoop::ExcludeUserInputEvents);
    faden->wait();
    if (fehler)
        std::rethrow_exception(fehler);
}

} // namespace plat
