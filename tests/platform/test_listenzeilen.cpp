// List rows show every letter whole: the dots of a capital "Ö" lie above
// the ascent of many fonts, and a row of the font's height cut them off.
#include "platform/oberflaeche.h"
#include "support/tinte.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QListWidget>

TEST(ListenZeilen, EinGrossesOeBleibtGanzInJederSchriftUndGroesse)
{
    for (const char* familie : {"DejaVu Sans", "Liberation Sans", "Liberation Serif", "Liberation Mono"})
        for (double punkte : {9.0, 10.0, 12.0}) {
            QFont schrift(QString::fromLatin1(familie));
            schrift.setPointSizeF(punkte);
            SCOPED_TRACE(testing::Message() << familie << " " << punkte << " pt ("
                                            << QFontInfo(schrift).family().toStdString() << ")");
            QListWidget liste;
            liste.setFont(schrift);
            liste.setUniformItemSizes(true);
            liste.addItems({QStringLiteral("Öl"), QStringLiteral("Ärger"), QStringLiteral("gjpq")});
            liste.resize(300, 200);
            liste.show();
            liste.setCurrentRow(-1);
            const QImage bild = liste.viewport()->grab().toImage();
            for (int i = 0; i < liste.count(); ++i) {
                const QRect zeile = liste.visualItemRect(liste.item(i));
                EXPECT_EQ(testing_rz::tintenZeilen(bild, zeile), testing_rz::tintenZeilen(liste.item(i)->text(), schrift))
                    << liste.item(i)->text().toStdString() << " in a row of " << zeile.height() << " px";
            }
        }
}
