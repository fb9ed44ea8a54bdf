#include "platform/oberflaeche.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plat {

namespace {

struct Ersatz {
    const char* windows;
    const char* ersatz;
};

// Metric-compatible families: text measures as on the old system, so forms
// and lists keep their columns.
constexpr Ersatz kErsatz[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

} // namespace

bool deutscheOberflaeche()
{
    static bool eingerichtet = false;
    static bool uebersetzt = false;
    if (eingerichtet)
        return uebersetzt;
    eingerichtet = true;
    // The programs are German whatever the desktop's language is.
    auto* qt = new QTranslator(QCoreApplication::instance());
    uebersetzt = qt->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (uebersetzt)
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // Without a stand-in of its own, Qt draws a missing family in whatever
    // the system lists first (a proportional serif for "Courier New").
    for (const Ersatz& e : kErsatz)
        QFont::insertSubstitution(QString::fromLatin1(e.windows), QString::fromLatin1(e.ersatz));
    return uebersetzt;
}

QStringList schriftFamilien()
{
    QStringList familien = QFontDatabase::families();
    for (const Ersatz& e : kErsatz) {
        const QString windows = QString::fromLatin1(e.windows);
        if (familien.contains(QString::fromLatin1(e.ersatz)) && !familien.contains(windows, Qt::CaseInsensitive))
            familien << windows;
    }
    return familien;
}

} // namespace plat
