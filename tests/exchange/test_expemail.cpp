// Serial e-mail: the recipient list and its entries, the previews, the
// templates per address file, and what is sent to the mail client.
#include "addressbook/adressbuch.h"
#include "addressbook/fenster_fixture.h"
#include "common/ini.h"
#include "exchange/expemail.h"
#include "platform/tasten.h"
#include "support/zeichen_tippen.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

namespace {

class MailTest : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        m->Buch().AdressDateiPfadSetzen(prog(QStringLiteral("kunden.dat")));
        aol = prog(QStringLiteral("aol.exe"));
        schreiben(aol, "x");
    }

    static QString satz(const QString& nachname, const QString& vorname, const QString& mail,
                        const QString& ort = QString())
    {
        AdressFelder f;
        f[0] = QStringLiteral("R");
        f[1] = nachname;
        f[2] = vorname;
        f[5] = ort;
        f[14] = mail;
        return SatzBilden(f);
    }
    void client() { IniSchreiben(QString(), QString(), QStringLiteral("PoviderAOL3"), aol); }
    static QString vorlage(int i)
    {
        return IniLesen(QString(), QString(), QStringLiteral("kunden_eMail%1").arg(i), QStringLiteral("?"));
    }
    static QStringList eintraege(const expEMAIL& w)
    {
        QStringList e;
        for (int i = 0; i < w.Liste->count(); ++i)
            e << w.Liste->item(i)->text();
        return e;
    }
    static void waehlen(expEMAIL& w, std::initializer_list<int> zeilen)
    {
        w.Liste->clearSelection();
        for (int z : zeilen)
            w.Liste->item(z)->setSelected(true);
    }

    QString aol;
};

} // namespace

