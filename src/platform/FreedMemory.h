#pragma once

#include <functional>

namespace ovra {

// Hands the memory freed since the last call back to the system before it returns. The C library
// keeps freed blocks for reuse, so after a large piece of work is let go the program would
// otherwise stay at the size the work gave it.
void releaseFreedMemory();

// Calls `letGoSlice` on a thread kept for releases until it returns false, handing the memory it
// freed back to the system after each call, while the caller (the window thread) goes on. Handing
// memory back holds the heap, and the window thread waits for the heap at its next allocation:
// many small hand-backs keep the window answering where one of hundreds of megabytes would stop
// it. What the function frees must be used by nothing else (Qt's shared containers may share it:
// they count their users safely across threads). Releases run one after another, in the order
// they were asked for.
void releaseInSlices(std::function<bool()> letGoSlice);

// Whether a release asked for has not yet handed its memory back.
bool isReleasingMemory();

// Waits until every release asked for has handed its memory back.
void waitForMemoryReleases();

} // namespace ovra
