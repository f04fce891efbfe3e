/*
 * Each data row pairs a ReportRun, built by one of the factories in the unnamed namespace, with a
 * stored value to spoil. refusalWhileSpoilt runs that report in a fresh ReportFill, with a damage
 * callback that writes the spoilt value just before the report reads it. It catches
 * DamagedStoredValue and always writes the sound value back, so every row meets the shared sales
 * company exactly as initTestCase left it. Each test compares the caught message with the owner
 * and value text it expects. initTestCase adds, once for the whole class, the mug receipts, a
 * stock count, and the Rent account with transaction 501 that the rows point at.
 */
#include "ReportFill.h"
#include "ReportFixture.h"
#include "SalesCompanyTest.h"
#include "TestRegistry.h"
#include "books/TransactionList.h"
#include "platform/DamagedAmounts.h"
#include "platform/Quantity.h"
#include "receipts/ReceiptDocument.h"
#include "reports/AccountTransactionList.h"
#include "reports/CustomersReport.h"
#include "reports/InventoryReport.h"
#include "reports/ProfitLossReport.h"
#include "reports/ReceivablesReport.h"
#include "reports/SalesByMonthReport.h"
#include "reports/SalesByYearReport.h"
#include "reports/SalesReport.h"
#include "schema/TableDefinition.h"

#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test;

