// The field editors' own events: focus, special keys, the characters that
// change, storing at every key release and the rules that run when a field
// is left.
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/eingabedialoge.h"
#include "addressbook/hauptfenster.h"
#include "addressbook/plz.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/programm.h"
#include "common/text.h"
#include "platform/abbau.h"
#include "common/ton.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/datum.h"
#include "platform/eingabegrenze.h"
#include "platform/runtime.h"
#include "platform/zufall.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

// Key codes the handlers test.
constexpr int vbKeyReturn = 13;
constexpr int vbKeyUp = 38;
constexpr int vbKeyDown = 40;
constexpr int vbKeyF2 = 113;
// The key right of Ä on a German keyboard ("#" and "'"); "/" and "?" on an
// American one.
constexpr int vbKeyOem2 = 191;

// The old key code of a Qt key; 0 for keys no handler asks for by code.
int tastenCode(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_NumberSign:
    case Qt::Key_Apostrophe:
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return vbKeyOem2;
    default:
        return 0;
    }
}

int umschaltBits(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// The character a key types, as the handlers see it: Ctrl with a letter is
// its control code (Ctrl+D = 4), Enter is 13; 0 when the key types nothing.
// Alt combinations type nothing (they belong to the menus).
int zeichenCode(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    if ((m & Qt::AltModifier) && !(m & Qt::ControlModifier))
        return 0;
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return 13;
    if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        return 0;
    }
    const QString t = e->text();
    if (t.isEmpty() || t.at(0).unicode() < 32)
        return 0;
    return t.at(0).unicode();
}

int tasteFuerZeichen(int zeichen)
{
    switch (zeichen) {
    case ',':
        return Qt::Key_Comma;
    case '.':
        return Qt::Key_Period;
    default:
        return zeichen;
    }
}

} // namespace

// Turns the editors' Qt events into the handlers' events.
class FeldFilter : public plat::FensterFilter {
public:
    FeldFilter(Main* m) : plat::FensterFilter(m), m_main(m) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        const int i = index(o);
        if (i < 0 || m_weiterreichen)
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
            return tasteGedrueckt(o, i, static_cast<QKeyEvent*>(e));
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (!k->isAutoRepeat())
                m_main->Feld_KeyUp(i, tastenCode(k->key()), umschaltBits(k->modifiers()));
            return false;
        }
        case QEvent::FocusIn:
            if (!wechsel(static_cast<QFocusEvent*>(e)))
                return false;
            // The editor's own handling first (a line edit selects all on
            // Tab), so that the handler has the last word on the selection.
            o->event(e);
            m_main->Feld_GotFocus(i);
            return true;
        case QEvent::FocusOut:
            if (wechsel(static_cast<QFocusEvent*>(e)))
                m_main->Feld_LostFocus(i);
            return false;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                m_main->Feld_DblClick(i);
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    int index(QObject* o) const
    {
        for (int i = 0; i < AnzahlFelder; ++i)
            if (m_main->Feld[i] == o ||
                (i == 11 && o == static_cast<QAbstractScrollArea*>(m_main->FeldBemerkung())->viewport()))
                return i;
        return -1;
    }

    // Another window taking or giving back the focus is no move between
    // fields: a dialog opened from a field does not run the leave rules.
    static bool wechsel(const QFocusEvent* e)
    {
        return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
    }

    bool tasteGedrueckt(QObject* o, int i, QKeyEvent* k)
    {
        const int shift = umschaltBits(k->modifiers());
        if (const int code = tastenCode(k->key())) {
            int c = code;
            m_main->Feld_KeyDown(i, c, shift);
            if (c == 0)
                return true;
        }
        const int zeichen = zeichenCode(k);
        if (zeichen == 0)
            return false;
        int z = zeichen;
        m_main->Feld_KeyPress(i, z);
        if (z == 0)
            return true;
        if (z == zeichen)
            return false;
        // Another character: the editor types that one, under its length
        // limit as any typed character.
        QKeyEvent ersatz(QEvent::KeyPress, tasteFuerZeichen(z), k->modifiers(), QString(QChar(z)));
        const QScopedValueRollback weiterreichen(m_weiterreichen, true);
        QCoreApplication::sendEvent(o, &ersatz);
        return true;
    }

    Main* m_main;
    bool m_weiterreichen = false;
};

