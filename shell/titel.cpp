#include "shell/titel.h"

#include "addressbook/hauptfenster.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/qpro.h"
#include "common/statistik.h"
#include "common/systeminfo.h"
#include "common/waechter.h"
#include "info/namenszug.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/runtime.h"
#include "platform/terminate.h"
#include "platform/twips.h"
#include "shell/bilder.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

namespace {

std::function<int()>& strgAbfrage()
{
    static std::function<int()> f;
    return f;
}

std::function<Main*()>& mainErzeugen()
{
    static std::function<Main*()> f;
    return f;
}

std::function<void()>& pauseMachen()
{
    static std::function<void()> f;
    return f;
}

int px(double twips)
{
    return plat::twipsZuPixel(twips);
}

QFont sansSerif()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    // Said outright: what a font leaves open comes from the window's, bold.
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    return f;
}

// The version line's place.
QRect infoFeld()
{
    return QRect(px(1560), px(3120), px(3975), px(255));
}

// A picture's place, in its size; the picture comes when the window is
// first shown.
QLabel* bild(QWidget* eltern, const QString& name, const QSize& groesse)
{
    auto* l = new QLabel(eltern);
    l->setObjectName(name);
    l->resize(groesse);
    l->hide();
    return l;
}

} // namespace

void Titel::setStrgAbfrage(std::function<int()> abfrage)
{
    strgAbfrage() = std::move(abfrage);
}

void Titel::setMainErzeugen(std::function<Main*()> erzeugen)
{
    mainErzeugen() = std::move(erzeugen);
}

void Titel::setPause(std::function<void()> pause)
{
    pauseMachen() = std::move(pause);
}

Titel::Titel(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Titel"));
    setFixedSize(px(5565), px(3420));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(39.75);
    f.setBold(true);
    setFont(f);

    Zeit = new QTimer(this);
    Zeit->setObjectName(QStringLiteral("Zeit"));
    Zeit->setInterval(100);
    connect(Zeit, &QTimer::timeout, this, &Titel::Zeit_Timer);

    bezInfoDo = new QLabel(QStringLiteral("Stelle Programmumgebung zusammen..."), this);
    bezInfoDo->setObjectName(QStringLiteral("bezInfoDo"));
    bezInfoDo->setAlignment(Qt::AlignCenter);
    bezInfoDo->setFont(sansSerif());
    bezInfoDo->setGeometry(infoFeld());

    BezAutor = new QLabel(QStringLiteral("Ihre Adressen, Anschriften und Rufnummern"), this);
    BezAutor->setObjectName(QStringLiteral("BezAutor"));
    BezAutor->setAlignment(Qt::AlignCenter);
    BezAutor->setFont(sansSerif());
    BezAutor->setGeometry(px(120), px(1320), px(5295), px(255));

    for (int k = 0; k < 2; ++k)
        Emblem[k] = bild(this, QStringLiteral("Emblem(%1)").arg(k), EmblemGroesse(k));
    for (int i = 0; i < 8; ++i)
        ImageFeier[i] = bild(this, QStringLiteral("ImageFeier(%1)").arg(i), KleinBildGroesse());
    Anzeige = bild(this, QStringLiteral("Anzeige"), KleinBildGroesse());
}

void Titel::bilderMalen()
{
    // Drawn once, when the window is first shown: a title screen that is
    // passed over is never seen and draws nothing.
    if (m_gemalt)
        return;
    m_gemalt = true;
    for (int k = 0; k < 2; ++k)
        Emblem[k]->setPixmap(EmblemBild(k));
    for (int i = 0; i < 8; ++i)
        ImageFeier[i]->setPixmap(FeierBild(i));
    Anzeige->setPixmap(FunkelBild());

    // Each step is skipped when it fails: the window shows all the same.
    const auto schritt = [](auto&& f) { Z::StetsUeberspringen(f); };
    m_bild = QPixmap(size());
    m_bild.fill(Qt::transparent);
    QPainter maler(&m_bild);
    schritt([&] { NamenszugMalen(maler, width(), QStringLiteral("Ruradizo"), font(), 1600, 55); });
    if (m_rille >= 0)
        schritt([&] { RilleMalen(maler, BezAutor->x(), BezAutor->x() + BezAutor->width(), m_rille); });
}


void Titel::Form_Load()
{
    // Every step is skipped when it fails: the window opens all the same.
    const auto schritt = [](auto&& f) { Z::StetsUeberspringen(f); };
    const int w = width();
    const int h = height();
    // Placing the window drops a state asked for before it is shown.
    m_verlangt = windowState();
    schritt([&] {
        if (const QScreen* s = QGuiApplication::primaryScreen())
            move(s->geometry().x() + (s->geometry().width() - w) / 2, s->geometry().y() + (s->geometry().height() - h) / 2);
    });
    schritt([] { VersionErmitteln(); });
    schritt([&] {
        const int k = FarbAnzahl() >= 256 ? 0 : 1;
        Emblem[k]->move(px(180), h - Emblem[k]->height() - px(100));
        Emblem[k]->show();
    });

    schritt([&] { infoZeigen(QStringLiteral("Lade Programm Version 32-Bit ") + VersionMitPunkten()); });
    // The groove above the author line; the day's picture stands in the
    // middle of the band above it.
    int y2 = 0;
    schritt([&] {
        m_rille = BezAutor->y() - px(120);
        y2 = m_rille + 1;
    });
    schritt([&] {
        const int i = FeierBildNummer(plat::heute());
        if (i >= 0) {
            ImageFeier[i]->move(px(120), (y2 - ImageFeier[i]->height()) / 2);
            ImageFeier[i]->show();
        }
    });

    bool ueberspringen = false;
    schritt([&] {
        ueberspringen = rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("TitelAus"), QStringLiteral("0"))) == 1
                        || plat::tickCount() / 1000 < 40;
    });
    // Only now: a message of that read (a settings file that cannot be
    // read) must not let the ticks start the main window under it.
    Zeit->start();
    if (ueberspringen) {
        Zeit_Timer();
        if (!m_geschlossen)
            Zeit_Timer();
    }
}

