// The main window's settings (applied and stored) and the exchange files.
#include "addressbook/austausch.h"
#include "common/ini.h"
#include "common/programm.h"
#include "common/schrift.h"
#include "fenster_fixture.h"
#include "platform/ansi.h"
#include "support/grenzen.h"
#include "platform/eingabegrenze.h"
#include "platform/farben.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <QLineEdit>
#include <QTextCursor>

class Optionen : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
    }
    void TearDown() override
    {
        FensterTest::TearDown();
    }
    void setzen(const char* schluessel, const QString& w)
    {
        IniSchreiben(QString(), QString(), QString::fromUtf8(schluessel), w);
    }
    QString wert(const char* schluessel) const
    {
        // The default "<fehlt>" tells an absent key apart from one stored empty.
        return IniLesen(QString(), QString(), QString::fromUtf8(schluessel), QStringLiteral("<fehlt>"));
    }
};

TEST_F(Optionen, TheInputSwitchesCountAnyNonZeroNumber)
{
    struct Fall {
        const char* wert;
        int an;
    } const faelle[] = {{"0", 0}, {"1", 1}, {"2", 1}, {"-1", 1}, {"abc", 0}, {nullptr, -1}};
    for (const Fall& f : faelle) {
        for (const char* k : {"OrtAusPlz", "AutoFormatUCase", "AutoFormatTrim"})
            if (f.wert)
                setzen(k, QString::fromUtf8(f.wert));
        m->OptionenAnwenden();
        // The nullptr case writes nothing and checks nothing: it applies the options once more
        // with the values left by the "abc" case.
        if (f.wert) {
            EXPECT_EQ(OrtAusPlzAn, f.an) << f.wert;
            EXPECT_EQ(AutoFormatUCaseAn, f.an) << f.wert;
            EXPECT_EQ(AutoFormatTrimAn, f.an) << f.wert;
        }
    }
}

TEST_F(Optionen, FontsAndColourReachTheEditorsAndComeBackAsStored)
{
    setzen("SchriftEin", QStringLiteral("Courier New;11;-1;0;0;255;"));
    setzen("SchriftBem", QStringLiteral("Arial;10;0;-1;0;0;"));
    setzen("SchriftStd", QStringLiteral("Times New Roman;14;0;0;0;255;"));
    setzen("SchriftBackCol", QStringLiteral(" 65535"));
    m->OptionenAnwenden();
    // Field 0 reads back exactly the stored description.
    EXPECT_EQ(SchriftLesen(teile(*m).Feld(0)), QStringLiteral("Courier New;11;-1;0;0;255;"));
    // Every single-line editor but the two dates takes field 0's font.
    EXPECT_EQ(SchriftLesen(teile(*m).Feld(1)), QStringLiteral("Courier New;11;-1;0;0;255;"));
    EXPECT_EQ(SchriftLesen(teile(*m).Feld(23)), QStringLiteral("Courier New;11;-1;0;0;255;"));
    // Field 15 is one of the two date editors that keep their own font.
    EXPECT_NE(SchriftLesen(teile(*m).Feld(15)), QStringLiteral("Courier New;11;-1;0;0;255;"));
    // The remarks editor, field 11, takes SchriftBem instead.
    EXPECT_EQ(SchriftLesen(teile(*m).Feld(11)), QStringLiteral("Arial;10;0;-1;0;0;"));
    // The list-printing font takes no colour.
    EXPECT_EQ(SchriftLesen(teile(*m).BezListeStd()).section(QLatin1Char(';'), 0, 1), QStringLiteral("Times New Roman;14"));
    // The part after the fifth semicolon, where SchriftStd stores 255, must come back different.
    EXPECT_NE(SchriftLesen(teile(*m).BezListeStd()).section(QLatin1Char(';'), 5, 5), QStringLiteral("255"));
    // The background goes to every editor that is not locked.
    EXPECT_EQ(plat::hintergrundFarbe(teile(*m).Feld(0)), 65535);
    EXPECT_EQ(plat::hintergrundFarbe(teile(*m).Feld(5)), 65535);
    EXPECT_EQ(plat::hintergrundFarbe(teile(*m).Feld(11)), 65535);
    // Field 15 is locked and keeps its own background.
    EXPECT_NE(plat::hintergrundFarbe(teile(*m).Feld(15)), 65535);

    m->OptionenSichern();
    EXPECT_EQ(wert("SchriftEin"), QStringLiteral("Courier New;11;-1;0;0;255;"));
    EXPECT_EQ(wert("SchriftBem"), QStringLiteral("Arial;10;0;-1;0;0;"));
    // The file on disk keeps the blank before the number and ends the line with CR LF.
    EXPECT_TRUE(lesen(win(QStringLiteral("DUVAZAZ.INI"))).contains("SchriftBackCol= 65535\r\n"));
}

