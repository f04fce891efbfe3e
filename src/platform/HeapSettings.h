#pragma once

namespace ovra {

// Sets the heap up for the program's life: its own threads hand back to the system, a little at a
// time, the pages an arena has held free for some seconds, so that no thread of the program does
// that work in its allocations, the window thread least of all. A thread that wants its freed
// memory back sooner hands it back itself (`handBackHeapArena`), as the reader does at rest.
void setUpHeap();

} // namespace ovra