TEST_F(MailTest, EmpfaengerlisteNachAdresseUndSuchtexten)
{
    laden({satz(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("hm@web.de"), QStringLiteral("Köln")),
           satz(QStringLiteral("Kurz"), QString(), QStringLiteral("x")),
           satz(QStringLiteral("Zwei"), QString(), QStringLiteral("ab")),
           satz(QStringLiteral("Schmeiß"), QString(), QStringLiteral("s@x.de"))},
          3);
    expEMAIL w(*m);
    // Built once, a third of a second after opening.
    EXPECT_EQ(w.Liste->count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(w.Liste->count(), 3, 2000);
    EXPECT_FALSE(w.ZeitInit->isActive());

    // The address, the line without its field 0 blank trimmed, the index;
    // runs of empty fields halved.
    const QString T = QStringLiteral(" · ");
    EXPECT_EQ(eintraege(w)[1], QStringLiteral("ab") + T + QStringLiteral("R") + T + QStringLiteral("Zwei") + T.repeated(7) +
                                   QStringLiteral("ab") + T.repeated(6) + QStringLiteral("00002"));
    EXPECT_EQ(eintraege(w)[0], QStringLiteral("hm@web.de") + T + QStringLiteral("R") + T + QStringLiteral("Meier") + T +
                                   QStringLiteral("Hans") + T.repeated(2) + QStringLiteral("Köln") + T.repeated(5) +
                                   QStringLiteral("hm@web.de") + T.repeated(6) + QStringLiteral("00000"));
    // The current card of the main window is chosen.
    EXPECT_EQ(w.Liste->currentRow(), 2);
    EXPECT_EQ(w.Rahmen1->title(), QStringLiteral("1 von 3 eMail-Ruradizo ausgewählt"));
    EXPECT_TRUE(w.befOk->isEnabled());

    // Both texts in any field, any case; only through "Neuwahl".
    w.txtSuch[0]->setText(QStringLiteral("MEI"));
    EXPECT_EQ(w.Liste->count(), 3);
    w.befGetEmailList->click();
    EXPECT_EQ(w.Liste->count(), 2);
    w.txtSuch[1]->setText(QStringLiteral("köl"));
    w.befGetEmailList->click();
    ASSERT_EQ(w.Liste->count(), 1);
    EXPECT_TRUE(eintraege(w)[0].endsWith(QStringLiteral("00000")));
    EXPECT_EQ(w.Rahmen1->title(), QStringLiteral("0 von 1 eMail-Ruradizo ausgewählt"));
    EXPECT_FALSE(w.befOk->isEnabled());
}

TEST(MailVorschau, FuelltPlatzhalterUndSchuetztDieTastenschrift)
{
    AdressFelder f;
    f[1] = QStringLiteral("Meier");
    f[2] = QStringLiteral("Hans");
    f[11] = QStringLiteral("Zeile 1\r\nZeile 2");
    f[4] = QStringLiteral("{Ort}");
    const QString s = SatzBilden(f);
    const std::pair<const char*, const char*> faelle[] = {
        {"Hallo {vorname},", "Hallo Hans,"},
        {"50% (3+4) ^~ [x]", "50{%} {(}3{+}4{)} {^}{~} {[}x{]}"},
        {"Gruß\r\n\r\n\r\n", "Gruß"},
        {"{Nachname}\t{Zusatzbemerkung}", "Meier Zeile 1\r\nZeile 2"},
        {"{Unbekannt}", "{Unbekannt}"},
        // A value from the card is never read as a placeholder or a key.
        {"{PLZ}", "{{}Ort{}}"},
    };
    for (const auto& [vorlage, vorschau] : faelle)
        EXPECT_EQ(eMailVorschau(QString::fromUtf8(vorlage), s), QString::fromUtf8(vorschau)) << vorlage;
}

TEST_F(MailTest, SendetJedeGewaehlteKarteUndFragtNachWeiteren)
{
    client();
    laden({satz(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("hm@web.de")),
           satz(QStringLiteral("Roth"), QStringLiteral("Eva"), QStringLiteral("eva(1)@x.de")),
           satz(QStringLiteral("Weg"), QString(), QStringLiteral("w@x.de"))});
    expEMAIL w(*m);
    w.show();
    w.ZeitInit_Timer();
    w.textSetzen(w.Text1, 1, QStringLiteral("Gruß an {Vorname}"));
    w.textSetzen(w.Text1, 0, QStringLiteral("Hallo {Vorname},\r\nbis bald.\r\n\r\n"));
    waehlen(w, {0, 1});
    skript.meldung(plat::vbNo);

    w.befOk_Click();

    EXPECT_EQ(tasten.gesendet,
              QStringList({"^mhm@web.de{TAB}{TAB}Gruß an Hans{TAB}Hallo Hans,{ENTER}bis bald.{TAB} {ENTER}",
                           "^meva{(}1{)}@x.de{TAB}{TAB}Gruß an Eva{TAB}Hallo Eva,{ENTER}bis bald.{TAB} {ENTER}",
                           "%do"}));
    // All of them to the client's own window.
    EXPECT_EQ(tasten.ziele, QList<quint64>(3, 77));
    EXPECT_EQ(prozesse.ereignisse.size(), 1);
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].text,
              QStringLiteral("Es wurden 2 eMail verschickt. Möchten Sie weitere eMail verschicken?"));
    EXPECT_EQ(skript.gezeigt()[0].stil, 292);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("eMail verschickt"));
    EXPECT_FALSE(w.isVisible());
    // The stored template keeps its empty lines; the mail ends with the text.
    EXPECT_EQ(vorlage(0), QStringLiteral("Hallo {Vorname},°°bis bald.°°°°"));
    EXPECT_EQ(vorlage(1), QStringLiteral("Gruß an {Vorname}"));

    // "Ja" keeps the window; one mail is counted in the singular.
    w.show();
    waehlen(w, {2});
    skript.meldung(plat::vbYes);
    w.befOk_Click();
    EXPECT_EQ(skript.gezeigt().back().text,
              QStringLiteral("Es wurde 1 eMail verschickt. Möchten Sie weitere eMail verschicken?"));
    EXPECT_TRUE(w.isVisible());
}

// A no-break space in either template is stored as it was typed, byte for
// byte, also without a client to send to.
TEST_F(MailTest, VorlagenBehaltenGeschuetzteLeerzeichen)
{
    laden({satz(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("hm@web.de"))});
    expEMAIL w(*m);
    w.ZeitInit_Timer();
    qobject_cast<QPlainTextEdit*>(w.Text1[0])->setPlainText(QStringLiteral("Hallo\u00a0{Vorname},\nbis\u00a0bald"));
    qobject_cast<QLineEdit*>(w.Text1[1])->setText(QStringLiteral("Gru\u00df\u00a0an {Vorname}"));
    waehlen(w, {0});
    skript.meldung(plat::vbOK);
    skript.datei(std::nullopt);

    w.befOk_Click();

    EXPECT_EQ(vorlage(0), QStringLiteral("Hallo\u00a0{Vorname},°°bis\u00a0bald"));
    EXPECT_EQ(vorlage(1), QStringLiteral("Gru\u00df\u00a0an {Vorname}"));
    const QByteArray datei = lesen(win(QStringLiteral("DUVAZAZ.INI")));
    EXPECT_TRUE(datei.contains("kunden_eMail0=Hallo\xa0{Vorname},")) << datei.toStdString();
    EXPECT_TRUE(datei.contains("bis\xa0" "bald\r\n")) << datei.toStdString();
    EXPECT_TRUE(datei.contains("kunden_eMail1=Gru\xdf\xa0" "an {Vorname}\r\n")) << datei.toStdString();
}

