// The main window's address file: loading, saving, the list position and the
// commands of the "&Datei" menu, on real files in the test's program folder.
#include "addressbook/adressbuch.h"
#include "addressbook/dateidialog_antworten.h"
#include "support/grenzen.h"
#include "addressbook/adressdatei.h"
#include "addressbook/dateikanal.h"
#include "common/ini.h"
#include "support/zahlfaelle.h"
#include "fenster_fixture.h"
#include "support/zu_trennern.h"
#include "platform/dateien/dateien.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <deque>

namespace {


class DateiFenster : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
        setDateiDialog(&dialog);
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialog.antworten.empty()) << "file dialog answers left";
        setDateiDialog(nullptr);
        FensterTest::TearDown();
    }
    void oeffnen(const QString& name)
    {
        m->Buch().AdressDateiPfadSetzen(prog(name));
        m->DateiLaden();
    }
    QString position(const char* datei) const
    {
        return IniLesen(QString(), QString(), QStringLiteral("User_Anna_%1_Pos").arg(QLatin1String(datei)),
                        QStringLiteral("?"));
    }
    static QByteArray karten(int von, int bis, const char* kopf = "..Kunden\r\n")
    {
        QByteArray d(kopf);
        for (int i = von; i <= bis; ++i)
            d += "K\tKarte " + QByteArray::number(i) + "\r\n";
        return d;
    }

    DateiDialogAntworten dialog;
};

TEST_F(DateiFenster, LadenUndSpeichernBehaltenJedesByte)
{
    // Windows-1252 umlauts, "°°" in the remarks, € in the 0x80 range.
    const QByteArray datei = "..Kunden \xc4rzte\r\n"
                             "R\tM\xfcller\tJ\xfcrgen\t\t\t\t\t\t\t\t\t"
                             "Zeile 1\xb0\xb0Zeile 2 \x80\t\t\t\t\t\t\t\t\t\t\t\t\r\n"
                             " \tWei\xdf\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n";
    schreiben(prog("Kunden.Dat"), datei);
    oeffnen(QStringLiteral("Kunden.Dat"));
    EXPECT_EQ(m->Buch().DateiBeschreibung(), QStringLiteral("Kunden Ärzte"));
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Kunden Ärzte"));
    EXPECT_EQ(m->ListCount(), 2);
    EXPECT_EQ(m->ListIndex(), 0);
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Müller"));
    EXPECT_EQ(m->FeldText(11), QStringLiteral("Zeile 1\r\nZeile 2 €"));
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));

    // Marked unsaved without a change: the file comes back as it was.
    m->Buch().alsUngesichertMarkieren();
    m->PulSichern->trigger();
    EXPECT_EQ(lesen(prog("Kunden.Dat")), datei);
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    EXPECT_FALSE(QFileInfo::exists(prog("Kunden.BAK")));
    EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));
}

TEST_F(DateiFenster, EineUtf8DateiWirdBeimLadenUmgewandeltUndGemeldet)
{
    const QString umgewandelt = QStringLiteral("« ist im Zeichensatz UTF-8 geschrieben. Ruradizo hat sie beim Einlesen "
                                               "in den Zeichensatz seiner Adressdateien (Windows-1252) umgewandelt; "
                                               "beim nächsten Speichern wird sie so geschrieben.");
    struct Fall {
        const char* was;
        QByteArray datei;
        QString beschreibung;
        QStringList karten;
        QString fremd;            // the second part of the message, "" when all could be held
        QByteArray gespeichert;   // what the save writes
    } const faelle[] = {
        {"byte order mark, CR LF, umlauts, line break in a field, euro, characters Windows-1252 lacks",
         "\xEF\xBB\xBF..Kunden \xC3\x84rzte\r\n"
         "R\tM\xC3\xBCller\tJ\xC3\xBCrgen\tZeile 1\xC2\xB0\xC2\xB0Zeile 2 \xE2\x82\xAC\t\r\n"
         "R;\xC5\x81\xC3\xB3""d\xC5\xBA;Stra\xC3\x9F""e\r\n",
         QStringLiteral("Kunden Ärzte"),
         {QStringLiteral("R\tMüller\tJürgen\tZeile 1°°Zeile 2 €\t"), QStringLiteral("R\t?ód?\tStraße")},
         QStringLiteral("Diese Zeichen kann die Adressdatei nicht speichern: »Ł« (U+0141), »ź« (U+017A).\r\r"
                        "Sie werden als »?« gespeichert."),
         "..Kunden \xC4rzte\r\n"
         "R\tM\xFCller\tJ\xFCrgen\tZeile 1\xB0\xB0Zeile 2 \x80\t\r\n"
         "R\t?\xF3""d?\tStra\xDF""e\r\n"},
        {"no byte order mark, LF line ends, umlauts only",
         "..Stra\xC3\x9F""en\n\tG\xC3\xB6tz\n\nR\t\xC3\x84""bt\xC3\xA9\n",
         QStringLiteral("Straßen"),
         {QStringLiteral(" \tGötz"), QStringLiteral("R\tÄbté")},
         QString(),
         "..Stra\xDF""en\r\n \tG\xF6tz\r\nR\t\xC4""bt\xE9\r\n"},
        {"byte order mark before a card: no description line, and the mark is no part of the card",
         "\xEF\xBB\xBFR\tMaier\r\n",
         QStringLiteral("Ruradizo"),
         {QStringLiteral("R\tMaier")},
         QString(),
         "..Ruradizo\r\nR\tMaier\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        skript.leeren();
        schreiben(prog("Fremd.Dat"), f.datei);
        // Without the byte order mark only when the user agrees.
        const bool fragen = !f.datei.startsWith("\xEF\xBB\xBF");
        if (fragen)
            skript.meldung(plat::vbYes);
        skript.meldung(plat::vbOK);
        oeffnen(QStringLiteral("Fremd.Dat"));
        EXPECT_EQ(m->Buch().DateiBeschreibung(), f.beschreibung);
        EXPECT_EQ(m->windowTitle(), f.beschreibung);
        EXPECT_EQ(m->Buch().Adressen()->zeilen(), f.karten);
        const QString text = QStringLiteral("Die Adressdatei »") + prog("Fremd.Dat") + umgewandelt
                             + (f.fremd.isEmpty() ? QString() : QStringLiteral("\r\r") + f.fremd);
        ASSERT_EQ(skript.meldungen().size(), fragen ? 2 : 1);
        EXPECT_EQ(skript.meldungen().last(), text);
        EXPECT_EQ(skript.gezeigt().back().titel, QStringLiteral("Ruradizo"));
        EXPECT_EQ(skript.gezeigt().back().stil, plat::vbOKOnly + plat::vbExclamation);
        // The list differs from the file: the first save writes what an
        // address file holds, byte for byte.
        EXPECT_EQ(m->Buch().Ungesichert(), 1);
        EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));
        m->PulSichern->trigger();
        EXPECT_EQ(lesen(prog("Fremd.Dat")), f.gespeichert);
        EXPECT_FALSE(QFileInfo::exists(prog("Fremd.BAK")));
        // Read again, the file is one of our own: no message, same cards.
        skript.leeren();
        oeffnen(QStringLiteral("Fremd.Dat"));
        EXPECT_EQ(m->Buch().Adressen()->zeilen(), f.karten);
        EXPECT_EQ(m->Buch().DateiBeschreibung(), f.beschreibung);
        EXPECT_EQ(m->Buch().Ungesichert(), 0);
    }

    // Cards added from such a file come converted; the open file is named
    // nowhere, and the added file is not written.
    schreiben(prog("Kunden.Dat"), karten(1, 1));
    const QByteArray fremd = "\xEF\xBB\xBF..Fremd\r\nR\tG\xC3\xB6tz\r\n";
    schreiben(prog("Fremd.Dat"), fremd);
    oeffnen(QStringLiteral("Kunden.Dat"));
    skript.leeren();
    skript.meldung(plat::vbOK);
    dialog.antworten = {prog("Fremd.Dat")};
    m->mnuDateiHinzufügen->trigger();
    EXPECT_EQ(m->Buch().Adressen()->zeilen(), QStringList({QStringLiteral("K\tKarte 1"), QStringLiteral("R\tGötz")}));
    EXPECT_EQ(skript.meldungen(),
              QStringList{QStringLiteral("Die Adressdatei »") + prog("Fremd.Dat")
                          + QStringLiteral("« ist im Zeichensatz UTF-8 geschrieben. Ruradizo hat sie beim Einlesen in "
                                           "den Zeichensatz seiner Adressdateien (Windows-1252) umgewandelt.")});
    EXPECT_EQ(lesen(prog("Fremd.Dat")), fremd);
    EXPECT_EQ(m->Buch().DateiBeschreibung(), QStringLiteral("Kunden"));
}

