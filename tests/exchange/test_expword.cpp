// The letter to the word processor: the proposed document name, the
// template choice, the copy, the start and the keys, the counter and the
// exchange values.
#include "addressbook/fenster_fixture.h"
#include "common/ini.h"
#include "exchange/expword.h"
#include "platform/tasten.h"
#include "support/skript.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

class WordTest : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
        VorlagenIni = prog(QStringLiteral("vorlagen.ini"));
        ordner = prog(QStringLiteral("Vorlagen"));
        QDir().mkpath(ordner);
        for (const char* datei : {"_Brief.doc", "_Angebot.doc", "Notiz.txt"})
            schreiben(ordner + QLatin1Char('/') + QString::fromUtf8(datei), QByteArray("Vorlage ") + datei);
        word = prog(QStringLiteral("word.sh"));
        schreiben(word, "#!/bin/sh\n");
        setzen(QStringLiteral("WordVorlagen"), ordner + QStringLiteral("/_*.doc"));
        setzen(QStringLiteral("WordExe"), word);
        austausch = prog(QStringLiteral("austausch.ini"));
        IniSchreiben(QString(), QStringLiteral("Ruradizo"), QStringLiteral("Adr_IniSpeichern_In"), austausch);
        laden({LeererSatz()});
        karte(QStringLiteral("Meier"), QStringLiteral("Hans"));
    }

    void setzen(const QString& schluessel, const QString& wert)
    {
        IniSchreiben(VorlagenIni, QStringLiteral("Anna"), schluessel, wert);
    }
    QString wert(const QString& schluessel) const
    {
        return IniLesen(VorlagenIni, QStringLiteral("Anna"), schluessel, QStringLiteral("?"));
    }
    void namensregeln()
    {
        setzen(QStringLiteral("DocName1"), QStringLiteral("Brief{jj}-"));
        setzen(QStringLiteral("DocName2"), QStringLiteral("0000"));
        setzen(QStringLiteral("DocName3"), QStringLiteral("-"));
        setzen(QStringLiteral("DocNummer"), QStringLiteral("7"));
    }
    void karte(const QString& nachname, const QString& vorname)
    {
        m->FeldTextSetzen(1, nachname);
        m->FeldTextSetzen(2, vorname);
    }

    QString ordner, word, austausch;
};

} // namespace

TEST_F(WordTest, SchlaegtDenDokumentnamenVorUndMarkiertDenNachnamen)
{
    namensregeln();
    setzen(QStringLiteral("Suffix"), QStringLiteral("rtf"));
    karte(QStringLiteral(" van Dyk "), QStringLiteral("Jan"));
    expWord w(*m);

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Brief an Word für Anna"));
    EXPECT_EQ(w.bezVorlagen->text(), QStringLiteral("Vorlagen in\n") + ordner);
    ASSERT_EQ(w.Datei->count(), 2);
    EXPECT_EQ(w.Datei->item(0)->text(), QStringLiteral("_Angebot.doc"));
    EXPECT_EQ(w.Datei->currentRow(), 0);
    // The clock stands in 2026.
    EXPECT_EQ(w.txtDatei->text(), QStringLiteral("Brief26-0007-van_Dyk"));
    EXPECT_EQ(w.txtDatei->selectedText(), QStringLiteral("van_Dyk"));
    EXPECT_EQ(w.txtSuffix->text(), QStringLiteral(".rtf"));
}

TEST_F(WordTest, ZuletztGenutzteVorlageNurBeiGleichemNamen)
{
    const std::pair<const char*, int> faelle[] = {{"_Brief.doc", 1}, {"_brief.doc", 0}, {"_Weg.doc", 0}};
    for (const auto& [zuletzt, zeile] : faelle) {
        setzen(QStringLiteral("WordVorlagenLast"), QString::fromUtf8(zuletzt));
        expWord w(*m);
        EXPECT_EQ(w.Datei->currentRow(), zeile) << zuletzt;
    }
}

