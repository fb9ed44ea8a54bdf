// The exchange windows going while one of their editors has the focus:
// nothing of a window may answer what its editors send on their way out.
#include "addressbook/adressbuch.h"
#include "addressbook/fenster_fixture.h"
#include "common/ini.h"
#include "exchange/adrimport.h"
#include "exchange/expemail.h"
#include "exchange/expword.h"
#include "exchange/impza.h"
#include "exchange/telewahl.h"
#include "support/fensterende.h"

#include <QClipboard>
#include <QGuiApplication>
#include <functional>

namespace {

class FensterEnde : public FensterTest {};

TEST_F(FensterEnde, EachExchangeWindowGoesQuietlyFromEachEditor)
{
    AdressFelder f;
    f[1] = QStringLiteral("Meier");
    f[7] = QStringLiteral("0221 12345");
    f[14] = QStringLiteral("hm@web.de");
    laden({SatzBilden(f)});
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Mustermann, Hans\r\nHauptstr. 5\r\n12345 Berlin\r\n"));
    // The window, an editor that must be among those that had the focus.
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> fenster[] = {
        {"kombiTrenn", [&] { return std::make_unique<AdrImport>(*m); }},
        {"Feld(7)", [&] { return std::make_unique<ImpZA>(*m); }},
        {"txtDatei", [&] { return std::make_unique<expWord>(*m); }},
        {"Text1(1)", [&] { return std::make_unique<expEMAIL>(*m); }},
        {"txtNummer", [&] { return std::make_unique<Telewahl>(m.get()); }},
    };
    for (const auto& [editor, erzeugen] : fenster) {
        const QStringList fokus = testing_rz::fokussiertZerstoeren(erzeugen);
        EXPECT_TRUE(fokus.contains(QString::fromUtf8(editor))) << editor << " not among " << fokus.join(u' ').toStdString();
    }
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    EXPECT_TRUE(toene.arten.empty());
}

} // namespace
