#include "core/RecordLocks.h"

#include "core/AppState.h"
#include "core/NextKeys.h"
#include "core/ProgramHolders.h"
#include "platform/Messages.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace ovra {

namespace {

struct RecordKind {
    const char* record; // RecordLock.Record
    const char* deletedText;
    const char* deletedTitle;
    const char* holderText;
    const char* lockedTitle;
    const char* lostText;
    const char* lostTitle;
};

const RecordKind& kindOf(LockedRecord record) {
    static const RecordKind customer{
        "Customer",
        "The customer has been deleted.\n\nClick Clear then All to refresh customer list.",
        "No Customer",
        "The customer record is currently being changed by ",
        "Customer Record Locked",
        "This customer was restored, cleared or changed elsewhere while it was open here: this "
        "program no longer holds its record lock.\n\n",
        "Customer Not Saved"};
    static const RecordKind order{
        "OrderHeader",
        "The order has been deleted.\n\nClick on customer to refresh order list.",
        "No Order",
        "The order record is currently being changed by ",
        "Order Record Locked",
        "This order was restored, cleared or changed elsewhere while it was open here: this "
        "program no longer holds its record lock.\n\n",
        "Order Not Saved"};
    return record == LockedRecord::Customer ? customer : order;
}

QString recordName(LockedRecord record) {
    return QLatin1String(kindOf(record).record);
}

// Defined by the data model; the start-up makes it where it is missing.
const QString kHolderTable = QStringLiteral("RecordLockHolder");

std::array<LockedRecordHandlers, 2>& lockedRecordHandlers() {
    static std::array<LockedRecordHandlers, 2> handlers{};
    return handlers;
}

const LockedRecordHandlers& handlersOf(LockedRecord record) {
    return lockedRecordHandlers()[std::size_t(record)];
}

// A lock as stored, with the program that took it when that program recorded itself.
struct StoredLock {
    qint64 lockNumber = 0;
    int securityId = 0;
    QString record;
    qint64 key = 0;
    std::optional<ProgramIdentity> holder;

