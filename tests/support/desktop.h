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
    // one after the other ("ctrl+e", "alt+h i", "Escape").
    void tasten(const char* folge);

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

private:
    void maximiertSetzen(unsigned long fenster, bool an);
    QProcess m_server, m_wm;
    QString m_display;
    std::string m_fehler;
    // libxdo's and Xlib's handles, opened on first use.
    void* m_xdo = nullptr;
    void* m_x = nullptr;
};

} // namespace testing_rz
