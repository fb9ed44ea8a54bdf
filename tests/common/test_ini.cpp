/*
 * Exercises the settings-file layer: IniLesen and IniSchreiben with their batch and section forms,
 * the file name rules of Z::iniDatei, and Z::ZeichenMelder. Each call reads the file again from
 * disk, so the tests check the exact bytes written. Section and key names match without regard to
 * case, including umlauts and characters whose capital the code page lacks, and names that could
 * not be read back are refused. Values store line breaks as "**", every line not touched is kept,
 * and binary bytes, odd line ends and very long lines are handled.
 */
#include "common/ini.h"
#include "support/programm_umgebung.h"
#include "common/programm.h"
#include "platform/ansi.h"
#include "platform/error.h"
#include "support/umgebung.h"

#include <QDir>

// Fixture whose datei() names a file in the program folder, so most tests work on a file of their
// own rather than the shared one in the Windows folder.
class Einstellungen : public testing_rz::ProgrammUmgebung {
protected:
    QString datei(const QString& name) const { return QDir(prog(QString())).filePath(name); }
};

TEST_F(Einstellungen, FileArgumentIsNormalisedToOneFile)
{
    // An empty file argument writes the shared file in the Windows folder. The rows show that the
    // bare name, any case, the extension and blanks around it all reach that same file, and that
    // section and key match without case.
    IniSchreiben(QString(), QStringLiteral("Test"), QStringLiteral("k"), QStringLiteral("1"));
    ASSERT_TRUE(QFile::exists(win(QStringLiteral("DUVAZAZ.INI"))));
    struct Fall { QString datei; QString erwartet; };
    const QList<Fall> faelle = {
        {QString(), QStringLiteral("1")},
        {QStringLiteral("duvazaz"), QStringLiteral("1")},
        {QStringLiteral("Duvazaz.ini"), QStringLiteral("1")},
        {QStringLiteral("  DUVAZAZ.INI  "), QStringLiteral("1")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(IniLesen(f.datei, QStringLiteral("test"), QStringLiteral("K"), QStringLiteral("x")), f.erwartet)
            << f.datei.toStdString();
    // Blanks around the file argument are dropped on the write side too.
    IniSchreiben(QStringLiteral(" duvazaz "), QStringLiteral("Test"), QStringLiteral("k"), QStringLiteral("2"));
    EXPECT_EQ(IniLesen(QString(), QStringLiteral("Test"), QStringLiteral("k")), QStringLiteral("2"));
    // Only one file exists afterwards: no spelling created a second file under its own name.
    EXPECT_EQ(QDir(win(QString())).entryList(QDir::Files), QStringList{QStringLiteral("DUVAZAZ.INI")});

    // "win" names WIN.INI in the Windows directory; a DUVAZAZ.INI with a folder stays there.
    IniSchreiben(QStringLiteral("win"), QStringLiteral("Sounds"), QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_TRUE(QFile::exists(win(QStringLiteral("WIN.INI"))));
    // A path with a folder is not redirected to the shared file, even when its name matches.
    IniSchreiben(datei(QStringLiteral("DUVAZAZ.INI")), QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("DUVAZAZ.INI"))));

    // Extensions: a three-letter one is kept, a two-letter one gets ".INI" behind it.
    EXPECT_EQ(Z::iniDatei(datei(QStringLiteral("plz4.txt"))), datei(QStringLiteral("plz4.txt")));
    EXPECT_EQ(Z::iniDatei(datei(QStringLiteral("ZivEroro"))), datei(QStringLiteral("ZivEroro.INI")));
    EXPECT_EQ(Z::iniDatei(datei(QStringLiteral("a.in"))), datei(QStringLiteral("a.in.INI")));
}

TEST_F(Einstellungen, SectionsAreCapitalisedAndTheEmptyOneIsTheProgramsOwn)
{
    const QString f = datei(QStringLiteral("t.ini"));
    IniSchreiben(f, QString(), QStringLiteral("Eigen"), QStringLiteral("1"));
    IniSchreiben(f, QStringLiteral("USERJETZT"), QStringLiteral("a"), QStringLiteral("1"));
    IniSchreiben(f, QStringLiteral("zuletztnr"), QStringLiteral("b"), QStringLiteral("2"));
    // Sections are stored with a capital first letter and the rest small. An empty section becomes
    // the program file name, so the first write lands under the program's own header.
    EXPECT_EQ(lesen(f), QByteArray("[Ruradizo]\r\nEigen=1\r\n[Userjetzt]\r\na=1\r\n[Zuletztnr]\r\nb=2\r\n"));
    EXPECT_EQ(IniLesen(f, QStringLiteral("ruradizo"), QStringLiteral("EIGEN")), QStringLiteral("1"));

    // After a rename of the program, an empty section writes under the new name, and the value is
    // found there.
    Z::setProgrammDateiName(QStringLiteral("quandel"));
    IniSchreiben(f, QString(), QStringLiteral("Takt"), QStringLiteral("60"));
    EXPECT_EQ(IniLesen(f, QStringLiteral("Quandel"), QStringLiteral("Takt")), QStringLiteral("60"));
}

TEST_F(Einstellungen, UmlautSectionsAndKeysMatchWithoutRegardToCaseByteForByte)
{
    const QString f = datei(QStringLiteral("u.ini"));
    // Windows-1252: [Größe] ÄRGER=Öl
    schreiben(f, QByteArray("[Gr\xf6\xdf" "e]\r\n\xc4RGER=\xd6l\r\n"));
    // Matching goes character by character, so "SS" does not stand for "ß" and the default comes
    // back.
    EXPECT_EQ(IniLesen(f, QStringLiteral("GRÖSSE"), QStringLiteral("ärger"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(IniLesen(f, QStringLiteral("GRÖßE"), QStringLiteral("ärger")), QStringLiteral("Öl"));
    IniSchreiben(f, QStringLiteral("größe"), QStringLiteral("äRGER"), QStringLiteral("Über"));
    IniSchreiben(f, QStringLiteral("größe"), QStringLiteral("Müll"), QStringLiteral("ß"));
    // Rewriting a key keeps its line and the file's header, but spells the key as the caller
    // passed it. A new key goes after the section's last key.
    EXPECT_EQ(lesen(f), QByteArray("[Gr\xf6\xdf" "e]\r\n\xe4RGER=\xdc" "ber\r\nM\xfcll=\xdf\r\n"));
}

// Capitalising "µ" and "ƒ" gives Greek capitals that Windows-1252 lacks:
// such a section is still found as the file holds it, and written into,
// never added a second time as "[?...]".
TEST_F(Einstellungen, SectionsWhoseCapitalTheFileCannotHoldAreFound)
{
    const QString f = datei(QStringLiteral("NoTabs.Ini"));
    // Windows-1252: [µKunden.dat] 01=0, [ƒoto] k=1
    schreiben(f, QByteArray("[\xb5Kunden.dat]\r\n01=0\r\n[\x83oto]\r\nk=1\r\n"));
    EXPECT_EQ(IniLesen(f, QStringLiteral("µKunden.dat"), QStringLiteral("01"), QStringLiteral("x")), QStringLiteral("0"));
    EXPECT_EQ(IniLesen(f, QStringLiteral("µKUNDEN.DAT"), QStringLiteral("01"), QStringLiteral("x")), QStringLiteral("0"));
    EXPECT_EQ(IniLesen(f, QStringLiteral("ƒoto"), QStringLiteral("K"), QStringLiteral("x")), QStringLiteral("1"));
    // Writes through either spelling, and through the batch form, land in the existing sections;
    // no second section is added.
    IniSchreiben(f, QStringLiteral("µKunden.dat"), QStringLiteral("02"), QStringLiteral("5"));
    IniSchreiben(f, QStringLiteral("ƒOTO"), QStringLiteral("k"), QStringLiteral("2"));
    IniSchreibenMehrere(f, QStringLiteral("µkunden.dat"), {{QStringLiteral("03"), QStringLiteral("1")}});
    EXPECT_EQ(lesen(f), QByteArray("[\xb5Kunden.dat]\r\n01=0\r\n02=5\r\n03=1\r\n[\x83oto]\r\nk=2\r\n"));
    EXPECT_EQ(IniAbschnittLesen(f, QStringLiteral("µKunden.dat")).size(), 3);

    // A new one is written as the file can hold it, and found again.
    IniSchreiben(f, QStringLiteral("µneu"), QStringLiteral("a"), QStringLiteral("1"));
    // The new header is stored with the code page's own µ byte, not with "?".
    EXPECT_TRUE(lesen(f).endsWith("[\xb5neu]\r\na=1\r\n"));
    EXPECT_EQ(IniLesen(f, QStringLiteral("µNeu"), QStringLiteral("a")), QStringLiteral("1"));
    // A key that begins with the Greek capital is the key with "µ".
    IniSchreiben(f, QStringLiteral("µneu"), QStringLiteral("\u039Cx"), QStringLiteral("2"));
    EXPECT_EQ(IniLesen(f, QStringLiteral("µneu"), QStringLiteral("µX")), QStringLiteral("2"));
    // No "?" was written and no box appeared, so none of these names counted as a character the
    // file could not hold.
    EXPECT_FALSE(lesen(f).contains('?'));
    EXPECT_TRUE(skript.gezeigt().empty());
}

TEST_F(Einstellungen, LineBreaksAreStoredAsTwoStarsBothWays)
{
    const QString f = datei(QStringLiteral("m.ini"));
    struct Fall { QString wert; QByteArray gespeichert; QString gelesen; };
    // CRLF, CR and LF are each stored as "**". Reading turns "**" into CRLF from the left, so
    // "x***y" gives one break then "*y", and "x****y" gives two breaks. Trailing blanks are
    // dropped on writing; leading blanks stay in the file but are dropped on reading.
    const QList<Fall> faelle = {
        {QStringLiteral("Zeile 1\r\nZeile 2"), "Zeile 1**Zeile 2", QStringLiteral("Zeile 1\r\nZeile 2")},
        {QStringLiteral("a\rb\nc"), "a**b**c", QStringLiteral("a\r\nb\r\nc")},
        {QStringLiteral("x***y"), "x***y", QStringLiteral("x\r\n*y")},
        {QStringLiteral("x****y"), "x****y", QStringLiteral("x\r\n\r\ny")},
        {QStringLiteral("hinten   "), "hinten", QStringLiteral("hinten")},
        {QStringLiteral("  vorn"), "  vorn", QStringLiteral("vorn")},
    };
    for (const Fall& fall : faelle) {
        // IniSchreiben returns the value as the file holds it, not as it was passed.
        EXPECT_EQ(IniSchreiben(f, QStringLiteral("S"), QStringLiteral("k"), fall.wert), QString::fromLatin1(fall.gespeichert));
        EXPECT_EQ(lesen(f), "[S]\r\nk=" + fall.gespeichert + "\r\n");
        EXPECT_EQ(IniLesen(f, QStringLiteral("S"), QStringLiteral("k")), fall.gelesen) << fall.gespeichert.toStdString();
    }
    // A missing key: the default, without its trailing blank, line breaks kept.
    EXPECT_EQ(IniLesen(f, QStringLiteral("S"), QStringLiteral("fehlt"), QStringLiteral("a\r\nb ")), QStringLiteral("a\r\nb"));
}

TEST_F(Einstellungen, LongValuesComeBackWhole)
{
    const QString f = datei(QStringLiteral("l.ini"));
    // 1002 characters with a break in the middle, stored with "**" and read back unchanged.
    const QString lang = QString(300, QLatin1Char('x')) + QStringLiteral("\r\n") + QString(700, QLatin1Char('y'));
    IniSchreiben(f, QStringLiteral("Mail"), QStringLiteral("Vorlage"), lang);
    EXPECT_EQ(IniLesen(f, QStringLiteral("Mail"), QStringLiteral("Vorlage")), lang);
}

namespace {
// A section and a key as the caller passes them.
struct Fall {
    QString abschnitt;
    QString schluessel;
};
} // namespace

TEST_F(Einstellungen, NamesThatCouldNotBeReadBackAreRefusedWithTheKeyMessage)
{
    const QString f = datei(QStringLiteral("k.ini"));
    schreiben(f, "[S]\r\na=1\r\n");
    // Refused: keys that are blank, contain "=" or a line break, or start with "[" or ";" after
    // leading whitespace. Sections that contain "]" or a CR are refused too.
    const QList<Fall> faelle = {
        {QStringLiteral("S"), QStringLiteral("   ")},
        {QStringLiteral("S"), QStringLiteral("\t")},
        {QStringLiteral("S"), QStringLiteral("a=b")},
        {QStringLiteral("S"), QStringLiteral("[x")},
        {QStringLiteral("S"), QStringLiteral(" \t[x]")},
        {QStringLiteral("S"), QStringLiteral(";x")},
        {QStringLiteral("S"), QStringLiteral("\t;x")},
        {QStringLiteral("S"), QStringLiteral("a\r\nb")},
        {QStringLiteral("S"), QStringLiteral("a\nb")},
        {QStringLiteral("S]x"), QStringLiteral("k")},
        {QStringLiteral("a]"), QStringLiteral("k")},
        {QStringLiteral("S\rT"), QStringLiteral("k")},
    };
    for (const Fall& fall : faelle) {
        skript.meldung(plat::vbOK);
        // A refused single write returns an empty string, leaves the file alone and shows one box.
        EXPECT_EQ(IniSchreiben(f, fall.abschnitt, fall.schluessel, QStringLiteral("v")), QString())
            << fall.abschnitt.toStdString() << "|" << fall.schluessel.toStdString();
        // The same names in a batch are left out without a word.
        IniSchreibenMehrere(f, fall.abschnitt, {{fall.schluessel, QStringLiteral("v")}});
    }
    EXPECT_EQ(lesen(f), QByteArray("[S]\r\na=1\r\n"));
    // One box per row shows that the batch calls stayed silent.
    ASSERT_EQ(skript.gezeigt().size(), std::size_t(faelle.size()));
    // The text is the message, a lone CR, then file, section, key and value joined by "|". Style
    // is 0, the title is the program file name, and row 9 is the first refused section.
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("Kein Schlüssel definiert beim Schreiben der Inidatei\r|")
                                            + f + QStringLiteral("|S|   |v"));
    EXPECT_EQ(skript.gezeigt()[0].stil, 0);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizo"));
    EXPECT_EQ(skript.gezeigt()[9].text, QStringLiteral("Kein Schlüssel definiert beim Schreiben der Inidatei\r|")
                                            + f + QStringLiteral("|S]x|k|v"));
}

TEST_F(Einstellungen, EveryOtherNameIsStoredAndReadBack)
{
    const QString f = datei(QStringLiteral("namen.ini"));
    schreiben(f, "[S]\r\na=1\r\n");
    // Accepted: brackets or ";" inside a key, a "]" at its end, blanks around it, "**" and
    // umlauts. Sections may start with "[" or ";" or hold "[" and "=", as long as they contain no
    // "]".
    const QList<Fall> faelle = {
        {QStringLiteral("S"), QStringLiteral("Fax[1]")},
        {QStringLiteral("S"), QStringLiteral("!_Fax[1]_26-12")},
        {QStringLiteral("S"), QStringLiteral("x]")},
        {QStringLiteral("S"), QStringLiteral("a[b]c")},
        {QStringLiteral("S"), QStringLiteral("x;y")},
        {QStringLiteral("S"), QStringLiteral("  mitte  ")},
        {QStringLiteral("S"), QStringLiteral("Größe ÄÖÜ")},
        {QStringLiteral("S"), QStringLiteral("a**b")},
        {QStringLiteral("S"), QStringLiteral("#1 & 2 %")},
        // Characters that ANSI cannot hold are stored as "?" and found so.
        {QStringLiteral("S"), QStringLiteral("User_Łukasz_Pos")},
        {QStringLiteral("Łódź"), QStringLiteral("€ und Ω")},
        {QStringLiteral("[Teil"), QStringLiteral("k")},
        {QStringLiteral("a[b"), QStringLiteral("k")},
        {QStringLiteral("x;y=z"), QStringLiteral("k")},
        {QStringLiteral(";Kommentar"), QStringLiteral("k")},
    };
    // Two rounds with different values. Had a name not been found again, the second round would
    // have added a line instead of replacing one.
    for (int runde = 0; runde < 2; ++runde)
        for (int i = 0; i < faelle.size(); ++i) {
            const QString wert = QStringLiteral("w%1-%2").arg(i).arg(runde);
            const Fall& fall = faelle[i];
            EXPECT_EQ(IniSchreiben(f, fall.abschnitt, fall.schluessel, wert), wert)
                << fall.abschnitt.toStdString() << "|" << fall.schluessel.toStdString();
        }
    // Read back after all were written, so that none hides another; the
    // second round replaced the first instead of adding a line.
    for (int i = 0; i < faelle.size(); ++i)
        EXPECT_EQ(IniLesen(f, faelle[i].abschnitt, faelle[i].schluessel), QStringLiteral("w%1-1").arg(i))
            << faelle[i].abschnitt.toStdString() << "|" << faelle[i].schluessel.toStdString();
    // The key that was in the file before is untouched.
    EXPECT_EQ(IniLesen(f, QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(lesen(f).count("Fax[1]="), 1);
    EXPECT_TRUE(skript.gezeigt().empty());

    // The batch writer takes the same names.
    const QString g = datei(QStringLiteral("mehrere.ini"));
    IniSchreibenMehrere(g, QStringLiteral("[Teil"), {{QStringLiteral("Fax[1]"), QStringLiteral("3")},
                                                     {QStringLiteral("x;y"), QStringLiteral("4")}});
    EXPECT_EQ(IniLesen(g, QStringLiteral("[teil"), QStringLiteral("fax[1]")), QStringLiteral("3"));
    EXPECT_EQ(IniLesen(g, QStringLiteral("[Teil"), QStringLiteral("x;y")), QStringLiteral("4"));
}

TEST_F(Einstellungen, AHandWrittenFileKeepsEveryOtherLine)
{
    const QString f = datei(QStringLiteral("hand.ini"));
    // A file with comments, blank lines and a key padded with blanks, as a person might write it
    // by hand.
    const QByteArray vorher =
        "; Kommentar oben\r\n"
        "\r\n"
        "[Fremd]\r\n"
        "  Schl\xfc" "ssel  =  Wert mit Blanks   \r\n"
        "; noch ein Kommentar\r\n"
        "\r\n"
        "[Ruradizo]\r\n"
        "TitelAus=1\r\n"
        "\r\n"
        "[Ende]\r\n"
        "x=y\r\n";
    schreiben(f, vorher);
    // Blanks around key and value are ignored on reading, and the file's ü byte matches "Ü"
    // without case.
    EXPECT_EQ(IniLesen(f, QStringLiteral("fremd"), QStringLiteral("SCHLÜSSEL")), QStringLiteral("Wert mit Blanks"));
    IniSchreiben(f, QStringLiteral("Ruradizo"), QStringLiteral("TimeOut"), QStringLiteral("30"));
    IniSchreiben(f, QStringLiteral("Ruradizo"), QStringLiteral("titelaus"), QStringLiteral("0"));
    IniSchreiben(f, QStringLiteral("Neu"), QStringLiteral("a"), QStringLiteral("b"));
    // Only the written keys change. TimeOut goes after the last key of its section, before the
    // blank line. titelaus replaces TitelAus in place. The new section is appended at the end.
    EXPECT_EQ(lesen(f),
              QByteArray("; Kommentar oben\r\n"
                         "\r\n"
                         "[Fremd]\r\n"
                         "  Schl\xfc" "ssel  =  Wert mit Blanks   \r\n"
                         "; noch ein Kommentar\r\n"
                         "\r\n"
                         "[Ruradizo]\r\n"
                         "titelaus=0\r\n"
                         "TimeOut=30\r\n"
                         "\r\n"
                         "[Ende]\r\n"
                         "x=y\r\n"
                         "[Neu]\r\n"
                         "a=b\r\n"));
}

TEST_F(Einstellungen, TwoCallsSeeEachOthersWrites)
{
    const QString f = datei(QStringLiteral("geteilt.ini"));
    IniSchreiben(f, QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_EQ(IniLesen(f, QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("1"));
    // Another program changes the file between two calls: the next read sees it.
    schreiben(f, "[S]\r\na=2\r\n");
    // The file is replaced between calls, and both this read and the next write see a=2, so no
    // call works from an earlier copy.
    EXPECT_EQ(IniLesen(f, QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("2"));
    IniSchreiben(f, QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("3"));
    EXPECT_EQ(lesen(f), QByteArray("[S]\r\na=2\r\nb=3\r\n"));
}

TEST_F(Einstellungen, ExistingFileIsFoundUnderOtherCaseAndEitherSeparator)
{
    QDir().mkpath(prog(QStringLiteral("Daten")));
    schreiben(prog(QStringLiteral("Daten/ZivEroro.Ini")), "[Netz]\r\nAnna=1\r\n");
    const QString ordner = QDir(prog(QString())).path();
    // Backslashes, other case and a missing extension all resolve to the existing ZivEroro.Ini,
    // and both writes go into it.
    for (const QString& name : {ordner + QStringLiteral("\\DATEN\\ZIVERORO"), ordner + QStringLiteral("/daten/zivERORO.ini")}) {
        EXPECT_EQ(IniLesen(name, QStringLiteral("NETZ"), QStringLiteral("anna")), QStringLiteral("1"));
        IniSchreiben(name, QStringLiteral("Netz"), QStringLiteral("Bert"), QStringLiteral("2"));
    }
    // No second file was made, and the stored name keeps its case.
    EXPECT_EQ(QDir(prog(QStringLiteral("Daten"))).entryList(QDir::Files), QStringList{QStringLiteral("ZivEroro.Ini")});
    EXPECT_EQ(lesen(prog(QStringLiteral("Daten/ZivEroro.Ini"))), QByteArray("[Netz]\r\nAnna=1\r\nBert=2\r\n"));
}

TEST_F(Einstellungen, BadFilesAreReadWithoutCrashAndKeepEverythingElse)
{
    QByteArray bytes;
    // Every byte value except CR and LF, so the value stays on one line.
    for (int i = 0; i < 256; ++i)
        if (i != '\r' && i != '\n')
            bytes.append(char(i));
    const QByteArray langeZeile = QByteArray(100 * 1024, 'q');
    struct Fall { const char* name; QByteArray vorher; QByteArray nachher; };
    // Each case adds "b=2" with CRLF after a=1 and keeps every other byte. The line it follows
    // gets a CRLF if it had none, lines ended by a lone CR or LF are found and kept as they are,
    // and a 100 kB line does not break the parse.
    const QList<Fall> faelle = {
        {"binary bytes", "[S]\r\na=1\r\nbin=" + bytes + "\r\n[T]\r\nz=9",
         "[S]\r\na=1\r\nbin=" + bytes + "\r\nb=2\r\n[T]\r\nz=9"},
        {"no final line break", "[S]\r\na=1", "[S]\r\na=1\r\nb=2\r\n"},
        {"CR-only line ends", "[S]\ra=1\r[U]\rc=3\r", "[S]\ra=1\rb=2\r\n[U]\rc=3\r"},
        {"LF-only line ends", "[S]\na=1\n", "[S]\na=1\nb=2\r\n"},
        {"100 kB line", "[S]\r\nlang=" + langeZeile + "\r\na=1\r\n", "[S]\r\nlang=" + langeZeile + "\r\na=1\r\nb=2\r\n"},
    };
    for (const Fall& fall : faelle) {
        const QString f = datei(QStringLiteral("bad.ini"));
        schreiben(f, fall.vorher);
        EXPECT_EQ(IniLesen(f, QStringLiteral("S"), QStringLiteral("a")), QStringLiteral("1")) << fall.name;
        IniSchreiben(f, QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("2"));
        EXPECT_EQ(lesen(f), fall.nachher) << fall.name;
        EXPECT_EQ(IniLesen(f, QStringLiteral("S"), QStringLiteral("b")), QStringLiteral("2")) << fall.name;
    }
    // The binary value reads back byte for byte.
    schreiben(datei(QStringLiteral("bad.ini")), faelle[0].vorher);
    // toAnsi turns the string back into bytes, showing that reading kept every byte of the value.
    EXPECT_EQ(plat::toAnsi(IniLesen(datei(QStringLiteral("bad.ini")), QStringLiteral("S"), QStringLiteral("bin"))), bytes);
}

// A store tells once, in a box with its window's title, what the settings it
// wrote could not hold; the value comes back as the file holds it.
TEST_F(Einstellungen, AStoreTellsOnceWhatTheSettingsFileCouldNotHold)
{
    const QString f = datei(QStringLiteral("zeichen.ini"));
    {
        // While a ZeichenMelder lives, writes collect the characters the file cannot hold. When it
        // goes out of scope it tells them in one box, titled with the text given here.
        Z::ZeichenMelder melder(QStringLiteral("Fenster"));
        // Ω has no byte and becomes "?", u with a combining diaeresis is stored as the single "ü",
        // and € has a byte of its own, 0x80 in the file below.
        EXPECT_EQ(IniSchreiben(f, QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("\u03a9 u\u0308 \u20ac")),
                  QStringLiteral("? \u00fc \u20ac"));
        IniSchreibenMehrere(f, QStringLiteral("S"), {{QStringLiteral("b"), QStringLiteral("\u03a9\u2192")}});
        EXPECT_TRUE(skript.gezeigt().empty()) << "told at the store's end, not per write";
        skript.meldung(plat::vbOK);
    }
    EXPECT_EQ(lesen(f), QByteArray("[S]\r\na=? \xfc \x80\r\nb=??\r\n"));
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    // The box lists the lost characters with their code points, then those stored as other
    // characters. Ω appears once, although it was written twice.
    EXPECT_EQ(skript.gezeigt()[0].text,
              QStringLiteral("Diese Zeichen kann die Einstellungsdatei nicht speichern: \u00bb\u03a9\u00ab (U+03A9), "
                             "\u00bb\u2192\u00ab (U+2192).\r\rSie werden als \u00bb?\u00ab gespeichert.\r\r"
                             "Diese Zeichen speichert die Einstellungsdatei als andere: \u00bb\u0308\u00ab (U+0308) "
                             "als \u00bb\u00fc\u00ab."));
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Fenster"));
    EXPECT_EQ(skript.gezeigt()[0].stil, plat::vbOKOnly + plat::vbExclamation);

    // Told where the store says so, then afresh; all held: no word; a
    // failure leaving the store is reported as such, without the note.
    skript.leeren();
    {
        Z::ZeichenMelder melder(QStringLiteral("Fenster"));
        IniSchreiben(f, QStringLiteral("S"), QStringLiteral("c"), QStringLiteral("\u2192"));
        skript.meldung(plat::vbOK);
        // melden tells at once and starts afresh. The later write of characters the file can hold
        // adds no second box when the scope ends.
        melder.melden();
        EXPECT_EQ(skript.gezeigt().size(), 1u);
        IniSchreiben(f, QStringLiteral("S"), QStringLiteral("d"), QStringLiteral("\u00a0\u20ac\u00ff"));
    }
    EXPECT_EQ(skript.gezeigt().size(), 1u);
    // When an exception leaves the scope, no note is shown and the exception passes on to the
    // caller.
    EXPECT_THROW(
        {
            Z::ZeichenMelder melder(QStringLiteral("Fenster"));
            IniSchreiben(f, QStringLiteral("S"), QStringLiteral("e"), QStringLiteral("\u03a9"));
            throw plat::RtError(5);
        },
        plat::RtError);
    EXPECT_EQ(skript.gezeigt().size(), 1u);
    // Outside a store nothing is told.
    IniSchreiben(f, QStringLiteral("S"), QStringLiteral("f"), QStringLiteral("\u03a9"));
    EXPECT_EQ(skript.gezeigt().size(), 1u);
}
