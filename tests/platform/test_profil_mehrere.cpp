// Several keys of a section written or read in one go end exactly as the
// same keys written or read one by one.
#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/profile.h"
#include "support/umgebung.h"

#include <QFile>

namespace {

using ProfilMehrere = Umgebung;

// The files are compared as raw bytes, so line ends, key letter case, key order and the place of
// the section must all match between the batch write and the single writes.
TEST_F(ProfilMehrere, OneWriteGivesTheBytesOfWritesOneByOne)
{
    // A null vorher means no file exists before writing. An empty string means the file exists but
    // is empty, so these are two different starting states.
    struct Fall {
        const char* name;
        const char* vorher; // nullptr: no file
    } const faelle[] = {
        {"no file", nullptr},
        {"empty", ""},
        {"other section, no line end", "[Andere]\r\na=1"},
        {"section last, no line end", "[Andere]\r\na=1\r\n[PLZ]\r\n53111=Bonn"},
        {"section in the middle", "[plz]\r\n53111=Bonn\r\n; Kommentar\r\n\r\n[Andere]\r\nb=2\r\n"},
        {"keys in other case, twice", "[PLZ]\r\nAB=1\r\nab=2\r\n  10115 = Berlin  \r\nohne\r\n"},
        {"lone line ends", "[PLZ]\n53111=Bonn\r50667=K\xf6ln\n"},
    };
    // Key 60311 appears twice, so in both paths the later value must replace the earlier one. " ab
    // " carries blanks, and 10115 gets an empty QString; whatever the single writes make of these,
    // the batch must give the same bytes.
    const QList<std::pair<QString, QString>> werte = {
        {QStringLiteral("53111"), QStringLiteral("Bonn, Beuel")}, {QStringLiteral("60311"), QStringLiteral("Frankfurt")},
        {QStringLiteral(" ab "), QStringLiteral("x")},            {QStringLiteral("60311"), QStringLiteral("Frankfurt, Höchst")},
        {QStringLiteral("ohne"), QStringLiteral("da")},           {QStringLiteral("10115"), QString()},
        {QStringLiteral("80331"), QStringLiteral("München")},
    };
    // Both files are removed at the start of each case, so no content carries over from the case
    // before.
    for (const Fall& f : faelle) {
        const QString einzeln = prog(QStringLiteral("einzeln.txt"));
        const QString mehrere = prog(QStringLiteral("mehrere.txt"));
        QFile::remove(einzeln);
        QFile::remove(mehrere);
        if (f.vorher) {
            schreiben(einzeln, f.vorher);
            schreiben(mehrere, f.vorher);
        }
        for (const auto& [k, v] : werte)
            ASSERT_TRUE(plat::profilSchreiben(QStringLiteral("PLZ"), k, v, einzeln));
        ASSERT_TRUE(plat::profilSchreibenMehrere(QStringLiteral("PLZ"), werte, mehrere));
        EXPECT_EQ(lesen(mehrere), lesen(einzeln)) << f.name;

        // Read back whole, the section gives what each key reads alone.
        const auto abschnitt = plat::profilAbschnittLesen(QStringLiteral("plz"), mehrere);
        QStringList schluessel;
        for (const auto& [k, v] : abschnitt) {
            schluessel << k.toLower();
            // The default "?" only comes back if profilLesen does not find the key. The section
            // value must therefore equal what the key reads alone.
            EXPECT_EQ(v, plat::profilLesen(QStringLiteral("PLZ"), k, QStringLiteral("?"), mehrere)) << f.name << " " << k.toStdString();
        }
        // removeDuplicates returns how many entries it dropped. Zero means the section never lists
        // a key twice, even where the file started with both AB and ab.
        EXPECT_EQ(schluessel.removeDuplicates(), 0) << f.name;
        // Every written key must be found as it is trimmed and lower-cased, so " ab " is expected
        // as "ab".
        for (const auto& [k, v] : werte)
            EXPECT_TRUE(schluessel.contains(k.trimmed().toLower())) << f.name << " " << k.toStdString();
    }
    // A file that does not exist gives an empty section; no error is thrown.
    EXPECT_TRUE(plat::profilAbschnittLesen(QStringLiteral("PLZ"), prog(QStringLiteral("fehlt.txt"))).isEmpty());
}

} // namespace

// A value is stored as Windows-1252 holds it; what it could not keep is
// gathered for the store's note, once, and only when the file was written.
TEST_F(ProfilMehrere, AValueIsStoredAsAnsiHoldsItAndWhatItLostIsGathered)
{
    const QString datei = prog(QStringLiteral("werte.ini"));
    // The collection exists before the writes, so it gathers what both kinds of write lose.
    plat::AnsiSammlung sammlung;
    ASSERT_TRUE(plat::profilSchreiben(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("\u03a9\u00a0\u20ac"), datei));
    ASSERT_TRUE(plat::profilSchreibenMehrere(QStringLiteral("S"),
                                             {{QStringLiteral("b"), QStringLiteral("\u2192x")},
                                              {QStringLiteral("c"), QStringLiteral("e\u0301")},
                                              {QStringLiteral("d"), QStringLiteral("\u00ff")}},
                                             datei));
    // Both kinds of write go into the same file. The entries appear in the order they were
    // written, each ending in CRLF, and where a character could not be kept a '?' stands instead.
    EXPECT_EQ(lesen(datei), QByteArray("[S]\r\na=?\xa0\x80\r\nb=?x\r\nc=\xe9\r\nd=\xff\r\n"));
    // Into a folder that is not there: nothing stored, nothing gathered.
    EXPECT_THROW(plat::profilSchreiben(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("\u0416"),
                                       prog(QStringLiteral("fehlt/werte.ini"))),
                 plat::RtError);
    EXPECT_THROW(plat::profilSchreibenMehrere(QStringLiteral("S"), {{QStringLiteral("x"), QStringLiteral("\u0416")}},
                                              prog(QStringLiteral("fehlt/werte.ini"))),
                 plat::RtError);
    // Each character appears once with its code point: first those replaced by '?', then those
    // stored as another character.
    EXPECT_EQ(sammlung.hinweis(),
              QStringLiteral("Diese Zeichen kann die Einstellungsdatei nicht speichern: \u00bb\u03a9\u00ab (U+03A9), "
                             "\u00bb\u2192\u00ab (U+2192).\r\rSie werden als \u00bb?\u00ab gespeichert.\r\r"
                             "Diese Zeichen speichert die Einstellungsdatei als andere: \u00bb\u0301\u00ab (U+0301) "
                             "als \u00bb\u00e9\u00ab."));
}
