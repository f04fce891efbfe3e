#include "core/RecordLocks.h"

#include "core/AppState.h"
#include "core/NextKeys.h"
#include "core/OwnedRecordLock.h"
#include "core/ProgramHolders.h"
#include "platform/Messages.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace ovra {

namespace {

constexpr LockedRecord kLockedRecords[] = {LockedRecord::Customer, LockedRecord::Order};

std::array<std::optional<LockedRecordKind>, 2>& registeredKinds() {
    static std::array<std::optional<LockedRecordKind>, 2> kinds;
    return kinds;
}

const LockedRecordKind& kindOf(LockedRecord record) {
    const std::optional<LockedRecordKind>& kind = registeredKinds()[std::size_t(record)];
    if (!kind) {
        throw std::logic_error("a kind of locked record that no feature registered");
    }
    return *kind;
}

const QString& recordName(LockedRecord record) {
    return kindOf(record).record;
}

// The start-up makes it where it is missing.
const QString& kHolderTable = kRecordLockHolderTable;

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
        for (LockedRecord known : kLockedRecords) {
            if (record.compare(recordName(known), Qt::CaseInsensitive) == 0) {
                return known;
            }
        }
        return std::nullopt;
    }
};

// The locks as stored, of every record or (`where` given, a condition on the lock `l` of the
// program's own) of some.
std::vector<StoredLock> storedLocks(Database& db, const QString& where = {},
                                    const QVariantList& values = {}) {
    const bool holdersKept = db.tableExists(kHolderTable);
    const QString condition = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    const QString sql =
        holdersKept ? QStringLiteral("SELECT l.LockNumber, l.SecurityIDNumber, l.Record, "
                                     "l.RecordKey, h.LockNumber, ") +
                          holderColumnNames(QStringLiteral("h")) +
                          QStringLiteral(" FROM RecordLock l LEFT JOIN RecordLockHolder h ON "
                                         "h.LockNumber = l.LockNumber") +
                          condition + QStringLiteral(" ORDER BY l.LockNumber")
                    : QStringLiteral("SELECT l.LockNumber, l.SecurityIDNumber, l.Record, "
                                     "l.RecordKey FROM RecordLock l") +
                          condition + QStringLiteral(" ORDER BY l.LockNumber");
    std::vector<StoredLock> locks;
    for (const Row& row : db.query(sql, values)) {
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

// Deletes the lock as it was read: the row of that number, user, key and record whose holder row
// still names the same program (or, for a lock that recorded none, still has none). After a clear
// another program's new lock may carry the same number, user and key; it stays.
// Returns whether it was still there.
bool deleteLock(Database& db, qint64 lockNumber, int securityId, qint64 key, const QString& record,
                const std::optional<ProgramIdentity>& holder) {
    const QString sameLock =
        QStringLiteral("DELETE FROM RecordLock WHERE LockNumber = ? AND SecurityIDNumber = ? AND "
                       "RecordKey = ? AND Record = ? AND ");
    const QVariantList lockValues{lockNumber, securityId, key, record};
    if (!db.tableExists(kHolderTable)) {
        return db.exec(sameLock + QStringLiteral("1"), lockValues) > 0;
    }
    if (!holder) {
        return db.exec(sameLock + QStringLiteral("NOT EXISTS (SELECT 1 FROM RecordLockHolder h "
                                                 "WHERE h.LockNumber = RecordLock.LockNumber)"),
                       lockValues) > 0;
    }
    return db.exec(sameLock +
                       QStringLiteral("EXISTS (SELECT 1 FROM RecordLockHolder h WHERE "
                                      "h.LockNumber = RecordLock.LockNumber AND ") +
                       holderIsCondition(QStringLiteral("h")) + QLatin1Char(')'),
                   lockValues + holderValues(*holder)) > 0;
}

// The row a killed program was adding under its lock, as its feature knows it, unless another
// lock holds the record now.
void removeRowBeingAdded(Database& db, const StoredLock& lock) {
    const std::optional<LockedRecord> kind = lock.kind();
    if (!kind) {
        return;
    }
    const bool lockedAgain =
        !db.scalar(QStringLiteral("SELECT 1 FROM RecordLock WHERE RecordKey = ? AND Record = ?"),
                   {lock.key, lock.record})
             .isNull();
    if (!lockedAgain) {
        kindOf(*kind).removeRowBeingAdded(db, lock.key);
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
    if (kind) {
        return kindOf(*kind).describe(db, lock.key);
    }
    return lock.record + QLatin1Char(' ') + QString::number(lock.key);
}

// Who changes a locked record, in which program.
QString changerText(Database& db, const StoredLock& lock) {
    return QStringLiteral("%1 in %2")
        .arg(lockUserText(db, lock.securityId),
             lock.holder ? holderDescription(*lock.holder)
                         : QStringLiteral("a program that did not record which it is"));
}

QString liveLockDescription(Database& db, const StoredLock& lock) {
    return lockedRecordText(db, lock) + QStringLiteral(", being changed by ") +
           changerText(db, lock);
}

// What becomes of the record once its lock is cleared, after its name; empty where it stays.
QString whenLockClearedText(Database& db, const StoredLock& lock) {
    const std::optional<LockedRecord> kind = lock.kind();
    return kind ? kindOf(*kind).whenLockCleared(db, lock.key) : QString();
}

// A lock whose program runs, or may run on another computer: cleared only when the user agrees.
struct LiveRecordLock {
    StoredLock lock;
    QString record; // as the user knows it, with what becomes of it when its lock is cleared
    QString holder; // who changes it, in which program
};

std::vector<LiveRecordLock> liveRecordLocks(Database& db) {
    std::vector<LiveRecordLock> live;
    for (const StoredLock& lock : storedLocks(db)) {
        if (lock.liveness() != ProgramLiveness::Ended) {
            live.push_back({lock, lockedRecordText(db, lock) + whenLockClearedText(db, lock),
                            changerText(db, lock)});
        }
    }
    return live;
}

// The records under the user and program that change them, one record a line: a record and its
// holder on one line would wrap in the message box, and the entries would run together.
QString clearLiveLocksQuestion(const std::vector<LiveRecordLock>& live) {
    constexpr std::size_t kNamed = 10;
    QStringList holders;
    QList<QStringList> recordsOf;
    for (std::size_t i = 0; i < live.size() && i < kNamed; ++i) {
        qsizetype at = holders.indexOf(live[i].holder);
        if (at < 0) {
            at = holders.size();
            holders.append(live[i].holder);
            recordsOf.append(QStringList());
        }
        recordsOf[at].append(QStringLiteral("    ") + live[i].record);
    }
    QStringList lines;
    for (qsizetype at = 0; at < holders.size(); ++at) {
        lines.append(QStringLiteral("Changed by ") + holders.at(at) + QLatin1Char(':'));
        lines.append(recordsOf.at(at));
    }
    if (live.size() > kNamed) {
        lines.append(QStringLiteral("and %1 more").arg(live.size() - kNamed));
    }
    return QStringLiteral("These records are being changed or added in programs that are "
                          "running, or that may be running on another computer:\n\n") +
           lines.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nIf their locks are cleared, each record not marked otherwise "
                          "stays as it was last saved, and its next save in that program is "
                          "refused and its window closes, so that nothing is written over what "
                          "others change meanwhile. Clear these locks too?");
}

} // namespace

void clearEndedProgramsLocks(Database& db) {
    if (endedLocks(db).empty()) {
        return;
    }
    Transaction transaction(db, Transaction::Kind::Immediate);
    const std::vector<StoredLock> ended = endedLocks(db);
    for (const StoredLock& lock : ended) {
        deleteLock(db, lock.lockNumber, lock.securityId, lock.key, lock.record, lock.holder);
        removeRowBeingAdded(db, lock);
    }
    transaction.commit();
}

void removeEveryLock(Database& db) {
    if (!db.tableExists(QStringLiteral("RecordLock"))) {
        return;
    }
    Transaction transaction(db, Transaction::Kind::Immediate);
    // Who held them does not matter here, and a back-up may keep its holders in an earlier shape.
    std::vector<StoredLock> locks;
    for (const Row& row : db.query(QStringLiteral("SELECT Record, RecordKey FROM RecordLock"))) {
        locks.push_back({0, 0, row.value(0).toString(), row.value(1).toLongLong(), std::nullopt});
    }
    db.exec(QStringLiteral("DELETE FROM RecordLock"));
    for (const StoredLock& lock : locks) {
        removeRowBeingAdded(db, lock);
    }
    if (db.tableExists(kHolderTable)) {
        db.exec(QStringLiteral("DELETE FROM RecordLockHolder"));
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
            for (const LiveRecordLock& named : live) {
                const StoredLock& lock = named.lock;
                // A running program whose add loses its lock is refused its next write, so the
                // row it was adding would stay behind without an owner.
                if (deleteLock(db, lock.lockNumber, lock.securityId, lock.key, lock.record,
                               lock.holder)) {
                    removeRowBeingAdded(db, lock);
                }
            }
        }
        removeOrphanHolders(db);
        for (LockedRecord record : kLockedRecords) {
            if (const auto& remove = kindOf(record).removeRowsNoLockHolds) {
                remove(db);
            }
        }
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
    const LockedRecordKind& kind = kindOf(record);
    state.messages.warning(kind.deletedText, kind.deletedTitle);
}

void warnRecordLocked(AppState& state, LockedRecord record, const QString& holderText) {
    state.messages.warning(holderText, kindOf(record).lockedTitle);
}

void warnRecordLockLost(AppState& state, LockedRecord record, const QString& notSaved) {
    const LockedRecordKind& kind = kindOf(record);
    state.messages.warning(kind.lostText + notSaved, kind.lostTitle);
}

std::optional<Row> readLockedRecord(Database& db, LockedRecord record, qint64 key) {
    return kindOf(record).reread(db, key);
}

std::optional<Row> rereadRecord(AppState& state, LockedRecord record, qint64 key) {
    std::optional<Row> row = readLockedRecord(state.company(), record, key);
    if (!row) {
        warnRecordDeleted(state, record);
    }
    return row;
}

namespace {

QString putOffReleaseKey(LockedRecord record, qint64 key) {
    return QStringLiteral("record lock on %1 %2").arg(int(record)).arg(key);
}

} // namespace

QString putOffReleaseKey(const HeldRecordLock& lock) {
    return putOffReleaseKey(lock.record, lock.key);
}

namespace {

// Whether the lock is one of this program's that it has let go of already: its release is kept
// put off.
bool isReleasedPutOff(Database& db, LockedRecord record, const StoredLock& lock) {
    return lock.holder == thisProgram() && db.keepsDeferredWork(putOffReleaseKey(record, lock.key));
}

struct LockTest {
    std::optional<int> holder; // SecurityIDNumber of the lock that refuses, if any
    bool releasedPutOff = false;
};

LockTest testLock(Database& db, LockedRecord record, qint64 key) {
    const bool writes = !db.inTransaction() || db.inImmediateTransaction();
    if (writes) {
        clearEndedProgramsLocks(db);
    }
    if (!db.keepsDeferredWork()) {
        const QVariant holder = db.scalar(QStringLiteral("SELECT SecurityIDNumber FROM RecordLock "
                                                         "WHERE RecordKey = ? AND Record = ? "
                                                         "ORDER BY LockNumber"),
                                          {key, recordName(record)});
        return {holder.isNull() ? std::nullopt : std::optional<int>(holder.toInt()), false};
    }
    LockTest test;
    for (const StoredLock& lock : storedLocks(
             db, QStringLiteral("l.RecordKey = ? AND l.Record = ?"), {key, recordName(record)})) {
        if (!isReleasedPutOff(db, record, lock) && !test.holder) {
            test.holder = lock.securityId;
        }
    }
    // The releases kept are done here whether or not their rows are still there: once the locks
    // were cleared, the lock this write takes may carry the number of one of them, which a later
    // try would delete. Another holder refuses the write, which then rolls back: the releases
    // stay kept as they were, this program's own, for the retry to do, and the write has nothing
    // of them to undo.
    const QString release = putOffReleaseKey(record, key);
    if (!test.holder && db.inImmediateTransaction() && db.keepsDeferredWork(release)) {
        db.runDeferredWorkWithin(release);
        test.releasedPutOff = true;
    }
    return test;
}

QString holderTextOf(Database& db, LockedRecord record, const LockTest& test) {
    if (!test.holder) {
        return {};
    }
    return kindOf(record).holderText + lockUserText(db, *test.holder) + QLatin1Char('.') +
           QStringLiteral("\n\nSelect Clear Record Locks from the Tools Menu if this is not the "
                          "case.");
}

} // namespace

QString lockHolderText(Database& db, LockedRecord record, qint64 key) {
    return holderTextOf(db, record, testLock(db, record, key));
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
    QString holderText; // why not, when there is no lock and the record is still there
};

LockAttempt attemptLock(Database& db, int securityId, const QDateTime& now, LockedRecord record,
                        qint64 key) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    const qint64 lockNumber = NextLockNumber(db);
    const LockTest test = testLock(db, record, key);
    if (test.holder) {
        return {std::nullopt, holderTextOf(db, record, test)};
    }
    // This program's own release, done just now, took the row it was adding with it.
    if (test.releasedPutOff && !kindOf(record).reread(db, key)) {
        transaction.commit();
        return {};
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
    if (!attempt.lock && attempt.holderText.isEmpty()) {
        warnRecordDeleted(state, record);
    } else if (!attempt.lock) {
        warnRecordLocked(state, record, attempt.holderText);
    }
    return attempt.lock;
}

void registerLockedRecordKind(LockedRecord record, LockedRecordKind kind) {
    if (kind.record.isEmpty() || !kind.reread || !kind.describe || !kind.whenLockCleared ||
        !kind.removeRowBeingAdded) {
        throw std::logic_error("a kind of locked record needs its table and all four functions");
    }
    registeredKinds()[std::size_t(record)] = std::move(kind);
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
    deleteLock(db, lock.lockNumber, lock.securityId, lock.key, recordName(lock.record),
               thisProgram());
}

void releaseRecordLockWithRowBeingAdded(Database& db, const HeldRecordLock& lock) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    const QString record = recordName(lock.record);
    if (deleteLock(db, lock.lockNumber, lock.securityId, lock.key, record, thisProgram())) {
        removeRowBeingAdded(db, {lock.lockNumber, lock.securityId, record, lock.key, std::nullopt});
    }
    transaction.commit();
}

bool runUnderRecordLock(AppState& state, LockedRecord record, qint64 key,
                        const std::function<void()>& work) {
    const std::optional<HeldRecordLock> lock = takeRecordLock(state, record, key);
    if (!lock) {
        return false;
    }
    OwnedRecordLock owned(state.company(), *lock, OwnedRecordLock::Holds::Record);
    work();
    owned.release();
    return true;
}

} // namespace ovra
