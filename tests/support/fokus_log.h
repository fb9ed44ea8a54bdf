#pragma once
// The log that the programs' test builds write of the keyboard focus
// (tests/helfer/fokus_protokoll.cpp): a line per change, window title TAB
// class:object name:address TAB the controls Tab reaches.
#include <QByteArray>
#include <QString>

namespace testing_rz {

// The control that last had the focus in the window of that title, as
// "class:object name"; "" when none did.
QString fokusIn(const QByteArray& log, const QString& titel);

} // namespace testing_rz
