#pragma once
// A real X server of its own (Xvfb, a free display number chosen by the
// server) with the openbox window manager on it, for tests where frames,
// focus or typed keys matter. Programs started with its environment show
// their windows there; X tools (xwininfo, xprop, xdotool) run against it.
#include <QByteArray>
#include <QProcess>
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

private:
    QProcess m_server, m_wm;
    QString m_display;
    std::string m_fehler;
};

} // namespace testing_rz
