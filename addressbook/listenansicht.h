#pragma once
// The view of the address list: one line per card, the TAB-separated fields
// drawn as columns at the list's tab stops; a click always selects, it never
// takes the selection away (the list box kept one card current).
#include <QListView>
#include <QStyledItemDelegate>
#include <vector>

class TabSpaltenDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TabSpaltenDelegate(QObject* parent = nullptr);

    // Tab stops in dialog units (a quarter of the font's average character
    // width), ascending.
    void setzeTabStops(std::vector<int> einheiten);
    const std::vector<int>& tabStops() const { return m_stops; }
    // The x position (pixels, from the text's left edge) of the next tab stop
    // after x for the given font.
    static int naechsterStop(const std::vector<int>& stopsPixel, int x);
    std::vector<int> stopsInPixeln(const QFont& schrift) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::vector<int> m_stops;
};

class AdressListeAnsicht : public QListView {
    Q_OBJECT
public:
    explicit AdressListeAnsicht(QWidget* parent = nullptr);
    // Three lines at least: on a small screen the rest of the window goes
    // first, the list shrinks to what is left.
    QSize minimumSizeHint() const override;

protected:
    void dataChanged(const QModelIndex& oben, const QModelIndex& unten,
                     const QList<int>& rollen = QList<int>()) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};
