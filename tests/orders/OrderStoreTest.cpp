/*
 * Tests OrderStore against a real company database. The tests cover opening a new order together
 * with its number, header and lock; refusal when the customer or the number range does not allow
 * it; clearing the locks of killed programs; line saves and deletes that move stock and store the
 * header amounts; refusals caused by damaged stored values; and loading, closing with renumbering,
 * deleting, single-field saves and reading the sold-to customer. init installs a fresh company
 * database with the order fixture rows and builds a CardVault and an OrderStore over it. The small
 * helpers wrap proposals, openings, row counts and line writes so each test reads as a sequence of
 * store calls.
 */
#include "orders/OrderStore.h"

#include "DataFolderFixture.h"
#include "OrderFixture.h"
#include "OtherProgramsWrite.h"
#include "TestRegistry.h"
#include "ThisComputer.h"
#include "core/NextKeys.h"
#include "customers/CustomerNumbering.h"
#include "customers/OrderDeletion.h"
#include "orders/CardVault.h"
#include "orders/OrderCustomer.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/Quantity.h"
#include "platform/StoredValues.h"

#include <QTest>
#include <limits>

using namespace ovra;
using namespace ovra::test::orders;

// The metatypes let these types serve as QTest data columns.
Q_DECLARE_METATYPE(std::vector<ovra::PricedLine>)
Q_DECLARE_METATYPE(ovra::HeaderPricing)
Q_DECLARE_METATYPE(ovra::CustomerForOrder)

namespace {

// The writes that move an item's stock.
enum class StockWrite { NewLine, ChangedLine, DeletedLine, DeletedOrder, DeletedFromOrderEntry };

// A fixed day and time, so stored dates can be compared exactly.
const QDate kToday(2024, 7, 17);
const QDateTime kNow(kToday, QTime(10, 0));
// Security id of this program's user in the locks it takes; other users in these tests use 4 or 2.
constexpr int kUser = 3;

// A new order dated, paid and shipped on the same day, with shipped status 1.
NewOrderDefaults paidAndShipped() {
    NewOrderDefaults defaults;
    defaults.orderDate = kToday;
    defaults.paidDate = kToday;
    defaults.shippedStatus = 1;
    defaults.shipDate = kToday;
    return defaults;
}

// Header values copied onto each line. As the close test shows, they are order date, paid date,
// order type, source, method and payment type, here type 1, source 2, method 3 and payment 1.
HeaderCopies copies(int orderType = 1) {
    return {kToday, kToday, orderType, 2, 3, 1};
}

// No line number means a new line. The price defaults to 45.00.
LineEntry newLine(qint64 item, qint64 quantity, qint64 priceCents = 4500) {
    return {std::nullopt, item, quantity, Currency::fromCents(priceCents), copies()};
}

LineEntry changedLine(int line, qint64 item, qint64 quantity, qint64 priceCents = 4500) {
    return {line, item, quantity, Currency::fromCents(priceCents), copies()};
}

// Yes to both stock questions.
ReturnAnswers yes() {
    return {true, true};
}

// Shipping by amount: 5.00 up to 50.00, 8.00 up to 100.00, 10.00 up to 200.00.
ShippingRules byAmount() {
    ShippingRules rules;
    rules.method = int(ShippingRules::Method::ByAmount);
    rules.amountLimits = {Currency::fromCents(5000), Currency::fromCents(10000),
                          Currency::fromCents(20000)};
    rules.amountCharges = {Currency::fromCents(500), Currency::fromCents(800),
                           Currency::fromCents(1000)};
    return rules;
}

// The rate is in ten-thousandths of a percent, so 72500 is 7.25%. The shown tax and shipping are
// what the user sees before the write.
HeaderPricing atRate(qint64 rateTenThousandths, qint64 taxShownCents = 0,
                     qint64 shippingShownCents = 0, const ShippingRules& rules = byAmount()) {
    return {Percentage::fromTenThousandths(rateTenThousandths), Currency::fromCents(taxShownCents),
            Currency::fromCents(shippingShownCents), rules};
}

} // namespace

Q_DECLARE_METATYPE(StockWrite)

class OrderStoreTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<CardVault> vault_;
    std::unique_ptr<OrderStore> store_;

    // The next number is only proposed under an immediate transaction that ends here; nothing
    // reserves it, which is why openNewOrder may move past it.
    qint64 proposal() {
        Transaction transaction(*db_, Transaction::Kind::Immediate);
        return NextOrderNumber(*db_);
    }
    qint64 open() {
        // A new order for kC1, paid and shipped, which leaves this program's lock on it.
        return store_->openNewOrder(proposal(), kC1, paidAndShipped(), kUser, kNow).orderNumber;
    }
    qint64 count(const QString& table, qint64 order) {
        // The table name is formatted into the SQL, and only the test's own literals are passed.
        return db_
            ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE OrderNumber = ?").arg(table),
                     {order})
            .toLongLong();
    }
    qint64 locksOn(qint64 order) {
        return db_
            ->scalar(QStringLiteral("SELECT count(*) FROM RecordLock WHERE RecordKey = ? AND "
                                    "Record = 'OrderHeader'"),
                     {order})
            .toLongLong();
    }
    // The line's number; nothing when the store refused it.
    std::optional<int> saveLine(qint64 order, const LineEntry& entry, const ReturnAnswers& answers,
                                const HeaderPricing& pricing = {}) {
        // The store gives back no value when it refuses the line; otherwise the saved result
        // carries the line number.
        const auto saved = store_->saveLine(order, entry, answers, pricing);
        return saved ? std::optional<int>(saved->lineNumber) : std::nullopt;
    }
    bool deleteLine(qint64 order, int line, const ReturnAnswers& answers) {
        return store_->deleteLine(order, line, answers, {}).has_value();
    }
    Row headerRow(qint64 order) {
        // The header is assumed to exist; front on an empty result is not guarded.
        return db_
            ->query(QStringLiteral("SELECT * FROM OrderHeader WHERE OrderNumber = ?"), {order})
            .front();
    }

