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
    if (!rereadRecord(state, LockedRecord::Order, order)) {
        return false;
    }
    const std::optional<HeldRecordLock> lock = takeRecordLock(state, LockedRecord::Order, order);
    if (!lock) {
        return false;
    }
    show();
    releaseRecordLock(state.company(), *lock);
    return true;
}

} // namespace ovra
