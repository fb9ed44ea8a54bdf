/*
 * Checks that scripted answers are handed out in the order they were queued, and that every box
 * shown is recorded with its style and title.
 */
#include "platform/dialogs.h"
#include "support/umgebung.h"

using namespace plat;

class Dialoge : public Umgebung {};

TEST_F(Dialoge, ScriptedAnswersAreTakenInOrderAndTheBoxesAreRecorded)
{
    skript.meldung(vbNo);
    skript.eingabe(QStringLiteral("Anna"));
    skript.eingabe(std::nullopt);
    EXPECT_EQ(MsgBox(QStringLiteral("Speichern?"), vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
    EXPECT_EQ(InputBox(QStringLiteral("Name?"), QStringLiteral("Benutzer")), QStringLiteral("Anna"));
    // The queued nullopt stands for a cancelled input box, which returns an empty string.
    EXPECT_EQ(InputBox(QStringLiteral("Name?")), QString());
    ASSERT_EQ(skript.gezeigt().size(), 3u);
    // The sum shows the style's values: vbYesNo is 4, vbQuestion 32 and vbDefaultButton2 256.
    EXPECT_EQ(skript.gezeigt()[0].stil, 4 + 32 + 256);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizo")); // the program's title
    EXPECT_EQ(skript.gezeigt()[1].titel, QStringLiteral("Benutzer"));
}
