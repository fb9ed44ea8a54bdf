// The main window going while an editor has the focus: the editor's
// focus-out must not run the leave rules of a window that is half gone.
#include "addressbook/adressbuch.h"
#include "addressbook/fenster_fixture.h"
#include "support/fensterende.h"

#include <QLineEdit>

namespace {

class FensterEnde : public FensterTest {};

TEST_F(FensterEnde, NoLeaveRuleRunsWhileTheMainWindowGoes)
{
    // Leaving the post code would fill the town and store the card, leaving
    // a broken birthday would sound the error.
    OrtAusPlzAn = true;
    AdressFelder f;
    f[1] = QStringLiteral("Meier");
    f[4] = QStringLiteral("50667");
    f[20] = QStringLiteral("31.02.19x");
    const QString zeile = SatzBilden(f);

    // Whether anything marked the cards unsaved, up to the window's end.
    bool markiert = false;
    const QStringList fokus = testing_rz::fokussiertZerstoeren([&] {
        auto fenster = std::make_unique<Main>();
        fenster->Buch().Adressen()->setzeZeilen({zeile});
        fenster->ListIndexSetzen(0);
        fenster->Buch().alsGesichertMarkieren();
        QObject::connect(&fenster->Buch(), &Adressbuch::ungesichertGeaendert,
                         [&markiert](bool ungesichert) { markiert = markiert || ungesichert; });
        return fenster;
    });

    // Every field the user can enter had the focus once, and the search box.
    for (const char* name : {"Feld(1)", "Feld(4)", "Feld(11)", "Feld(20)", "Feld(22)", "TxtSuche"})
        EXPECT_TRUE(fokus.contains(QString::fromUtf8(name))) << name << " never had the focus";
    EXPECT_FALSE(markiert);
    EXPECT_TRUE(toene.arten.empty());
}

} // namespace
