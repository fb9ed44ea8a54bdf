#include "platform/nebeneinander.h"

#include <malloc.h>

namespace plat {

void speicherZurueckgeben()
{
    malloc_trim(0);
}

} // namespace plat