// Each template typed and stored at "Ok": what the settings file cannot hold
// is told once, before the sending; what it holds is stored without a word.
TEST_F(MailTest, VorlagenSagenWasDieEinstellungsdateiNichtHaelt)
{
    laden({satz(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("hm@web.de"))});
    const struct {
        int index;
        const char* schluessel;
    } vorlagen[] = {{0, "kunden_eMail0="}, {1, "kunden_eMail1="}};
    for (const auto& v : vorlagen)
        for (const bool fremd : {true, false}) {
            expEMAIL w(*m);
            w.ZeitInit_Timer();
            waehlen(w, {0});
            testing_rz::tippen(w.Text1[v.index], fremd ? testing_rz::FREMD : testing_rz::ANSI);
            skript.leeren();
            if (fremd)
                skript.meldung(plat::vbOK);
            skript.meldung(plat::vbOK);
            skript.datei(std::nullopt);

            w.befOk_Click();

            const QByteArray datei = lesen(win(QStringLiteral("DUVAZAZ.INI")));
            EXPECT_TRUE(datei.contains(v.schluessel
                                       + (fremd ? testing_rz::FREMD_GESPEICHERT : testing_rz::ANSI_GESPEICHERT) + "\r\n"))
                << v.schluessel << " " << datei.toStdString();
            ASSERT_EQ(skript.gezeigt().size(), fremd ? 3u : 2u) << v.schluessel;
            if (fremd) {
                EXPECT_EQ(skript.gezeigt()[0].text, testing_rz::fremdHinweis(QStringLiteral("die Einstellungsdatei")));
                EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("eMail über AOL versenden"));
                EXPECT_EQ(skript.gezeigt()[0].stil, plat::vbOKOnly + plat::vbExclamation);
            }
            EXPECT_EQ(skript.gezeigt()[fremd ? 1 : 0].text,
                      QStringLiteral("Bitte noch die Provider-Software wählen und die Funktion erneut starten."));
        }

    // The client's path, chosen in the dialog, is a text of the file too.
    expEMAIL w(*m);
    skript.leeren();
    skript.datei(QStringLiteral("/opt/\u03a9/aol.exe"));
    skript.meldung(plat::vbOK);
    w.befSetProvider_click();
    EXPECT_TRUE(lesen(win(QStringLiteral("DUVAZAZ.INI"))).contains("PoviderAOL3=/opt/?/aol.exe\r\n"));
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_EQ(skript.meldungen()[0], QStringLiteral("Diese Zeichen kann die Einstellungsdatei nicht speichern: "
                                                    "\u00bb\u03c9\u00ab (U+03C9).\r\rSie werden als \u00bb?\u00ab "
                                                    "gespeichert."));
}

TEST_F(MailTest, FuenfstelligerIndexFindetDieKarteInGrosserDatei)
{
    client();
    QStringList zeilen;
    for (int i = 0; i < 12000; ++i)
        zeilen << satz(QStringLiteral("Karte%1").arg(i), QString(), i % 500 == 0 ? QStringLiteral("k%1@x.de").arg(i) : QString());
    laden(zeilen, 10500);
    expEMAIL w(*m);
    w.ZeitInit_Timer();
    ASSERT_EQ(w.Liste->count(), 24);
    w.textSetzen(w.Text1, 0, QStringLiteral("{Nachname}"));
    EXPECT_EQ(w.text(w.Text2, 0), QStringLiteral("Karte10500"));
    skript.meldung(plat::vbNo);
    w.befOk_Click();
    ASSERT_EQ(tasten.gesendet.size(), 2);
    EXPECT_EQ(tasten.gesendet[0], QStringLiteral("^mk10500@x.de{TAB}{TAB}Betrifft{TAB}Karte10500{TAB} {ENTER}"));
}

