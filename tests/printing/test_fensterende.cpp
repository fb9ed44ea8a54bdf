// The printing windows going while one of their editors has the focus:
// nothing of a window may answer what its editors send on their way out.
#include "druckfenster_fixture.h"
#include "printing/listendruck.h"
#include "printing/maskenedit.h"
#include "printing/ueberweisung.h"
#include "printing/umschlag.h"
#include "printing/zaexport.h"
#include "support/fensterende.h"

#include <functional>

namespace {

class FensterEnde : public DruckFensterTest {};

TEST_F(FensterEnde, EachPrintingWindowGoesQuietlyFromEachEditor)
{
    maske(QStringLiteral("Anschrift.msk"), QStringLiteral("{Vorname} {Nachname}\r\n{Ort}\r\n"));
    laden({karte({{1, "Müller"}, {2, "Anna"}, {5, "Berlin"}, {17, "12345"}, {18, "37050198"}})});
    // The window, an editor that must be among those that had the focus.
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> fenster[] = {
        {"TxtAbsender", [&] { return std::make_unique<Umschlag>(*m); }},
        {"TxtBetrag", [&] { return std::make_unique<Überweisung>(m.get()); }},
        {"TxtÜberschrift", [&] { return std::make_unique<Listendruck>(*m); }},
        {"Text1", [&] { return std::make_unique<MaskenEdit>(*m); }},
        {"Text", [&] { return std::make_unique<ZAexport>(*m); }},
    };
    for (const auto& [editor, erzeugen] : fenster) {
        const QStringList fokus = testing_rz::fokussiertZerstoeren(erzeugen);
        EXPECT_TRUE(fokus.contains(QString::fromUtf8(editor))) << editor << " not among " << fokus.join(u' ').toStdString();
    }
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    EXPECT_TRUE(toene.ereignisse.isEmpty()) << toene.ereignisse.join(u' ').toStdString();
}

} // namespace