// A file of our own whose only high bytes happen to form UTF-8 (a card with
// a pasted "CafÃ© MÃ¼ller", written as those bytes) is never converted
// unasked: the user sees a line as it reads now and as it would read
// converted; "Nein", the default, keeps every card and byte.
TEST_F(DateiFenster, EineEigeneDateiDieWieUtf8AussiehtWirdNurAufNachfrageUmgewandelt)
{
    schreiben(prog("Kunden.Dat"), "..Kunden\r\nR\tAlt\t\r\n");
    oeffnen(QStringLiteral("Kunden.Dat"));
    m->FeldTextSetzen(1, QStringLiteral("CafÃ© MÃ¼ller"));
    m->AdresseUebernehmen(1);
    m->PulSichern->trigger();
    const QByteArray datei = lesen(prog("Kunden.Dat"));
    ASSERT_TRUE(datei.contains("\tCaf\xC3\xA9 M\xC3\xBCller\t"));
    const QStringList eigen = m->Buch().Adressen()->zeilen();
    const QString frage =
        QStringLiteral("Die Datei »") + prog("Kunden.Dat")
        + QStringLiteral("« könnte im Zeichensatz UTF-8 geschrieben sein, von einem anderen Programm. Ruradizo selbst "
                         "schreibt seine Adressdateien in Windows-1252; auch dann kann eine Datei so aussehen, etwa "
                         "wenn ein Text wie »CafÃ©« eingefügt wurde.\r\rSo lautet eine Zeile jetzt:\rR CafÃ© MÃ¼ller"
                         "\r\rIn UTF-8 gelesen lautete sie:\rR Café Müller\r\rSoll Ruradizo die Datei als UTF-8 lesen "
                         "und umwandeln? Mit »Nein« bleibt sie, wie sie ist.");
    struct Fall {
        const char* was;
        int antwort;
        QStringList karten;
        int ungesichert;
    } const faelle[] = {
        {"no: the file stays ours", plat::vbNo, eigen, 0},
        {"yes: read as UTF-8", plat::vbYes, {QStringLiteral("R\tCafé Müller\t") + QString(22, QLatin1Char('\t'))}, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        schreiben(prog("Kunden.Dat"), datei);
        skript.leeren();
        toene.arten.clear();
        skript.meldung(f.antwort);
        if (f.antwort == plat::vbYes)
            skript.meldung(plat::vbOK);
        oeffnen(QStringLiteral("Kunden.Dat"));
        ASSERT_TRUE(skript.alleVerbraucht());
        EXPECT_EQ(skript.meldungen().value(0), frage);
        EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizo: Zeichensatz"));
        EXPECT_EQ(skript.gezeigt()[0].stil, plat::vbYesNo + plat::vbQuestion + plat::vbDefaultButton2);
        EXPECT_EQ(toene.arten, std::vector<int>{plat::mbFrage});
        EXPECT_EQ(m->Buch().Adressen()->zeilen(), f.karten);
        EXPECT_EQ(m->Buch().Ungesichert(), f.ungesichert);
        m->Buch().alsUngesichertMarkieren();
        m->PulSichern->trigger();
        if (f.antwort == plat::vbNo)
            EXPECT_EQ(lesen(prog("Kunden.Dat")), datei);
        else
            EXPECT_EQ(lesen(prog("Kunden.Dat")), "..Kunden\r\nR\tCaf\xE9 M\xFCller\t" + QByteArray(22, '\t') + "\r\n");
    }

    // Added to another file: asked the same way, "Nein" adds the card as written.
    schreiben(prog("Kunden.Dat"), datei);
    schreiben(prog("Andere.Dat"), "..Andere\r\nA\tErste\t\r\n");
    oeffnen(QStringLiteral("Andere.Dat"));
    skript.leeren();
    skript.meldung(plat::vbNo);
    dialog.antworten = {prog("Kunden.Dat")};
    m->mnuDateiHinzufügen->trigger();
    ASSERT_TRUE(skript.alleVerbraucht());
    EXPECT_EQ(skript.meldungen(), QStringList{frage});
    EXPECT_EQ(m->Buch().Adressen()->zeilen(), QStringList{QStringLiteral("A\tErste\t")} + eigen);
}

TEST_F(DateiFenster, SemikolonLeereZeilenUndKeineBeschreibung)
{
    schreiben(prog("alt.dat"), "R;Meier;Hans\r\n\r\n;Ohne Rubrik\r\n");
    oeffnen(QStringLiteral("ALT.DAT"));
    EXPECT_EQ(m->Buch().DateiBeschreibung(), QStringLiteral("Ruradizo"));
    ASSERT_EQ(m->ListCount(), 2);
    EXPECT_EQ(m->Buch().Adressen()->zeile(0), QStringLiteral("R\tMeier\tHans"));
    EXPECT_EQ(m->Buch().Adressen()->zeile(1), QStringLiteral(" \tOhne Rubrik"));
    m->Buch().alsUngesichertMarkieren();
    m->DateiSpeichern();
    // Written under the name the file has, with the description line in front.
    EXPECT_EQ(lesen(prog("alt.dat")), QByteArray("..Ruradizo\r\nR\tMeier\tHans\r\n \tOhne Rubrik\r\n"));
    EXPECT_FALSE(QFileInfo::exists(prog("ALT.DAT")));
}

TEST_F(DateiFenster, FehlendeUndLeereDatei)
{
    oeffnen(QStringLiteral("neu.Dat"));
    EXPECT_EQ(lesen(prog("neu.Dat")), QByteArray(23, '\t') + "\r\n");
    ASSERT_EQ(m->ListCount(), 1);
    EXPECT_EQ(m->Buch().Adressen()->zeile(0), QStringLiteral(" ") + QString(23, QLatin1Char('\t')));
    EXPECT_EQ(m->Buch().DateiBeschreibung(), QStringLiteral("Ruradizo"));

    // An empty file: no card, no selection, empty editors.
    m->FeldTextSetzen(1, QStringLiteral("Rest"));
    schreiben(prog("leer.Dat"), QByteArray());
    oeffnen(QStringLiteral("leer.Dat"));
    EXPECT_EQ(m->ListCount(), 0);
    EXPECT_EQ(m->ListIndex(), -1);
    EXPECT_EQ(m->FeldText(1), QString());
}

TEST_F(DateiFenster, Kapazitaet)
{
    schreiben(prog("voll.Dat"), karten(1, 32000));
    oeffnen(QStringLiteral("voll.Dat"));
    EXPECT_EQ(m->ListCount(), 32000);
    EXPECT_TRUE(skript.gezeigt().empty());

    skript.meldung(plat::vbOK);
    schreiben(prog("zuviel.Dat"), karten(1, 32001));
    oeffnen(QStringLiteral("zuviel.Dat"));
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_TRUE(skript.gezeigt()[0].text.startsWith(
        QStringLiteral("Eine Adressdatei ist auf maximal 32000 Ruradizo beschränkt."
                       "\r\rDie letzten Ruradizo sind nicht eingelesen worden!\r\rDiese 1 Ruradizo bleiben")))
        << skript.gezeigt()[0].text.toStdString();
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizo meldet Speicherproblem"));
    EXPECT_EQ(skript.gezeigt()[0].stil, 48);
    EXPECT_EQ(toene.arten, std::vector<int>{16});
    EXPECT_EQ(m->ListCount(), 32000);
    EXPECT_EQ(m->Buch().Adressen()->zeile(31999), QStringLiteral("K\tKarte 32000"));
}

// Every line of the file, without its line end.
static QSet<QByteArray> dateiZeilen(const QByteArray& datei)
{
    QSet<QByteArray> zeilen;
    for (QByteArray z : datei.split('\n')) {
        if (z.endsWith('\r'))
            z.chop(1);
        zeilen.insert(z);
    }
    return zeilen;
}

TEST_F(DateiFenster, KartenUeberDerKapazitaetBleibenBeimSpeichernInDerDatei)
{
    // Beyond the capacity the cards are as the old system may have left
    // them: ";" as separator, a byte of no character, an empty line, a lone
    // LF, and no line end after the last one.
    QByteArray datei = karten(1, 32000);
    QList<QByteArray> rest;
    for (int i = 32001; i <= 32010; ++i) {
        rest << "R;Rest " + QByteArray::number(i) + ";\x81\xe4";
        datei += rest.last() + (i == 32003 ? "\r\n\r\n" : i == 32005 ? "\n" : i == 32010 ? "" : "\r\n");
    }
    const QByteArray restBytes = datei.mid(datei.indexOf("R;Rest 32001"));
    schreiben(prog("gross.Dat"), datei);
    skript.meldung(plat::vbOK);
    oeffnen(QStringLiteral("gross.Dat"));
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_EQ(skript.meldungen()[0],
              QStringLiteral("Eine Adressdatei ist auf maximal 32000 Ruradizo beschränkt.\r\r"
                             "Die letzten Ruradizo sind nicht eingelesen worden!\r\r"
                             "Diese 10 Ruradizo bleiben beim Speichern unverändert am Ende der Datei erhalten. "
                             "Sie erscheinen nicht in der Liste: Suchen, Sortieren und Indizes erfassen sie nicht. "
                             "Wenn Sie Ruradizo aus der Liste löschen und speichern, werden beim nächsten Öffnen "
                             "entsprechend viele von ihnen eingelesen."));
    ASSERT_EQ(m->ListCount(), 32000);

    // The first save, with a card changed: the cards beyond the list follow
    // the list's byte for byte, and no backup is left to hold them.
    m->ListIndexSetzen(4);
    m->FeldTextSetzen(2, QStringLiteral("Geändert"));
    m->AdresseUebernehmen(1);
    m->DateiSpeichern();
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    EXPECT_FALSE(QFileInfo::exists(prog("gross.BAK")));
    QByteArray gespeichert = lesen(prog("gross.Dat"));
    EXPECT_TRUE(gespeichert.endsWith("K\tKarte 32000\r\n" + restBytes));
    QSet<QByteArray> zeilen = dateiZeilen(gespeichert);
    for (int i = 1; i <= 32000; ++i)
        if (i != 5)
            ASSERT_TRUE(zeilen.contains("K\tKarte " + QByteArray::number(i))) << i;
    for (const QByteArray& r : rest)
        ASSERT_TRUE(zeilen.contains(r)) << r.constData();

    // The second save, after a card was deleted: the same.
    skript.meldung(plat::vbYes);
    m->ListIndexSetzen(0);
    m->PulAusschneiden_Click();
    ASSERT_EQ(m->ListCount(), 31999);
    m->DateiSpeichern();
    EXPECT_FALSE(QFileInfo::exists(prog("gross.BAK")));
    gespeichert = lesen(prog("gross.Dat"));
    EXPECT_TRUE(gespeichert.endsWith("K\tKarte 32000\r\n" + restBytes));
    zeilen = dateiZeilen(gespeichert);
    for (int i = 2; i <= 32000; ++i)
        if (i != 5)
            ASSERT_TRUE(zeilen.contains("K\tKarte " + QByteArray::number(i))) << i;
    for (const QByteArray& r : rest)
        ASSERT_TRUE(zeilen.contains(r)) << r.constData();
    EXPECT_EQ(gespeichert.count("K\tKarte 5\tGe\xe4ndert\t"), 1);

    // Opened again, the place the deleted card left takes the first of them.
    skript.meldung(plat::vbOK);
    oeffnen(QStringLiteral("gross.Dat"));
    ASSERT_EQ(skript.meldungen().size(), 3);
    EXPECT_TRUE(skript.meldungen()[2].contains(QStringLiteral("Diese 9 Ruradizo bleiben")));
    ASSERT_EQ(m->ListCount(), 32000);
    EXPECT_EQ(m->Buch().Adressen()->zeile(31999), QStringLiteral("R\tRest 32001\t\u0081ä"));
    m->Buch().alsUngesichertMarkieren();
    m->DateiSpeichern();
    EXPECT_TRUE(lesen(prog("gross.Dat"))
                    .endsWith("K\tKarte 32000\r\nR\tRest 32001\t\x81\xe4\r\n"
                              + restBytes.mid(restBytes.indexOf("R;Rest 32002"))));
}

TEST_F(DateiFenster, ListenpositionJeBenutzer)
{
    schreiben(prog("Kunden.Dat"), karten(1, 3));
    struct Fall {
        const char* gespeichert;
        int auswahl;
    };
    const Fall faelle[] = {{" 1", 1}, {" 5", 2}, {"-4", 0}, {"abc", 0}, {" 2.7", 2}, {"1e12", 2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        IniSchreiben(QString(), QString(), QStringLiteral("User_Anna_Kunden_Pos"), QString::fromLatin1(f.gespeichert));
        oeffnen(QStringLiteral("Kunden.Dat"));
        EXPECT_EQ(m->ListIndex(), f.auswahl);
    }
    // -1 when nothing is selected.
    m->ListIndexSetzen(1);
    m->PositionSichern();
    EXPECT_EQ(position("Kunden"), QStringLiteral("1"));
    m->ListIndexSetzen(-1);
    m->PositionSichern();
    EXPECT_EQ(position("Kunden"), QStringLiteral("-1"));

    // Each user has a position of his own.
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Bert"));
    IniSchreiben(QString(), QString(), QStringLiteral("User_Bert_Kunden_Pos"), QStringLiteral("2"));
    oeffnen(QStringLiteral("Kunden.Dat"));
    EXPECT_EQ(m->ListIndex(), 2);
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));

    // Read-only: nothing written, neither the file nor the position.
    NurLesen = 1;
    oeffnen(QStringLiteral("Kunden.Dat"));
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Kunden - nur Leserechte"));
    m->ListIndexSetzen(2);
    m->Buch().alsUngesichertMarkieren();
    m->DateiSpeichern();
    EXPECT_EQ(position("Kunden"), QStringLiteral("-1"));
    EXPECT_EQ(lesen(prog("Kunden.Dat")), karten(1, 3));
    NurLesen = 0;
}