namespace {

// Builds one report, a report's fill through `fill` as the report windows fill it; `damage` spoils
// the stored amount at the moment the report would meet it.
using ReportRun = std::function<void(Database&, ReportFill& fill, const OptionValues&,
                                     const std::function<void()>& damage)>;

// Only the start and end dates are set; every other field of the criteria keeps its default.
ReportCriteria period(QDate start, QDate end) {
    ReportCriteria criteria;
    criteria.startDate = start;
    criteria.endDate = end;
    return criteria;
}

// The 2005 bookkeeping beside the sales: the account "Rent" with transaction 501 in March.
constexpr qint64 kRentTransaction = 501;
// Account types. The Rent account and its transaction are stored with kExpense, so
// listOf(kExpense) reaches transaction 501, while listOf(kIncome) reaches the day's gross sales,
// which the rows spoil through OrderHeader totals.
constexpr int kIncome = 1;
constexpr int kExpense = 2;

// The period is March 2005, which holds the rent transaction dated 2005-03-10. Gross sales from
// order entry is turned on so that the income list reads order totals, as its data row expects.
TransactionListRequest listOf(int type) {
    TransactionListRequest request;
    request.accountType = type;
    request.period = {2005, 3};
    request.isGrossSalesFromOrderEntry = true;
    return request;
}

// The view is captured by value, so each data row keeps its own flags. The damage runs before the
// fill, so the spoilt value is already stored when the builder queries. A view with all four flags
// false must still refuse, as its rows check.
ReportRun sales(SalesReportView view = {}) {
    return [view](Database&, ReportFill& fill, const OptionValues& options, const auto& damage) {
        damage();
        fill([&](Database& db) {
            return buildSalesReport(db, period(kMarchFirst, kMarchLast), view, options);
        });
    };
}

// The whole of 2005, so the damaged line of order 1001 falls in one of the months summed.
ReportRun salesByMonth() {
    return [](Database&, ReportFill& fill, const OptionValues& options, const auto& damage) {
        damage();
        fill([&](Database& db) {
            return buildSalesByMonthReport(db, period({2005, 1, 1}, {2005, 12, 31}), {}, options);
        });
    };
}

// The 2006 period with its end date also passed as the builder's last argument.
ReportRun salesByYear() {
    return [](Database&, ReportFill& fill, const OptionValues& options, const auto& damage) {
        damage();
        fill([&](Database& db) {
            return buildSalesByYearReport(db, period({2006, 1, 1}, {2006, 12, 31}), {}, options,
                                          {2006, 12, 31});
        });
    };
}

// This lambda takes the options by value, so setting gross sales from order entry changes only
// this run's copy and never options_, which the other rows share.
ReportRun profitAndLoss() {
    return [](Database&, ReportFill& fill, OptionValues options, const auto& damage) {
        damage();
        options.isGrossSalesFromOrderEntry = true;
        fill([&](Database& db) {
            return buildProfitLoss(db, {2005, 1, 1}, {2005, 12, 31}, true, options);
        });
    };
}

// valuePosition picks the basis. The data rows use 0 with RetailPrice, 1 with WholesalePrice and 2
// with receipt costs, in the same order as the bases list in the stock-count rows.
ReportRun inventory(int valuePosition) {
    return [valuePosition](Database&, ReportFill& fill, const OptionValues& options,
                           const auto& damage) {
        damage();
        fill([&](Database& db) {
            return buildInventoryReport(db, {0, 0, valuePosition}, options);
        });
    };
}

// Only the report's data member is filled; the rest of the customers result is dropped.
ReportRun customers() {
    return [](Database&, ReportFill& fill, const OptionValues& options, const auto& damage) {
        damage();
        fill([&](Database& db) {
            return buildCustomersReport(db, period(kMarchFirst, kMarchLast), true, options).data;
        });
    };
}

// The unpaid receivables of March, as of its last day. The rows spoil order 1002, the unpaid
// order.
ReportRun receivables() {
    return [](Database&, ReportFill& fill, const OptionValues& options, const auto& damage) {
        damage();
        fill([&](Database& db) {
            return buildReceivablesReport(db, ReceivablesKind::Unpaid, {kMarchFirst, kMarchLast},
                                          {}, options, kMarchLast);
        });
    };
}

// The fill and the options go unused: the list is loaded straight from the database and its result
// is thrown away, so a refusal can only be the DamagedStoredValue thrown while it loads.
ReportRun transactionList(int type) {
    return [type](Database& db, ReportFill&, const OptionValues&, const auto& damage) {
        damage();
        LoadTransactionList(db, listOf(type));
    };
}

// The printed list reads the amounts of the transactions the window listed before.
ReportRun printedTransactionList() {
    // The snapshot is loaded while the amount is still sound, and the damage comes only
    // afterwards. A refusal can therefore only come from buildAccountTransactionList reading the
    // stored amount again.
    return [](Database& db, ReportFill& fill, const OptionValues& options, const auto& damage) {
        TransactionListSnapshot shown;
        shown.accountType = kExpense;
        shown.accountEntries = {QStringLiteral("All Expense Accounts")};
        shown.rows = TransactionListRows(LoadTransactionList(db, listOf(kExpense)));
        damage();
        fill([&](Database& reader) { return buildAccountTransactionList(reader, shown, options); });
    };
}

ReportRun receipt(ReceiptKind kind) {
    return [kind](Database& db, ReportFill&, const OptionValues& options, const auto& damage) {
        damage();
        buildReceipt(db, 1001, kind, options);
    };
}

// A stored amount: its table, column and record, as constants of the test.
struct StoredAmount {
    const char* table;
    const char* column;
    const char* record; // the WHERE condition naming it
};

} // namespace

// Registers ReportRun so that it can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(ReportRun)

// Every report that sums or reads stored amounts, each met with a damaged amount in the rows it
// reads: the report is refused with the one message naming the record and the value, never
// worked out with it as 0; and a sum of sound amounts beyond the range of money is refused naming
// the report.
class DamagedAmountsInReportsTest : public SalesCompanyTest {
    Q_OBJECT

    qint64 receipt_ = 0;

