/*
 * A dialog for editing one text at full size. zeigen copies text, limit, selection, font and
 * background from a ZoomKanal into a multi-line field, runs the dialog modally, then writes back
 * the text with CR LF breaks and the Abbruch flag: 1 after Abbrechen or Esc, 0 after Ok or the
 * close box. The field holds LF breaks, but the channel's positions and the counts shown are taken
 * in CR LF text, so alsSatz and qtPosition convert between the two. A 750 ms timer, and each
 * refused input, refreshes three status panels: note, line and position, and share of the limit
 * used.
 */
#include "shell/zoomtext.h"

#include "platform/statusfeld.h"
#include "common/text.h"
#include "common/ton.h"
#include "platform/clock.h"
#include "platform/datum.h"
#include "platform/dialogs.h"
#include "platform/eingabegrenze.h"
#include "platform/fensterrahmen.h"
#include "platform/runtime.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The panel keys, in status bar order; an index here is the index into m_panels, which panel()
// searches by key.
const char* const PANELS[3] = {"Status", "Position", "Prozent"};

// The text with CR LF line breaks, and positions counted in it.
QString alsSatz(const QString& qt)
{
    QString t = qt;
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

// Turns a position counted in CR LF text into one in the field's LF text by subtracting the CR LF
// pairs before it. For example, in "ab\r\ncd" position 5 (before d) has one pair before it, giving
// 4, which is before d in "ab\ncd".
int qtPosition(const QString& satz, int pos)
{
    const int p = std::clamp(pos, 0, int(satz.size()));
    return p - int(satz.left(p).count(QLatin1String("\r\n")));
}

} // namespace

