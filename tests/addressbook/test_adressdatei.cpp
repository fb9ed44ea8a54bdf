// The address file on disk: the format read and written, and the safe save.
#include "addressbook/adressdatei.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "platform/dateien/dateien.h"
#include "support/grenzen.h"
#include "support/umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

QByteArray ansi(const char* s)
{
    return QByteArray(s);
}

TEST(AdressdateiFormat, UmlauteUndZeilenumbruchBleibenByteFuerByte)
{
    // Windows-1252: ä ö ü ß, the "°°" line break of a field, € and „ of the
    // 0x80-0x9F range; CR LF after every line.
    const QByteArray datei = ansi("..Kunden \xe4\xf6\xfc\r\n"
                                  " \tM\xfcller\tJ\xfcrgen\tGro\xdf" "e Str. 1\t\t\t\t\t\t\t\t"
                                  "Zeile 1\xb0\xb0Zeile 2 \x80 \x84zitiert\x93\t\t\t\t\t\t\t\t\t\t\t\t\r\n"
                                  "x\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n");
    const Adressdatei::Inhalt inhalt = Adressdatei::zerlegen(datei);
    EXPECT_EQ(inhalt.beschreibung, QStringLiteral("Kunden äöü"));
    ASSERT_EQ(inhalt.zeilen.size(), 2);
    EXPECT_TRUE(inhalt.zeilen[0].contains(QStringLiteral("Zeile 1°°Zeile 2 € „zitiert“")));
    EXPECT_EQ(Adressdatei::bytes(inhalt.beschreibung, inhalt.zeilen), datei);
}

TEST(AdressdateiFormat, BeschreibungszeileUndKarten)
{
    struct Fall {
        const char* name;
        QByteArray datei;
        QString beschreibung;
        QStringList zeilen;
    };
    const QString R = QStringLiteral("Ruradizo");
    const Fall faelle[] = {
        {"keine Beschreibung", ansi("a\tb\r\nc\r\n"), R, {"a\tb", "c"}},
        {"Beschreibung", ansi("..Kunden 1998\r\na\r\n"), "Kunden 1998", {"a"}},
        {"leere Beschreibung", ansi("..\r\na\r\n"), R, {"a"}},
        {"leer, dann Beschreibung", ansi("..\r\n..Zweite\r\na\r\n"), "Zweite", {"a"}},
        {"nur die erste ist eine", ansi("..Erste\r\n..Zweite\r\n"), "Erste", {"..Zweite"}},
        {"Semikolon bleibt in der Beschreibung", ansi("..a;b\r\nx;y\r\n"), "a;b", {"x\ty"}},
        {"Semikolon wird Feldgrenze", ansi("a;b\tc;\r\n"), R, {"a\tb\tc\t"}},
        {"fuehrender TAB bekommt ein Leerzeichen", ansi("\tb\r\n;c\r\n"), R, {" \tb", " \tc"}},
        {"Blanks bleiben", ansi("  a \t b \r\n"), R, {"  a \t b "}},
        {"leere Zeilen zaehlen nicht", ansi("a\r\n\r\n\r\nb\r\n\r\n"), R, {"a", "b"}},
        {"letzte Zeile ohne Umbruch", ansi("a\r\nb"), R, {"a", "b"}},
        {"LF und CR allein", ansi("a\nb\rc\r\n"), R, {"a", "b", "c"}},
        {"leere Datei", QByteArray(), R, {}},
        {"nur Beschreibung", ansi("..Leer\r\n"), "Leer", {}},
        {"nur leere Beschreibung", ansi("..\r\n"), R, {}},
        {"leere erste Zeile", ansi("\r\n..x\r\n"), R, {"..x"}},
    };
    for (const Fall& f : faelle) {
        const Adressdatei::Inhalt inhalt = Adressdatei::zerlegen(f.datei);
        EXPECT_EQ(inhalt.beschreibung, f.beschreibung) << f.name;
        EXPECT_EQ(inhalt.zeilen, f.zeilen) << f.name;
        EXPECT_FALSE(inhalt.voll) << f.name;
    }
}

TEST(AdressdateiFormat, SchreibenSetztBeschreibungVorUndCrLfHinter)
{
    EXPECT_EQ(Adressdatei::bytes(QStringLiteral("Ruradizo"), {QStringLiteral("a\tb"), QStringLiteral("\tc")}),
              ansi("..Ruradizo\r\na\tb\r\n\tc\r\n"));
    EXPECT_EQ(Adressdatei::bytes(QStringLiteral("x"), {}), ansi("..x\r\n"));
}

QByteArray karten(int n, const char* kopf = "..Viele\r\n")
{
    QByteArray d(kopf);
    for (int i = 1; i <= n; ++i)
        d += "Karte " + QByteArray::number(i) + "\tx\r\n";
    return d;
}

