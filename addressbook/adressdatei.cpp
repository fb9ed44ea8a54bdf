#include "addressbook/adressdatei.h"

#include "addressbook/adresse.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ton.h"
#include "platform/dialogs.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/dateien/dateien.h"
#include "platform/startwerte.h"

#include <QHashFunctions>

#include <cstring>
#include <memory>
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

// Which lines are the file's description: while none has been found, a
// line that begins with ".." is the description line, and one with nothing
// behind the ".." leaves the question to the next line; any other line
// (an empty one too) ends it. True for a description line.
bool beschreibungsZeile(bool& offen, bool zweiPunkte, qsizetype laenge)
{
    if (!offen)
        return false;
    offen = zweiPunkte && laenge == 2;
    return zweiPunkte;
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
            inhalt.beschreibung = StandardBeschreibung;
            if (beschreibungsZeile(beschreibungOffen, ende - anfang >= 2 && b[anfang] == '.' && b[anfang + 1] == '.',
                                   ende - anfang)) {
                inhalt.beschreibung = plat::fromAnsi(b + anfang + 2, ende - anfang - 2);
                if (!beschreibungOffen && beobachter.beschreibung)
                    beobachter.beschreibung(inhalt.beschreibung);
                continue;
            }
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

std::optional<QString> utf8Text(const QByteArray& daten, bool ohneMarke)
{
    const bool marke = daten.startsWith(plat::Utf8Bom);
    if (!(marke || ohneMarke) || !plat::istUtf8(daten))
        return std::nullopt;
    const qsizetype bom = marke ? qsizetype(sizeof plat::Utf8Bom - 1) : 0;
    return QString::fromUtf8(daten.constData() + bom, daten.size() - bom);
}

namespace {

// The lines of a text as an address file holds them. A card's line is cut
// at its TABs and ";" first, and each field is converted after, as a field
// typed into the card is (a Greek question mark is stored as ","): a
// conversion may make a separator, which would split the field and move
// every later one. A description line is converted whole, as a typed
// description is. Line ends and separators stay as they stand.
void zeilenUmwandeln(SatzText& satz, QStringView text, bool beschreibungOffen)
{
    const auto trennt = [](QChar c) { return c == QLatin1Char('\t') || c == QLatin1Char(';'); };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        qsizetype e = i;
        while (e < n && text[e] != QLatin1Char('\r') && text[e] != QLatin1Char('\n'))
            ++e;
        const QStringView zeile = text.mid(i, e - i);
        if (beschreibungsZeile(beschreibungOffen, zeile.startsWith(QLatin1String("..")), zeile.size())) {
            SatzText beschreibung;
            static_cast<plat::AnsiText&>(beschreibung) = plat::alsAnsi(zeile.toString());
            satz.text += beschreibung.text;
            HinweiseSammeln(satz, beschreibung);
        } else {
            for (qsizetype a = 0;;) {
                qsizetype b = a;
                while (b < zeile.size() && !trennt(zeile[b]))
                    ++b;
                FeldAnhaengen(satz, zeile.mid(a, b - a).toString());
                if (b >= zeile.size())
                    break;
                satz.text += zeile[b];
                a = b + 1;
            }
        }
        // CR LF is one line end, not a line end and an empty line.
        if (e < n && text[e] == QLatin1Char('\r') && e + 1 < n && text[e + 1] == QLatin1Char('\n'))
            satz.text += text[e++];
        if (e < n)
            satz.text += text[e++];
        i = e;
    }
}

} // namespace

Umwandlung utf8Umwandeln(QByteArray& daten, bool ohneMarke)
{
    Umwandlung u;
    std::optional<QString> text = utf8Text(daten, ohneMarke);
    if (!text)
        return u;
    u.utf8 = true;
    // Text that Windows-1252 holds as it is needs no field of its own.
    if (plat::istAnsi(*text)) {
        daten = plat::toAnsi(*text);
        return u;
    }
    SatzText satz;
    satz.text.reserve(text->size());
    zeilenUmwandeln(satz, *text, true);
    text.reset();
    daten = plat::toAnsi(satz.text);
    u.zeichen.fremd = std::move(satz.fremd);
    u.zeichen.ersetzt = std::move(satz.ersetzt);
    return u;
}

bool vielleichtUtf8(const QByteArray& daten)
{
    return !daten.startsWith(plat::Utf8Bom) && plat::istUtf8(daten);
}

