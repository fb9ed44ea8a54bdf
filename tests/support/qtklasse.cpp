/*
 * Decides whether a class belongs to Qt by asking the dynamic loader which shared library holds
 * its meta-object.
 */
#include "support/qtklasse.h"

#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

namespace testing_rz {

bool klasseVonQt(const QMetaObject* meta)
{
    Dl_info info{};
    if (!meta || dladdr(static_cast<const void*>(meta), &info) == 0 || !info.dli_fname)
        return false;
    // dladdr names the file of the loaded object that holds the address; a library file named from
    // "libQt6" counts as Qt's.
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName().startsWith(QLatin1String("libQt6"));
}

} // namespace testing_rz
