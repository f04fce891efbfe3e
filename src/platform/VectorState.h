#pragma once

namespace ovra {

// Clears the upper halves of the processor's vector registers (on processors with AVX; nothing
// elsewhere). Code that leaves them in use (Qt's image fills, which fill every window's backing
// store before it paints, do) makes every SSE instruction after it pay for keeping them, the
// engine's work included, until something clears them. After this call the SSE code that follows
// runs without that cost. The database layer clears them before each step of a statement (Qt's
// own code binds its values and reads its rows in between), and the application before each
// event; docs/benchmarks.md gives what it saves and where it was measured.
void clearVectorUpperState();

} // namespace ovra
