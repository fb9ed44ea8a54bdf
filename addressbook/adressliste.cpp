/*
 * A list model of address lines, each row shown as its line, with a cached lower-case form per
 * line for searching. The folded forms sit in m_gefaltet beside m_zeilen; a null entry means not
 * yet made. alleFalten can build them all into one shared block that m_gefaltetBlock keeps alive.
 * Every change to a line clears its entry, and a reset clears them all.
 */
#include "addressbook/adressliste.h"

#include "platform/nebeneinander.h"

#include <algorithm>
#include <array>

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

// A folded form that is not null is kept. An empty line's lower case may come back null, so it is
// stored as "" to mark it as done.
void falten(QString& f, const QString& zeile)
{
    if (!f.isNull())
        return;
    f = zeile.toLower();
    if (f.isNull())
        f = QStringLiteral("");
}

} // namespace

// Folds line i on first use and hands out the cached form. The view points into m_gefaltet, so it
// lasts only until that entry or the list changes.
QStringView AdressListe::gefaltet(int i) const
{
    QString& f = m_gefaltet[i];
    falten(f, m_zeilen[i]);
    return f;
}

namespace {

// QString::toLower of a line that holds only Latin-1 (as the address file's
// lines do), by a table, written to ziel: false for any other line, whose
// lower case may differ in length.
bool kleinIn(const QString& zeile, char16_t* ziel)
{
    // Adds 0x20 to A–Z and to the accented capitals 0xC0–0xDE, skipping 0xD7; for example 'A'
    // (0x41) becomes 'a' (0x61). Every other code up to 0xFF maps to itself.
    static const auto tabelle = [] {
        std::array<char16_t, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[size_t(c)] = char16_t((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 0x20 : c);
        return t;
    }();
    const char16_t* q = reinterpret_cast<const char16_t*>(zeile.constData());
    for (qsizetype k = 0, n = zeile.size(); k < n; ++k) {
        if (q[k] > 0xFF)
            return false;
        ziel[k] = tabelle[q[k]];
    }
    return true;
}

} // namespace

void AdressListe::alleFalten() const
{
    // Each thread writes only its own entries of a list that no longer
    // changes its storage.
    QString* gefaltet = m_gefaltet.data();
    const QString* zeilen = m_zeilen.constData();
    const qsizetype n = m_zeilen.size();
    // Once some forms exist, each line is folded on its own and the existing ones stay, so no
    // block is built.
    if (std::any_of(m_gefaltet.cbegin(), m_gefaltet.cend(), [](const QString& f) { return !f.isNull(); })) {
        plat::nebeneinander(n, [=](qsizetype von, qsizetype bis) {
            for (qsizetype i = von; i < bis; ++i)
                falten(gefaltet[i], zeilen[i]);
        });
        return;
    }
    // None made yet (after a load or a sort): all of them one after the
    // other in one block in list order, which the search walks through as
    // it lies in memory, and which goes back to the system whole.
    std::vector<qsizetype> beginn(size_t(n) + 1);
    // Prefix sums of the line lengths. Lengths 3, 0 and 5 give starts 0, 3, 3 and 8, so the block
    // holds 8 characters.
    for (qsizetype i = 0; i < n; ++i)
        beginn[size_t(i) + 1] = beginn[size_t(i)] + zeilen[i].size();
    QString block(beginn[size_t(n)], Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(block.data());
    plat::nebeneinander(n, [&](qsizetype von, qsizetype bis) {
        for (qsizetype i = von; i < bis; ++i) {
            char16_t* f = d + beginn[size_t(i)];
            if (zeilen[i].isEmpty())
                gefaltet[i] = QStringLiteral("");
            else if (kleinIn(zeilen[i], f))
                gefaltet[i] = QString::fromRawData(reinterpret_cast<const QChar*>(f), zeilen[i].size());
            else
                falten(gefaltet[i], zeilen[i]);
        }
    });
    // Moving the block keeps its storage in place, so the pointers made above stay valid.
    m_gefaltetBlock = std::move(block);
}

bool AdressListe::faltungenGemacht() const
{
    return std::any_of(m_gefaltet.cbegin(), m_gefaltet.cend(), [](const QString& f) { return !f.isNull(); });
}

// Returns whether any form had been made before they were all dropped.
bool AdressListe::faltungenVerwerfen()
{
    const bool gemacht = faltungenGemacht();
    m_gefaltet = QStringList(m_zeilen.size());
    m_gefaltetBlock = QString();
    return gemacht;
}

void AdressListe::setzeZeilen(QStringList zeilen)
{
    beginResetModel();
    m_zeilen = std::move(zeilen);
    m_gefaltet = QStringList(m_zeilen.size());
    m_gefaltetBlock = QString();
    endResetModel();
}

// Row i of the new order is old row herkunft[i]. A non-null anders[r] replaces the text of old row
// r, and that row's folded form is dropped. When either size differs from the row count, nothing
// changes.
void AdressListe::umordnen(const std::vector<int>& herkunft, std::vector<QString> anders)
{
    const qsizetype n = m_zeilen.size();
    if (herkunft.size() != size_t(n) || anders.size() != size_t(n))
        return;
    beginResetModel();
    // The block the lower-case forms lie in stays while any points into it.
    QStringList zeilen(n), gefaltet(n);
    bool eine = false;
    for (qsizetype i = 0; i < n; ++i) {
        const size_t r = size_t(herkunft[size_t(i)]);
        if (anders[r].isNull()) {
            zeilen[i] = std::move(m_zeilen[qsizetype(r)]);
            gefaltet[i] = std::move(m_gefaltet[qsizetype(r)]);
            eine = eine || !gefaltet[i].isNull();
        } else {
            zeilen[i] = std::move(anders[r]);
        }
    }
    m_zeilen = std::move(zeilen);
    m_gefaltet = std::move(gefaltet);
    // The block is released only when no carried-over form can still point into it.
    if (!eine)
        m_gefaltetBlock = QString();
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
    // A line that is unchanged, either shared or equal, keeps its folded form. With the same row
    // count there is no reset, only one dataChanged over all rows.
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
    // The new rows get null entries, so they are folded on first use.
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
