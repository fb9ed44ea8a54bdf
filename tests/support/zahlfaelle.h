#pragma once
// Inputs that no numeric field may end the program with: numbers beyond what
// a double holds (both signs, and one of 400 digits), the largest order it
// does hold, and a word.
#include <QString>
#include <QStringList>

namespace testing_rz {

inline QStringList grosseZahlen()
{
    return {QStringLiteral("1e999"), QStringLiteral("-1e999"), QStringLiteral("1e308"),
            QString(400, QLatin1Char('9')), QStringLiteral("zwanzig")};
}

} // namespace testing_rz
