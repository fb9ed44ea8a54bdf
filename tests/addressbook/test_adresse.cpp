#include "addressbook/adresse.h"
#include "addressbook/adresswerte.h"
#include "support/umgebung.h"

namespace {

const QString T = QStringLiteral("\t");

// A line of fields joined by TABs, each followed by one.
QString zeile(std::initializer_list<const char*> felder)
{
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
        std::map<int, QString> felder; // every other field is empty
    } const faelle[] = {
        {"complete line", zeile({" ", "Huber", "Anna", "Weg 1", "12345", "Ort", "", "", "", "", "", "", "", "", "",
                                 "", "", "", "", "", "", "", "", "17"}),
         {{0, " "}, {1, "Huber"}, {2, "Anna"}, {3, "Weg 1"}, {4, "12345"}, {5, "Ort"}, {23, "17"}}},
        {"degree pair is a line break", zeile({"a", "", "", "", "", "", "", "", "", "", "", "eins°°zwei°°°"}),
         {{0, "a"}, {11, "eins\r\nzwei\r\n°"}}},
        {"short line padded", QStringLiteral("x\ty"), {{0, "x"}, {1, "y"}}},
        {"no last TAB", QString(23, QLatin1Char('\t')) + QStringLiteral("42"), {{23, "42"}}},
        {"fields after the 24th ignored", QString(24, QLatin1Char('\t')) + QStringLiteral("zu viel\tnoch"), {}},
        {"23rd TAB then more", QString(23, QLatin1Char('\t')) + QStringLiteral("5\tweg\t"), {{23, "5"}}},
        {"begins with a TAB", QStringLiteral("\tMeier\t"), {{1, "Meier"}}},
        {"empty record", LeererSatz(), {}},
        {"empty text", QString(), {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const AdressFelder felder = SatzFelder(f.satz);
        const AdressFelder zerlegt = AdresseZerlegen(f.satz);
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
        AdressFelder felder;
        for (const auto& [i, t] : f.felder)
            felder[i] = t;
        const QString satz = SatzBilden(felder);
        EXPECT_EQ(satz, f.satz);
        EXPECT_EQ(satz.count(QLatin1Char('\t')), AnzahlFelder);
    }
}

TEST_F(Satz, AStoredLineReadsBackUnchanged)
{
    const QString satz = zeile({" ", "Müller", "Jürgen", "", "", "", "", "", "", "", "", "Zeile 1°°Zeile 2", "", "",
                                "", "01.01.2000", "", "", "", "", "", "", "", "12"});
    EXPECT_EQ(SatzBilden(SatzFelder(satz)), satz);
    EXPECT_EQ(SatzFeld(satz, 1), QStringLiteral("Müller"));
    EXPECT_EQ(SatzFeld(satz, 11), QStringLiteral("Zeile 1°°Zeile 2"));
    EXPECT_EQ(SatzFeld(satz, 23), QStringLiteral("12"));
    EXPECT_EQ(SatzFeld(QStringLiteral("a\tb"), 5), QString());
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
