#pragma once

#include "platform/Database.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <stdexcept>

namespace ovra {

class AppState;
class Messages;

inline constexpr char kClearRecordLocksTitle[] = "Clear Record Locks";
inline constexpr char kRecordLocksClearedTitle[] = "Record Locks Cleared";

// The records users reserve while they change them. Several programs share one company database;
// a RecordLock row tells the others that a customer or an order is being changed. The lock is
// advisory: only the commands that change, delete or print a record look at it.
enum class LockedRecord { Customer, Order };

// A lock this program took, released by exactly this row: after Clear Record Locks another
// user's new lock may carry the same LockNumber, and it must stay.
struct HeldRecordLock {
    qint64 lockNumber = 0;
    int securityId = 0;
    LockedRecord record = LockedRecord::Customer;
    qint64 key = 0;
};

// The record read again by its key, or nothing after telling the user that another user deleted
// it (the list they chose it from is not refreshed).
std::optional<Row> rereadRecord(AppState& state, LockedRecord record, qint64 key);
// The same read alone, on any connection, telling nobody.
std::optional<Row> readLockedRecord(Database& db, LockedRecord record, qint64 key);

// True when nobody holds a lock on the record; otherwise tells the user who does. A lock of the
// user's own refuses the user too: it is one left behind by an earlier run, or one another program
// of the user holds. A lock whose release the company's connection keeps put off (another
// program's hold refused it) is this program's, let go of already: it is passed over.
bool isRecordFree(AppState& state, LockedRecord record, qint64 key);

// Takes the lock for the signed-in user, or tells the user who holds it and returns nothing.
// Numbering, test and insert are one immediate transaction, so two users can never both pass the
// test or share a LockNumber. A release of the record's lock that this program keeps put off is
// done in that transaction, its row still there or cleared meanwhile, and kept no more once it
// commits; when that release took the record with it (a row being added), the user is told that
// it has been deleted.
std::optional<HeldRecordLock> takeRecordLock(AppState& state, LockedRecord record, qint64 key);

// The silent core of takeRecordLock, for a caller that inserts the locked row in the same
// transaction: nothing when the record is locked already. An enclosing transaction must be
// immediate.
std::optional<HeldRecordLock> insertRecordLock(Database& db, int securityId, const QDateTime& now,
                                               LockedRecord record, qint64 key);

// The lock test: the refusal text naming the lock's holder ("another user." when the holder's
// Security row is gone), or the empty text when the record is not locked. Locks of programs that
// have ended are cleared first (unless a deferred transaction is open, which cannot write). A lock
// whose release this connection keeps put off is this program's, let go of already: inside an
// immediate transaction that no other lock refuses, the test does every release of the record
// kept put off as part of that write, whether or not its row is still there (each is kept put off
// again if the write rolls back), elsewhere it passes over such a lock.
QString lockHolderText(Database& db, LockedRecord record, qint64 key);

// The key under which a connection keeps the release of this lock when another program's hold
// puts it off (Database::runOrDefer), by which the lock tests know the row for this program's. It
// names the record alone, the same for every lock of it: a take of the record's lock finds every
// release of it kept, of a row cleared meanwhile too.
QString putOffReleaseKey(const HeldRecordLock& lock);

// The protocol's two refusals, for a command that made its test inside its own transaction and
// tells the user once that transaction has ended.
void warnRecordDeleted(AppState& state, LockedRecord record);
void warnRecordLocked(AppState& state, LockedRecord record, const QString& holderText);

// Whether this program still holds a lock on the record: its lock row with this program as its
// holder. A write the lock protects asks this inside its own transaction, and writes nothing when
// the lock has gone (a restore, Clear Record Locks or another tool took it away).
bool holdsRecordLock(Database& db, LockedRecord record, qint64 key);
// Thrown by a write whose record lock has gone; the write's transaction is rolled back with it.
class RecordLockLost : public std::runtime_error {
public:
    RecordLockLost() : std::runtime_error("the record lock of this program has gone") {}
};
// Throws RecordLockLost unless holdsRecordLock.
void requireRecordLock(Database& db, LockedRecord record, qint64 key);
// Tells the user that the record's lock was lost, so `notSaved` (such as "The line was not
// saved.") was not written.
void warnRecordLockLost(AppState& state, LockedRecord record, const QString& notSaved);

// Deletes the lock taken; a lock already cleared is no error.
void releaseRecordLock(Database& db, const HeldRecordLock& lock);
// The same for a lock on a row being added (a new header without lines, a placeholder): the row
// goes with it, as the feature cleans it up, unless another lock holds the record now. A lock
// cleared meanwhile leaves the row to whoever cleared it. One immediate transaction, or the
// caller's.
void releaseRecordLockWithRowBeingAdded(Database& db, const HeldRecordLock& lock);

// Takes the lock, runs the work and releases exactly that lock, also when the work ends in an
// error (an OwnedRecordLock): a lock left behind would refuse its own user the record until Clear
// Record Locks. The release after the work waits a moment at most, and one refused because
// another program holds the company is put off without a word (OwnedRecordLock::release). False,
// with the user told who holds it and the work not run, when the record is locked.
bool runUnderRecordLock(AppState& state, LockedRecord record, qint64 key,
                        const std::function<void()>& work);

// A lock records the program that took it, in the side table RecordLockHolder keyed by
// LockNumber (made by the start-up where it is missing; a lock's holder row goes with the lock). So
// a lock left behind by a program that was killed is recognised, on the computer it ran on, as soon
// as any program there starts or tests a lock. A lock without a holder row was taken by a program
// that did not record itself: it counts as one that may still run.

// A kind of locked record as the feature that owns it describes it, so that the locks name no
// feature's table or text. Each kind is registered once, as the program starts; using a kind
// nobody registered throws std::logic_error.
struct LockedRecordKind {
    QString record; // RecordLock.Record: the table the key belongs to ("Customer")
    // The re-read found no row: "The customer has been deleted.\n\nClick Clear then ...".
    QString deletedText;
    QString deletedTitle;
    QString holderText; // followed by the holder's name: "The customer record is ... by "
    QString lockedTitle;
    QString lostText; // the lock has gone; followed by what was not saved
    QString lostTitle;
    // The record as stored now; nullopt once it has been deleted.
    std::function<std::optional<Row>(Database& db, qint64 key)> reread;
    // The record as the user knows it in a list of locks ("Customer 12", "A new customer").
    std::function<QString(Database& db, qint64 key)> describe;
    // What becomes of a record being added when a user clears the lock of the program adding it,
    // following the record's name in Clear Record Locks' question (", a new order without lines:
    // deleted"); empty where the record stays as last saved and that program's next save of it
    // is refused, as for a record being changed.
    std::function<QString(Database& db, qint64 key)> whenLockCleared;
    // Removes the row a program was adding under its lock, once that lock is cleared, where it is
    // still a row being added that was never saved (a new order's header without lines, a
    // placeholder); a record that was saved stays, whatever it holds. Called inside the clearing
    // transaction, only while no other lock holds the record.
    std::function<void(Database& db, qint64 key)> removeRowBeingAdded;
    // Removes the rows being added that no lock holds any more: left by a program whose lock was
    // cleared, or by an earlier program. Empty where the feature leaves them to the user, who sees
    // them in its lists (a new order's header).
    std::function<void(Database& db)> removeRowsNoLockHolds = {};
};
void registerLockedRecordKind(LockedRecord record, LockedRecordKind kind);

// Clears the locks of programs that have certainly ended (see livenessOf), with the rows they
// were adding and never saved, as each feature cleans them up; a record being changed stays. One
// immediate transaction, or the caller's.
void clearEndedProgramsLocks(Database& db);

// A company restored from a back-up: its locks were taken by programs working on the back-up's
// database (a restore runs only while no other program holds a lock), so none is anyone's now.
// Each goes with the row it was adding and never saved (a placeholder, a new order's header
// without lines), as for a program that has ended, and the holder rows with them. One immediate
// transaction.
void removeEveryLock(Database& db);

// The records other programs may be changing (of any user, this one's too), each with its holder
// ("Order 7, being changed by Admin in a program (process 4321) on this computer"); the locks of
// programs that have ended are not among them.
QStringList lockedByOtherPrograms(Database& db);

// Tools > Clear Record Locks, which any user may run: the locks of programs that have ended go
// with the rows they were adding and never saved; any other lock is named with its holder and
// what becomes of its record in a question first, asked before anything is written, and cleared
// only on Yes, with the row it was adding (a new order's header without lines). Holder rows left
// without their lock go too, and so do the placeholders no lock holds any more. Then the user is
// told what was cleared.
void ClearRecordLocks(Database& db, Messages& messages);

} // namespace ovra
