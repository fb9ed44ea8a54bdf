/*
 * Tests the font text that SchriftLesen builds from a control,
 * "name;size;bold;italic;underline;colour;", with -1 for a style that is on and 0 for one that is
 * off. SchriftSetzen applies such a text to a control, and a choice text can limit it to the font
 * parts, the colour or both. SchriftText parses and builds the same form, leaving empty parts
 * unset, and can apply them to a QFont. The colour travels through plat::textFarbeSetzen and
 * plat::textFarbe, which SchriftLesen and SchriftSetzen read and write.
 */
#include "common/schrift.h"
#include "platform/farben.h"
#include "support/umgebung.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

// Sets every style flag explicitly, so an expected text never depends on the defaults of the font
// family.
QFont schrift(const QString& name, double groesse, bool fett, bool kursiv, bool unterstrichen)
{
    QFont f(name);
    f.setPointSizeF(groesse);
    f.setBold(fett);
    f.setItalic(kursiv);
    f.setUnderline(unterstrichen);
    return f;
}

} // namespace

TEST_F(Umgebung, FontTextOfAControl)
{
    QLineEdit editor;
    editor.setFont(schrift(QStringLiteral("Arial"), 10, true, false, false));
    plat::textFarbeSetzen(&editor, 0);
    // Bold is written as -1 and the other flags as 0; the whole size 10 is written without
    // decimals.
    EXPECT_EQ(SchriftLesen(&editor), QStringLiteral("Arial;10;-1;0;0;0;"));

    QLabel label;
    label.setFont(schrift(QStringLiteral("Courier New"), 8.25, false, true, true));
    plat::textFarbeSetzen(&label, 255);
    EXPECT_EQ(SchriftLesen(&label), QStringLiteral("Courier New;8.25;0;-1;-1;255;"));
    // A system colour is written as its negative number.
    plat::textFarbeSetzen(&label, std::int32_t(0x80000012u));
    // The bit pattern 0x80000012 read as a signed 32-bit number is -2147483648 + 18 = -2147483630,
    // and that is what the text holds.
    EXPECT_EQ(SchriftLesen(&label), QStringLiteral("Courier New;8.25;0;-1;-1;-2147483630;"));
}

