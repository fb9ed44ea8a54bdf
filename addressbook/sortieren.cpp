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

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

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

// The 24 fields of a line, read in place: missing fields are empty; what
// follows the 24th field takes no part in the order.
struct Felder {
    std::array<QStringView, AnzahlFelder> wert;
    // Where each field begins in the line.
    std::array<qsizetype, AnzahlFelder> beginn{};
    // 24 fields, each followed by its TAB: the line as the sort leaves it,
    // with whatever follows them (fields from elsewhere, kept as a stored
    // card keeps them).
    bool ganz = false;
    // Nothing follows them: the key is the line with its halves swapped.
    bool voll = false;
};

Felder felderIn(const QString& zeile)
{
    // One pass over the characters, four at a time: a TAB among them is
    // found by one test of the four together.
    Felder f;
    const QStringView z(zeile);
    const char16_t* d = z.utf16();
    const qsizetype n = z.size();
    qsizetype a = 0;
    int i = 0;
    const auto feld = [&](qsizetype k) {
        f.wert[size_t(i)] = QStringView(d + a, k - a);
        f.beginn[size_t(i)] = a;
        ++i;
        a = k + 1;
    };
    constexpr std::uint64_t eins = 0x0001000100010001ULL, tab = eins * u'\t', hoch = eins * 0x8000;
    qsizetype k = 0;
    for (; k + 4 <= n && i < AnzahlFelder; k += 4) {
        std::uint64_t w;
        std::memcpy(&w, d + k, sizeof w);
        const std::uint64_t x = w ^ tab;
        if (((x - eins) & ~x & hoch) == 0)
            continue;
        for (qsizetype j = k; j < k + 4 && i < AnzahlFelder; ++j)
            if (d[j] == u'\t')
                feld(j);
    }
    for (; k < n && i < AnzahlFelder; ++k)
        if (d[k] == u'\t')
            feld(k);
    f.ganz = i == AnzahlFelder;
    f.voll = f.ganz && a == n;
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
    // Most lines have their 24 fields already: they are kept, not copied,
    // and so is what follows the 24th. A line of fewer fields has nothing
    // after them.
    if (felder.ganz)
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

    // The bar takes a value only when it changes: most random steps give
    // the value it shows.
    const auto fortschritt = [this](int wert) {
        if (ProgressBar->value() != wert)
            FortschrittSetzen(wert);
    };
    const QString gewaehlt = GewaehlteZeile();
    // A copy (shared, not duplicated): a failure report lets the window run,
    // and the list must not change under the indices below.
    QStringList alt = Adressen->zeilen();
    // Read only through this, so the copy is never detached.
    const QStringList& zeilen = alt;
    const int n = int(alt.size());
    // Each card's key is made once, as the beginning of its collation key
    // (a few bytes), side by side on the machine's cores first; a card whose
    // key failed there is done again below, in order, where a failure is
    // reported. Beside it: whether the line already is what the sort leaves.
    plat::Schluesselanfaenge anfaenge(n);
    std::vector<char> fertigeZeile(size_t(n), 0);
    std::vector<char> gemacht(size_t(n), 0);
    // The rotated line, made in puffer.
    const auto rotiert = [&](qsizetype i, QString& puffer, bool* ganz) {
        const Felder felder = felderIn(zeilen[i]);
        puffer.resize(schluesselPlatz(zeilen[i]));
        if (ganz)
            *ganz = felder.ganz;
        return QStringView(puffer).left(schluesselIn(reinterpret_cast<char16_t*>(puffer.data()), zeilen[i], felder, Index));
    };
    const auto schluesselMachen = [&](plat::Sortierschluessel& macher, QString& puffer, int i) {
        bool ganz = false;
        anfaenge.machen(macher, i, rotiert(i, puffer, &ganz));
        fertigeZeile[size_t(i)] = ganz;
    };
    if (!pruefung()) {
        // In pieces: a core that other programs hold delays one piece.
        plat::nebeneinanderVerteilt(n, 512, [&](const auto& naechstes) {
            try {
                plat::Sortierschluessel macher;
                QString puffer;
                qsizetype von = 0, bis = 0;
                while (naechstes(von, bis))
                    for (qsizetype i = von; i < bis; ++i) {
                        schluesselMachen(macher, puffer, int(i));
                        gemacht[size_t(i)] = 1;
                    }
            } catch (...) {
            }
        });
    }
    std::optional<plat::Sortierschluessel> macher;
    QString puffer;
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        if (!melder.schritt([&] {
                if (plat::zufall() > 0.9)
                    fortschritt(int(qint64(i) * 50 / n));
                pruefen(i);
                if (!gemacht[size_t(i)]) {
                    if (!macher)
                        macher.emplace();
                    schluesselMachen(*macher, puffer, i);
                }
                ok = true;
            }))
            return;
        if (!ok) {
            // A card whose key failed and was passed over sorts first; it
            // is kept all the same.
            anfaenge.leer(i);
            fertigeZeile[size_t(i)] = 0;
        }
    }
    macher.reset();

    std::vector<int> reihe;
    if (!melder.schritt([&] {
            // Where the beginnings of two keys are alike, their next bytes
            // are made from the rotated lines.
            reihe = plat::sortierteReihenfolge(anfaenge, [&](qsizetype i, QString& p) { return rotiert(i, p, nullptr); });
        }))
        return;
    anfaenge = plat::Schluesselanfaenge(0);

    // The search's lower-case forms move with their cards. Where the sort
    // fills up most lines, they are all made anew afterwards, in one block,
    // instead of being held beside the old and the new lines.
    const qsizetype aufzufuellen = std::count(fertigeZeile.begin(), fertigeZeile.end(), 0);
    const bool gefaltet = aufzufuellen * 4 > n ? Adressen->faltungenVerwerfen() : Adressen->faltungenGemacht();

    // Only a line of fewer than 24 fields, each with its TAB, is made anew
    // (by its place in the old order); the others move as they are, with
    // what follows their 24th field.
    std::vector<QString> aufgefuellt;
    bool fertig = false;
    if (!melder.schritt([&] {
            aufgefuellt.assign(size_t(n), QString());
            for (int i = 0; i < n; ++i) {
                if (plat::zufall() > 0.9)
                    fortschritt(int(qint64(i) * 50 / n + 50));
                const int r = reihe[size_t(i)];
                if (!fertigeZeile[size_t(r)])
                    aufgefuellt[size_t(r)] = SortZeile(zeilen[r]);
            }
            pruefen(-1);
            fertig = true;
        }))
        return;

    if (fertig) {
        // The previously selected card by its text; nothing when its line
        // changed (it was filled up to 24 fields).
        int wieder = -1;
        for (int i = 0; i < n && wieder < 0; ++i) {
            const size_t r = size_t(reihe[size_t(i)]);
            if ((aufgefuellt[r].isNull() ? zeilen[int(r)] : aufgefuellt[r]) == gewaehlt)
                wieder = i;
        }
        listeAendern([&] {
            // The old lines go first: the list then moves its own lines
            // into the new order without copying them.
            alt = QStringList();
            Adressen->umordnen(reihe, std::move(aufgefuellt));
            // The lines made anew replace old ones, which go back to the
            // system before lower-case forms are made again, also from the
            // allocator of the thread that made them (the read-ahead at
            // start).
            if (aufzufuellen > 0)
                plat::speicherZurueckgeben();
            // The lower-case forms the search needs for lines the sort
            // changed (or all of them, after they were dropped above).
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
