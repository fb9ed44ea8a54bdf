#include "addressbook/adressliste.h"

AdressListe::AdressListe(QObject* parent) : QAbstractListModel(parent) {}

int AdressListe::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

QVariant AdressListe::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_zeilen.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_zeilen[index.row()];
    return QVariant();
}

QString AdressListe::zeile(int i) const
{
    return i >= 0 && i < m_zeilen.size() ? m_zeilen[i] : QString();
}

QStringView AdressListe::gefaltet(int i) const
{
    QString& f = m_gefaltet[i];
    if (f.isNull()) {
        f = m_zeilen[i].toLower();
        if (f.isNull())
            f = QStringLiteral("");
    }
    return f;
}

void AdressListe::setzeZeilen(QStringList zeilen)
{
    beginResetModel();
    m_zeilen = std::move(zeilen);
    m_gefaltet = QStringList(m_zeilen.size());
    endResetModel();
}

void AdressListe::umordnen(QStringList neu, const std::vector<int>& reihe)
{
    QStringList gefaltet(neu.size());
    for (qsizetype i = 0; i < neu.size(); ++i) {
        const int alt = reihe[size_t(i)];
        // The sort passes unchanged lines through as they are: same data.
        if (neu[i].isSharedWith(m_zeilen[alt]))
            gefaltet[i] = m_gefaltet[alt];
    }
    beginResetModel();
    m_zeilen = std::move(neu);
    m_gefaltet = std::move(gefaltet);
    endResetModel();
}

void AdressListe::setzeZeile(int i, const QString& zeile)
{
    if (i < 0 || i >= m_zeilen.size())
        return;
    m_zeilen[i] = zeile;
    m_gefaltet[i] = QString();
    const QModelIndex ix = index(i);
    emit dataChanged(ix, ix, {Qt::DisplayRole});
}

void AdressListe::anhaengen(const QString& zeile)
{
    const int n = anzahl();
    beginInsertRows(QModelIndex(), n, n);
    m_zeilen.append(zeile);
    m_gefaltet.append(QString());
    endInsertRows();
}

void AdressListe::anhaengen(const QStringList& zeilen)
{
    if (zeilen.isEmpty())
        return;
    const int n = anzahl();
    beginInsertRows(QModelIndex(), n, n + int(zeilen.size()) - 1);
    m_zeilen.append(zeilen);
    m_gefaltet.resize(m_zeilen.size());
    endInsertRows();
}

void AdressListe::entfernen(int i)
{
    if (i < 0 || i >= m_zeilen.size())
        return;
    beginRemoveRows(QModelIndex(), i, i);
    m_zeilen.removeAt(i);
    m_gefaltet.removeAt(i);
    endRemoveRows();
}

void AdressListe::leeren()
{
    setzeZeilen(QStringList());
}
