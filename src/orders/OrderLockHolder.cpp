/*
 * Runs a dialog's body directly when its opener holds the order lock, or otherwise after a fresh
 * reread and with the lock taken here.
 */
#include "orders/OrderLockHolder.h"

#include "core/AppState.h"
#include "core/RecordLocks.h"

namespace ovra {

bool showUnderOrderLock(AppState& state, OrderLockHolder holder,
                        const std::function<void()>& show) {
    if (holder == OrderLockHolder::Caller) {
        show();
        return true;
    }
    const qint64 order = state.keys.orderNumber;
    // A gone order stops here, before any lock is tried.
    if (!rereadRecord(state, LockedRecord::Order, order)) {
        return false;
    }
    return runUnderRecordLock(state, LockedRecord::Order, order, show);
}

} // namespace ovra
