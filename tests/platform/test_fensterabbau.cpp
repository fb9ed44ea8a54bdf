// A window written the usual way gets its teardown from its type: nothing of
// it answers what its parts send while it is destroyed, and a window class
// that leaves the teardown out cannot be created.
#include "platform/abbau.h"
#include "support/fensterende.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>

#include <type_traits>

namespace {

// What reached a window's helpers; outside the windows, so that it can be
// read after they are gone.
struct Meldungen {
    int filter = 0;
    int signale = 0;
};
Meldungen g_gemeldet;

// A helper filter of the plainest kind: no FensterFilter.
class FokusZaehler : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            ++g_gemeldet.filter;
        return false;
    }
};

// The parts of a window with an editor: a filter on it and a signal of it
// into the window.
template <class Fenster>
void ausstatten(Fenster& f)
{
    auto* editor = new QLineEdit(&f);
    editor->setObjectName(QStringLiteral("Editor"));
    editor->installEventFilter(new FokusZaehler(&f));
    QObject::connect(editor, &QObject::destroyed, &f, [] { ++g_gemeldet.signale; });
}

// The usual way of writing a window.
class MitAbbau : public QDialog, public plat::Fenster {
public:
    PLAT_FENSTER(MitAbbau)
    MitAbbau() { ausstatten(*this); }
};

class HauptMitAbbau : public QMainWindow, public plat::Fenster {
public:
    PLAT_FENSTER(HauptMitAbbau)
    HauptMitAbbau() { ausstatten(*this); }
};

// The same without the base: the parts do answer while it goes, which is
// what the teardown prevents.
class OhneAbbau : public QDialog {
public:
    OhneAbbau() { ausstatten(*this); }
};

// The base without PLAT_FENSTER: the class cannot be created.
class Vergessen : public QDialog, public plat::Fenster {};

static_assert(std::is_abstract_v<Vergessen>, "a window without its teardown must not be creatable");
static_assert(!std::is_abstract_v<MitAbbau> && !std::is_abstract_v<HauptMitAbbau>);
static_assert(std::has_virtual_destructor_v<MitAbbau>);

// Destroys a window shown and active with its editor focused; what reached
// its parts meanwhile.
template <class Fenster>
Meldungen zerstoeren()
{
    g_gemeldet = {};
    const QStringList fokus = testing_rz::fokussiertZerstoeren([] { return std::make_unique<Fenster>(); });
    EXPECT_EQ(fokus, QStringList{QStringLiteral("Editor")});
    return g_gemeldet;
}

} // namespace

TEST(FensterAbbau, NothingOfAWindowAnswersWhileItGoes)
{
    for (const Meldungen& m : {zerstoeren<MitAbbau>(), zerstoeren<HauptMitAbbau>()}) {
        EXPECT_EQ(m.filter, 0);
        EXPECT_EQ(m.signale, 0);
    }
    // Without the teardown the editor's focus-out reaches the filter and its
    // end the window, while the window is going.
    const Meldungen ohne = zerstoeren<OhneAbbau>();
    EXPECT_GT(ohne.filter, 0);
    EXPECT_GT(ohne.signale, 0);
}
