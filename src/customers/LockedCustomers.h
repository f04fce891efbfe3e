#pragma once

#include "core/RecordLocks.h"

namespace ovra {

// A customer as the record locks know it: its table, the protocol's texts about a customer, its
// row read again, its name in a list of locks ("Customer 12", "A new customer") and the removal of
// the placeholder of an add whose program ended.
LockedRecordKind lockedCustomerKind();

} // namespace ovra
