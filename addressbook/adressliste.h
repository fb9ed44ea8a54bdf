#pragma once
// The address list: the record lines of the open file, in file order, as the
// model behind the main window's list. It is the only store of the cards;
// every change goes through one of the operations below, which tell the view
// only about the rows they touch.
#include <QAbstractListModel>
#include <QStringList>

#include <vector>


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
    // The line at i in lower case, as the search compares it: made on first
    // use and kept until the line changes. i must lie in the list.
    QStringView gefaltet(int i) const;
    // Makes every line's lower-case form that is missing, side by side on
    // the machine's cores: the first search after a load needs them all.
    void alleFalten() const;
    // Drops every lower-case form, giving their memory back; true when
    // any had been made.
    bool faltungenVerwerfen();
    // True when any lower-case form is made.
    bool faltungenGemacht() const;

    // Replaces every line at once (loading, sorting).
    void setzeZeilen(QStringList zeilen);
    void setzeZeile(int i, const QString& zeile);
    // Puts the lines in a new order (a sort): row i gets the line of row
    // herkunft[i], or anders[herkunft[i]] where that is not null (a line
    // made anew). The lines move without a copy; a line that stays as it was
    // keeps its lower-case form.
    void umordnen(const std::vector<int>& herkunft, std::vector<QString> anders);
    // Replaces the lines by as many others, telling the view once; a line
    // that stays the same keeps its lower-case form.
    void ersetzen(QStringList neu);
    void anhaengen(const QString& zeile);
    void anhaengen(const QStringList& zeilen);
    void entfernen(int i);
    void leeren();

private:
    QStringList m_zeilen;
    // Beside every line its lower-case form, or a null string until the
    // search first needs it.
    mutable QStringList m_gefaltet;
    // The lower-case forms all made at once, one after the other in list
    // order; entries of m_gefaltet point into it. Only a reset or dropping
    // them replaces it.
    mutable QString m_gefaltetBlock;
};
