/*
 * Exercises the record locks kept in the company database's RecordLock table: taking, testing,
 * releasing, clearing, running work under a lock, and rereading a locked record. Every test gets a
 * freshly installed company database from init. SignedInState objects act as separate signed-in
 * programs over that one file, each with its own user id and scripted message box, so one
 * program's locks can be checked through another's eyes. Expected warning texts are compared word
 * for word, and lock rows and RecordLockHolder rows are counted directly.
 */
#include "core/RecordLocks.h"

#include "DataFolderFixture.h"
#include "KeysAtTheEnd.h"
#include "OtherProgramsWrite.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/OwnedRecordLock.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/StoredValues.h"

#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::OtherProgramsWrite;
using ovra::test::ScriptedMessages;
using ovra::test::SignedInState;

namespace {

// Closing sentences that every "record locked" warning in these tests ends with.
const QString kTail =
    QStringLiteral("\n\nSelect Clear Record Locks from the Tools Menu if this is not the case.");

// Counts every lock row whatever its holder, so a check made through one program's connection sees
// the other programs' locks as well.
int lockCount(Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM RecordLock")).toInt();
}

} // namespace

class RecordLocksTest : public QObject {
    Q_OBJECT
private:
    // Made fresh by init and destroyed by cleanup, so no lock or user row carries over from one
    // test to the next.
    std::unique_ptr<DataFolderFixture> fixture_;

    // Writes a Security row so that a lock's holder can be named in warnings. UserID is the first
    // word of the name ("Bob Smith" gives "Bob"), and SecurityString is 100 'Y' characters.
    void addUser(Database& db, int id, const QString& name) {
        db.insert(QStringLiteral("Security"),
                  {{QStringLiteral("SecurityIDNumber"), id},
                   {QStringLiteral("User"), name},
                   {QStringLiteral("UserID"), name.section(QLatin1Char(' '), 0, 0)},
                   {QStringLiteral("Password"), QString()},
                   {QStringLiteral("LogIn"), noDateMarker()},
                   {QStringLiteral("LogOut"), noDateMarker()},
                   {QStringLiteral("SecurityString"), QString(100, QLatin1Char('Y'))}});
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
    }
    void cleanup() { fixture_.reset(); }

