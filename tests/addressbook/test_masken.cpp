/*
 * Checks how MaskeFuellen fills masks from a tab-separated record, how AnschriftBilden lays out an
 * address block, how AusdruckVermerk places the printout footer, and that a filled mask printed
 * through the Qt printer lands in a PDF where the scale puts it. The Masken fixture writes masks
 * into the program folder with maske(), encoded by plat::toAnsi, and satz() turns numbered fields
 * into a record line. The print tests set up the fixture's druck object and read back what it
 * recorded. The PDF test swaps in a Qt printer for one job and restores druck afterwards.
 */
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "addressbook/masken.h"
#include "common/drucken.h"
#include "common/ini.h"
#include "common/statistik.h"
#include "platform/ansi.h"
#include "platform/printer.h"
#include "support/pdftext.h"
#include "support/umgebung.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// A record line from the fields given, the rest empty.
QString satz(std::initializer_list<std::pair<int, const char*>> felder)
{
    // Fields not named stay as AdressFelder leaves them, so the line has one entry for every
    // field, empty ones included.
    AdressFelder f;
    for (const auto& [i, wert] : felder)
        f[i] = QString::fromUtf8(wert);
    QString zeile;
    // Each field, the last one too, is followed by a tab, so the line ends in one.
    for (const QString& w : f)
        zeile += w + QLatin1Char('\t');
    return zeile;
}

} // namespace

class Masken : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        ProgrammOrdner = prog(QString());
        // chop(1) drops the last character of the path prog() gives for an empty name, leaving
        // ProgrammOrdner without its trailing separator.
        ProgrammOrdner.chop(1);
    }
    void TearDown() override
    {
        Umgebung::TearDown();
    }
    // A mask in the program folder, written as the old system writes them.
    void maske(const QString& name, const QString& text)
    {
        // plat::toAnsi encodes the text before writing, so the tests also check that letters such
        // as ü and ß are read back from that encoding.
        schreiben(prog(name), plat::toAnsi(text));
    }
};

TEST_F(Masken, PlaceholdersAreFilledWithoutRegardToCase)
{
    // The cases read the field numbers as 0 sort heading, 1 surname, 2 first name, 3 street, 4
    // postcode, 5 town, 11 remarks and 23 index.
    const QString karte = satz({{0, "Kunde"}, {1, "Müller"}, {2, "Anna"}, {3, "Hauptstraße 1"}, {4, "12345"},
                                {5, "Berlin"}, {11, "Zeile eins°°Zeile zwei"}, {23, "17"}});
    struct Fall { const char* maske; const char* ergebnis; };
    const Fall faelle[] = {
        {"{Vorname} {Nachname}\r\n{Straße}\r\n{PLZ} {Ort}\r\n",
         "Anna Müller\r\nHauptstraße 1\r\n12345 Berlin"},
        {"{nachname}, {VORNAME} / {NaChNaMe}", "Müller, Anna / Müller"},
        {"{Rubrik zum Einsortieren}|{Index}|{Land}|", "Kunde|17||"},
        {"Stand {@Datum} um {@UHRZEIT}", "Stand 12.12.2026 um 10:30"},
        // Other text in braces stays; "°°" becomes a line break.
        {"{Name} {Zusatzbemerkung}", "{Name} Zeile eins\r\nZeile zwei"},
        // Trailing line breaks go, then the blanks at both ends; a line of
        // blanks at the end keeps the line break before it.
        {"  {Nachname}\r\n\r\n\r\n", "Müller"},
        {"{Nachname}\r\n   \r\n", "Müller\r\n"},
        {"\tTab {Nachname}\t", "\tTab Müller\t"},
        // The last line without its line break reads the same.
        {"{Ort}", "Berlin"},
        {"", ""},
    };
    for (const Fall& f : faelle) {
        // Each case overwrites the same mask file, so MaskeFuellen sees only that case's text.
        maske(QStringLiteral("Test.msk"), QString::fromUtf8(f.maske));
        EXPECT_EQ(MaskeFuellen(QStringLiteral("Test"), karte), QString::fromUtf8(f.ergebnis)) << f.maske;
    }
}

