/*
 * Holds the input-help channels: the selection list with its sort on first read, and the installed
 * dialog windows as file-local pointers. Callers fill the program-wide AuswahlKanal or
 * DoppeltKanal, which are function-local statics, and then call a showing function. That function
 * hands the channel to the installed window or, without one, leaves a cancelled answer in it.
 * Appends only mark the list as unsorted, so each reading accessor calls ordnen before it indexes.
 * A reset registered for tests replaces both channels with fresh defaults.
 */
#include "addressbook/eingabedialoge.h"

#include "platform/sortierung.h"
#include "platform/startwerte.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace {
AuswahlDialog* g_auswahl = nullptr;
ZoomDialog* g_zoom = nullptr;
DoppeltDialog* g_doppelt = nullptr;

AuswahlKanal& auswahlInstanz()
{
    static AuswahlKanal k;
    return k;
}
DoppeltKanal& doppeltInstanz()
{
    static DoppeltKanal k;
    return k;
}
} // namespace

// --- The selection list ---

void AuswahlKanal::ordnen() const
{
    // Appending and alleSetzen set the flag; leeren clears it because an empty list has nothing to
    // sort.
    if (!m_ungeordnet)
        return;
    m_ungeordnet = false;
    const int n = int(m_eintraege.size());
    // The distinct texts are sorted once: value lists repeat their values
    // a lot. Equal texts stay together, in the order they came, also where
    // the comparison calls two different texts equal ("Bonn", "bonn").
    QHash<QString, int> nummer;
    nummer.reserve(n);
    QStringList verschieden;
    std::vector<int> art(n);
    // Each text gets the number of its first appearance: Köln, Bonn, Köln gives art 0, 1, 0 and
    // verschieden Köln, Bonn.
    for (int i = 0; i < n; ++i) {
        auto it = nummer.find(m_eintraege[i]);
        if (it == nummer.end()) {
            it = nummer.insert(m_eintraege[i], int(verschieden.size()));
            verschieden << m_eintraege[i];
        }
        art[i] = *it;
    }
    std::vector<int> rang(verschieden.size());
    {
        // As used here, arten lists the indices of verschieden in sorted order; rang inverts that,
        // so rang[text number] is the text's place.
        const std::vector<int> arten = plat::sortierteReihenfolge(verschieden);
        for (int r = 0; r < int(arten.size()); ++r)
            rang[arten[r]] = r;
    }
    std::vector<int> reihe(n);
    std::iota(reihe.begin(), reihe.end(), 0);
    // The sort is stable, so equally ranked rows keep their arrival order: with Bonn before Köln,
    // the example becomes rows 1, 0, 2.
    std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) { return rang[art[a]] < rang[art[b]]; });
    QStringList eintraege;
    eintraege.reserve(n);
    std::vector<char> gewaehlt(n);
    int index = -1;
    // Selected flags and the current entry move with their entries to the new rows; index stays -1
    // when there was no current entry.
    for (int i = 0; i < n; ++i) {
        eintraege << m_eintraege[reihe[i]];
        gewaehlt[i] = m_gewaehlt[reihe[i]];
        if (reihe[i] == m_index)
            index = i;
    }
    m_eintraege = std::move(eintraege);
    m_gewaehlt = std::move(gewaehlt);
    m_index = index;
}

int AuswahlKanal::anzahl() const
{
    return int(m_eintraege.size());
}

QString AuswahlKanal::eintrag(int index) const
{
    ordnen();
    // An index outside the list gives a null string.
    return index >= 0 && index < anzahl() ? m_eintraege[index] : QString();
}

bool AuswahlKanal::Selected(int i) const
{
    ordnen();
    return i >= 0 && i < anzahl() && m_gewaehlt[i];
}

void AuswahlKanal::setSelected(int i, bool gewaehlt)
{
    ordnen();
    if (i >= 0 && i < anzahl())
        m_gewaehlt[i] = gewaehlt;
}

int AuswahlKanal::ListIndex() const
{
    ordnen();
    return m_index;
}

void AuswahlKanal::setListIndex(int i)
{
    ordnen();
    // Any index outside the list clears the current entry.
    m_index = i >= 0 && i < anzahl() ? i : -1;
}

void AuswahlKanal::leeren()
{
    m_eintraege.clear();
    m_gewaehlt.clear();
    m_index = -1;
    m_ungeordnet = false;
}

void AuswahlKanal::hinzufuegen(const QString& eintrag)
{
    m_eintraege << eintrag;
    m_gewaehlt.push_back(0);
    m_ungeordnet = true;
}

void AuswahlKanal::entfernen(int index)
{
    // Sorting first makes index refer to the order that readers see; the current entry moves up
    // one when a row above it goes and is cleared when it is the one removed.
    ordnen();
    if (index < 0 || index >= anzahl())
        return;
    m_eintraege.removeAt(index);
    m_gewaehlt.erase(m_gewaehlt.begin() + index);
    if (m_index == index)
        m_index = -1;
    else if (m_index > index)
        --m_index;
}

void AuswahlKanal::alleSetzen(const QStringList& eintraege)
{
    // The result is every flag false and no current entry, sorted on the next read.
    leeren();
    m_eintraege = eintraege;
    m_gewaehlt.assign(eintraege.size(), 0);
    m_ungeordnet = true;
}

// --- The channels ---

void setAuswahlDialog(AuswahlDialog* dialog)
{
    g_auswahl = dialog;
}

void setZoomDialog(ZoomDialog* dialog)
{
    g_zoom = dialog;
}

void setDoppeltDialog(DoppeltDialog* dialog)
{
    g_doppelt = dialog;
}

AuswahlKanal& auswahlKanal()
{
    return auswahlInstanz();
}

DoppeltKanal& doppeltKanal()
{
    return doppeltInstanz();
}

void AuswahlZeigen()
{
    AuswahlKanal& k = auswahlKanal();
    if (g_auswahl) {
        g_auswahl->zeigen(k);
    } else {
        k.setListIndex(-1);
        for (int i = 0; i < k.ListCount(); ++i)
            k.setSelected(i, false);
    }
    // Every showing ends with the single switch back at 1, so a caller that wants several
    // selections must set 0 before each showing.
    k.CheckSingle = 1;
}

void ZoomTextZeigen(ZoomKanal& kanal)
{
    // Set before showing, so no window, or a window that leaves Abbruch alone, reads as cancelled.
    kanal.Abbruch = 1;
    if (g_zoom)
        g_zoom->zeigen(kanal);
}

void MsgDoppeltZeigen()
{
    DoppeltKanal& k = doppeltKanal();
    // Reset to no for every question, so a 0 left from an earlier answer never carries over.
    k.Abbruch = 1;
    if (g_doppelt)
        g_doppelt->zeigen(k);
}

namespace {

void EingabeDialogeZuruecksetzen()
{
    // The statics are assigned in place, so references taken from auswahlKanal and doppeltKanal
    // stay valid.
    auswahlInstanz() = AuswahlKanal();
    doppeltInstanz() = DoppeltKanal();
}
[[maybe_unused]] const bool g_startwerte = plat::startwerteAnmelden(&EingabeDialogeZuruecksetzen);

} // namespace