Probe utf8Probe(const QByteArray& daten)
{
    qsizetype hoch = 0;
    while (hoch < daten.size() && static_cast<unsigned char>(daten[hoch]) < 0x80)
        ++hoch;
    if (hoch >= daten.size())
        return {};
    qsizetype von = hoch;
    while (von > 0 && daten[von - 1] != '\r' && daten[von - 1] != '\n')
        --von;
    qsizetype bis = hoch;
    while (bis < daten.size() && daten[bis] != '\r' && daten[bis] != '\n')
        ++bis;
    // At most a few dozen characters either side: a field of a megabyte
    // does not go into a message.
    constexpr qsizetype umkreis = 60;
    const bool vorne = hoch - von > umkreis;
    const bool hinten = bis - hoch > 2 * umkreis;
    von = vorne ? hoch - umkreis : von;
    bis = hinten ? hoch + 2 * umkreis : bis;
    // Whole characters of UTF-8 at both cuts.
    while (von < hoch && (static_cast<unsigned char>(daten[von]) & 0xC0) == 0x80)
        ++von;
    while (bis < daten.size() && bis > hoch && (static_cast<unsigned char>(daten[bis]) & 0xC0) == 0x80)
        ++bis;
    const QByteArray zeile = daten.mid(von, bis - von);
    const auto zeigen = [&](QString t) {
        t.replace(QLatin1Char('\t'), QLatin1Char(' '));
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return (vorne ? QStringLiteral("…") : QString()) + t + (hinten ? QStringLiteral("…") : QString());
    };
    // Converted as the load would: the first line may be the description.
    SatzText umgewandelt;
    zeilenUmwandeln(umgewandelt, QString::fromUtf8(zeile), von == 0);
    return {zeigen(plat::fromAnsi(zeile)), zeigen(umgewandelt.text)};
}

bool utf8Fragen(const QString& pfad, const QByteArray& daten)
{
    if (!vielleichtUtf8(daten))
        return false;
    const Probe probe = utf8Probe(daten);
    TonAusgeben(QStringLiteral("#SystemQuestion"));
    const int antwort = plat::MsgBox(
        QStringLiteral("Die Datei »") + pfad
            + QStringLiteral("« könnte im Zeichensatz UTF-8 geschrieben sein, von einem anderen Programm. Ruradizo "
                             "selbst schreibt seine Adressdateien in Windows-1252; auch dann kann eine Datei so "
                             "aussehen, etwa wenn ein Text wie »CafÃ©« eingefügt wurde.\r\rSo lautet eine Zeile "
                             "jetzt:\r")
            + probe.jetzt + QStringLiteral("\r\rIn UTF-8 gelesen lautete sie:\r") + probe.umgewandelt
            + QStringLiteral("\r\rSoll Ruradizo die Datei als UTF-8 lesen und umwandeln? Mit »Nein« bleibt sie, "
                             "wie sie ist."),
        plat::vbYesNo + plat::vbQuestion + plat::vbDefaultButton2, QStringLiteral("Ruradizo: Zeichensatz"));
    return antwort == plat::vbYes;
}

QByteArray bytes(const QString& beschreibung, const QStringList& zeilen, QByteArrayView uebrig)
{
    qsizetype laenge = beschreibung.size() + 4;
    for (const QString& z : zeilen)
        laenge += z.size() + 2;
    QByteArray b(laenge + uebrig.size(), Qt::Uninitialized);
    char* z = b.data();
    const auto zeile = [&z](QStringView text) {
        z = plat::toAnsiIn(text, z);
        *z++ = '\r';
        *z++ = '\n';
    };
    *z++ = '.';
    *z++ = '.';
    zeile(beschreibung);
    for (const QString& k : zeilen)
        zeile(k);
    if (!uebrig.isEmpty())
        std::memcpy(z, uebrig.data(), size_t(uebrig.size()));
    return b;
}

bool schreiben(const QString& pfad, const QByteArray& inhalt, Sicherung sicherung,
               Z::FehlerMelder& melder, const std::function<bool(QByteArrayView)>& altPruefen)
{
    // Each report names the file it could not write.
    const QString basis = melder.text();
    const QString bak = SicherungsName(pfad);
    const auto nennen = [&](const QString& was) { melder.setText(basis + QStringLiteral("~") + was); };
    // Outside development the backup's own failure is passed over; the save
    // must still learn that it has no backup, and why.
    const auto sicherungAnlegen = [&](int modus, const std::function<bool(QByteArrayView)>& pruefen) {
        std::optional<plat::RtError> fehler;
        if (!SicherungAnlegen(pfad, modus, &fehler, pruefen))
            throw fehler.value_or(plat::RtError(75, bak));
    };
    // What a killed save left is taken back by the file code itself before
    // anything is read or copied: a half-written file never becomes the
    // backup.
    bool gesichert = false;
    if (sicherung != Sicherung::Keine) {
        // Going on without the backup is the user's choice, never the
        // default: Enter keeps the file as it is.
        nennen(QStringLiteral("Die Sicherungskopie »") + bak + QStringLiteral("« kann nicht angelegt werden; »")
               + pfad + QStringLiteral("« bleibt, wie es ist."));
        melder.setAntworten(QStringLiteral("Abbrechen: jetzt nicht speichern; »") + pfad
                            + QStringLiteral("« bleibt, wie es ist, und Ihre Änderungen bleiben im Programm.~"
                                             "Wiederholen: die Sicherungskopie noch einmal anlegen.~Ignorieren: ohne "
                                             "Sicherungskopie speichern."));
        melder.setVorgabe(plat::vbAbort);
        const bool weiter = melder.schritt([&] {
            sicherungAnlegen(1, altPruefen);
            gesichert = true;
        });
        melder.setVorgabe(plat::vbIgnore);
        melder.setAntworten(QString());
        if (!weiter) {
            melder.setText(basis);
            return false;
        }
    }
    nennen(QStringLiteral("Die Adressdatei »") + pfad + QStringLiteral("« kann nicht geschrieben werden.")
           + (gesichert ? QStringLiteral(" Ihre bisherige Fassung liegt in »") + bak + QStringLiteral("«.") : QString()));
    bool geschrieben = false;
    melder.schritt([&] {
        plat::dateiSchreiben(pfad, inhalt);
        geschrieben = true;
    });
    // After a failed write the backup stays, whatever the answer was.
    if (geschrieben && sicherung == Sicherung::Normal) {
        nennen(QStringLiteral("Die Sicherungskopie »") + bak + QStringLiteral("« kann nicht gelöscht werden."));
        melder.schritt([&] { sicherungAnlegen(0, {}); });
    }
    melder.setText(basis);
    return geschrieben;
}