TEST_F(Masken, ValuesThatHoldPlaceholders)
{
    maske(QStringLiteral("M.msk"), QStringLiteral("{Nachname}|{Vorname}|{Zusatz}"));
    // A value holding the placeholder of a later field is filled by that
    // field; one holding an earlier field's placeholder stays as typed; a
    // typed "{@Datum}" becomes the date.
    EXPECT_EQ(MaskeFuellen(QStringLiteral("M"), satz({{1, "X{Vorname}"}, {2, "{Nachname}"}, {10, "{@datum}"}})),
              QStringLiteral("X{Nachname}|{Nachname}|12.12.2026"));
    // A short line: the missing fields' placeholders disappear.
    EXPECT_EQ(MaskeFuellen(QStringLiteral("M"), QStringLiteral("a\tb")), QStringLiteral("b||"));
    // With "a\tb" field 0 holds a and field 1, the surname, holds b, which gives "b||"; an empty
    // record leaves all three placeholders empty.
    EXPECT_EQ(MaskeFuellen(QStringLiteral("M"), QString()), QStringLiteral("||"));
}

// The name is matched without regard to case, ß included, and ".msk" is added only when the name
// lacks it; wildcards, an unknown name and an empty one all give an empty result.
TEST_F(Masken, TheMaskIsFoundByNameInEitherFolder)
{
    maske(QStringLiteral("Umschlag.msk"), QStringLiteral("Programmordner {Nachname}"));
    maske(QStringLiteral("liste.txt.msk"), QStringLiteral("angehängt"));
    maske(QStringLiteral("Groß.MSK"), QStringLiteral("groß"));
    const QString karte = satz({{1, "Meier"}});
    struct Fall { QString name; QString ergebnis; };
    const Fall faelle[] = {
        {QStringLiteral("Umschlag"), QStringLiteral("Programmordner Meier")},
        {QStringLiteral("UMSCHLAG"), QStringLiteral("Programmordner Meier")},  // other case
        {QStringLiteral("umschlag.Msk"), QStringLiteral("Programmordner Meier")}, // no second extension
        {QStringLiteral("liste.txt"), QStringLiteral("angehängt")},
        {QStringLiteral("groß.msk"), QStringLiteral("groß")},
        {prog(QStringLiteral("Umschlag.msk")), QStringLiteral("Programmordner Meier")}, // with its folder
        {QStringLiteral("fehlt"), QString()},
        {QStringLiteral("Um*"), QString()},
        {QStringLiteral("Umschla?"), QString()},
        {QString(), QString()},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(MaskeFuellen(f.name, karte), f.ergebnis) << f.name.toStdString();
}

TEST_F(Masken, TheCurrentFolderWinsOverTheProgramFolder)
{
    maske(QStringLiteral("Umschlag.msk"), QStringLiteral("Programmordner"));
    QTemporaryDir hier;
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(hier.path()));
    // Written without toAnsi; the text is plain ASCII, so either encoding reads it the same.
    schreiben(hier.filePath(QStringLiteral("Umschlag.msk")), "aktueller Ordner");
    const QString ergebnis = MaskeFuellen(QStringLiteral("Umschlag"), QString());
    // The old folder is restored before the expectation and before hier deletes the temporary
    // folder, so later tests run where they started.
    QDir::setCurrent(vorher);
    EXPECT_EQ(ergebnis, QStringLiteral("aktueller Ordner"));
}

