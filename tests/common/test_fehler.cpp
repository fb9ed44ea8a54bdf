// The common error report and the three ways a failing step is handled.
#include "common/fehler.h"
#include "common/ini.h"
#include "common/programm.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/terminate.h"
#include "support/umgebung.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <utility>
#include <stdexcept>

namespace {

// Fixture for every test in this file. On top of the harness it fixes the program file name, which
// shows up in each box title as "Fehler in <name>" and in the Programm key of the error record.
class FehlerTest : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
    }
    void TearDown() override
    {
        // Minus one hands the development mode back to the harness default, so a test that forced
        // 0 or 1 cannot change how later tests see Ueberspringen.
        Z::setEntwicklungsmodus(-1);
        Umgebung::TearDown();
    }

    // The section "Fehler" of the shared settings file, as its lines stand.
    QStringList fehlerAbschnitt() const
    {
        // The file is decoded as Latin-1, so each byte comes back as one character. It is split on
        // CRLF with empty lines skipped, so the result holds only key lines.
        const QString inhalt = QString::fromLatin1(lesen(win(QStringLiteral("DUVAZAZ.INI"))));
        QStringList zeilen;
        bool drin = false;
        for (const QString& z : inhalt.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            // Every header line resets the flag, so only lines between "[Fehler]" (in any case)
            // and the next header are collected. Lines before the first header are dropped.
            if (z.startsWith(QLatin1Char('[')))
                drin = z.compare(QStringLiteral("[Fehler]"), Qt::CaseInsensitive) == 0;
            else if (drin)
                zeilen << z;
        }
        return zeilen;
    }
};

// One row of the report table: the number and caller text passed in, the answer the box gives,
// FehlerMelden's expected return value, the expected box text and the expected Txt2 value in the
// error section.
struct MeldeFall {
    int nummer;
    const char* text;
    int antwortDerBox;  // 0 = box closed without a button
    int ergebnis;
    const char* meldung;
    const char* txt2;
};

TEST_F(FehlerTest, MeldetMitTextTippUndAntwort)
{
    // The box text is built from the caller's text (with "~" turned into a line break, see 482), a
    // blank line, the description with its number, a blank line and a tip where the number has one
    // (62 has none). An empty caller text starts the box with the description. A negative number
    // gives only the caller text and an empty Txt2. Retry returns 4 and Ignore 5, while Abort,
    // Cancel or a closed box all return 3.
    const MeldeFall faelle[] = {
        {53, "Die Datei x.dat kann nicht geladen werden.", plat::vbRetry, 4,
         "Die Datei x.dat kann nicht geladen werden.\r\n\r\nDatei nicht gefunden (53).\r\n\r\n"
         "Tip: Ist der Dateiname in Ordnung?",
         "Datei nicht gefunden (53)."},
        {62, "", plat::vbIgnore, 5, "Einlesen hinter Dateiende (62).", "Einlesen hinter Dateiende (62)."},
        {-7, "Nur mein Text", plat::vbAbort, 3, "Nur mein Text\r\n\r\n", ""},
        {482, "Drucken~fehlgeschlagen", 0, 3,
         "Drucken\r\nfehlgeschlagen\r\n\r\nDruckerfehler (482).\r\n\r\nTip: Ist der Drucker angeschaltet?",
         "Druckerfehler (482)."},
        {70, "x", plat::vbCancel, 3, "x\r\n\r\nZugriff verweigert (70).\r\n\r\nTip: Ist der Schreibschutz entfernt?",
         "Zugriff verweigert (70)."},
        {71, "", plat::vbRetry, 4, "Datenträger nicht bereit (71).\r\n\r\nTip: Ist eine Diskette eingelegt?",
         "Datenträger nicht bereit (71)."},
        {380, "", plat::vbRetry, 4,
         "Unzulässiger Eigenschaftswert (380).\r\n\r\nTip: Evtl. andere Schriftart wählen.",
         "Unzulässiger Eigenschaftswert (380)."},
    };
    for (const MeldeFall& f : faelle) {
        SCOPED_TRACE(f.nummer);
        // Boxes and sound events are cleared per row, but the settings file is not. The Txt2 check
        // therefore relies on each report replacing the whole Fehler section.
        skript.leeren();
        toene.ereignisse.clear();
        // An hourglass is set first, so the check below shows that the report puts the default
        // cursor back.
        plat::setMauszeiger(plat::vbHourglass);
        skript.meldung(f.antwortDerBox);

        EXPECT_EQ(FehlerMelden(f.nummer, QString::fromUtf8(f.text)), f.ergebnis);

        ASSERT_EQ(skript.gezeigt().size(), 1u);
        EXPECT_EQ(skript.gezeigt()[0].text, QString::fromUtf8(f.meldung));
        // The box style is the same in every row, whatever answer the box gives.
        EXPECT_EQ(skript.gezeigt()[0].stil, 4658);
        EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Fehler in Ruradizo"));
        // Every row gives the same two sound events in the same order.
        EXPECT_EQ(toene.ereignisse, QStringList({"piep 16", "stopp"}));
        EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
        const QStringList abschnitt = fehlerAbschnitt();
        EXPECT_TRUE(abschnitt.contains(QStringLiteral("Txt2=") + QString::fromUtf8(f.txt2)))
            << abschnitt.join(QLatin1Char('|')).toStdString();
    }
}

