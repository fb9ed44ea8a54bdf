#pragma once
// The address list: the record lines of the open file, in file order, as the
// model behind the main window's list. It is the only store of the cards;
// every change goes through one of the operations below, which tell the view
// only about the rows they touch.
#include <QAbstractListModel>
#include <QStringList>

class AdressListe : public QAbstractListModel {
    Q_OBJECT
public:
    explicit AdressListe(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int anzahl() const { return int(m_zeilen.size()); }
    // The line at i; "" outside the list.
    QString zeile(int i) const;
    // All lines, without a copy.
    const QStringList& zeilen() const { return m_zeilen; }

    // Replaces every line at once (loading, sorting).
    void setzeZeilen(QStringList zeilen);
    void setzeZeile(int i, const QString& zeile);
    void anhaengen(const QString& zeile);
    void anhaengen(const QStringList& zeilen);
    void entfernen(int i);
    void leeren();

private:
    QStringList m_zeilen;
};