TEST_F(Masken, ShippedMasksFillFromACard)
{
    // The shipped masks are copied into the test's program folder, where the lookup finds them; a
    // failed copy stops the test at once.
    const QString daten = testing_rz::programmOrdner();
    for (const char* name : {"Umschlag.msk", "Anschrift.msk", "Liste_Standard.msk", "Personenbogen.msk"})
        ASSERT_TRUE(QFile::copy(daten + QLatin1Char('/') + QLatin1String(name), prog(QLatin1String(name)))) << name;
    const QString karte = satz({{1, "Müller"}, {2, "Anna"}, {3, "Hauptstraße 1"}, {4, "12345"}, {5, "Berlin"},
                                {7, "030 / 12 34 56"}, {21, "Frau"}, {23, "17"}});
    EXPECT_EQ(MaskeFuellen(QStringLiteral("Umschlag"), karte),
              QStringLiteral("Anna Müller\r\nHauptstraße 1\r\n\r\n12345 Berlin"));
    EXPECT_EQ(MaskeFuellen(QStringLiteral("Anschrift"), karte),
              QStringLiteral("Frau Anna Müller\r\nHauptstraße 1\r\n12345 Berlin"));
    EXPECT_EQ(MaskeFuellen(QStringLiteral("Liste_Standard"), karte),
              QStringLiteral("Müller, Anna, Hauptstraße 1, 12345 Berlin, 030 / 12 34 56,"));
    const QString bogen = MaskeFuellen(QStringLiteral("Personenbogen"), karte);
    EXPECT_TRUE(bogen.startsWith(QStringLiteral("Frau Anna Müller\r\n"))) << bogen.toStdString();
    EXPECT_TRUE(bogen.contains(QStringLiteral("Karte Nr. 17,"))) << bogen.toStdString();
    EXPECT_TRUE(bogen.endsWith(QStringLiteral("Stand: 12.12.2026, 10:30 Uhr"))) << bogen.toStdString();
    // No brace may remain, so every placeholder in the shipped form must be one the filling knows.
    EXPECT_FALSE(bogen.contains(QLatin1Char('{'))) << bogen.toStdString();
}

TEST_F(Masken, AddressBlock)
{
    const auto felder = [](std::initializer_list<std::pair<int, const char*>> l) {
        AdressFelder f;
        for (const auto& [i, w] : l)
            f[i] = QString::fromUtf8(w);
        return f;
    };
    const AdressFelder voll = felder({{1, " Müller "}, {2, "Anna"}, {3, "Hauptstraße 1"}, {4, "12345"},
                                      {5, "Berlin"}, {6, "Deutschland"}, {10, "c/o Meier"}});
    struct Fall { const char* einstellung; AdressFelder felder; int leerzeile; const char* block; };
    // With leerzeile 1 an empty line goes before the postcode-and-town line, and with 0 none;
    // setting 1 puts field 10 below the name and 2 puts it above, while 0, 3 and text leave it
    // out; the surname's blanks are trimmed.
    const Fall faelle[] = {
        {nullptr, voll, 1, "Anna Müller\r\nHauptstraße 1\r\n\r\n12345 Berlin\r\nDeutschland\r\n"},
        {nullptr, voll, 0, "Anna Müller\r\nHauptstraße 1\r\n12345 Berlin\r\nDeutschland\r\n"},
        {"1", voll, 0, "Anna Müller\r\nc/o Meier\r\nHauptstraße 1\r\n12345 Berlin\r\nDeutschland\r\n"},
        {"2", voll, 0, "c/o Meier\r\nAnna Müller\r\nHauptstraße 1\r\n12345 Berlin\r\nDeutschland\r\n"},
        {"0", voll, 0, "Anna Müller\r\nHauptstraße 1\r\n12345 Berlin\r\nDeutschland\r\n"},
        {"3", voll, 0, "Anna Müller\r\nHauptstraße 1\r\n12345 Berlin\r\nDeutschland\r\n"},
        {"zwei", voll, 0, "Anna Müller\r\nHauptstraße 1\r\n12345 Berlin\r\nDeutschland\r\n"},
        // Only a surname: one line without a leading blank.
        {nullptr, felder({{1, "Müller"}}), 1, "Müller\r\n"},
        {"2", felder({{10, "Firma"}, {3, "Weg 2"}}), 1, "Firma\r\nWeg 2\r\n"},
        // No town line: no empty line for it either.
        {nullptr, felder({{2, "Anna"}, {6, "Österreich"}}), 1, "Anna\r\nÖsterreich\r\n"},
        {nullptr, felder({{5, "Berlin"}}), 1, "\r\nBerlin\r\n"},
        {nullptr, AdressFelder{}, 1, ""},
    };
    for (const Fall& f : faelle) {
        // A case without a setting keeps the last one written: the first two run with no key, the
        // later ones with the previous value, which none of them can show because they have no
        // field 10.
        if (f.einstellung)
            IniSchreiben(QString(), QString(), QStringLiteral("ZusatzZurAnschrift"), QString::fromUtf8(f.einstellung));
        EXPECT_EQ(AnschriftBilden(f.felder, f.leerzeile), QString::fromUtf8(f.block))
            << (f.einstellung ? f.einstellung : "-") << " " << f.block;
    }
}