// The printer error's tip follows its cause: not set up, refusing jobs, or
// anything else (off, a server that does not answer).
TEST_F(FehlerTest, DruckerfehlerTippNachUrsache)
{
    // For error 482 the tip is chosen by the RtError's Zugriff value. The RtError's own
    // description takes the place of the standard printer text, framed by the caller text and the
    // number as in the table above.
    const std::pair<plat::RtError::Zugriff, const char*> faelle[] = {
        {plat::RtError::Zugriff::Einrichtung, "Tip: Wählen Sie unter »Druckereinrichtung« einen Drucker oder eine PDF-Datei."},
        {plat::RtError::Zugriff::Annahme, "Tip: Ist der Drucker in der Druckerverwaltung für Aufträge freigegeben?"},
        {plat::RtError::Zugriff::Sonst, "Tip: Ist der Drucker angeschaltet?"},
    };
    for (const auto& [zugriff, tipp] : faelle) {
        skript.leeren();
        skript.meldung(plat::vbAbort);
        FehlerMelden(plat::RtError(482, QStringLiteral("Printer"), QStringLiteral("Der Drucker »PDF« sagt nein"), zugriff),
                     QStringLiteral("Drucken"));
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("Drucken\r\n\r\nDer Drucker »PDF« sagt nein (482).\r\n\r\n")
                                                + QString::fromUtf8(tipp));
    }
}

TEST_F(FehlerTest, FehlerNullTutNichts)
{
    plat::setMauszeiger(plat::vbHourglass);
    // Number 0 means no error: FehlerMelden returns 0 at once, with no box, no sound, no settings
    // file written and the cursor left as it was.
    EXPECT_EQ(FehlerMelden(0, QStringLiteral("egal")), 0);
    EXPECT_TRUE(skript.gezeigt().empty());
    EXPECT_TRUE(toene.ereignisse.isEmpty());
    EXPECT_FALSE(QFile::exists(win(QStringLiteral("DUVAZAZ.INI"))));
    EXPECT_EQ(plat::mauszeiger(), plat::vbHourglass);
}

TEST_F(FehlerTest, FehlersatzHatSechsSchluesselInIhrerReihenfolgeUndWirdGanzErsetzt)
{
    skript.meldung(plat::vbIgnore);
    FehlerMelden(53, QStringLiteral("Erster Text"));
    // The record keeps this key order: Programm, Wann from the test clock, Nummer as number plus
    // description, Pos, Txt1 with the caller's text, and Txt2 with the box's description line.
    EXPECT_EQ(fehlerAbschnitt(), QStringList({"Programm=Ruradizo", "Wann=12.12.2026 10:30:00",
                                              "Nummer=53, Datei nicht gefunden", "Pos=0",
                                              "Txt1=Erster Text", "Txt2=Datei nicht gefunden (53)."}));

    // A later report of the meter program replaces every key.
    Z::setProgrammDateiName(QStringLiteral("Quandel"));
    // Advancing the test clock by 61000 moves Wann from 10:30:00 to 10:31:01, so the clock counts
    // in milliseconds.
    plat::uhrVorstellen(61000);
    skript.meldung(plat::vbIgnore);
    FehlerMelden(-3, QStringLiteral("Zweiter"));
    EXPECT_EQ(skript.gezeigt().back().titel, QStringLiteral("Fehler in Quandel"));
    const QStringList zweiter = fehlerAbschnitt();
    // Exactly six lines means every key of the first record was overwritten and none was left over
    // or added.
    ASSERT_EQ(zweiter.size(), 6);
    EXPECT_EQ(zweiter[0], QStringLiteral("Programm=Quandel"));
    EXPECT_EQ(zweiter[1], QStringLiteral("Wann=12.12.2026 10:31:01"));
    EXPECT_TRUE(zweiter[2].startsWith(QStringLiteral("Nummer=-3, ")));
    EXPECT_EQ(zweiter[3], QStringLiteral("Pos=0"));
    EXPECT_EQ(zweiter[4], QStringLiteral("Txt1=Zweiter"));
    // A negative number has no description line, so Txt2 is written empty instead of keeping the
    // value from the first report.
    EXPECT_EQ(zweiter[5], QStringLiteral("Txt2="));
}

