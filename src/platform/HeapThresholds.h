#pragma once

namespace ovra {

// Fixes the C library heap's two thresholds for the program's life: a block of 128 KB or more is
// mapped from the system for itself and goes back whole when it is freed, and free memory at the
// top of the heap beyond 2 MB goes back as the free that makes it. Left to itself the heap raises
// both after each large block it unmaps (up to 32 MB and 64 MB), and then keeps what a report's
// fill freed (the engine's pages, its sort, its working texts) until the whole heap is trimmed: a
// walk over every free block that stops the window for a few hundred milliseconds.
// The number of heaps is left to the library on purpose: a report's fill allocates in its own
// thread's heap. In the one heap the window's own allocations while it waits would lie between the
// fill's rows, and what the report held would stay after its close (the account list left 155 MB
// at home where it left 54 MB with a heap of its own). What the reads free in the fill's heap goes
// back once its reader has rested after them (`waitHandingBackAtRest`), and a report's bulk lives
// outside the heap, on large pages (mappedMemory), so that making it afresh at each fill costs a
// fault per large page.
void fixHeapThresholds();

} // namespace ovra
