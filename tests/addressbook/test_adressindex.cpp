/*
 * Checks how NeuerAdressIndex takes the next card number from two stores, the program's own INI
 * under [Allgemein] and a shared store, and writes the result back to both. The fixture names the
 * program before each test, stores() seeds either store, and a() and b() read them back. The table
 * shows that the larger value plus the step wins, and that rows with nothing usable (missing,
 * text, empty, negative, too large, or a wrap) all end at 2 for step 1.
 */
#include "addressbook/adressindex.h"
#include "common/ini.h"
#include "common/programm.h"
#include "support/umgebung.h"

class KartenNummern : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
    }
    QString programmStore() const { return prog(QStringLiteral("Ruradizo.Ini")); }
    void stores(const char* a, const char* b)
    {
        // A null pointer leaves a store unwritten, which the table means by "missing"; an empty
        // string is written as an empty value.
        if (a)
            IniSchreiben(programmStore(), QStringLiteral("Allgemein"), QStringLiteral("AdressIndex"),
                         QString::fromUtf8(a));
        if (b)
            IniSchreiben(QString(), QString(), QStringLiteral("AdressIndex"), QString::fromUtf8(b));
    }
    QString a() const
    {
        return IniLesen(programmStore(), QStringLiteral("Allgemein"), QStringLiteral("AdressIndex"));
    }
    QString b() const { return IniLesen(QString(), QString(), QStringLiteral("AdressIndex")); }
};

TEST_F(KartenNummern, TheLargerStoreWinsAndBothAreWritten)
{
    struct Fall {
        const char* name;
        const char* a; // nullptr: missing
        const char* b;
        int schritt;
        int ergebnis;
    } const faelle[] = {
        {"both missing", nullptr, nullptr, 1, 2},
        {"shared store larger", "50", "70", 1, 71},
        {"program store larger", "90", "70", 1, 91},
        {"step 0 only reads", "50", "70", 0, 70},
        {"wrap: the card gets 1, never 0", "999999999", "5", 1, 2},
        {"edited by hand to text", "abc", nullptr, 1, 2},
        {"empty value", "", "", 1, 2},
        {"negative", "-7", "0", 1, 2},
        {"blank around the number", " 41 ", nullptr, 1, 42},
        {"too large for 32 bits", "99999999999", "3", 1, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both files are removed before each row, because every call writes its result to both
        // stores and would otherwise feed the next row.
        QFile::remove(programmStore());
        QFile::remove(win(QStringLiteral("DUVAZAZ.INI")));
        stores(f.a, f.b);
        EXPECT_EQ(NeuerAdressIndex(f.schritt), f.ergebnis);
        EXPECT_EQ(a(), QString::number(f.ergebnis));
        EXPECT_EQ(b(), QString::number(f.ergebnis));
    }
}

TEST_F(KartenNummern, TheSharedStoreIsTheProgramSectionOfTheSharedFile)
{
    NeuerAdressIndex(1);
    const QByteArray inhalt = lesen(win(QStringLiteral("DUVAZAZ.INI")));
    EXPECT_TRUE(inhalt.contains("[Ruradizo]")) << inhalt.constData();
    EXPECT_TRUE(inhalt.contains("AdressIndex=2")) << inhalt.constData();
    EXPECT_TRUE(lesen(programmStore()).contains("[Allgemein]"));
}