TEST_F(DateiFenster, SpeichernOhneAenderungSchreibtNichts)
{
    schreiben(prog("Kunden.Dat"), "K\tohne Beschreibung\r\n");
    oeffnen(QStringLiteral("Kunden.Dat"));
    m->ListIndexSetzen(0);
    m->PulSichern->trigger();
    EXPECT_EQ(lesen(prog("Kunden.Dat")), QByteArray("K\tohne Beschreibung\r\n"));
    EXPECT_EQ(position("Kunden"), QStringLiteral("0"));
    EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));
}

TEST_F(DateiFenster, FehlgeschlagenesSpeichernBleibtUngesichert)
{
    schreiben(prog("Kunden.Dat"), karten(1, 3));
    oeffnen(QStringLiteral("Kunden.Dat"));
    m->FeldTextSetzen(1, QStringLiteral("Geändert"));
    m->AdresseUebernehmen(0);
    ASSERT_EQ(m->Buch().Ungesichert(), 1);

    plat::setSchreibStoerung(plat::SchreibStoerung::Umbenennen, QStringLiteral("Kunden.Dat"));
    skript.meldung(plat::vbAbort);
    m->DateiSpeichern();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].startsWith(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten.")))
        << skript.meldungen()[0].toStdString();
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));
    EXPECT_EQ(lesen(prog("Kunden.Dat")), karten(1, 3));
    EXPECT_EQ(lesen(prog("Kunden.BAK")), karten(1, 3));

    // Ignore instead: still unsaved, and the next save writes it.
    plat::setSchreibStoerung(plat::SchreibStoerung::Schreiben, QStringLiteral("Kunden.Dat"), 5);
    skript.meldung(plat::vbIgnore);
    m->DateiSpeichern();
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    EXPECT_EQ(lesen(prog("Kunden.Dat")), karten(1, 3));
    m->DateiSpeichern();
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    EXPECT_TRUE(lesen(prog("Kunden.Dat")).contains("Ge\xe4ndert"));
    EXPECT_FALSE(QFileInfo::exists(prog("Kunden.BAK")));
}

