// One call brings the program-wide values of every library back to their
// state at program start: the registrations of the libraries linked into a
// program run (from static libraries too).
#include "addressbook/adresswerte.h"
#include "addressbook/eingabedialoge.h"
#include "callmeter/quandel.h"
#include "common/programm.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/dateien/dateien.h"
#include "platform/startwerte.h"
#include "platform/tasten.h"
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
    // The platform's own: failures waiting for the next write and read of
    // a file, the boxes' title, the wait for another program's window, the
    // busy pointer.
    const QString datei = prog(QStringLiteral("kunden.dat"));
    schreiben(datei, "alt");
    plat::setSchreibStoerung(plat::SchreibStoerung::Schreiben, QStringLiteral("kunden.dat"), 1);
    plat::setLeseStoerung(QStringLiteral("kunden.dat"), 57);
    plat::setProgrammTitel(QStringLiteral("Telefon-Gebühren"));
    plat::setFensterWartezeit(300);
    plat::setMauszeiger(plat::vbHourglass);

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
    EXPECT_NO_THROW(plat::dateiSchreiben(datei, "neu"));
    EXPECT_EQ(plat::dateiLesen(datei), QByteArray("neu"));
    EXPECT_EQ(plat::programmTitel(), QStringLiteral("Ruradizo"));
    EXPECT_EQ(plat::fensterWartezeit(), 30000);
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
}
