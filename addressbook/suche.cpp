// The search box of the main window: every word of it must occur in a card's
// line; the search walks the list from the card after the current one.
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "common/dateihilfen.h"
#include "common/ton.h"
#include "common/worte.h"
#include "platform/abbau.h"
#include "platform/eingabegrenze.h"
#include "platform/like.h"
#include "platform/runtime.h"
#include "platform/zufall.h"
#include "platform/zeichenzahl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

#include <vector>

namespace {

const QColor FARBE_SUCHT(128, 0, 255);
const QColor FARBE_NICHTS(255, 0, 0);
// Milliseconds of searching between two turns of the window's events.
constexpr qint64 kSuchPauseMs = 15;

// Enter, double-click and focus of the search box, as its handlers take them.
class SuchFilter : public plat::FensterFilter {
public:
    SuchFilter(Main* fenster, QObject* kasten) : plat::FensterFilter(kasten), m_fenster(fenster) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            const int taste = static_cast<QKeyEvent*>(e)->key();
            if (taste != Qt::Key_Return && taste != Qt::Key_Enter)
                return false;
            int KeyAscii = 13;
            m_fenster->TxtSuche_KeyPress(KeyAscii);
            return KeyAscii == 0;
        }
        case QEvent::MouseButtonDblClick:
            m_fenster->TxtSuche_DblClick();
            return false;
        case QEvent::FocusIn:
            m_fenster->TxtSuche_GotFocus();
            return false;
        default:
            return false;
        }
    }

private:
    Main* m_fenster;
};

void textFarbe(QWidget* w, const QColor& farbe)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, farbe);
    w->setPalette(p);
}

} // namespace

void Main::sucheEinrichten()
{
    RahmenSuche->setTitle(QStringLiteral("Adresse suchen"));
    // Text put in by the program is cut to the box's length as well.
    plat::setzeFesteMaxLength(TxtSuche, 25);
    TxtSuche->installEventFilter(new SuchFilter(this, TxtSuche));
    connect(TxtSuche, &QLineEdit::textChanged, this, &Main::TxtSuche_Change);

    zeitSuche = new QTimer(this);
    zeitSuche->setObjectName(QStringLiteral("zeitSuche"));
    zeitSuche->setInterval(333);
    connect(zeitSuche, &QTimer::timeout, this, &Main::zeitSuche_Timer);
}

void Main::TxtSuche_Change()
{
    zeitSuche->start();
}

void Main::zeitSuche_Timer()
{
    // The next tick tries again, with the text as it is then.
    if (m_sucheLaeuft)
        return;
    zeitSuche->stop();
    if (!TxtSuche->text().isEmpty())
        AdresseSuchen();
}

void Main::TxtSuche_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    AdresseSuchen();
}

void Main::TxtSuche_DblClick()
{
    TxtSuche->clear();
}

void Main::TxtSuche_GotFocus()
{
    FeldHatteFokus = false;
}

void Main::PulSuchen_Click()
{
    const int f = LetztesFeld >= 0 && LetztesFeld < AnzahlFelder ? LetztesFeld : 0;
    QString s;
    if (f == 11) {
        s = FeldBemerkung()->textCursor().selectedText();
        s.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    } else {
        s = FeldZeile(f)->selectedText();
    }
    if (s.isEmpty())
        s = FeldText(f);
    if (FeldHatteFokus)
        TxtSuche->setText(plat::zeichenLinks(s, 25));
    TxtSuche->setFocus(Qt::OtherFocusReason);
    AdresseSuchen();
}

void Main::AdresseSuchen()
{
    // The search yields to the window between cards, so Enter, the command
    // or the timer may ask for another one meanwhile: it runs afterwards,
    // never inside this one.
    if (m_sucheLaeuft) {
        ++m_sucheWartend;
        return;
    }
    m_sucheLaeuft = true;
    QPointer<Main> selbst(this);
    struct Ende {
        QPointer<Main>& fenster;
        ~Ende()
        {
            if (fenster) {
                fenster->m_sucheLaeuft = false;
                fenster->m_sucheWartend = 0;
            }
        }
    } ende{selbst};
    if (!sucheLauf())
        return;
    while (m_sucheWartend > 0) {
        --m_sucheWartend;
        if (!sucheLauf())
            return;
    }
}

bool Main::sucheLauf()
{
    const QString suchend = QStringLiteral("Suche Adresse...");
    PanelSetzen(StatusPanel::Status, suchend);
    StatusBar->repaint();
    textFarbe(TxtSuche, FARBE_SUCHT);
    TxtSuche->repaint();

    std::vector<rt::LikeMuster> muster;
    for (const QString& wort : WorteZerlegen(rt::Trim(TxtSuche->text()), QStringLiteral(" ")))
        muster.emplace_back(QLatin1Char('*') + wort.toLower() + QLatin1Char('*'));

    Adressen->alleFalten();
    QPointer<Main> selbst(this);
    int pos = ListIndex();
    int zaehler = 0;
    bool gefunden = false;
    // The window stays alive during a long search: it is served before the
    // first card and then every few milliseconds, not before every card.
    QElapsedTimer seitPause;
    for (;;) {
        if (zaehler == 0 || seitPause.hasExpired(kSuchPauseMs)) {
            QCoreApplication::processEvents();
            if (!selbst)
                return false;
            seitPause.start();
        }
        // Cards may have gone or another file been loaded meanwhile: the
        // position wraps within the list as it is now.
        const int anzahl = ListCount();
        ++pos;
        if (pos > anzahl - 1)
            pos = 0;
        if (++zaehler > anzahl)
            break;
        if (plat::zufall() > 0.99) {
            const double prozent = std::max(0.0, double(zaehler) * 100 / anzahl - 1);
            PanelSetzen(StatusPanel::Status, suchend + rt::Format(prozent, QStringLiteral("0")) +
                                                      QLatin1Char('%'));
            // Shown at the next pause of the search.
            StatusBar->update();
        }
        const QStringView zeile = Adressen->gefaltet(pos);
        bool alle = true;
        for (const rt::LikeMuster& m : muster) {
            if (!m.passt(zeile)) {
                alle = false;
                break;
            }
        }
        if (alle) {
            gefunden = true;
            ListIndexSetzen(pos);
            TxtSuche->deselect();
            TxtSuche->setCursorPosition(int(TxtSuche->text().size()));
            TxtSuche->setFocus(Qt::OtherFocusReason);
            break;
        }
    }

    if (gefunden) {
        PanelSetzen(StatusPanel::Status, QStringLiteral("Bereit"));
        textFarbe(TxtSuche, Feld[1]->palette().color(QPalette::Text));
        TonAusgeben(AppPfad() + QStringLiteral("/Sgn_Jo.Wav"));
    } else {
        PanelSetzen(StatusPanel::Status, QStringLiteral("Gesuchten Text nicht gefunden"));
        textFarbe(TxtSuche, FARBE_NICHTS);
        TonAusgeben(AppPfad() + QStringLiteral("/Sgn_No.Wav"));
    }
    return true;
}
