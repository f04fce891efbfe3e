#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace ovra {

// Hands the memory freed since the last call back to the system before it returns. The C library
// keeps freed blocks for reuse, so after a large piece of work is let go the program would
// otherwise stay at the size the work gave it.
void releaseFreedMemory();

namespace detail {
// Runs `letGo` on the thread kept for releases, then hands the freed memory back there.
void releaseAfter(std::function<void()> letGo);
} // namespace detail

// Lets go of `held` on a thread kept for it and hands the freed memory back to the system there,
// while the caller (the window thread) goes on: freeing a report of a million rows, and handing
// hundreds of megabytes back, takes longer than a window may stop answering. Nothing else may use
// what `held` holds (Qt's shared containers may share it: they count their users safely across
// threads). Releases run one after another, in the order they were asked for.
template <typename Held> void letGoInBackground(Held held) {
    // The release's function is the only owner, so the last reference goes on that thread.
    detail::releaseAfter(
        [box = std::make_shared<Held>(std::move(held))]() mutable { box.reset(); });
}

// Whether a release asked for has not yet handed its memory back.
bool isReleasingMemory();

// Waits until every release asked for has handed its memory back.
void waitForMemoryReleases();

} // namespace ovra
