#include "platform/farben.h"
#include "platform/oberflaeche.h"
#include "platform/schriftdialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>

TEST(SchriftDialog, SizesStayWithinTheLimits)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(60);
    plat::SchriftDialog dlg({f, 0}, 4, 50);
    // The list offers only sizes within the limits.
    EXPECT_EQ(dlg.kombiGroesse->itemText(0), QStringLiteral("4"));
    EXPECT_EQ(dlg.kombiGroesse->itemText(dlg.kombiGroesse->count() - 1), QStringLiteral("48"));
    // A start size above the limit is shown and returned at the limit.
    EXPECT_EQ(dlg.wahl().schrift.pointSizeF(), 50);
    struct Fall { const char* eingabe; double groesse; };
    for (const Fall& fall : {Fall{"12", 12}, Fall{"80", 50}, Fall{"2", 4}, Fall{"abc", 50}}) {
        dlg.kombiGroesse->setEditText(QString::fromUtf8(fall.eingabe));
        EXPECT_EQ(dlg.wahl().schrift.pointSizeF(), fall.groesse) << fall.eingabe;
    }
}

TEST(SchriftDialog, StylesAndColourComeBack)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSizeF(11);
    f.setItalic(true);
    plat::SchriftDialog dlg({f, 0x0000FF}, 4, 25);
    EXPECT_EQ(dlg.kombiFarbe->currentText(), QStringLiteral("Rot"));
    plat::SchriftWahl w = dlg.wahl();
    EXPECT_EQ(w.schrift.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(w.schrift.pointSizeF(), 11);
    EXPECT_TRUE(w.schrift.italic());
    EXPECT_FALSE(w.schrift.bold());
    EXPECT_EQ(w.farbe, 0x0000FF);

    dlg.strgFett->setChecked(true);
    dlg.strgUnterstrichen->setChecked(true);
    dlg.strgDurchgestrichen->setChecked(true);
    dlg.kombiFarbe->setCurrentIndex(dlg.kombiFarbe->findText(QStringLiteral("Blau")));
    w = dlg.wahl();
    EXPECT_TRUE(w.schrift.bold());
    EXPECT_TRUE(w.schrift.underline());
    EXPECT_TRUE(w.schrift.strikeOut());
    EXPECT_EQ(w.farbe, 0xFF0000); // blue in the high byte
}

TEST(SchriftDialog, AColourOfItsOwnComesBackUnchanged)
{
    // A system colour and a mixed colour are not among the basic colours.
    for (int farbe : {int(0x80000008u), 0x123456}) {
        plat::SchriftDialog dlg({QFont(), farbe}, 4, 16);
        EXPECT_EQ(dlg.kombiFarbe->currentText(), QStringLiteral("Benutzerdefiniert"));
        EXPECT_EQ(dlg.wahl().farbe, farbe);
        EXPECT_EQ(dlg.kombiFarbe->count(), 17);
    }
}

TEST(SchriftDialog, AWindowsFamilyKeepsItsNameAndShowsInItsStandIn)
{
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(10);
    plat::SchriftDialog dlg({f, 0}, 4, 16);
    EXPECT_EQ(dlg.kombiSchrift->currentText(), QStringLiteral("Courier New"));
    EXPECT_EQ(QFontInfo(dlg.bezMuster->font()).family(), QStringLiteral("Liberation Mono"));
    // Taken unchanged, the stored name stays as it was.
    EXPECT_EQ(dlg.wahl().schrift.family(), QStringLiteral("Courier New"));
    // Another family chosen from the list is taken by its name.
    dlg.kombiSchrift->setCurrentIndex(dlg.kombiSchrift->findText(QStringLiteral("Liberation Serif")));
    EXPECT_EQ(dlg.wahl().schrift.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(QFontInfo(dlg.bezMuster->font()).family(), QStringLiteral("Liberation Serif"));
}

// Each family once, by its name without the foundry Qt adds when several
// deliver it, the Windows names that settings store among them.
TEST(SchriftDialog, JedeFamilieEinmalUndDerGespeicherteNameWieGespeichert)
{
    const QStringList familien = plat::schriftFamilien();
    QSet<QString> einmal;
    for (const QString& f : familien) {
        EXPECT_FALSE(f.contains(QLatin1Char('['))) << f.toStdString();
        EXPECT_FALSE(einmal.contains(f.toCaseFolded())) << f.toStdString();
        einmal.insert(f.toCaseFolded());
    }
    for (QString installiert : QFontDatabase::families())
        EXPECT_TRUE(einmal.contains(installiert.remove(QRegularExpression(QStringLiteral(" ?\\[.*\\]$"))).toCaseFolded()))
            << installiert.toStdString();
    for (const char* windows : {"Arial", "Courier New", "Times New Roman"})
        EXPECT_TRUE(familien.contains(QString::fromLatin1(windows))) << windows;

    // A stored "Arial" is the entry the list shows as chosen; a stored name
    // in other letter case or of a family that is not there is shown and
    // kept as it was stored.
    for (const char* gespeichert : {"Arial", "ARIAL", "Gibt es nicht"}) {
        SCOPED_TRACE(gespeichert);
        plat::SchriftDialog dlg({QFont(QString::fromUtf8(gespeichert)), 0}, 4, 16);
        EXPECT_EQ(dlg.kombiSchrift->currentText(), QString::fromUtf8(gespeichert));
        EXPECT_EQ(dlg.wahl().schrift.family(), QString::fromUtf8(gespeichert));
        if (QByteArray(gespeichert) != "Gibt es nicht")
            EXPECT_EQ(dlg.kombiSchrift->itemText(dlg.kombiSchrift->currentIndex()), QStringLiteral("Arial"));
        // The names are drawn in the dialog's font, not each in its own
        // (a symbol font's name in symbols).
        for (int i = 0; i < dlg.kombiSchrift->count(); ++i)
            EXPECT_FALSE(dlg.kombiSchrift->itemData(i, Qt::FontRole).isValid()) << dlg.kombiSchrift->itemText(i).toStdString();
    }
}

TEST(SchriftDialog, BehaeltSeineGroesse)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(10);
    plat::SchriftDialog dlg({f, 0}, 4, 50);
    dlg.show();
    const QSize groesse = dlg.size();
    EXPECT_EQ(dlg.minimumSize(), groesse);
    EXPECT_EQ(dlg.maximumSize(), groesse);
    // A large sample does not stretch it.
    dlg.kombiGroesse->setEditText(QStringLiteral("50"));
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.size(), groesse);
}
