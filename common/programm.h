#pragma once
// Program-wide values of the common library, in one place, with a reset for
// tests.
#include <QString>

namespace Z {

// The running program's file name without extension ("ruradizo", "quandel");
// it names the program's own settings section.
QString programmDateiName();
void setProgrammDateiName(const QString& name);

// The command line as one text: the arguments after the program's name,
// separated by blanks. Tests set their own.
QString Befehlszeile();
void setBefehlszeile(const QString& zeile);

} // namespace Z

// 1 when this run is read-only, else 0. Decided once at start; never cleared
// during a run once it is 1.
extern int NurLesen;
