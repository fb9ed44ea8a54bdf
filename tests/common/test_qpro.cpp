// The routines that stand in for the closed library.
#include "common/qpro.h"
#include "platform/error.h"
#include "support/umgebung.h"

#include <QDir>

namespace {

TEST(QPro, InCountZaehltOhneUeberlappung)
{
    struct Fall { const char* text; const char* suche; int erwartet; };
    const Fall faelle[] = {
        {"a\r\nb\r\nc", "\r\n", 2},
        {"", "\r\n", 0},
        {"abc", "", 0},
        {"aaaa", "aa", 2},       // not overlapping: "aa|aa"
        {"aaa", "aa", 1},
        {"\r\n\r", "\r", 2},
        {"Müller", "ü", 1},
        {"abc", "ABC", 0},       // letter case counts
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(InCount(QString::fromUtf8(f.text), QString::fromUtf8(f.suche)), f.erwartet)
            << f.text << " / " << f.suche;
}

TEST(QPro, QInstr2FindetAbStart)
{
    struct Fall { int start; const char* text; const char* suche; int erwartet; };
    const Fall faelle[] = {
        {1, "hallo welt", "welt", 7},
        {7, "hallo welt", "welt", 7},
        {8, "hallo welt", "welt", 0},
        {1, "hallo welt", "", 1},        // an empty search text is found
        {0, "hallo welt", "h", 1},       // a start below 1 counts as 1
        {1, "", "x", 0},
        {1, "", "", 1},
        {12, "hallo welt", "", 0},       // beyond the end nothing is found
        {1, "abcabc", "c", 3},
        {4, "abcabc", "c", 6},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(QInstr2(f.start, QString::fromUtf8(f.text), QString::fromUtf8(f.suche)), f.erwartet)
            << f.start << " " << f.text << " / " << f.suche;
}

class FileSizeTest : public Umgebung {};

TEST_F(FileSizeTest, GroesseOhneRuecksichtAufSchreibweise)
{
    schreiben(prog("Ruradizo.Dat"), QByteArray(1234, 'x'));
    schreiben(prog("leer.dat"), QByteArray());
    EXPECT_EQ(FileSize(prog("RURADIZO.DAT")), 1234);
    EXPECT_EQ(FileSize(prog("Leer.Dat")), 0);
    for (const QString& pfad : {prog("fehlt.dat"), prog(""), QString()}) {
        try {
            FileSize(pfad);
            ADD_FAILURE() << "no error for " << pfad.toStdString();
        } catch (const plat::RtError& e) {
            EXPECT_EQ(e.nummer(), 53);
        }
    }
}

TEST(QPro, CtrlKeyOhneGedrueckteTaste)
{
    // Offscreen no key is held.
    EXPECT_EQ(CtrlKey(), 0);
}

} // namespace
