/*
 * Checks deleting orders and customers against the sample customers and one order, number 31, for
 * kBellFarm. That order has sales, returns, an untracked item, a negative-price line and a line
 * whose item does not exist. counts() reads the inventory of the five items in a fixed order, so
 * expected lists compare position by position. The tests cover giving stock back, when the returns
 * question arises, an aborted delete leaving everything as it was, and refusals for locked,
 * missing or still-ordered records.
 */
#include "DataFolderFixture.h"
#include "OrderEntryFixture.h"
#include "TestRegistry.h"
#include "core/RecordLocks.h"
#include "customers/CustomerDeletion.h"
#include "customers/OrderDeletion.h"
#include "platform/DatabaseError.h"

#include <QTest>

using namespace ovra;
using test::FixtureOrder;
using Refusal = DeletionOutcome::Refusal;

class DeletionTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    std::unique_ptr<Database> db_;

    // Item numbers of the five items init() creates, each starting with an inventory of 10.
    enum Item : qint64 {
        kSold = 901,
        kReturnedA = 902,
        kReturnedB = 903,
        kUntracked = 904,
        kDiscount = 905
    };
    // The single order init() builds; rowsOf counts its rows in one table.
    static constexpr qint64 kOrder = 31;

    QList<int> counts() {
        QList<int> all;
        for (qint64 item : {kSold, kReturnedA, kReturnedB, kUntracked, kDiscount}) {
            all << test::inventoryOf(*db_, item);
        }
        return all;
    }
    // The table name is formatted into the SQL because a bound parameter can only carry a value,
    // not a table name.
    int rowsOf(const char* table) {
        return db_
            ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE OrderNumber = ?")
                         .arg(QLatin1String(table)),
                     {kOrder})
            .toInt();
    }
    // Inserts a lock held by user 2 on the record, as another user's open edit would hold it;
    // QVERIFY stops the test if the insert fails.
    void lock(LockedRecord record, qint64 key) {
        QVERIFY(insertRecordLock(*db_, 2, QDateTime(QDate(2024, 1, 1), QTime(9, 0)), record, key));
    }

