#include "platform/FreedMemory.h"

#include <malloc.h>

namespace ovra {

void releaseFreedMemory() {
    malloc_trim(0);
}

} // namespace ovra
