#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace ovra {

// How long a reader's thread rests after its last read before it hands back what its reads left
// free in its heap: longer than the hop from a report's fill to its layout, so that the reads of
// one display reuse the heap's memory, and far shorter than anyone takes to read a page, so that
// the memory is back before the report closes.
inline constexpr std::chrono::milliseconds kRestBeforeHandingBack{500};

// Waits on `wake` (with `lock` held) until `ready`; when it has waited kRestBeforeHandingBack,
// hands back to the system, on this thread, the memory its reads freed in the C library's heap
// (`releaseFreedMemory`: the walk over the heap never holds the window thread), then waits on.
void waitHandingBackAtRest(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           const std::function<bool()>& ready);

} // namespace ovra