void Titel::infoZeigen(const QString& text)
{
    bezInfoDo->setText(text);
    // A line longer than the label goes on in a second line above it, in
    // the empty band right of the emblem, rather than being cut at both ends.
    const QRect entwurf = infoFeld();
    const bool zuLang =
        bezInfoDo->fontMetrics().boundingRect(QRect(QPoint(), entwurf.size()), Qt::AlignHCenter, text).width()
        > entwurf.width();
    bezInfoDo->setWordWrap(zuLang);
    const int hoehe = zuLang ? std::max(entwurf.height(), bezInfoDo->heightForWidth(entwurf.width())) : entwurf.height();
    bezInfoDo->setGeometry(entwurf.x(), entwurf.bottom() + 1 - hoehe, entwurf.width(), hoehe);
}

void Titel::resizeEvent(QResizeEvent* ereignis)
{
    QWidget::resizeEvent(ereignis);
    Form_Resize();
}

void Titel::showEvent(QShowEvent* ereignis)
{
    bilderMalen();
    QWidget::showEvent(ereignis);
    Form_Resize();
}

void Titel::Form_Resize()
{
    // The first resize of the window on the screen: the state it was
    // started in has reached it by then.
    if (!m_erstesResize || !isVisible())
        return;
    m_erstesResize = false;
    const Qt::WindowStates s = windowState() | m_verlangt;
    StartFensterStatus = s & Qt::WindowMinimized ? 1 : (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? 2 : 0;
    // The title screen itself is always seen in its own size.
    setWindowState(Qt::WindowNoState);
}

void Titel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_bild);
}

void Titel::Zeit_Timer()
{
    if (m_geschlossen)
        return;
    // A message of this tick must not let the next tick in under it.
    Zeit->stop();
    TitelZaehler += 1;
    // A first tick that was left before the main window came leaves nothing
    // to run on: the program ends instead of running without a window.
    if (TitelZaehler >= 2 && !m_main)
        ohneHauptfensterBeenden();
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Aufbau des Titelbildes aufgetreten #")
                           + QString::number(double(TitelZaehler)));
    // Abort leaves the tick; the next one goes on counting.
    const auto weiter = [&](auto&& schritt) { return melder.schritt(schritt) && !melder.verlassen(); };
    bool ok = weiter([&] {
        const int strg = strgAbfrage() ? strgAbfrage()() : CtrlKey();
        if (strg != 0 && TitelZaehler <= 1) {
            infoZeigen(StatistikText(2));
            TitelZaehler = 0;
        }
    });
    if (ok && TitelZaehler == 1) {
        // The pause, on a clock that knows no midnight; nothing else runs.
        // It is there to show the title screen: a skipped one, never shown,
        // has no pause.
        ok = !isVisible() || weiter([] {
            if (pauseMachen()) {
                pauseMachen()();
                return;
            }
            plat::schlafen(500);
        });
        ok = ok && weiter([&] {
            QRandomGenerator zufall(quint32(plat::sekundenSeitMitternacht() * 1000));
            const double r1 = zufall.generateDouble();
            const double r2 = zufall.generateDouble();
            Anzeige->move(int((width() - px(600)) * r1) + px(300), int((BezAutor->y() - px(600)) * r2) + px(300));
            Anzeige->show();
            repaint();
        });
        if (ok)
            hauptfensterStarten(melder);
    } else if (ok && TitelZaehler == 2) {
        m_geschlossen = true;
        hide();
        deleteLater();
        return;
    }
    Zeit->start();
}

void Titel::hauptfensterStarten(Z::FehlerMelder& melder)
{
    // Retry makes the main window anew; a half-made one is discarded.
    melder.schritt([&] {
        delete m_main;
        m_main = nullptr;
        m_main = mainErzeugen() ? mainErzeugen()() : new Main;
        m_main->Form_Load();
    });
    if (melder.verlassen() || !m_main)
        ohneHauptfensterBeenden();
    melder.schritt([&] {
        // A normal start leaves the state that the main window's own
        // placement gave it (maximised for a stored full-screen size).
        if (StartFensterStatus != 0)
            m_main->setWindowState(StartFensterStatus == 1 ? Qt::WindowMinimized : Qt::WindowMaximized);
        plat::setDialogEltern(m_main);
        m_main->show();
    });
}

void Titel::ohneHauptfensterBeenden()
{
    // Without its main window the program has nothing to run on.
    Z::StetsUeberspringen([] { NetzWache(0); });
    plat::sofortBeenden(1);
}

Titel* TitelStarten()
{
    auto* titel = new Titel;
    titel->Form_Load();
    if (!titel->geschlossen())
        titel->show();
    return titel;
}
