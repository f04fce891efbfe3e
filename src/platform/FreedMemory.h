#pragma once

namespace ovra {

// Hands the memory freed since the last call back to the system. The C library keeps freed
// blocks for reuse, so after a large report is let go the program would otherwise stay at the
// size the report gave it.
void releaseFreedMemory();

} // namespace ovra