TEST_F(Optionen, GeometryIsStoredUnlessMinimised)
{
    m->show();
    m->OptionenSichern();
    // When the window is shown normally, the width is written, with a blank after the equals sign.
    EXPECT_NE(wert("Form_Weite"), QStringLiteral("<fehlt>"));
    EXPECT_TRUE(lesen(win(QStringLiteral("DUVAZAZ.INI"))).contains("Form_Weite= "));
    setzen("Form_Weite", QStringLiteral("alt"));
    m->showMinimized();
    m->OptionenSichern();
    // When minimised, the stored width stays as it was, while the fonts are still written.
    EXPECT_EQ(wert("Form_Weite"), QStringLiteral("alt"));
    EXPECT_NE(wert("SchriftEin"), QStringLiteral("<fehlt>"));
}

TEST_F(Optionen, StoredGeometryPlacesTheWindow)
{
    setzen("Form_Weite", QStringLiteral(" 12000"));
    setzen("Form_Höhe", QStringLiteral(" 10500"));
    setzen("Form_Links", QStringLiteral(" 1500"));
    setzen("Form_Oben", QStringLiteral(" 750"));
    m->OptionenAnwenden();
    m->show();
    // 800 x 700 pixels, give or take the frame the platform adds once shown.
    EXPECT_NEAR(m->frameGeometry().width(), 800, 8);
    EXPECT_NEAR(m->frameGeometry().height(), 700, 8);
}

TEST_F(Optionen, TheBirthdayEditorShowsADateWholeInTheOptionsFont)
{
    m->show();
    // The width under the design font, taken once before any options are applied.
    const int entwurf = teile(*m).Feld(20)->width();
    // A larger font than the design's widens it so far; the design font
    // leaves it at its design width, beside the zoom button.
    for (const char* schrift : {"Arial;12;-1;0;0;0;", "Courier New;14;-1;-1;0;0;", "Arial;9;0;0;0;0;"}) {
        setzen("SchriftEin", QString::fromUtf8(schrift));
        m->OptionenAnwenden();
        // The layouts settle, each frame after the one inside it.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        auto* z = qobject_cast<QLineEdit*>(teile(*m).Feld(20));
        z->setText(QStringLiteral("03.04.1988"));
        // Shown whole: the caret goes from the first to past the last digit
        // without the text scrolling under it.
        const auto caret = [z](int stelle) {
            z->setCursorPosition(stelle);
            // The editor scrolls its text as it draws it.
            z->repaint();
            // The caret rectangle's x is in the editor's coordinates, after any scrolling of its
            // text.
            return z->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        };
        const int anfang = caret(0);
        // If the text scrolled, the distance from the first caret to the last would differ from
        // the text's full advance by more than the 1 pixel allowed.
        EXPECT_NEAR(caret(z->text().size()) - anfang, z->fontMetrics().horizontalAdvance(z->text()), 1)
            << schrift << " " << z->width();
        // Only the 9-point case stands for the design font, so only it must keep the design width.
        if (QByteArray(schrift).startsWith("Arial;9;"))
            EXPECT_EQ(z->width(), entwurf);
    }
}

class Austausch : public Optionen {
protected:
    AdressFelder felder() const
    {
        AdressFelder f;
        for (int i = 0; i < AnzahlFelder; ++i)
            f[i] = QStringLiteral("F%1").arg(i);
        return f;
    }
    QStringList zeilen(const QString& datei) const
    {
        QStringList z = plat::fromAnsi(lesen(datei)).split(QStringLiteral("\r\n"));
        // The file ends in CR LF, so splitting leaves one empty last piece; it is checked and
        // dropped, leaving one entry per line.
        EXPECT_EQ(z.takeLast(), QString());
        return z;
    }
};

TEST_F(Austausch, ThePhoneSwitchIsWrittenBackAsANumber)
{
    struct Fall {
        const char* gelesen;
        const char* geschrieben;
    } const faelle[] = {{nullptr, " 1"}, {"5", " 1"}, {"abc", " 0"}, {"0", " 0"}};
    for (const Fall& f : faelle) {
        if (f.gelesen)
            setzen("Adr_TeleFormat3&2", QString::fromUtf8(f.gelesen));
        AustauschDateienSchreiben(felder());
        // Comparing with the text after its first character shows that the blank written in the
        // file is not part of the value read back.
        EXPECT_EQ(wert("Adr_TeleFormat3&2"), QString::fromUtf8(f.geschrieben).mid(1)) << f.geschrieben;
        EXPECT_EQ(IniLesen(QString(), QString(), QStringLiteral("Adr_TeleFormat3&2")).size(), 1);
        EXPECT_TRUE(lesen(win(QStringLiteral("DUVAZAZ.INI"))).contains(QByteArray("Adr_TeleFormat3&2=") + f.geschrieben));
    }
}