    ProgramLiveness liveness() const {
        return holder ? livenessOf(*holder) : ProgramLiveness::MayBeRunning;
    }
    // The kind of record it holds; nullopt for a record no feature of this program locks.
    std::optional<LockedRecord> kind() const {
        for (LockedRecord known : {LockedRecord::Customer, LockedRecord::Order}) {
            if (record.compare(recordName(known), Qt::CaseInsensitive) == 0) {
                return known;
            }
        }
        return std::nullopt;
    }
};

std::vector<StoredLock> storedLocks(Database& db) {
    const bool holdersKept = db.tableExists(kHolderTable);
    const QString sql =
        holdersKept
            ? QStringLiteral("SELECT l.LockNumber, l.SecurityIDNumber, l.Record, "
                             "l.RecordKey, h.LockNumber, h.") +
                  QString(kHolderColumns).replace(QStringLiteral(", "), QStringLiteral(", h.")) +
                  QStringLiteral(" FROM RecordLock l LEFT JOIN RecordLockHolder h ON "
                                 "h.LockNumber = l.LockNumber ORDER BY l.LockNumber")
            : QStringLiteral("SELECT LockNumber, SecurityIDNumber, Record, RecordKey "
                             "FROM RecordLock ORDER BY LockNumber");
    std::vector<StoredLock> locks;
    for (const Row& row : db.query(sql)) {
        StoredLock lock{row.value(0).toLongLong(), row.value(1).toInt(), row.value(2).toString(),
                        row.value(3).toLongLong(), std::nullopt};
        if (holdersKept && !row.value(4).isNull()) {
            lock.holder = holderFrom(row, 5);
        }
        locks.push_back(std::move(lock));
    }
    return locks;
}

std::vector<StoredLock> endedLocks(Database& db) {
    std::vector<StoredLock> ended;
    for (StoredLock& lock : storedLocks(db)) {
        if (lock.liveness() == ProgramLiveness::Ended) {
            ended.push_back(std::move(lock));
        }
    }
    return ended;
}

void deleteLock(Database& db, qint64 lockNumber, int securityId, qint64 key,
                const QString& record) {
    db.exec(QStringLiteral("DELETE FROM RecordLock WHERE LockNumber = ? AND SecurityIDNumber = ? "
                           "AND RecordKey = ? AND Record = ?"),
            {lockNumber, securityId, key, record});
}

// The row a killed program was adding under its lock, as its feature knows it, unless another
// lock holds the record now.
void removeRowBeingAdded(Database& db, const StoredLock& lock) {
    const std::optional<LockedRecord> kind = lock.kind();
    const auto cleanup = kind ? handlersOf(*kind).removeRowBeingAdded : nullptr;
    if (!cleanup) {
        return;
    }
    const bool lockedAgain =
        !db.scalar(QStringLiteral("SELECT 1 FROM RecordLock WHERE RecordKey = ? AND Record = ?"),
                   {lock.key, lock.record})
             .isNull();
    if (!lockedAgain) {
        cleanup(db, lock.key);
    }
}

// Holder rows whose lock is gone, deleted by a tool that knows nothing of them: they would
// collide with the next lock of their number.
void removeOrphanHolders(Database& db) {
    if (db.tableExists(kHolderTable)) {
        db.exec(QStringLiteral("DELETE FROM RecordLockHolder WHERE LockNumber NOT IN (SELECT "
                               "LockNumber FROM RecordLock)"));
    }
}

// The user who holds a lock, by name; a user since deleted is "another user".
QString lockUserText(Database& db, int securityId) {
    const QVariant user = db.scalar(
        QStringLiteral("SELECT [User] FROM Security WHERE SecurityIDNumber = ?"), {securityId});
    return user.isNull() ? QStringLiteral("another user") : user.toString();
}

// What a lock holds, as the user knows it.
QString lockedRecordText(Database& db, const StoredLock& lock) {
    const std::optional<LockedRecord> kind = lock.kind();
    if (kind && handlersOf(*kind).describe) {
        return handlersOf(*kind).describe(db, lock.key);
    }
    return lock.record + QLatin1Char(' ') + QString::number(lock.key);
}

QString liveLockDescription(Database& db, const StoredLock& lock) {
    return QStringLiteral("%1, being changed by %2 in %3")
        .arg(lockedRecordText(db, lock), lockUserText(db, lock.securityId),
             lock.holder ? holderDescription(*lock.holder)
                         : QStringLiteral("a program that did not record which it is"));
}

// A lock whose program runs, or may run on another computer: cleared only when the user agrees.
struct LiveRecordLock {
    qint64 lockNumber = 0;
    int securityId = 0;
    QString record; // RecordLock.Record
    qint64 key = 0;
    QString description; // the record and who holds it, as the user knows them
};

std::vector<LiveRecordLock> liveRecordLocks(Database& db) {
    std::vector<LiveRecordLock> live;
    for (const StoredLock& lock : storedLocks(db)) {
        if (lock.liveness() != ProgramLiveness::Ended) {
            live.push_back({lock.lockNumber, lock.securityId, lock.record, lock.key,
                            liveLockDescription(db, lock)});
        }
    }
    return live;
}

QString clearLiveLocksQuestion(const std::vector<LiveRecordLock>& live) {
    constexpr std::size_t kNamed = 10;
    QStringList lines;
    for (std::size_t i = 0; i < live.size() && i < kNamed; ++i) {
        lines.append(live[i].description);
    }
    if (live.size() > kNamed) {
        lines.append(QStringLiteral("and %1 more").arg(live.size() - kNamed));
    }
    return QStringLiteral("These records are being changed in programs that are running, or "
                          "that may be running on another computer:\n\n") +
           lines.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nClearing their locks lets others change them at the same time. "
                          "Clear these locks too?");
}

} // namespace

void clearEndedProgramsLocks(Database& db) {
    if (endedLocks(db).empty()) {
        return;
    }
    Transaction transaction(db, Transaction::Kind::Immediate);
    const std::vector<StoredLock> ended = endedLocks(db);
    for (const StoredLock& lock : ended) {
        deleteLock(db, lock.lockNumber, lock.securityId, lock.key, lock.record);
        removeRowBeingAdded(db, lock);
    }
    transaction.commit();
}

