#include "platform/error.h"
#include "platform/eingabegrenze.h"
#include "platform/dateien/dateien.h"
#include "platform/prozess.h"
#include "support/oeffner.h"
#include "support/umgebung.h"

#include <QFile>
#include <QFileDevice>
#include <QLineEdit>
#include <QTest>

using namespace plat;

class Anhaengen : public Umgebung {};

TEST_F(Anhaengen, CreatesTheMissingFileThenOnlyAddsToIt)
{
    const QString pfad = prog(QStringLiteral("Konto_1.Log"));
    dateiAnhaengen(pfad, "eins\r\n");
    dateiAnhaengen(pfad, "zwei\r\n");
    EXPECT_EQ(lesen(pfad), QByteArray("eins\r\nzwei\r\n"));
    // An existing file of other case is the one added to.
    dateiAnhaengen(prog(QStringLiteral("KONTO_1.LOG")), "drei");
    EXPECT_EQ(lesen(pfad), QByteArray("eins\r\nzwei\r\ndrei"));
    EXPECT_FALSE(QFile::exists(prog(QStringLiteral("KONTO_1.LOG"))));
}

TEST_F(Anhaengen, FailuresCarryTheOldNumbers)
{
    auto nummer = [](auto&& schritt) {
        try {
            schritt();
        } catch (const RtError& e) {
            return e.nummer();
        }
        return 0;
    };
    EXPECT_EQ(nummer([&] { dateiAnhaengen(prog(QStringLiteral("fehlt/x.log")), "x"); }), 76);
    const QString pfad = prog(QStringLiteral("voll.log"));
    schreiben(pfad, "alt ");
    setSchreibStoerung(SchreibStoerung::Schreiben, QStringLiteral("voll.log"), 2);
    EXPECT_EQ(nummer([&] { dateiAnhaengen(pfad, "neu"); }), 61);
    // The part that got in is taken back: the log keeps what it held.
    EXPECT_EQ(lesen(pfad), QByteArray("alt "));
}

TEST_F(Anhaengen, ArgumentsReachTheStartedProgramWhole)
{
    const QString editor = prog(QStringLiteral("editor"));
    schreiben(editor, "");
    programmStarten(editor, {prog(QStringLiteral("mit Blank.log"))}, QString());
    ASSERT_EQ(prozesse.ereignisse.size(), 1);
    EXPECT_TRUE(prozesse.ereignisse[0].startsWith(
        QStringLiteral("start %1 [%2] in ").arg(editor, prog(QStringLiteral("mit Blank.log")))))
        << prozesse.ereignisse[0].toStdString();
    try {
        programmStarten(prog(QStringLiteral("fehlt")), {QStringLiteral("a")}, QString());
        ADD_FAILURE() << "no failure";
    } catch (const RtError& e) {
        EXPECT_EQ(e.nummer(), 53);
    }
}

// A desktop that cannot open an address says so, with the address and the
// opener: at once when there is no opener, and when the opener gives up.
TEST_F(Anhaengen, AnAddressThatCannotBeOpenedIsTold)
{
    testing_rz::DesktopOhneOeffner desktop;
    skript.meldung(vbOK);
    EXPECT_FALSE(adresseOeffnen(QStringLiteral("https://www.example.de/")));
    EXPECT_EQ(skript.meldungen(),
              QStringList{QStringLiteral("»https://www.example.de/« konnte nicht geöffnet werden.\r\n\r\nAuf diesem "
                                         "Desktop ist kein Programm eingerichtet, das Adressen und Dateien öffnet: "
                                         "»xdg-open« ist nicht installiert.")});
    EXPECT_EQ(skript.gezeigt().at(0).stil, vbOKOnly | vbExclamation);

    // An opener that finds no program for it, as xdg-open on a desktop
    // without a browser: it ends with 3 after it has been started.
    skript.leeren();
    const QString opener = desktop.ordner.filePath(QStringLiteral("xdg-open"));
    const QString bekommen = prog(QStringLiteral("bekommen.txt"));
    schreiben(opener, QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n"
                                     "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n")
                          .arg(bekommen)
                          .toUtf8());
    QFile(opener).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    skript.meldung(vbOK);
    EXPECT_TRUE(adresseOeffnen(QStringLiteral("www.example.de")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !skript.gezeigt().empty(); }, 20000));
    EXPECT_EQ(lesen(bekommen), QByteArray("http://www.example.de"));
    EXPECT_EQ(skript.meldungen(),
              QStringList{QStringLiteral("»www.example.de« konnte nicht geöffnet werden.\r\n\r\nAuf diesem Desktop ist "
                                         "kein Programm dafür eingerichtet: »xdg-open« hat keines gefunden.\r\n\r\n"
                                         "Meldung: xdg-open: no method available for opening 'http://www.example.de'")});
}

TEST(Eingabegrenze, TypingStopsAtTheLimitWhileProgramTextIsKept)
{
    QLineEdit e;
    setzeMaxLength(&e, 5);
    e.show();
    e.setFocus();
    QTest::keyClicks(&e, QStringLiteral("123456789"));
    EXPECT_EQ(e.text(), QStringLiteral("12345"));
    e.setText(QStringLiteral("1234567"));
    QTest::keyClicks(&e, QStringLiteral("89"));
    EXPECT_EQ(e.text(), QStringLiteral("1234567"));
    QTest::keyClick(&e, Qt::Key_Backspace);
    // Still over the limit: typing may not make it longer again.
    QTest::keyClicks(&e, QStringLiteral("x"));
    EXPECT_EQ(e.text(), QStringLiteral("123456"));
}
