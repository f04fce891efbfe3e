#pragma once

#include <cstddef>
#include <functional>

namespace ovra {

// The heap keeps freed blocks for reuse, so after a large piece of work is let go the program would
// otherwise stay at the size the work gave it, until the heap's own thread hands the pages back
// some seconds later (`setUpHeap`). Each thread allocates in an arena of the heap (the window
// thread and the reader's thread each in one of its own), and a hand-back takes each free run of
// pages out of its arena under that arena's lock and gives it back to the system outside it: a
// thread that allocates or frees in the arena meanwhile (the window thread freeing a report's rows
// that the fill made) waits at most for one run to be taken out, never for the whole hand-back.
// Nothing walks a heap while holding it, as the C library's trim (`malloc_trim`) does.

// The arena the calling thread allocates in.
unsigned thisThreadsHeapArena();

// Hands back, before it returns, what `arena` holds free, the blocks the calling thread keeps
// cached for its next allocations first.
void handBackHeapArena(unsigned arena);

// Hands back, before it returns, what every thread's arena holds free: the whole heap, for a
// measure or after work that touched every arena.
void releaseFreedMemory();

// How many times any thread has handed back the whole heap (`releaseFreedMemory`): a report's life
// and a list's release need none, each thread's memory going back from its own arena.
std::size_t wholeHeapHandBacks();

// Whether memory freed goes back to the system at all: not under a sanitizer, whose allocator takes
// the heap's place and keeps what is freed.
bool heapHandsBackFreedMemory();

// Calls `letGoSlice` once a turn of the window thread's event loop until it returns false. Each
// turn is short, so the window goes on answering between them; and the window thread does all of
// it, so no thread of ours holds the heap (or the process's map) while the window thread waits for
// it, however busy the machine. What the slices free goes back to the system from the window
// thread's arena as the heap hands back (above), with no hand-back of the whole heap.
// Releases run one after another, in the order they were asked for. Off the application's
// thread, or without one, the whole release is done at once.
void releaseInSlices(std::function<bool()> letGoSlice);

// Unmaps a block of memory mapped from the system a few megabytes a turn of the event loop, as
// the releases do (at once off the application's thread).
void unmapInSlices(void* block, std::size_t bytes);

// Whether a release asked for has not yet handed its memory back.
bool isReleasingMemory();

// Does now, on the application's thread, whatever the releases asked for have left to do.
void finishMemoryReleases();

// Told, on the application's thread, each time the releases asked for there have all ended, for as
// long as it lives, with that thread's arena. What the releases freed of the window thread's own
// blocks went back to that arena, and of blocks another thread made (a report's rows, made by its
// fill) to that thread's arena: the watch tells a thread that hands back (the reader at rest) when,
// so that it hands back both without holding the window thread.
class ReleasesEndedWatch {
public:
    explicit ReleasesEndedWatch(std::function<void(unsigned releasingArena)> ended);
    ~ReleasesEndedWatch();
    ReleasesEndedWatch(const ReleasesEndedWatch&) = delete;
    ReleasesEndedWatch& operator=(const ReleasesEndedWatch&) = delete;

    // Tells every watch that lives.
    static void tellEach();

private:
    std::function<void(unsigned releasingArena)> ended_;
};

} // namespace ovra
