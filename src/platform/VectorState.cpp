#include "platform/VectorState.h"

namespace ovra {

#if defined(__x86_64__) || defined(__i386__)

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

#else

// Other processors keep no such state between their vector instructions.
void clearVectorUpperState() {}

#endif

} // namespace ovra
