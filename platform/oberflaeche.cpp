#include "platform/oberflaeche.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>

#include "platform/sortierung.h"

#include <algorithm>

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

// Rows of item views are as high as the font's ascent and descent, which cut
// off what reaches beyond them; they get room for it above and below (the
// text is centred in its row).
class ZeilenStil : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType art, const QStyleOption* option, const QSize& inhalt,
                           const QWidget* w) const override
    {
        QSize groesse = QProxyStyle::sizeFromContents(art, option, inhalt, w);
        if (art == CT_ItemViewItem)
            if (const auto* zeile = qstyleoption_cast<const QStyleOptionViewItem*>(option))
                if (zeile->features & QStyleOptionViewItem::HasDisplay)
                    groesse.rheight() += 2 * schriftUeberstand(zeile->font);
        return groesse;
    }
};

} // namespace

int schriftUeberstand(const QFont& schrift)
{
    // Asked for every row that a list lays out: measured once per font.
    static QHash<QFont, int> bekannt;
    const auto da = bekannt.constFind(schrift);
    if (da != bekannt.constEnd())
        return *da;
    const QFontMetrics fm(schrift);
    const QRect tinte = fm.tightBoundingRect(QStringLiteral("ÄÖÜÅÉÎÇÑ|gjpqyß"));
    const int ueberstand = std::max({0, -tinte.top() - fm.ascent(), tinte.bottom() + 1 - fm.descent()});
    bekannt.insert(schrift, ueberstand);
    return ueberstand;
}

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
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setStyle(new ZeilenStil(QApplication::style()->name()));
    return uebersetzt;
}

QStringList schriftFamilien()
{
    // Qt names a family that several foundries deliver once per foundry
    // ("Nimbus Sans [urw]", "Nimbus Sans [UKWN]"); the family name alone
    // finds it, so each family is listed once, by its name.
    static const QRegularExpression giesserei(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList familien;
    QSet<QString> gesehen;
    const auto aufnehmen = [&](const QString& name) {
        if (!name.isEmpty() && !gesehen.contains(name.toCaseFolded())) {
            gesehen.insert(name.toCaseFolded());
            familien << name;
        }
    };
    const QStringList installiert = QFontDatabase::families();
    for (const QString& f : installiert)
        aufnehmen(QString(f).remove(giesserei));
    for (const Ersatz& e : kErsatz)
        if (gesehen.contains(QString::fromLatin1(e.ersatz).toCaseFolded()))
            aufnehmen(QString::fromLatin1(e.windows));
    const std::vector<int> folge = sortierteReihenfolge(familien);
    QStringList sortiert;
    sortiert.reserve(familien.size());
    for (int i : folge)
        sortiert << familien[i];
    return sortiert;
}

} // namespace plat