QStringList lockedByOtherPrograms(Database& db) {
    QStringList locked;
    for (const StoredLock& lock : storedLocks(db)) {
        if (lock.holder != thisProgram() && lock.liveness() != ProgramLiveness::Ended) {
            locked.append(liveLockDescription(db, lock));
        }
    }
    return locked;
}

void ClearRecordLocks(Database& db, Messages& messages) {
    const std::vector<LiveRecordLock> live = liveRecordLocks(db);
    const bool clearLive =
        !live.empty() && messages.question(clearLiveLocksQuestion(live),
                                           QString::fromLatin1(kClearRecordLocksTitle));
    {
        Transaction transaction(db, Transaction::Kind::Immediate);
        clearEndedProgramsLocks(db);
        if (clearLive) {
            for (const LiveRecordLock& lock : live) {
                deleteLock(db, lock.lockNumber, lock.securityId, lock.key, lock.record);
            }
        }
        removeOrphanHolders(db);
        transaction.commit();
    }
    messages.warning(live.empty() || clearLive
                         ? QStringLiteral("All record locks have been cleared.")
                         : QStringLiteral("The record locks of programs that are no longer "
                                          "running have been cleared; the locks named before "
                                          "were kept."),
                     QString::fromLatin1(kRecordLocksClearedTitle));
}

void warnRecordDeleted(AppState& state, LockedRecord record) {
    const RecordKind& kind = kindOf(record);
    state.messages.warning(QLatin1String(kind.deletedText), QLatin1String(kind.deletedTitle));
}

void warnRecordLocked(AppState& state, LockedRecord record, const QString& holderText) {
    state.messages.warning(holderText, QLatin1String(kindOf(record).lockedTitle));
}

void warnRecordLockLost(AppState& state, LockedRecord record, const QString& notSaved) {
    const RecordKind& kind = kindOf(record);
    state.messages.warning(QLatin1String(kind.lostText) + notSaved, QLatin1String(kind.lostTitle));
}

std::optional<Row> rereadRecord(AppState& state, LockedRecord record, qint64 key) {
    const auto reread = handlersOf(record).reread;
    if (!reread) {
        throw std::logic_error("no reread registered for a kind of locked record");
    }
    std::optional<Row> row = reread(state.company(), key);
    if (!row) {
        warnRecordDeleted(state, record);
    }
    return row;
}

QString lockHolderText(Database& db, LockedRecord record, qint64 key) {
    if (!db.inTransaction() || db.inImmediateTransaction()) {
        clearEndedProgramsLocks(db);
    }
    const QVariant holder = db.scalar(
        QStringLiteral("SELECT SecurityIDNumber FROM RecordLock WHERE RecordKey = ? AND Record = ? "
                       "ORDER BY LockNumber"),
        {key, recordName(record)});
    if (holder.isNull()) {
        return {};
    }
    return QLatin1String(kindOf(record).holderText) + lockUserText(db, holder.toInt()) +
           QLatin1Char('.') +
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
    // A holder row left without its lock must not refuse this one its number.
    db.exec(QStringLiteral("DELETE FROM RecordLockHolder WHERE LockNumber = ?"), {lockNumber});
    FieldValues program = holderFields(thisProgram());
    program.insert(program.begin(), {QStringLiteral("LockNumber"), lockNumber});
    db.insert(kHolderTable, program);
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

void setLockedRecordHandlers(LockedRecord record, LockedRecordHandlers handlers) {
    lockedRecordHandlers()[std::size_t(record)] = handlers;
}

bool holdsRecordLock(Database& db, LockedRecord record, qint64 key) {
    QVariantList values{key, recordName(record)};
    values.append(holderValues(thisProgram()));
    return !db.scalar(QStringLiteral("SELECT 1 FROM RecordLock l JOIN RecordLockHolder h ON "
                                     "h.LockNumber = l.LockNumber WHERE l.RecordKey = ? AND "
                                     "l.Record = ? AND ") +
                          holderIsCondition(QStringLiteral("h")),
                      values)
                .isNull();
}

void requireRecordLock(Database& db, LockedRecord record, qint64 key) {
    if (!holdsRecordLock(db, record, key)) {
        throw RecordLockLost();
    }
}

void releaseRecordLock(Database& db, const HeldRecordLock& lock) {
    deleteLock(db, lock.lockNumber, lock.securityId, lock.key, recordName(lock.record));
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
