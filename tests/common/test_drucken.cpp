#include "common/drucken.h"
#include "common/feldschrift.h"
#include "platform/farben.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "support/umgebung.h"

#include <QLabel>

// Centimetres from the printable area's corner, characters 1 cm wide and
// lines 1 cm high, so that every position can be counted by hand.
class Rahmen : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        druck.zeichenBreite = 1;
        druck.zeilenHoehe = 1;
        // The 20 by 30 cm area is where the default limits in DefaultLimitsComeFromTheScale come
        // from.
        druck.bereich = QSizeF(20, 30);
        druck.setScaleMode(plat::vbCentimeters);
    }

    // "text@x,y" for each printed piece.
    QStringList gedruckt() const
    {
        // Lists each printed piece in printing order as "text@x,y", so that a whole layout can be
        // compared in one expectation.
        QStringList out;
        for (const auto& t : druck.texte)
            out << QStringLiteral("%1@%2,%3").arg(t.text).arg(t.x).arg(t.y);
        return out;
    }
};

TEST_F(Rahmen, WrapsBeforeTheWordThatReachesTheRightLimit)
{
    // Each case gives the text, the start x and y, the right and bottom limits, the rest handed
    // back, the printed pieces and the current position after printing.
    struct Fall {
        QString text;
        double x, y, rechts, unten;
        QString rest;
        QStringList gedruckt;
        double endeX, endeY;
    };
    const auto L = [](std::initializer_list<const char*> l) {
        QStringList out;
        for (const char* s : l)
            out << QString::fromUtf8(s);
        return out;
    };
    // First case: "aa " takes 0 to 3. "bb " at 3 would end exactly at the limit 6, so it wraps.
    // "cc" then follows "bb " at 3,1 and ends at 5. In the second case "cc" would end at 9, past
    // the limit 8, so it wraps back to the start x of 1. A blank stays at the end of the word
    // before it.
    const Fall faelle[] = {
        // x + width equal to the limit wraps already.
        {"aa bb cc", 0, 0, 6, 20, "", L({"aa @0,0", "bb @0,1", "cc@3,1"}), 5, 1},
        {"aa bb cc", 1, 2, 8, 20, "", L({"aa @1,2", "bb @4,2", "cc@1,3"}), 3, 3},
        // The hyphen stays at the end of the first line.
        {"Müller-Lüdenscheidt", 0, 0, 15, 20, "", L({"Müller-@0,0", "Lüdenscheidt@0,1"}), 12, 1},
        // A word wider than the line gets a line of its own and runs past the
        // limit; the first word not fitting behind the start begins with an
        // empty line.
        {"Donaudampfschiff x", 2, 0, 8, 20, "", L({"Donaudampfschiff @2,1", "x@2,2"}), 3, 2},
        // CR LF starts a new line at X; the LF makes no extra line.
        {"ab\r\ncd", 2, 0, 19, 20, "", L({"ab@2,0", "cd@2,1"}), 4, 1},
        // Stops at the bottom: the rest begins with the word that would have
        // started a line below the limit; the first line is always printed.
        {"aa bb cc dd", 0, 0, 6, 2.5, "cc dd", L({"aa @0,0", "bb @0,1"}), 0, 2},
        {"aa bb", 0, 5, 4, 5.5, "bb", L({"aa @0,5"}), 0, 6},
        // Defaults: a right limit not right of X, a negative bottom limit.
        {"aa bb", 2, 0, 0, -1, "", L({"aa @2,0", "bb@5,0"}), 7, 0},
        {"", 3, 4, 10, 20, "", {}, 3, 4},
    };
    // Each case clears the pieces and sets the current position to 0,0, so no case starts from
    // where the one before it left off.
    for (const Fall& f : faelle) {
        druck.texte.clear();
        druck.setCurrentX(0);
        druck.setCurrentY(0);
        EXPECT_EQ(TextImRahmenDrucken(f.text, f.x, f.y, f.rechts, f.unten), f.rest) << f.text.toStdString();
        EXPECT_EQ(gedruckt(), f.gedruckt) << f.text.toStdString();
        EXPECT_DOUBLE_EQ(druck.currentX(), f.endeX) << f.text.toStdString();
        EXPECT_DOUBLE_EQ(druck.currentY(), f.endeY) << f.text.toStdString();
    }
}

TEST_F(Rahmen, DefaultLimitsComeFromTheScale)
{
    // Right limit 20 - 1 = 19, bottom 30 - 1.5 = 28.5.
    const QString text = QStringLiteral("abcdefgh abcdefgh abcdefgh");
    // Right of 0 the text may reach 19. The first two words take 0 to 18, so the third wraps to y
    // 28. A line there would pass the bottom of 28.5, so that word is handed back.
    EXPECT_EQ(TextImRahmenDrucken(text, 0, 27, 0, -1), QStringLiteral("abcdefgh"));
    EXPECT_EQ(gedruckt(), (QStringList{QStringLiteral("abcdefgh @0,27"), QStringLiteral("abcdefgh @9,27")}));
}

