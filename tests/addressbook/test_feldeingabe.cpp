// The field editors driven by real key events: the special keys, the
// characters that change, storing at every key release and the rules that
// run when a field is left.
#include "addressbook/adressbuch.h"
#include "addressbook/plz.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/programm.h"
#include "eingabe_fixture.h"
#include "support/zahlfaelle.h"
#include "platform/ansi.h"
#include "platform/eingabegrenze.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>

using FeldEingabe = EingabeTest;

namespace {
// The status line's note on a card the change date took past 1024.
QString laengenHinweis(qsizetype laenge)
{
    return QStringLiteral("Bitte kürzen Sie die Zusatzbemerkung: die Adresse ist mit dem Änderungsdatum %1 Zeichen "
                          "lang, mehr als 1024.")
        .arg(laenge);
}

// A card of "R" and "Huber" with a long field: the lengths near 1024 are
// easy to count.
QString langeKarte(int feld, int laenge, const QString& geaendert = QString())
{
    AdressFelder f;
    f[0] = QStringLiteral("R");
    f[1] = QStringLiteral("Huber");
    f[size_t(feld)] = QString(laenge, QLatin1Char('z'));
    f[16] = geaendert;
    return SatzBilden(f);
}
} // namespace

TEST_F(FeldEingabe, CtrlDInsertsTheDateAndABlankInPlaceOfTheSelection)
{
    laden({satz({{1, "Huber"}, {3, "Hauptstr. 1"}})});
    aktiv();
    QLineEdit* strasse = teile(*m).FeldZeile(3);
    strasse->setFocus();
    strasse->setSelection(0, 10); // "Hauptstr. "
    QTest::keyClick(strasse, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(strasse->text(), QStringLiteral("12.12.2026 1"));
    // The key release stored the card.
    EXPECT_EQ(feldImSatz(0, 3), QStringLiteral("12.12.2026 1"));

    QPlainTextEdit* bem = teile(*m).FeldBemerkung();
    bem->setFocus();
    QTest::keyClicks(bem, QStringLiteral("Am "));
    QTest::keyClick(bem, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(m->FeldText(11), QStringLiteral("Am 12.12.2026 "));
}

// The date of Ctrl+D is inserted for the user and obeys the typing limit:
// the post code takes 8 characters, the remarks 1024 (a line break counts
// as two).
TEST_F(FeldEingabe, CtrlDStopsAtTheTypingLimit)
{
    laden({satz({{1, "Huber"}})});
    aktiv();
    QLineEdit* plz = teile(*m).FeldZeile(4);
    struct Fall {
        const char* vorher;
        int start, laenge;  // the selection (caret at start when 0)
        const char* nachher;
    } const faelle[] = {
        {"12345678", 8, 0, "12345678"},   // full: nothing goes in
        {"12345678", 3, 0, "12345678"},
        {"123", 3, 0, "12312.12"},        // near the limit: what fits
        {"12345678", 0, 8, "12.12.20"},   // the selection makes room
        {"", 0, 0, "12.12.20"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorher);
        plz->setFocus();
        m->FeldTextSetzen(4, QString::fromUtf8(f.vorher));
        plz->setSelection(f.start, f.laenge);
        if (f.laenge == 0)
            plz->setCursorPosition(f.start);
        QTest::keyClick(plz, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(plz->text(), QString::fromUtf8(f.nachher));
        EXPECT_EQ(feldImSatz(0, 4), QString::fromUtf8(f.nachher));
    }

    // Three Ctrl+D a few characters before the limit of the remarks (what
    // the other fields leave of a line of 1024): the date goes in as far as
    // it fits, and the stored line keeps to 1024.
    QPlainTextEdit* bem = teile(*m).FeldBemerkung();
    bem->setFocus();
    const int grenze = m->FeldMaxLength(11);
    ASSERT_GT(grenze, 20);
    const QString anfang = QString(500, QLatin1Char('a')) + QLatin1Char('\n') + QString(grenze - 509, QLatin1Char('b'));
    m->FeldTextSetzen(11, anfang);
    ASSERT_EQ(plat::textLaenge(bem->toPlainText()), grenze - 7);
    bem->moveCursor(QTextCursor::End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(bem, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(bem->toPlainText(), anfang + QStringLiteral("12.12.2"));
    EXPECT_EQ(m->FeldMaxLength(11), grenze);
    EXPECT_EQ(plat::textLaenge(m->Buch().Adressen()->zeile(0)), 1024);

    // A text the program set beyond the limit stays whole; Ctrl+D adds nothing.
    const QString lang = QString(1030, QLatin1Char('c'));
    m->FeldTextSetzen(11, lang);
    bem->moveCursor(QTextCursor::End);
    QTest::keyClick(bem, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(bem->toPlainText(), lang);
}

TEST_F(FeldEingabe, SemicolonBecomesCommaAndBirthdaySeparatorsBecomePoints)
{
    laden({satz({{1, "Huber"}})});
    aktiv();
    teile(*m).FeldZeile(3)->setFocus();
    QTest::keyClicks(teile(*m).FeldZeile(3), QStringLiteral("a;b"));
    EXPECT_EQ(m->FeldText(3), QStringLiteral("a,b"));
    EXPECT_EQ(feldImSatz(0, 3), QStringLiteral("a,b"));

    teile(*m).FeldBemerkung()->setFocus();
    QTest::keyClicks(teile(*m).FeldBemerkung(), QStringLiteral("x;y"));
    EXPECT_EQ(m->FeldText(11), QStringLiteral("x,y"));

    // 1, blank, 2, blank, 99 shows 1.2.99 while typing and the full date
    // once the field is left.
    QLineEdit* geb = teile(*m).FeldZeile(20);
    geb->setFocus();
    QTest::keyClicks(geb, QStringLiteral("1 2/99"));
    EXPECT_EQ(geb->text(), QStringLiteral("1.2.99"));
    teile(*m).FeldZeile(1)->setFocus();
    EXPECT_EQ(geb->text(), QStringLiteral("01.02.1999"));
    EXPECT_TRUE(toene.arten.empty());

    // Letters: the hand sound, the text stays.
    geb->setFocus();
    geb->setText(QStringLiteral("bald"));
    teile(*m).FeldZeile(1)->setFocus();
    EXPECT_EQ(geb->text(), QStringLiteral("bald"));
    EXPECT_EQ(toene.arten, std::vector<int>{plat::mbStopp});
}

TEST_F(FeldEingabe, EnterStoresAndMovesOnUpAndDownMoveInSingleLineFields)
{
    laden({satz({{1, "Huber"}})});
    m->Buch().alsGesichertMarkieren();
    aktiv();
    QLineEdit* vorname = teile(*m).FeldZeile(2);
    vorname->setFocus();
    vorname->setText(QStringLiteral("Eva"));
    QTest::keyPress(vorname, Qt::Key_Return);
    EXPECT_EQ(feldImSatz(0, 2), QStringLiteral("Eva"));
    EXPECT_EQ(feldImSatz(0, 16), heute());
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    // The next field in the tab order: the surname.
    EXPECT_EQ(QApplication::focusWidget(), teile(*m).Feld(1));
    EXPECT_EQ(LetztesFeld, 1);
    EXPECT_TRUE(FeldHatteFokus);
    // Its text is selected whole.
    EXPECT_EQ(teile(*m).FeldZeile(1)->selectedText(), QStringLiteral("Huber"));

    QTest::keyClick(teile(*m).Feld(1), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), teile(*m).Feld(3));
    QTest::keyClick(teile(*m).Feld(3), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), teile(*m).Feld(1));
    QTest::keyClick(teile(*m).Feld(1), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), teile(*m).Feld(2));

    // In the remarks the keys keep their meaning: Enter is a line break
    // (and stores), the arrows move the caret.
    QPlainTextEdit* bem = teile(*m).FeldBemerkung();
    bem->setFocus();
    QTest::keyClicks(bem, QStringLiteral("a"));
    QTest::keyClick(bem, Qt::Key_Return);
    QTest::keyClicks(bem, QStringLiteral("b"));
    QTest::keyClick(bem, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), bem);
    EXPECT_EQ(m->FeldText(11), QStringLiteral("a\r\nb"));
}

TEST_F(FeldEingabe, RemarkLineBreaksReachTheRecordAsTwoCharacters)
{
    // The other fields leave the remarks exactly three characters of the
    // line of 1024: "a" and a line break fill them, "b" is refused.
    AdressFelder f;
    f[0] = QStringLiteral("R");
    f[1] = QStringLiteral("Huber");
    f[10] = QString(981, QLatin1Char('z'));
    f[16] = heute();
    laden({SatzBilden(f)});
    aktiv();
    QPlainTextEdit* bem = teile(*m).FeldBemerkung();
    bem->setFocus();
    QTest::keyClicks(bem, QStringLiteral("a"));
    EXPECT_EQ(m->FeldMaxLength(11), 3);
    QTest::keyClick(bem, Qt::Key_Return);
    QTest::keyClicks(bem, QStringLiteral("b"));
    EXPECT_EQ(m->FeldText(11), QStringLiteral("a\r\n"));
    EXPECT_EQ(feldImSatz(0, 11), QStringLiteral("a°°"));
    EXPECT_EQ(m->Buch().Adressen()->zeile(0).size(), 1024);
}

// Each single-line field keeps its own limit, also on a card whose line
// (made elsewhere) is full or longer than 1024; the remarks take what the
// line leaves, counted with the date that the store puts into field 16. A
// key or a paste the limit refuses is told: a beep and the status line.
TEST_F(FeldEingabe, EachFieldKeepsItsLimitAndTheRemarksTakeWhatTheLineLeaves)
{
    const QString voll = QStringLiteral("1 Zeichen wurde nicht übernommen. Das Feld »Zusatzbemerkung« nimmt höchstens 0 "
                                        "Zeichen auf (die ganze Adresse höchstens 1024).");
    struct Fall {
        const char* name;
        bool datiert;     // field 16 holds the date already
        int zusatz;       // characters of field 10
        int laenge;       // the line after the first store
        int hinweis;      // the length the note names after the first store; 0: "Bereit"
    } const faelle[] = {
        {"a full line", true, 984, 1027, 0},
        {"full once the store dates it", false, 984, 1027, 0},
        {"full before the store dates it", false, 994, 1037, 1035},
        {"far beyond 1024", true, 3000, 3043, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        laden({langeKarte(10, fall.zusatz, fall.datiert ? heute() : QString())});
        m->AdresseAnzeigen();
        aktiv();
        toene.arten.clear();
        QLineEdit* vorname = teile(*m).FeldZeile(2);
        vorname->setFocus();
        QTest::keyClicks(vorname, QStringLiteral("E"));
        EXPECT_EQ(panel("Status"), fall.hinweis ? laengenHinweis(fall.hinweis) : QStringLiteral("Bereit"));
        QTest::keyClicks(vorname, QStringLiteral("va"));
        EXPECT_EQ(feldImSatz(0, 2), QStringLiteral("Eva"));
        EXPECT_EQ(m->Buch().Adressen()->zeile(0).size(), fall.laenge);
        EXPECT_TRUE(toene.arten.empty());

        // The remarks: not one character more.
        teile(*m).FeldBemerkung()->setFocus();
        QTest::keyClicks(teile(*m).FeldBemerkung(), QStringLiteral("N"));
        EXPECT_EQ(feldImSatz(0, 11), QString());
        EXPECT_EQ(panel("Status"), voll);
        EXPECT_EQ(toene.arten, std::vector<int>{plat::mbAusruf});

        // The surname up to its own 50, the 51st key refused and told.
        toene.arten.clear();
        QLineEdit* nachname = teile(*m).FeldZeile(1);
        nachname->setFocus();
        QTest::keyClick(nachname, Qt::Key_End);
        QTest::keyClicks(nachname, QString(46, QLatin1Char('x')));
        EXPECT_EQ(feldImSatz(0, 1), QStringLiteral("Huber") + QString(45, QLatin1Char('x')));
        EXPECT_EQ(panel("Status"), QStringLiteral("1 Zeichen wurde nicht übernommen. Das Feld »Nachname« nimmt "
                                                  "höchstens 50 Zeichen auf."));
        EXPECT_EQ(toene.arten, std::vector<int>{plat::mbAusruf});
        // The next key that fits clears it; the note on a line the date
        // took past 1024 comes back, since the line is still too long.
        QTest::keyClick(nachname, Qt::Key_Backspace);
        QTest::keyClicks(nachname, QStringLiteral("y"));
        EXPECT_EQ(panel("Status"), fall.hinweis ? laengenHinweis(m->Buch().Adressen()->zeile(0).size())
                                                : QStringLiteral("Bereit"));
    }
}

// The note on a card that the change date takes past 1024 stays in the
// status line after the key's release and at every store while the line is
// too long; it goes once the remarks are short enough, or another card is
// shown. It counts what the user can shorten: fields past the 24th, which
// came from elsewhere, stay and are not counted.
TEST_F(FeldEingabe, TheLengthNoteStaysUntilTheLineFitsAndCountsWhatTheUserCanShorten)
{
    struct Fall {
        const char* was;
        int bemerkung;     // characters of the remarks
        const char* rest;  // what the line holds past its 24th field
        int hinweis;       // the length the note names after the first key; 0: no note
    } const faelle[] = {
        {"24 fields of 1020 characters", 990, "", 1030},
        {"the same with two fields past the 24th", 990, "X24\tY25\t", 1030},
        // 1000 characters of fields and 20 past them: the date fits.
        {"fields past the 24th take it past 1024", 970, "X24\tY25------------\t", 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const QString karte = langeKarte(11, fall.bemerkung) + QString::fromUtf8(fall.rest);
        const QString rest = SatzRest(karte);
        ASSERT_EQ(rest, QString::fromUtf8(fall.rest));
        laden({karte, satz({{1, "Adler"}})});
        m->AdresseAnzeigen();
        aktiv();
        const auto status = [&](int laenge) {
            return laenge > 1024 && fall.hinweis ? laengenHinweis(laenge) : QStringLiteral("Bereit");
        };

        QLineEdit* vorname = teile(*m).FeldZeile(2);
        vorname->setFocus();
        QTest::keyClick(vorname, Qt::Key_End);
        EXPECT_EQ(panel("Status"), status(fall.hinweis));
        // The next key's release keeps it, with the new length.
        QTest::keyClicks(vorname, QStringLiteral("x"));
        EXPECT_EQ(panel("Status"), status(fall.hinweis + 1));
        EXPECT_EQ(SatzRest(m->Buch().Adressen()->zeile(0)), rest);

        // Another card: the status line is ready for it.
        m->ListIndexSetzen(1);
        EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));
        if (!fall.hinweis)
            continue;

        // A card that came without a change date and no room for it: the
        // note stays until the remarks make the line fit.
        laden({karte});
        m->AdresseAnzeigen();
        aktiv();
        vorname->setFocus();
        QTest::keyClicks(vorname, QStringLiteral("x"));
        QPlainTextEdit* bem = teile(*m).FeldBemerkung();
        bem->setFocus();
        bem->moveCursor(QTextCursor::End);
        for (int laenge = fall.hinweis + 1; laenge > 1023; --laenge) {
            EXPECT_EQ(panel("Status"), status(laenge)) << laenge;
            QTest::keyClick(bem, Qt::Key_Backspace);
        }
        EXPECT_EQ(SatzLaenge(m->Buch().Adressen()->zeile(0)), 1023);
        EXPECT_EQ(SatzRest(m->Buch().Adressen()->zeile(0)), rest);
    }
}

TEST_F(FeldEingabe, ShiftCtrlHashCopiesThePhoneIntoTheFaxOnly)
{
    laden({satz({{1, "Huber"}, {7, "0221 12345"}, {8, "alt"}, {12, "mobil"}})});
    aktiv();
    teile(*m).Feld(12)->setFocus();
    QTest::keyClick(teile(*m).Feld(12), Qt::Key_Apostrophe, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(m->FeldText(12), QStringLiteral("mobil"));
    teile(*m).Feld(8)->setFocus();
    QTest::keyClick(teile(*m).Feld(8), Qt::Key_Apostrophe, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(m->FeldText(8), QStringLiteral("0221 12345"));
    EXPECT_EQ(feldImSatz(0, 8), QStringLiteral("0221 12345"));
}

TEST_F(FeldEingabe, AltEnterOpensTheHelpAndCtrlF2TheZoomOfTheRemarks)
{
    laden({satz({{1, "Huber"}, {6, "Österreich"}}), satz({{1, "Abel"}, {6, "Deutschland"}})});
    aktiv();
    teile(*m).Feld(6)->setFocus();
    auswahl.abbrechen();
    QTest::keyClick(teile(*m).Feld(6), Qt::Key_Return, Qt::AltModifier);
    ASSERT_EQ(auswahl.gezeigt.size(), 1u);
    EXPECT_EQ(auswahl.gezeigt[0].eintraege, (QStringList{QStringLiteral("Deutschland"), QStringLiteral("Österreich")}));
    // Alt+Enter neither stores nor moves on.
    EXPECT_EQ(QApplication::focusWidget(), teile(*m).Feld(6));

    teile(*m).FeldBemerkung()->setFocus();
    zoom.antworten.push_back({QStringLiteral("neu"), 1});
    QTest::keyClick(teile(*m).FeldBemerkung(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(zoom.gezeigt.size(), 1u);
    // Ctrl+F2 elsewhere does nothing special.
    teile(*m).Feld(3)->setFocus();
    QTest::keyClick(teile(*m).Feld(3), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(zoom.gezeigt.size(), 1u);
}

TEST_F(FeldEingabe, LockedFieldsSendTheFocusOnAndReadOnlyToTheSearchBox)
{
    laden({satz({{1, "Huber"}})});
    aktiv();
    teile(*m).Feld(16)->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), teile(*m).Feld(1));
    teile(*m).Feld(3)->setFocus();
    NurLesen = 1;
    teile(*m).Feld(4)->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), teile(*m).TxtSuche());
    EXPECT_EQ(LetztesFeld, 3);
    NurLesen = 0;
}

TEST_F(FeldEingabe, AutomaticFormatOnLeavingAField)
{
    AutoFormatUCaseAn = true;
    AutoFormatTrimAn = true;
    laden({satz({{1, "Huber"}})});
    aktiv();
    struct Fall {
        const char* vorher;
        const char* nachher;
    } const faelle[] = {{"  mÜLLER-lüdenscheidt ", "Müller-Lüdenscheidt"}, {"x", "x"}, {"   ", "   "}};
    for (const Fall& f : faelle) {
        teile(*m).Feld(3)->setFocus();
        m->FeldTextSetzen(3, QString::fromUtf8(f.vorher));
        teile(*m).Feld(10)->setFocus();
        EXPECT_EQ(m->FeldText(3), QString::fromUtf8(f.nachher)) << f.vorher;
    }
}

TEST_F(FeldEingabe, LeavingThePostCodeFillsTheTownAndSelectsTheDistrict)
{
    OrtAusPlzAn = true;
    PlzLernen(QStringLiteral("50667"), QStringLiteral("Köln"));
    PlzLernen(QStringLiteral("53111"), QStringLiteral("Bonn-Zentrum, Bad Godesberg"));
    PlzLernen(QStringLiteral("10115"), QStringLiteral("Berlin Mitte, Wedding"));
    laden({satz({{1, "Huber"}})});
    aktiv();

    teile(*m).Feld(4)->setFocus();
    m->FeldTextSetzen(4, QStringLiteral("50667"));
    teile(*m).Feld(5)->setFocus();
    EXPECT_EQ(m->FeldText(5), QStringLiteral("Köln"));
    EXPECT_EQ(feldImSatz(0, 5), QStringLiteral("Köln"));

    // A town already there is kept.
    teile(*m).Feld(4)->setFocus();
    m->FeldTextSetzen(4, QStringLiteral("53111"));
    teile(*m).Feld(6)->setFocus();
    EXPECT_EQ(m->FeldText(5), QStringLiteral("Köln"));

    // Several towns: the user picks; "Berlin Mitte" with its comma at 13
    // gets the comma and the rest selected.
    m->FeldTextSetzen(5, QString());
    teile(*m).Feld(4)->setFocus();
    m->FeldTextSetzen(4, QStringLiteral("10115"));
    auswahl.antworten.push_back([](AuswahlKanal&) {}); // confirmed without a choice: the town stays empty
    teile(*m).Feld(6)->setFocus();
    EXPECT_EQ(m->FeldText(5), QString());
    EXPECT_EQ(auswahl.gezeigt.back().eintraege, (QStringList{QStringLiteral("Berlin Mitte"), QStringLiteral("Wedding")}));
    IniSchreiben(PlzDatei(QStringLiteral("1")), QStringLiteral("PLZ"), QStringLiteral("10117"),
                 QStringLiteral("Berlin Mitte, Tiergarten"));
    teile(*m).Feld(4)->setFocus();
    m->FeldTextSetzen(4, QStringLiteral("10117"));
    auswahl.antworten.push_back([](AuswahlKanal& k) { k.setListIndex(0); });
    teile(*m).Feld(6)->setFocus();
    EXPECT_EQ(m->FeldText(5), QStringLiteral("Berlin Mitte"));

    // Tabbing into the town: a district after a "-" past the fifth
    // character is selected; an early "-" is part of the name.
    PlzLernen(QStringLiteral("20095"), QStringLiteral("Hamburg-Altstadt, Hamburg"));
    PlzLernen(QStringLiteral("61348"), QStringLiteral("Bad-Homburg"));
    for (const auto& [plz, teil] : {std::pair{"20095", "-Altstadt"}, std::pair{"61348", ""}}) {
        m->FeldTextSetzen(5, QString());
        teile(*m).Feld(4)->setFocus();
        m->FeldTextSetzen(4, QString::fromLatin1(plz));
        if (QLatin1String(plz) == QLatin1String("20095"))
            auswahl.waehle({QStringLiteral("Hamburg-Altstadt")});
        teile(*m).Feld(5)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(teile(*m).FeldZeile(5)->selectedText(), QString::fromUtf8(teil).isEmpty() ? m->FeldText(5) : QString::fromUtf8(teil)) << plz;
    }
}

TEST_F(FeldEingabe, LeavingTheBankCodeFillsTheBank)
{
    schreiben(prog(QStringLiteral("BLZ.txt")), "00001234 Kleine Bank\r\n37050198 Sparkasse K\xf6ln\r\n");
    laden({satz({{1, "Huber"}})});
    aktiv();
    teile(*m).Feld(18)->setFocus();
    m->FeldTextSetzen(18, QStringLiteral("1234"));
    teile(*m).Feld(19)->setFocus();
    EXPECT_EQ(m->FeldText(19), QStringLiteral("Kleine Bank"));
    EXPECT_EQ(feldImSatz(0, 19), QStringLiteral("Kleine Bank"));
    // A bank name already there is kept.
    teile(*m).Feld(18)->setFocus();
    m->FeldTextSetzen(18, QStringLiteral("37050198"));
    teile(*m).Feld(19)->setFocus();
    EXPECT_EQ(m->FeldText(19), QStringLiteral("Kleine Bank"));
}

TEST_F(FeldEingabe, LeavingTheSurnameAsksAboutEveryOtherCardWithTheName)
{
    IniSchreiben(QString(), QString(), QStringLiteral("AutoSucheDoppeltenNamen"), QStringLiteral("1"));
    const QString erste = satz({{0, "R"}, {1, "HUBER"}, {2, "eva"}, {3, "Weg 1"}});
    const QString zweite = satz({{0, "R"}, {1, "Meier"}, {9, "Huber"}, {10, "Eva"}, {11, "x"}});
    const QString teil = satz({{1, "Huberta"}, {2, "Eva"}});
    laden({erste, satz({{1, "Huber"}, {2, "Eva"}}), teil, zweite}, 1);
    aktiv();
    teile(*m).Feld(1)->setFocus();
    doppelt.antworten = {1, 1};
    teile(*m).Feld(2)->setFocus();
    ASSERT_EQ(doppelt.texte.size(), 2);
    EXPECT_EQ(doppelt.texte[0], QStringLiteral("\r\nR\r\nHUBER\r\neva\r\nWeg 1\r\n"));
    EXPECT_EQ(doppelt.texte[1], QStringLiteral("\r\nR\r\nMeier\r\nHuber\r\nEva\r\nx\r\n"));
    EXPECT_EQ(toene.arten, (std::vector<int>{plat::mbFrage, plat::mbFrage}));
    EXPECT_EQ(m->ListIndex(), 1);

    // "&Ja": the current card is emptied (dated today), the other one shown.
    teile(*m).Feld(1)->setFocus();
    doppelt.antworten = {0};
    teile(*m).Feld(2)->setFocus();
    EXPECT_EQ(doppelt.texte.size(), 3);
    EXPECT_EQ(m->ListIndex(), 0);
    EXPECT_EQ(m->FeldText(1), QStringLiteral("HUBER"));
    EXPECT_EQ(m->Buch().UndoZeile(), erste);
    AdressFelder leer;
    leer[16] = heute();
    EXPECT_EQ(m->Buch().Adressen()->zeile(1), SatzBilden(leer));
    EXPECT_EQ(m->ListCount(), 4);

    // An empty surname is not looked for; nor is anything with the switch off.
    m->ListIndexSetzen(1);
    teile(*m).Feld(1)->setFocus();
    teile(*m).Feld(2)->setFocus();
    m->ListIndexSetzen(2);
    IniSchreiben(QString(), QString(), QStringLiteral("AutoSucheDoppeltenNamen"), QStringLiteral("0"));
    m->FeldTextSetzen(1, QStringLiteral("Huber"));
    teile(*m).Feld(1)->setFocus();
    teile(*m).Feld(2)->setFocus();
    EXPECT_EQ(doppelt.texte.size(), 3);
}

TEST_F(FeldEingabe, NumbersTooLargeToHoldInTheCardNumberAndThePostCode)
{
    OrtAusPlzAn = true;
    laden({satz({{1, "Huber"}})});
    aktiv();
    for (const QString& wert : testing_rz::grosseZahlen()) {
        SCOPED_TRACE(wert.left(12).toStdString());
        for (int feld : {IndexFeld, 4}) {
            teile(*m).FeldZeile(feld)->setFocus();
            teile(*m).FeldZeile(feld)->selectAll();
            QTest::keyClicks(teile(*m).FeldZeile(feld), wert);
            // Leaving the post code looks it up; nothing is found.
            teile(*m).Feld(5)->setFocus();
            EXPECT_EQ(feldImSatz(0, feld), m->FeldText(feld));
        }
        EXPECT_EQ(feldImSatz(0, 1), QStringLiteral("Huber"));
        // A card number that is no whole number the panel can show is none.
        EXPECT_EQ(panel("Index"), QStringLiteral(" # ")) << m->FeldText(IndexFeld).size();
    }
    EXPECT_TRUE(skript.gezeigt().empty());
}

TEST_F(FeldEingabe, TextTheAddressFileCannotHoldIsNamedOnceAndStoredAsTheFileHoldsIt)
{
    laden({satz({{1, "Nowak"}})});
    aktiv();
    QLineEdit* ort = teile(*m).FeldZeile(5);
    ort->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("Łódź"));
    skript.meldung(plat::vbOK);
    QTest::keyClick(ort, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].text,
              QStringLiteral("Diese Zeichen kann die Adressdatei nicht speichern: »Ł« (U+0141), »ź« (U+017A).\r\r"
                             "Sie werden als »?« gespeichert."));
    EXPECT_EQ(skript.gezeigt()[0].stil, plat::vbOKOnly + plat::vbExclamation);
    // What the list holds is what the file will hold, and the field shows it.
    EXPECT_EQ(feldImSatz(0, 5), QStringLiteral("?ód?"));
    EXPECT_EQ(ort->text(), QStringLiteral("?ód?"));

    // Told once: the next keys store without a word.
    QTest::keyClicks(ort, QStringLiteral("x"));
    EXPECT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(feldImSatz(0, 5), QStringLiteral("?ód?x"));

    // The remarks, with several characters and a line break.
    QGuiApplication::clipboard()->setText(QStringLiteral("Zeile → 1\nZeile ✓ 2 →"));
    skript.meldung(plat::vbOK);
    teile(*m).FeldBemerkung()->setFocus();
    QTest::keyClick(teile(*m).FeldBemerkung(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_TRUE(skript.gezeigt()[1].text.contains(QStringLiteral("»→« (U+2192), »✓« (U+2713).")))
        << skript.gezeigt()[1].text.toStdString();
    EXPECT_EQ(feldImSatz(0, 11), QStringLiteral("Zeile ? 1°°Zeile ? 2 ?"));
}

// A character beyond 16 bits ("𝄞", two units in a QString) counts as one:
// at the last place it is taken whole and stored as the file holds it (a
// "?", named); where it does not fit it is left out whole and told, and the
// file gets no "?" for it. The surname takes 50.
TEST_F(FeldEingabe, ACharacterBeyondSixteenBitsIsTakenWholeOrLeftOutWhole)
{
    const QString schluessel = QStringLiteral("\U0001D11E");
    enum class Weg { Getippt, Eingefuegt };
    struct Fall {
        const char* name;
        Weg weg;
        int frei;         // places left in the surname
        QString eingabe;
        QString gespeichert; // what the card's surname gains
    } const faelle[] = {
        {"typed at the last place", Weg::Getippt, 1, schluessel, QStringLiteral("?")},
        {"pasted at the last place", Weg::Eingefuegt, 1, schluessel, QStringLiteral("?")},
        {"typed into a full field", Weg::Getippt, 0, schluessel, QString()},
        {"pasted after a letter at the last place", Weg::Eingefuegt, 1, QStringLiteral("x") + schluessel,
         QStringLiteral("x")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString name = QString(50 - f.frei, QLatin1Char('n'));
        laden({satz({{1, name.toUtf8().constData()}})});
        aktiv();
        skript.leeren();
        toene.arten.clear();
        QLineEdit* nachname = teile(*m).FeldZeile(1);
        nachname->setFocus();
        QTest::keyClick(nachname, Qt::Key_End);
        const bool genommen = f.gespeichert.endsWith(u'?');
        if (genommen)
            skript.meldung(plat::vbOK);
        if (f.weg == Weg::Getippt) {
            // One key, one character, as a keyboard gives it.
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, f.eingabe);
            QApplication::sendEvent(nachname, &druck);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, f.eingabe);
            QApplication::sendEvent(nachname, &los);
        } else {
            QGuiApplication::clipboard()->setText(f.eingabe);
            QTest::keyClick(nachname, Qt::Key_V, Qt::ControlModifier);
        }
        // Never half of it: no lone surrogate in the field, none stored.
        for (const QChar c : nachname->text())
            EXPECT_FALSE(c.isSurrogate()) << nachname->text().toStdString();
        EXPECT_EQ(feldImSatz(0, 1), name + f.gespeichert);
        if (genommen) {
            ASSERT_EQ(skript.gezeigt().size(), 1u);
            EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("»") + schluessel
                                                          + QStringLiteral("« (U+1D11E)")))
                << skript.gezeigt()[0].text.toStdString();
            EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));
        } else {
            EXPECT_TRUE(skript.gezeigt().empty());
            EXPECT_EQ(panel("Status"), QStringLiteral("1 Zeichen wurde nicht übernommen. Das Feld »Nachname« "
                                                      "nimmt höchstens 50 Zeichen auf."));
            EXPECT_EQ(toene.arten, std::vector<int>{plat::mbAusruf});
        }
        // The saved file holds the card as the list does.
        Z::FehlerMelder melder{QString()};
        const QString datei = prog(QStringLiteral("zeichen.dat"));
        ASSERT_TRUE(m->Buch().speichern(datei, melder));
        const QByteArray inhalt = lesen(datei);
        EXPECT_TRUE(inhalt.contains("\t" + plat::toAnsi(name + f.gespeichert) + "\t")) << inhalt.constData();
        EXPECT_EQ(inhalt.count('?'), genommen ? 1 : 0) << inhalt.constData();
    }
}
