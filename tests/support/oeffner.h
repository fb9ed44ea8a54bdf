#pragma once
// A desktop on which nothing opens addresses: the real back end of the
// platform, with a search path that holds only what the test puts there
// (an empty folder: no "xdg-open", no browser) and none of the variables
// through which Qt would find another desktop's opener. Everything is put
// back at the end.
#include "platform/prozess.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <tuple>
#include <vector>

namespace testing_rz {

class DesktopOhneOeffner {
public:
    DesktopOhneOeffner()
    {
        for (const char* name : {"PATH", "BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
            m_vorher.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
            qunsetenv(name);
        }
        qputenv("PATH", QFile::encodeName(ordner.path()));
        plat::setProzessDienst(nullptr);
    }
    ~DesktopOhneOeffner()
    {
        for (const auto& [name, gesetzt, wert] : m_vorher) {
            if (gesetzt)
                qputenv(name, wert);
            else
                qunsetenv(name);
        }
    }

    // The folder that is the whole search path.
    QTemporaryDir ordner;

private:
    std::vector<std::tuple<const char*, bool, QByteArray>> m_vorher;
};

} // namespace testing_rz
