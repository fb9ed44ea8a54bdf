// One call brings the program-wide values of every library back to their
// state at program start: the registrations of the libraries linked into a
// program run (from static libraries too).
#include "addressbook/adresswerte.h"
#include "addressbook/eingabedialoge.h"
#include "callmeter/quandel.h"
#include "common/programm.h"
#include "platform/startwerte.h"
#include "support/umgebung.h"

class Startwerte : public Umgebung {};

TEST_F(Startwerte, OneCallResetsEveryLibrary)
{
    Z::setProgrammDateiName(QStringLiteral("Anders"));
    Z::setBefehlszeile(QStringLiteral("readonly"));
    NurLesen = 1;
    LetztesFeld = 7;
    LeerlaufMinuten = 12;
    FeldTrenner = QStringLiteral(";");
    auswahlKanal().AddItem(QStringLiteral("Köln"));
    auswahlKanal().CheckSingle = 0;
    doppeltKanal().Text = QStringLiteral("Meier");
    LetzteMuenze = 2.5f;
    QuandelFenster();
    ASSERT_TRUE(QuandelGeladen());

    plat::startwerteHerstellen();

    EXPECT_NE(Z::programmDateiName(), QStringLiteral("Anders"));
    EXPECT_NE(Z::Befehlszeile(), QStringLiteral("readonly"));
    EXPECT_EQ(NurLesen, 0);
    EXPECT_EQ(LetztesFeld, 0);
    EXPECT_EQ(LeerlaufMinuten, 0.0f);
    EXPECT_EQ(FeldTrenner, QStringLiteral("\t"));
    EXPECT_EQ(auswahlKanal().ListCount(), 0);
    EXPECT_EQ(auswahlKanal().CheckSingle, 1);
    EXPECT_TRUE(doppeltKanal().Text.isEmpty());
    EXPECT_EQ(LetzteMuenze, 0.0f);
    EXPECT_FALSE(QuandelGeladen());
}