namespace {
// Not against an attacker, only to tell another save's bytes from ours; and
// fast, as a load and every save of 32000 cards pass all bytes through it.
// Summed in blocks of a fixed size, so that bytes seen piece by piece (a
// backup's copy, which never holds the file whole) give the same sum as
// bytes held whole.
class Summierer {
public:
    void dazu(QByteArrayView teil)
    {
        m_groesse += teil.size();
        if (!m_rest.isEmpty()) {
            const qsizetype n = std::min(kBlock - m_rest.size(), teil.size());
            m_rest.append(teil.first(n));
            teil = teil.sliced(n);
            if (m_rest.size() < kBlock)
                return;
            block(m_rest);
            m_rest.clear();
        }
        for (; teil.size() >= kBlock; teil = teil.sliced(kBlock))
            block(teil.first(kBlock));
        m_rest.append(teil);
    }
    qint64 groesse() const { return m_groesse; }
    // The sum so far; the next bytes begin a new one.
    QByteArray ergebnis()
    {
        if (!m_rest.isEmpty())
            block(m_rest);
        QByteArray s(reinterpret_cast<const char*>(m_h), sizeof m_h);
        *this = Summierer();
        return s;
    }

private:
    static constexpr qsizetype kBlock = qsizetype(1) << 16;
    void block(QByteArrayView b)
    {
        for (size_t& h : m_h)
            h = qHashBits(b.data(), size_t(b.size()), h);
    }
    size_t m_h[2] = {size_t(0x5275726164697a6fULL), size_t(0x4b6f7069650a0d00ULL)};
    QByteArray m_rest;
    qint64 m_groesse = 0;
};

QByteArray summe(QByteArrayView bytes)
{
    Summierer s;
    s.dazu(bytes);
    return s.ergebnis();
}
} // namespace

std::function<bool(QByteArrayView)> pruefungFuer(const Stand& a, const Stand& b)
{
    auto summierer = std::make_shared<Summierer>();
    return [a, b, summierer](QByteArrayView stueck) {
        if (!stueck.isEmpty()) {
            summierer->dazu(stueck);
            return true;
        }
        const qint64 groesse = summierer->groesse();
        const QByteArray s = summierer->ergebnis();
        const auto beschreibt = [&](const Stand& st) {
            return st.bekannt && st.groesse == groesse && st.pruefsumme == s;
        };
        return beschreibt(a) || beschreibt(b);
    };
}

Stand Stand::von(const QByteArray& bytes)
{
    return Stand{true, bytes.size(), summe(bytes)};
}

bool gleich(const Stand& stand, const QByteArray& bytes)
{
    return stand.bekannt && bytes.size() == stand.groesse && summe(bytes) == stand.pruefsumme;
}

bool fremdGeaendert(const QString& pfad, const Stand& stand, Stand* gesehen)
{
    if (gesehen)
        *gesehen = Stand{};
    if (!plat::existiert(pfad))
        return false;
    try {
        const QByteArray jetzt = plat::dateiLesen(pfad);
        if (gesehen)
            *gesehen = Stand::von(jetzt);
        return !gleich(stand, jetzt);
    } catch (const plat::RtError&) {
        return true;
    }
}

QString danebenName(const QString& pfad, int n)
{
    return plat::kopieName(pfad, n);
}

QString freierNameDaneben(const QString& pfad)
{
    for (int n = 1;; ++n) {
        const QString name = danebenName(pfad, n);
        // existiert finds names without regard to case.
        if (!plat::existiert(name))
            return name;
    }
}

QString danebenSchreiben(const QString& pfad, const QByteArray& inhalt, Z::FehlerMelder& melder)
{
    const QString basis = melder.text();
    melder.setText(basis + QStringLiteral("~Die Ruradizo können nicht unter einem neuen Namen neben »") + pfad
                   + QStringLiteral("« gespeichert werden."));
    QString ziel;
    // The name is taken at the moment the file is put there: one that
    // appeared meanwhile (a link too) is passed over, never written through.
    melder.schritt([&] {
        ziel = plat::neueDateiSchreiben([&](int n) { return danebenName(pfad, n); }, inhalt, QString(), pfad);
    });
    melder.setText(basis);
    return ziel;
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
    // What a save that was killed left beside the file is taken back by the
    // file code before a byte is read (or refused, and nothing is loaded).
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
