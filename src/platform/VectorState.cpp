#include "platform/VectorState.h"

namespace ovra {

namespace {

// The instruction exists only on processors with AVX, with the system saving their registers.
const bool kHasAvx = __builtin_cpu_supports("avx");

__attribute__((target("avx"))) void zeroUpper() {
    asm volatile("vzeroupper");
}

} // namespace

void clearVectorUpperState() {
    if (kHasAvx) {
        zeroUpper();
    }
}

} // namespace ovra
