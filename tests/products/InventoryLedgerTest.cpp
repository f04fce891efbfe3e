/*
 * Tests InventoryLedger on the fixture company. Adding, changing and deleting a transaction keeps
 * the item's count in step by applying differences. The first transaction is the lowest-numbered
 * one. A refused item update leaves neither count nor row behind. A count is never taken past
 * kLargestStoredQuantity. adjustTrackedInventory changes tracked items only.
 */
#include "products/InventoryLedger.h"

#include "CatalogueFixture.h"
#include "DataFolderFixture.h"
#include "TestRegistry.h"
#include "platform/Quantity.h"
#include "platform/WallClock.h"
#include "products/CatalogueQueries.h"

#include <QTest>

using namespace ovra;
using namespace ovra::test::catalogue;

namespace {

// Every entry has the same date and description. A positive quantity costs 100 cents a unit and
// any other quantity costs 0; for example, entry(12) costs 1200.
InventoryEntry entry(qint64 quantity) {
    return {QDateTime(QDate(2024, 3, 1), QTime(9, 30)), quantity, QStringLiteral("Kiln load"),
            Currency::fromCents(quantity > 0 ? quantity * 100 : 0)};
}

} // namespace

class InventoryLedgerTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    std::unique_ptr<Database> db_;

    // The item must exist and its count must be readable, since both are dereferenced.
    qint64 inventoryOf(qint64 item) { return *readItem(*db_, item)->inventory; }
    qint64 transactionsOf(qint64 item) {
        return db_
            ->scalar(QStringLiteral("SELECT count(*) FROM InventoryTran WHERE ItemNumber = ?"),
                     {item})
            .toLongLong();
    }

private slots:
    void init() { db_ = test::openCatalogueCompany(folder_); }
    void cleanup() { db_.reset(); }

    void keepsTheCountWithItsTransactions() {
        InventoryLedger ledger(*db_);
        QCOMPARE(inventoryOf(kWS1), 0);
        // WS-1 starts untracked at 0. Adding 12 sets the count to 12 and turns tracking on.
        const std::optional<qint64> added = ledger.addTransaction(kWS1, entry(12));
        QVERIFY(added);
        QCOMPARE(inventoryOf(kWS1), 12);
        QVERIFY(readItem(*db_, kWS1)->trackInventory);
        const InventoryTransaction row = *ledger.readTransaction(*added);
        QCOMPARE(row.entry.date, wallClockTime(QDate(2024, 3, 1), QTime(9, 30)));
        QCOMPARE(row.entry.cost, Currency::fromCents(1200));
        QCOMPARE(row.notes, QString());

        // Sales made meanwhile stay counted: a change adds the difference.
        db_->exec(QStringLiteral("UPDATE Item SET Inventory = 10 WHERE ItemNumber = ?"), {kWS1});
        // The change from 12 to 15 adds 3 to the current 10, giving 13 rather than 15.
        QVERIFY(ledger.changeTransaction(*added, entry(15)));
        QCOMPARE(inventoryOf(kWS1), 13);
        QCOMPARE(ledger.readTransaction(*added)->entry.quantity, 15);

        // Deleting takes the 15 off 13, giving -2, and Tracking::Stop turns tracking off. Later
        // calls on the deleted number return false, and item 999 gets no row.
        QVERIFY(ledger.deleteTransaction(*added, InventoryLedger::Tracking::Stop));
        QCOMPARE(inventoryOf(kWS1), -2);
        QVERIFY(!readItem(*db_, kWS1)->trackInventory);
        QCOMPARE(transactionsOf(kWS1), 0);
        QVERIFY(!ledger.changeTransaction(*added, entry(1)));
        QVERIFY(!ledger.deleteTransaction(*added));
        QVERIFY(!ledger.addTransaction(999, entry(1)));
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM InventoryTran WHERE "
                                            "ItemNumber = 999"))
                     .toInt(),
                 0);
    }

    void firstTransactionIsTheLowestNumber() {
        InventoryLedger ledger(*db_);
        QVERIFY(!ledger.firstTransaction(kWS1));
        const qint64 first = *ledger.addTransaction(kWS1, entry(3));
        ledger.addTransaction(kWS1, entry(4));
        // The later transaction is redated to 2000, so it is the earliest by date. The lowest
        // number is still what firstTransaction returns.
        db_->exec(QStringLiteral("UPDATE InventoryTran SET TransactionDate = '2000-01-01 00:00:00' "
                                 "WHERE TransactionNumber > ?"),
                  {first});
        QCOMPARE(*ledger.firstTransaction(kWS1), first);
    }

    void addsNothingWhenTheCountCannotChange() {
        // The temporary trigger aborts every Item update, so the count cannot change. The
        // transaction row must not be kept either.
        db_->exec(QStringLiteral("CREATE TEMP TRIGGER refuseItems BEFORE UPDATE ON Item "
                                 "BEGIN SELECT RAISE(ABORT, 'items refused'); END"));
        const qint64 before = inventoryOf(kM100B);
        const qint64 rows = transactionsOf(kM100B);
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 InventoryLedger(*db_).addTransaction(kM100B, entry(5)));
        QCOMPARE(inventoryOf(kM100B), before);
        QCOMPARE(transactionsOf(kM100B), rows);
    }

    // A sound count that a change would take beyond a Long is left as it is: a count the readers
    // would call damaged is never written.
    void aCountIsNeverTakenBeyondALong() {
        // The count is set one below the largest storable value, so adding 2 would pass it.
        // Adjusting by 1 instead reaches the limit exactly and is accepted.
        db_->exec(QStringLiteral("UPDATE Item SET Inventory = ? WHERE ItemNumber = ?"),
                  {kLargestStoredQuantity - 1, kM100B});
        const qint64 rows = transactionsOf(kM100B);
        try {
            InventoryLedger(*db_).addTransaction(kM100B, entry(2));
            QFAIL("a count beyond a Long was written");
        } catch (const DamagedStoredValue& refusal) {
            QCOMPARE(refusal.engineMessage(),
                     QStringLiteral("The count of item M100-B would be beyond the range of a "
                                    "count: nothing is saved."));
        }
        QCOMPARE(inventoryOf(kM100B), kLargestStoredQuantity - 1);
        QCOMPARE(transactionsOf(kM100B), rows);
        QVERIFY(adjustTrackedInventory(*db_, kM100B, 1));
        QCOMPARE(inventoryOf(kM100B), kLargestStoredQuantity);
    }

    void adjustsOnlyTrackedItems() {
        const qint64 tracked = inventoryOf(kM100B);
        // Tracked M100-B drops by 3. Untracked WS-1 is left at 0 and the call returns false, as it
        // does for the unknown item 999.
        QVERIFY(adjustTrackedInventory(*db_, kM100B, -3));
        QCOMPARE(inventoryOf(kM100B), tracked - 3);
        QVERIFY(!adjustTrackedInventory(*db_, kWS1, -3));
        QCOMPARE(inventoryOf(kWS1), 0);
        QVERIFY(!adjustTrackedInventory(*db_, 999, 1));
    }
};

OVRA_TEST(InventoryLedgerTest)
#include "InventoryLedgerTest.moc"
