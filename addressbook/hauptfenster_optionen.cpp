// The main window's own settings (place and size, fonts, the editors'
// background, the input options) and the layout rule for its size.
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "common/fehler.h"
#include "common/fensterlage.h"
#include "common/ini.h"
#include "common/programm.h"
#include "common/schrift.h"
#include "platform/eingabegrenze.h"
#include "platform/farben.h"
#include "platform/runtime.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

QString lesen(const QString& schluessel, const QString& vorgabe)
{
    return IniLesen(QString(), QString(), schluessel, vorgabe);
}

bool schalter(const QString& schluessel, const QString& vorgabe)
{
    return rt::ValOderNull(lesen(schluessel, vorgabe)) != 0;
}

// A number as the settings keep it: a leading blank unless negative.
QString zahlText(qint64 n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

} // namespace

void Main::OptionenAnwenden()
{
    Z::Ueberspringen([this] { FensterLageLaden(this); });
    Z::Ueberspringen([this] { Form_Resize(); });
    Z::Ueberspringen([] { OrtAusPlzAn = schalter(QStringLiteral("OrtAusPlz"), QStringLiteral("1")); });
    Z::Ueberspringen([] { AutoFormatUCaseAn = schalter(QStringLiteral("AutoFormatUCase"), QStringLiteral("0")); });
    Z::Ueberspringen([] { AutoFormatTrimAn = schalter(QStringLiteral("AutoFormatTrim"), QStringLiteral("0")); });
    Z::Ueberspringen([this] {
        SchriftSetzen(Feld[0], lesen(QStringLiteral("SchriftEin"), SchriftLesen(Feld[0])), QStringLiteral("Alles"));
    });
    Z::Ueberspringen([this] {
        SchriftSetzen(Feld[11], lesen(QStringLiteral("SchriftBem"), SchriftLesen(Feld[11])), QStringLiteral("Alles"));
    });
    Z::Ueberspringen([this] {
        SchriftSetzen(BezListeStd, lesen(QStringLiteral("SchriftStd"), SchriftLesen(BezListeStd)),
                      QStringLiteral("Schrift"));
    });
    Z::Ueberspringen([this] {
        SchriftSetzen(BezListeKom, lesen(QStringLiteral("SchriftKom"), SchriftLesen(BezListeKom)),
                      QStringLiteral("Schrift"));
    });
    Z::Ueberspringen([this] {
        const double wert = rt::ValOderNull(lesen(QStringLiteral("SchriftBackCol"),
                                                  QString::number(plat::hintergrundFarbe(Feld[0]))));
        // A number that is no colour keeps the one the field has.
        if (wert >= -2147483648.0 && wert <= 2147483647.0)
            plat::hintergrundFarbeSetzen(Feld[0], rt::CLng(wert));
    });
    for (int i = 1; i < AnzahlFelder; ++i) {
        Z::Ueberspringen([this, i] {
            const bool gesperrt = i == 11 ? FeldBemerkung()->isReadOnly() : FeldZeile(i)->isReadOnly();
            if (!gesperrt)
                plat::hintergrundFarbeSetzen(Feld[i], plat::hintergrundFarbe(Feld[0]));
        });
        Z::Ueberspringen([this, i] {
            if ((i < 15 || i > 16) && i != 11)
                SchriftSetzen(Feld[i], SchriftLesen(Feld[0]), QStringLiteral("Alles"));
        });
    }
    Z::Ueberspringen([this] { geburtstagBreiteSetzen(); });
}

void Main::geburtstagBreiteSetzen()
{
    // The design width leaves the zoom button its room beside the editor; a
    // larger font of the options widens it until a date fits whole.
    QLineEdit* z = FeldZeile(20);
    const QMargins rand = z->textMargins() + z->contentsMargins();
    // The editor's own inner margin of 2 pixels a side, and the caret.
    const int text = z->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 2 * 2 + 1 + rand.left()
                     + rand.right();
    QStyleOptionFrame option;
    option.initFrom(z);
    option.lineWidth = z->hasFrame() ? z->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, z) : 0;
    const int noetig = z->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, z->fontMetrics().height()), z)
                           .width();
    z->setMaximumWidth(std::max(plat::twipsZuPixel(1215), noetig));
}

void Main::OptionenSichern()
{
    if (NurLesen != 0)
        return;
    IniSchreiben(QString(), QString(), QStringLiteral("SchriftEin"), SchriftLesen(Feld[0]));
    IniSchreiben(QString(), QString(), QStringLiteral("SchriftBem"), SchriftLesen(Feld[11]));
    IniSchreiben(QString(), QString(), QStringLiteral("SchriftStd"), SchriftLesen(BezListeStd));
    IniSchreiben(QString(), QString(), QStringLiteral("SchriftKom"), SchriftLesen(BezListeKom));
    IniSchreiben(QString(), QString(), QStringLiteral("SchriftBackCol"), zahlText(plat::hintergrundFarbe(Feld[0])));
    if (isMinimized())
        return;
    // The outer measures, frame included, as the placement reads them back.
    const QRect r = frameGeometry();
    const QRect schirm = screen() ? screen()->geometry() : QRect();
    const auto twips = [this](int pixel) { return qint64(std::llround(plat::pixelZuTwips(pixel, screen()))); };
    IniSchreiben(QString(), QString(), QStringLiteral("Form_Höhe"), zahlText(twips(r.height())));
    IniSchreiben(QString(), QString(), QStringLiteral("Form_Weite"), zahlText(twips(r.width())));
    IniSchreiben(QString(), QString(), QStringLiteral("Form_Links"), zahlText(twips(r.x() - schirm.x())));
    IniSchreiben(QString(), QString(), QStringLiteral("Form_Oben"), zahlText(twips(r.y() - schirm.y())));
}

void Main::resizeEvent(QResizeEvent* ereignis)
{
    QMainWindow::resizeEvent(ereignis);
    Form_Resize();
}

void Main::Form_Resize()
{
    // The layouts give the list and the frames their room; what is left to
    // this rule is what they cannot know: the zoom button only where the
    // remarks frame is wide enough, and the progress bar in the right half.
    const double w = plat::pixelZuTwips(frameGeometry().width(), screen());
    if (w <= 9000)
        return;
    // The frames have their widths only once the window is up.
    if (isVisible()) {
        Z::Ueberspringen([this] {
            // The button's place at the frame's right edge, from the frame's
            // width: hiding the button does not change the answer.
            const int links = Rahmen4->width() - bezZoom11->sizeHint().width() - plat::twipsZuPixel(120, screen());
            bezZoom11->setVisible(3 * Feld[20]->width() < links);
        });
    }
    Z::Ueberspringen([this] {
        const int sw = centralWidget() ? centralWidget()->width() : width();
        ProgressBar->setMaximumWidth(std::max(1, sw / 2));
    });
}
