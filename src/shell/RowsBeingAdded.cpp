#include "shell/RowsBeingAdded.h"

#include "core/RecordLocks.h"
#include "customers/CustomerNumbering.h"
#include "orders/OrderStore.h"

namespace ovra {

void registerRowsBeingAdded() {
    setRowBeingAddedCleanup(LockedRecord::Customer, removeAbandonedPlaceholder);
    setRowBeingAddedCleanup(LockedRecord::Order, removeAbandonedNewOrder);
}

} // namespace ovra
