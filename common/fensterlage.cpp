#include "common/fensterlage.h"

#include "common/fehler.h"
#include "common/ini.h"
#include "platform/runtime.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

constexpr double kKleinsteGroesse = 2000; // twips

// The leading number of a stored text; a text that overflows counts as 0.
double zahl(const QString& text)
{
    double wert = 0;
    Z::Ueberspringen([&] { wert = rt::Val(text); });
    return wert;
}

} // namespace

FensterLage FensterLageBerechnen(const QString& hoehe, const QString& weite, const QString& links,
                                 const QString& oben, double schirmHoehe, double schirmWeite)
{
    FensterLage l{zahl(hoehe), zahl(weite), zahl(links), zahl(oben), false};
    if (l.hoehe < kKleinsteGroesse || l.hoehe > schirmHoehe)
        l.hoehe = schirmHoehe;
    if (l.weite < kKleinsteGroesse || l.weite > schirmWeite)
        l.weite = schirmWeite;
    if (l.links < 0 || l.links + l.weite > schirmWeite)
        l.links = (schirmWeite - l.weite) / 2;
    if (l.oben < 0 || l.oben + l.hoehe > schirmHoehe)
        l.oben = (schirmHoehe - l.hoehe) / 2;
    l.maximiert = l.hoehe == schirmHoehe && l.weite == schirmWeite;
    return l;
}

void FensterLageLaden(QWidget* fenster, const QString& namensTeil)
{
    const QScreen* schirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!schirm)
        return;
    const QRect flaeche = schirm->geometry();
    const double tpp = plat::twipsProPixel(schirm);
    // Outer size: the frame counts, as it did when the values were stored.
    const QRect rahmen = fenster->frameGeometry();
    const QString hoehe = IniLesen(QString(), QString(), namensTeil + QStringLiteral("Form_Höhe"),
                                   QString::number(rahmen.height() * tpp));
    const QString weite = IniLesen(QString(), QString(), namensTeil + QStringLiteral("Form_Weite"),
                                   QString::number(rahmen.width() * tpp));
    const QString links = IniLesen(QString(), QString(), namensTeil + QStringLiteral("Form_Links"), QStringLiteral("-1"));
    const QString oben = IniLesen(QString(), QString(), namensTeil + QStringLiteral("Form_Oben"), QStringLiteral("-1"));
    const FensterLage l = FensterLageBerechnen(hoehe, weite, links, oben, flaeche.height() * tpp, flaeche.width() * tpp);

    Z::Ueberspringen([&] {
        if (l.maximiert)
            fenster->setWindowState((fenster->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        if (!(fenster->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
            const QSize zusatz = rahmen.size() - fenster->size();
            fenster->resize(plat::twipsZuPixel(l.weite, schirm) - zusatz.width(),
                            plat::twipsZuPixel(l.hoehe, schirm) - zusatz.height());
            fenster->move(flaeche.x() + plat::twipsZuPixel(l.links, schirm),
                          flaeche.y() + plat::twipsZuPixel(l.oben, schirm));
        }
    });
    // The new placement is drawn before the start-up goes on.
    QCoreApplication::processEvents();
}
