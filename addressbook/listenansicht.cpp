#include "addressbook/listenansicht.h"

#include "platform/oberflaeche.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>

namespace {
// Beyond the last stop the columns go on at the distance of the last two.
int weitererAbstand(const std::vector<int>& stops)
{
    if (stops.size() >= 2)
        return std::max(1, stops.back() - stops[stops.size() - 2]);
    if (stops.size() == 1)
        return std::max(1, stops.back());
    return 0;
}

// A row's height: the font's, with room for what reaches beyond its ascent
// and descent, such as the dots of a capital "Ö" (the fields are drawn
// centred in the row).
int zeilenHoehe(const QFont& schrift)
{
    return QFontMetrics(schrift).height() + 2 + 2 * plat::schriftUeberstand(schrift);
}
} // namespace

TabSpaltenDelegate::TabSpaltenDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void TabSpaltenDelegate::setzeTabStops(std::vector<int> einheiten)
{
    m_stops = std::move(einheiten);
}

std::vector<int> TabSpaltenDelegate::stopsInPixeln(const QFont& schrift) const
{
    // The dialog unit of a list box: a quarter of the average width of the
    // letters A-Z and a-z.
    const QFontMetricsF fm(schrift);
    const double mittel =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
        52.0;
    std::vector<int> px;
    px.reserve(m_stops.size());
    for (int e : m_stops)
        px.push_back(int(e * mittel / 4.0 + 0.5));
    return px;
}

int TabSpaltenDelegate::naechsterStop(const std::vector<int>& stopsPixel, int x)
{
    for (int s : stopsPixel)
        if (s > x)
            return s;
    const int abstand = weitererAbstand(stopsPixel);
    if (abstand <= 0)
        return x; // no stops: the fields run on
    int s = stopsPixel.back();
    while (s <= x)
        s += abstand;
    return s;
}

void TabSpaltenDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString zeile = opt.text;
    opt.text.clear();
    const QWidget* w = opt.widget;
    QStyle* stil = w ? w->style() : QApplication::style();
    stil->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

    const QRect r = opt.rect.adjusted(2, 0, -1, 0);
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setFont(opt.font);
    const bool gewaehlt = opt.state & QStyle::State_Selected;
    painter->setPen(opt.palette.color(QPalette::Normal,
                                      gewaehlt ? QPalette::HighlightedText : QPalette::Text));
    const std::vector<int> stops = stopsInPixeln(opt.font);
    const QFontMetrics fm(opt.font);
    int x = 0;
    qsizetype a = 0;
    while (a <= zeile.size() && x < r.width()) {
        qsizetype b = zeile.indexOf(QLatin1Char('\t'), a);
        const qsizetype ende = b < 0 ? zeile.size() : b;
        if (ende > a) {
            const QString teil = zeile.mid(a, ende - a);
            painter->drawText(QRect(r.left() + x, r.top(), r.width() - x, r.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, teil);
            x += fm.horizontalAdvance(teil);
        }
        if (b < 0)
            break;
        const int neu = naechsterStop(stops, x);
        x = neu > x ? neu : x + fm.horizontalAdvance(QLatin1Char(' '));
        a = b + 1;
    }
    painter->restore();
}

QSize TabSpaltenDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), zeilenHoehe(option.font));
}

AdressListeAnsicht::AdressListeAnsicht(QWidget* parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QSize AdressListeAnsicht::minimumSizeHint() const
{
    // The rows as the delegate draws them, the frame and the scroll bar.
    int h = 3 * zeilenHoehe(font()) + 2 * frameWidth();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        h += horizontalScrollBar()->sizeHint().height();
    return QSize(QListView::minimumSizeHint().width(), h);
}

void AdressListeAnsicht::dataChanged(const QModelIndex& oben, const QModelIndex& unten, const QList<int>& rollen)
{
    // Every line is one row of the same height: a changed line needs only
    // its row repainted, not the whole list laid out anew (which the list
    // view would do, at 32000 lines at every keystroke).
    QAbstractItemView::dataChanged(oben, unten, rollen);
}

QItemSelectionModel::SelectionFlags AdressListeAnsicht::selectionCommand(const QModelIndex& index,
                                                                         const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags f = QListView::selectionCommand(index, event);
    if (index.isValid() && (f & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        return QItemSelectionModel::ClearAndSelect;
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return f;
}