TEST_F(Umgebung, FontTextCarriesAFontFromOneControlToAnother)
{
    QLabel quelle;
    quelle.setFont(schrift(QStringLiteral("Times New Roman"), 9.75, true, true, false));
    plat::textFarbeSetzen(&quelle, 0x00FF00);
    QLineEdit ziel;
    // An empty choice applies every part, colour included; the last check compares the two texts,
    // so no part is lost on the round trip.
    SchriftSetzen(&ziel, SchriftLesen(&quelle), QString());
    EXPECT_EQ(ziel.font().family(), QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(ziel.font().pointSizeF(), 9.75);
    EXPECT_TRUE(ziel.font().bold());
    EXPECT_TRUE(ziel.font().italic());
    EXPECT_FALSE(ziel.font().underline());
    EXPECT_EQ(plat::textFarbe(&ziel), 0x00FF00);
    EXPECT_EQ(SchriftLesen(&ziel), SchriftLesen(&quelle));
}

TEST_F(Umgebung, ApplyingFontTexts)
{
    // The control starts as Arial 12, not bold, italic, not underlined, blue.
    const QString start = QStringLiteral("Arial;12;0;-1;0;16711680;");
    struct Fall {
        QString text;
        QString auswahl;
        QString erwartet;
    };
    // An empty choice, "Alles" and "Schrift und Farbe" apply everything; "Schrift" and "print"
    // apply only the font parts; "Farbe" applies only the colour; an unknown choice such as
    // "nichts" applies nothing.
    const QList<Fall> faelle = {
        {"Verdana;", "", "Verdana;12;0;-1;0;16711680;"},
        {"Verdana;8;-1;0;-1;255;", "", "Verdana;8;-1;0;-1;255;"},
        {"Verdana;8;-1;0;-1;255;", "Alles", "Verdana;8;-1;0;-1;255;"},
        {"Verdana;8;-1;0;-1;255;", "Schrift", "Verdana;8;-1;0;-1;16711680;"},
        {"Verdana;8;-1;0;-1;255;", "print", "Verdana;8;-1;0;-1;16711680;"},
        {"Verdana;8;-1;0;-1;255;", "Farbe", "Arial;12;0;-1;0;255;"},
        {"Verdana;8;-1;0;-1;255;", "Schrift und Farbe", "Verdana;8;-1;0;-1;255;"},
        {"Verdana;8;-1;0;-1;255;", "nichts", "Arial;12;0;-1;0;16711680;"},
        // Sizes: "." is the decimal mark; with a comma only the whole points count.
        {";9.75;", "", "Arial;9.75;0;-1;0;16711680;"},
        {";9,75;", "", "Arial;9;0;-1;0;16711680;"},
        {"; 14 ;", "", "Arial;14;0;-1;0;16711680;"},
        {";groß;", "", start},
        {";0;", "", start},
        // Styles: 0 off, any other number on, anything else unchanged.
        {";;1;1;1;", "", "Arial;12;-1;-1;-1;16711680;"},
        {";;-1;0;-1;", "", "Arial;12;-1;0;-1;16711680;"},
        {";;ja;nein;x;", "", start},
        {";;True;False;", "", "Arial;12;-1;0;0;16711680;"},
        // Five parts: the colour stays; a colour that is no number, or none, too.
        {"Arial;12;0;-1;0;", "", start},
        {";;;;;rot;", "", start},
        {";;;;;16777216;", "", start},
        {";;;;;-1;", "", start},
        {";;;;;-2147483640;", "", "Arial;12;0;-1;0;-2147483640;"},
        // An empty text changes nothing.
        {"", "", start},
        {";;;;;;;;", "", start},
    };
    for (const Fall& f : faelle) {
        QLineEdit editor;
        // Each case starts from a fresh control set to start and asserts it, so a case cannot
        // depend on the one before it.
        SchriftSetzen(&editor, start);
        ASSERT_EQ(SchriftLesen(&editor), start);
        SchriftSetzen(&editor, f.text, f.auswahl);
        EXPECT_EQ(SchriftLesen(&editor), f.erwartet) << f.text.toStdString() << " / " << f.auswahl.toStdString();
    }
}

TEST(SchriftText, EmptyPartsKeepTheirPlace)
{
    // Unset parts are written empty and keep their place: "Arial;;;;-1;0;" has empty size, bold
    // and italic, then underline and colour. Reading that text back leaves the same parts unset.
    SchriftText s;
    s.name = QStringLiteral("Arial");
    s.unterstrichen = true;
    s.farbe = 0;
    EXPECT_EQ(s.text(), QStringLiteral("Arial;;;;-1;0;"));
    const SchriftText zurueck = SchriftText::lesen(s.text());
    EXPECT_EQ(zurueck.name, s.name);
    EXPECT_FALSE(zurueck.groesse.has_value());
    EXPECT_FALSE(zurueck.fett.has_value());
    EXPECT_EQ(zurueck.unterstrichen, std::optional<bool>(true));
    EXPECT_EQ(zurueck.farbe, std::optional<std::int32_t>(0));

    // The printer takes the font parts the same way.
    QFont druck(QStringLiteral("Arial"));
    druck.setPointSize(10);
    // Only parts that are set reach the QFont: the size 11.5 keeps its fraction, bold turns on,
    // and the empty italic and underline parts leave the font as it was.
    SchriftText::lesen(QStringLiteral("Courier New;11.5;-1;;;")).aufSchrift(druck);
    EXPECT_EQ(druck.family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(druck.pointSizeF(), 11.5);
    EXPECT_TRUE(druck.bold());
}