TEST_F(Austausch, ValuesAreTrimmedWithLineBreaksAsTildeAndPhonesFormatted)
{
    struct Fall {
        int feld;
        const char* text;
        bool telefon;
        const char* wert;
    } const faelle[] = {
        {1, "  Meier  Schulz ", true, "Meier  Schulz"},
        {11, "eins\r\nzwei\r\ndrei", true, "eins~zwei~drei"},
        {11, "eins\rzwei\ndrei", true, "eins~zwei~drei"},
        {7, "040-1234567", true, "040 / 123 45 67"},
        {13, "040-1234567", true, "040 / 123 45 67"},
        {7, "040-1234567", false, "040-1234567"},
        {17, "040-1234567", true, "040-1234567"},
        {8, "", true, ""},
    };
    // Ends are trimmed but inner blanks are kept; CR LF, CR and LF each become one tilde; only
    // fields 7 and 13 with the switch on are formatted, so 040-1234567 gives 040 / 123 45 67.
    for (const Fall& f : faelle)
        EXPECT_EQ(AustauschWert(f.feld, QString::fromUtf8(f.text), f.telefon), QString::fromUtf8(f.wert)) << f.text;
}

TEST_F(Austausch, BothFilesFromTheMainWindow)
{
    const QString txt = prog(QStringLiteral("Adresse.txt"));
    const QString ini = prog(QStringLiteral("Adresse.ini"));
    setzen("Adr_Speichern_In", txt);
    setzen("Adr_IniSpeichern_In", ini);
    // A key from another writer, which must survive the INI update.
    schreiben(ini, "[Zuletztbez]\r\nDatum=01.01.2026\r\n");
    AdressFelder f = felder();
    f[11] = QStringLiteral("Zeile eins\r\nZeile zwei");
    f[7] = QStringLiteral("030-123456");
    laden({SatzBilden(f)});

    m->AdresseAusgeben();
    QStringList z = zeilen(txt);
    // One line per field, 24 in all, in field order.
    ASSERT_EQ(z.size(), 24);
    EXPECT_EQ(z[0], QStringLiteral("F0"));
    EXPECT_EQ(z[7], QStringLiteral("030 / 12 34 56"));
    EXPECT_EQ(z[11], QStringLiteral("Zeile eins~Zeile zwei"));
    EXPECT_EQ(z[23], QStringLiteral("F23"));
    // ZuletztNr keys each field by its two-digit number and ZuletztBez by its label: field 5 is
    // read back both as 05 and as Ort.
    EXPECT_EQ(IniLesen(ini, QStringLiteral("ZuletztNr"), QStringLiteral("05")), QStringLiteral("F5"));
    EXPECT_EQ(IniLesen(ini, QStringLiteral("ZuletztBez"), QStringLiteral("Ort")), QStringLiteral("F5"));
    EXPECT_EQ(IniLesen(ini, QStringLiteral("ZuletztBez"), QStringLiteral("Zusatzbemerkung")),
              QStringLiteral("Zeile eins~Zeile zwei"));
    // Keys of other writers stay.
    EXPECT_EQ(IniLesen(ini, QStringLiteral("ZuletztBez"), QStringLiteral("Datum")), QStringLiteral("01.01.2026"));

    // A selection of more than ten characters in the remarks (the line
    // break counts two) goes to the INI file only; exactly ten do not count.
    struct Fall {
        int laenge;
        const char* ini;
    } const faelle[] = {{11, "Zeile eins~"}, {10, "Zeile eins~Zeile zwei"}};
    // Eleven characters take "Zeile eins" with its break, which reaches the INI file as "Zeile
    // eins~" under key 11; with ten, the whole remark stays.
    for (const Fall& fall : faelle) {
        QTextCursor c = teile(*m).FeldBemerkung()->textCursor();
        c.setPosition(0);
        c.setPosition(fall.laenge == 11 ? 11 : 10, QTextCursor::KeepAnchor); // 11: "Zeile eins" and its break
        teile(*m).FeldBemerkung()->setTextCursor(c);
        m->AdresseAusgeben();
        EXPECT_EQ(IniLesen(ini, QStringLiteral("ZuletztNr"), QStringLiteral("11")), QString::fromUtf8(fall.ini))
            << fall.laenge;
        // The plain file holds the whole remark whatever is selected.
        EXPECT_EQ(zeilen(txt)[11], QStringLiteral("Zeile eins~Zeile zwei"));
    }
}