TEST(AdressdateiFormat, KapazitaetVon32000Karten)
{
    const Adressdatei::Inhalt genau = Adressdatei::zerlegen(karten(32000));
    EXPECT_FALSE(genau.voll);
    EXPECT_EQ(genau.zeilen.size(), 32000);

    const Adressdatei::Inhalt mehr = Adressdatei::zerlegen(karten(32001));
    EXPECT_TRUE(mehr.voll);
    ASSERT_EQ(mehr.zeilen.size(), 32000);
    EXPECT_EQ(mehr.zeilen.first(), QStringLiteral("Karte 1\tx"));
    EXPECT_EQ(mehr.zeilen.last(), QStringLiteral("Karte 32000\tx"));
    EXPECT_EQ(mehr.uebrig, QByteArray("Karte 32001\tx\r\n"));
    EXPECT_EQ(mehr.uebrigAnzahl, 1);

    // Empty lines after the last card that fits are no cards.
    const Adressdatei::Inhalt leer = Adressdatei::zerlegen(karten(32000) + "\r\n\r\n");
    EXPECT_FALSE(leer.voll);
    EXPECT_TRUE(leer.uebrig.isEmpty());
    // Adding: only the room that is left. What is over is kept as it was,
    // and a save writes it back after the cards.
    const Adressdatei::Inhalt rest = Adressdatei::zerlegen(karten(5) + "\n\nKarte;6\x81", 3);
    EXPECT_TRUE(rest.voll);
    EXPECT_EQ(rest.zeilen.size(), 3);
    EXPECT_EQ(rest.uebrig, QByteArray("Karte 4\tx\r\nKarte 5\tx\r\n\n\nKarte;6\x81"));
    EXPECT_EQ(rest.uebrigAnzahl, 3);
    EXPECT_EQ(Adressdatei::bytes(QStringLiteral("x"), rest.zeilen, rest.uebrig),
              "..x\r\nKarte 1\tx\r\nKarte 2\tx\r\nKarte 3\tx\r\n" + rest.uebrig);
    EXPECT_FALSE(Adressdatei::zerlegen(karten(0), 0).voll);
}

TEST(AdressdateiFormat, BeobachterHoertBeschreibungUndAnzahl)
{
    QStringList beschreibungen;
    QList<int> anzahlen;
    Adressdatei::Beobachter b;
    b.beschreibung = [&](const QString& s) { beschreibungen << s; };
    b.anzahl = [&](int n) { anzahlen << n; };
    Adressdatei::zerlegen(karten(1000), Adressdatei::Kapazitaet, b);
    EXPECT_EQ(beschreibungen, QStringList{QStringLiteral("Viele")});
    // The clock stands still in a test without a fixture: at most a count
    // per 0.7 s, the first at the first card.
    ASSERT_FALSE(anzahlen.isEmpty());
    EXPECT_EQ(anzahlen.first(), 1);
}

// The safe save against simulated failures at each of its steps, reported
// through the common error report whose answers the test gives.
class SicheresSpeichern : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        pfad = prog(QStringLiteral("Kunden.Dat"));
        bak = prog(QStringLiteral("Kunden.BAK"));
        schreiben(pfad, alt);
    }
    void TearDown() override
    {
        Z::setEntwicklungsmodus(-1);
        Umgebung::TearDown();
    }
    bool speichern(Adressdatei::Sicherung s, const QByteArray& inhalt)
    {
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
        return Adressdatei::schreiben(pfad, inhalt, s, melder);
    }
    // The error numbers of the reports shown, read from their texts.
    QStringList berichte() const
    {
        QStringList r;
        for (const auto& g : skript.gezeigt())
            r << g.text.section(QLatin1Char('('), -1).section(QLatin1Char(')'), 0, 0);
        return r;
    }

    QString pfad, bak;
    const QByteArray alt = karten(50, "..Alt\r\n");
    const QByteArray neu = karten(80, "..Neu\r\n");
};

TEST_F(SicheresSpeichern, GelingtUndRaeumtSicherungAuf)
{
    EXPECT_TRUE(speichern(Adressdatei::Sicherung::Normal, neu));
    EXPECT_EQ(lesen(pfad), neu);
    EXPECT_FALSE(QFileInfo::exists(bak));
    EXPECT_TRUE(skript.gezeigt().empty());
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(prog(QString())).entryList(QDir::Files), QStringList{QStringLiteral("Kunden.Dat")});
}