TEST_F(Rahmen, CurrentPositionWhenXAndYAreNegative)
{
    // With x and y both -1, the text starts at the current position 4,2. "bbb " at 8 would end at
    // 12, past the limit 10, so it wraps.
    druck.setCurrentX(4);
    druck.setCurrentY(2);
    EXPECT_EQ(TextImRahmenDrucken(QStringLiteral("aaa bbb ccc"), -1, -1, 10, -1), QString());
    // Wrapped lines start at the scale's x 0.
    EXPECT_EQ(gedruckt(), (QStringList{QStringLiteral("aaa @4,2"), QStringLiteral("bbb @0,3"),
                                       QStringLiteral("ccc@4,3")}));
}

TEST_F(Rahmen, TheRestContinuesWithoutLosingOrRepeatingAWord)
{
    QString text;
    for (int i = 1; i <= 40; ++i)
        text += QStringLiteral("w%1 ").arg(i);
    text += QStringLiteral("Ende");
    QString alles;
    QString rest = text;
    int seiten = 0;
    // The limit of 20 frames stops the loop should the rest never empty. The check below asks for
    // more than two frames, so the text must really span several.
    while (!rest.isEmpty() && seiten < 20) {
        druck.texte.clear();
        rest = TextImRahmenDrucken(rest, 1, 1, 12, 4);
        for (const auto& t : druck.texte)
            alles += t.text;
        ++seiten;
    }
    // Joining every printed piece gives back the exact text. A word lost or printed twice at a
    // frame's edge would break this.
    EXPECT_EQ(alles, text);
    EXPECT_GT(seiten, 2);
}

TEST_F(Rahmen, FailuresGoToTheReportAndAbortHandsBackTheRest)
{
    // The second piece fails once; Abort, Retry and Ignore decide.
    struct Fall { int antwort; QString rest; QStringList gedruckt; };
    // Abort stops at the failed word and hands back "bb cc". Retry prints "bb " again in its
    // place. Ignore skips it, so "cc" moves up to 3.
    const Fall faelle[] = {
        {plat::vbAbort, QStringLiteral("bb cc"), {QStringLiteral("aa @0,0")}},
        {plat::vbRetry, QString(), {QStringLiteral("aa @0,0"), QStringLiteral("bb @3,0"), QStringLiteral("cc@6,0")}},
        {plat::vbIgnore, QString(), {QStringLiteral("aa @0,0"), QStringLiteral("cc@3,0")}},
    };
    for (const Fall& f : faelle) {
        druck.texte.clear();
        int zaehler = 0;
        // Only the second "Text" call throws, so the first word always prints before the failure.
        druck.stoerung = [&](const QString& was) {
            if (was == QLatin1String("Text") && ++zaehler == 2)
                throw plat::RtError(482);
        };
        // The messages are cleared and one answer is queued per case, so exactly one report is
        // expected each time.
        skript.leeren();
        skript.meldung(f.antwort);
        EXPECT_EQ(TextImRahmenDrucken(QStringLiteral("aa bb cc"), 0, 0, 19, -1), f.rest) << f.antwort;
        EXPECT_EQ(gedruckt(), f.gedruckt) << f.antwort;
        ASSERT_EQ(skript.meldungen().size(), 1);
        EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Fehler bei der Textformatierung.")));
    }
    // Clearing the failure hook keeps it from throwing in later tests that use the same druck.
    druck.stoerung = nullptr;
}

class Druckjob : public Rahmen {};

TEST_F(Druckjob, OpeningSetsScaleMarginsAndAFreshFont)
{
    // What the job before left behind must not leak into this one.
    druck.setFontUnderline(true);
    druck.setFontStrikethru(true);
    druck.setFontItalic(true);
    druck.setForeColor(0xFF);
    druck.setScaleTop(-7);
    druck.setCurrentX(3);
    {
        Z::Druckjob job;
        // The hourglass is shown while the job exists and the default cursor is back once it ends.
        EXPECT_EQ(plat::mauszeiger(), plat::vbHourglass);
        ASSERT_TRUE(job.oeffnen(1.5, 0.5, plat::vbPRORLandscape));
        job.schritt([&] {
            druck.setFontSize(12);
            druck.print(QStringLiteral("Hallo"));
        });
        ASSERT_TRUE(job.beenden());
        EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
    }
    // Opening the job prints a blank in a 1-point font at the margins, x 0.5 and y 1.5. The step's
    // "Hallo" follows one line lower, at 2.5.
    ASSERT_EQ(druck.texte.size(), 2u);
    const auto& blank = druck.texte[0];
    EXPECT_EQ(blank.text, QStringLiteral(" "));
    EXPECT_EQ(blank.schrift.pointSizeF(), 1);
    EXPECT_DOUBLE_EQ(blank.x, 0.5);
    EXPECT_DOUBLE_EQ(blank.y, 1.5);
    const auto& hallo = druck.texte[1];
    EXPECT_FALSE(hallo.schrift.underline());
    EXPECT_FALSE(hallo.schrift.strikeOut());
    EXPECT_FALSE(hallo.schrift.italic());
    EXPECT_EQ(hallo.farbe, 0);
    EXPECT_DOUBLE_EQ(hallo.y, 2.5); // the line below the blank
    // Only the landscape orientation given to oeffnen is recorded, as 2.
    EXPECT_EQ(druck.ausrichtungen, (std::vector<int>{2}));
    EXPECT_EQ(druck.beendeteJobs, 1);
}

