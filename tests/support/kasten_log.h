#pragma once
// The log that the address book's test build writes of its multi-line boxes
// (tests/helfer/kasten_protokoll.cpp): a line per change of a box,
// window title TAB class:object name TAB the text as UTF-16 in hex ("-" for
// a box without the windows' reading).
#include <QByteArray>
#include <QString>

namespace testing_rz {

// What that box of that window read after its last change; "-" for a box
// without the windows' reading, "" when it never changed.
QString kastenText(const QByteArray& log, const QString& titel, const QString& box);

} // namespace testing_rz
