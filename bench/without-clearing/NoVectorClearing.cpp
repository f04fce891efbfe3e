// Linked into VectorStateBenchUncleared ahead of the program's libraries: the database layer and
// the application then call this in place of the clearing, and the library's own is never linked.
#include "platform/VectorState.h"

namespace ovra {

void clearVectorUpperState() {}

} // namespace ovra
