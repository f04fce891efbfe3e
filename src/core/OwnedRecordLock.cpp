/*
 * Owns one HeldRecordLock until release(), disown() or destruction. Each release is handed to the
 * Database's run-or-defer calls under putOffReleaseKey, so a release another program refuses can
 * be retried later under that same key. Holds decides whether the release also removes the row
 * being added.
 */
#include "core/OwnedRecordLock.h"

#include <utility>

namespace ovra {

namespace {

void releaseHeld(Database& db, const HeldRecordLock& lock, OwnedRecordLock::Holds holds) {
    if (holds == OwnedRecordLock::Holds::RowBeingAdded) {
        releaseRecordLockWithRowBeingAdded(db, lock);
    } else {
        releaseRecordLock(db, lock);
    }
}

} // namespace

OwnedRecordLock::OwnedRecordLock(Database& db, const HeldRecordLock& lock, Holds holds)
    : db_(&db), lock_(lock), holds_(holds) {}

// The source is left empty, so only one owner ever releases the lock.
OwnedRecordLock::OwnedRecordLock(OwnedRecordLock&& other) noexcept
    : db_(other.db_), lock_(std::exchange(other.lock_, std::nullopt)), holds_(other.holds_) {}

OwnedRecordLock& OwnedRecordLock::operator=(OwnedRecordLock&& other) noexcept {
    if (this != &other) {
        // The local takes the lock this object held, and it releases that lock when the if block
        // ends.
        OwnedRecordLock released(std::move(*this));
        db_ = other.db_;
        lock_ = std::exchange(other.lock_, std::nullopt);
        holds_ = other.holds_;
    }
    return *this;
}

OwnedRecordLock::~OwnedRecordLock() {
    if (lock_) {
        // The lambda copies the lock and holds, because the deferred work may run after this owner
        // is gone.
        db_->runOrDefer(
            [lock = *lock_, holds = holds_](Database& db) { releaseHeld(db, lock, holds); },
            putOffReleaseKey(*lock_));
    }
}

void OwnedRecordLock::release() {
    if (!lock_) {
        return;
    }
    db_->runOrDeferWhenBusy(
        [lock = *lock_, holds = holds_](Database& db) { releaseHeld(db, lock, holds); },
        putOffReleaseKey(*lock_));
    // Reset only after the call returns; if it throws, the lock is still owned and the destructor
    // tries again.
    lock_.reset();
}

} // namespace ovra
