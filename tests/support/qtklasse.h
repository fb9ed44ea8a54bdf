#pragma once
// Qt's own classes told from ours by where their meta-object lives, not by
// the first letter of their name (the meter window of ours is `Quandel`).
#include <QMetaObject>

namespace testing_rz {

// True when the class's meta-object lies in one of Qt's libraries; a class
// of the programs' libraries or of a test has it in the test program.
bool klasseVonQt(const QMetaObject* meta);

} // namespace testing_rz