TEST_F(WordTest, BriefKopiertStartetUndTipptDieFolgen)
{
    namensregeln();
    // A switch of the word processor stays; the document follows it whole.
    setzen(QStringLiteral("WordExe"), word + QStringLiteral(" /n"));
    QDir().mkpath(prog(QStringLiteral("Meine Briefe")));
    setzen(QStringLiteral("WordVorlagen"), prog(QStringLiteral("Meine Briefe/_*.doc")));
    ordner = prog(QStringLiteral("Meine Briefe"));
    schreiben(ordner + QStringLiteral("/_Angebot.doc"), "Vorlage _Angebot.doc");
    expWord w(*m);
    w.show();

    w.befOk_Click();

    const QString dokument = ordner + QStringLiteral("/Brief26-0007-Meier.Doc");
    EXPECT_EQ(lesen(dokument), QByteArray("Vorlage _Angebot.doc"));
    EXPECT_EQ(prozesse.ereignisse.size(), 1);
    EXPECT_TRUE(prozesse.ereignisse.value(0).startsWith(QStringLiteral("start %1 [/n] [%2] in ").arg(word, dokument)))
        << prozesse.ereignisse.value(0).toStdString();
    EXPECT_EQ(tasten.gesendet, QStringList({"{F5}", "%diAngebo, Meier Hans{TAB}", "Brief26-0007-Meier{ENTER}"}));
    // All of them to the word processor's own window.
    EXPECT_EQ(tasten.ziele, QList<quint64>(3, 77));
    EXPECT_EQ(wert(QStringLiteral("DocNummer")), QStringLiteral("8"));
    EXPECT_TRUE(lesen(VorlagenIni).contains("DocNummer= 8")) << lesen(VorlagenIni).constData();
    EXPECT_EQ(wert(QStringLiteral("WordVorlagenLast")), QStringLiteral("_Angebot.doc"));
    EXPECT_EQ(IniLesen(austausch, QStringLiteral("ZuletztBez"), QStringLiteral("Datum"), QString()), QStringLiteral("12.12.2026"));
    EXPECT_EQ(IniLesen(austausch, QStringLiteral("ZuletztBez"), QStringLiteral("Uhrzeit"), QString()), QStringLiteral("10:30"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(skript.gezeigt().empty());
}

TEST_F(WordTest, KurzeVorlageUndSonderzeichenWerdenGetipptWieSieSind)
{
    schreiben(ordner + QStringLiteral("/_A.doc"), "x");
    setzen(QStringLiteral("WordVorlagenLast"), QStringLiteral("_A.doc"));
    karte(QStringLiteral("MEIER+SOHN"), QStringLiteral("(hans)"));
    expWord w(*m);
    w.txtDatei->setText(QStringLiteral("Brief(1)"));

    w.befOk_Click();

    EXPECT_EQ(tasten.gesendet,
              QStringList({"{F5}", "%diA.Doc , Meier{+}sohn {(}Hans{)}{TAB}", "Brief{(}1{)}{ENTER}"}));
}

// The chosen template's name is stored in the letter settings: what that
// file cannot hold is told once, at once, and the letter is made all the same.
TEST_F(WordTest, EineVorlageMitZeichenDieDieEinstellungsdateiNichtHaeltWirdGesagt)
{
    schreiben(ordner + QStringLiteral("/_\u03a9mega \u20ac.doc"), "x");
    expWord w(*m);
    const auto eintraege = w.Datei->findItems(QStringLiteral("_\u03a9mega \u20ac.doc"), Qt::MatchExactly);
    ASSERT_EQ(eintraege.size(), 1);
    w.Datei->setCurrentItem(eintraege[0]);
    skript.meldung(plat::vbOK);
    int gestartetBeimHinweis = -1;
    testing_rz::BeiOffenerBox davor(skript);
    davor.vorher = [&] { gestartetBeimHinweis = int(prozesse.ereignisse.size()); };
    plat::setDialoge(&davor);

    w.befOk_Click();

    plat::setDialoge(&skript);

    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("Diese Zeichen kann die Einstellungsdatei nicht speichern: "
                                                       "\u00bb\u03a9\u00ab (U+03A9).\r\rSie werden als \u00bb?\u00ab "
                                                       "gespeichert."));
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Brief an Word für Anna"));
    EXPECT_TRUE(lesen(VorlagenIni).contains("WordVorlagenLast=_?mega \x80.doc\r\n"));
    // Told before the word processor started; the letter is made.
    EXPECT_EQ(gestartetBeimHinweis, 0);
    EXPECT_EQ(prozesse.ereignisse.size(), 1);
    EXPECT_EQ(tasten.gesendet.size(), 3);
}

TEST_F(WordTest, OhneNamensregelnBeginntDieNummerBeiNull)
{
    karte(QStringLiteral("Meier"), QString());
    {
        expWord w(*m);
        EXPECT_EQ(w.txtDatei->text(), QStringLiteral("0Meier"));
        w.befOk_Click();
    }
    expWord w(*m);
    EXPECT_EQ(w.txtDatei->text(), QStringLiteral("1Meier"));
}

TEST_F(WordTest, VorhandenesDokumentNurNachJa)
{
    namensregeln();
    const QString dokument = ordner + QStringLiteral("/Brief26-0007-Meier.Doc");
    schreiben(dokument, "alter Brief");
    expWord w(*m);
    w.show();
    skript.meldung(plat::vbNo);

    w.befOk_Click();

    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].text,
              QStringLiteral("Soll das Dokument »") + dokument.toLower() + QStringLiteral("« überschrieben werden?"));
    EXPECT_EQ(skript.gezeigt()[0].stil, 36);
    EXPECT_EQ(lesen(dokument), QByteArray("alter Brief"));
    EXPECT_TRUE(prozesse.ereignisse.isEmpty());
    EXPECT_TRUE(tasten.gesendet.isEmpty());
    EXPECT_EQ(wert(QStringLiteral("DocNummer")), QStringLiteral("7"));
    // Done before the question.
    EXPECT_EQ(wert(QStringLiteral("WordVorlagenLast")), QStringLiteral("_Angebot.doc"));
    EXPECT_EQ(IniLesen(austausch, QStringLiteral("Zuletztbez"), QStringLiteral("Datum"), QString()), QStringLiteral("12.12.2026"));
    EXPECT_TRUE(w.isVisible());

    skript.meldung(plat::vbYes);
    w.befOk_Click();
    EXPECT_EQ(lesen(dokument), QByteArray("Vorlage _Angebot.doc"));
    EXPECT_EQ(tasten.gesendet.size(), 3);
}

