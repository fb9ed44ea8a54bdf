#include "platform/nebeneinander.h"

#include <QByteArray>

#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace plat {

void speicherZurueckgeben()
{
    malloc_trim(0);
}

void speicherDavorZurueckgeben(QByteArray& bytes, qsizetype bis)
{
    if (bytes.isEmpty() || !bytes.isDetached() || bis < 0 || bis > bytes.size())
        return;
    // The storage begins before data() by the room a removed beginning left.
    const char* anfang = bytes.constData() - bytes.data_ptr().freeSpaceAtBegin();
    const auto seite = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    // Whole pages only: the first holds the storage's header, the last the
    // bytes that stay.
    const std::uintptr_t von = (std::uintptr_t(anfang) + seite - 1) & ~(seite - 1);
    const std::uintptr_t ende = std::uintptr_t(bytes.constData() + bis) & ~(seite - 1);
    // Private memory of the process: what is given back reads as zeros,
    // should it ever be read again.
    if (ende > von)
        ::madvise(reinterpret_cast<void*>(von), ende - von, MADV_DONTNEED);
}

} // namespace plat
