/*
 * Tests for one address record line: splitting a TAB-joined line into its 24 fields, joining
 * fields back into a line, the "°°" line-break encoding of stored fields, the numeric value of the
 * card number field, and the ANSI conversion that names changed characters. Most tests walk a
 * table of cases under SCOPED_TRACE, so a failure names its case. The Satz fixture adds nothing to
 * Umgebung's setup.
 */
#include "addressbook/adresse.h"
#include "addressbook/adresswerte.h"
#include "support/umgebung.h"

namespace {

const QString T = QStringLiteral("\t");

// A line of fields joined by TABs, each followed by one.
QString zeile(std::initializer_list<const char*> felder)
{
    // Each field, the last one included, is followed by a TAB. A full 24-field line therefore
    // carries 24 TABs, which is what SatzBilden writes.
    QString z;
    for (const char* f : felder)
        z += QString::fromUtf8(f) + T;
    return z;
}

} // namespace

class Satz : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
    }
};

TEST_F(Satz, LinesAreSplitIntoTwentyFourFields)
{
    struct Fall {
        const char* name;
        QString satz;
        // Only non-empty fields are listed. Any index missing from the map must come back as an
        // empty string.
        std::map<int, QString> felder; // every other field is empty
    } const faelle[] = {
        {"complete line", zeile({" ", "Huber", "Anna", "Weg 1", "12345", "Ort", "", "", "", "", "", "", "", "", "",
                                 "", "", "", "", "", "", "", "", "17"}),
         {{0, " "}, {1, "Huber"}, {2, "Anna"}, {3, "Weg 1"}, {4, "12345"}, {5, "Ort"}, {23, "17"}}},
        {"degree pair is a line break", zeile({"a", "", "", "", "", "", "", "", "", "", "", "eins°°zwei°°°"}),
         {{0, "a"}, {11, "eins\r\nzwei°\r\n"}}},
        {"short line padded", QStringLiteral("x\ty"), {{0, "x"}, {1, "y"}}},
        {"no last TAB", QString(23, QLatin1Char('\t')) + QStringLiteral("42"), {{23, "42"}}},
        {"fields after the 24th ignored", QString(24, QLatin1Char('\t')) + QStringLiteral("zu viel\tnoch"), {}},
        {"23rd TAB then more", QString(23, QLatin1Char('\t')) + QStringLiteral("5\tweg\t"), {{23, "5"}}},
        {"begins with a TAB", QStringLiteral("\tMeier\t"), {{1, "Meier"}}},
        {"empty record", LeererSatz(), {}},
        {"empty text", QString(), {}},
    };
    // Both SatzFelder and AdresseZerlegen must agree on every case. For example, 23 TABs followed
    // by "5\tweg\t" put "5" into field 23, and everything after the 24th TAB is dropped.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const AdressFelder felder = SatzFelder(f.satz);
        const AdressFelder zerlegt = AdresseZerlegen(f.satz);
        // Every one of the AnzahlFelder slots is checked, not only the listed ones. Padding a
        // short line, such as "x\ty", must therefore leave the rest empty.
        for (int i = 0; i < AnzahlFelder; ++i) {
            const auto it = f.felder.find(i);
            const QString erwartet = it == f.felder.end() ? QString() : it->second;
            EXPECT_EQ(felder[i], erwartet) << "field " << i;
            EXPECT_EQ(zerlegt[i], erwartet) << "AdresseZerlegen " << i;
        }
    }
}

TEST_F(Satz, FieldsAreJoinedCleanIntoOneLine)
{
    struct Fall {
        const char* name;
        std::map<int, QString> felder;
        QString satz;
    } const faelle[] = {
        {"empty field 0 is one blank", {{1, "Huber"}},
         zeile({" ", "Huber", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                ""})},
        {"blank field 0 stays", {{0, " "}}, QStringLiteral(" ") + QString(24, QLatin1Char('\t'))},
        {"line breaks become the degree pair", {{0, "R"}, {11, "a\r\nb\rc\nd"}},
         zeile({"R", "", "", "", "", "", "", "", "", "", "", "a°°b°°c°°d", "", "", "", "", "", "", "", "", "", "",
                "", ""})},
        {"TAB and semicolon cannot split the line", {{0, "R"}, {3, "Weg\t1;2"}},
         zeile({"R", "", "", "Weg 1,2", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                ""})},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A default-built AdressFelder starts with all fields empty, so only the map's entries are
        // set.
        AdressFelder felder;
        for (const auto& [i, t] : f.felder)
            felder[i] = t;
        const QString satz = SatzBilden(felder);
        EXPECT_EQ(satz, f.satz);
        // The TAB count holds whatever the fields contain, because a TAB inside a field is stored
        // as a blank. "Weg\t1;2" becomes "Weg 1,2".
        EXPECT_EQ(satz.count(QLatin1Char('\t')), AnzahlFelder);
    }
}

