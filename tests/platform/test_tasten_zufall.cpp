// The keystroke notation on random text: card text put through the
// protection types exactly as it stands, and whatever a reading gives, its
// keys written back in the notation read as the same keys.
#include "platform/error.h"
#include "platform/tasten.h"
#include "support/testzufall.h"

#include <gtest/gtest.h>

namespace {

const QStringList teile = {
    QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("ä"), QStringLiteral("ß"), QStringLiteral("€"),
    QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("+"), QStringLiteral("^"), QStringLiteral("%"),
    QStringLiteral("~"), QStringLiteral("("), QStringLiteral(")"), QStringLiteral("["), QStringLiteral("]"),
    QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("{Tab}"), QStringLiteral("{Tab 2}"), QStringLiteral("{+}"),
    QStringLiteral("{F5}"), QStringLiteral("{Esc 0}"), QStringLiteral("^p"), QStringLiteral("%(ab)"), QStringLiteral("\t"),
    QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("{}}"), QStringLiteral("{ 3}"),
};

// The keys that typing the text as it stands gives: every character itself,
// a line break one Enter, a TAB the Tab key.
QList<plat::Taste> wieErSteht(const QString& text)
{
    QList<plat::Taste> tasten;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        plat::Taste t;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            t.name = QStringLiteral("ENTER");
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\t')) {
            t.name = QStringLiteral("TAB");
        } else {
            t.zeichen = c;
        }
        tasten << t;
    }
    return tasten;
}

TEST(TastenZufall, ProtectedTextTypesExactlyAsItStands)
{
    const std::uint32_t saat = 2412;
    Zufall z(saat);
    for (int fall = 0; fall < 5000; ++fall) {
        const QString text = z.text(teile, z.zahl(0, 12));
        QList<plat::Taste> tasten;
        ASSERT_NO_THROW(tasten = plat::tastenLesen(plat::tastenSchutz(text)))
            << "seed " << saat << ", case " << fall << ": " << text.toStdString();
        ASSERT_EQ(plat::tastenText(tasten), plat::tastenText(wieErSteht(text)))
            << "seed " << saat << ", case " << fall << ": " << text.toStdString();
        ASSERT_EQ(tasten, wieErSteht(text)) << "seed " << saat << ", case " << fall << ": " << text.toStdString();
    }
}

TEST(TastenZufall, KeysWrittenBackReadAsTheSameKeys)
{
    const std::uint32_t saat = 97;
    Zufall z(saat);
    for (int fall = 0; fall < 5000; ++fall) {
        const QString text = z.text(teile, z.zahl(0, 12));
        const std::string fallText = "seed " + std::to_string(saat) + ", case " + std::to_string(fall) + ": " + text.toStdString();
        // The lenient reading takes anything.
        QList<plat::Taste> nachsichtig;
        ASSERT_NO_THROW(nachsichtig = plat::tastenLesen(text, plat::Lesart::Nachsichtig)) << fallText;
        ASSERT_EQ(plat::tastenLesen(plat::tastenText(nachsichtig)), nachsichtig) << fallText;
        // The strict one reads it the same way or refuses it with error 5.
        try {
            const QList<plat::Taste> streng = plat::tastenLesen(text);
            ASSERT_EQ(streng, nachsichtig) << fallText;
        } catch (const plat::RtError& e) {
            ASSERT_EQ(e.nummer(), 5) << fallText;
        }
    }
}

} // namespace