TEST_F(DateiFenster, OeffnenFragtNachUngesichertenAenderungen)
{
    schreiben(prog("Kunden.Dat"), karten(1, 3));
    schreiben(prog("Andere.Dat"), karten(7, 8, "..Andere\r\n"));
    oeffnen(QStringLiteral("Kunden.Dat"));
    m->FeldTextSetzen(1, QStringLiteral("Neu"));
    m->AdresseUebernehmen(0);

    // No, then cancel: the changes stay.
    skript.meldung(plat::vbNo);
    dialog.antworten = {QString()};
    m->PulÖffnen->trigger();
    EXPECT_EQ(skript.meldungen(), QStringList{QStringLiteral("Wollen Sie die Änderungen in »")
                                              + prog("Kunden.Dat").toLower() + QStringLiteral("« speichern?")});
    EXPECT_EQ(skript.gezeigt()[0].stil, 36);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizo"));
    ASSERT_EQ(dialog.aufrufe.size(), 1u);
    EXPECT_TRUE(dialog.aufrufe[0].Laden);
    EXPECT_EQ(dialog.aufrufe[0].Bezeichnung, QStringLiteral("Kunden.Dat"));
    EXPECT_EQ(dialog.aufrufe[0].Kürzel, QStringLiteral("Dat"));
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    EXPECT_EQ(m->FeldText(1), QStringLiteral("Neu"));

    // No, then a file: the changes are dropped.
    skript.leeren();
    skript.meldung(plat::vbNo);
    dialog.antworten = {prog("andere.dat")};
    m->PulÖffnen->trigger();
    EXPECT_EQ(m->Buch().AdressDateiPfad(), prog("Andere.Dat"));
    EXPECT_EQ(m->Buch().DateiBeschreibung(), QStringLiteral("Andere"));
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    EXPECT_EQ(lesen(prog("Kunden.Dat")), karten(1, 3));

    // Yes: saved first.
    m->FeldTextSetzen(1, QStringLiteral("Gespeichert"));
    m->AdresseUebernehmen(0);
    skript.meldung(plat::vbYes);
    dialog.antworten = {prog("Kunden.Dat")};
    m->PulÖffnen->trigger();
    EXPECT_TRUE(lesen(prog("Andere.Dat")).contains("Gespeichert"));
    EXPECT_EQ(m->Buch().DateiBeschreibung(), QStringLiteral("Kunden"));
}

