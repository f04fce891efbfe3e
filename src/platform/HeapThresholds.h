#pragma once

namespace ovra {

// Fixes the C library heap's two thresholds for the program's life: a block of 128 KB or more is
// mapped from the system for itself and goes back whole when it is freed, and free memory at the
// top of the heap beyond 2 MB goes back as the free that makes it. Left to itself the heap raises
// both after each large block it unmaps (up to 32 MB and 64 MB), and then keeps what a report's
// fill freed (the engine's pages, its sort, its working texts) until the whole heap is trimmed: a
// walk over every free block that stops the window for a few hundred milliseconds.
void fixHeapThresholds();

} // namespace ovra