    // With holderKnown false, Bob's Security row is never written, so the warning falls back to
    // "another user" instead of a name.
    void anotherUsersLockRefusesUntilReleased_data() {
        QTest::addColumn<LockedRecord>("record");
        QTest::addColumn<bool>("holderKnown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("customer, holder named")
            << LockedRecord::Customer << true
            << "The customer record is currently being changed by Bob Smith." + kTail
            << "Customer Record Locked";
        QTest::newRow("customer, holder's row gone")
            << LockedRecord::Customer << false
            << "The customer record is currently being changed by another user." + kTail
            << "Customer Record Locked";
        QTest::newRow("order, holder named")
            << LockedRecord::Order << true
            << "The order record is currently being changed by Bob Smith." + kTail
            << "Order Record Locked";
    }
    void anotherUsersLockRefusesUntilReleased() {
        QFETCH(LockedRecord, record);
        QFETCH(bool, holderKnown);
        QFETCH(QString, text);
        QFETCH(QString, title);
        // The second argument is the user id written into the lock rows:
        // locksAreNumberedAndStamped reads SecurityIDNumber 2 back for bob.
        SignedInState bob(*fixture_, 2);
        SignedInState admin(*fixture_, 1);
        if (holderKnown) {
            // Written through admin's connection, because both programs share the one company
            // file.
            addUser(admin.company(), 2, QStringLiteral("Bob Smith"));
        }
        const auto held = takeRecordLock(bob.state, record, 12);
        QVERIFY(held);
        QVERIFY(bob.messages.shown().isEmpty());

        QVERIFY(!isRecordFree(admin.state, record, 12));
        QVERIFY(!takeRecordLock(admin.state, record, 12));
        // Both isRecordFree and the refused take show the warning, which gives exactly two
        // messages, both identical.
        QCOMPARE(admin.messages.shown().size(), 2);
        for (const auto& shown : admin.messages.shown()) {
            QCOMPARE(shown.kind, ScriptedMessages::Kind::Warning);
            QCOMPARE(shown.text, text);
            QCOMPARE(shown.title, title);
        }
        // The refused take wrote nothing; the one row is Bob's.
        QCOMPARE(lockCount(admin.company()), 1);
        // Another key and the other kind of record with the same key are not held.
        QVERIFY(isRecordFree(admin.state, record, 13));
        QVERIFY(isRecordFree(
            admin.state,
            record == LockedRecord::Customer ? LockedRecord::Order : LockedRecord::Customer, 12));

        // Once Bob's release deletes his row, admin's take of the same record and key succeeds.
        releaseRecordLock(bob.company(), *held);
        QCOMPARE(lockCount(admin.company()), 0);
        QVERIFY(takeRecordLock(admin.state, record, 12));
    }

    // Taking a lock and then testing the same record from the same program still reports it held,
    // naming the holder (Administrator for user 1). Only answering yes to Clear Record Locks frees
    // it.
    void aLockRefusesItsOwnHolderToo() {
        SignedInState admin(*fixture_, 1);
        QVERIFY(takeRecordLock(admin.state, LockedRecord::Customer, 3));
        QVERIFY(!isRecordFree(admin.state, LockedRecord::Customer, 3));
        QCOMPARE(admin.messages.last().text,
                 "The customer record is currently being changed by Administrator." + kTail);
        // Scripts the reply that ClearRecordLocks receives when it asks the user before clearing.
        admin.messages.answer(true);
        ClearRecordLocks(admin.company(), admin.messages);
        QVERIFY(isRecordFree(admin.state, LockedRecord::Customer, 3));
    }

    // A lock whose release this program's connection keeps put off (another program's hold
    // refused it) is the program's own, let go of already: a test that only looks passes over
    // it, and a take releases it inside its own write, as soon as the other program lets go, and
    // takes the record without a word; where that release took the row being added with it, the
    // user is told that the record has gone. To every other connection it is a lock like any
    // other.
    void aLockWhoseReleaseIsPutOffIsTheProgramsOwn_data() {
        QTest::addColumn<bool>("beingAdded");
        QTest::newRow("a record being changed") << false;
        QTest::newRow("a new order's header without lines") << true;
    }
    void aLockWhoseReleaseIsPutOffIsTheProgramsOwn() {
        QFETCH(bool, beingAdded);
        constexpr qint64 kOrder = 1;
        SignedInState admin(*fixture_, 1);
        SignedInState bob(*fixture_, 2);
        Database& db = admin.company();
        // Removing the order's lines and setting OrderType to 0 makes order 1 look like a new
        // order's header without lines.
        if (beingAdded) {
            db.exec(QStringLiteral("DELETE FROM OrderDetail WHERE OrderNumber = ?"), {kOrder});
            db.exec(QStringLiteral("UPDATE OrderHeader SET OrderType = 0 WHERE OrderNumber = ?"),
                    {kOrder});
        }
        const auto held = takeRecordLock(admin.state, LockedRecord::Order, kOrder);
        QVERIFY(held);
        // Holds a write on the file from another connection, so the release that follows cannot
        // run and is put off.
        OtherProgramsWrite other(db.path());
        OwnedRecordLock(db, *held,
                        beingAdded ? OwnedRecordLock::Holds::RowBeingAdded
                                   : OwnedRecordLock::Holds::Record)
            .release();
        QVERIFY(db.keepsDeferredWork());

        // Admin passes over its own put-off lock without a message, while Bob is refused and told
        // that Administrator holds it.
        QVERIFY(isRecordFree(admin.state, LockedRecord::Order, kOrder));
        QVERIFY(admin.messages.shown().isEmpty());
        QVERIFY(!isRecordFree(bob.state, LockedRecord::Order, kOrder));
        QCOMPARE(bob.messages.last().text,
                 "The order record is currently being changed by Administrator." + kTail);

        // The other program lets go during admin's next take, so the put-off release runs inside
        // that take's write.
        other.letGoAtNextTake(db);
        const auto again = takeRecordLock(admin.state, LockedRecord::Order, kOrder);
        QVERIFY(other.letGoAtTake());
        QVERIFY(!db.keepsDeferredWork());
        const QVariant header =
            db.scalar(QStringLiteral("SELECT 1 FROM OrderHeader WHERE OrderNumber = ?"), {kOrder});
        // When the release also removed the header being added, the take fails with a "No Order"
        // message and leaves no lock. Otherwise the take succeeds and one row remains, now held
        // again by admin.
        if (beingAdded) {
            QVERIFY(!again);
            QCOMPARE(admin.messages.titles(), QStringList{QStringLiteral("No Order")});
            QCOMPARE(lockCount(db), 0);
            QVERIFY(header.isNull());
        } else {
            QVERIFY(again);
            QVERIFY(admin.messages.shown().isEmpty());
            QCOMPARE(lockCount(db), 1);
            QVERIFY(holdsRecordLock(db, LockedRecord::Order, kOrder));
            QVERIFY(!header.isNull());
        }
    }

    // In an empty table, numbers start at 1 and rise by one with each take, whatever the record
    // kind.
    void locksAreNumberedAndStamped() {
        SignedInState bob(*fixture_, 2);
        const auto first = takeRecordLock(bob.state, LockedRecord::Customer, 7);
        const auto second = takeRecordLock(bob.state, LockedRecord::Order, 7);
        QVERIFY(first && second);
        QCOMPARE(first->lockNumber, 1);
        QCOMPARE(second->lockNumber, 2);
        const auto rows = bob.company().query(
            QStringLiteral("SELECT SecurityIDNumber, DateAdded, RecordKey, Record FROM RecordLock "
                           "WHERE LockNumber = 2"));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].value(0).toInt(), 2);
        // DateAdded must read back as the fixture clock's time at the take.
        QCOMPARE(dateTimeFromStored(rows[0].value(1)), bob.clock.now());
        QCOMPARE(rows[0].value(2).toLongLong(), 7);
        // An Order lock is recorded under the table name OrderHeader.
        QCOMPARE(rows[0].value(3).toString(), QStringLiteral("OrderHeader"));
    }

    // Another program numbered its locks up to the end of the range: a Change, which takes a lock
    // of its own, is refused in the program's words before its work, and nothing is written.
    void aLockPastTheLastNumberIsRefused_data() { ovra::test::addKeysAtTheEndRows("lockNumbers"); }
    // Each supplied lock number gets a row for user 2 with keys 40, 41 and so on, which fills the
    // numbers up to the end of the range.
    void aLockPastTheLastNumberIsRefused() {
        QFETCH(QVariantList, lockNumbers);
        SignedInState admin(*fixture_, 1);
        Database& db = admin.company();
        for (qsizetype i = 0; i < lockNumbers.size(); ++i) {
            db.exec(QStringLiteral("INSERT INTO RecordLock VALUES (?, 2, '2024-07-01 00:00:00', ?, "
                                   "'Customer')"),
                    {lockNumbers[i], 40 + i});
        }
        bool ran = false;
        try {
            runUnderRecordLock(admin.state, LockedRecord::Order, 9, [&ran] { ran = true; });
            QFAIL("a lock was given a number past the last");
        } catch (const DatabaseError& error) {
            // The refusal arrives as a thrown DatabaseError with this text rather than as a
            // message box; the check at the end confirms that no message was shown.
            QCOMPARE(databaseErrorText(error),
                     QStringLiteral("No new number can be given: the numbers of RecordLock "
                                    "(LockNumber) have reached the highest the database can "
                                    "hold."));
        }
        // After the refusal, the work has not run, no transaction is left open, no row was added,
        // and no holder row exists.
        QVERIFY(!ran);
        QVERIFY(!db.inTransaction());
        QCOMPARE(lockCount(db), int(lockNumbers.size()));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM RecordLockHolder")).toInt(), 0);
        QVERIFY(admin.messages.shown().isEmpty());
    }

    // runUnderRecordLock holds the lock only while the work runs, and it returns false without
    // running the work when the record is locked elsewhere.
    void workUnderALockReleasesItWhateverTheEnd() {
        SignedInState bob(*fixture_, 2);
        SignedInState admin(*fixture_, 1);
        int locksDuringWork = 0;
        QVERIFY(runUnderRecordLock(bob.state, LockedRecord::Order, 9,
                                   [&] { locksDuringWork = lockCount(bob.company()); }));
        QCOMPARE(locksDuringWork, 1);
        QCOMPARE(lockCount(bob.company()), 0);

        // An exception thrown by the work passes through unchanged, and the lock is still
        // released.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 runUnderRecordLock(bob.state, LockedRecord::Order, 9, [] {
                                     throw DatabaseError(QStringLiteral("UPDATE OrderHeader"),
                                                         QStringLiteral("disk I/O error"));
                                 }));
        QCOMPARE(lockCount(bob.company()), 0);
        QVERIFY(isRecordFree(bob.state, LockedRecord::Order, 9));

        // With admin holding order 9, Bob's call is refused with the usual warning, and the one
        // remaining row is admin's.
        QVERIFY(takeRecordLock(admin.state, LockedRecord::Order, 9));
        bool ran = false;
        QVERIFY(!runUnderRecordLock(bob.state, LockedRecord::Order, 9, [&] { ran = true; }));
        QVERIFY(!ran);
        QCOMPARE(bob.messages.last().title, QStringLiteral("Order Record Locked"));
        QCOMPARE(lockCount(bob.company()), 1);
    }

    // Clearing frees lock number 1, so admin's new lock on customer 5 receives the same number as
    // Bob's stale lock. Bob's late release must leave admin's lock in place: one row remains, and
    // customer 5 stays locked for Bob.
    void releaseLeavesANewLockThatReusedTheNumber() {
        SignedInState bob(*fixture_, 2);
        SignedInState admin(*fixture_, 1);
        const auto stale = takeRecordLock(bob.state, LockedRecord::Customer, 4);
        QVERIFY(stale);
        admin.messages.answer(true);
        ClearRecordLocks(admin.company(), admin.messages);
        const auto fresh = takeRecordLock(admin.state, LockedRecord::Customer, 5);
        QVERIFY(fresh);
        QCOMPARE(fresh->lockNumber, stale->lockNumber);
        releaseRecordLock(bob.company(), *stale);
        QCOMPARE(lockCount(admin.company()), 1);
        QVERIFY(!isRecordFree(bob.state, LockedRecord::Customer, 5));
    }

    // After a clear another program takes the same record's lock under the same number and
    // user: the release of the program whose lock was cleared names its holder, and deletes
    // nothing of the other's.
    void aReleaseDeletesOnlyItsHoldersLock() {
        SignedInState admin(*fixture_, 1);
        Database& db = admin.company();
        const auto cleared = takeRecordLock(admin.state, LockedRecord::Order, 7);
        QVERIFY(cleared);
        admin.messages.answer(true);
        ClearRecordLocks(db, admin.messages);
        const auto other = takeRecordLock(admin.state, LockedRecord::Order, 7);
        QVERIFY(other);
        QCOMPARE(other->lockNumber, cleared->lockNumber);
        // Shifting ProcessId makes the new lock's holder row name a different process from the one
        // doing the release, even though the user, record and number all match.
        db.exec(QStringLiteral("UPDATE RecordLockHolder SET ProcessId = ProcessId + 1"));
        releaseRecordLock(db, *cleared);
        QCOMPARE(lockCount(db), 1);
        // Nothing is deleted: both the lock row and its holder row remain.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM RecordLockHolder")).toInt(), 1);
    }

    // A lock deleted by a tool that knows nothing of its holder row: the next lock of that
    // number is taken all the same, and Clear Record Locks removes such rows.
    void aHolderRowWithoutItsLockBlocksNothing() {
        SignedInState admin(*fixture_, 1);
        Database& db = admin.company();
        const auto first = takeRecordLock(admin.state, LockedRecord::Customer, 4);
        QVERIFY(first);
        // With foreign keys off, the lock rows can be deleted under their holder rows, and a
        // holder row for lock number 77, which has no lock at all, can be written.
        db.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db.exec(QStringLiteral("DELETE FROM RecordLock"));
        db.exec(QStringLiteral("INSERT INTO RecordLockHolder (LockNumber) VALUES (77)"));
        db.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        const auto next = takeRecordLock(admin.state, LockedRecord::Order, 9);
        QVERIFY(next);
        // With RecordLock empty, numbering starts again at the first lock's number, even though a
        // holder row with that number may remain.
        QCOMPARE(next->lockNumber, first->lockNumber);
        QVERIFY(holdsRecordLock(db, LockedRecord::Order, 9));
        // Even when the user answers no and the live lock stays, the clear leaves only one holder
        // row: the one without a lock does not survive.
        admin.messages.answer(false);
        ClearRecordLocks(db, admin.messages);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM RecordLockHolder")).toInt(), 1);
    }

    // A kind of locked record is registered whole, or refused loudly; the registered one stays.
    void anIncompleteKindIsRefused() {
        // A kind with only its record name set is incomplete; registering it must throw.
        LockedRecordKind incomplete;
        incomplete.record = QStringLiteral("Customer");
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 registerLockedRecordKind(LockedRecord::Customer, incomplete));
        SignedInState admin(*fixture_, 1);
        // Rereading a customer still works afterwards, which shows that the earlier registration
        // for Customer was not replaced.
        QVERIFY(rereadRecord(admin.state, LockedRecord::Customer, 3));
    }

    // An empty text means the record is expected to exist and no message to be shown.
    void rereadTellsOfADeletedRecord_data() {
        QTest::addColumn<LockedRecord>("record");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("customer there")
            << LockedRecord::Customer << qint64(3) << QString() << QString();
        QTest::newRow("customer deleted")
            << LockedRecord::Customer << qint64(999)
            << "The customer has been deleted.\n\nClick Clear then All to refresh customer list."
            << "No Customer";
        QTest::newRow("order deleted")
            << LockedRecord::Order << qint64(999)
            << "The order has been deleted.\n\nClick on customer to refresh order list."
            << "No Order";
    }
    void rereadTellsOfADeletedRecord() {
        QFETCH(LockedRecord, record);
        QFETCH(qint64, key);
        QFETCH(QString, text);
        QFETCH(QString, title);
        SignedInState admin(*fixture_, 1);
        const auto row = rereadRecord(admin.state, record, key);
        // A row comes back exactly when no deletion message is expected.
        QCOMPARE(row.has_value(), text.isEmpty());
        if (row) {
            // Only customer rows reach this branch, so their CustomerNumber must equal the key
            // that was asked for.
            QCOMPARE(row->value(QStringLiteral("CustomerNumber")).toLongLong(), key);
            QVERIFY(admin.messages.shown().isEmpty());
        } else {
            QCOMPARE(admin.messages.last().text, text);
            QCOMPARE(admin.messages.last().title, title);
        }
    }
};

OVRA_TEST(RecordLocksTest)
#include "RecordLocksTest.moc"
