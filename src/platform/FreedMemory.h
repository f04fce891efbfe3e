#pragma once

#include <cstddef>
#include <functional>

namespace ovra {

// Hands the memory freed since the last call back to the system before it returns. The C library
// keeps freed blocks for reuse, so after a large piece of work is let go the program would
// otherwise stay at the size the work gave it.
void releaseFreedMemory();

// Calls `letGoSlice` once a turn of the window thread's event loop until it returns false. Each
// turn is short, so the window goes on answering between them; and the window thread does all of
// it, so no thread of ours holds the heap (or the process's map) while the window thread waits for
// it, however busy the machine. What the slices free goes back to the system as the heap's fixed
// thresholds give it back (`fixHeapThresholds`), with no trim of the whole heap.
// Releases run one after another, in the order they were asked for. Off the application's
// thread, or without one, the whole release is done at once.
void releaseInSlices(std::function<bool()> letGoSlice);

// Unmaps a block of memory mapped from the system a few megabytes a turn of the event loop, as
// the releases do (at once off the application's thread).
void unmapInSlices(void* block, std::size_t bytes);

// How many times the window thread has trimmed the whole heap (`releaseFreedMemory`): a trim walks
// every free block of the heap and stops the window for as long, so a report's life has none.
std::size_t heapTrimsOnWindowThread();

// Whether a release asked for has not yet handed its memory back.
bool isReleasingMemory();

// Does now, on the application's thread, whatever the releases asked for have left to do.
void finishMemoryReleases();

// Told, on the application's thread, each time the releases asked for there have all ended, for as
// long as it lives. What the window thread frees of blocks another thread made (a report's rows,
// made by its fill) goes to that thread's heap, which only that thread hands back without holding
// the window: the watch tells it when.
class ReleasesEndedWatch {
public:
    explicit ReleasesEndedWatch(std::function<void()> ended);
    ~ReleasesEndedWatch();
    ReleasesEndedWatch(const ReleasesEndedWatch&) = delete;
    ReleasesEndedWatch& operator=(const ReleasesEndedWatch&) = delete;

    // Tells every watch that lives.
    static void tellEach();

private:
    std::function<void()> ended_;
};

} // namespace ovra