private slots:
    void init() {
        folder_.installCompanyDatabase();
        db_ = folder_.openCompany();
        test::useSampleCustomers(*db_);
        Database& db = *db_;
        const QString style = QStringLiteral("Style");
        // Fields follow FixtureItem: number, style, colour code, size 1, no size description,
        // tracked, inventory 10. Only kUntracked is not tracked.
        test::addItem(db, {kSold, style, "A", 1, {}, true, 10});
        test::addItem(db, {kReturnedA, style, "B", 1, {}, true, 10});
        test::addItem(db, {kReturnedB, style, "C", 1, {}, true, 10});
        test::addItem(db, {kUntracked, style, "D", 1, {}, false, 10});
        test::addItem(db, {kDiscount, style, "E", 1, {}, true, 10});
        test::addOrder(db, FixtureOrder{kOrder, test::kBellFarm, QDate(2005, 3, 5)});
        // Quantities: 3 sold, 2 and 1 returned, 5 untracked, 1 discount at -500 cents, and 4 of
        // item 999, which init() never creates.
        test::addOrderLine(db, kOrder, 1, kSold, 3, 1000);
        test::addOrderLine(db, kOrder, 2, kReturnedA, -2, 1000);
        test::addOrderLine(db, kOrder, 3, kReturnedB, -1, 1000);
        test::addOrderLine(db, kOrder, 4, kUntracked, 5, 1000);
        test::addOrderLine(db, kOrder, 5, kDiscount, 1, -500);
        test::addOrderLine(db, kOrder, 6, 999, 4, 1000); // its item is gone
        test::addInvoice(db, kOrder, QStringLiteral("1001"), QString());
    }
    void cleanup() { db_.reset(); }

    void deletingAnOrderGivesItsStockBack_data() {
        QTest::addColumn<bool>("subtractReturns");
        QTest::addColumn<QList<int>>("after");
        // Deleting gives back the 3 sold of kSold (10 to 13). With returns subtracted, the 2 and 1
        // returned come off kReturnedA and kReturnedB (8 and 9). kUntracked stays at 10, and
        // kDiscount is expected at 10 in both rows.
        QTest::newRow("returns subtracted") << true << QList<int>{13, 8, 9, 10, 10};
        QTest::newRow("returns kept, sales still given back")
            << false << QList<int>{13, 10, 10, 10, 10};
    }
    void deletingAnOrderGivesItsStockBack() {
        QFETCH(bool, subtractReturns);
        QFETCH(QList<int>, after);
        // The order holds returns of tracked items, which is what raises the question of
        // subtracting them.
        QVERIFY(HasTrackedReturns(*db_, kOrder));
        QVERIFY(DeleteOrder(*db_, kOrder, subtractReturns).deleted());
        QCOMPARE(counts(), after);
        // Each of the order's header, detail and invoice rows must be gone; the line for the
        // missing item 999 must not stop the delete.
        QCOMPARE(rowsOf("OrderHeader") + rowsOf("OrderDetail") + rowsOf("Invoice"), 0);
    }

    void onlyTrackedReturnsCallForTheQuestion() {
        // With both returns removed only positive quantities remain, and a return of the untracked
        // item added afterwards still raises no question.
        db_->exec(QStringLiteral("DELETE FROM OrderDetail WHERE Quantity < 0"));
        QVERIFY(!HasTrackedReturns(*db_, kOrder));
        test::addOrderLine(*db_, kOrder, 7, kUntracked, -1, 1000);
        QVERIFY(!HasTrackedReturns(*db_, kOrder));
    }

    void aFailingHeaderDeleteLeavesEveryCountAsItWas() {
        // A temporary trigger aborts any delete of OrderHeader rows. The inventory and all six
        // detail lines are then expected unchanged, so whatever DeleteOrder did before reaching
        // the header must be undone with it.
        db_->exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON main.OrderHeader "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const QList<int> before = counts();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, DeleteOrder(*db_, kOrder, true));
        QCOMPARE(counts(), before);
        QCOMPARE(rowsOf("OrderDetail"), 6);
    }

    void anOrderLockedOrGoneSinceTheQuestionsIsLeftAlone() {
        const QList<int> before = counts();
        // With the order locked by another user, the delete is refused with the holder named and
        // nothing changes; order 77 does not exist and is refused as Gone.
        lock(LockedRecord::Order, kOrder);
        const DeletionOutcome locked = DeleteOrder(*db_, kOrder, true);
        QCOMPARE(locked.refusal, Refusal::Locked);
        QVERIFY(locked.lockHolderText.startsWith(
            QStringLiteral("The order record is currently being changed by ")));
        QCOMPARE(counts(), before);
        QCOMPARE(rowsOf("OrderHeader"), 1);
        QCOMPARE(DeleteOrder(*db_, 77, true).refusal, Refusal::Gone);
    }

    void aCustomerIsDeletedOnlyWithoutOrdersAndUnlocked() {
        // kBellFarm still has order 31 and is refused, and kPatOBrien is locked. kSamLee has no
        // orders and is deleted, then found Gone on the second try, leaving seven of the eight
        // sample customers.
        QCOMPARE(CountCustomerOrders(*db_, test::kBellFarm), 1);
        QCOMPARE(DeleteCustomer(*db_, test::kBellFarm).refusal, Refusal::HasOrders);
        lock(LockedRecord::Customer, test::kPatOBrien);
        QCOMPARE(DeleteCustomer(*db_, test::kPatOBrien).refusal, Refusal::Locked);
        QVERIFY(DeleteCustomer(*db_, test::kSamLee).deleted());
        QCOMPARE(DeleteCustomer(*db_, test::kSamLee).refusal, Refusal::Gone);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 7);
    }
};

OVRA_TEST(DeletionTest)
#include "DeletionTest.moc"