TEST_F(WordTest, DokumentnameNimmtKeineVerbotenenZeichen)
{
    expWord w(*m);
    w.show();
    w.txtDatei->clear();
    w.txtDatei->setFocus();
    QTest::keyClicks(w.txtDatei, QStringLiteral("a.b c;d~e_f"));
    EXPECT_EQ(w.txtDatei->text(), QStringLiteral("a_b_c_d_e_f"));
}

// The extension is never edited and passes the focus on, the way the key
// brought it: Shift+Tab goes on backwards past it to the document name and
// the templates instead of bouncing back to "Ok".
TEST_F(WordTest, DieEndungGibtDenFokusInDerRichtungDerTasteWeiter)
{
    expWord w(*m);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto runde = [&](Qt::Key taste, Qt::KeyboardModifiers umschalt) {
        QStringList erreicht;
        w.befAbbrechen->setFocus();
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), taste, umschalt);
            // The extension passes the focus on once the key is handled.
            QCoreApplication::processEvents();
            erreicht << QApplication::focusWidget()->objectName();
        }
        return erreicht;
    };
    EXPECT_EQ(runde(Qt::Key_Tab, Qt::NoModifier),
              QStringList({"Datei", "txtDatei", "befOk", "befAbbrechen", "Datei", "txtDatei", "befOk", "befAbbrechen"}));
    EXPECT_EQ(runde(Qt::Key_Backtab, Qt::ShiftModifier),
              QStringList({"befOk", "txtDatei", "Datei", "befAbbrechen", "befOk", "txtDatei", "Datei", "befAbbrechen"}));
    // A click into it passes the focus on as well.
    w.txtSuffix->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.befOk);
}

TEST_F(WordTest, FehlenderVorlagenordnerGehtZumFehlerbericht)
{
    setzen(QStringLiteral("WordVorlagen"), prog(QStringLiteral("Fehlt/_*.doc")));
    skript.meldung(plat::vbAbort);
    expWord w(*m);
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_TRUE(skript.gezeigt()[0].text.startsWith(QStringLiteral("Es ist ein Fehler aufgetreten.") +
                                                    prog(QStringLiteral("Fehlt/"))))
        << skript.gezeigt()[0].text.toStdString();
}

// A word processor that cannot be started gets no key, also when the
// report is ignored: the wait for its window says so, and no letter counts.
TEST_F(WordTest, FehlendesTextprogrammBekommtAuchMitIgnorierenKeineTasten)
{
    setzen(QStringLiteral("WordExe"), prog(QStringLiteral("fehlt.exe")));
    expWord w(*m);
    w.show();
    skript.meldung(plat::vbIgnore);
    skript.meldung(plat::vbIgnore);
    w.befOk_Click();
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_TRUE(skript.gezeigt()[0].text.startsWith(QStringLiteral("Es ist ein Fehler aufgetreten.")));
    EXPECT_EQ(skript.gezeigt()[1].text, QStringLiteral("Es ist ein Fehler aufgetreten.\r\n\r\n»fehlt.exe« wurde nicht "
                                                       "gestartet; es wurden keine Tasten gesendet (5)."));
    EXPECT_TRUE(tasten.gesendet.isEmpty());
    EXPECT_EQ(wert(QStringLiteral("DocNummer")), QStringLiteral("?"));
    EXPECT_TRUE(w.isVisible());
}