TEST_F(DateiFenster, AnlegenHaengtEineLeereKarteAn)
{
    schreiben(prog("Kunden.Dat"), karten(1, 2));
    schreiben(prog("Ohne.Dat"), "..Ohne Zeilenende\r\nK\tletzte");
    oeffnen(QStringLiteral("Kunden.Dat"));

    dialog.antworten = {QString()};
    m->PulAnlegen->trigger();           // cancelled: nothing
    EXPECT_TRUE(dialog.aufrufe[0].Speichern);
    EXPECT_EQ(dialog.aufrufe[0].Bezeichnung, QString());
    EXPECT_EQ(m->Buch().AdressDateiPfad(), prog("Kunden.Dat"));

    dialog.antworten = {prog("Neu.Dat")};
    m->PulAnlegen->trigger();
    EXPECT_EQ(m->Buch().AdressDateiPfad(), prog("Neu.Dat"));
    EXPECT_EQ(lesen(prog("Neu.Dat")), QByteArray(23, '\t') + "\r\n");
    EXPECT_EQ(m->ListCount(), 1);

    // An existing file keeps its cards and gets the empty card at its end,
    // on a line of its own.
    dialog.antworten = {prog("Ohne.Dat")};
    m->PulAnlegen->trigger();
    EXPECT_EQ(lesen(prog("Ohne.Dat")), QByteArray("..Ohne Zeilenende\r\nK\tletzte\r\n") + QByteArray(23, '\t') + "\r\n");
    ASSERT_EQ(m->ListCount(), 2);
    EXPECT_EQ(m->Buch().Adressen()->zeile(0), QStringLiteral("K\tletzte"));
}

TEST_F(DateiFenster, AnlegenOnADiskThatRefusesTheFileKeepsItAndTheOpenFile)
{
    schreiben(prog("Kunden.Dat"), karten(1, 2));
    // An existing file larger than the disk still takes: the empty card is
    // not added, the file stays whole, and the open file stays open.
    const QByteArray gross = karten(1, 600);
    schreiben(prog("Gross.Dat"), gross);
    oeffnen(QStringLiteral("Kunden.Dat"));
    dialog.antworten = {prog("Gross.Dat")};
    skript.meldung(plat::vbAbort);
    {
        testing_rz::DateiGroessenGrenze grenze(rlim_t(gross.size() - 100));
        m->PulAnlegen->trigger();
    }
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("Datenträger voll (61)")));
    EXPECT_EQ(lesen(prog("Gross.Dat")), gross);
    EXPECT_EQ(m->Buch().AdressDateiPfad(), prog("Kunden.Dat"));
    EXPECT_EQ(m->ListCount(), 2);

    // A file that is there but cannot be read gets no card written over it.
    QDir().mkpath(prog("Ordner.Dat"));
    skript.leeren();
    dialog.antworten = {prog("Ordner.Dat")};
    skript.meldung(plat::vbAbort);
    m->PulAnlegen->trigger();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("(75)")));
    EXPECT_TRUE(QFileInfo(prog("Ordner.Dat")).isDir());
    EXPECT_EQ(m->Buch().AdressDateiPfad(), prog("Kunden.Dat"));
}

TEST_F(DateiFenster, Hinzufuegen)
{
    schreiben(prog("Kunden.Dat"), karten(1, 2));
    schreiben(prog("mit.Dat"), karten(3, 4, "..Mit Beschreibung\r\n"));
    schreiben(prog("ohne.Dat"), karten(5, 6, ""));
    schreiben(prog("leer.Dat"), "..Nur Beschreibung\r\n");
    oeffnen(QStringLiteral("Kunden.Dat"));
    m->ListIndexSetzen(1);

    dialog.antworten = {prog("mit.Dat")};
    m->mnuDateiHinzufügen->trigger();
    EXPECT_EQ(m->ListCount(), 4);
    EXPECT_EQ(m->ListIndex(), 2);
    EXPECT_EQ(m->Buch().Adressen()->zeile(2), QStringLiteral("K\tKarte 3"));
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    EXPECT_EQ(m->Buch().DateiBeschreibung(), QStringLiteral("Kunden"));

    // Without a description line the first card is a card.
    dialog.antworten = {prog("ohne.Dat")};
    m->mnuDateiHinzufügen->trigger();
    EXPECT_EQ(m->ListCount(), 6);
    EXPECT_EQ(m->Buch().Adressen()->zeile(4), QStringLiteral("K\tKarte 5"));

    // Nothing to add: the selection stays, the list is unsaved all the same.
    m->Buch().alsGesichertMarkieren();
    dialog.antworten = {prog("leer.Dat")};
    m->mnuDateiHinzufügen->trigger();
    EXPECT_EQ(m->ListCount(), 6);
    EXPECT_EQ(m->ListIndex(), 4);
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
}