TEST_F(Masken, AddressBlockReadsTheMainWindowsEditors)
{
    Main hauptfenster;
    hauptfenster.FeldTextSetzen(1, QStringLiteral("Müller"));
    hauptfenster.FeldTextSetzen(2, QStringLiteral("Anna"));
    hauptfenster.FeldTextSetzen(4, QStringLiteral("12345"));
    hauptfenster.FeldTextSetzen(5, QStringLiteral("Berlin"));
    hauptfenster.FeldTextSetzen(10, QStringLiteral("z. Hd."));
    hauptfenster.FeldTextSetzen(7, QStringLiteral("030 1"));
    IniSchreiben(QString(), QString(), QStringLiteral("ZusatzZurAnschrift"), QStringLiteral("1"));
    // The block reads the same fields from the window's editors: field 10 follows the name under
    // setting 1, an empty line comes before the town, and the phone in field 7 does not appear.
    EXPECT_EQ(AnschriftBilden(hauptfenster, 1), QStringLiteral("Anna Müller\r\nz. Hd.\r\n\r\n12345 Berlin\r\n"));
}

TEST_F(Masken, FooterSitsAboveTheBottomInArialSixItalic)
{
    // The printer starts bold, in a fixed-width font, at centimetre scale with its left edge
    // moved, so the checks show that the footer sets its own font and position.
    druck.bereich = QSizeF(19.0, 27.7);
    druck.zeilenHoehe = 0.4;
    druck.setScaleMode(plat::vbCentimeters);
    druck.setScaleLeft(-1.5);
    druck.setFontName(QStringLiteral("Courier New"));
    druck.setFontBold(true);
    struct Fall { const char* version; const char* text; };
    // The expected texts agree with the version cut to three significant digits with trailing
    // zeros dropped: 8.010188 gives 8.01, 12.340001 gives 12.3, and 1.2 stays.
    for (const Fall& f : {Fall{"8.010188", "Ruradizo 8.01 · Ausdruck vom 12.12.2026"},
                          Fall{"12.340001", "Ruradizo 12.3 · Ausdruck vom 12.12.2026"},
                          Fall{"1.2", "Ruradizo 1.2 · Ausdruck vom 12.12.2026"}}) {
        // Cleared for each case so texte holds this case's footer alone.
        druck.texte.clear();
        Version = QString::fromUtf8(f.version);
        AusdruckVermerk(0);
        ASSERT_EQ(druck.texte.size(), 1u);
        const auto& t = druck.texte[0];
        EXPECT_EQ(t.text, QString::fromUtf8(f.text));
        EXPECT_DOUBLE_EQ(t.x, 1.5);
        // Two and a half line heights above the bottom of the area: 27.7 − 2.5 × 0.4 = 26.7 cm.
        EXPECT_DOUBLE_EQ(t.y, 27.7 - 2.5 * 0.4);
        EXPECT_EQ(t.schrift.family(), QStringLiteral("Arial"));
        EXPECT_EQ(t.schrift.pointSizeF(), 6);
        EXPECT_TRUE(t.schrift.italic());
        EXPECT_FALSE(t.schrift.bold());
    }
    // Afterwards italic is off; name and size stay; the position is behind
    // the text.
    EXPECT_FALSE(druck.fontItalic());
    EXPECT_EQ(druck.fontName(), QStringLiteral("Arial"));
    EXPECT_EQ(druck.fontSize(), 6);
    // The footer font stays set, so currentX equals the width of the last footer text measured in
    // that font.
    EXPECT_DOUBLE_EQ(druck.currentX(), druck.textWidth(QStringLiteral("Ruradizo 1.2 · Ausdruck vom 12.12.2026")));
    // Version is global; clearing it keeps the last case's value away from later tests.
    Version.clear();
}

