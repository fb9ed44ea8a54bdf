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

void AdressListe::setzeZeilen(QStringList zeilen)
{
    beginResetModel();
    m_zeilen = std::move(zeilen);
    endResetModel();
}

void AdressListe::setzeZeile(int i, const QString& zeile)
{
    if (i < 0 || i >= m_zeilen.size())
        return;
    m_zeilen[i] = zeile;
    const QModelIndex ix = index(i);
    emit dataChanged(ix, ix, {Qt::DisplayRole});
}

void AdressListe::anhaengen(const QString& zeile)
{
    const int n = anzahl();
    beginInsertRows(QModelIndex(), n, n);
    m_zeilen.append(zeile);
    endInsertRows();
}

void AdressListe::anhaengen(const QStringList& zeilen)
{
    if (zeilen.isEmpty())
        return;
    const int n = anzahl();
    beginInsertRows(QModelIndex(), n, n + int(zeilen.size()) - 1);
    m_zeilen.append(zeilen);
    endInsertRows();
}

void AdressListe::entfernen(int i)
{
    if (i < 0 || i >= m_zeilen.size())
        return;
    beginRemoveRows(QModelIndex(), i, i);
    m_zeilen.removeAt(i);
    endRemoveRows();
}

void AdressListe::leeren()
{
    setzeZeilen(QStringList());
}