TEST_F(DateiFenster, HinzufuegenBisZurKapazitaet)
{
    schreiben(prog("Kunden.Dat"), karten(1, 31999));
    schreiben(prog("drei.Dat"), karten(1, 3, "..Drei\r\n"));
    oeffnen(QStringLiteral("Kunden.Dat"));
    skript.meldung(plat::vbOK);
    dialog.antworten = {prog("drei.Dat")};
    m->mnuDateiHinzufügen->trigger();
    EXPECT_EQ(skript.meldungen(), QStringList{QStringLiteral("Kein Platz mehr in der aktuellen Ruradizoliste.\r\r"
                                                             "Die letzten Ruradizo sind nicht hinzugefügt worden!")});
    EXPECT_EQ(m->ListCount(), 32000);
    EXPECT_EQ(m->ListIndex(), 31999);
}

TEST_F(DateiFenster, Beschreiben)
{
    schreiben(prog("Kunden.Dat"), karten(1, 1));
    oeffnen(QStringLiteral("Kunden.Dat"));
    skript.eingabe(QString());
    m->mnuDateiBeschreiben->trigger();
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("Geben Sie bitte eine Beschreibung für »") + prog("Kunden.Dat")
                                             + QStringLiteral("« ein."));
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Beschreibung"));
    EXPECT_EQ(m->Buch().DateiBeschreibung(), QStringLiteral("Kunden"));
    EXPECT_EQ(m->Buch().Ungesichert(), 0);

    skript.eingabe(QStringLiteral("Stammkunden; 2026"));
    m->mnuDateiBeschreiben->trigger();
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Stammkunden; 2026"));
    EXPECT_EQ(m->Buch().Ungesichert(), 1);
    m->DateiSpeichern();
    EXPECT_TRUE(lesen(prog("Kunden.Dat")).startsWith("..Stammkunden; 2026\r\n"));
    oeffnen(QStringLiteral("Kunden.Dat"));
    EXPECT_EQ(m->Buch().DateiBeschreibung(), QStringLiteral("Stammkunden; 2026"));

    // What the file cannot hold is named, and the caption shows what it holds.
    skript.eingabe(QStringLiteral("Kunden in Kraków und Gdańsk"));
    skript.meldung(plat::vbOK);
    m->mnuDateiBeschreiben->trigger();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_EQ(skript.meldungen()[0],
              QStringLiteral("Diese Zeichen kann die Adressdatei nicht speichern: »ń« (U+0144).\r\r"
                             "Sie werden als »?« gespeichert."));
    EXPECT_EQ(m->Buch().DateiBeschreibung(), QStringLiteral("Kunden in Kraków und Gda?sk"));
    EXPECT_EQ(m->windowTitle(), m->Buch().DateiBeschreibung());
}

// A field longer than any editor's limit (a file written by another
// program): editing another field of the card, through the window, and
// saving keep it whole, byte for byte. The other fields take what their own
// limits allow; typing cannot make the long field any longer; deleting
// works.
TEST_F(DateiFenster, AFieldOf40000CharactersSurvivesEditingTheCard)
{
    const QByteArray zusatz = QByteArray(39999, 'z') + "\xe4";
    const QByteArray vorher = "..Kunden\r\nR\tAlt" + QByteArray(9, '\t') + zusatz + QByteArray(6, '\t')
                              + "01.01.2001" + QByteArray(7, '\t') + "\r\n";
    schreiben(prog("Kunden.Dat"), vorher);
    oeffnen(QStringLiteral("Kunden.Dat"));
    ASSERT_EQ(m->FeldText(10).size(), 40000);
    m->show();
    QApplication::setActiveWindow(m.get());
    QLineEdit* nachname = teile(*m).FeldZeile(1);
    nachname->setFocus();
    // The focus selects the surname: typing replaces it.
    QTest::keyClicks(nachname, QStringLiteral("Neu"));
    EXPECT_EQ(nachname->text(), QStringLiteral("Neu"));
    QLineEdit* feldZusatz = teile(*m).FeldZeile(10);
    feldZusatz->setFocus();
    QTest::keyClick(feldZusatz, Qt::Key_Home);
    QTest::keyClick(feldZusatz, Qt::Key_Delete);
    QTest::keyClicks(feldZusatz, QStringLiteral("y"));
    m->DateiSpeichern();
    EXPECT_EQ(lesen(prog("Kunden.Dat")), "..Kunden\r\nR\tNeu" + QByteArray(9, '\t') + QByteArray(39998, 'z') + "\xe4"
                                             + QByteArray(6, '\t') + "12.12.2026" + QByteArray(8, '\t') + "\r\n");
    oeffnen(QStringLiteral("Kunden.Dat"));
    EXPECT_EQ(m->FeldText(10).size(), 39999);
}

