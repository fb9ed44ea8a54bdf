/*
 * The welcome window, which shows one tip drawn at random from Tips.Inf in the program folder.
 * Construction reads the start-up switch from the program ini and draws the first tip at once.
 * befNext_Click reads the count, the history of recent tips and the tip text from the section
 * "Tips". It draws a number that is neither empty nor in the history, then writes the shortened
 * history back. Without the file, or without a positive count, KeineTips empties the panel and
 * turns the start-up switch off.
 */
#include "shell/tips.h"

#include "common/dateihilfen.h"
#include "shell/fenster.h"
#include "common/familie.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/text.h"
#include "platform/clock.h"
#include "platform/festegroesse.h"
#include "platform/runtime.h"
#include "platform/zufall.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString ABSCHNITT = QStringLiteral("Tips");

QString nummer4(int n)
{
    // Four digits with leading zeros: 7 gives "0007". This forms both the key "Tip0007" and the
    // history entry ".0007".
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString anzeigeText(const QString& text)
{
    // For display only; m_text keeps the CR LF pairs.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

} // namespace

Tips::Tips(QWidget* main) : plat::Dialog(main)
{
    setObjectName(QStringLiteral("Tips"));
    setWindowTitle(QStringLiteral("Willkommen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    plat::festeGroesse(this);

    // The white panel behind the question and the tip.
    auto* tafel = new QWidget(this);
    tafel->setObjectName(QStringLiteral("Tafel"));
    tafel->setAutoFillBackground(true);
    QPalette weiss = tafel->palette();
    weiss.setColor(QPalette::Window, weiss.color(QPalette::Base));
    tafel->setPalette(weiss);

    bezTip0 = new QLabel(QStringLiteral("Wussten Sie schon..."), tafel);
    bezTip0->setObjectName(QStringLiteral("bezTip0"));
    QFont fett = bezTip0->font();
    fett.setBold(true);
    bezTip0->setFont(fett);
    bezTip = new QLabel(QStringLiteral("Tip"), tafel);
    bezTip->setObjectName(QStringLiteral("bezTip"));
    bezTip->setWordWrap(true);
    bezTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so that characters in a tip are never taken as markup.
    bezTip->setTextFormat(Qt::PlainText);
    bezTip->setMinimumSize(250, 130);
    Anzeige = new QLabel(tafel);
    Anzeige->setObjectName(QStringLiteral("Anzeige"));
    Anzeige->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Anzeige->setAlignment(Qt::AlignTop);
    {
        auto* g = new QGridLayout(tafel);
        g->setContentsMargins(12, 12, 12, 12);
        g->addWidget(bezTip0, 0, 0);
        g->addWidget(bezTip, 1, 0);
        g->addWidget(Anzeige, 0, 1, 2, 1);
        g->setRowStretch(1, 1);
        g->setColumnStretch(0, 1);
    }

    befNext = new QPushButton(QStringLiteral("&Nächster Tip"), this);
    befNext->setObjectName(QStringLiteral("befNext"));
    befAbbrechen = new QPushButton(QStringLiteral("&Schließen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    strgAutoTip = new QCheckBox(QStringLiteral("&Tips bei jedem Programm-Start anzeigen"), this);
    strgAutoTip->setObjectName(QStringLiteral("strgAutoTip"));

    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(befNext);
    knoepfe->addWidget(befAbbrechen);
    knoepfe->addStretch();
    auto* oben = new QHBoxLayout;
    oben->addWidget(tafel, 1);
    oben->addLayout(knoepfe);
    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(oben, 1);
    ganz->addWidget(strgAutoTip);
    resize(396, 231);

    connect(befNext, &QPushButton::clicked, this, &Tips::befNext_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &Tips::befAbbrechen_Click);
    connect(strgAutoTip, &QCheckBox::toggled, this, &Tips::strgAutoTip_Click);

    HilfeTasteEinrichten(this, 1010);
    Form_Load();
}


QString Tips::lesen(const QString& schluessel, const QString& vorgabe) const
{
    return IniLesen(m_datei, ABSCHNITT, schluessel, vorgabe);
}

void Tips::Form_Load()
{
    Z::Ueberspringen([&] { m_datei = AppPfad() + QStringLiteral("/Tips.Inf"); });
    Z::Ueberspringen([&] {
        strgAutoTip->setChecked(
            rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("1"))) != 0);
    });
    Z::Ueberspringen([&] {
        if (QWidget* main = parentWidget())
            setWindowIcon(main->windowIcon());
    });
    // Draws the first tip at once, so the window never opens without one.
    befNext_Click();
}

void Tips::befNext_Click()
{
    if (!DateiVorhanden(m_datei)) {
        KeineTips();
        return;
    }
    // More than 32767 tips cannot be counted: that, like a count that is not
    // above 0, means there are none.
    int anzahl = 0;
    Z::Ueberspringen([&] {
        const double wert = rt::ValOderNull(lesen(QStringLiteral("Anzahl"), QStringLiteral("0")));
        // For example, "12" gives 12, while "0", "-3" or "40000" give 0 and lead to KeineTips.
        anzahl = wert > 0 && wert < 32767.5 ? rt::CInt(wert) : 0;
    });
    if (anzahl <= 0) {
        KeineTips();
        return;
    }
    // The history is a chain of ".NNNN" entries, newest first, for example ".0003.0007".
    QString verlauf = QStringLiteral(".0000");
    Z::Ueberspringen([&] { verlauf = lesen(QStringLiteral("Zuletzt"), QStringLiteral(".0000")); });
    Z::Ueberspringen([&] { bezTip0->setText(lesen(QStringLiteral("Frage"), QStringLiteral("???"))); });
    Z::Ueberspringen([&] { setWindowTitle(lesen(QStringLiteral("Header"), QStringLiteral("Willkommen"))); });
    // Seeded from the seconds since midnight, so each start draws a different sequence.
    Z::Ueberspringen([&] { plat::zufallSaat(unsigned(QTime(0, 0).secsTo(plat::jetzt().time()))); });

    // Tip N comes up half as often as the others; an empty tip or one of the
    // history is drawn again, and after 999 draws tip 1 is taken.
    int n = 0;
    Z::Ueberspringen([&] {
        for (int t = 1;; ++t) {
            // With anzahl 4 the factor is 3.5, so tips 1 to 3 each cover a whole unit of the range
            // and tip 4 only half of one.
            n = int(plat::zufall() * (anzahl - 1 + 0.5)) + 1;
            if (t > 999) {
                n = 1;
                break;
            }
            if (lesen(QStringLiteral("Tip") + nummer4(n), QString()).isEmpty())
                n = 0;
            if (n > 0 && !verlauf.contains(QLatin1Char('.') + nummer4(n)))
                break;
        }
    });
    m_nummer = n;
    Z::Ueberspringen([&] {
        // At most 10 entries, and always one fewer than the count so that some tip stays drawable.
        // With anzahl 3, two entries are kept, 10 characters. With anzahl 1 the history stays
        // empty.
        const int behalten = anzahl > 10 ? 10 : anzahl - 1;
        // The new number goes in front, and the cut at 5 characters per entry drops the oldest.
        verlauf = (QLatin1Char('.') + nummer4(n) + verlauf).left(5 * behalten);
        IniSchreiben(m_datei, ABSCHNITT, QStringLiteral("Zuletzt"), verlauf);
    });
    Z::Ueberspringen([&] {
        QString text = rt::Trim(lesen(QStringLiteral("Tip") + nummer4(n), QString()));
        // A "~" in the tip stands for a paragraph break.
        text = Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n\r\n"));
        text = Ersetzen(text, QStringLiteral("{URL}"), FamilienWebAdresse());
        // A full stop is added unless the text already ends in ".", "!" or "?". An empty tip stays
        // empty.
        if (!text.isEmpty() && !QStringLiteral(".!?").contains(text.back()))
            text += QLatin1Char('.');
        m_text = text;
        bezTip->setText(anzeigeText(text));
    });
}

void Tips::KeineTips()
{
    m_nummer = 0;
    m_text.clear();
    bezTip0->setText(QStringLiteral("Keine Tips gefunden !"));
    bezTip->clear();
    befNext->setEnabled(false);
    // Also switches the tips at start off: there is nothing to show.
    strgAutoTip->setChecked(false);
}

void Tips::strgAutoTip_Click()
{
    // Stored with a leading space, like the switches in Setup, and read back through the number
    // conversion in Form_Load.
    IniSchreiben(QString(), QString(), QStringLiteral("AutoTip"),
                 strgAutoTip->isChecked() ? QStringLiteral(" 1") : QStringLiteral(" 0"));
}

void Tips::befAbbrechen_Click()
{
    // Hiding ends the modal exec in TipsZeigen.
    hide();
}

void Tips::reject()
{
    // Esc and the close box hide the window; its opener unloads it.
    befAbbrechen_Click();
}

void TipsZeigen(QWidget* main)
{
    // A fresh instance each time, so Form_Load reads the switch and the tip file anew.
    Tips tips(main);
    tips.exec();
}
