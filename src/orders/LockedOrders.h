#pragma once

#include "core/RecordLocks.h"

namespace ovra {

// An order as the record locks know it: its header's table, the protocol's texts about an order,
// its header read again, its name in a list of locks ("Order 7"), and the removal of the header of
// a new order whose lock was cleared before its first line, of which Clear Record Locks' question
// tells.
LockedRecordKind lockedOrderKind();

} // namespace ovra