TEST_F(SicheresSpeichern, BehaltenLaesstDieAlteDateiAlsSicherung)
{
    EXPECT_TRUE(speichern(Adressdatei::Sicherung::Behalten, neu));
    EXPECT_EQ(lesen(pfad), neu);
    EXPECT_EQ(lesen(bak), alt);
    // A later save that must not touch it leaves that backup as it is.
    const QByteArray dritte = karten(3, "..Dritte\r\n");
    EXPECT_TRUE(speichern(Adressdatei::Sicherung::Keine, dritte));
    EXPECT_EQ(lesen(pfad), dritte);
    EXPECT_EQ(lesen(bak), alt);
}

TEST_F(SicheresSpeichern, FehlerAnJedemSchritt)
{
    struct Fall {
        const char* name;
        plat::SchreibStoerung art;
        const char* datei;      // the file whose write fails
        int antwort;            // the answer to the report
        bool geschrieben;       // the new content in place
        bool sicherungDa;       // the backup with the old content beside it
        const char* nummer;
    };
    const Fall faelle[] = {
        // The copy to the backup fails: leaving writes nothing; going on still
        // writes safely, only without a backup.
        {"Kopie, Abbrechen", plat::SchreibStoerung::Schreiben, "Kunden.BAK", plat::vbAbort, false, false, "61"},
        {"Kopie, Ignorieren", plat::SchreibStoerung::Schreiben, "Kunden.BAK", plat::vbIgnore, true, false, "61"},
        // The write stops after some bytes (a full disk).
        {"Schreiben, Abbrechen", plat::SchreibStoerung::Schreiben, "Kunden.Dat", plat::vbAbort, false, true, "61"},
        {"Schreiben, Ignorieren", plat::SchreibStoerung::Schreiben, "Kunden.Dat", plat::vbIgnore, false, true, "61"},
        // The rename into place fails.
        {"Umbenennen, Abbrechen", plat::SchreibStoerung::Umbenennen, "Kunden.Dat", plat::vbAbort, false, true, "75"},
        {"Umbenennen, Ignorieren", plat::SchreibStoerung::Umbenennen, "Kunden.Dat", plat::vbIgnore, false, true, "75"},
        // Retry runs the failing step again, which then succeeds.
        {"Schreiben, Wiederholen", plat::SchreibStoerung::Schreiben, "Kunden.Dat", plat::vbRetry, true, false, "61"},
        {"Umbenennen, Wiederholen", plat::SchreibStoerung::Umbenennen, "Kunden.Dat", plat::vbRetry, true, false, "75"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schreiben(pfad, alt);
        QFile::remove(bak);
        skript.leeren();
        skript.meldung(f.antwort);
        plat::setSchreibStoerung(f.art, QString::fromLatin1(f.datei), 1000);
        const bool ok = speichern(Adressdatei::Sicherung::Normal, neu);
        plat::setSchreibStoerung(plat::SchreibStoerung::Keine);
        EXPECT_EQ(ok, f.geschrieben);
        // Never a mixture: the complete old file or the complete new one.
        EXPECT_EQ(lesen(pfad), f.geschrieben ? neu : alt);
        EXPECT_EQ(QFileInfo::exists(bak), f.sicherungDa);
        if (f.sicherungDa)
            EXPECT_EQ(lesen(bak), alt);
        EXPECT_EQ(berichte(), QStringList{QString::fromLatin1(f.nummer)});
        EXPECT_TRUE(skript.gezeigt()[0].text.startsWith(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten.")));
        // Nothing but the file and perhaps its backup: no temporary leftovers.
        EXPECT_LE(QDir(prog(QString())).entryList(QDir::Files).size(), 2);
    }
}

TEST_F(SicheresSpeichern, KopierfehlerAusserhalbDerEntwicklungWirdTrotzdemGemeldet)
{
    // Outside development the backup routine swallows its own failure and
    // only says false: the save must still hear of it, with its cause.
    Z::setEntwicklungsmodus(0);
    plat::setSchreibStoerung(plat::SchreibStoerung::Schreiben, QStringLiteral("Kunden.BAK"));
    skript.meldung(plat::vbAbort);
    EXPECT_FALSE(speichern(Adressdatei::Sicherung::Normal, neu));
    EXPECT_EQ(berichte(), QStringList{QStringLiteral("61")});
    EXPECT_EQ(lesen(pfad), alt);
}

TEST_F(SicheresSpeichern, LadenLegtFehlendeDateiAnUndMeldetFehler)
{
    bool gelesen = false;
    const QString neuPfad = prog(QStringLiteral("Neu.Dat"));
    Z::FehlerMelder m1(QStringLiteral("Es ist ein Fehler aufgetreten."));
    const QByteArray d = Adressdatei::laden(neuPfad, m1, &gelesen);
    EXPECT_TRUE(gelesen);
    EXPECT_EQ(d, QByteArray(23, '\t') + "\r\n");
    EXPECT_EQ(lesen(neuPfad), d);
    // Found without regard to case.
    EXPECT_EQ(Adressdatei::laden(prog(QStringLiteral("KUNDEN.dat")), m1, &gelesen), alt);

    // A folder in the file's place is something there: it cannot be read,
    // and no file is made in its place.
    QDir().mkpath(prog(QStringLiteral("Ordner.Dat")));
    skript.meldung(plat::vbIgnore);
    Z::FehlerMelder m2(QStringLiteral("Es ist ein Fehler aufgetreten."));
    Adressdatei::laden(prog(QStringLiteral("Ordner.Dat")), m2, &gelesen);
    EXPECT_FALSE(gelesen);
    EXPECT_FALSE(m2.verlassen());
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_TRUE(skript.gezeigt()[0].text.contains(prog(QStringLiteral("Ordner.Dat"))));
    EXPECT_EQ(berichte(), QStringList{QStringLiteral("75")});
    EXPECT_TRUE(QFileInfo(prog(QStringLiteral("Ordner.Dat"))).isDir());

    skript.leeren();
    skript.meldung(plat::vbAbort);
    Z::FehlerMelder m3(QStringLiteral("Es ist ein Fehler aufgetreten."));
    Adressdatei::laden(prog(QStringLiteral("Ordner.Dat")), m3, &gelesen);
    EXPECT_FALSE(gelesen);
    EXPECT_TRUE(m3.verlassen());
    EXPECT_EQ(skript.gezeigt().size(), 1u);
}

TEST_F(SicheresSpeichern, EineDateiDieIhrBenutzerNichtLesenKannBleibtUnberuehrt)
{
    // As an ordinary user sees a file of his with "chmod 200": there, not
    // readable. Loading reports it with its cause and path and writes nothing.
    testing_rz::fuerAlleOeffnen(prog(QString()));
    testing_rz::fuerAlleOeffnen(win(QString()));
    if (geteuid() == 0)
        ASSERT_EQ(::chown(QFile::encodeName(pfad).constData(), testing_rz::kAndererBenutzer,
                          testing_rz::kAndererBenutzer), 0);
    QFile::setPermissions(pfad, QFile::WriteOwner);
    skript.meldung(plat::vbIgnore);
    const int ergebnis = testing_rz::alsAndererBenutzer([&] {
        bool gelesen = true;
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
        const QByteArray d = Adressdatei::laden(pfad, melder, &gelesen);
        const bool bericht = skript.gezeigt().size() == 1 && skript.gezeigt()[0].text.contains(pfad)
                             && skript.gezeigt()[0].text.contains(QStringLiteral("Zugriff verweigert (70)"));
        return (gelesen ? 1 : 0) | (d.isEmpty() ? 0 : 2) | (bericht ? 0 : 4);
    });
    EXPECT_EQ(ergebnis, 0);
    if (geteuid() == 0)
        skript.leeren();
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(lesen(pfad), alt);
    EXPECT_EQ(QDir(prog(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Kunden.Dat")});
}

} // namespace

TEST_F(SicheresSpeichern, DieSicherungKopiertNurDieGeladeneDateiStueckFuerStueck)
{
    // A file of a few megabytes is copied in pieces; the check sees them
    // one after the other and accepts only the bytes this run loaded (or
    // saw), also when the pieces fall elsewhere than its own blocks, and
    // again on a second try.
    QByteArray geladen = "..Kunden\r\n";
    for (int i = 0; geladen.size() < (3 << 20); ++i)
        geladen += "R\tKunde " + QByteArray::number(i) + "\t\r\n";
    QByteArray anders = geladen;
    anders[anders.size() - 3] = 'X';
    const Adressdatei::Stand stand = Adressdatei::Stand::von(geladen);
    const QString pfad = prog(QStringLiteral("ruradizo.dat"));
    const QString bak = prog(QStringLiteral("ruradizo.BAK"));
    struct Fall {
        const char* name;
        QByteArray datei;
        Adressdatei::Stand gesehen;
        bool kopiert;
    } const faelle[] = {
        {"the loaded file", geladen, {}, true},
        {"one byte changed", anders, {}, false},
        {"changed, as the user saw it", anders, Adressdatei::Stand::von(anders), true},
        {"shorter by one byte", geladen.chopped(1), {}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(bak);
        schreiben(pfad, f.datei);
        const auto pruefen = Adressdatei::pruefungFuer(stand, f.gesehen);
        for (int versuch = 0; versuch < 2; ++versuch) {
            bool ok = true;
            try {
                plat::dateiKopieren(pfad, bak, pruefen);
            } catch (const plat::RtError& e) {
                ok = false;
                EXPECT_EQ(e.nummer(), 75);
            }
            EXPECT_EQ(ok, f.kopiert) << "try " << versuch;
            EXPECT_EQ(lesen(bak), f.kopiert ? f.datei : QByteArray());
        }
    }
}