TEST_F(FehlerTest, GefangenerFehlerBringtSeinenEigenenText)
{
    skript.meldung(plat::vbIgnore);
    // The RtError's own text replaces the standard description of 75, both in the box and in the
    // Nummer key, while the tip is still chosen by the number.
    FehlerMelden(plat::RtError(75, QString(), QStringLiteral("Pfad gesperrt")), QString());
    EXPECT_EQ(skript.meldungen().value(0),
              QStringLiteral("Pfad gesperrt (75).\r\n\r\nTip: Ist der Dateiname in Ordnung?"));
    EXPECT_TRUE(fehlerAbschnitt().contains(QStringLiteral("Nummer=75, Pfad gesperrt")));
}

// Three steps, the middle one fails the first time it runs.
struct MelderFall {
    const char* name;
    // Answer the box gives to the failure of step B.
    int antwort;
    bool weiter;           // what the failing step's schritt() returns
    const char* gelaufen;  // the steps that ran, in order
};

TEST_F(FehlerTest, MelderVerlaesstWiederholtDenSchrittOderGehtWeiter)
{
    // Abort leaves the melder, so schritt returns false and C never runs. Retry runs B again,
    // which succeeds the second time, and then C. Ignore goes straight on to C without repeating
    // B.
    const MelderFall faelle[] = {
        {"Abbrechen", plat::vbAbort, false, "A B"},
        {"Wiederholen", plat::vbRetry, true, "A B B C"},
        {"Ignorieren", plat::vbIgnore, true, "A B C"},
    };
    for (const MelderFall& f : faelle) {
        SCOPED_TRACE(f.name);
        skript.leeren();
        skript.meldung(f.antwort);
        QStringList gelaufen;
        int versucheB = 0;
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
        // A step that does not throw runs once, and schritt returns true.
        bool weiter = melder.schritt([&] { gelaufen << "A"; });
        EXPECT_TRUE(weiter);
        weiter = melder.schritt([&] {
            gelaufen << "B";
            if (versucheB++ == 0)
                throw plat::RtError(53);
        });
        EXPECT_EQ(weiter, f.weiter);
        // C's return value is not checked; the gelaufen string shows whether C ran after an abort.
        melder.schritt([&] { gelaufen << "C"; });
        EXPECT_EQ(gelaufen.join(QLatin1Char(' ')), QString::fromLatin1(f.gelaufen));
        // verlassen is true only after Abort; it stays false after Retry. letzterFehler keeps 53
        // in every row, even when the retry succeeded.
        EXPECT_EQ(melder.verlassen(), !f.weiter);
        EXPECT_EQ(melder.letzterFehler(), 53);
        // The first line of the box text is the text given to the melder's constructor.
        EXPECT_EQ(skript.meldungen().value(0).section(QStringLiteral("\r\n"), 0, 0),
                  QStringLiteral("Es ist ein Fehler aufgetreten."));
    }
}

TEST_F(FehlerTest, MelderVerlaesstStillBeiGenanntenNummernUndMeldetAndereAusnahmen)
{
    Z::FehlerMelder still(QStringLiteral("x"));
    // A number registered with stillVerlassenBei leaves the melder at once: schritt returns false
    // and no box appears, so no answer needs to be set.
    still.stillVerlassenBei(76);
    EXPECT_FALSE(still.schritt([] { throw plat::RtError(76); }));
    EXPECT_TRUE(still.verlassen());
    EXPECT_TRUE(skript.gezeigt().empty());

    // A failure that is no RtError is still reported, by a number of its own.
    skript.meldung(plat::vbIgnore);
    Z::FehlerMelder melder(QStringLiteral("y"));
    // A std::exception that is no RtError is reported as number 5 with its what() text and no tip.
    // Ignore then lets schritt return true.
    EXPECT_TRUE(melder.schritt([] { throw std::runtime_error("kaputt"); }));
    EXPECT_EQ(skript.meldungen().value(0), QStringLiteral("y\r\n\r\nkaputt (5)."));
}

TEST_F(FehlerTest, UeberspringenSchlucktNurAusserhalbDerEntwicklung)
{
    // Mode 0 forces normal operation: Ueberspringen swallows the RtError and returns false, and it
    // returns true when the action runs through.
    Z::setEntwicklungsmodus(0);
    EXPECT_FALSE(InEntwicklungsumgebung());
    EXPECT_FALSE(Z::Ueberspringen([] { throw plat::RtError(70); }));
    EXPECT_TRUE(Z::Ueberspringen([] {}));

    // Mode 1 forces development: the same failure is thrown on to the caller instead of being
    // swallowed.
    Z::setEntwicklungsmodus(1);
    EXPECT_TRUE(InEntwicklungsumgebung());
    EXPECT_THROW(Z::Ueberspringen([] { throw plat::RtError(70); }), plat::RtError);

    // The harness runs the tests in development mode.
    Z::setEntwicklungsmodus(-1);
    EXPECT_TRUE(InEntwicklungsumgebung());
}

} // namespace

