// The sort command: the whole address list ordered once by one field.
#include "addressbook/sortieren.h"

#include "addressbook/adressliste.h"
#include "addressbook/adressbuch.h"
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "common/fehler.h"
#include "platform/cursor.h"
#include "platform/nebeneinander.h"
#include "platform/sortierung.h"
#include "platform/zufall.h"

#include <QProgressBar>
#include <QStatusBar>

#include <array>

namespace {

const QChar TAB = QLatin1Char('\t');

std::function<void(int)>& pruefung()
{
    static std::function<void(int)> p;
    return p;
}

void pruefen(int zeile)
{
    if (pruefung())
        pruefung()(zeile);
}

bool datumsFeld(int Index)
{
    return Index == 15 || Index == 16;
}

} // namespace

void setSortierPruefung(std::function<void(int)> p)
{
    pruefung() = std::move(p);
}

namespace {

// The 24 fields of a line, read in place: text after the 24th field is
// dropped, missing fields are empty.
struct Felder {
    std::array<QStringView, AnzahlFelder> wert;
    // Where each field begins in the line.
    std::array<qsizetype, AnzahlFelder> beginn{};
    // Exactly 24 fields, each followed by its TAB: the line as the sort
    // leaves it.
    bool voll = false;
};

Felder felderIn(const QString& zeile)
{
    // One pass over the characters: fields are short, so a plain loop beats
    // a search call per field.
    Felder f;
    const QStringView z(zeile);
    const char16_t* d = z.utf16();
    const qsizetype n = z.size();
    qsizetype a = 0;
    int i = 0;
    for (qsizetype k = 0; k < n && i < AnzahlFelder; ++k) {
        if (d[k] != u'\t')
            continue;
        f.wert[size_t(i)] = z.mid(a, k - a);
        f.beginn[size_t(i)] = a;
        ++i;
        a = k + 1;
    }
    f.voll = i == AnzahlFelder && a == n;
    // The last field begun is cut by the line's end; the fields after it
    // stay empty.
    if (i < AnzahlFelder) {
        f.wert[size_t(i)] = z.mid(a);
        f.beginn[size_t(i)] = a;
        for (int j = i + 1; j < AnzahlFelder; ++j)
            f.beginn[size_t(j)] = n;
    }
    return f;
}

// The longest a key of the line can be: its 24 fields, each with its TAB.
qsizetype schluesselPlatz(const QString& zeile)
{
    return zeile.size() + AnzahlFelder;
}

// Writes the key to ziel (room for schluesselPlatz) and gives its length.
qsizetype schluesselIn(char16_t* ziel, const QString& zeile, const Felder& felder, int Index)
{
    char16_t* z = ziel;
    const auto dazu = [&z](QStringView t) {
        std::copy(t.utf16(), t.utf16() + t.size(), z);
        z += t.size();
    };
    const QStringView wert = felder.wert[size_t(Index)];
    if (datumsFeld(Index) && wert.size() == 10) {
        dazu(wert.mid(6, 4));
        *z++ = u'.';
        dazu(wert.mid(3, 2));
        *z++ = u'.';
        dazu(wert.left(2));
    } else {
        dazu(wert);
    }
    *z++ = u'\t';
    if (felder.voll) {
        // The rest of a whole line's rotation is its two halves swapped.
        const qsizetype b = felder.beginn[size_t(Index)];
        dazu(QStringView(zeile).mid(b + wert.size() + 1));
        dazu(QStringView(zeile).left(b));
        return z - ziel;
    }
    for (int k = 1; k < AnzahlFelder; ++k) {
        dazu(felder.wert[size_t((Index + k) % AnzahlFelder)]);
        *z++ = u'\t';
    }
    return z - ziel;
}

QString schluesselAus(const QString& zeile, const Felder& felder, int Index)
{
    QString s(schluesselPlatz(zeile), Qt::Uninitialized);
    s.truncate(schluesselIn(reinterpret_cast<char16_t*>(s.data()), zeile, felder, Index));
    return s;
}

QString zeileAus(const QString& zeile, const Felder& felder)
{
    // Most lines have their 24 fields already: they are kept, not copied.
    if (felder.voll)
        return zeile;
    QString s;
    s.reserve(zeile.size() + AnzahlFelder);
    for (const QStringView f : felder.wert) {
        s += f;
        s += TAB;
    }
    return s;
}

} // namespace

QString SortSchluessel(const QString& zeile, int Index)
{
    return schluesselAus(zeile, felderIn(zeile), Index);
}

QString SortZeile(const QString& zeile)
{
    return zeileAus(zeile, felderIn(zeile));
}