private slots:
    void init() {
        folder_.installCompanyDatabase();
        db_ = folder_.openCompany();
        addOrderFixture(*db_);
        vault_ = std::make_unique<CardVault>(CardVault::forDataFolder(folder_.dataPath()));
        // The store holds the database and the vault, so it is released first in cleanup.
        store_ = std::make_unique<OrderStore>(*db_, *vault_);
    }
    void cleanup() {
        store_.reset();
        vault_.reset();
        db_.reset();
    }

    void newOrderTakesItsNumberWithTheHeaderAndTheLock() {
        const qint64 proposed = proposal();
        const OrderStore::OpenedOrder first =
            store_->openNewOrder(proposed, kC1, paidAndShipped(), kUser, kNow);
        // A free proposal is used as is: the lock has the same key, is held by kUser, and is the
        // only lock on that number.
        QCOMPARE(first.orderNumber, proposed);
        QCOMPARE(first.lock.key, proposed);
        QCOMPARE(first.lock.securityId, kUser);
        QCOMPARE(locksOn(proposed), 1);
        const Row header = headerRow(proposed);
        QCOMPARE(header.value("CustomerNumber").toLongLong(), kC1);
        QCOMPARE(dateTimeFromStored(header.value("OrderDate")).date(), kToday);
        QCOMPARE(dateTimeFromStored(header.value("PaidDate")).date(), kToday);
        QCOMPARE(dateTimeFromStored(header.value("ShipDate")).date(), kToday);
        QCOMPARE(header.value("ShippedStatus").toInt(), 1);
        // Header fields that the defaults do not set are stored as zero.
        for (const char* zero : {"OrderType", "OrderMethod", "PaymentType", "SourceNumber",
                                 "ShippingCharge", "Tax", "OrderTotal", "InvoiceCustomer"}) {
            QCOMPARE(header.value(zero).toInt(), 0);
        }
        NewOrderDefaults unpaid;
        unpaid.orderDate = kToday;
        unpaid.shippedStatus = 2;
        // Another user stored the proposed number meanwhile: the next free one is taken.
        const qint64 second = store_->openNewOrder(proposed, kC2, unpaid, 4, kNow).orderNumber;
        // The proposed number now belongs to the first order, so the next free one, one higher, is
        // taken.
        QCOMPARE(second, proposed + 1);
        // Dates left unset in the defaults are stored as the no-date marker.
        QVERIFY(isNoDateMarker(dateTimeFromStored(headerRow(second).value("PaidDate"))));
        QVERIFY(isNoDateMarker(dateTimeFromStored(headerRow(second).value("ShipDate"))));
        // A lock left on a free number keeps it out of use.
        db_->exec(QStringLiteral("INSERT INTO RecordLock VALUES (90, 2, '2024-07-01 00:00:00', ?, "
                                 "'OrderHeader')"),
                  {proposed + 2});
        // proposed + 2 has only a lock and no order, yet it is passed over for proposed + 3.
        QCOMPARE(store_->openNewOrder(proposed + 2, kC1, unpaid, kUser, kNow).orderNumber,
                 proposed + 3);
    }

    // Another user's program deleted the customer, or is still adding it, a moment before the
    // order opens: no order is added for it and nothing is written.
    void aNewOrderNeedsItsCustomerThereAndAdded_data() {
        // Each row changes customer kC4 through a second connection, as another program would,
        // before this store opens an order for it.
        QTest::addColumn<QString>("customer");
        QTest::addColumn<CustomerForOrder>("state");
        QTest::newRow("deleted") << "deleted" << CustomerForOrder::Gone;
        QTest::newRow("being added") << "being added" << CustomerForOrder::BeingAdded;
        QTest::newRow("being added by a killed program")
            << "being added by a killed program" << CustomerForOrder::Gone;
        QTest::newRow("being changed") << "being changed" << CustomerForOrder::Ready;
    }
    void aNewOrderNeedsItsCustomerThereAndAdded() {
        QFETCH(QString, customer);
        QFETCH(CustomerForOrder, state);
        auto other = folder_.openCompany();
        qint64 number = kC4;
        if (customer == QLatin1String("deleted")) {
            other->exec(QStringLiteral("DELETE FROM Customer WHERE CustomerNumber = ?"), {kC4});
        } else if (customer == QLatin1String("being changed")) {
            // A lock on an existing customer, as when it is being changed, does not stop the
            // order.
            QVERIFY(insertRecordLock(*other, 4, kNow, LockedRecord::Customer, kC4));
        } else {
            // A placeholder added by user 4 stands for a customer still being added.
            number = addCustomerPlaceholder(*other, 4, kNow).placeholder.customerNumber;
            if (customer.endsWith(QLatin1String("killed program"))) {
                // A shifted process start makes the placeholder's holder look killed, so the new
                // order treats the customer as gone.
                other->exec(
                    QStringLiteral("UPDATE RecordLockHolder SET ProcessStart = ProcessStart + 1"));
            }
        }
        const qint64 headers =
            db_->scalar(QStringLiteral("SELECT count(*) FROM OrderHeader")).toLongLong();
        const qint64 proposed = proposal();
        const OrderStore::OpenedOrder opened =
            store_->openNewOrder(proposed, number, paidAndShipped(), kUser, kNow);
        QCOMPARE(opened.customer.state, state);
        // Only a Ready customer gets the header, the order number and the order lock.
        QCOMPARE(store_->isNumberTaken(proposed), state == CustomerForOrder::Ready);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM OrderHeader")).toLongLong(),
                 headers + (state == CustomerForOrder::Ready ? 1 : 0));
        QCOMPARE(locksOn(proposed), state == CustomerForOrder::Ready ? 1 : 0);
        if (state == CustomerForOrder::BeingAdded) {
            // A customer still being added reports the same holder text as lockHolderText gives
            // for its lock.
            QCOMPARE(opened.customer.lockHolderText,
                     lockHolderText(*db_, LockedRecord::Customer, number));
            QVERIFY(opened.customer.lockHolderText.startsWith(
                QStringLiteral("The customer record is currently being changed by ")));
        }
    }

    // The user cancelled an Add Customer while another program held the company, so this
    // program keeps the placeholder's discard put off, its lock the program's own; a colleague's
    // lock may hold the placeholder too (its lock taken in a Clear Record Locks' moment). A new
    // order for it is refused as the colleague's or as gone with the user's own Cancel, and the
    // refusal leaves nothing: no header, no order lock, and the discard kept as it was, for the
    // next try to do.
    void aRefusedNewOrderLeavesTheWorkPutOffAsItWas_data() {
        QTest::addColumn<bool>("colleague");
        QTest::addColumn<CustomerForOrder>("state");
        QTest::newRow("a colleague's lock beside it") << true << CustomerForOrder::BeingAdded;
        QTest::newRow("this program's alone") << false << CustomerForOrder::Gone;
    }
    void aRefusedNewOrderLeavesTheWorkPutOffAsItWas() {
        QFETCH(bool, colleague);
        QFETCH(CustomerForOrder, state);
        // This time the placeholder is added by this program's own user.
        const CustomerPlaceholder placeholder =
            addCustomerPlaceholder(*db_, kUser, kNow).placeholder;
        const qint64 number = placeholder.customerNumber;
        // Key under which the placeholder's discard is put off.
        const QString release = putOffReleaseKey(*placeholder.lock);
        const qint64 proposed = proposal();
        const qint64 headers =
            db_->scalar(QStringLiteral("SELECT count(*) FROM OrderHeader")).toLongLong();
        // Lists the customer's lock numbers in ascending order, comma-joined, so each state
        // compares as one string. No locks reads as an empty string.
        const QString customerLocks =
            QStringLiteral("SELECT group_concat(LockNumber) FROM (SELECT LockNumber FROM "
                           "RecordLock WHERE Record = 'Customer' AND RecordKey = ? ORDER BY 1)");
        // A second writer on the same file keeps the database busy, so the discard below is put
        // off rather than run.
        test::OtherProgramsWrite other(db_->path());
        db_->runOrDeferWhenBusy(
            [placeholder](Database& db) { discardCustomerPlaceholder(db, placeholder); }, release);
        QVERIFY(db_->keepsDeferredWork(release));
        if (colleague) {
            // The colleague's lock is number 900, held by user 4, on the same placeholder.
            other.lockCustomer(900, 4, number);
        }
        // The expected list puts the placeholder's own lock before 900, so it relies on that lock
        // being numbered lower.
        const QString locksBefore = QString::number(placeholder.lock->lockNumber) +
                                    (colleague ? QStringLiteral(",900") : QString());

        // The other program lets go as the order's write begins, so the write goes through.
        other.letGoAtNextTake(*db_);
        const OrderStore::OpenedOrder opened =
            store_->openNewOrder(proposed, number, paidAndShipped(), kUser, kNow);
        // The other program must really have let go during the opening, or the write would not
        // have been tried.
        QVERIFY(other.letGoAtTake());
        // With a colleague's lock the customer reads as being added, with that colleague's holder
        // text; with only this program's lock it reads as gone.
        QCOMPARE(opened.customer.state, state);
        if (colleague) {
            QCOMPARE(opened.customer.lockHolderText,
                     lockHolderText(*db_, LockedRecord::Customer, number));
        }
        // The put-off discard, both locks and the placeholder row (DisplayCustomerNumber 0) are
        // all still there, and no header or order lock was added.
        QVERIFY(db_->keepsDeferredWork(release));
        QCOMPARE(db_->scalar(customerLocks, {number}).toString(), locksBefore);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM Customer WHERE CustomerNumber "
                                            "= ? AND DisplayCustomerNumber = 0"),
                             {number})
                     .toInt(),
                 1);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM OrderHeader")).toLongLong(),
                 headers);
        QCOMPARE(locksOn(proposed), 0);

        // The next try does the discard, which leaves a colleague's lock where it stands.
        QVERIFY(db_->tryDeferredWork());
        QCOMPARE(db_->scalar(customerLocks, {number}).toString(),
                 colleague ? QStringLiteral("900") : QString());
    }

    // Another program stored an order, or a lock, numbered at the end of the range (or a real
    // beyond it): the new order's number, or its lock's, has none after it. The proposal or the
    // opening is refused in the program's words, and nothing is written: no header, no lock.
    void aNewOrderPastTheLastNumberIsRefused_data() {
        // Each row renumbers freshly opened orders to the given numbers, or leaves a single lock:
        // its lock number, then the order number it names.
        constexpr qint64 kLast = std::numeric_limits<qint64>::max();
        const QString orderNumbers = QStringLiteral("OrderHeader (OrderNumber)");
        QTest::addColumn<QVariantList>("orders");
        QTest::addColumn<QVariantList>("lock"); // its number and its order's, with no order
        // A proposed number of 0 makes the test ask for a proposal, and that proposal may itself
        // be the call that throws.
        QTest::addColumn<qint64>("proposed");   // 0: the proposal is taken
        QTest::addColumn<QString>("numbersOf");
        QTest::newRow("an order numbered 2^63-1")
            << QVariantList{kLast} << QVariantList{} << qint64(0) << orderNumbers;
        QTest::newRow("an order numbered 2^63-1 beside one numbered -2^63")
            << QVariantList{std::numeric_limits<qint64>::min(), kLast} << QVariantList{}
            << qint64(0) << orderNumbers;
        // 1e20 is stored as a real, beyond the range of a 64-bit number.
        QTest::newRow("an order numbered 1e20")
            << QVariantList{1e20} << QVariantList{} << qint64(0) << orderNumbers;
        QTest::newRow("an order numbered 2^63-1, proposed")
            << QVariantList{kLast} << QVariantList{} << kLast << orderNumbers;
        // A lock on the last number with no order behind it still uses that number up, so
        // proposing it leaves nothing after it.
        QTest::newRow("a lock left on order 2^63-1, proposed")
            << QVariantList{} << QVariantList{90, kLast} << kLast << orderNumbers;
        // Here the lock number itself is at the top, so the new order's lock cannot be numbered.
        QTest::newRow("a lock numbered 2^63-1")
            << QVariantList{} << QVariantList{kLast, 12345} << qint64(0)
            << QStringLiteral("RecordLock (LockNumber)");
    }
    void aNewOrderPastTheLastNumberIsRefused() {
        QFETCH(QVariantList, orders);
        QFETCH(QVariantList, lock);
        QFETCH(qint64, proposed);
        QFETCH(QString, numbersOf);
        for (const QVariant& number : orders) {
            // Each order is opened and then renumbered, so its header holds the extreme value.
            db_->exec(
                QStringLiteral("UPDATE OrderHeader SET OrderNumber = ? WHERE OrderNumber = ?"),
                {number, open()});
        }
        // All locks go, including those open() left, so only the row's lock stands.
        db_->exec(QStringLiteral("DELETE FROM RecordLock"));
        if (!lock.isEmpty()) {
            db_->exec(QStringLiteral("INSERT INTO RecordLock VALUES (?, 2, '2024-07-01 00:00:00', "
                                     "?, 'OrderHeader')"),
                      lock);
        }
        const auto rows = [this](const char* table) {
            return db_->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))
                .toLongLong();
        };
        const qint64 headers = rows("OrderHeader");
        const qint64 locks = rows("RecordLock");
        // Both the proposal and the opening run inside the try, so either one may be the call that
        // refuses.
        try {
            store_->openNewOrder(proposed > 0 ? proposed : proposal(), kC1, paidAndShipped(), kUser,
                                 kNow);
            QFAIL("a new order was given a number past the last");
        } catch (const DatabaseError& error) {
            QCOMPARE(databaseErrorText(error),
                     QStringLiteral("No new number can be given: the numbers of %1 have reached "
                                    "the highest the database can hold.")
                         .arg(numbersOf));
        }
        // The refusal leaves no transaction open, adds no header or lock, and leaves no
        // lock-holder row.
        QVERIFY(!db_->inTransaction());
        QCOMPARE(rows("OrderHeader"), headers);
        QCOMPARE(rows("RecordLock"), locks);
        QCOMPARE(rows("RecordLockHolder"), 0);
    }

    // Every lock records the program holding it. The lock of a program killed on this computer
    // goes at the next lock test, with the rows it was still adding; any other lock stays. A
    // computer without a machine id cannot tell its own earlier boot from another computer.
    void aKilledProgramsLockGoesWithWhatItWasAdding_data() {
        // Each case runs with and without a machine id. Without one, a changed boot cannot be told
        // apart from another computer, so only a changed process start on the same boot clears the
        // locks.
        QTest::addColumn<bool>("machineId");
        QTest::addColumn<QString>("holderChange");
        QTest::addColumn<bool>("cleared");
        struct Case {
            const char* name;
            const char* holderChange;
            bool clearedWithMachineId;
            bool clearedWithoutMachineId;
        };
        const Case cases[] = {
            {"killed on this computer",
             "UPDATE RecordLockHolder SET ProcessStart = ProcessStart + 1", true, true},
            {"this computer restarted since",
             "UPDATE RecordLockHolder SET BootId = 'an earlier boot'", true, false},
            {"still running", "", false, false},
            {"on another computer",
             "UPDATE RecordLockHolder SET MachineId = 'another', HostName = 'office-2', BootId = "
             "'a boot of office-2'",
             false, false},
            {"holder not recorded", "DELETE FROM RecordLockHolder", false, false},
        };
        for (const Case& c : cases) {
            QTest::addRow("%s, with machine id", c.name)
                << true << c.holderChange << c.clearedWithMachineId;
            QTest::addRow("%s, without machine id", c.name)
                << false << c.holderChange << c.clearedWithoutMachineId;
        }
    }
    void aKilledProgramsLockGoesWithWhatItWasAdding() {
        QFETCH(bool, machineId);
        QFETCH(QString, holderChange);
        QFETCH(bool, cleared);
        const test::ThisComputerAs computer(machineId ? test::thisComputerWithMachineId()
                                                      : test::thisComputerWithoutMachineId());
        qint64 placeholder = 0;
        qint64 empty = 0;
        qint64 entered = 0;
        {
            auto killed = folder_.openCompany();
            OrderStore store(*killed, *vault_);
            placeholder = addCustomerPlaceholder(*killed, 4, kNow).placeholder.customerNumber;
            empty = store.openNewOrder(proposal(), kC1, paidAndShipped(), 4, kNow).orderNumber;
            entered = store.openNewOrder(proposal(), kC2, paidAndShipped(), 4, kNow).orderNumber;
            QVERIFY(store.saveLine(entered, newLine(kItemB, 1), {}, {}));
            QVERIFY(insertRecordLock(*killed, 4, kNow, LockedRecord::Customer, kC3));
            // The change to the holder row stands for how the holding program ended or where it
            // ran.
            if (!holderChange.isEmpty()) {
                killed->exec(holderChange);
            }
        }
        // Reading the holder text is the lock test that clears a killed program's locks, so the
        // text comes back empty exactly when they were cleared.
        QCOMPARE(lockHolderText(*db_, LockedRecord::Order, entered).isEmpty(), cleared);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM RecordLock")).toInt(),
                 cleared ? 0 : 4);
        // The order left without lines goes with its lock, while the order with a line is kept.
        QCOMPARE(store_->isNumberTaken(empty), !cleared);
        QVERIFY(store_->isNumberTaken(entered));
        const auto customerThere = [&](qint64 customer) {
            return !db_->scalar(QStringLiteral("SELECT 1 FROM Customer WHERE CustomerNumber = ?"),
                                {customer})
                        .isNull();
        };
        // The placeholder customer goes with its lock, while the real customer kC3 keeps its row.
        QCOMPARE(customerThere(placeholder), !cleared);
        QVERIFY(customerThere(kC3));
        // One holder row per lock remains unless the locks were cleared or the row was deleted by
        // the case itself.
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM RecordLockHolder")).toInt(),
                 cleared || holderChange.startsWith(QLatin1String("DELETE")) ? 0 : 4);
    }

    void linesMoveStockWithThemselves() {
        const qint64 order = open();
        // The first line of an empty order is numbered 1, and item A's stock of 10 drops by the 3
        // sold.
        QCOMPARE(saveLine(order, newLine(kItemA, 3), {}), 1);
        QCOMPARE(inventoryOf(*db_, kItemA), 7);
        // Raising the sale to 5 takes 2 more: 7 - 2 = 5.
        QVERIFY(saveLine(order, changedLine(1, kItemA, 5), {}));
        QCOMPARE(inventoryOf(*db_, kItemA), 5);
        // The changes are worked out without writing; the second one asks whether to add the
        // returned units.
        const std::vector<StockChange> asked =
            store_->stockChangesOfSave(order, changedLine(1, kItemA, -2));
        QCOMPARE(asked.size(), std::size_t(2));
        QCOMPARE(asked[1].question, StockQuestion::AddReturns);
        // Yes gives back the 5 sold and adds the 2 returned: 5 + 5 + 2 = 12.
        QVERIFY(saveLine(order, changedLine(1, kItemA, -2), yes()));
        QCOMPARE(inventoryOf(*db_, kItemA), 12);
        QCOMPARE(store_->stockChangesOfDelete(order, 1).front().question,
                 StockQuestion::SubtractReturns);
        QVERIFY(deleteLine(order, 1, yes()));
        // The yes subtracts the 2 returned units again: 12 - 2 = 10.
        QCOMPARE(inventoryOf(*db_, kItemA), 10);
        // A line already deleted is refused.
        QVERIFY(!deleteLine(order, 1, yes()));

        // A sale turned into a return, answered No, gives the sold units back all the same.
        QCOMPARE(saveLine(order, newLine(kItemA, 5), {}), 1);
        // 10 - 5 + 5 = 10; the no keeps the 2 returned units out.
        QVERIFY(saveLine(order, changedLine(1, kItemA, -2), {}));
        QCOMPARE(inventoryOf(*db_, kItemA), 10);
        // Another item: A gets its line back (No keeps the return), B is untracked.
        QVERIFY(saveLine(order, changedLine(1, kItemB, 3), {}));
        QCOMPARE(inventoryOf(*db_, kItemA), 10);
        QCOMPARE(inventoryOf(*db_, kItemB), 0);
        // An order discount line moves nothing.
        QCOMPARE(saveLine(order, newLine(kItemA, 1, -500), {}), 2);
        QCOMPARE(inventoryOf(*db_, kItemA), 10);
        // Numbers freed below the largest are not reused.
        QVERIFY(deleteLine(order, 1, {}));
        QCOMPARE(saveLine(order, newLine(kItemA, 1), {}), 3);
        QCOMPARE(inventoryOf(*db_, kItemA), 9);
        QVERIFY(!saveLine(order, changedLine(1, kItemA, 1), {}));
        // An order this program holds no lock on is refused as such: nothing is written.
        QVERIFY_THROWS_EXCEPTION(RecordLockLost, saveLine(999999, newLine(kItemA, 1), {}));
        QCOMPARE(inventoryOf(*db_, kItemA), 9);

        const Row line =
            db_->query(QStringLiteral("SELECT * FROM OrderDetail WHERE OrderNumber = ? "
                                      "AND LineNumber = 3"),
                       {order})
                .front();
        // Prices are stored in ten-thousandths: 45.00 is 450000.
        QCOMPARE(line.value("Price").toLongLong(), 450000);
        QCOMPARE(dateTimeFromStored(line.value("OrderDate")).date(), kToday);
        // The line carries the header values from copies().
        QCOMPARE(line.value("OrderType").toInt(), 1);
        QCOMPARE(line.value("SourceNumber").toInt(), 2);
        QCOMPARE(line.value("OrderMethod").toInt(), 3);
        QCOMPARE(line.value("PaymentType").toInt(), 1);
    }

    void headerAmountsAreTheShownOnes_data() {
        QTest::addColumn<std::vector<PricedLine>>("lines");
        QTest::addColumn<HeaderPricing>("pricing");
        QTest::addColumn<qint64>("taxCents");
        QTest::addColumn<qint64>("shippingCents");
        QTest::addColumn<qint64>("totalCents");
        const PricedLine mug{1, Currency::fromCents(4500), true};
        const PricedLine scarves{3, Currency::fromCents(2000), false};
        // 45.00 taxable at 7.25% is 3.2625, stored as 3.26. 45.00 is in the 5.00 tier, so the
        // total is 45.00 + 3.26 + 5.00 = 53.26.
        QTest::newRow("taxable line: tax to the cent, first tier")
            << std::vector{mug} << atRate(72500) << qint64(326) << qint64(500) << qint64(5326);
        // The untaxed 60.00 raises merchandise to 105.00, which falls in the 10.00 tier: 105.00 +
        // 3.26 + 10.00 = 118.26.
        QTest::newRow("untaxed lines too: second tier")
            << std::vector{mug, scarves} << atRate(72500) << qint64(326) << qint64(1000)
            << qint64(11826);
        // With no rate and no shipping rules, the shown 2.50 and 7.25 are kept: 60.00 + 2.50 +
        // 7.25 = 69.75.
        QTest::newRow("no rate keeps the typed tax, typed shipping kept")
            << std::vector{scarves} << atRate(0, 250, 725, ShippingRules{}) << qint64(250)
            << qint64(725) << qint64(6975);
        // With no lines everything is zero, whatever was shown.
        QTest::newRow("no lines: nothing") << std::vector<PricedLine>{} << atRate(72500, 250, 725)
                                           << qint64(0) << qint64(0) << qint64(0);
    }
    void headerAmountsAreTheShownOnes() {
        QFETCH(std::vector<PricedLine>, lines);
        QFETCH(HeaderPricing, pricing);
        QFETCH(qint64, taxCents);
        QFETCH(qint64, shippingCents);
        QFETCH(qint64, totalCents);
        const HeaderAmounts amounts = headerAmounts(lines, pricing);
        QCOMPARE(amounts.tax, Currency::fromCents(taxCents));
        QCOMPARE(amounts.shipping, Currency::fromCents(shippingCents));
        QCOMPARE(amounts.total, Currency::fromCents(totalCents));
    }

    // A program killed between two line writes leaves a header that agrees with its lines.
    void eachLineWriteStoresTheHeadersAmounts() {
        const qint64 order = open();
        const auto stored = [&] {
            const Row header = headerRow(order);
            // Header amounts are stored in ten-thousandths, so dividing by 100 gives cents.
            return QList<qint64>{header.value("Tax").toLongLong() / 100,
                                 header.value("ShippingCharge").toLongLong() / 100,
                                 header.value("OrderTotal").toLongLong() / 100};
        };
        const auto cents = [](const HeaderAmounts& amounts) {
            return QList<qint64>{amounts.tax.stored() / 100, amounts.shipping.stored() / 100,
                                 amounts.total.stored() / 100};
        };
        const auto first = store_->saveLine(order, newLine(kItemA, 1), {}, atRate(72500));
        QVERIFY(first);
        QCOMPARE(stored(), (QList<qint64>{326, 500, 5326}));
        QCOMPARE(cents(first->amounts), stored());
        // Adding 60.00 untaxed gives 105.00, so shipping moves to 10.00 and the total to 118.26.
        QVERIFY(store_->saveLine(order, newLine(kItemB, 3, 2000), {}, atRate(72500)));
        QCOMPARE(stored(), (QList<qint64>{326, 1000, 11826}));
        // Without the taxable line only 60.00 is left: no tax, 8.00 shipping, 68.00 total. The
        // shown 3.26 and 10.00 are recomputed because a rate is given.
        const auto afterDelete = store_->deleteLine(order, 1, {}, atRate(72500, 326, 1000));
        QVERIFY(afterDelete);
        QCOMPARE(stored(), (QList<qint64>{0, 800, 6800}));
        QCOMPARE(cents(*afterDelete), stored());
        // Deleting the last line zeroes every header amount.
        QVERIFY(store_->deleteLine(order, 2, {}, atRate(72500)));
        QCOMPARE(stored(), (QList<qint64>{0, 0, 0}));
    }

    // A stored quantity beyond what a count holds is named, with its line, by the next write of
    // the order, and nothing is written: no line, no header amounts worked out from it.
    void aDamagedQuantityRefusesTheNextWrite() {
        const qint64 order = open();
        QVERIFY(saveLine(order, newLine(kItemB, 1, 0), {}));
        // The quantity is written directly, past what the store would accept.
        db_->exec(QStringLiteral("UPDATE OrderDetail SET Quantity = ? WHERE OrderNumber = ?"),
                  {qint64(1000000000000000), order});
        const Row before = headerRow(order);
        // Shipping by item count makes the next save add up the stored quantities.
        ShippingRules byCount;
        byCount.method = int(ShippingRules::Method::ByItemCount);
        byCount.countLimits = {Currency::fromCents(100), Currency::fromCents(1000)};
        byCount.countCharges = {Currency::fromCents(500), Currency::fromCents(900)};
        try {
            saveLine(order, newLine(kItemB, 1), {}, atRate(0, 0, 0, byCount));
            QFAIL("a line was written beside a damaged quantity");
        } catch (const DamagedStoredValue& damaged) {
            // The message names the order, the line and the stored value.
            QCOMPARE(damaged.engineMessage(),
                     QStringLiteral("A stored quantity of order %1, line 1 (1000000000000000) is "
                                    "damaged: it is not a whole number or beyond the range of a "
                                    "count, and nothing is worked out from it.")
                         .arg(order));
        }
        // No second line was written, and the header is exactly as before.
        QCOMPARE(count(QStringLiteral("OrderDetail"), order), 1);
        QCOMPARE(headerRow(order), before);
    }

    // An item whose stored count is no count: every write of the order that would move its stock
    // is refused naming the item, and nothing is written, the damaged count least of all.
    void aDamagedCountRefusesEveryStockChange_data() {
        QTest::addColumn<QVariant>("damaged");
        QTest::addColumn<StockWrite>("write");
        // Text, a real, 10^15 and 2^62 in the item's stock all count as damaged.
        QTest::newRow("text, a new line") << QVariant(QStringLiteral("abc")) << StockWrite::NewLine;
        QTest::newRow("a real, a changed line") << QVariant(2.5) << StockWrite::ChangedLine;
        QTest::newRow("10^15, a deleted line")
            << QVariant(qint64(1000000000000000)) << StockWrite::DeletedLine;
        QTest::newRow("2^62, the order deleted")
            << QVariant(qint64(1) << 62) << StockWrite::DeletedOrder;
        QTest::newRow("text, the order deleted from Order Entry")
            << QVariant(QStringLiteral("abc")) << StockWrite::DeletedFromOrderEntry;
    }
    void aDamagedCountRefusesEveryStockChange() {
        QFETCH(QVariant, damaged);
        QFETCH(StockWrite, write);
        const qint64 order = open();
        // A line of 2 gives every delete path stock to hand back.
        QVERIFY(saveLine(order, newLine(kItemA, 2), {}));
        db_->exec(QStringLiteral("UPDATE Item SET Inventory = ? WHERE ItemNumber = ?"),
                  {damaged, kItemA});
        const Row header = headerRow(order);
        try {
            switch (write) {
            case StockWrite::NewLine:
                saveLine(order, newLine(kItemA, 1), {});
                break;
            case StockWrite::ChangedLine:
                saveLine(order, changedLine(1, kItemA, 5), {});
                break;
            case StockWrite::DeletedLine:
                deleteLine(order, 1, {});
                break;
            case StockWrite::DeletedOrder:
                store_->deleteOrder(order, std::nullopt);
                break;
            case StockWrite::DeletedFromOrderEntry:
                db_->exec(QStringLiteral("DELETE FROM RecordLock WHERE RecordKey = ?"), {order});
                DeleteOrder(*db_, order, true);
                break;
            }
            QFAIL("a damaged count was written over");
        } catch (const DamagedStoredValue& refusal) {
            // The message carries the damaged value as its text.
            QCOMPARE(refusal.engineMessage(),
                     QStringLiteral("A stored quantity of item 12 (%1) is damaged: it is not a "
                                    "whole number or beyond the range of a count, and nothing is "
                                    "worked out from it.")
                         .arg(damaged.toString()));
        }
        // The damaged value is still there, in its original type.
        QCOMPARE(db_->scalar(QStringLiteral("SELECT Inventory FROM Item WHERE ItemNumber = ?"),
                             {kItemA}),
                 damaged);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT Quantity FROM OrderDetail WHERE OrderNumber "
                                            "= ? AND LineNumber = 1"),
                             {order})
                     .toLongLong(),
                 2);
        QCOMPARE(count(QStringLiteral("OrderDetail"), order), 1);
        QCOMPARE(headerRow(order), header);
    }

    void loadReadsTheWholeOrder() {
        const qint64 order = open();
        // The lines are B 2 at 20.00 and a return of A 1 at 45.00, answered yes.
        saveLine(order, newLine(kItemB, 2, 2000), {});
        saveLine(order, newLine(kItemA, -1), yes());
        db_->exec(QStringLiteral("INSERT INTO Invoice VALUES (?, 'INV-7', 'PO 12', 'net 30')"),
                  {order});
        db_->exec(QStringLiteral("INSERT INTO OrderShipTo (OrderNumber, CompanyName, LastName, "
                                 "city, State, CountryNumber) VALUES (?, 'Dock', 'Lee', 'Bangor', "
                                 "'ME', 1)"),
                  {order});
        // A line whose item is gone reads without one.
        db_->exec(QStringLiteral("INSERT INTO OrderDetail (OrderNumber, LineNumber, ItemNumber, "
                                 "Quantity, Price) VALUES (?, 9, 99999, 1, 0)"),
                  {order});
        const std::optional<LoadedOrder> loaded = store_->load(order, true);
        QVERIFY(loaded);
        QCOMPARE(loaded->header.customerNumber, kC1);
        QCOMPARE(loaded->header.paidDate, kToday);
        QCOMPARE(loaded->header.sourceNumber, 0);
        QCOMPARE(loaded->invoice->invoiceNumber, QStringLiteral("INV-7"));
        QCOMPARE(loaded->invoice->customerPONumber, QStringLiteral("PO 12"));
        QCOMPARE(loaded->shipTo->city, QStringLiteral("Bangor"));
        QCOMPARE(loaded->lines.size(), std::size_t(3));
        QCOMPARE(loaded->lines[0].lineNumber, 1);
        QCOMPARE(loaded->lines[0].displayItemNumber.trimmed(), QStringLiteral("B-7"));
        QCOMPARE(loaded->lines[1].styleDescription, QStringLiteral("Test Mug"));
        QCOMPARE(loaded->lines[1].colorCode, QStringLiteral("BLU"));
        QCOMPARE(loaded->lines[1].sizeDescription, QStringLiteral("Small"));
        QVERIFY(loaded->lines[1].taxable && loaded->lines[1].tracked);
        QVERIFY(!loaded->lines[2].itemFound);
        // 40.00 - 45.00 + 0.00 = -5.00.
        QCOMPARE(merchandiseAmount(pricedLines(loaded->lines)), Currency::fromCents(-500));
        QCOMPARE(store_->lines(order).size(), std::size_t(3));

        // A fresh order loads with no lines, no invoice and no ship-to row. An unknown order gives
        // no value.
        const std::optional<LoadedOrder> bare = store_->load(open(), true);
        QVERIFY(bare && bare->lines.empty() && !bare->invoice && !bare->shipTo);
        QVERIFY(!store_->load(999999, true));
    }

    void closeKeepsTheOrderInOneWrite() {
        const qint64 order = open();
        saveLine(order, newLine(kItemA, 3), {});
        // The lock open() left, rebuilt as a held lock from its stored number.
        const HeldRecordLock lock{
            db_->scalar(QStringLiteral("SELECT LockNumber FROM RecordLock WHERE RecordKey = ?"),
                        {order})
                .toLongLong(),
            kUser, LockedRecord::Order, order};
        ClosedOrder closed;
        closed.orderNumber = order;
        // The new number equals the old one, so the order is not renumbered.
        closed.newNumber = order;
        // The order date is a day earlier and there is no paid date, with type 1, source 4, method
        // 5 and payment 2.
        closed.header = {kToday.addDays(-1), std::nullopt, 1, 4, 5, 2};
        closed.invoice =
            InvoiceRecord{QStringLiteral("A-1"), QStringLiteral("PO"), QStringLiteral("n")};
        closed.shippedStatus = 3;
        closed.shippingCharge = Currency::fromCents(1000);
        closed.tax = Currency::fromCents(979);
        closed.total = Currency::fromCents(15479);
        closed.cardExpirationMonth = QStringLiteral("07");
        closed.cardExpirationYear = QStringLiteral("2026");
        // The close is made under the held lock.
        QCOMPARE(store_->close(closed, lock), OrderStore::CloseOutcome::Saved);
        const Row header = headerRow(order);
        QCOMPARE(header.value("OrderType").toInt(), 1);
        QCOMPARE(header.value("SourceNumber").toInt(), 4);
        QCOMPARE(header.value("OrderMethod").toInt(), 5);
        QCOMPARE(header.value("PaymentType").toInt(), 2);
        // The amounts are stored in ten-thousandths: 154.79 is 1547900.
        QCOMPARE(header.value("OrderTotal").toLongLong(), 1547900);
        QCOMPARE(header.value("Tax").toLongLong(), 97900);
        QCOMPARE(header.value("ShippingCharge").toLongLong(), 100000);
        QCOMPARE(header.value("ShippedStatus").toInt(), 3);
        // The dates not given are stored as the no-date marker.
        QVERIFY(isNoDateMarker(dateTimeFromStored(header.value("ShipDate"))));
        QVERIFY(isNoDateMarker(dateTimeFromStored(header.value("PaidDate"))));
        QCOMPARE(dateTimeFromStored(header.value("OrderDate")).date(), kToday.addDays(-1));
        // An invoice record sets InvoiceCustomer, and no ship-to row leaves DifferentShipTo off.
        QVERIFY(yesNoFromStored(header.value("InvoiceCustomer")));
        QVERIFY(!yesNoFromStored(header.value("DifferentShipTo")));
        QCOMPARE(header.value("CCExpirationYear").toString(), QStringLiteral("2026"));
        QCOMPARE(count(QStringLiteral("Invoice"), order), 1);
        // Closing releases the order's lock.
        QCOMPARE(locksOn(order), 0);
        const Row line =
            db_->query(QStringLiteral("SELECT * FROM OrderDetail WHERE OrderNumber = ?"), {order})
                .front();
        // Closing copies the new header values onto the lines.
        QCOMPARE(dateTimeFromStored(line.value("OrderDate")).date(), kToday.addDays(-1));
        QVERIFY(isNoDateMarker(dateTimeFromStored(line.value("PaidDate"))));
        QCOMPARE(line.value("PaymentType").toInt(), 2);

        // The invoice number removed, in a change under the changer's lock: the row goes.
        QVERIFY(insertRecordLock(*db_, kUser, kNow, LockedRecord::Order, order));
        closed.invoice.reset();
        // With the invoice number gone, the Invoice row is deleted and InvoiceCustomer is turned
        // off.
        QCOMPARE(store_->close(closed, std::nullopt), OrderStore::CloseOutcome::Saved);
        QCOMPARE(count(QStringLiteral("Invoice"), order), 0);
        QVERIFY(!yesNoFromStored(headerRow(order).value("InvoiceCustomer")));
        closed.orderNumber = 999999;
        // An order that no longer exists is reported as gone.
        QCOMPARE(store_->close(closed, std::nullopt), OrderStore::CloseOutcome::OrderGone);
    }

    void renumberingCarriesEveryRow() {
        const qint64 order = open();
        saveLine(order, newLine(kItemA, 3), {});
        saveLine(order, newLine(kItemB, 1), {});
        db_->exec(
            QStringLiteral("INSERT INTO OrderShipTo (OrderNumber, LastName) VALUES (?, 'Lee')"),
            {order});
        db_->exec(QStringLiteral("INSERT INTO ReceiptChanges VALUES (?, 'paid', 'terms', 'notes')"),
                  {order});
        ClosedOrder closed;
        closed.orderNumber = order;
        // 700000 is assumed to be free when this test starts.
        closed.newNumber = 700000;
        closed.header = copies(2);
        closed.invoice = InvoiceRecord{QStringLiteral("A-1"), {}, {}};
        // A card number gives the order an OrderCard row, so every table with order rows is
        // checked.
        closed.cardNumber = QStringLiteral("4111111111111111");
        QCOMPARE(store_->close(closed, std::nullopt), OrderStore::CloseOutcome::Saved);
        QVERIFY(!store_->isNumberTaken(order));
        for (const char* table :
             {"OrderDetail", "OrderShipTo", "Invoice", "ReceiptChanges", "OrderCard"}) {
            QCOMPARE(count(QLatin1String(table), order), 0);
            QVERIFY2(count(QLatin1String(table), 700000) > 0, table);
        }
        QCOMPARE(count(QStringLiteral("OrderDetail"), 700000), 2);
        // A ship-to row sets DifferentShipTo on the renumbered header.
        QVERIFY(yesNoFromStored(headerRow(700000).value("DifferentShipTo")));
        // Both lines take order type 2 from the new header values.
        QCOMPARE(db_->scalar(QStringLiteral("SELECT count(*) FROM OrderDetail WHERE OrderNumber = "
                                            "700000 AND OrderType = 2"))
                     .toInt(),
                 2);

        // A number another user took meanwhile writes nothing.
        const qint64 other = open();
        closed.orderNumber = other;
        closed.newNumber = 700000;
        closed.header = copies(1);
        // 700000 is now taken, so the close writes nothing: the type stays 0 and no invoice is
        // added.
        QCOMPARE(store_->close(closed, std::nullopt), OrderStore::CloseOutcome::NumberTaken);
        QCOMPARE(headerRow(other).value("OrderType").toInt(), 0);
        QCOMPARE(count(QStringLiteral("Invoice"), other), 0);
        // So does an invoice number another order holds (case aside).
        closed.newNumber = other;
        closed.invoice->invoiceNumber = QStringLiteral("a-1");
        QCOMPARE(store_->close(closed, std::nullopt), OrderStore::CloseOutcome::InvoiceNumberTaken);
        QCOMPARE(headerRow(other).value("OrderType").toInt(), 0);
        QCOMPARE(count(QStringLiteral("Invoice"), other), 0);
    }

    void deletePathLeavesNothing() {
        const OrderStore::OpenedOrder opened =
            store_->openNewOrder(proposal(), kC1, paidAndShipped(), kUser, kNow);
        db_->exec(
            QStringLiteral("INSERT INTO OrderShipTo (OrderNumber, LastName) VALUES (?, 'Lee')"),
            {opened.orderNumber});
        QVERIFY(store_->hasShipTo(opened.orderNumber));
        // Deleting under the order's own lock removes the header, the ship-to row and the lock.
        store_->deleteOrder(opened.orderNumber, opened.lock);
        QVERIFY(!store_->isNumberTaken(opened.orderNumber));
        QCOMPARE(count(QStringLiteral("OrderShipTo"), opened.orderNumber), 0);
        QCOMPARE(locksOn(opened.orderNumber), 0);

        // Lines still stored give their stock back.
        const qint64 order = open();
        saveLine(order, newLine(kItemA, 4), {});
        QCOMPARE(inventoryOf(*db_, kItemA), 6);
        // Deleting without a held lock still hands back the stock of the stored lines: 6 + 4 = 10.
        store_->deleteOrder(order, std::nullopt);
        QCOMPARE(inventoryOf(*db_, kItemA), 10);
        QCOMPARE(count(QStringLiteral("OrderDetail"), order), 0);
    }

    void paidAndShippedSavesWriteOnlyTheirFields() {
        const qint64 order = open();
        saveLine(order, newLine(kItemA, 1), {});
        saveLine(order, newLine(kItemB, 1), {});
        // Saving the paid date already stored changes nothing and reports that.
        QVERIFY(!store_->savePaidDate(order, kToday));
        QVERIFY(store_->savePaidDate(order, kToday.addDays(3)));
        // The new paid date is written to both lines as well as to the header.
        QCOMPARE(
            db_->scalar(QStringLiteral("SELECT count(*) FROM OrderDetail WHERE OrderNumber = ? "
                                       "AND PaidDate = '2024-07-20 00:00:00'"),
                        {order})
                .toInt(),
            2);
        QCOMPARE(dateTimeFromStored(headerRow(order).value("PaidDate")).date(), kToday.addDays(3));
        // No date stores the no-date marker.
        QVERIFY(store_->savePaidDate(order, std::nullopt));
        QVERIFY(isNoDateMarker(dateTimeFromStored(headerRow(order).value("PaidDate"))));

        const Row before = headerRow(order);
        // Only the shipped status and the ship date may change. Field names are compared without
        // case, and every other field must match.
        store_->saveShipped(order, 2, std::nullopt);
        const Row after = headerRow(order);
        for (int i = 0; i < before.count(); ++i) {
            const QString field = before.fieldName(i);
            if (field.compare(QLatin1String("ShippedStatus"), Qt::CaseInsensitive) == 0) {
                QCOMPARE(after.value(i).toInt(), 2);
            } else if (field.compare(QLatin1String("ShipDate"), Qt::CaseInsensitive) == 0) {
                QVERIFY(isNoDateMarker(dateTimeFromStored(after.value(i))));
            } else {
                QCOMPARE(after.value(i), before.value(i));
            }
        }
    }

    void soldToCustomer() {
        const std::optional<OrderCustomer> c1 = readOrderCustomer(*db_, kC1, 1);
        QVERIFY(c1);
        // kC1 has a 7.25% rate, a 10% discount and retail type, and shows as "101".
        QCOMPARE(c1->taxRate, *Percentage::fromStored(7.25));
        QCOMPARE(c1->discount, *Percentage::fromStored(10));
        QVERIFY(c1->isRetail());
        QCOMPARE(c1->displayNumber, QStringLiteral("101"));
        // The third address line joins city, state and postal code with two blanks before the
        // code.
        QCOMPARE(c1->address[2], QStringLiteral("Portland, ME  04101"));
        // kC2 is tax-exempt with a zero rate, and kC3 also reads a zero rate.
        QCOMPARE(readOrderCustomer(*db_, kC2, 1)->taxRate, Percentage());
        QVERIFY(readOrderCustomer(*db_, kC2, 1)->taxExempt);
        QCOMPARE(readOrderCustomer(*db_, kC3, 1)->taxRate, Percentage());
        const std::optional<OrderCustomer> c4 = readOrderCustomer(*db_, kC4, 1);
        QCOMPARE(c4->taxRate, *Percentage::fromStored(4.5));
        QCOMPARE(c4->address[2], QStringLiteral("Portland, AE  04101"));
        // A code with an apostrophe is a value like any other.
        db_->exec(QStringLiteral("UPDATE Customer SET State = 'O''' WHERE CustomerNumber = ?"),
                  {kC1});
        QCOMPARE(readOrderCustomer(*db_, kC1, 1)->taxRate, Percentage());
        // An unknown customer gives no value.
        QVERIFY(!readOrderCustomer(*db_, 99999, 1));
    }
};

OVRA_TEST(OrderStoreTest)
#include "OrderStoreTest.moc"
