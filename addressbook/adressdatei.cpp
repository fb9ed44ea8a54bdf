#include "addressbook/adressdatei.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/startwerte.h"

#include <QHashFunctions>

#include <cstring>
#include <future>

namespace Adressdatei {

namespace {

// The cards from b to the end that the list had no room for: lines that
// hold anything, ended by CR LF, LF or a lone CR. They are only counted,
// never converted.
int kartenZaehlen(const char* b, const char* ende)
{
    int anzahl = 0;
    while (b < ende) {
        const void* lf = std::memchr(b, '\n', size_t(ende - b));
        const char* zeilenEnde = lf ? static_cast<const char*>(lf) : ende;
        // A lone CR ends a line too; most lines have one CR just before their LF.
        for (const char* a = b; a <= zeilenEnde;) {
            const void* cr = std::memchr(a, '\r', size_t(zeilenEnde - a));
            const char* e = cr ? static_cast<const char*>(cr) : zeilenEnde;
            anzahl += e > a;
            a = e + 1;
        }
        b = zeilenEnde + 1;
    }
    return anzahl;
}

} // namespace

Inhalt zerlegen(QByteArray daten, int platz, const Beobachter& beobachter)
{
    Inhalt inhalt;
    // Each line is decoded on its own, straight from the bytes: the file is
    // never held a second time as one text.
    const char* const b = daten.constData();
    const qsizetype n = daten.size();
    bool beschreibungOffen = true;
    double letzteAnzeige = 0;   // so the count shows at the first card already
    int seitUhr = 0;
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype anfang = pos;
        // A line ends at the first CR or LF.
        const void* lf = std::memchr(b + pos, '\n', size_t(n - pos));
        qsizetype ende = lf ? static_cast<const char*>(lf) - b : n;
        if (const void* cr = std::memchr(b + pos, '\r', size_t(ende - pos)))
            ende = static_cast<const char*>(cr) - b;
        pos = ende;
        if (pos < n && b[pos] == '\r') {
            if (++pos < n && b[pos] == '\n')
                ++pos;
        } else if (pos < n) {
            ++pos;
        }

        if (beschreibungOffen) {
            // An empty description line passes the question on to the next line.
            inhalt.beschreibung = StandardBeschreibung;
            if (ende - anfang >= 2 && b[anfang] == '.' && b[anfang + 1] == '.') {
                inhalt.beschreibung = plat::fromAnsi(b + anfang + 2, ende - anfang - 2);
                beschreibungOffen = inhalt.beschreibung.isEmpty();
                if (!beschreibungOffen && beobachter.beschreibung)
                    beobachter.beschreibung(inhalt.beschreibung);
                continue;
            }
            beschreibungOffen = false;
            if (beobachter.beschreibung)
                beobachter.beschreibung(inhalt.beschreibung);
        }
        // An empty line is no card. One byte of the file is one character
        // of the text, so this holds before the line is converted.
        if (ende == anfang)
            continue;
        if (inhalt.zeilen.size() >= platz) {
            // The rest is kept as the file holds it; its cards are counted.
            inhalt.voll = true;
            inhalt.uebrigAnzahl = 1 + kartenZaehlen(b + pos, b + n);
            daten.remove(0, anfang);
            inhalt.uebrig = std::move(daten);
            break;
        }
        QString zeile = plat::fromAnsi(b + anfang, ende - anfang);
        if (std::memchr(b + anfang, ';', size_t(ende - anfang)))
            zeile.replace(QLatin1Char(';'), QLatin1Char('\t'));
        if (zeile.startsWith(QLatin1Char('\t')))
            zeile.prepend(QLatin1Char(' '));
        inhalt.zeilen.append(std::move(zeile));
        // Asking the clock costs more than a line; a few hundred lines take
        // far less than the 0.7 s between two counts.
        if (beobachter.anzahl && (seitUhr++ % 256) == 0) {
            const double jetzt = plat::sekundenSeitMitternacht();
            if (jetzt > letzteAnzeige + 0.7) {
                letzteAnzeige = jetzt;
                beobachter.anzahl(int(inhalt.zeilen.size()));
            }
        }
    }
    // A file of nothing but empty description lines would otherwise keep an
    // empty description, and the next save's bare ".." line would turn the
    // first card into the description at the load after it.
    if (inhalt.beschreibung.isEmpty()) {
        inhalt.beschreibung = StandardBeschreibung;
        if (beobachter.beschreibung)
            beobachter.beschreibung(inhalt.beschreibung);
    }
    return inhalt;
}