ZoomText::ZoomText(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZoomText"));
    setWindowTitle(QStringLiteral("Zoom"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    Text = new plat::MehrzeilenFeld(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setMaxLength(1024);
    // A card's field: no TAB.
    Text->setTabAlsText(false);
    Text->installEventFilter(this);
    // A key or a paste the limit refuses or cuts is told: a beep and the
    // status panel, which keeps it until the text changes again.
    Text->setzeUeberlauf([this](const QString&, const QString& gewollt, const QString& behalten) {
        // How many characters the limit dropped, counted on both texts after conversion to CR LF.
        const int weg = plat::textLaenge(alsSatz(gewollt)) - plat::textLaenge(alsSatz(behalten));
        // Nothing was lost, so no beep and no note.
        if (weg <= 0)
            return;
        m_grenzHinweis = QStringLiteral("Höchstens ") + QString::number(Text->maxLength())
                         + QStringLiteral(" Zeichen: ") + plat::nichtUebernommen(weg);
        TonAusgeben(QStringLiteral("#SystemExclamation"));
        // Shows the note at once instead of at the next timer tick.
        ZeitInfo_Timer();
    });
    // Any change clears the note, so the next refresh shows "Bereit" again.
    connect(Text, &QPlainTextEdit::textChanged, this, [this] { m_grenzHinweis.clear(); });

    befOk = new QPushButton(QStringLiteral("&Ok"), this);
    befOk->setObjectName(QStringLiteral("befOk"));
    befOk->setAutoDefault(false);
    befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    befAbbrechen->setAutoDefault(false);
    // Index 0 makes the font smaller, 1 larger, 2 sets 12 points. They are laid out in the order
    // 0, 2, 1. No button is an auto default, so Return in the dialog presses no button.
    const char* const texte[3] = {"A\u25BE", "A\u25B4", "12"};
    const char* const tipps[3] = {"Schrift kleiner", "Schrift größer", "Schriftgröße auf 12"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(texte[i]), this);
        b->setObjectName(QStringLiteral("befFontSize(%1)").arg(i));
        b->setToolTip(QString::fromUtf8(tipps[i]));
        b->setAutoDefault(false);
        befFontSize[i] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { befFontSize_Click(i); });
    }
    // Never shown. It holds the outcome of the last button, which zeigen reads after exec returns.
    Abbruch = new QCheckBox(QStringLiteral("Abbruch"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->hide();

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    const char* const panelTipps[3] = {"Allgemeiner Hinweis", "Aktuelle Position", "Auslastung der Eingabe"};
    // Minimum widths in twips. Only the status panel stretches.
    const int breiten[3] = {1440, 1950, 480};
    for (int i = 0; i < 3; ++i) {
        // The general note keeps its whole text in the tooltip when it is
        // wider than its panel.
        QLabel* l = i == 0 ? new plat::StatusFeld(QString(), QString::fromUtf8(panelTipps[i]), StatusBar)
                           : new QLabel(StatusBar);
        l->setObjectName(QStringLiteral("Panel_") + QString::fromUtf8(PANELS[i]));
        l->setToolTip(QString::fromUtf8(panelTipps[i]));
        l->setMinimumWidth(plat::twipsZuPixel(breiten[i]));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar->addWidget(l, i == 0 ? 1 : 0);
        m_panels[i] = l;
    }

    // The buttons in a column right of the text, which takes the rest.
    auto* schrift = new QHBoxLayout;
    schrift->setSpacing(0);
    schrift->addWidget(befFontSize[0]);
    schrift->addWidget(befFontSize[2]);
    schrift->addWidget(befFontSize[1]);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(befOk);
    knoepfe->addWidget(befAbbrechen);
    knoepfe->addSpacing(12);
    knoepfe->addLayout(schrift);
    knoepfe->addStretch(1);
    auto* oben = new QHBoxLayout;
    oben->addWidget(Text, 1);
    oben->addLayout(knoepfe);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 0);
    l->addLayout(oben, 1);
    l->addWidget(StatusBar);

    ZeitInfo = new QTimer(this);
    ZeitInfo->setObjectName(QStringLiteral("ZeitInfo"));
    ZeitInfo->setInterval(750);
    connect(ZeitInfo, &QTimer::timeout, this, &ZoomText::ZeitInfo_Timer);
    // Runs for as long as the dialog exists.
    ZeitInfo->start();

    connect(befOk, &QPushButton::clicked, this, &ZoomText::befOk_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &ZoomText::befAbbrechen_Click);
    // Called last because ZeitInfo_Timer reads the field and the panels.
    Form_Load();
}


void ZoomText::Form_Load()
{
    // Nine tenths of the main window, centred on it (the placing keeps it on
    // the free part of the screen); the sizes are outer ones, frame
    // included.
    if (QWidget* p = parentWidget()) {
        const QRect m = plat::aussenRahmen(p);
        // Example: a main window of 1000 by 800 at (100, 50) gives 900 by 720 at (150, 90).
        const int b = int(m.width() * 0.9);
        const int h = int(m.height() * 0.9);
        plat::aussenLageSetzen(this, QRect((m.width() - b) / 2 + m.left(), (m.height() - h) / 2 + m.top(), b, h));
        setWindowIcon(p->windowIcon());
    }
    ZeitInfo_Timer();
}

void ZoomText::zeigen(ZoomKanal& kanal)
{
    const QString satz = kanal.Text;
    QString t = satz;
    // The channel's CR LF breaks become single LFs in the field.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Text->setPlainText(t);
    Text->setzeGrenze([grenze = kanal.MaxLength] { return grenze; });
    QTextCursor c = Text->textCursor();
    c.setPosition(qtPosition(satz, kanal.SelStart));
    // The anchor goes to SelStart and the cursor to the selection's end, both converted, so the
    // caret ends up at the end of the selection.
    c.setPosition(qtPosition(satz, kanal.SelStart + kanal.SelLength), QTextCursor::KeepAnchor);
    Text->setTextCursor(c);
    Text->setFont(kanal.Font);
    QPalette p = Text->palette();
    // An invalid colour keeps the field's own background.
    if (kanal.BackColor.isValid())
        p.setColor(QPalette::Base, kanal.BackColor);
    Text->setPalette(p);
    setWindowTitle(kanal.Caption);
    ZeitInfo_Timer();
    Text->setFocus();
    // Blocks until Ok, Abbrechen, Esc or the close box ends the dialog.
    exec();
    // The channel gets the text back with CR LF breaks, also after a cancel.
    kanal.Text = alsSatz(Text->text());
    kanal.Abbruch = Abbruch->isChecked() ? 1 : 0;
}

QLabel* ZoomText::panel(const QString& schluessel) const
{
    for (int i = 0; i < 3; ++i)
        if (schluessel == QLatin1String(PANELS[i]))
            return m_panels[i];
    // An unknown key gives null. The callers in this file only pass the three keys above.
    return nullptr;
}

QString ZoomText::PanelText(const QString& schluessel) const
{
    const QLabel* l = panel(schluessel);
    return l ? l->text() : QString();
}

QString ZoomText::PanelTipp(const QString& schluessel) const
{
    const QLabel* l = panel(schluessel);
    return l ? l->toolTip() : QString();
}

void ZoomText::befFontSize_Click(int index)
{
    QFont f = Text->font();
    const double a = f.pointSizeF();
    if (index == 2) {
        f.setPointSizeF(12);
    } else {
        // The next size the font offers; at its smallest or largest size the
        // button does nothing.
        QList<int> groessen = QFontDatabase::pointSizes(f.family(), QFontDatabase::styleString(f));
        // Falls back to the standard sizes when the database lists none for this family and style.
        if (groessen.isEmpty())
            groessen = QFontDatabase::standardSizes();
        std::sort(groessen.begin(), groessen.end());
        double neu = a;
        if (index == 1) {
            // Sizes within 0.05 of the current one count as the current one. With sizes 8, 9, 10,
            // 11, 12 and 14 and a current size of 10, this finds 11, and the loop below finds 9.
            for (int g : groessen)
                if (g > a + 0.05) {
                    neu = g;
                    break;
                }
        } else {
            for (auto it = groessen.crbegin(); it != groessen.crend(); ++it)
                if (*it < a - 0.05) {
                    neu = *it;
                    break;
                }
        }
        f.setPointSizeF(neu);
    }
    Text->setFont(f);
    // Focus goes back to the text, away from the button just clicked.
    Text->setFocus();
}

void ZoomText::ZeitInfo_Timer()
{
    const QString qt = Text->text();
    const QString satz = alsSatz(qt);
    const int caret = Text->textCursor().position();
    // Each LF before the caret counts as two characters in CR LF text, so s is the caret's offset
    // in satz.
    const int s = caret + int(qt.left(caret).count(QLatin1Char('\n')));
    const int n = int(satz.size());
    const int zeile = int(satz.left(s + 1).count(QLatin1String("\r\n"))) + 1;
    const int pos = s + 1;
    QString text, tipp;
    if (n == 0) {
        text = tipp = QStringLiteral("keine Eingaben");
    } else {
        text = QStringLiteral(" %1 Ze  %2 / %3 Zeichen ").arg(zeile).arg(pos).arg(n);
        tipp = QStringLiteral("%1. Zeile   %2 / %3 Zeichen").arg(zeile).arg(pos).arg(n);
    }
    QLabel* position = panel(QStringLiteral("Position"));
    // The label is only set when the text changes.
    if (position->text() != text) {
        position->setText(text);
        position->setToolTip(tipp);
    }
    // Without a limit nothing is used up; a limit of 0 is full.
    const int grenze = Text->maxLength();
    // n is counted with CR LF. For example, 512 characters against a limit of 1024 give "50%".
    const double anteil = grenze == plat::KeineGrenze ? 0 : grenze <= 0 ? 100 : double(n) * 100 / grenze;
    panel(QStringLiteral("Prozent"))->setText(rt::Format(anteil, QStringLiteral("0")) + QLatin1Char('%'));
    panel(QStringLiteral("Status"))->setText(m_grenzHinweis.isEmpty() ? QStringLiteral("Bereit") : m_grenzHinweis);
}

void ZoomText::befOk_Click()
{
    // Abbruch is set before the dialog ends, because zeigen reads it once exec returns.
    Abbruch->setChecked(false);
    hide();
    done(QDialog::Accepted);
}

void ZoomText::befAbbrechen_Click()
{
    Abbruch->setChecked(true);
    hide();
    done(QDialog::Rejected);
}

void ZoomText::reject()
{
    // Esc counts as a cancel.
    befAbbrechen_Click();
}

void ZoomText::closeEvent(QCloseEvent* e)
{
    // The close box takes the text.
    e->ignore();
    befOk_Click();
}

bool ZoomText::eventFilter(QObject* o, QEvent* e)
{
    if (o == Text && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl is required and Alt must not be held, so a Ctrl with Alt key combination reaches
        // the field unchanged.
        if ((k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier) {
            if (k->key() == Qt::Key_D) {
                // Ctrl+D inserts the date and a space. Returning true keeps the key from the
                // field.
                TextEinfuegen(Text, rt::datumText(plat::heute()) + QLatin1Char(' '));
                return true;
            }
            if (k->key() == Qt::Key_U) {
                // Ctrl+U inserts the time as hh:mm and a space.
                TextEinfuegen(Text, plat::jetzt().toString(QStringLiteral("hh:mm")) + QLatin1Char(' '));
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void ZoomTextKanalAnmelden()
{
    struct Weiterleitung final : ZoomDialog {
        void zeigen(ZoomKanal& kanal) override
        {
            // Every opening starts afresh: the window is made and unloaded.
            ZoomText fenster(plat::dialogEltern());
            fenster.zeigen(kanal);
        }
    };
    // A single static forwarder lives for the whole program; registering it again only sets the
    // same pointer.
    static Weiterleitung weiterleitung;
    setZoomDialog(&weiterleitung);
}
