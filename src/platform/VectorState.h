#pragma once

namespace ovra {

// Clears the upper halves of the processor's vector registers (on processors with AVX; nothing
// elsewhere). Qt's image fills, which fill every window's backing store before it paints, leave
// them in use; until they are cleared, every SSE instruction that follows pays for keeping them,
// and the engine's work (its number parsing and copies), like Qt's own text functions, ran 1.4
// to 2 times slower in this program than the same statements in the sqlite3 tool. The database
// layer clears them before each step of a statement (Qt's own code binds its values and reads
// its rows in between), and the application before each event.
void clearVectorUpperState();

} // namespace ovra