TEST_F(MailTest, OhneClientWirdErGewaehltUndNichtsGesendet)
{
    laden({satz(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("hm@web.de"))});
    expEMAIL w(*m);
    w.ZeitInit_Timer();
    waehlen(w, {0});
    skript.meldung(plat::vbOK);
    skript.datei(std::nullopt);

    w.befOk_Click();

    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_EQ(skript.gezeigt()[0].text,
              QStringLiteral("Bitte noch die Provider-Software wählen und die Funktion erneut starten."));
    EXPECT_EQ(skript.gezeigt()[0].stil, 64);
    EXPECT_EQ(skript.gezeigt()[1].titel, QStringLiteral("Wo ist AOL 3.0i ?"));
    EXPECT_TRUE(tasten.gesendet.isEmpty());
    EXPECT_TRUE(prozesse.ereignisse.isEmpty());
    EXPECT_EQ(IniLesen(QString(), QString(), QStringLiteral("PoviderAOL3"), QStringLiteral("?")), QStringLiteral("?"));
    // The templates are stored all the same.
    EXPECT_EQ(vorlage(0), QStringLiteral("{Vorname} {Nachname}°°{Straße} °°{PLZ} {Ort}"));
    EXPECT_EQ(vorlage(1), QStringLiteral("Betrifft"));

    skript.datei(QStringLiteral("/Opt/AOL/AOL.EXE"));
    w.befSetProvider_click();
    EXPECT_EQ(IniLesen(QString(), QString(), QStringLiteral("PoviderAOL3"), QString()), QStringLiteral("/opt/aol/aol.exe"));
}

// The keys go only to the started client's window. Without it nothing is
// sent and no mail is said to be; a mail whose keys did not all reach the
// client (another window came to the front) is not counted, and Abort ends
// the sending there, without the closing keys, still telling what went out.
TEST_F(MailTest, NurZugestellteMailsZaehlen)
{
    struct Fall {
        const char* name;
        qint64 fenster;              // the client's window (0: none in time)
        QList<int> scheitern;        // sends that find another window in front
        std::vector<int> antworten;  // to the reports, in order
        QStringList getippt;         // what reached the client
        const char* gesagt;          // the report's second part
        const char* frage;           // the closing question ("": none)
    };
    const QString m1 = QStringLiteral("^ma@x.de{TAB}{TAB}Betrifft{TAB}Anna{TAB} {ENTER}");
    const QString m3 = QStringLiteral("^mc@x.de{TAB}{TAB}Betrifft{TAB}Cleo{TAB} {ENTER}");
    const Fall faelle[] = {
        {"kein Fenster", 0, {}, {plat::vbAbort}, {},
         "Das Fenster von »aol.exe« ist nach 0,3 Sekunden nicht erschienen; es wurden keine Tasten gesendet (5).", ""},
        {"kein Fenster, ignoriert", 0, {}, {plat::vbIgnore}, {},
         "Das Fenster von »aol.exe« ist nach 0,3 Sekunden nicht erschienen; es wurden keine Tasten gesendet (5).", ""},
        // The client's window stays behind another one: the closing keys
        // do not reach it either.
        {"zweite Mail ignoriert", 4242, {1, 2}, {plat::vbIgnore, plat::vbIgnore}, {m1},
         "Das Fenster von »aol.exe« ist nicht im Vordergrund; die Tasten wurden nicht (alle) gesendet (5).",
         "Es wurde 1 eMail verschickt. Möchten Sie weitere eMail verschicken?"},
        {"zweite Mail abgebrochen", 4242, {1}, {plat::vbAbort}, {m1},
         "Das Fenster von »aol.exe« ist nicht im Vordergrund; die Tasten wurden nicht (alle) gesendet (5).",
         "Es wurde 1 eMail verschickt. Möchten Sie weitere eMail verschicken?"},
        {"zweite Mail wiederholt", 4242, {1}, {plat::vbRetry}, {m1, m3, "%do"},
         "Das Fenster von »aol.exe« ist nicht im Vordergrund; die Tasten wurden nicht (alle) gesendet (5).",
         "Es wurden 2 eMail verschickt. Möchten Sie weitere eMail verschicken?"},
    };
    client();
    laden({satz(QStringLiteral("A"), QStringLiteral("Anna"), QStringLiteral("a@x.de")),
           satz(QStringLiteral("B"), QStringLiteral("Bert"), QStringLiteral("b@x.de")),
           satz(QStringLiteral("C"), QStringLiteral("Cleo"), QStringLiteral("c@x.de"))});
    prozesse.prozessNummer = QCoreApplication::applicationPid(); // runs; its window is the fake's
    plat::setFensterWartezeit(300);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tasten.gesendet.clear();
        tasten.ziele.clear();
        tasten.fenster = f.fenster;
        tasten.scheitern = f.scheitern;
        tasten.versuche = 0;
        skript.leeren();
        expEMAIL w(*m);
        w.show();
        w.ZeitInit_Timer();
        w.textSetzen(w.Text1, 0, QStringLiteral("{Vorname}"));
        waehlen(w, {0, 2});
        for (const int a : f.antworten)
            skript.meldung(a);
        if (*f.frage)
            skript.meldung(plat::vbYes);

        w.befOk_Click();

        QStringList erwartet;
        for (size_t i = 0; f.gesagt && i < f.antworten.size(); ++i)
            erwartet << QStringLiteral("Es ist ein Fehler beim Versenden der eMail aufgetreten.\r\n\r\n") +
                            QString::fromUtf8(f.gesagt);
        if (*f.frage)
            erwartet << QString::fromUtf8(f.frage);
        EXPECT_EQ(skript.meldungen(), erwartet);
        EXPECT_EQ(tasten.gesendet, f.getippt);
        EXPECT_EQ(tasten.ziele, QList<quint64>(f.getippt.size(), quint64(f.fenster)));
        // The list, its choice and the templates stay as the user left them.
        EXPECT_EQ(w.Liste->count(), 3);
        EXPECT_EQ(w.Liste->selectedItems().size(), 2);
        EXPECT_EQ(vorlage(0), QStringLiteral("{Vorname}"));
        EXPECT_TRUE(w.isVisible());
    }
}