Umwandlung utf8Umwandeln(QByteArray& daten)
{
    Umwandlung u;
    if (!plat::istUtf8(daten))
        return u;
    u.utf8 = true;
    const qsizetype bom = daten.startsWith(plat::Utf8Bom) ? qsizetype(sizeof plat::Utf8Bom - 1) : 0;
    plat::AnsiText ansi = plat::alsAnsi(QString::fromUtf8(daten.constData() + bom, daten.size() - bom));
    daten = plat::toAnsi(ansi.text);
    u.fremd = std::move(ansi.fremd);
    return u;
}

QByteArray bytes(const QString& beschreibung, const QStringList& zeilen, const QByteArray& uebrig)
{
    qsizetype laenge = beschreibung.size() + 4;
    for (const QString& z : zeilen)
        laenge += z.size() + 2;
    QString text;
    text.reserve(laenge);
    text += QLatin1String("..");
    text += beschreibung;
    text += plat::CRLF;
    for (const QString& z : zeilen) {
        text += z;
        text += plat::CRLF;
    }
    return plat::toAnsi(text) + uebrig;
}

bool schreiben(const QString& pfad, const QByteArray& inhalt, Sicherung sicherung,
               Z::FehlerMelder& melder)
{
    // Each report names the file it could not write.
    const QString basis = melder.text();
    const QString bak = SicherungsName(pfad);
    const auto nennen = [&](const QString& was) { melder.setText(basis + QStringLiteral("~") + was); };
    // Outside development the copy's own failure is passed over; the save
    // must still learn that it has no backup, and why.
    const auto sicherungSchritt = [&](int modus) {
        return melder.schritt([&] {
            std::optional<plat::RtError> fehler;
            if (!SicherungAnlegen(pfad, modus, &fehler))
                throw fehler.value_or(plat::RtError(75, bak));
        });
    };
    bool gesichert = false;
    if (sicherung != Sicherung::Keine) {
        nennen(QStringLiteral("Die Sicherungskopie »") + bak + QStringLiteral("« kann nicht angelegt werden; »")
               + pfad + QStringLiteral("« bleibt, wie es ist."));
        if (!sicherungSchritt(1)) {
            melder.setText(basis);
            return false;
        }
        gesichert = true;
    }
    nennen(QStringLiteral("Die Adressdatei »") + pfad + QStringLiteral("« kann nicht geschrieben werden.")
           + (gesichert ? QStringLiteral(" Ihre bisherige Fassung liegt in »") + bak + QStringLiteral("«.") : QString()));
    bool geschrieben = false;
    melder.schritt([&] {
        // Where the file is written in place, the backup is its safe copy.
        plat::dateiSchreiben(pfad, inhalt, true, bak);
        geschrieben = true;
    });
    // After a failed write the backup stays, whatever the answer was.
    if (geschrieben && sicherung == Sicherung::Normal) {
        nennen(QStringLiteral("Die Sicherungskopie »") + bak + QStringLiteral("« kann nicht gelöscht werden."));
        sicherungSchritt(0);
    }
    melder.setText(basis);
    return geschrieben;
}

namespace {
// Not against an attacker, only to tell another save's bytes from ours; and
// fast, as a load and every save of 32000 cards pass all bytes through it.
QByteArray summe(const QByteArray& bytes)
{
    QByteArray s;
    for (const size_t saat : {size_t(0x5275726164697a6fULL), size_t(0x4b6f7069650a0d00ULL)}) {
        const size_t h = qHashBits(bytes.constData(), size_t(bytes.size()), saat);
        s.append(reinterpret_cast<const char*>(&h), sizeof h);
    }
    return s;
}
} // namespace

Stand Stand::von(const QByteArray& bytes)
{
    return Stand{true, bytes.size(), summe(bytes)};
}