void Main::mnuSort_Click(int Index)
{
    if (Index < 0 || Index >= AnzahlFelder)
        return;
    // The new order is built beside the list and put in place only when it
    // is complete: a failing step leaves the list as it was, whole.
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
    if (!melder.schritt([&] {
            plat::setMauszeiger(plat::vbHourglass);
            // Sorting counts as a change also when the order stays.
            m_buch->alsUngesichertMarkieren();
            PanelSetzen(StatusPanel::Status, QStringLiteral("Sortiere Ruradizo..."));
            StatusBar->repaint();
            ProgressBar->show();
        }))
        return;

    const QString gewaehlt = GewaehlteZeile();
    // A copy (shared, not duplicated): a failure report lets the window run,
    // and the list must not change under the indices below.
    const QStringList alt = Adressen->zeilen();
    const int n = int(alt.size());
    // The search's lower-case forms go before the keys are made: both at
    // once would hold the cards twice more.
    const bool gefaltet = Adressen->faltungenVerwerfen();
    QStringList schluessel;
    schluessel.reserve(n);
    // Each line is read once: its key, and the line the sort leaves of it.
    // Both are made side by side on the machine's cores first; a card whose
    // work failed there is done again below, in order, where a failure is
    // reported.
    QStringList vorab(n);
    QStringList zeilen(n);
    // The keys lie one after the other in one block, which goes back to the
    // system whole once the order is known.
    QString block;
    if (!pruefung()) {
        std::vector<qsizetype> beginn(size_t(n) + 1);
        for (int i = 0; i < n; ++i)
            beginn[size_t(i) + 1] = beginn[size_t(i)] + schluesselPlatz(alt[i]);
        block = QString(beginn[size_t(n)], Qt::Uninitialized);
        char16_t* d = reinterpret_cast<char16_t*>(block.data());
        plat::nebeneinander(n, [&](qsizetype von, qsizetype bis) {
            for (qsizetype i = von; i < bis; ++i) {
                try {
                    const Felder felder = felderIn(alt[i]);
                    char16_t* k = d + beginn[size_t(i)];
                    vorab[i] = QString::fromRawData(reinterpret_cast<const QChar*>(k),
                                                    schluesselIn(k, alt[i], felder, Index));
                    zeilen[i] = zeileAus(alt[i], felder);
                } catch (...) {
                    vorab[i] = QString();
                }
            }
        });
    }
    for (int i = 0; i < n; ++i) {
        QString s;
        if (!melder.schritt([&] {
                if (plat::zufall() > 0.9)
                    FortschrittSetzen(int(qint64(i) * 50 / n));
                pruefen(i);
                if (!vorab[i].isNull()) {
                    s = std::move(vorab[i]);
                    return;
                }
                const Felder felder = felderIn(alt[i]);
                s = schluesselAus(alt[i], felder, Index);
                zeilen[i] = zeileAus(alt[i], felder);
            }))
            return;
        // A card whose key failed and was passed over sorts first; it is
        // kept all the same.
        schluessel << s;
    }

    std::vector<int> reihe;
    if (!melder.schritt([&] { reihe = plat::sortierteReihenfolge(schluessel); }))
        return;
    schluessel.clear();
    vorab.clear();
    block.clear();

    QStringList neu;
    bool fertig = false;
    if (!melder.schritt([&] {
            neu.clear();
            neu.reserve(n);
            for (int i = 0; i < n; ++i) {
                if (plat::zufall() > 0.9)
                    FortschrittSetzen(int(qint64(i) * 50 / n + 50));
                const int r = reihe[size_t(i)];
                neu << (zeilen[r].isNull() ? SortZeile(alt[r]) : zeilen[r]);
            }
            pruefen(-1);
            fertig = true;
        }))
        return;

    if (fertig) {
        // The previously selected card by its text; nothing when its line
        // changed (it was filled up to 24 fields).
        const int wieder = int(neu.indexOf(gewaehlt));
        listeAendern([&] {
            Adressen->setzeZeilen(std::move(neu));
            // The lower-case forms the search needs are made again, now in
            // the new order.
            if (gefaltet)
                Adressen->alleFalten();
        });
        melder.schritt([&] { ListIndexSetzen(wieder); });
    }
    // The keys are gone; what the cores' allocators kept of them goes back.
    plat::speicherZurueckgeben();
    melder.schritt([&] {
        PanelSetzen(StatusPanel::Status, QStringLiteral("Bereit"));
        ProgressBar->hide();
        plat::setMauszeiger(plat::vbDefault);
    });
}
