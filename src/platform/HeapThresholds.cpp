#include "platform/HeapThresholds.h"

#include <malloc.h>

namespace ovra {

namespace {

constexpr int kMappedBlockBytes = 128 * 1024;
constexpr int kKeptTopBytes = 2 * 1024 * 1024;

} // namespace

void fixHeapThresholds() {
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
}

} // namespace ovra
