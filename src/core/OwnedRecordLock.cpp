#include "core/OwnedRecordLock.h"

#include <utility>

namespace ovra {

OwnedRecordLock::OwnedRecordLock(Database& db, const HeldRecordLock& lock, Holds holds)
    : db_(&db), lock_(lock), holds_(holds) {}

OwnedRecordLock::OwnedRecordLock(OwnedRecordLock&& other) noexcept
    : db_(other.db_), lock_(std::exchange(other.lock_, std::nullopt)), holds_(other.holds_) {}

OwnedRecordLock& OwnedRecordLock::operator=(OwnedRecordLock&& other) noexcept {
    if (this != &other) {
        OwnedRecordLock released(std::move(*this));
        db_ = other.db_;
        lock_ = std::exchange(other.lock_, std::nullopt);
        holds_ = other.holds_;
    }
    return *this;
}

OwnedRecordLock::~OwnedRecordLock() {
    try {
        release();
    } catch (...) {
    }
}

void OwnedRecordLock::release() {
    if (!lock_) {
        return;
    }
    if (holds_ == Holds::RowBeingAdded) {
        releaseRecordLockWithRowBeingAdded(*db_, *lock_);
    } else {
        releaseRecordLock(*db_, *lock_);
    }
    lock_.reset();
}

} // namespace ovra