namespace {
// A field whose key handling fails with the given failure, and counts the
// keys it took.
class FehlerFeld : public QLineEdit {
public:
    // Called before the base handler on each key. When it throws, QLineEdit never receives the
    // key, which is why the field's text stays empty below.
    std::function<void()> fehler;
    int tasten = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        ++tasten;
        if (fehler)
            fehler();
        QLineEdit::keyPressEvent(e);
    }
};
// A window whose paint fails once armed.
class FehlerBild : public QWidget {
public:
    bool scheitern = false;
    int gemalt = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++gemalt;
        // std::exchange clears the flag before the throw, so only the first paint after arming
        // fails and the next repaint succeeds.
        if (std::exchange(scheitern, false))
            throw plat::RtError(482);
    }
};
} // namespace

TEST_F(FehlerTest, AFailureThatReachesTheEventLoopGoesToTheReportAndTheProgramGoesOn)
{
    FehlerFeld feld;
    feld.fehler = [] { throw plat::RtError(6, QStringLiteral("Val")); };
    skript.meldung(plat::vbIgnore);
    // The RtError leaves keyPressEvent into the event loop. The box shows the standard opening
    // line above the description of 6, and Ignore lets the test carry on.
    QTest::keyClick(&feld, Qt::Key_A);
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Fehler in Ruradizo"));
    EXPECT_EQ(skript.gezeigt()[0].stil, 4658);
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("Es ist ein Fehler aufgetreten.\r\n\r\nÜberlauf (6)."));
    // An empty file name reads the shared settings file, so this shows the Fehler record is
    // written for failures caught by the loop too.
    EXPECT_EQ(IniLesen(QString(), QStringLiteral("Fehler"), QStringLiteral("Nummer")), QStringLiteral("6, Überlauf"));
    // The event was dropped; the next one is taken as usual.
    EXPECT_EQ(feld.text(), QString());
    feld.fehler = {};
    QTest::keyClick(&feld, Qt::Key_B);
    EXPECT_EQ(feld.text(), QStringLiteral("b"));

    // Any other failure of a timer's handler, too, as error 5 with its text.
    bool gelaufen = false;
    // The handler runs only once the event loop turns, so qWaitFor spins the loop for up to 5000
    // ms until the second box appears.
    QTimer::singleShot(0, &feld, [&] {
        gelaufen = true;
        throw std::runtime_error("kaputt");
    });
    skript.meldung(plat::vbAbort);
    ASSERT_TRUE(QTest::qWaitFor([&] { return skript.gezeigt().size() >= 2; }, 5000));
    EXPECT_TRUE(gelaufen);
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_TRUE(skript.gezeigt()[1].text.contains(QStringLiteral("kaputt (5)."))) << skript.gezeigt()[1].text.toStdString();

    // A failing paint: the report comes right after it, not inside.
    FehlerBild bild;
    bild.resize(50, 50);
    bild.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bild));
    skript.meldung(plat::vbIgnore);
    bild.scheitern = true;
    // repaint paints at once. The unchanged box count right after it shows the report is not
    // raised inside paintEvent.
    bild.repaint();
    EXPECT_EQ(skript.gezeigt().size(), 2u);
    // Turns the loop up to 100 times for 10 ms each, waiting for the report that follows the
    // failed paint.
    for (int n = 0; n < 100 && skript.gezeigt().size() < 3; ++n)
        QTest::qWait(10);
    ASSERT_EQ(skript.gezeigt().size(), 3u);
    EXPECT_TRUE(skript.gezeigt()[2].text.contains(QStringLiteral("(482)")));
    // The window paints on.
    const int vorher = bild.gemalt;
    bild.repaint();
    EXPECT_EQ(bild.gemalt, vorher + 1);
    bild.hide();

    // Ending the program is no failure: it passes through to the end.
    feld.fehler = [] { plat::sofortBeenden(3); };
    // sofortBeenden leaves the handler with ProgrammBeendet. It passes through the event loop and
    // keyClick to the test, and no box is shown.
    EXPECT_THROW(QTest::keyClick(&feld, Qt::Key_C), plat::ProgrammBeendet);
    EXPECT_EQ(skript.gezeigt().size(), 3u);
}