TEST_F(Satz, AStoredLineReadsBackUnchanged)
{
    const QString satz = zeile({" ", "Müller", "Jürgen", "", "", "", "", "", "", "", "", "Zeile 1°°Zeile 2", "", "",
                                "", "01.01.2000", "", "", "", "", "", "", "", "12"});
    // Splitting and then rebuilding a stored line must give back the identical text, degree pairs
    // included.
    EXPECT_EQ(SatzBilden(SatzFelder(satz)), satz);
    EXPECT_EQ(SatzFeld(satz, 1), QStringLiteral("Müller"));
    EXPECT_EQ(SatzFeld(satz, 11), QStringLiteral("Zeile 1°°Zeile 2"));
    EXPECT_EQ(SatzFeld(satz, 23), QStringLiteral("12"));
    // A field index past the end of a short line yields an empty string rather than failing.
    EXPECT_EQ(SatzFeld(QStringLiteral("a\tb"), 5), QString());
    // LeererSatz has 23 TABs, one fewer than SatzBilden writes, yet it still splits into 24 empty
    // fields.
    EXPECT_EQ(LeererSatz(), QString(23, QLatin1Char('\t')));
    EXPECT_EQ(FeldBezeichnungen().size(), AnzahlFelder);
    EXPECT_EQ(FeldBezeichnungen()[16], QStringLiteral("geändert am"));
}

TEST_F(Satz, CardNumberValues)
{
    struct Fall {
        const char* text;
        double wert;
    } const faelle[] = {{"17", 17}, {"", 0}, {"0", 0}, {"-4", -4}, {"abc", 0}, {" 12x", 12}};
    for (const Fall& f : faelle)
        EXPECT_EQ(KartenNummerWert(QString::fromUtf8(f.text)), f.wert) << f.text;
}

// A run of degree signs in a stored field: each pair is a line break, and a
// single sign left over comes first, so a sign that ends a line before a
// break reads back where it was. Every field is checked as its line is
// built: one that would not read back as given is named, never passed
// silently; a "°°" given in the text is a line break by the file's rule.
TEST_F(Satz, DegreeSignsBesideLineBreaksReadBackOrAreNamed)
{
    struct Fall {
        const char* gegeben;
        const char* gespeichert;
        const char* gelesen;
        bool genannt;
    } const faelle[] = {
        {"Lagerung bei 5°\r\nnicht stapeln", "Lagerung bei 5°°°nicht stapeln", "Lagerung bei 5°\r\nnicht stapeln", false},
        {"5°\r\n\r\n7°", "5°°°°°7°", "5°\r\n\r\n7°", false},
        {"°", "°", "°", false},
        {"eins\r\nzwei", "eins°°zwei", "eins\r\nzwei", false},
        {"eins\nzwei\rdrei", "eins°°zwei°°drei", "eins\r\nzwei\r\ndrei", false},
        {"°°", "°°", "\r\n", false},
        {"a°°°b", "a°°°b", "a°\r\nb", false},
        {"°\r\n°", "°°°°", "\r\n\r\n", true},
        {"\r\n°x", "°°°x", "°\r\nx", true},
        {"x\r\n\r\n°", "x°°°°°", "x°\r\n\r\n", true},
        {"a\tb", "a b", "a b", true},
        {"a;b", "a,b", "a,b", true},
    };
    // SatzFuerDatei returns the stored text together with the list of fields that would not read
    // back as given. Traced for "°\r\n°": the line break becomes "°°", so the field is stored as
    // "°°°°". That reads back as two line breaks, which is why field 11 is named.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gegeben);
        AdressFelder felder;
        felder[0] = QStringLiteral("R");
        felder[11] = QString::fromUtf8(f.gegeben);
        const SatzText satz = SatzFuerDatei(felder);
        EXPECT_EQ(SatzFeld(satz.text, 11), QString::fromUtf8(f.gespeichert));
        // Reading splits a run of degree signs into pairs. An odd sign left over stays in front,
        // so "°°°" reads as "°\r\n".
        EXPECT_EQ(SatzFelder(satz.text)[11], QString::fromUtf8(f.gelesen));
        EXPECT_EQ(satz.anders, f.genannt ? QList<int>{11} : QList<int>{});
        // Plain Latin text and degree signs need no ANSI replacement, so no character is reported
        // as foreign here.
        EXPECT_TRUE(satz.fremd.isEmpty());
    }
    // The notice lists the field labels for the given numbers in order (3 and 11 here), then
    // explains the three storage rules.
    EXPECT_EQ(FelderHinweis({3, 11}),
              QStringLiteral("Diese Felder liest die Adressdatei nicht so zurück, wie sie eingegeben wurden: »Straße«, "
                             "»Zusatzbemerkung«.\r\rEin Tabulator wird als Leerzeichen gespeichert, »;« als »,«, und "
                             "ein »°« neben einem Zeilenumbruch kann selbst zum Zeilenumbruch werden (»°°« ist ein "
                             "Zeilenumbruch). Die Felder zeigen jetzt, was gespeichert ist."));
}

