// What Qt draws itself, in German, and the Windows font families in their
// stand-ins: both through the start-up function the programs call.
#include "platform/oberflaeche.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <memory>

namespace {

// Collects the texts of a menu's actions in order, skipping separators; each text keeps its
// tab-separated shortcut, as in "&Rückgängig\tStrg+Z", so the shortcut names are checked along
// with the words.
QStringList texte(const QMenu& menue)
{
    QStringList l;
    for (const QAction* a : menue.actions())
        if (!a->isSeparator())
            l << a->text();
    return l;
}

} // namespace

TEST(Oberflaeche, QtsOwnTextsAreGerman)
{
    // The start-up function has to succeed before any text is checked, because every German text
    // below comes from the installed translation.
    ASSERT_TRUE(plat::deutscheOberflaeche()) << "Qt's German translation missing: run scripts/setup";

    QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                             | QDialogButtonBox::No);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::No)->text(), QStringLiteral("&Nein"));

    // The menus show their shortcuts by these names.
    struct Fall { QKeySequence taste; const char* text; };
    for (const Fall& f : {Fall{QKeySequence(Qt::CTRL | Qt::Key_L), "Strg+L"},
                          Fall{QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F4), "Strg+Umschalt+F4"},
                          Fall{QKeySequence(Qt::CTRL | Qt::Key_F12), "Strg+F12"}})
        EXPECT_EQ(f.taste.toString(QKeySequence::NativeText), QString::fromUtf8(f.text));

    // The editors' context menus: the one-line fields and the remarks.
    QLineEdit zeile(QStringLiteral("Meier"));
    zeile.setModified(true);
    // The caller owns the menu that createStandardContextMenu returns, so the unique_ptr deletes
    // it when the test ends.
    const std::unique_ptr<QMenu> zeilenMenue(zeile.createStandardContextMenu());
    const QStringList z = texte(*zeilenMenue);
    ASSERT_FALSE(z.isEmpty());
    EXPECT_EQ(z.first(), QStringLiteral("&Rückgängig\tStrg+Z"));
    EXPECT_TRUE(z.contains(QStringLiteral("Einf&ügen\tStrg+V"))) << z.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("Alles auswählen\tStrg+A"))) << z.join(QLatin1Char('|')).toStdString();
    QPlainTextEdit bemerkung(QStringLiteral("Zeile"));
    const std::unique_ptr<QMenu> bemerkungsMenue(bemerkung.createStandardContextMenu());
    const QStringList b = texte(*bemerkungsMenue);
    ASSERT_FALSE(b.isEmpty());
    // Only the start is compared for the remarks editor, so whatever shortcut follows its undo
    // entry is not checked here.
    EXPECT_TRUE(b.first().startsWith(QStringLiteral("&Rückgängig"))) << b.first().toStdString();
    // Every entry of both menus is searched for English words; "Ctrl" catches a shortcut suffix
    // that was left untranslated.
    for (const QString& t : z + b)
        for (const char* englisch : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All", "Ctrl"})
            EXPECT_FALSE(t.contains(QLatin1String(englisch))) << t.toStdString();
}

TEST(Oberflaeche, WindowsFamiliesAreDrawnInTheirStandIns)
{
    // The result is not checked here, because this test asks only for the font substitution.
    plat::deutscheOberflaeche();
    struct Fall { const char* windows; const char* ersatz; bool fest; };
    const Fall faelle[] = {
        {"Courier New", "Liberation Mono", true},
        {"Courier NEW", "Liberation Mono", true}, // as the settings store it
        {"Arial", "Liberation Sans", false},
        {"MS Sans Serif", "Liberation Sans", false},
        {"Times New Roman", "Liberation Serif", false},
    };
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.windows);
        const QFont schrift(QString::fromUtf8(f.windows), 10);
        // The name stays as stored; only the drawing takes the stand-in.
        EXPECT_EQ(schrift.family(), QString::fromUtf8(f.windows));
        for (const QFontInfo& info : {QFontInfo(schrift), QFontInfo(QFont(schrift, &drucker))}) {
            EXPECT_EQ(info.family(), QString::fromUtf8(f.ersatz)) << "fonts-liberation2 missing: run scripts/setup";
            EXPECT_EQ(info.fixedPitch(), f.fest);
        }
    }
}

TEST(Oberflaeche, FontListsOfferTheWindowsNamesOnce)
{
    plat::deutscheOberflaeche();
    QStringList familien = plat::schriftFamilien();
    for (const char* name : {"Arial", "Courier New", "Times New Roman", "MS Sans Serif", "Liberation Mono"})
        EXPECT_EQ(familien.count(QString::fromUtf8(name)), 1) << name;
    // removeDuplicates returns how many entries it dropped, so 0 means that no family appears
    // twice anywhere in the list.
    EXPECT_EQ(familien.removeDuplicates(), 0);
    EXPECT_FALSE(familien.contains(QString()));
}
