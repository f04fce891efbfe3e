#include "shell/LockedRecordKinds.h"

#include "core/RecordLocks.h"
#include "customers/LockedCustomers.h"
#include "orders/LockedOrders.h"

namespace ovra {

void registerLockedRecordKinds() {
    registerLockedRecordKind(LockedRecord::Customer, lockedCustomerKind());
    registerLockedRecordKind(LockedRecord::Order, lockedOrderKind());
}

} // namespace ovra
