#include "platform/HeapSettings.h"

#ifdef OVRA_HEAP_JEMALLOC
#include <jemalloc/jemalloc.h>
#endif

namespace ovra {

void setUpHeap() {
#ifdef OVRA_HEAP_JEMALLOC
    bool enabled = true;
    mallctl("background_thread", nullptr, nullptr, &enabled, sizeof enabled);
#endif
}

} // namespace ovra