// While the mails wait for the client's window, a second click on
// "eMails verschicken" starts no second client and sends nothing.
TEST_F(MailTest, ZweiterKlickWaehrendDesWartensSendetNichts)
{
    client();
    laden({satz(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("hm@web.de"))});
    expEMAIL w(*m);
    w.show();
    w.ZeitInit_Timer();
    waehlen(w, {0});
    nochmalWaehrendDesWartens([&] { w.befOk_Click(); }, [&] { w.befOk->click(); });
}

TEST_F(MailTest, VorlagenJeAdressdateiUndPlatzhalterEinfuegen)
{
    IniSchreiben(QString(), QString(), QStringLiteral("kunden_eMail0"), QStringLiteral("Hallo°°Welt"));
    laden({satz(QStringLiteral("Meier"), QStringLiteral("Hans"), QString())});
    expEMAIL w(*m);
    EXPECT_EQ(w.text(w.Text1, 0), QStringLiteral("Hallo\r\nWelt"));
    EXPECT_EQ(w.text(w.Text1, 1), QStringLiteral("Betrifft"));
    // Without a recipient the first card is previewed.
    w.textSetzen(w.Text1, 1, QStringLiteral("An "));
    EXPECT_EQ(w.text(w.Text2, 1), QStringLiteral("An "));
    ASSERT_EQ(w.ListeFelder->count(), AnzahlFelder);
    EXPECT_EQ(w.ListeFelder->item(0)->text(), QStringLiteral("Adresse für welchen User"));

    w.befFeldEinfg[1]->click(); // nothing chosen: nothing happens
    EXPECT_EQ(w.text(w.Text1, 1), QStringLiteral("An "));
    const auto treffer = w.ListeFelder->findItems(QStringLiteral("Vorname"), Qt::MatchExactly);
    ASSERT_EQ(treffer.size(), 1);
    w.ListeFelder->setCurrentItem(treffer[0]);
    w.befFeldEinfg[1]->click();
    EXPECT_EQ(w.text(w.Text1, 1), QStringLiteral("An {Vorname} "));
    EXPECT_EQ(w.text(w.Text2, 1), QStringLiteral("An Hans "));
    EXPECT_TRUE(w.ListeFelder->selectedItems().isEmpty());
}

TEST_F(MailTest, SchliessfeldUndEscVerbergenNur)
{
    laden({});
    expEMAIL w(*m);
    w.show();
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.isVisible());
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MailTest, DieVorschauHaeltEineZeileUndDasFensterPasstAufDenSchirm)
{
    // A long double name on the first line of the default body.
    laden({satz(QStringLiteral("Müller-Lüdenscheid"), QStringLiteral("Hans-Joachim"), QStringLiteral("hm@web.de"))});
    expEMAIL w(*m);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString zeile = QStringLiteral("Hans-Joachim Müller-Lüdenscheid");
    ASSERT_TRUE(w.text(w.Text2, 0).startsWith(zeile + QStringLiteral("\r\n"))) << w.text(w.Text2, 0).toStdString();
    for (QWidget* box : {w.Text1[0], w.Text2[0]}) {
        auto* feld = qobject_cast<QPlainTextEdit*>(box);
        ASSERT_TRUE(feld);
        // The line fits the box's text width whole: no word of it is broken.
        const int rand = 2 * int(feld->document()->documentMargin());
        EXPECT_LE(feld->fontMetrics().horizontalAdvance(zeile), feld->viewport()->width() - rand)
            << box->objectName().toStdString();
    }
    // The whole window on the test screen (800 x 600).
    EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry()))
        << testing::PrintToString(w.frameGeometry());
}