// The whole road on the Qt printer: a filled mask printed into a PDF lands
// with the card's name where the scale puts it.
TEST_F(Masken, FilledMaskInAPdf)
{
    ASSERT_TRUE(testing_rz::pdfWerkzeugDa()) << "pdftotext missing: run scripts/setup";
    maske(QStringLiteral("Umschlag.msk"), QStringLiteral("{Vorname} {Nachname}\r\n{Straße}\r\n\r\n{PLZ} {Ort}\r\n"));
    // The lower-case name still finds Umschlag.msk.
    const QString text = MaskeFuellen(QStringLiteral("umschlag"),
                                      satz({{1, "Mustermann"}, {2, "Erika"}, {3, "Heidestraße 17"}, {4, "51147"},
                                            {5, "Köln"}}));
    ASSERT_FALSE(text.isEmpty());

    plat::QtDrucker qt;
    qt.qprinter().setPageSize(QPageSize(QPageSize::A4));
    qt.qprinter().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    const QString pdf = prog(QStringLiteral("umschlag.pdf"));
    qt.setPdfDatei(pdf);
    // Installed as the platform printer, so plat::drucker() and the print job below both use qt.
    plat::setDrucker(&qt);
    // Opened, printed and ended as every print job of the program.
    plat::Drucker& d = plat::drucker();
    double zeile = 0;
    double vorname = 0;
    {
        Z::Druckjob job;
        ASSERT_TRUE(job.oeffnen(2, 3));
        // Font, size and start position are set inside the job's step, and the line height and the
        // width of "Erika " are measured there, in the same font the text is printed in.
        ASSERT_TRUE(job.schritt([&] {
            d.setFontName(QStringLiteral("DejaVu Sans"));
            d.setFontSize(12);
            d.setCurrentX(10);
            d.setCurrentY(5);
            zeile = d.textHeight(QStringLiteral("Ay"));
            vorname = d.textWidth(QStringLiteral("Erika "));
            d.print(text);
        }));
        ASSERT_TRUE(job.beenden());
    }
    // qt lives only in this test, so the fixture's druck is put back as the platform printer
    // before the checks.
    plat::setDrucker(&druck);

    const auto woerter = testing_rz::pdfWoerter(pdf);
    const auto finde = [&](const QString& w) {
        return std::find_if(woerter.begin(), woerter.end(), [&](const auto& x) { return x.text == w; });
    };
    using testing_rz::cmInPunkte;
    const auto name = finde(QStringLiteral("Mustermann"));
    ASSERT_NE(name, woerter.end());
    // The expectations put the scale's origin 3 cm from the left and 2 cm from the top, so the
    // surname begins at 3 + 10 cm plus the measured first name, and its top lies at 2 + 5 cm.
    EXPECT_NEAR(name->xMin, cmInPunkte(3 + 10 + vorname), 2.0);
    EXPECT_NEAR(name->yMin, cmInPunkte(2 + 5), 3.0);
    // Each further line starts again at x 0 of the scale, one line lower;
    // the empty line before the town counts.
    const auto strasse = finde(QStringLiteral("Heidestraße"));
    ASSERT_NE(strasse, woerter.end());
    EXPECT_NEAR(strasse->xMin, cmInPunkte(3), 2.0);
    EXPECT_NEAR(strasse->yMin, cmInPunkte(2 + 5 + zeile), 3.0);
    const auto ort = finde(QStringLiteral("Köln"));
    ASSERT_NE(ort, woerter.end());
    // Three line heights below the first line: street, the empty line, then the town.
    EXPECT_NEAR(ort->yMin, cmInPunkte(2 + 5 + 3 * zeile), 3.0);
}
