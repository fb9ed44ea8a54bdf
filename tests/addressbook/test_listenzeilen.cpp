// The address list's rows (also the list printing's) show every letter of
// their fields whole, the dots of a capital "Ö" included, also at 12 pt.
#include "addressbook/listenansicht.h"
#include "support/tinte.h"

#include <gtest/gtest.h>

#include <QStringListModel>

TEST(AdressListenZeilen, EinGrossesOeBleibtGanz)
{
    // Each family and size gets a fresh view and model, and SCOPED_TRACE names the pair in any
    // failure; 8.25 pt adds a fractional size to the whole ones.
    for (const char* familie : {"DejaVu Sans", "Arial", "Courier New"})
        for (double punkte : {8.25, 9.0, 10.0, 12.0}) {
            QFont schrift(QString::fromLatin1(familie));
            schrift.setPointSizeF(punkte);
            SCOPED_TRACE(testing::Message() << familie << " " << punkte << " pt");
            AdressListeAnsicht liste;
            liste.setFont(schrift);
            // The delegate is a child of the list, so it goes with the list at the end of each
            // pass; tab stops at 80 and 240 put the text after the tab in its own column.
            auto* delegate = new TabSpaltenDelegate(&liste);
            delegate->setzeTabStops({80, 240});
            liste.setItemDelegate(delegate);
            QStringListModel zeilen({QStringLiteral("Öl\tÄrger"), QStringLiteral("Übel\tgjpq")});
            liste.setModel(&zeilen);
            liste.resize(400, 200);
            liste.show();
            // The viewport is grabbed once after show, and every row is checked against that one
            // image.
            const QImage bild = liste.viewport()->grab().toImage();
            for (int i = 0; i < zeilen.rowCount(); ++i) {
                const QString text = zeilen.index(i).data().toString();
                const QRect zeile = liste.visualRect(zeilen.index(i));
                // tintenZeilen must give the same result for the row's rectangle of the grabbed
                // image as for the row's own text in that font, with the tab read as a blank, so a
                // row cut off at its top or bottom shows up as a difference.
                EXPECT_EQ(testing_rz::tintenZeilen(bild, zeile),
                          testing_rz::tintenZeilen(QString(text).replace(QLatin1Char('\t'), QLatin1Char(' ')), schrift))
                    << text.toStdString() << " in a row of " << zeile.height() << " px";
            }
        }
}