TEST_F(Austausch, BothFilesAreNoMoreReadableThanTheAddressFile)
{
    // They carry the whole card: a new one takes the address file's mode
    // whatever the umask; one that was there keeps its own.
    const QString txt = prog(QStringLiteral("Adresse.txt"));
    const QString ini = prog(QStringLiteral("Adresse.ini"));
    const QString eigene = prog(QStringLiteral("Eigene.ini"));
    setzen("Adr_Speichern_In", txt);
    setzen("Adr_IniSpeichern_In", ini);
    laden({SatzBilden(felder())});
    const QString buch = prog(QStringLiteral("ruradizo.dat"));
    m->Buch().AdressDateiPfadSetzen(buch);
    schreiben(buch, "..Kunden\r\n");
    // The address file is readable by its owner only.
    ASSERT_EQ(::chmod(QFile::encodeName(buch).constData(), 0600), 0);
    const auto rechte = [](const QString& p) {
        struct stat st {};
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    // A umask of 022 would leave a new file at 0644, so 0600 for the new files shows they copy the
    // address file's mode.
    const mode_t maske = ::umask(022);
    m->AdresseAusgeben();
    schreiben(eigene, "[ZuletztNr]\r\n");
    ::chmod(QFile::encodeName(eigene).constData(), 0644);
    setzen("Adr_IniSpeichern_In", eigene);
    m->AdresseAusgeben();
    ::umask(maske);
    // The umask is restored before these checks, so later tests run with the old one.
    EXPECT_EQ(rechte(txt), 0600u);
    EXPECT_EQ(rechte(ini), 0600u);
    EXPECT_EQ(rechte(eigene), 0644u);
    // The kept file still receives the card.
    EXPECT_EQ(IniLesen(eigene, QStringLiteral("ZuletztNr"), QStringLiteral("05")), QStringLiteral("F5"));
}

TEST_F(Austausch, EmptyNamesWriteNoFileAndAnEmptyCardGivesTwentyFourLines)
{
    AustauschDateienSchreiben(felder());
    // With no file names stored, nothing at all appears in the program folder.
    EXPECT_EQ(QDir(prog(QString())).entryList(QDir::Files), QStringList());
    const QString txt = prog(QStringLiteral("leer.txt"));
    setzen("Adr_Speichern_In", txt);
    AustauschDateienSchreiben(AdressFelder{});
    // An empty card still writes one CR LF for each of the 24 fields.
    EXPECT_EQ(lesen(txt), QByteArray("\r\n").repeated(24));
}

TEST_F(Austausch, ExchangeFilesThatTheDiskRefusesAreToldAndKeepTheirOldContent)
{
    const QString txt = prog(QStringLiteral("uebergabe.txt"));
    const QString ini = prog(QStringLiteral("uebergabe.ini"));
    const QByteArray alt = QByteArray("alte Karte\r\n").repeated(24);
    schreiben(txt, alt);
    setzen("Adr_Speichern_In", txt);
    setzen("Adr_IniSpeichern_In", ini);
    AdressFelder f = felder();
    f[11] = QString(30000, QLatin1Char('x'));
    // Two queued answers, one for each message the refused writes raise.
    skript.meldung(plat::vbAbort);
    skript.meldung(plat::vbAbort);
    {
        // The limit of 20000 bytes holds only inside this block, so the checks below can read the
        // files; the 30000-character remark exceeds it while the other fields fit.
        testing_rz::DateiGroessenGrenze grenze(20000);
        AustauschDateienSchreiben(f);
    }
    // The plain file, then the INI file at the remarks (once for it): each
    // told with its cause; the other fields still reach the INI file.
    ASSERT_EQ(skript.meldungen().size(), 2);
    EXPECT_TRUE(skript.meldungen()[0].startsWith(QStringLiteral("Es ist ein Fehler beim Schreiben der Übergabedatei »")
                                                 + txt));
    EXPECT_TRUE(skript.meldungen()[1].contains(ini));
    for (const QString& m : skript.meldungen())
        EXPECT_TRUE(m.contains(QStringLiteral("Datenträger voll (61)"))) << m.toStdString();
    // The refused plain file keeps all 24 old lines.
    EXPECT_EQ(lesen(txt), alt);
    EXPECT_EQ(IniLesen(ini, QStringLiteral("ZuletztNr"), QStringLiteral("01")), QStringLiteral("F1"));
    // Field 11 is absent from the INI file, so the default "?" comes back, while the fields before
    // and after it were written.
    EXPECT_EQ(IniLesen(ini, QStringLiteral("ZuletztNr"), QStringLiteral("11"), QStringLiteral("?")), QStringLiteral("?"));
    EXPECT_EQ(IniLesen(ini, QStringLiteral("ZuletztNr"), QStringLiteral("23")), QStringLiteral("F23"));
}
