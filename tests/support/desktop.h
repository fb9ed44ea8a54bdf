#pragma once
// A real X server of its own (Xvfb, a free display number chosen by the
// server) with the openbox window manager on it, for tests where frames,
// focus or typed keys matter. Programs started with its environment show
// their windows there; X tools (xwininfo, xprop, xdotool) run against it.
#include <QByteArray>
#include <QProcess>
#include <QRect>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <string>

namespace testing_rz {

class Desktop {
public:
    explicit Desktop(const QSize& schirm);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Empty when the desktop runs, else what failed.
    const std::string& fehler() const { return m_fehler; }

    // This process's environment with the display (Qt on xcb).
    QProcessEnvironment umgebung() const;

    // The output of an X tool run on this desktop.
    QByteArray werkzeug(const QString& name, const QStringList& argumente) const;

    // Keys typed into the window that has the focus, as a user types them,
    // one after the other ("ctrl+e", "alt+h i", "Escape"), with a pause
    // in microseconds after each (a key that xdotool maps for a moment
    // needs its time; keys the keyboard has, such as Tab, need none).
    void tasten(const char* folge, int pause = 12000);

    // Gives ä, ö and ü keys of their own on the keyboard (the server's
    // keymap has none, and a key that xdotool maps for a moment can reach a
    // program before the program knows the new mapping). For programs
    // started afterwards.
    void umlauteBelegen();

    // Asks the window manager to take the window out of its maximised state,
    // as its title bar's button does.
    void entmaximieren(unsigned long fenster);
    // Asks it to maximise the window, as that button does when offered.
    void maximieren(unsigned long fenster);

    // Waits until the window manager has given that window the focus, so
    // that typed keys reach it.
    bool aktiv(unsigned long fenster) const;

    // The screen's free area as the window manager announces it.
    QRect freieFlaeche() const;

    // A client window as the window manager shows it, read straight from the
    // server (no X tool started: the tours look many times a second).
    struct Gezeigt {
        unsigned long id = 0;
        QRect rahmen; // outer rectangle, frame included; empty when not shown framed
        QByteArray zustand; // "_NET_WM_STATE(ATOM) = ..." as xprop writes it
        unsigned long besitzer = 0; // the window it is transient for, 0 when none
        bool operator==(const Gezeigt& o) const { return id == o.id && rahmen == o.rahmen && zustand == o.zustand; }
    };
    // The first window of that title that is shown with its frame; a title
    // that ends in "..." names the window whose title begins so. Empty
    // rahmen when there is none.
    Gezeigt gezeigt(const QString& titel);
    // The window that has the focus, as the window manager announces it.
    unsigned long aktivesFenster() const;

    // Asks for another inner size of a window, as a program does, and
    // waits until the server has passed the request on to the window
    // manager (which may refuse it).
    void groesseVerlangen(unsigned long fenster, const QSize& innen);

    // Whether the server, the window manager and the program all wait with
    // nothing to do: every thread asleep, the main thread in its event
    // loop's wait. Looked at in the order a request travels (server, window
    // manager, server, program) and twice over, so that nothing sent before
    // the call is still on its way.
    bool ruhig(qint64 programm) const;
    // Waits until ruhig() holds: what was typed or asked before has been
    // done. False when the program ended first or the deadline passed.
    bool abwarten(qint64 programm, int frist = 30000) const;
    // The time its event loop waits at most, in ms, when a timer of the
    // program is due soon, within bald ms (a window being placed ticks every
    // 20 ms; longer waits are a cursor's blinking and the like); -1 when it
    // waits on nothing due so soon; kLaeuft when it does not wait.
    static constexpr int kLaeuft = -2;
    static constexpr int kBald = 250;
    static int wecker(qint64 programm, int bald = kBald);
    // Waits until the program has come to rest and the timer due within
    // bald ms when it did has run, and it is at rest again: what it does of
    // itself after what it was asked is done too.
    bool ausgelaufen(qint64 programm, int frist = 30000, int bald = kBald) const;

private:
    void maximiertSetzen(unsigned long fenster, bool an);
    void* anzeige() const;
    QProcess m_server, m_wm;
    QString m_display;
    std::string m_fehler;
    // libxdo's and Xlib's handles, opened on first use.
    void* m_xdo = nullptr;
    mutable void* m_x = nullptr;
};

} // namespace testing_rz
