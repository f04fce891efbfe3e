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
// hands back to the system, on this thread, the memory its reads freed in its own arena of the
// heap (`handBackThisThreadsFreedMemory`), then waits on. The hand-back holds that arena only while
// it takes each free run of pages out, and never touches the window thread's arena: the window
// thread, freeing a report's rows that this thread made, waits at most for one run, however many
// runs there are and however long the machine keeps this thread from a processor.
// Once it has handed back, it hands back again at once each time `handBackAsked` is set (and
// notified), and clears it: what another thread frees of this thread's blocks later (a report's
// rows, let go of at its close) goes back to this thread's arena and would otherwise stay until
// the rest after the next read. Set before the rest's own hand-back, it asks nothing more of it.
void waitHandingBackAtRest(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           const std::function<bool()>& ready, bool& handBackAsked);

} // namespace ovra
