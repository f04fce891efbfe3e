#pragma once

#include <cstddef>
#include <memory_resource>

namespace ovra {

// Memory mapped from the system for each request, outside the C library's heap, and unmapped once
// it is given back (a few megabytes a turn of the window's event loop: `unmapInSlices`). What a
// long report holds in it goes back to the system without a trim of the heap: nothing of it is
// left in the heap for a trim to find.
std::pmr::memory_resource* mappedMemory();

// The bytes of mapped memory handed out and not given back yet.
std::size_t mappedBytesInUse();

} // namespace ovra
