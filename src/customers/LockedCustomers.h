#pragma once

#include "core/RecordLocks.h"

namespace ovra {

// A customer as the record locks know it: its table, the protocol's texts about a customer, its
// row read again, its name in a list of locks ("Customer 12", "A new customer"), the removal of
// the placeholder of an add whose lock was cleared, and what Clear Record Locks' question says
// becomes of that add.
LockedRecordKind lockedCustomerKind();

} // namespace ovra
