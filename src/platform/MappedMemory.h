#pragma once

#include <cstddef>
#include <memory_resource>

namespace ovra {

// Memory mapped from the system for each request, outside the heap, and unmapped once it is given
// back (a few megabytes a turn of the window's event loop: `unmapInSlices`). What a long report
// holds in it goes back to the system whole as the report goes: nothing of it is left in the heap
// to be handed back.
//
// A block of kLargeBlockBytes or more is placed on the system's large pages (whole ones, on their
// boundaries) where the system hands them out on request (transparent huge pages, "madvise" or
// "always"): each large page's first touch costs one fault where its small pages would cost one
// each, and a report's rows are made afresh at each fill. Elsewhere it takes small pages, as any
// block does.
std::pmr::memory_resource* mappedMemory();

// The size of the system's large pages (x86-64's, and ARM's with 4 KB pages), and the least block
// placed on them: a smaller one would hold a whole large page for less than half of it.
inline constexpr std::size_t kLargePageBytes = std::size_t(2) << 20;
inline constexpr std::size_t kLargeBlockBytes = kLargePageBytes / 2;

// The bytes of mapped memory handed out and not given back yet.
std::size_t mappedBytesInUse();

} // namespace ovra
