#pragma once
// Whether a record line is one card: 24 fields, each followed by its TAB, no
// line break, and read back from an address file as the same card.
#include "addressbook/adressdatei.h"

#include <gtest/gtest.h>

inline ::testing::AssertionResult EineKarte(const QString& zeile)
{
    if (zeile.count(QLatin1Char('\t')) != 24 || !zeile.endsWith(QLatin1Char('\t')))
        return ::testing::AssertionFailure() << zeile.count(QLatin1Char('\t')) << " TABs in " << zeile.toStdString();
    if (zeile.contains(QLatin1Char('\r')) || zeile.contains(QLatin1Char('\n')))
        return ::testing::AssertionFailure() << "a line break in " << zeile.toStdString();
    // The reader puts a blank before a line that begins with a TAB.
    const QString erwartet = zeile.startsWith(QLatin1Char('\t')) ? QLatin1Char(' ') + zeile : zeile;
    const QStringList gelesen = Adressdatei::zerlegen(Adressdatei::bytes(QStringLiteral("Test"), {zeile})).zeilen;
    if (gelesen != QStringList{erwartet})
        return ::testing::AssertionFailure() << "read back as " << gelesen.join(u'|').toStdString();
    return ::testing::AssertionSuccess();
}
