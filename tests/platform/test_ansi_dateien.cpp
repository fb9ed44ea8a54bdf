#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/umgebung.h"

#include <QDir>

using namespace plat;

class Plattform : public Umgebung {};

TEST(Ansi, EveryByteSurvivesTheRoundTrip)
{
    QByteArray alle;
    for (int i = 0; i < 256; ++i)
        alle.append(char(i));
    EXPECT_EQ(toAnsi(fromAnsi(alle)), alle);
}

TEST(Ansi, UmlautsAndTheWindowsRangeMapToTheirCharacters)
{
    EXPECT_EQ(fromAnsi(QByteArray("\xc4\xd6\xdc\xe4\xf6\xfc\xdf\x80\x84", 9)), QStringLiteral("ÄÖÜäöüß€„"));
    EXPECT_EQ(toAnsi(QStringLiteral("Größe €")), QByteArray("Gr\xf6\xdf" "e \x80"));
    EXPECT_EQ(toAnsi(QStringLiteral("漢")), QByteArray("?"));
    EXPECT_FALSE(istAnsi(QStringLiteral("漢")));
}

TEST(Ansi, TextTheCodePageCannotHoldIsNamedAndBecomesOneQuestionMarkEach)
{
    struct Fall {
        QString text;
        QString soll;
        QStringList fremd;
    } const faelle[] = {
        {QStringLiteral("Łódź"), QStringLiteral("?ód?"), {QStringLiteral("Ł"), QStringLiteral("ź")}},
        // Decomposed umlauts, as some programs paste them, are umlauts.
        {QStringLiteral("Mu\u0308ller"), QStringLiteral("Müller"), {}},
        {QStringLiteral("z\u0301"), QStringLiteral("?"), {QStringLiteral("ź")}},
        // A character beyond 16 bits is one character.
        {QStringLiteral("😀 x 😀"), QStringLiteral("? x ?"), {QStringLiteral("😀")}},
        // Invisible ones too.
        {QStringLiteral("a\u200Bb"), QStringLiteral("a?b"), {QStringLiteral("\u200B")}},
        {QStringLiteral("Größe € „Œ“"), QStringLiteral("Größe € „Œ“"), {}},
    };
    for (const Fall& f : faelle) {
        const AnsiText a = alsAnsi(f.text);
        EXPECT_EQ(a.text, f.soll) << f.text.toStdString();
        EXPECT_EQ(a.fremd, f.fremd) << f.text.toStdString();
        EXPECT_EQ(fromAnsi(toAnsi(a.text)), a.text) << f.text.toStdString();
    }
}

TEST_F(Plattform, ExistingFileIsFoundUnderAnyCaseAndEitherSeparator)
{
    QDir().mkpath(prog(QStringLiteral("Adressen/Privat")));
    schreiben(prog(QStringLiteral("Adressen/Privat/Feiertag.ini")), "x");
    const QString echt = prog(QStringLiteral("Adressen/Privat/Feiertag.ini"));
    const QString ordner = QDir(prog(QString())).path();
    for (const QString& frage : {ordner + QStringLiteral("/ADRESSEN/PRIVAT/FEIERTAG.INI"),
                                 ordner + QStringLiteral("\\adressen\\privat\\feiertag.INI"),
                                 ordner + QStringLiteral("/Adressen\\Privat/Feiertag.ini")}) {
        EXPECT_EQ(findeDatei(frage), echt) << frage.toStdString();
        EXPECT_TRUE(existiert(frage));
    }
    // A new file in an existing folder of other case takes the caller's spelling.
    EXPECT_EQ(findeDatei(ordner + QStringLiteral("/ADRESSEN/Neu.Dat")), ordner + QStringLiteral("/Adressen/Neu.Dat"));
}

TEST_F(Plattform, FileFailuresCarryTheOldNumbers)
{
    const auto nummer = [](auto schritt) {
        try {
            schritt();
        } catch (const RtError& e) {
            return e.nummer();
        }
        return 0;
    };
    EXPECT_EQ(nummer([&] { dateiLesen(prog(QStringLiteral("fehlt.dat"))); }), 53);
    EXPECT_EQ(nummer([&] { dateiLesen(prog(QStringLiteral("kein/ordner.dat"))); }), 76);
    EXPECT_EQ(nummer([&] { dateiSchreiben(prog(QStringLiteral("kein/ordner.dat")), "x"); }), 76);
    EXPECT_EQ(nummer([&] { dateiLoeschen(prog(QStringLiteral("fehlt.dat"))); }), 53);
    EXPECT_EQ(fehlerText(53), QStringLiteral("Datei nicht gefunden"));
}

TEST_F(Plattform, WritingReplacesTheWholeFile)
{
    const QString p = prog(QStringLiteral("a.dat"));
    dateiSchreiben(p, "alt und lang");
    dateiSchreiben(p, "neu");
    EXPECT_EQ(lesen(p), QByteArray("neu"));
    EXPECT_EQ(QDir(prog(QString())).entryList(QDir::Files), QStringList{QStringLiteral("a.dat")});
}