    // What the report says when `update` writes `spoilt` as the report meets the row; the sound
    // value is written back whatever the report did. No value when the report was made.
    std::optional<QString> refusalWhileSpoilt(const ReportRun& report, const QString& update,
                                              const QVariant& spoilt, const QVariant& sound) {
        // Stays empty unless DamagedStoredValue is caught; any other exception propagates out of
        // the test.
        std::optional<QString> refusal;
        try {
            // A fresh fill on each call, so no state from an earlier row carries into this run.
            ReportFill fill(*db_);
            report(*db_, fill, options_, [&] { db_->exec(update, {spoilt}); });
        } catch (const DamagedStoredValue& error) {
            refusal = error.engineMessage();
        }
        // Written back whatever the outcome, because initTestCase data is shared by every row and
        // no per-row cleanup restores it.
        db_->exec(update, {sound});
        return refusal;
    }

private slots:
    // Runs once for the class; every row depends on these records and on the previous row having
    // restored its value.
    void initTestCase() {
        openSalesCompany();
        ReportFixture rows(*db_);
        // receipt_ keeps the number of the newest mug receipt (2 March 2005, 40 at 120.00), the
        // record the rows "at cost" damage and name.
        receipt_ = rows.addInventoryTransaction(keys_.mug, {2005, 3, 2}, 40, money("120.00"));
        // Older receipts of as many mugs, so that the newer quantities summed for the oldest are
        // two.
        for (const QDate& older : {QDate(2005, 2, 2), QDate(2005, 1, 2)}) {
            rows.addInventoryTransaction(keys_.mug, older, 40, money("100.00"));
        }
        // The mug's stock count of 30, the value the count rows spoil and restore.
        db_->exec(QStringLiteral("UPDATE Item SET Inventory = 30 WHERE ItemNumber = ?"),
                  {keys_.mug});
        // Account 901 is the expense account named Rent in the owner text "transaction 501 of
        // account Rent".
        db_->insert(QStringLiteral("Account"), {{"AccountNumber", 901},
                                                {"AccountType", kExpense},
                                                {"Status", "A"},
                                                {"Description", "Rent"},
                                                {"Notes", QString()}});
        // Dated 10 March 2005, so it falls inside both listOf's period and the Profit and Loss
        // year. The amount of 500.00 is the sound value restored after each rent row.
        db_->insert(schema::kTransactionTable, {{"TransactionNumber", kRentTransaction},
                                                {"AccountType", kExpense},
                                                {"AccountNumber", 901},
                                                {"SubaccountNumber", 0},
                                                {"TransactionDate", "2005-03-10 00:00:00"},
                                                {"Amount", money("500.00").toVariant()},
                                                {"PayeeNumber", 0},
                                                {"Notes", QString()}});
    }
    void cleanupTestCase() { db_.reset(); }

