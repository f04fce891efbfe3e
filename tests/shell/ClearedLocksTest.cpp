/*
 * Checks, for each of three clean-ups that clear record locks, whether the record held under a
 * lock survives. holdRecord leaves one of four kinds of held record in the company database and
 * returns its key. The test then runs one clean-up and uses recordExists to look the key up in
 * whichever database is current afterwards. Each data row pairs a clean-up with a held record,
 * whether that row should stay, and the line naming it in Clear Record Locks' question; every case
 * also expects no RecordLock row left.
 */
#include "ShellProgram.h"
#include "TestRegistry.h"
#include "core/RecordLocks.h"
#include "customers/CustomerNumbering.h"
#include "orders/CardVault.h"
#include "orders/OrderStore.h"
#include "shell/BackupRestore.h"

#include <QDir>
#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::ShellProgram;

namespace {

// Each value is one branch of the test's switch.
enum class CleanUp { ClearRecordLocks, StartAfterAKill, Restore };
// The New values are rows the program adds under its lock; the Changed values are existing rows it
// takes a lock on.
enum class Held { NewOrder, ChangedOrderWithoutLines, NewCustomer, ChangedCustomer };

constexpr qint64 kCustomer = 1;

} // namespace

// Whichever clean-up clears a record lock (Clear Record Locks answered Yes, the start after the
// holder was killed, a restored back-up), only a row its program was adding and never saved goes
// with it: a new order's header without lines, a new customer's placeholder. A record being
// changed stays, even an order whose lines were all deleted to be entered again.
class ClearedLocksTest : public test::SignedInProgramTest {
    Q_OBJECT

    QString backupFolder() const { return fixture_->root() + QStringLiteral("backup/"); }

    // The record under a lock of this program, as its window leaves it; its key.
    qint64 holdRecord(Held held) {
        Database& db = state().company();
        const QDateTime now = program_->clock.nowToSecond();
        switch (held) {
        case Held::NewOrder: {
            CardVault vault = CardVault::forDataFolder(fixture_->dataPath());
            NewOrderDefaults defaults;
            defaults.orderDate = now.date();
            // The returned order number is the key; the order gets a header and no lines.
            return OrderStore(db, vault).openNewOrder(0, kCustomer, defaults, 1, now).orderNumber;
        }
        case Held::ChangedOrderWithoutLines: {
            // The lowest existing order is taken, so the template must hold at least one order;
            // its lines are deleted after the lock, leaving a header that must still stay.
            const qint64 order =
                db.scalar(QStringLiteral("SELECT min(OrderNumber) FROM OrderHeader")).toLongLong();
            insertRecordLock(db, 1, now, LockedRecord::Order, order);
            db.exec(QStringLiteral("DELETE FROM OrderDetail WHERE OrderNumber = ?"), {order});
            return order;
        }
        case Held::NewCustomer:
            // The placeholder's customer number is the key of the row the program is adding.
            return addCustomerPlaceholder(db, 1, now).placeholder.customerNumber;
        case Held::ChangedCustomer:
            // Only a lock is added, since customer kCustomer already exists.
            insertRecordLock(db, 1, now, LockedRecord::Customer, kCustomer);
            return kCustomer;
        }
        // Reached only for a value outside the enum.
        return 0;
    }

    static bool isOrder(Held held) {
        return held == Held::NewOrder || held == Held::ChangedOrderWithoutLines;
    }

    bool recordExists(Database& db, Held held, qint64 key) {
        const QString sql =
            isOrder(held)
                ? QStringLiteral("SELECT count(*) FROM OrderHeader WHERE OrderNumber = ?")
                : QStringLiteral("SELECT count(*) FROM Customer WHERE CustomerNumber = ?");
        // The record counts as present only when exactly one row matches.
        return db.scalar(sql, {key}).toInt() == 1;
    }

private slots:
    void init() {
        QVERIFY(startSignedIn());
        // The Restore branch backs up into this folder.
        QVERIFY(QDir().mkpath(backupFolder()));
    }
    void cleanup() { stopProgram(); }

    void onlyARowBeingAddedGoesWithItsLock_data() {
        QTest::addColumn<CleanUp>("cleanUp");
        QTest::addColumn<Held>("held");
        QTest::addColumn<bool>("stays");
        // The record's line in Clear Record Locks' question; %1 is its key.
        QTest::addColumn<QString>("named");
        const struct {
            const char* name;
            CleanUp cleanUp;
        } cleanUps[] = {{"Clear Record Locks", CleanUp::ClearRecordLocks},
                        {"start after a kill", CleanUp::StartAfterAKill},
                        {"restore", CleanUp::Restore}};
        for (const auto& cleanUp : cleanUps) {
            // Rows are named "clean-up, record", e.g. "restore, new customer"; the four records
            // below repeat under each of the three clean-ups, 12 rows in all.
            const auto row = [&](const char* record) -> QTestData& {
                return QTest::addRow("%s, %s", cleanUp.name, record) << cleanUp.cleanUp;
            };
            row("new order without lines")
                << Held::NewOrder << false
                << "Order %1, a new order without lines: deleted, and its window closes at its "
                   "next save";
            row("changed order without lines")
                << Held::ChangedOrderWithoutLines << true << "Order %1";
            row("new customer") << Held::NewCustomer << false
                                << "A new customer: saved as a new customer when OK is pressed "
                                   "in its window";
            row("changed customer") << Held::ChangedCustomer << true << "Customer %1";
        }
    }
    void onlyARowBeingAddedGoesWithItsLock() {
        QFETCH(CleanUp, cleanUp);
        QFETCH(Held, held);
        QFETCH(bool, stays);
        QFETCH(QString, named);
        const qint64 key = holdRecord(held);
        QVERIFY(recordExists(state().company(), held, key));
        ShellProgram next;
        // after points at the database checked once the clean-up has run; the kill branch switches
        // it to the second program's.
        Database* after = &state().company();
        switch (cleanUp) {
        case CleanUp::ClearRecordLocks:
            program_->messages.answer(true);
            ClearRecordLocks(state().company(), program_->messages);
            // With key 7 and "Order %1", the first message shown must contain "\n    Order 7\n\n".
            QVERIFY2(program_->messages.shown().front().text.contains(
                         QStringLiteral("\n    ") +
                         named.replace(QStringLiteral("%1"), QString::number(key)) +
                         QStringLiteral("\n\n")),
                     qPrintable(program_->messages.shown().front().text));
            break;
        case CleanUp::StartAfterAKill:
            // Moving every holder's ProcessStart leaves the recorded holders unlike the running
            // program, as after a kill, so the program started next finds their locks left behind.
            state().company().exec(
                QStringLiteral("UPDATE RecordLockHolder SET ProcessStart = ProcessStart + 1"));
            QVERIFY(next.startAs(fixture_->dataPath(), QStringLiteral("Administrator"), {}));
            after = &next.state.company();
            break;
        case CleanUp::Restore:
            QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
            program_->messages.answer(true);
            QCOMPARE(RestoreDatabase(state(), backupFolder()), BackupOutcome::FinishedSignInAgain);
            QCOMPARE(program_->messages.last().title, QStringLiteral("Restore Complete"));
            // The pointer is taken again after the restore replaced the company database.
            after = &state().company();
            break;
        }
        QCOMPARE(recordExists(*after, held, key), stays);
        // Whatever happened to the record, every clean-up leaves no lock rows.
        QCOMPARE(after->scalar(QStringLiteral("SELECT count(*) FROM RecordLock")).toInt(), 0);
    }
};

OVRA_TEST(ClearedLocksTest)
#include "ClearedLocksTest.moc"
