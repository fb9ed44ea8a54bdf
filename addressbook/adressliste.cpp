#include "addressbook/adressliste.h"

#include "platform/nebeneinander.h"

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

namespace {

void falten(QString& f, const QString& zeile)
{
    if (!f.isNull())
        return;
    f = zeile.toLower();
    if (f.isNull())
        f = QStringLiteral("");
}

} // namespace

QStringView AdressListe::gefaltet(int i) const
{
    QString& f = m_gefaltet[i];
    falten(f, m_zeilen[i]);
    return f;
}

void AdressListe::alleFalten() const
{
    // Each thread writes only its own entries of a list that no longer
    // changes its storage.
    QString* gefaltet = m_gefaltet.data();
    const QString* zeilen = m_zeilen.constData();
    plat::nebeneinander(m_zeilen.size(), [=](qsizetype von, qsizetype bis) {
        for (qsizetype i = von; i < bis; ++i)
            falten(gefaltet[i], zeilen[i]);
    });
}

void AdressListe::setzeZeilen(QStringList zeilen)
{
    beginResetModel();
    m_zeilen = std::move(zeilen);
    m_gefaltet = QStringList(m_zeilen.size());
    m_gefaltetBlock = QString();
    endResetModel();
}

void AdressListe::umordnen(QStringList neu, const std::vector<int>& reihe)
{
    // The sort passes unchanged lines through as they are (same data): they
    // keep their lower-case forms, copied into one block in the new order,
    // so that the search walks through memory in order as after a load, and
    // the old forms' memory is freed whole.
    qsizetype gesamt = 0;
    for (qsizetype i = 0; i < neu.size(); ++i) {
        const int alt = reihe[size_t(i)];
        if (neu[i].isSharedWith(m_zeilen[alt]))
            gesamt += m_gefaltet[alt].size();
    }
    QString block;
    block.reserve(gesamt);
    QStringList gefaltet(neu.size());
    for (qsizetype i = 0; i < neu.size(); ++i) {
        const int alt = reihe[size_t(i)];
        const QString& f = m_gefaltet[alt];
        if (f.isNull() || !neu[i].isSharedWith(m_zeilen[alt]))
            continue;
        if (f.isEmpty()) {
            gefaltet[i] = QStringLiteral("");
            continue;
        }
        const qsizetype stelle = block.size();
        block += f;
        gefaltet[i] = QString::fromRawData(block.constData() + stelle, f.size());
    }
    beginResetModel();
    m_zeilen = std::move(neu);
    m_gefaltet = std::move(gefaltet);
    m_gefaltetBlock = std::move(block);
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

void AdressListe::ersetzen(QStringList neu)
{
    if (neu.size() != m_zeilen.size()) {
        setzeZeilen(std::move(neu));
        return;
    }
    for (qsizetype i = 0; i < neu.size(); ++i)
        if (!neu[i].isSharedWith(m_zeilen[i]) && neu[i] != m_zeilen[i])
            m_gefaltet[i] = QString();
    m_zeilen = std::move(neu);
    if (!m_zeilen.isEmpty())
        emit dataChanged(index(0), index(int(m_zeilen.size()) - 1), {Qt::DisplayRole});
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