TEST_F(DateiFenster, TabReihenfolgeJeDatei)
{
    schreiben(prog("NoTabs.Ini"), "[kunden.dat]\r\n01=0\r\n05=2\r\n");
    schreiben(prog("Kunden.Dat"), karten(1, 1));
    schreiben(prog("Andere.Dat"), karten(1, 1));
    oeffnen(QStringLiteral("Kunden.Dat"));
    EXPECT_EQ(teile(*m).Feld(1)->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_NE(teile(*m).Feld(2)->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_NE(teile(*m).Feld(5)->focusPolicy() & Qt::TabFocus, 0);
    oeffnen(QStringLiteral("Andere.Dat"));
    EXPECT_NE(teile(*m).Feld(1)->focusPolicy() & Qt::TabFocus, 0);

    // A file name whose first letter has a capital that the settings file
    // cannot hold (Greek Μ, Ƒ) keeps its section all the same.
    schreiben(prog("NoTabs.Ini"), "[\xb5Kunden.dat]\r\n01=0\r\n[\x83oto.dat]\r\n02=0\r\n");
    schreiben(prog(QStringLiteral("µKunden.Dat")), karten(1, 1));
    schreiben(prog(QStringLiteral("ƒoto.Dat")), karten(1, 1));
    oeffnen(QStringLiteral("µKunden.Dat"));
    EXPECT_EQ(teile(*m).Feld(1)->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_NE(teile(*m).Feld(2)->focusPolicy() & Qt::TabFocus, 0);
    oeffnen(QStringLiteral("ƒoto.Dat"));
    EXPECT_NE(teile(*m).Feld(1)->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_EQ(teile(*m).Feld(2)->focusPolicy() & Qt::TabFocus, 0);
}

TEST_F(DateiFenster, NumbersTooLargeToHoldInTheTabOrderAndThePosition)
{
    schreiben(prog("Kunden.Dat"), karten(1, 3));
    for (const QString& wert : testing_rz::grosseZahlen()) {
        SCOPED_TRACE(wert.left(12).toStdString());
        schreiben(prog("NoTabs.Ini"), "[kunden.dat]\r\n01=" + wert.toUtf8() + "\r\n02=1\r\n");
        IniSchreiben(QString(), QString(), QStringLiteral("User_Anna_Kunden_Pos"), wert);
        oeffnen(QStringLiteral("Kunden.Dat"));
        // No number is 0: out of the tab order; 1e308 is a number, not 0.
        EXPECT_EQ((teile(*m).Feld(1)->focusPolicy() & Qt::TabFocus) != 0, wert == QLatin1String("1e308"));
        EXPECT_NE(teile(*m).Feld(2)->focusPolicy() & Qt::TabFocus, 0);
        // A position beyond the end is the last card; no number is the first.
        EXPECT_EQ(m->ListIndex(), wert == QLatin1String("1e308") ? 2 : 0);
    }
    EXPECT_TRUE(skript.gezeigt().empty());
}

// A character that the conversion from UTF-8 turns into a separator (the
// Greek question mark composes to ";"; every such character is found over
// the whole of Unicode) is stored in a card's field as typed text is: the
// line is cut at its own TABs and ";" first, so every other field keeps its
// place and every byte, "erstellt am" included, the save writes 24 fields,
// and the user is told what the character became. With the byte order mark,
// without it after "Ja", and in cards added from such a file.
TEST_F(DateiFenster, ACharacterThatConvertsToASeparatorNeverSplitsTheCard)
{
    ASSERT_FALSE(ZeichenZuTrennern().empty());
    ASSERT_NE(std::find(ZeichenZuTrennern().begin(), ZeichenZuTrennern().end(), U'\u037E'), ZeichenZuTrennern().end());
    const QStringList felder = {
        QStringLiteral("R"), QStringLiteral("Frage%1 Antwort"), QStringLiteral("Anna"), QStringLiteral("Weg 1"),
        QStringLiteral("12345"), QStringLiteral("Köln"), QStringLiteral("D"), QStringLiteral("0221 1"),
        QStringLiteral("0221 2"), QStringLiteral("Anna"), QStringLiteral("%1"), QStringLiteral("%1Bem%1°°zwei %1"),
        QStringLiteral("0171"), QStringLiteral("0172"), QStringLiteral("a@b.de"), QStringLiteral("01.02.2003"),
        QStringLiteral("04.05.2006"), QStringLiteral("123"), QStringLiteral("37050198"), QStringLiteral("Bank"),
        QStringLiteral("07.08.1990"), QStringLiteral("Frau"), QStringLiteral("www.x.de"), QStringLiteral("42"),
    };
    QString utf8;          // the file's text
    QStringList liste;     // what the list holds
    QStringList genannt;   // what the message names
    for (char32_t c : ZeichenZuTrennern()) {
        const QString z = QString::fromUcs4(&c, 1);
        QString zeile;
        QString karte;
        for (const QString& f : felder) {
            zeile += QString(f).replace(QStringLiteral("%1"), z) + QLatin1Char('\t');
            karte += QString(f).replace(QStringLiteral("%1"), ersatzImFeld(c)) + QLatin1Char('\t');
        }
        // A line of the file's own ";" separators is still cut at them.
        utf8 += zeile + QStringLiteral("\r\nS;Frage") + z + QStringLiteral(";Bert\r\n");
        liste << karte << QStringLiteral("S\tFrage") + ersatzImFeld(c) + QStringLiteral("\tBert");
        genannt << alsGenannt(c);
    }
    const QByteArray text = ("..Kunden\r\n" + utf8).toUtf8();
    QByteArray gespeichert = "..Kunden\r\n";
    for (const QString& k : liste)
        gespeichert += plat::toAnsi(k) + "\r\n";
    const QString hinweis = QStringLiteral("Diese Zeichen speichert die Adressdatei als andere: ")
                            + genannt.join(QStringLiteral(", ")) + QStringLiteral(".");
    const QString erstesErsatz = ersatzImFeld(ZeichenZuTrennern().front());

    for (const bool marke : {true, false}) {
        SCOPED_TRACE(marke ? "byte order mark" : "no mark, the user agrees");
        skript.leeren();
        schreiben(prog("Fremd.Dat"), marke ? "\xEF\xBB\xBF" + text : text);
        if (!marke)
            skript.meldung(plat::vbYes);
        skript.meldung(plat::vbOK);
        oeffnen(QStringLiteral("Fremd.Dat"));
        ASSERT_TRUE(skript.alleVerbraucht());
        EXPECT_EQ(m->Buch().Adressen()->zeilen(), liste);
        EXPECT_EQ(m->FeldText(2), QStringLiteral("Anna"));
        EXPECT_EQ(m->FeldText(15), QStringLiteral("01.02.2003"));
        EXPECT_EQ(m->FeldText(11), QStringLiteral("%1Bem%1\r\nzwei %1").arg(erstesErsatz));
        EXPECT_EQ(skript.meldungen().last(),
                  QStringLiteral("Die Adressdatei »") + prog("Fremd.Dat")
                      + QStringLiteral("« ist im Zeichensatz UTF-8 geschrieben. Ruradizo hat sie beim Einlesen in den "
                                       "Zeichensatz seiner Adressdateien (Windows-1252) umgewandelt; beim nächsten "
                                       "Speichern wird sie so geschrieben.\r\r")
                      + hinweis);
        // The question shows the line as the load converts it.
        if (!marke)
            EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("In UTF-8 gelesen lautete sie:\rR Frage")
                                                        + erstesErsatz + QStringLiteral(" Antwort Anna")))
                << skript.meldungen()[0].toStdString();
        m->DateiSpeichern();
        EXPECT_EQ(lesen(prog("Fremd.Dat")), gespeichert);
    }

    // Added to an open file, the cards come the same.
    schreiben(prog("Kunden.Dat"), karten(1, 1));
    schreiben(prog("Fremd.Dat"), "\xEF\xBB\xBF" + text);
    oeffnen(QStringLiteral("Kunden.Dat"));
    skript.leeren();
    skript.meldung(plat::vbOK);
    dialog.antworten = {prog("Fremd.Dat")};
    m->mnuDateiHinzufügen->trigger();
    EXPECT_EQ(m->Buch().Adressen()->zeilen(), QStringList{QStringLiteral("K\tKarte 1")} + liste);
    EXPECT_TRUE(skript.meldungen().value(0).endsWith(hinweis));
}

// Lines from elsewhere with fields past the 24th keep them, byte for byte,
// when a key is typed into the card and when the cards are numbered (the
// last card through the store of the editors, the others by their lines),
// and the save writes them back; only the field typed into, the change
// date and the new number differ.
TEST_F(DateiFenster, FieldsPastThe24thStayWhenTheCardIsEditedAndNumbered)
{
    const auto felder = [](const char* name, const char* datum, const char* nummer) {
        return QByteArray("R\t") + name + "\tAnna\tWeg 1\xa0" "a\t12345\tK\xf6ln\t\t\t\t\t\tZeile\xa0" "1\xb0\xb0Zeile 2\t"
               + "\t\t\t01.02.2003\t" + datum + "\t\t\t\t\t\t\t" + nummer + "\t";
    };
    struct Fall {
        const char* was;
        QByteArray rest;   // what the line holds after its 24th field
    } const faelle[] = {
        {"two fields and a TAB", "X24\xe4\tY25\t"},
        {"two fields, no last TAB", "X24\tY25"},
        {"empty fields", "\t\t"},
        {"degree signs and blanks", "\xb0\xb0 \t \xb0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        schreiben(prog("Kunden.Dat"), "..Kunden\r\n" + felder("Erste", "04.05.2006", "") + f.rest + "\r\n"
                                          + felder("Mitte", "04.05.2006", "5") + f.rest + "\r\n"
                                          + felder("Letzte", "04.05.2006", "") + f.rest + "\r\n");
        zaehler("10");
        oeffnen(QStringLiteral("Kunden.Dat"));
        ASSERT_EQ(m->ListCount(), 3);
        m->show();
        QApplication::setActiveWindow(m.get());
        m->ListIndexSetzen(1);
        QLineEdit* vorname = teile(*m).FeldZeile(2);
        vorname->setFocus();
        QTest::keyClick(vorname, Qt::Key_End);
        QTest::keyClicks(vorname, QStringLiteral("x"));
        EXPECT_EQ(plat::toAnsi(m->Buch().Adressen()->zeile(1)),
                  QByteArray(felder("Mitte", "12.12.2026", "5")).replace("\tAnna\t", "\tAnnax\t") + f.rest);
        m->mnuIndexSetNew_Click();
        m->DateiSpeichern();
        EXPECT_EQ(lesen(prog("Kunden.Dat")),
                  "..Kunden\r\n" + felder("Erste", "04.05.2006", "10") + f.rest + "\r\n"
                      + QByteArray(felder("Mitte", "12.12.2026", "5")).replace("\tAnna\t", "\tAnnax\t") + f.rest
                      + "\r\n" + felder("Letzte", "04.05.2006", "11") + f.rest + "\r\n");
    }
}

// A sort by any key moves the fields past the 24th with their card, byte
// for byte, and the save writes them back. The cards come in the reverse of
// the order every key gives them (a date by year, month and day).
TEST_F(DateiFenster, FieldsPastThe24thStayWithTheirCardWhenTheListIsSorted)
{
    const auto karte = [](int n, const QByteArray& rest) {
        const QByteArray z = QByteArray::number(n);
        QList<QByteArray> f(AnzahlFelder);
        f[0] = "Rubrik " + z;
        f[1] = "M\xfcller " + z;
        f[2] = "Anna";
        f[4] = z + "0000";
        f[6] = "Land " + z;
        f[7] = "0" + z + " 123";
        f[10] = "Zusatz\xa0" + z;
        f[11] = "Zeile 1\xb0\xb0Zeile 2";
        // The earlier the year, the later the day and month.
        f[15] = QByteArray::number(29 - n) + ".0" + z + ".200" + z;
        f[16] = QByteArray::number(20 - n) + ".0" + z + ".201" + z;
        return f.join('\t') + '\t' + rest;
    };
    const QByteArray zeilen[] = {karte(9, "X24\xe4\tY25\t"), karte(5, "X24\tY25"), karte(3, ""),
                                 karte(1, "\xb0\xb0 \t \xb0")};
    const QByteArray vorher = "..Kunden\r\n" + zeilen[0] + "\r\n" + zeilen[1] + "\r\n" + zeilen[2] + "\r\n" + zeilen[3] + "\r\n";
    const QByteArray nachher = "..Kunden\r\n" + zeilen[3] + "\r\n" + zeilen[2] + "\r\n" + zeilen[1] + "\r\n" + zeilen[0] + "\r\n";
    for (const int feld : {0, 1, 4, 6, 7, 10, 15, 16}) {
        SCOPED_TRACE(feld);
        schreiben(prog("Kunden.Dat"), vorher);
        oeffnen(QStringLiteral("Kunden.Dat"));
        m->mnuSort_Click(feld);
        m->DateiSpeichern();
        EXPECT_EQ(lesen(prog("Kunden.Dat")), nachher);
    }
}

} // namespace

// Alt and a character that is no access key types nothing: the card is
// stored as typed. An access key still works.
TEST_F(DateiFenster, AltMitZeichenTipptNichtsInsFeld)
{
    schreiben(prog("Kunden.Dat"), "..Kunden\r\nR\tM\xfcller\r\n");
    oeffnen(QStringLiteral("Kunden.Dat"));
    m->show();
    QApplication::setActiveWindow(m.get());
    QLineEdit* zeile = teile(*m).FeldZeile(1);
    zeile->setFocus();
    QTest::keyClick(zeile, Qt::Key_End);
    QTest::keyClicks(zeile, QStringLiteral("-Schulz"));
    for (char taste : {'q', 'x', '1', '.'})
        QTest::keyClick(zeile, taste, Qt::AltModifier);
    QTest::keyClick(zeile, 'R', Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(zeile->text(), QStringLiteral("Müller-Schulz"));
    m->DateiSpeichern();
    EXPECT_TRUE(lesen(prog("Kunden.Dat")).startsWith("..Kunden\r\nR\tM\xfcller-Schulz\t"));

    // In a window with an access key, that key still works from the field.
    QWidget fenster;
    auto* feld = new QLineEdit(&fenster);
    auto* knopf = new QPushButton(QStringLiteral("&Weiter"), &fenster);
    int geklickt = 0;
    QObject::connect(knopf, &QPushButton::clicked, [&] { ++geklickt; });
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    feld->setFocus();
    QTest::keyClick(feld, 'q', Qt::AltModifier);
    QTest::keyClick(feld, 'w', Qt::AltModifier);
    // The button shows itself pressed for a moment first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return geklickt == 1; }, 10000));
    EXPECT_EQ(feld->text(), QString());
}
