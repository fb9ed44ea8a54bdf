/*
 * Builds synthetic address cards for the benchmarks: karten fills a fixed set of fields per card
 * from short name and town tables, cycling by the card's index, and turns each into a stored
 * record with SatzBilden.
 */
#pragma once
// Cards of realistic length for the benchmarks of the main window.
#include "addressbook/adresse.h"

#include <QStringList>

namespace bench {

inline const char* const kNamen[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker"};
inline const char* const kVornamen[] = {"Anna", "Jürgen", "Petra", "Klaus", "Sabine", "Thomas", "Ursula", "Michael"};
inline const char* const kOrte[] = {"Hamburg", "München", "Köln", "Frankfurt am Main", "Stuttgart", "Düsseldorf"};

// About 190 characters a card, as address files of that size have them.
inline QStringList karten(int anzahl)
{
    QStringList z;
    z.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        AdressFelder f;
        // Every third card, from index 0 on (0, 3, 6 …), gets "Privat"; the others get "Kunden".
        f[0] = i % 3 ? QStringLiteral("Kunden") : QStringLiteral("Privat");
        // The appended index makes every surname unique, e.g. card 9 is "Schmidt9".
        f[1] = QString::fromUtf8(kNamen[i % 8]) + QString::number(i);
        f[2] = QString::fromUtf8(kVornamen[(i / 8) % 8]);
        f[3] = QStringLiteral("Hauptstraße %1").arg(i % 200 + 1);
        // Always five digits, 10000 to 99998; card 3 gives 10000 + 111 = 10111.
        f[4] = QStringLiteral("%1").arg(10000 + (i * 37) % 89999);
        f[5] = QString::fromUtf8(kOrte[i % 6]);
        f[7] = QStringLiteral("040 / %1").arg(1000000 + i);
        f[12] = QStringLiteral("0171 / %1").arg(2000000 + i);
        f[14] = QStringLiteral("kontakt%1@beispiel.de").arg(i);
        f[15] = QStringLiteral("01.02.2001");
        f[16] = QStringLiteral("03.04.2025");
        f[20] = QStringLiteral("17.08.1965");
        f[21] = QStringLiteral("Sehr geehrte Damen und Herren");
        // Every fifth card gets a two-line entry with an embedded CR LF.
        if (i % 5 == 0)
            f[11] = QStringLiteral("Rückruf erbeten\r\nnur vormittags");
        f[23] = QString::number(i + 1);
        z << SatzBilden(f);
    }
    return z;
}

} // namespace bench