void Main::feldEingabeEinrichten()
{
    auto* filter = new FeldFilter(this);
    for (int i = 0; i < AnzahlFelder; ++i) {
        Feld[i]->installEventFilter(filter);
        if (i == 11) {
            FeldBemerkung()->viewport()->installEventFilter(filter);
            connect(FeldBemerkung(), &QPlainTextEdit::textChanged, this, [this] { Feld_Change(11); });
        } else {
            connect(FeldZeile(i), &QLineEdit::textChanged, this, [this, i] { Feld_Change(i); });
        }
    }
    connect(bezZoom11, &QPushButton::clicked, this, &Main::bezZoom11_Click);
}

void Main::nachbarFeld(bool vorwaerts)
{
    focusNextPrevChild(vorwaerts);
}

void Main::FortschrittZufaellig(int i, int n)
{
    // With one line there is no share to show.
    if (plat::zufall() > 0.9 && n > 1)
        FortschrittSetzen(int(qint64(i) * 100 / (n - 1)));
}

void Main::FortschrittSetzen(int wert)
{
    // The value is always set; the bar draws it at once only when it is
    // time to.
    ProgressBar->setUpdatesEnabled(m_fortschrittTakt.jetzt());
    ProgressBar->setValue(wert);
    ProgressBar->setUpdatesEnabled(true);
}

void Main::Feld_Change(int)
{
    LeerlaufMinuten = 0;
}

void Main::Feld_GotFocus(int Index)
{
    if (NurLesen != 0) {
        Z::Ueberspringen([&] { TxtSuche->setFocus(Qt::OtherFocusReason); });
        return;
    }
    Z::Ueberspringen([&] {
        if (Index == 15 || Index == 16 || Index == IndexFeld)
            Feld[1]->setFocus(Qt::OtherFocusReason);
    });
    Z::Ueberspringen([&] {
        QLineEdit* z = FeldZeile(Index);
        if (!z)
            return;
        // The town just filled in keeps its district selected.
        if (Index == 5 && m_ortTeil.second > 0 && z->text() == m_ortTeil.first)
            z->setSelection(m_ortTeil.second - 1, int(z->text().size()) - m_ortTeil.second + 1);
        else
            z->selectAll();
        m_ortTeil = {};
    });
    LetztesFeld = std::int16_t(Index);
    FeldHatteFokus = true;
}

void Main::Feld_KeyDown(int Index, int& KeyCode, int Shift)
{
    if (KeyCode == vbKeyReturn && Shift == 4) {
        KeyCode = 0;
        Feld_DblClick(Index);
    } else if (KeyCode == vbKeyF2 && Shift == 2 && Index == 11) {
        KeyCode = 0;
        bezZoom11_Click();
    } else if (KeyCode == vbKeyOem2 && Shift == 3 && Index == 8) {
        FeldTextSetzen(8, FeldText(7));
    } else if ((KeyCode == vbKeyUp || KeyCode == vbKeyDown) && Index != 11) {
        const bool vor = KeyCode == vbKeyDown;
        KeyCode = 0;
        nachbarFeld(vor);
    }
}

void Main::Feld_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii == ';')
        KeyAscii = ',';
    if (KeyAscii == 4) {
        TextEinfuegen(Feld[Index], rt::datumText(plat::heute()) + QLatin1Char(' '));
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == 13) {
        AdresseUebernehmen(0);
        if (Index != 11) {
            KeyAscii = 0;
            nachbarFeld(true);
        }
        return;
    }
    if (Index == 20 && QStringLiteral(" .,-/").contains(QChar(KeyAscii)))
        KeyAscii = '.';
}