bool fremdGeaendert(const QString& pfad, const Stand& stand)
{
    if (!plat::existiert(pfad))
        return false;
    if (!stand.bekannt)
        return true;
    try {
        const QByteArray jetzt = plat::dateiLesen(pfad);
        return jetzt.size() != stand.groesse || summe(jetzt) != stand.pruefsumme;
    } catch (const plat::RtError&) {
        return true;
    }
}

QString freierNameDaneben(const QString& pfad)
{
    const QString anfang = DateiTeil(pfad, 0) + DateiTeil(pfad, 1) + QStringLiteral("_Kopie");
    const QString endung = DateiTeil(pfad, 2).isEmpty() ? QString() : QLatin1Char('.') + DateiTeil(pfad, 2);
    for (int n = 1;; ++n) {
        const QString name = anfang + (n > 1 ? QString::number(n) : QString()) + endung;
        // existiert finds names without regard to case.
        if (!plat::existiert(name))
            return name;
    }
}

namespace {

// Larger files are not read twice at start-up.
constexpr qint64 kVorarbeitHoechstens = qint64(64) << 20;

struct Vorlauf {
    QString pfad;
    std::future<std::optional<Vorarbeit>> arbeit;
};

Vorlauf& vorlauf()
{
    static Vorlauf v;
    return v;
}

// A run's work ahead is never taken by the next one (tests play runs).
void vorlaufVergessen()
{
    Vorlauf& v = vorlauf();
    if (v.arbeit.valid())
        v.arbeit.wait();
    v = Vorlauf{};
}
[[maybe_unused]] const bool g_startwerte = plat::startwerteAnmelden(&vorlaufVergessen);

} // namespace

void vorarbeitStarten(const QString& pfad)
{
    vorlaufVergessen();
    vorlauf().pfad = pfad;
    vorlauf().arbeit = std::async(std::launch::async, [pfad]() -> std::optional<Vorarbeit> {
        try {
            Vorarbeit v;
            v.gelesen = plat::dateiLesen(pfad, kVorarbeitHoechstens + 1);
            if (v.gelesen.size() > kVorarbeitHoechstens)
                return std::nullopt;
            v.stand = Stand::von(v.gelesen);
            QByteArray daten = v.gelesen;
            v.umwandlung = utf8Umwandeln(daten);
            v.inhalt = zerlegen(std::move(daten));
            return v;
        } catch (...) {
            // The load itself meets the failure again and reports it.
            return std::nullopt;
        }
    });
}

std::optional<Vorarbeit> vorarbeitNehmen(const QString& pfad)
{
    Vorlauf& v = vorlauf();
    if (!v.arbeit.valid() || v.pfad != pfad)
        return std::nullopt;
    std::optional<Vorarbeit> arbeit = v.arbeit.get();
    v = Vorlauf{};
    return arbeit;
}

void beobachten(const Inhalt& inhalt, const Beobachter& beobachter)
{
    if (beobachter.beschreibung)
        beobachter.beschreibung(inhalt.beschreibung);
    if (beobachter.anzahl)
        beobachter.anzahl(int(inhalt.zeilen.size()));
}

QByteArray laden(const QString& pfad, Z::FehlerMelder& melder, bool* gelesen, const QByteArray* erwartet)
{
    *gelesen = false;
    QByteArray daten;
    // What a save that was killed left beside the file.
    plat::resteEntfernen(pfad);
    // Only where nothing is: a file that is there but cannot be read is
    // never replaced by an empty one.
    if (!plat::existiert(pfad)
        && !melder.schritt([&] { plat::dateiSchreiben(pfad, plat::toAnsi(LeereZeile + plat::CRLF)); }))
        return daten;
    melder.schritt([&] {
        try {
            daten = erwartet ? plat::dateiLesenWie(pfad, *erwartet) : plat::dateiLesen(pfad);
        } catch (const plat::RtError& e) {
            melder.setText(QStringLiteral("Es ist ein Fehler aufgetreten.~Die Adressdatei »") + pfad
                           + QStringLiteral("« kann nicht gelesen werden; sie wird nicht überschrieben."));
            throw;
        }
        *gelesen = true;
    });
    return daten;
}

} // namespace Adressdatei
