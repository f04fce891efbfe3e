/*
 * Checks the inventory transaction reads and the text builders. itemTransactions lists one item's
 * rows newest date first and, on one date, higher transaction number first. The row text functions
 * pad, cut and right-align each column for the window and for the item list. Every test gets a
 * freshly installed company database, and the default locale is pinned to US English so dates,
 * times and thousands separators come out the same everywhere.
 */
#include "products/InventoryTransactionRows.h"

#include "CatalogueFixture.h"
#include "DataFolderFixture.h"
#include "TestRegistry.h"
#include "platform/WallClock.h"

#include <QLocale>
#include <QTest>

using namespace ovra;
using namespace ovra::test::catalogue;

class InventoryTransactionRowsTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    std::unique_ptr<Database> db_;

    // Inserts a count transaction for item kWS1 with a fixed description and zero cost; only the
    // number, the date text and the quantity vary, which is all the ordering test needs.
    void addTransaction(qint64 number, const char* date, qint64 quantity) {
        db_->exec(QStringLiteral("INSERT INTO InventoryTran (TransactionNumber, ItemNumber, "
                                 "TransactionDate, Quantity, Description, Notes, Cost) "
                                 "VALUES (?, ?, ?, ?, 'Count', '', 0)"),
                  {number, kWS1, QString::fromLatin1(date), quantity});
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    // A new company database per test, so transactions added by one test never reach the next;
    // cleanup closes the connection before the next install.
    void init() {
        folder_.installCompanyDatabase();
        db_ = folder_.openCompany();
    }
    void cleanup() { db_.reset(); }

    // Numbers 20 and 22 share 1 March 2024, so 22 comes first. 21 (May) leads and 23 (end of 2023)
    // trails, giving 21, 22, 20, 23. Item 0 has no transactions and yields an empty list.
    void listsNewestFirstHigherNumberFirstOnOneDate() {
        addTransaction(20, "2024-03-01 00:00:00", 1);
        addTransaction(21, "2024-05-01 00:00:00", 2);
        addTransaction(22, "2024-03-01 00:00:00", 3);
        addTransaction(23, "2023-12-31 00:00:00", 4);
        std::vector<qint64> numbers;
        for (const InventoryTranRow& row : itemTransactions(*db_, kWS1)) {
            numbers.push_back(row.transactionNumber);
        }
        QCOMPARE(numbers, (std::vector<qint64>{21, 22, 20, 23}));
        const InventoryTranRow newest = itemTransactions(*db_, kWS1).front();
        QCOMPARE(newest.date, wallClockTime(QDate(2024, 5, 1)));
        QCOMPARE(newest.description, QStringLiteral("Count"));
        QCOMPARE(newest.quantity, 2);
        QVERIFY(itemTransactions(*db_, 0).empty());
    }

    // Window row: the date, a space, the description padded or cut to 49 characters, a space, then
    // the quantity right-aligned in 10; the item list uses 60 and 8. The description is trimmed, a
    // midnight time is left out, and 12345 gets its separator as 12,345.
    void buildsTheRowsOfBothLists_data() {
        QTest::addColumn<InventoryTranRow>("row");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list");
        const QString longText(70, QLatin1Char('x'));
        QTest::newRow("negative quantity")
            << InventoryTranRow{1, QDateTime(QDate(2024, 2, 26), QTime(0, 0)),
                                QStringLiteral(" Broken "), -3}
            << QStringLiteral("2/26/2024 Broken") + QString(43, QLatin1Char(' ')) +
                   QStringLiteral(" ") + QStringLiteral("        -3")
            << QStringLiteral("2/26/2024 Broken") + QString(54, QLatin1Char(' ')) +
                   QStringLiteral(" ") + QStringLiteral("      -3");
        QTest::newRow("thousands, long description cut, time shown")
            << InventoryTranRow{1, QDateTime(QDate(2024, 12, 1), QTime(9, 30)), longText, 12345}
            << QStringLiteral("12/1/2024 9:30 AM ") + longText.left(49) +
                   QStringLiteral("     12,345")
            << QStringLiteral("12/1/2024 9:30 AM ") + longText.left(60) +
                   QStringLiteral("   12,345");
    }
    void buildsTheRowsOfBothLists() {
        QFETCH(InventoryTranRow, row);
        QFETCH(QString, window);
        QFETCH(QString, list);
        QCOMPARE(inventoryTransactionRowText(row), window);
        QCOMPARE(itemTransactionRowText(row), list);
    }

    // An empty symbol leaves the amount bare, and a default Currency prints as 0.00.
    void showsTheCostWithTheSymbol() {
        QCOMPARE(transactionCostText(QStringLiteral("$"), Currency::fromCents(123450)),
                 QStringLiteral("Cost for Selected Transaction:  $1,234.50"));
        QCOMPARE(transactionCostText(QString(), Currency()),
                 QStringLiteral("Cost for Selected Transaction:  0.00"));
    }
};

OVRA_TEST(InventoryTransactionRowsTest)
#include "InventoryTransactionRowsTest.moc"
