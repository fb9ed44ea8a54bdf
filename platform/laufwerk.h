#pragma once
// The kind of drive a folder lies on, in the numbers the windows show as
// words: 1 no such folder, 2 removable, 3 fixed disk, 4 network, 5 CD-ROM,
// 6 RAM disk, 0 unknown.
#include <QString>

namespace plat {

int laufwerksTyp(const QString& ordner);
// The same from a file-system type and whether its device is removable.
int laufwerksTypAus(const QString& dateisystem, bool wechselbar);

} // namespace plat