void Main::Feld_KeyUp(int, int, int)
{
    AdresseUebernehmen(0);
}

void Main::Feld_LostFocus(int Index)
{
    // Automatic format of single-line fields.
    Z::Ueberspringen([&] {
        QString t = FeldText(Index);
        if (Index == 11 || t.size() <= 1)
            return;
        if (AutoFormatUCaseAn)
            t = NamensSchreibweise(t);
        if (AutoFormatTrimAn)
            t = rt::Trim(t);
        if (!t.isEmpty())
            FeldTextSetzen(Index, t);
    });

    // The town from the post code; a district behind the town is selected,
    // so one key removes it.
    Z::Ueberspringen([&] {
        if (Index != 4 || FeldText(4).isEmpty() || !FeldText(5).isEmpty() || !OrtAusPlzAn)
            return;
        FeldTextSetzen(5, PlzOrtSuchen(FeldText(4), 1, FeldText(5)));
        AdresseUebernehmen(0);
        const QString t = FeldText(5);
        int p = int(t.indexOf(QLatin1Char(','))) + 1;
        if (p == 0)
            p = int(t.indexOf(QLatin1Char('-'))) + 1;
        if (p > 5) {
            FeldZeile(5)->setSelection(p - 1, int(t.size()) - p + 1);
            m_ortTeil = {t, p};
        }
    });

    // The bank from the bank code.
    Z::Ueberspringen([&] {
        if (Index != 18 || FeldText(18).isEmpty() || !FeldText(19).isEmpty())
            return;
        BankAusBlz(*this);
        AdresseUebernehmen(0);
    });

    // The same name on another card. An empty surname is not looked for: its
    // key would match every card with two empty fields side by side.
    Z::Ueberspringen([&] {
        if (Index != 1 || rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("AutoSucheDoppeltenNamen"),
                                           QStringLiteral("0"))) == 0)
            return;
        if (rt::Trim(FeldText(1)).isEmpty())
            return;
        plat::setMauszeiger(plat::vbHourglass);
        const QString schluessel = (FeldTrenner + FeldText(1) + FeldTrenner + FeldText(2) + FeldTrenner).toLower();
        const int gewaehlt = ListIndex();
        for (int i = 0; i < ListCount(); ++i) {
            if (i == gewaehlt)
                continue;
            const QString zeile = Adressen->zeile(i);
            if (!zeile.toLower().contains(schluessel))
                continue;
            QString text = QStringLiteral("~") + zeile + QStringLiteral("~");
            text = Ersetzen(text, FeldTrenner, QStringLiteral("~"));
            text = Ersetzen(text, QStringLiteral("~ "), QStringLiteral("~"));
            for (int n = 0; n < 23; ++n)
                text = Ersetzen(text, QStringLiteral("~~"), QStringLiteral("~"));
            text = Ersetzen(text, QStringLiteral("~"), NeueZeile);
            plat::setMauszeiger(plat::vbDefault);
            TonAusgeben(QStringLiteral("#SystemQuestion"));
            doppeltKanal().Text = text;
            MsgDoppeltZeigen();
            plat::setMauszeiger(plat::vbHourglass);
            if (doppeltKanal().Abbruch == 0) {
                for (int f = 0; f < AnzahlFelder; ++f)
                    FeldTextSetzen(f, QString());
                AdresseUebernehmen(0);
                ListIndexSetzen(i);
                break;
            }
        }
        plat::setMauszeiger(plat::vbDefault);
    });

    // The birthday as a full date.
    Z::Ueberspringen([&] {
        if (Index != 20)
            return;
        const QString t = rt::Trim(FeldText(20));
        if (t.isEmpty())
            return;
        if (const auto d = rt::datumLesen(t))
            FeldTextSetzen(20, rt::datumText(d->date()));
        else
            TonAusgeben(QStringLiteral("#SystemHand"));
    });
}
