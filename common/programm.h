#pragma once
// Program-wide values of the common library, in one place, with a reset for
// tests.
#include <QString>

namespace Z {

// The running program's file name without extension ("ruradizo", "quandel");
// it names the program's own settings section.
QString programmDateiName();
void setProgrammDateiName(const QString& name);

} // namespace Z
