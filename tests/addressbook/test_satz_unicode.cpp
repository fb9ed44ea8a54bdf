// Whatever text a field is given (typed, pasted, imported, from the zoom
// editor), the card is stored as the file will hold it and reads back as one
// card of 24 fields: no conversion after the rules can bring back a
// separator, a line end or a TAB.
#include "addressbook/adressdatei.h"
#include "addressbook/adresse.h"
#include "addressbook/adressliste.h"
#include "eine_karte.h"
#include "fenster_fixture.h"
#include "platform/ansi.h"
#include "support/testzufall.h"

#include <QRegularExpression>

namespace {

// Characters that some conversion turns into, or from, what keeps the
// file's structure, and characters that composition changes.
const char32_t kHeikel[] = {
    U';', U'\t', U'\r', U'\n', U'\u00B0', U',', U' ', U'a', U'u', U'A',
    U'\u037E',  // Greek question mark: ";"
    U'\u0387',  // Greek ano teleia: middle dot
    U'\u1FEF',  // Greek varia: grave accent
    U'\u212A', U'\u212B', U'\u2126', U'\u2000', U'\u2001', U'\u0340', U'\u0341', U'\u0343', U'\u0344',
    U'\u0374', U'\uF900', U'\uFB1D', U'\u2028', U'\u2029', U'\u0085', U'\uFF1B', U'\uFE54', U'\u204F',
    U'\u0308', U'\u0301', U'\u0327', U'\u030A', U'\u0338', U'\u1100', U'\u1161', U'\u11A8', U'\uAC00',
    U'\uFEFF', U'\u200D', U'\uFFFD', U'\U0001D15E', U'\U0001F600', U'\U0002F800', U'\U000E0001',
    U'\U0010FFFD',
};

// One character of the whole Unicode range: any plane, the combining
// marks, the characters above, and now and then half a surrogate pair.
// Degree signs beside line breaks in every form, and high bytes that form
// UTF-8 when the file holds them ("Ã©" is how Windows-1252 shows "é").
const QStringList kNachbarn = {
    QStringLiteral("\u00B0"), QStringLiteral("\u00B0\u00B0"), QStringLiteral("\r\n"), QStringLiteral("\r"),
    QStringLiteral("\n"), QStringLiteral("5\u00B0"), QStringLiteral("\u00C3\u00A9"), QStringLiteral("\u00C3\u00BC"),
    QStringLiteral("\u00C3\u0178"), QStringLiteral("\u00E2\u201A\u00AC"), QStringLiteral("\u00C2\u00B0"),
};

QString zeichen(Zufall& z)
{
    switch (z.zahl(0, 6)) {
    case 6:
        return z.eins(kNachbarn);
    case 0:
        return QString::fromUcs4(&kHeikel[z.zahl(0, int(std::size(kHeikel)) - 1)], 1);
    case 1: {
        // Combining marks of several blocks.
        static const std::pair<char32_t, char32_t> bloecke[] = {
            {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F},
            {0x0591, 0x05C7}, {0x0900, 0x097F}, {0x1D165, 0x1D1AD}};
        const auto& [von, bis] = bloecke[z.zahl(0, int(std::size(bloecke)) - 1)];
        const char32_t c = char32_t(z.zahl(int(von), int(bis)));
        return QString::fromUcs4(&c, 1);
    }
    case 2: {
        const char32_t c = char32_t(z.zahl(0, 0xFFFF));
        if (c >= 0xD800 && c <= 0xDFFF)
            return QString(QChar(char16_t(c)));   // a lone half
        return QString::fromUcs4(&c, 1);
    }
    case 3: {
        char32_t c = char32_t(z.zahl(0x10000, 0x10FFFF));
        return QString::fromUcs4(&c, 1);
    }
    case 4: {
        const char32_t c = char32_t(z.zahl(0x20, 0x2FF));
        return QString::fromUcs4(&c, 1);
    }
    default:
        return QString(QChar(char16_t(z.zahl(0, 0xFF))));
    }
}

QString zufallsText(Zufall& z, int hoechstens)
{
    QString t;
    const int n = z.zahl(0, hoechstens);
    for (int i = 0; i < n; ++i)
        t += zeichen(z);
    return t;
}

// Every line break as CR LF.
QString umbrueche(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

std::string alsHex(const QString& s)
{
    std::string h;
    for (char32_t c : s.toUcs4())
        h += QString::number(uint(c), 16).toStdString() + " ";
    return h;
}

// The line read back from the bytes a save writes: one card, the same line,
// every field ANSI without a TAB or a line end.
::testing::AssertionResult EineGespeicherteKarte(const QString& zeile)
{
    if (::testing::AssertionResult r = EineKarte(zeile); !r)
        return r;
    const QByteArray bytes = Adressdatei::bytes(QStringLiteral("Test"), {zeile});
    if (plat::fromAnsi(bytes) != QStringLiteral("..Test\r\n") + zeile + QStringLiteral("\r\n"))
        return ::testing::AssertionFailure() << "the file cannot hold the line as it is";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(SatzUnicode, AnyTextInAnyFieldIsStoredAsOneCard)
{
    const std::uint32_t saat = 37;
    Zufall z(saat);
    for (int fall = 0; fall < 4000; ++fall) {
        AdressFelder f;
        for (QString& feld : f)
            if (z.chance(40))
                feld = zufallsText(z, 12);
        const SatzText satz = SatzFuerDatei(f);
        std::string fallText = "seed " + std::to_string(saat) + ", case " + std::to_string(fall) + ":";
        for (const QString& feld : f)
            fallText += " | " + alsHex(feld);
        ASSERT_TRUE(EineGespeicherteKarte(satz.text)) << fallText;
        const AdressFelder gelesen = SatzFelder(satz.text);
        bool fremd = false;
        bool gewandelt = false;
        for (int i = 0; i < AnzahlFelder; ++i) {
            const plat::AnsiText ansi = plat::alsAnsi(f[i]);
            fremd = fremd || ansi.text != f[i].normalized(QString::NormalizationForm_C);
            gewandelt = gewandelt || ansi.text != f[i];
            // A field ANSI holds as it is, with none of the characters the
            // line's rules replace, reads back as it was given.
            if (i > 0 && ansi.text == f[i] && !f[i].contains(QRegularExpression(QStringLiteral("[\\t\\r\\n;\\x{B0}]"))))
                ASSERT_EQ(gelesen[i], f[i]) << fallText << " field " << i;
            // Every field reads back as given (a line break in any form is
            // one, and "°°" given is one by the file's rule), or the store
            // names what changed.
            if (i > 0 && gelesen[i] != FeldLesen(umbrueche(f[i])))
                ASSERT_TRUE(satz.anders.contains(i) || ansi.text != f[i]) << fallText << " field " << i;
        }
        // The characters the file could not hold are named, and every one
        // that changed.
        ASSERT_EQ(!satz.fremd.isEmpty(), fremd) << fallText;
        ASSERT_EQ(!satz.fremd.isEmpty() || !satz.ersetzt.isEmpty(), gewandelt) << fallText;
    }
}

TEST(SatzUnicode, CharactersThatComposeToAStructuralOneAreStoredAsTheRulesSay)
{
    struct Fall {
        const char* text;
        const char* gespeichert;
    } const faelle[] = {
        {"Hauptstra\u00DFe 1\u037E Hinterhaus", "Hauptstra\u00DFe 1, Hinterhaus"},
        {"\u037E", ","},
        {";\u037E;", ",,,"},
        {"a\u0387b", "a\u00B7b"},
        {"u\u0308ber", "\u00FCber"},
        {"\u212Bngstr\u00F6m", "\u00C5ngstr\u00F6m"},
        {"x\u037E\r\ny", "x,\u00B0\u00B0y"},
        {"\U0001F600;", "?,"},
    };
    for (const Fall& f : faelle) {
        AdressFelder felder;
        felder[0] = QStringLiteral("R");
        felder[3] = QString::fromUtf8(f.text);
        const QString satz = SatzBilden(felder);
        EXPECT_TRUE(EineGespeicherteKarte(satz)) << f.text;
        EXPECT_EQ(SatzFeld(satz, 3), QString::fromUtf8(f.gespeichert)) << f.text;
    }
}

// Through the main window's store: random text into a random field of the
// shown card; the list holds one card of 24 fields, and the editors show
// what it holds.
TEST_F(FensterTest, AnyTextStoredIntoAnyFieldReadsBackAsOneCard)
{
    const std::uint32_t saat = 2311;
    Zufall z(saat);
    laden({karte(QStringLiteral("Alt"), QStringLiteral("7"))});
    for (int fall = 0; fall < 300; ++fall) {
        const int feld = z.zahl(0, AnzahlFelder - 1);
        const QString text = zufallsText(z, 20);
        const std::string fallText =
            "seed " + std::to_string(saat) + ", case " + std::to_string(fall) + ", field " + std::to_string(feld) + ": "
            + alsHex(text);
        m->FeldTextSetzen(feld, text);
        const QString gegeben = m->FeldText(feld);
        // Storing with the date puts it into field 16 first.
        const int ohneDatum = z.zahl(0, 1);
        const bool ueberschrieben = feld == 16 && ohneDatum == 0;
        AdressFelder nur;
        nur[1] = gegeben;
        const SatzText erwartet = SatzFuerDatei(nur);
        const bool melden = !ueberschrieben && (!erwartet.fremd.isEmpty() || !erwartet.ersetzt.isEmpty()
                                                || !erwartet.anders.isEmpty());
        skript.leeren();
        if (melden)
            skript.meldung(plat::vbOK);
        m->AdresseUebernehmen(ohneDatum);
        ASSERT_TRUE(skript.alleVerbraucht()) << fallText;
        const QString zeile = m->Buch().Adressen()->zeile(0);
        ASSERT_TRUE(EineGespeicherteKarte(zeile)) << fallText;
        ASSERT_EQ(SatzBilden(m->FelderLesen()), zeile) << fallText;
        // The card reads back exactly as the editor held it, or the user
        // was told.
        // (An empty category is stored as its blank.)
        const QString soll = feld == 0 && gegeben.isEmpty() ? QStringLiteral(" ") : FeldLesen(umbrueche(gegeben));
        if (!ueberschrieben && SatzFelder(zeile)[feld] != soll)
            ASSERT_EQ(skript.meldungen().size(), 1) << fallText;
        ASSERT_EQ(skript.meldungen().size(), melden ? 1 : 0) << fallText;
    }
}