    void aDamagedAmountRefusesTheReportNamingItsRecord_data() {
        QTest::addColumn<ReportRun>("report");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QVariant>("damaged");
        QTest::addColumn<QString>("owner");
        // Two kinds of damage: "abc" is no number at all, and 2e300 is a number far beyond the
        // largest qint64 (about 9.22e18), and so beyond money.
        const QVariant text(QStringLiteral("abc"));
        const QVariant huge(2e300);
        const QString line = QStringLiteral("OrderNumber = 1001 AND LineNumber = 2");
        const QString order = QStringLiteral("OrderNumber = 1002"); // unpaid
        const QString paid = QStringLiteral("OrderNumber = 1001");
        const QString rent = QStringLiteral("TransactionNumber = 501");
        const QString lineOwner = QStringLiteral("order 1001, line 2");
        const QString orderOwner1002 = QStringLiteral("order 1002");
        const QString rentOwner = QStringLiteral("transaction 501 of account Rent");
        QTest::newRow("Sales, a price as text") << sales() << "OrderDetail"
                                                << "Price" << line << text << lineOwner;
        QTest::newRow("Sales, a price beyond money") << sales() << "OrderDetail"
                                                     << "Price" << line << huge << lineOwner;
        QTest::newRow("Sales without dates or details")
            << sales({false, false, false, false}) << "OrderDetail"
            << "Price" << line << text << lineOwner;
        QTest::newRow("Sales, shipping") << sales() << "OrderHeader"
                                         << "ShippingCharge" << order << text << orderOwner1002;
        QTest::newRow("Sales, tax") << sales() << "OrderHeader"
                                    << "Tax" << order << huge << orderOwner1002;
        QTest::newRow("Sales by Month") << salesByMonth() << "OrderDetail"
                                        << "Price" << line << text << lineOwner;
        QTest::newRow("Sales by Year") << salesByYear() << "OrderDetail"
                                       << "Price" << line << huge << lineOwner;
        QTest::newRow("Profit and Loss, an order's total")
            << profitAndLoss() << "OrderHeader"
            << "OrderTotal" << paid << text << "order 1001";
        QTest::newRow("Profit and Loss, a transaction") << profitAndLoss() << "[Transaction]"
                                                        << "Amount" << rent << huge << rentOwner;
        QTest::newRow("Inventory at retail")
            << inventory(0) << "Item"
            << "RetailPrice"
            << "DisplayItemNumber LIKE '%MUG'" << text << "item MUG";
        QTest::newRow("Inventory at wholesale")
            << inventory(1) << "Item"
            << "WholesalePrice"
            << "DisplayItemNumber LIKE '%MUG'" << huge << "item MUG";
        QTest::newRow("Inventory at cost")
            << inventory(2) << "InventoryTran"
            << "Cost" << QStringLiteral("TransactionNumber = %1").arg(receipt_) << text
            << QStringLiteral("inventory transaction %1 of item MUG").arg(receipt_);
        QTest::newRow("Customers by Order Date") << customers() << "OrderHeader"
                                                 << "OrderTotal" << order << text << orderOwner1002;
        QTest::newRow("Accounts Receivable") << receivables() << "OrderHeader"
                                             << "OrderTotal" << order << huge << orderOwner1002;
        QTest::newRow("the transaction list, a transaction")
            << transactionList(kExpense) << "[Transaction]"
            << "Amount" << rent << text << rentOwner;
        QTest::newRow("the transaction list, a day's gross sales")
            << transactionList(kIncome) << "OrderHeader"
            << "OrderTotal" << order << text << orderOwner1002;
        QTest::newRow("the printed transaction list") << printedTransactionList() << "[Transaction]"
                                                      << "Amount" << rent << huge << rentOwner;
    }
    void aDamagedAmountRefusesTheReportNamingItsRecord() {
        QFETCH(ReportRun, report);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, record);
        QFETCH(QVariant, damaged);
        QFETCH(QString, owner);
        // One condition serves both the SELECT and the UPDATE, so the same record is read, spoilt
        // and restored.
        const QString where = QStringLiteral(" FROM %1 WHERE %2").arg(table, record);
        const QVariant sound = db_->scalar(QStringLiteral("SELECT ") + column + where);
        // Makes sure the condition names a record that has a value, so the restore has something
        // real to write back.
        QVERIFY(!sound.isNull());
        const QString update =
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, column, record);
        const std::optional<QString> refusal = refusalWhileSpoilt(report, update, damaged, sound);
        QVERIFY2(refusal.has_value(), "the report was made with a damaged amount");
        // The message names the owner and the spoilt value as the QVariant renders it as text.
        QCOMPARE(*refusal,
                 QStringLiteral("A stored amount of %1 (%2) is damaged: it is not a number "
                                "or beyond the range of money, and nothing is worked "
                                "out from it.")
                     .arg(owner, damaged.toString()));
    }

    // A stored quantity that is no count (beyond a Long, or no whole number) is named with its
    // line by every report that sums or prints the lines, never summed or shown.
    void aDamagedQuantityRefusesTheReportNamingItsLine_data() {
        QTest::addColumn<ReportRun>("report");
        QTest::addColumn<QVariant>("damaged");
        // Two kinds of damage: 10^15 is a whole number but beyond a count, and 2.5 is a number but
        // not a whole one.
        const QVariant beyond(qint64(1000000000000000));
        const QVariant fraction(2.5);
        QTest::newRow("Sales") << sales() << beyond;
        QTest::newRow("Sales without dates or details")
            << sales({false, false, false, false}) << fraction;
        QTest::newRow("Sales by Month") << salesByMonth() << beyond;
        QTest::newRow("Sales by Year") << salesByYear() << fraction;
        QTest::newRow("the receipt") << receipt(ReceiptKind::Receipt) << beyond;
        QTest::newRow("the packing list") << receipt(ReceiptKind::PackingList) << beyond;
    }
    void aDamagedQuantityRefusesTheReportNamingItsLine() {
        QFETCH(ReportRun, report);
        QFETCH(QVariant, damaged);
        const QString line = QStringLiteral(" WHERE OrderNumber = 1001 AND LineNumber = 2");
        const QVariant sound =
            db_->scalar(QStringLiteral("SELECT Quantity FROM OrderDetail") + line);
        const QString update = QStringLiteral("UPDATE OrderDetail SET Quantity = ?") + line;
        const std::optional<QString> refusal = refusalWhileSpoilt(report, update, damaged, sound);
        QVERIFY2(refusal.has_value(), "the report was made with a damaged quantity");
        QCOMPARE(*refusal,
                 QStringLiteral("A stored quantity of order 1001, line 2 (%1) is damaged: "
                                "it is not a whole number or beyond the range of a "
                                "count, and nothing is worked out from it.")
                     .arg(damaged.toString()));
    }

    // An item's stored count, or a receipt's quantity at cost, that is no count: the Inventory
    // report names it with its item at every basis, and neither shows nor sums it (two counts
    // at 2^62 once summed to a negative total).
    void aDamagedStockCountRefusesTheInventoryReportNamingIt_data() {
        QTest::addColumn<ReportRun>("report");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QVariant>("damaged");
        QTest::addColumn<QString>("owner");
        const QString mug = QStringLiteral("DisplayItemNumber LIKE '%MUG'");
        const QString capAndHat =
            QStringLiteral("DisplayItemNumber LIKE '%CAP' OR DisplayItemNumber LIKE '%HAT'");
        const QStringList bases{QStringLiteral("retail"), QStringLiteral("wholesale"),
                                QStringLiteral("cost")};
        // Bases 0 to 2 follow the same order as inventory's valuePosition: retail, wholesale,
        // cost.
        for (int basis = 0; basis < 3; ++basis) {
            const QByteArray at = " at " + bases[basis].toLatin1();
            QTest::newRow("a count as text" + at) << inventory(basis) << "Item" << mug
                                                  << QVariant(QStringLiteral("abc")) << "item MUG";
            QTest::newRow("a count of 2.5" + at)
                << inventory(basis) << "Item" << mug << QVariant(2.5) << "item MUG";
            QTest::newRow("a count of 10^15" + at)
                << inventory(basis) << "Item" << mug << QVariant(qint64(1000000000000000))
                << "item MUG";
            // The condition matches both items, so both counts become 2^62 (4611686018427387904).
            // That already exceeds 10^15, which another row shows is refused, so the report
            // refuses the first item it meets, CAP, before any sum is made.
            QTest::newRow("two counts at 2^62" + at) << inventory(basis) << "Item" << capAndHat
                                                     << QVariant(qint64(1) << 62) << "item CAP";
        }
        const QString receipt = QStringLiteral("TransactionNumber = %1").arg(receipt_);
        const QString receiptOwner =
            QStringLiteral("inventory transaction %1 of item MUG").arg(receipt_);
        QTest::newRow("a receipt's quantity as text at cost")
            << inventory(2) << "InventoryTran" << receipt << QVariant(QStringLiteral("abc"))
            << receiptOwner;
        QTest::newRow("a receipt's quantity of 2.5 at cost")
            << inventory(2) << "InventoryTran" << receipt << QVariant(2.5) << receiptOwner;
        // The condition spoils every receipt of the mug, all three from initTestCase, yet the
        // owner expected is receipt_. The restore writes the single value read back into all three
        // rows, which holds because all three were stored with 40.
        QTest::newRow("three receipts' quantities at 2^62 at cost")
            << inventory(2) << "InventoryTran" << QStringLiteral("ItemNumber = %1").arg(keys_.mug)
            << QVariant(qint64(1) << 62) << receiptOwner;
    }
    void aDamagedStockCountRefusesTheInventoryReportNamingIt() {
        QFETCH(ReportRun, report);
        QFETCH(QString, table);
        QFETCH(QString, record);
        QFETCH(QVariant, damaged);
        QFETCH(QString, owner);
        // An item keeps its stock count in Inventory, and a receipt keeps its count in Quantity.
        const QString column = table == QLatin1String("Item") ? QStringLiteral("Inventory")
                                                              : QStringLiteral("Quantity");
        const QVariant sound =
            db_->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, record));
        const QString update =
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, column, record);
        const std::optional<QString> refusal = refusalWhileSpoilt(report, update, damaged, sound);
        QVERIFY2(refusal.has_value(), "the report was made with a damaged count");
        QCOMPARE(*refusal,
                 QStringLiteral("A stored quantity of %1 (%2) is damaged: it is not a whole number "
                                "or beyond the range of a count, and nothing is worked out from "
                                "it.")
                     .arg(owner, damaged.toString()));
    }

    // Sound amounts whose sum is beyond the range of money: refused naming the report.
    void aSumBeyondTheRangeRefusesTheReport_data() {
        QTest::addColumn<ReportRun>("report");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("title");
        // Setting the highest price on a line of 1,234 mugs multiplies it beyond money; each other
        // row adds the highest amount to the sound amounts around it.
        const QString mugs = QStringLiteral("OrderNumber = 1007"); // 1,234 mugs
        const QString order = QStringLiteral("OrderNumber = 1002");
        QTest::newRow("Sales") << sales() << "OrderDetail"
                               << "Price" << mugs << "Sales";
        QTest::newRow("Sales by Month") << salesByMonth() << "OrderDetail"
                                        << "Price" << mugs << "Sales by Month";
        QTest::newRow("Profit and Loss") << profitAndLoss() << "OrderHeader"
                                         << "OrderTotal"
                                         << "OrderNumber = 1001"
                                         << "Profit and Loss";
        QTest::newRow("Customers by Order Date")
            << customers() << "OrderHeader"
            << "OrderTotal" << order << "Customers by Order Date";
        QTest::newRow("Inventory at retail") << inventory(0) << "Item"
                                             << "RetailPrice"
                                             << "DisplayItemNumber LIKE '%MUG'"
                                             << "Inventory";
    }
    void aSumBeyondTheRangeRefusesTheReport() {
        QFETCH(ReportRun, report);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, record);
        QFETCH(QString, title);
        const QString where = QStringLiteral(" FROM %1 WHERE %2").arg(table, record);
        const QVariant sound = db_->scalar(QStringLiteral("SELECT ") + column + where);
        const QString update =
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, column, record);
        // The highest amount money holds: sound alone, beyond the range with anything added or
        // multiplied.
        const QVariant highest =
            Currency::fromStored(std::numeric_limits<qint64>::max()).toVariant();
        const std::optional<QString> refusal = refusalWhileSpoilt(report, update, highest, sound);
        QVERIFY2(refusal.has_value(), "the report was made with a wrapped sum");
        QCOMPARE(*refusal, QStringLiteral("The sum of the %1 report is beyond the range of money: "
                                          "a stored amount is damaged, and nothing is worked out "
                                          "from it.")
                               .arg(title));
    }
};

OVRA_TEST(DamagedAmountsInReportsTest)
#include "DamagedAmountsInReportsTest.moc"