TEST_F(Druckjob, RetryRepeatsOnlyTheFailingStepAndAbortLeavesNothingOpen)
{
    int fehler = 0;
    // The counter is set to 1 just before "zwei", so that step fails exactly once.
    druck.stoerung = [&](const QString& was) {
        if (was == QLatin1String("Text") && fehler-- > 0)
            throw plat::RtError(482);
    };
    const auto drucken = [&] {
        druck.texte.clear();
        Z::Druckjob job;
        if (!job.oeffnen(0, 0))
            return;
        if (!job.schritt([&] { druck.print(QStringLiteral("eins")); }))
            return;
        fehler = 1;
        if (!job.schritt([&] { druck.print(QStringLiteral("zwei")); }))
            return;
        if (!job.schritt([&] { druck.print(QStringLiteral("drei")); }))
            return;
        job.beenden();
    };

    skript.meldung(plat::vbRetry);
    drucken();
    QStringList texte;
    for (const auto& t : druck.sichtbar())
        texte << t.text;
    // Only the failed step was repeated: the visible pieces hold "eins" once and no text from the
    // failed attempt.
    EXPECT_EQ(texte, (QStringList{"eins", "zwei", "drei"}));
    EXPECT_EQ(druck.beendeteJobs, 1);
    EXPECT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Es ist ein Fehler aufgetreten.")));

    skript.meldung(plat::vbAbort);
    drucken();
    // After Abort only "eins" remains. No document is open, one abort is counted, and the number
    // of finished jobs stays at 1 from the first run.
    EXPECT_EQ(druck.sichtbar().size(), 1u);
    EXPECT_FALSE(druck.docOffen());
    EXPECT_EQ(druck.abgebrochen, 1);
    EXPECT_EQ(druck.beendeteJobs, 1);
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
    druck.stoerung = nullptr;
}

TEST_F(Umgebung, PrinterSetupRenewsTheLabelAlsoAfterCancel)
{
    druck.geraet = QStringLiteral("Laser");
    QLabel bezDrucker;
    // With no printer chosen, the label still shows the current device.
    skript.druckerWahl(std::nullopt);
    DruckerEinrichten(&bezDrucker);
    EXPECT_EQ(bezDrucker.text(), QStringLiteral("Drucker: Laser"));
    EXPECT_EQ(druck.deviceName(), QStringLiteral("Laser"));
    skript.druckerWahl(QStringLiteral("Tinte"));
    DruckerEinrichten(&bezDrucker);
    EXPECT_EQ(bezDrucker.text(), QStringLiteral("Drucker: Tinte"));
    // Both calls showed the printer dialog, the cancelled one included.
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_EQ(skript.gezeigt()[0].art, QStringLiteral("Drucker"));
}

TEST_F(Umgebung, FontDialogLoadsLimitsAndCopiesBack)
{
    QLabel feld;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(10);
    feld.setFont(f);
    plat::textFarbeSetzen(&feld, 0x008000);

    // Cancel: font and colour stay.
    skript.schriftFarbe(std::nullopt);
    // The second argument is the largest size offered. The dialog is shown with the range "4..50".
    EXPECT_FALSE(SchriftDialogZeigen(&feld, 50));
    EXPECT_EQ(feld.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(feld.font().pointSizeF(), 10);
    EXPECT_EQ(plat::textFarbe(&feld), 0x008000);

    QFont neu(QStringLiteral("DejaVu Serif"));
    neu.setPointSizeF(18);
    neu.setBold(true);
    neu.setUnderline(true);
    skript.schriftFarbe(plat::SchriftWahl{neu, 0x0000FF});
    // On OK the chosen family, size, bold, underline and colour are copied to the label. Italic
    // stays off, as it is in the chosen font.
    EXPECT_TRUE(SchriftDialogZeigen(&feld, 25));
    EXPECT_EQ(feld.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(feld.font().pointSizeF(), 18);
    EXPECT_TRUE(feld.font().bold());
    EXPECT_TRUE(feld.font().underline());
    EXPECT_FALSE(feld.font().italic());
    EXPECT_EQ(plat::textFarbe(&feld), 0x0000FF);

    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("4..50"));
    EXPECT_EQ(skript.gezeigt()[1].text, QStringLiteral("4..25"));
}