// The keys go only to the started word processor's window once it is
// there. When it does not come, or the user takes another window to the
// front while the keys are typed, the rest is not sent, the user is told
// which program, the letter window stays and the counter keeps its number.
TEST_F(WordTest, TastenNurAnDasFensterDesTextprogramms)
{
    struct Fall {
        const char* name;
        qint64 prozess;      // the started process (0: this test's own, which shows nothing)
        qint64 fenster;      // the window the process shows (0: none)
        QList<int> scheitern; // sends that find another window in front
        QStringList getippt; // what reached it
        const char* gesagt;  // the report's second part
    };
    const Fall faelle[] = {
        {"kein Fenster in der Wartezeit", 0, 0, {}, {},
         "Das Fenster von »word.sh« ist nach 0,3 Sekunden nicht erschienen; es wurden keine Tasten gesendet (5)."},
        {"ohne Fenster beendet", 999999999, 0, {}, {},
         "»word.sh« hat sich beendet, ohne ein Fenster zu zeigen; es wurden keine Tasten gesendet (5)."},
        {"anderes Fenster vorn", 999999999, 4242, {1}, {"{F5}"},
         "Das Fenster von »word.sh« ist nicht im Vordergrund; die Tasten wurden nicht (alle) gesendet (5)."},
    };
    plat::setFensterWartezeit(300);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        setzen(QStringLiteral("DocNummer"), QStringLiteral("7"));
        tasten.gesendet.clear();
        tasten.ziele.clear();
        prozesse.prozessNummer = f.prozess ? f.prozess : QCoreApplication::applicationPid();
        tasten.fenster = f.fenster;
        tasten.scheitern = f.scheitern;
        tasten.versuche = 0;
        expWord w(*m);
        w.show();
        skript.meldung(plat::vbAbort);

        w.befOk_Click();

        ASSERT_EQ(skript.gezeigt().size(), 1u);
        EXPECT_EQ(skript.gezeigt()[0].text,
                  QStringLiteral("Es ist ein Fehler aufgetreten.\r\n\r\n") + QString::fromUtf8(f.gesagt));
        EXPECT_EQ(tasten.gesendet, f.getippt);
        EXPECT_EQ(tasten.ziele, QList<quint64>(f.getippt.size(), quint64(f.fenster)));
        EXPECT_EQ(wert(QStringLiteral("DocNummer")), QStringLiteral("7"));
        EXPECT_TRUE(w.isVisible());
        skript.leeren();
        QFile::remove(ordner + QStringLiteral("/7Meier.Doc"));
    }
}

// While the letter waits for the word processor's window, Ok (Enter) again
// starts no second letter.
TEST_F(WordTest, OkWaehrendDesWartensMachtKeinenZweitenBrief)
{
    expWord w(*m);
    w.show();
    nochmalWaehrendDesWartens([&] { w.befOk_Click(); }, [&] { QTest::keyClick(&w, Qt::Key_Return); });
    EXPECT_TRUE(w.isVisible());
}

TEST_F(WordTest, AustauschwertMitZeilenumbruechen)
{
    expWord::AdressParaSet(QStringLiteral("Notiz"), QStringLiteral("Zeile 1\r\nZeile 2\r\n"));
    expWord::AdressParaSet(QStringLiteral("Absatz"), QStringLiteral("a\r\n\r\nb"));
    expWord::AdressParaSet(QStringLiteral("5"), QStringLiteral("Berlin"));
    EXPECT_EQ(IniLesen(austausch, QStringLiteral("Zuletztbez"), QStringLiteral("Notiz"), QString()),
              QStringLiteral("Zeile 1^aZeile 2"));
    EXPECT_EQ(IniLesen(austausch, QStringLiteral("Zuletztbez"), QStringLiteral("Absatz"), QString()),
              QStringLiteral("a^a^ab"));
    EXPECT_EQ(IniLesen(austausch, QStringLiteral("Zuletztnr"), QStringLiteral("05"), QString()), QStringLiteral("Berlin"));

    IniSchreiben(QString(), QStringLiteral("Ruradizo"), QStringLiteral("Adr_IniSpeichern_In"), QString());
    QFile::remove(austausch);
    expWord::AdressParaSet(QStringLiteral("Datum"), QStringLiteral("1.1.2026"));
    EXPECT_FALSE(QFile::exists(austausch));
}
