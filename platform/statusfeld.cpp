#include "platform/statusfeld.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace plat {

StatusFeld::StatusFeld(const QString& text, const QString& tipp, QWidget* parent)
    : QLabel(text, parent)
{
    setToolTip(tipp);
    setTextFormat(Qt::PlainText);
}

QRect StatusFeld::textRaum() const
{
    int einzug = indent();
    if (einzug < 0)
        einzug = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return contentsRect().adjusted(margin() + einzug, margin(), -margin(), -margin());
}

bool StatusFeld::passt() const
{
    return fontMetrics().horizontalAdvance(text()) <= textRaum().width();
}

QString StatusFeld::sichtbarerText() const
{
    return passt() ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, textRaum().width());
}

QString StatusFeld::tippJetzt() const
{
    return passt() ? toolTip() : text();
}

bool StatusFeld::event(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::ToolTip && !passt()) {
        QToolTip::showText(static_cast<QHelpEvent*>(ereignis)->globalPos(), text(), this, rect());
        return true;
    }
    return QLabel::event(ereignis);
}

void StatusFeld::paintEvent(QPaintEvent* ereignis)
{
    if (passt()) {
        QLabel::paintEvent(ereignis);
        return;
    }
    QFrame::paintEvent(ereignis);
    QPainter maler(this);
    style()->drawItemText(&maler, textRaum(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          sichtbarerText(), foregroundRole());
}

} // namespace plat
