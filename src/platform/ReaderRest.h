#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace ovra {

// How long a reader's thread rests after its last read before it hands back what its reads left
// free in its heap: longer than the hop from a report's fill to its layout, so that the reads of
// one display reuse the heap's memory, and far shorter than anyone takes to read a page, so that
// the memory is back before the report closes.
inline constexpr std::chrono::milliseconds kRestBeforeHandingBack{500};

// Waits on `wake` (with `lock` held) until `ready`; when it has waited kRestBeforeHandingBack,
// hands back to the system, on this thread, the memory its reads freed in its own arena of the
// heap (`handBackHeapArena`), then waits on. A hand-back holds an arena only while it takes each
// free run of pages out of it: the window thread, allocating there or freeing a report's rows that
// this thread made, waits at most for one run to be taken out, however many runs go back.
// Once it has handed back, it hands back again at once each time `askedForArena` is set (and
// notified), that arena with its own, and clears it: what another thread let go of later (a
// report's rows at its close, freed by the window thread: its own blocks to its arena, this
// thread's blocks to this thread's) would otherwise stay until the heap's own thread gets to it, or
// the rest after the next read. Set before the rest's own hand-back, it asks that arena besides.
void waitHandingBackAtRest(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           const std::function<bool()>& ready,
                           std::optional<unsigned>& askedForArena);

} // namespace ovra
