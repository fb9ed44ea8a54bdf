// The close box of the program's dialogs runs their cancel, as Esc does: the
// modal loop ends with the same result, the window is hidden, and the close
// itself is refused.
#include "addressbook/fenster_fixture.h"
#include "common/ini.h"
#include "exchange/adrimport.h"
#include "exchange/expemail.h"
#include "exchange/impza.h"
#include "printing/listendruck.h"
#include "printing/maskenedit.h"
#include "printing/ueberweisung.h"
#include "printing/umschlag.h"
#include "printing/zaexport.h"
#include "shell/auswahl.h"
#include "shell/file.h"
#include "shell/msgdoppelt.h"
#include "shell/setup.h"
#include "shell/tips.h"

#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace {

using Schliessfeld = FensterTest;

// A dialog to close: its own, or one kept for the whole run (not deleted).
struct Offen {
    std::unique_ptr<QDialog> eigen;
    QDialog* fenster = nullptr;
};

template <class D, class... A>
Offen eigen(A&&... a)
{
    Offen o;
    o.eigen = std::make_unique<D>(std::forward<A>(a)...);
    o.fenster = o.eigen.get();
    return o;
}

} // namespace

TEST_F(Schliessfeld, TheCloseBoxCancelsAsEscDoes)
{
    laden(namen(2), 0);
    // A user is known: no window asks for a name first.
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    struct Fall {
        const char* name;
        std::function<Offen(Main&)> machen;
    } const faelle[] = {
        {"Setup", [](Main& m) { return eigen<::Setup>(m); }},
        {"Tips", [](Main& m) { return eigen<Tips>(&m); }},
        {"AdrImport", [](Main& m) { return eigen<AdrImport>(m); }},
        {"ImpZA", [](Main& m) { return eigen<ImpZA>(m); }},
        {"expEMAIL", [](Main& m) { return eigen<expEMAIL>(m); }},
        {"ZAexport", [](Main& m) { return eigen<ZAexport>(m); }},
        {"Listendruck", [](Main& m) { return eigen<Listendruck>(m); }},
        {"MaskenEdit", [](Main& m) { return eigen<MaskenEdit>(m); }},
        {"Überweisung", [](Main& m) { return eigen<Überweisung>(&m); }},
        {"Umschlag", [](Main& m) { return eigen<Umschlag>(m); }},
        {"Auswahl", [](Main&) { return Offen{nullptr, &Auswahl::instanz()}; }},
        {"MsgDoppelt", [](Main&) { return Offen{nullptr, &MsgDoppelt::instanz()}; }},
        {"File", [](Main&) { return Offen{nullptr, &File::instanz()}; }},
    };
    for (const Fall& f : faelle) {
        int ergebnis[2] = {-1, -1};
        for (const bool schliessfeld : {false, true}) {
            const char* weg = schliessfeld ? "close box" : "Esc";
            Offen o = f.machen(*m);
            QDialog* d = o.fenster;
            QObject runde;
            bool geschlossen = false;
            QTimer::singleShot(0, &runde, [d, schliessfeld, &geschlossen] {
                if (schliessfeld)
                    geschlossen = d->windowHandle()->close();
                else
                    QTest::keyClick(d, Qt::Key_Escape);
            });
            // A dialog that stays open ends here instead of hanging.
            QTimer::singleShot(3000, &runde, [&] {
                ADD_FAILURE() << f.name << ", " << weg << ": still open";
                d->done(99);
            });
            ergebnis[schliessfeld] = d->exec();
            EXPECT_FALSE(d->isVisible()) << f.name << ", " << weg;
            // The close itself is refused: the cancel only hid the window.
            EXPECT_FALSE(geschlossen) << f.name << ", " << weg;
        }
        EXPECT_EQ(ergebnis[1], ergebnis[0]) << f.name;
        EXPECT_NE(ergebnis[1], 99) << f.name;
    }
}