// Files written before keep their meaning: every pair is a line break, in
// runs of any even length too.
TEST_F(Satz, OlderFilesDegreePairsStillReadAsLineBreaks)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"a°°b", "a\r\nb"},
        {"°°°°", "\r\n\r\n"},
        {"°°x°°", "\r\nx\r\n"},
        {"°°°", "°\r\n"},
        {"°x°", "°x°"},
    };
    // FeldLesen decodes each run of degree signs. "°x°" has no adjacent pair and stays as it is.
    for (const auto& [gespeichert, gelesen] : faelle)
        EXPECT_EQ(FeldLesen(QString::fromUtf8(gespeichert)), QString::fromUtf8(gelesen)) << gespeichert;
}

// Every character that does not come through as it was is named: those
// stored as "?" and those composition turns into another one.
TEST_F(Satz, EveryCharacterThatChangesIsNamed)
{
    struct Fall {
        const char* text;
        const char* gespeichert;
        QStringList fremd;
        QList<std::pair<QString, QString>> ersetzt;
    } const faelle[] = {
        {"20 \u212A", "20 K", {}, {{QStringLiteral("\u212A"), QStringLiteral("K")}}},
        {"\u212Bngstr\u00F6m", "\u00C5ngstr\u00F6m", {}, {{QStringLiteral("\u212B"), QStringLiteral("\u00C5")}}},
        {"a\u0387b\u1FEF", "a\u00B7b`", {},
         {{QStringLiteral("\u0387"), QStringLiteral("\u00B7")}, {QStringLiteral("\u1FEF"), QStringLiteral("`")}}},
        {"\u2211 \u212A", "? K", {QStringLiteral("\u2211")}, {{QStringLiteral("\u212A"), QStringLiteral("K")}}},
        {"u\u0308ber", "\u00FCber", {}, {{QStringLiteral("\u0308"), QStringLiteral("\u00FC")}}},
        {"M\u00FCller", "M\u00FCller", {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        // alsAnsi reports two kinds of change separately. Characters Windows-1252 cannot hold are
        // stored as "?" and listed in fremd. Characters that composition turns into a different
        // one are listed in ersetzt as pairs of original and result; "u" with a combining
        // diaeresis becomes "ü".
        const plat::AnsiText a = plat::alsAnsi(QString::fromUtf8(f.text));
        EXPECT_EQ(a.text, QString::fromUtf8(f.gespeichert));
        EXPECT_EQ(a.fremd, f.fremd);
        EXPECT_EQ(a.ersetzt, f.ersetzt);
    }
    // The notice names each "?"-character with its code point first, then each replaced character
    // with what it is stored as.
    EXPECT_EQ(ZeichenHinweis(plat::alsAnsi(QStringLiteral("\u2211 \u212A"))),
              QStringLiteral("Diese Zeichen kann die Adressdatei nicht speichern: »∑« (U+2211).\r\rSie werden als »?« "
                             "gespeichert.\r\rDiese Zeichen speichert die Adressdatei als andere: »\u212A« (U+212A) als "
                             "»K«."));
}
