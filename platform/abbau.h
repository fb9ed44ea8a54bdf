#pragma once
// A window's end. Its children outlive the window's own destructor: Qt
// deletes them afterwards, and on their way out they still send events (a
// focused editor its focus-out) and signals. Nothing of the window may
// answer them then, since the window is half gone.
#include <QObject>

class QWidget;

namespace plat {

// An event filter or other helper that works for a window (its handlers
// reach into the window) and has a life of its own (a timer, watched objects
// outside the window). The window's abbauBeginnen deletes it.
class FensterFilter : public QObject {
public:
    using QObject::QObject;
};

// The window's teardown, the first thing of its destruction: stops the
// window's timers, takes every event filter that lives in the window (the
// window itself, a helper of any class) off the window's objects, deletes
// the FensterFilter objects (which takes them off everything they watch),
// and cuts every connection from the window's objects into the window.
void abbauBeginnen(QWidget* fenster);

// The second base of every window of ours, next to its Qt class:
//
//     class Setup : public QDialog, public plat::Fenster {
//         Q_OBJECT
//     public:
//         PLAT_FENSTER(Setup)
//
// PLAT_FENSTER gives the window its destructor, which begins with the
// teardown, and is the only thing that completes this base: a window class
// without it is abstract and cannot be created, one that declares a
// destructor of its own besides does not compile, and the destructor is
// final, so no derived class can run anything before it. (A base class's
// destructor would come too late: the derived class's members are gone by
// then.)
class Fenster {
protected:
    // Only PLAT_FENSTER names it; nobody can make one.
    class Zusage {
        Zusage() = default;
    };
    virtual void abbauImDestruktor(Zusage) = 0;
    virtual ~Fenster() = default;
};

} // namespace plat

#define PLAT_FENSTER(Klasse)                                                                                \
    ~Klasse() final { ::plat::abbauBeginnen(this); }                                                        \
    void abbauImDestruktor(::plat::Fenster::Zusage) final {}
