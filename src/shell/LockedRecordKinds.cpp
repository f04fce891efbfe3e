#include "shell/LockedRecordKinds.h"

#include "core/RecordLocks.h"
#include "customers/CustomerNumbering.h"
#include "orders/OrderStore.h"

namespace ovra {

void registerLockedRecordKinds() {
    setLockedRecordHandlers(LockedRecord::Customer, customerLockHandlers());
    setLockedRecordHandlers(LockedRecord::Order, orderLockHandlers());
}

} // namespace ovra
