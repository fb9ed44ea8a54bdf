/*
 * Turns the stored texts of a window's size and position into a placement that fits the free part
 * of the screen, then applies it. FensterLageBerechnen works only on twips and reads no settings.
 * FensterLageLaden reads the four keys, converts the work area into twips counted from the
 * screen's corner, and applies the result in pixels, maximising the window when its size equals
 * the work area.
 */
#include "common/fensterlage.h"

#include "common/fehler.h"
#include "common/ini.h"
#include "platform/fensterrahmen.h"
#include "platform/runtime.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Smaller stored heights or widths become the screen's.
constexpr double kKleinsteGroesse = 2000; // twips

// The leading number of a stored text; a text that overflows counts as 0.
double zahl(const QString& text)
{
    return rt::ValOderNull(text);
}

} // namespace

FensterLage FensterLageBerechnen(const QString& hoehe, const QString& weite, const QString& links,
                                 const QString& oben, double schirmHoehe, double schirmWeite,
                                 double schirmLinks, double schirmOben)
{
    // Example: work area 9000 high and 12000 wide at 0,0; stored height 1500 becomes 9000; width
    // 8000 at left 5000 ends past 12000, so left becomes (12000-8000)/2 = 2000; width differs from
    // 12000, so the window is not maximised.
    FensterLage l{zahl(hoehe), zahl(weite), zahl(links), zahl(oben), false};
    if (l.hoehe < kKleinsteGroesse || l.hoehe > schirmHoehe)
        l.hoehe = schirmHoehe;
    if (l.weite < kKleinsteGroesse || l.weite > schirmWeite)
        l.weite = schirmWeite;
    // Left and top are checked after the size, so centring uses the corrected size.
    if (l.links < schirmLinks || l.links + l.weite > schirmLinks + schirmWeite)
        l.links = schirmLinks + (schirmWeite - l.weite) / 2;
    if (l.oben < schirmOben || l.oben + l.hoehe > schirmOben + schirmHoehe)
        l.oben = schirmOben + (schirmHoehe - l.hoehe) / 2;
    // Exact equality, so a size clamped to the screen also maximises.
    l.maximiert = l.hoehe == schirmHoehe && l.weite == schirmWeite;
    return l;
}

void FensterLageLaden(QWidget* fenster, const QString& namensTeil)
{
    // Without any screen nothing is read or changed.
    const QScreen* schirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!schirm)
        return;
    // The free part of the screen: no window under a panel or partly off it.
    const QRect ganz = schirm->geometry();
    const QRect flaeche = plat::arbeitsFlaeche(fenster);
    const double tpp = plat::twipsProPixel(schirm);
    // Outer size: the frame counts, as it did when the values were stored.
    const QRect rahmen = fenster->frameGeometry();
    // Missing size keys default to the current frame size; left and top default to -1, which
    // centres the window whenever the work area's offset is 0 or more.
    const QString hoehe = IniLesen(QString(), QString(), namensTeil + QStringLiteral("Form_Höhe"),
                                   QString::number(rahmen.height() * tpp));
    const QString weite = IniLesen(QString(), QString(), namensTeil + QStringLiteral("Form_Weite"),
                                   QString::number(rahmen.width() * tpp));
    const QString links = IniLesen(QString(), QString(), namensTeil + QStringLiteral("Form_Links"), QStringLiteral("-1"));
    const QString oben = IniLesen(QString(), QString(), namensTeil + QStringLiteral("Form_Oben"), QStringLiteral("-1"));
    // The work area's offsets from the screen corner make stored positions count from that corner.
    const FensterLage l = FensterLageBerechnen(hoehe, weite, links, oben, flaeche.height() * tpp, flaeche.width() * tpp,
                                               (flaeche.x() - ganz.x()) * tpp, (flaeche.y() - ganz.y()) * tpp);

    Z::Ueberspringen([&] {
        const auto px = [schirm](double twips) { return plat::twipsZuPixel(twips, schirm); };
        if (l.maximiert) {
            // Restored later, it still fits the screen.
            if (fenster->windowState() == Qt::WindowNoState) {
                // The window is first shrunk into the work area, so that it still fits once it is
                // restored.
                fenster->resize(fenster->size().boundedTo(flaeche.size()));
                fenster->move(flaeche.topLeft());
            }
            // Clears minimised so that the maximised state takes effect.
            fenster->setWindowState((fenster->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        }
        // Only a window in the normal state is placed; adding the screen's corner turns positions
        // counted from that corner into desktop coordinates.
        if (!(fenster->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
            plat::aussenLageSetzen(fenster, QRect(ganz.x() + px(l.links), ganz.y() + px(l.oben), px(l.weite), px(l.hoehe)));
    });
    // The new placement is drawn before the start-up goes on.
    QCoreApplication::processEvents();
}
