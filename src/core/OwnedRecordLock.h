#pragma once

#include "core/RecordLocks.h"

#include <optional>

namespace ovra {

class Database;

// A record lock held across a window's life, released on every path. The window's own close
// releases it inside the write that ends the record's change and then disowns it; on any other
// way out (a load that fails after the lock, an error that ends the window) the owner releases it
// as it goes. A lock on a row being added (a new order's header, a new customer's placeholder)
// takes that row with it, as a killed program's does. The owner must not outlive the connection
// it was given.
class OwnedRecordLock {
public:
    enum class Holds { Record, RowBeingAdded };

    OwnedRecordLock() = default;
    OwnedRecordLock(Database& db, const HeldRecordLock& lock, Holds holds);
    OwnedRecordLock(OwnedRecordLock&& other) noexcept;
    OwnedRecordLock& operator=(OwnedRecordLock&& other) noexcept;
    OwnedRecordLock(const OwnedRecordLock&) = delete;
    OwnedRecordLock& operator=(const OwnedRecordLock&) = delete;
    // Nothing the release meets reaches the user: the error that ended the window is the one the
    // user must hear. A release refused because another program holds the company (the very
    // program whose hold may have ended the window) waits a moment, then is left to the
    // connection, which runs it once that program lets go (PutOffWorkRetry), before this
    // program's next write and at its end (Database::runOrDefer); any other failure leaves the
    // lock to be cleared as a killed program's is.
    ~OwnedRecordLock();

    // The lock, for a write that releases it in its own transaction; nothing when none is owned.
    const std::optional<HeldRecordLock>& held() const { return lock_; }
    // The lock is no longer the owner's to release: a write released it (keeping or deleting the
    // row), or it was taken away (Clear Record Locks, a restore), and whoever took it dealt with
    // the row.
    void disown() { lock_.reset(); }
    // Releases the lock now, with the row being added, as the window that held it ends: a
    // moment's wait at most, then a release refused because another program holds the company is
    // left to the connection (Database::runOrDeferWhenBusy) without a word, since nothing is left
    // for the user to try. Throws when the release fails otherwise; the lock is then still owned.
    void release();

private:
    Database* db_ = nullptr;
    std::optional<HeldRecordLock> lock_;
    Holds holds_ = Holds::Record;
};

} // namespace ovra
