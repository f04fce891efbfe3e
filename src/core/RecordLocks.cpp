#include "core/RecordLocks.h"

#include "core/AppState.h"
#include "core/NextKeys.h"
#include "platform/StoredValues.h"

namespace ovra {

namespace {

constexpr int kAdministratorSecurityId = 1;

struct RecordKind {
    const char* record; // RecordLock.Record
    const char* rereadSql;
    const char* deletedText;
    const char* deletedTitle;
    const char* holderText;
    const char* lockedTitle;
};

const RecordKind& kindOf(LockedRecord record) {
    static const RecordKind customer{
        "Customer",
        "SELECT * FROM Customer WHERE CustomerNumber = ?",
        "The customer has been deleted.\n\nClick Clear then All to refresh customer list.",
        "No Customer",
        "The customer record is currently being changed by ",
        "Customer Record Locked"};
    static const RecordKind order{
        "OrderHeader",
        "SELECT * FROM OrderHeader WHERE OrderNumber = ?",
        "The order has been deleted.\n\nClick on customer to refresh order list.",
        "No Order",
        "The order record is currently being changed by ",
        "Order Record Locked"};
    return record == LockedRecord::Customer ? customer : order;
}

QString recordName(LockedRecord record) {
    return QLatin1String(kindOf(record).record);
}

} // namespace

int clearRecordLocks(Database& db, int currentSecurityId) {
    if (currentSecurityId == kAdministratorSecurityId) {
        return db.exec(QStringLiteral("DELETE FROM RecordLock"));
    }
    const QString marker = storedDateTime(noDateMarker());
    return db.exec(QStringLiteral("DELETE FROM RecordLock WHERE SecurityIDNumber = ? OR "
                                  "SecurityIDNumber NOT IN (SELECT SecurityIDNumber FROM Security "
                                  "WHERE LogOut = ? AND LogIn <> ?)"),
                   {currentSecurityId, marker, marker});
}

QString recordLocksClearedText(int currentSecurityId) {
    return currentSecurityId == kAdministratorSecurityId
               ? QStringLiteral("All record locks have been cleared.")
               : QStringLiteral(
                     "Record locks of users not signed in, and your own, have been cleared.");
}

void warnRecordDeleted(AppState& state, LockedRecord record) {
    const RecordKind& kind = kindOf(record);
    state.messages.warning(QLatin1String(kind.deletedText), QLatin1String(kind.deletedTitle));
}

void warnRecordLocked(AppState& state, LockedRecord record, const QString& holderText) {
    state.messages.warning(holderText, QLatin1String(kindOf(record).lockedTitle));
}

std::optional<Row> rereadRecord(AppState& state, LockedRecord record, qint64 key) {
    auto rows = state.company().query(QLatin1String(kindOf(record).rereadSql), {key});
    if (rows.empty()) {
        warnRecordDeleted(state, record);
        return std::nullopt;
    }
    return std::move(rows.front());
}

QString lockHolderText(Database& db, LockedRecord record, qint64 key) {
    const QVariant holder = db.scalar(
        QStringLiteral("SELECT SecurityIDNumber FROM RecordLock WHERE RecordKey = ? AND Record = ? "
                       "ORDER BY LockNumber"),
        {key, recordName(record)});
    if (holder.isNull()) {
        return {};
    }
    const QVariant user = db.scalar(
        QStringLiteral("SELECT [User] FROM Security WHERE SecurityIDNumber = ?"), {holder});
    return QLatin1String(kindOf(record).holderText) +
           (user.isNull() ? QStringLiteral("another user.") : user.toString() + QLatin1Char('.')) +
           QStringLiteral("\n\nSelect Clear Record Locks from the Tools Menu if this is not the "
                          "case.");
}

bool isRecordFree(AppState& state, LockedRecord record, qint64 key) {
    const QString holder = lockHolderText(state.company(), record, key);
    if (holder.isEmpty()) {
        return true;
    }
    warnRecordLocked(state, record, holder);
    return false;
}

namespace {

struct LockAttempt {
    std::optional<HeldRecordLock> lock;
    QString holderText; // why not, when there is no lock
};

LockAttempt attemptLock(Database& db, int securityId, const QDateTime& now, LockedRecord record,
                        qint64 key) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    const qint64 lockNumber = NextLockNumber(db);
    QString holder = lockHolderText(db, record, key);
    if (!holder.isEmpty()) {
        return {std::nullopt, std::move(holder)};
    }
    db.insert(QStringLiteral("RecordLock"), {{QStringLiteral("LockNumber"), lockNumber},
                                             {QStringLiteral("SecurityIDNumber"), securityId},
                                             {QStringLiteral("DateAdded"), now},
                                             {QStringLiteral("RecordKey"), key},
                                             {QStringLiteral("Record"), recordName(record)}});
    transaction.commit();
    return {HeldRecordLock{lockNumber, securityId, record, key}, {}};
}

} // namespace

std::optional<HeldRecordLock> insertRecordLock(Database& db, int securityId, const QDateTime& now,
                                               LockedRecord record, qint64 key) {
    return attemptLock(db, securityId, now, record, key).lock;
}

std::optional<HeldRecordLock> takeRecordLock(AppState& state, LockedRecord record, qint64 key) {
    LockAttempt attempt =
        attemptLock(state.company(), state.user.securityId, state.clock.nowToSecond(), record, key);
    // The transaction has ended, so the refusal may be shown.
    if (!attempt.lock) {
        warnRecordLocked(state, record, attempt.holderText);
    }
    return attempt.lock;
}

void releaseRecordLock(Database& db, const HeldRecordLock& lock) {
    db.exec(QStringLiteral("DELETE FROM RecordLock WHERE LockNumber = ? AND SecurityIDNumber = ? "
                           "AND RecordKey = ? AND Record = ?"),
            {lock.lockNumber, lock.securityId, lock.key, recordName(lock.record)});
}

bool runUnderRecordLock(AppState& state, LockedRecord record, qint64 key,
                        const std::function<void()>& work) {
    const std::optional<HeldRecordLock> lock = takeRecordLock(state, record, key);
    if (!lock) {
        return false;
    }
    try {
        work();
    } catch (...) {
        // The work's own error is the one the user must hear; a failed release leaves the lock
        // to Clear Record Locks, as a program that ended would.
        try {
            releaseRecordLock(state.company(), *lock);
        } catch (...) {
        }
        throw;
    }
    releaseRecordLock(state.company(), *lock);
    return true;
}

} // namespace ovra
