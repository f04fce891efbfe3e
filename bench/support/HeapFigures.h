#pragma once

#include <QString>
#include <vector>

namespace ovra::bench {

// The heap's own figures (jemalloc's statistics), read afresh at each call.
struct HeapTotals {
    // Bytes handed out and not freed yet.
    double usedMb = 0;
    // Pages freed and not handed back to the system yet (its dirty pages): resident.
    double freeMb = 0;
    // What the heap has mapped from the system and still holds.
    double mappedMb = 0;
};
HeapTotals heapTotals();

// One arena of the heap: arena 0 is the window thread's; the reports' fill thread has one of the
// others.
struct HeapArena {
    unsigned number = 0;
    double usedMb = 0;
    double freeMb = 0;
};
std::vector<HeapArena> heapArenas();

// The arenas that hold half a megabyte or more, and what the others hold together.
QString heapArenasText();

} // namespace ovra::bench
