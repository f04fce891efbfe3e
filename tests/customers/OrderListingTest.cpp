/*
 * Checks the order listings built by OrdersOfCustomer and OrdersOfDay against exact row texts for
 * a fixed set of orders. Qt Test calls init before each test function to install and open a
 * company database and add sample customers, three items and orders 21 to 26, and calls cleanup
 * afterwards to drop the handle. The locale is pinned to US English for the whole run so that
 * dates, times and grouped amounts format predictably. Each test reads a listing through the texts
 * and numbers helpers and through countText and totalText. Data-driven tests first overwrite one
 * stored field with a damaged or blank value, then check that the listing names it instead of
 * failing.
 */
#include "customers/OrderListing.h"

#include "DataFolderFixture.h"
#include "OrderEntryFixture.h"
#include "TestRegistry.h"

#include <QLocale>
#include <QTest>

using namespace ovra;
using test::FixtureOrder;

class OrderListingTest : public QObject {
    Q_OBJECT

    test::DataFolderFixture folder_;
    // Opened in init and reset in cleanup, so each handle lives for one test function only.
    std::unique_ptr<Database> db_;
    // Currency symbol passed to both listing builders and to totalText; amounts inside detail rows
    // are printed without it.
    const QString dollar_ = QStringLiteral("$");

    // Row texts in listing order, the form that the expected lists below are written in.
    static QStringList texts(const OrderListing& listing) {
        QStringList all;
        for (const OrderListRow& row : listing.rows) {
            all << row.text;
        }
        return all;
    }
    // Order number of each row in listing order; separator rows and the NO ORDERS row carry 0, as
    // the tests below expect.
    static QList<qint64> numbers(const OrderListing& listing) {
        QList<qint64> all;
        for (const OrderListRow& row : listing.rows) {
            all << row.orderNumber;
        }
        return all;
    }

private slots:
    // US English makes dates read 3/5/2005, times read 2:30 PM and large amounts read 99,999.99;
    // every expected string depends on it.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Restores the C locale so that later test classes in the same run don't inherit US English.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // Qt Test calls this before each test function, so every test starts by building these same
    // rows, and the UPDATEs made by some tests apply to this set.
    void init() {
        folder_.installCompanyDatabase();
        db_ = folder_.openCompany();
        test::useSampleCustomers(*db_);
        Database& db = *db_;
        test::addItem(db, {901, QStringLiteral("Wool Scarf"), QStringLiteral("RED"), 1});
        // The name of item 902 is longer than its column and shows cut to 'Extra Long Cashmere ';
        // item 903's extra text, Large, shows after its code as 'BLU Large'.
        test::addItem(db,
                      {902, QStringLiteral("Extra Long Cashmere Shawl"), QStringLiteral("BLK"), 1});
        test::addItem(db, {903, QStringLiteral("Sweater"), QStringLiteral("BLU"), 905,
                           QStringLiteral("Large")});

        const QDate fifth(2005, 3, 5);
        const QDate first(2005, 3, 1);
        // Order 21 is paid and shipped and has shipping and tax, so it gets a detail row, a
        // Shipped on row and a Shipping/Tax row, with 500 and 35 cents shown as 5.00 and 0.35.
        test::addOrder(db, FixtureOrder{.number = 21,
                                        .customer = test::kBellFarm,
                                        .orderDate = fifth,
                                        .totalCents = 10535,
                                        .paidDate = QDate(2005, 3, 6),
                                        .shipDate = QDate(2005, 3, 9),
                                        .shippedStatus = 2,
                                        .shippingCents = 500,
                                        .taxCents = 35});
        // Quantity 2 at 5000 cents shows as 50.00 on the Wool Scarf row.
        test::addOrderLine(db, 21, 1, 901, 2, 5000);
        // Order 22 is invoiced and unpaid and holds the largest amount, which checks grouping in
        // $99,999.99 and in the customer total: 105.35 + 99,999.99 + 0.00 = $100,105.34.
        test::addOrder(db, FixtureOrder{.number = 22,
                                        .customer = test::kBellFarm,
                                        .orderDate = first,
                                        .totalCents = 9999999,
                                        .shippedStatus = 3,
                                        .invoiced = true,
                                        .taxCents = 150});
        test::addOrderLine(db, 22, 2, 903, -2, 1000);
        test::addOrderLine(db, 22, 1, 902, 1, 9999999);
        // The blanks around INV-9 are trimmed in the NOT PAID row.
        test::addInvoice(db, 22, QStringLiteral(" INV-9 "), QString());
        // Order 23 has no total, shipping, tax or ship status, so it lists as $0.00, gets no
        // Shipping/Tax row and gets a NOT SHIPPED row.
        test::addOrder(db, FixtureOrder{.number = 23,
                                        .customer = test::kBellFarm,
                                        .orderDate = first,
                                        .paidDate = QDate(2005, 3, 2),
                                        .invoiced = true});
        test::addInvoice(db, 23, QStringLiteral("1001"), QString());

        // Order 24 is unpaid and has no invoice, which shows as ORDER NOT PAID; it is the order
        // whose date the damaged-date test rewrites.
        test::addOrder(db, FixtureOrder{.number = 24,
                                        .customer = test::kSmithsonCo,
                                        .orderDate = fifth,
                                        .totalCents = 1200,
                                        .shippedStatus = 3});
        // A customer and an item that are gone leave blank columns.
        test::addOrder(db, FixtureOrder{.number = 25,
                                        .customer = 99,
                                        .orderDate = fifth,
                                        .totalCents = 300,
                                        .paidDate = fifth,
                                        .shippedStatus = 3});
        // Item 999 is never added, so its detail row keeps only the quantity and price, with
        // blanks where the name and code would be.
        test::addOrderLine(db, 25, 1, 999, 1, 300);
        // A time of day makes order 25's header read '3/5/2005 2:30 PM', while the order still
        // falls in the 3/5 day list.
        db.exec(QStringLiteral("UPDATE OrderHeader SET OrderDate = '2005-03-05 14:30:00' "
                               "WHERE OrderNumber = 25"));
        // Positional fields: number 26, Smithson Co, 3/6 and 100 cents. It is the only order on
        // 3/6 and brings Smithson's total to $13.00.
        test::addOrder(db, FixtureOrder{26, test::kSmithsonCo, QDate(2005, 3, 6), 100});
    }
    void cleanup() { db_.reset(); }

    // Newest first: orders 22 and 23 share 3/1 and 22 lists before 23. A ' ' separator row
    // numbered 0 follows every order except the last.
    void customerOrdersNewestFirstWithEveryKindOfRow() {
        const OrderListing listing = OrdersOfCustomer(*db_, test::kBellFarm, dollar_);
        const QStringList expected{
            "3/5/2005  Order# 21  Order Total $105.35",
            "      2 Wool Scarf           RED                 50.00",
            "        Shipped on Wednesday 3/9/2005",
            "        Shipping = 5.00      Tax = 0.35",
            " ",
            "3/1/2005  Order# 22  Order Total $99,999.99",
            "  NOT PAID - Invoice Number INV-9",
            "      1 Extra Long Cashmere  BLK             99,999.99",
            "     -2 Sweater              BLU Large           10.00",
            "        Tax = 1.50",
            " ",
            "3/1/2005  Order# 23  Order Total $0.00",
            "  Invoice Number 1001 Paid on 3/2/2005",
            "        NOT SHIPPED",
        };
        QCOMPARE(texts(listing), expected);
        QCOMPARE(numbers(listing),
                 (QList<qint64>{21, 21, 21, 21, 0, 22, 22, 22, 22, 22, 0, 23, 23, 23}));
        QCOMPARE(listing.countText(), QStringLiteral("3 Orders"));
        QCOMPARE(listing.totalText(dollar_), QStringLiteral("$100,105.34"));
        // A detail row is 54 characters wide, and its price ends at the last column.
        QCOMPARE(texts(listing)[1].size(), 54);
    }

    // Day lists open each customer with a Cust# row; the unknown customer 99 gets a bare 'Cust# ',
    // and order 26 from 3/6 is left out.
    void aDayListsItsCustomersAndKeepsBlankColumnsForWhatIsGone() {
        const OrderListing listing = OrdersOfDay(*db_, QDate(2005, 3, 5), QString(), dollar_);
        const QStringList expected{
            "Cust# 1042 Bell Farm Supply, John Bell",
            "3/5/2005  Order# 21  Order Total $105.35",
            "      2 Wool Scarf           RED                 50.00",
            "        Shipped on Wednesday 3/9/2005",
            "        Shipping = 5.00      Tax = 0.35",
            " ",
            "Cust# 250 Smithson Co, Mary Jones",
            "3/5/2005  Order# 24  Order Total $12.00",
            "  ORDER NOT PAID",
            " ",
            "Cust# ",
            "3/5/2005 2:30 PM  Order# 25  Order Total $3.00",
            "      1                                           3.00",
        };
        QCOMPARE(texts(listing), expected);
        QCOMPARE(listing.countText(), QStringLiteral("3 Orders"));
    }

    // The lower-case filter 'ny' keeps only Smithson Co's order 24 of the three on 3/5, so the
    // count and the total shrink to that order.
    void theStateFilterKeepsTheDaysOrdersOfItsCustomers() {
        const OrderListing listing =
            OrdersOfDay(*db_, QDate(2005, 3, 5), QStringLiteral("ny"), dollar_);
        QCOMPARE(texts(listing).first(), QStringLiteral("Cust# 250 Smithson Co, Mary Jones"));
        QCOMPARE(listing.countText(), QStringLiteral("1 Order"));
        QCOMPARE(listing.totalText(dollar_), QStringLiteral("$12.00"));
    }

    // A customer without orders gets a single NO ORDERS row numbered 0, the 'No Orders' count and
    // a zero total.
    void noOrders() {
        const OrderListing listing = OrdersOfCustomer(*db_, test::kPatOBrien, dollar_);
        QCOMPARE(texts(listing), QStringList{QStringLiteral("NO ORDERS")});
        QCOMPARE(numbers(listing), QList<qint64>{0});
        QCOMPARE(listing.countText(), QStringLiteral("No Orders"));
        QCOMPARE(listing.totalText(dollar_), QStringLiteral("$0.00"));
    }

    // A discount line's ten-character price shows whole, its last digit included.
    void aTenCharacterPriceShowsWhole() {
        // -1234607 cents formats as -12,346.07, ten characters including the sign and the grouping
        // comma, and it fills the price column to the row's end.
        test::addOrderLine(*db_, 24, 1, 901, 1, -1234607);
        const QStringList rows = texts(OrdersOfCustomer(*db_, test::kSmithsonCo, dollar_));
        QVERIFY2(
            rows.contains(QStringLiteral("      1 Wool Scarf           RED            -12,346.07")),
            qPrintable(rows.join(QLatin1Char('\n'))));
    }

    // A damaged stored amount, text or number, is named in its row; the customer's orders are
    // listed all the same.
    void damagedStoredAmountsAreNamed_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("total");
        const QList<std::pair<QString, QVariant>> values{
            {QStringLiteral("text"), QStringLiteral("abc")},
            {QStringLiteral("nan as text"), QStringLiteral("nan")},
            {QStringLiteral("1e300"), 1e300}};
        // Each kind of damage is tried on the order total, shipping, tax and a line price. Only a
        // damaged order total turns the listing total into 'damaged'; the other cases leave it at
        // $100,105.34.
        for (const auto& [kind, stored] : values) {
            QTest::addRow("order total %s", qPrintable(kind))
                << "UPDATE OrderHeader SET OrderTotal = ? WHERE OrderNumber = 22" << stored
                << "3/1/2005  Order# 22  Order Total damaged"
                << "damaged";
            QTest::addRow("shipping %s", qPrintable(kind))
                << "UPDATE OrderHeader SET ShippingCharge = ? WHERE OrderNumber = 21" << stored
                << "        Shipping = damaged      Tax = 0.35"
                << "$100,105.34";
            QTest::addRow("tax %s", qPrintable(kind))
                << "UPDATE OrderHeader SET Tax = ? WHERE OrderNumber = 22" << stored
                << "        Tax = damaged"
                << "$100,105.34";
            QTest::addRow("line price %s", qPrintable(kind))
                << "UPDATE OrderDetail SET Price = ? WHERE OrderNumber = 21" << stored
                << "      2 Wool Scarf           RED               damaged"
                << "$100,105.34";
        }
    }
    void damagedStoredAmountsAreNamed() {
        QFETCH(QString, damage);
        QFETCH(QVariant, stored);
        QFETCH(QString, row);
        QFETCH(QString, total);
        // The stored value is bound as the UPDATE's single parameter, so text and a double reach
        // the column as they are.
        db_->exec(damage, {stored});
        const OrderListing listing = OrdersOfCustomer(*db_, test::kBellFarm, dollar_);
        QVERIFY2(texts(listing).contains(row), qPrintable(texts(listing).join(QLatin1Char('\n'))));
        // Damage never drops an order from the count.
        QCOMPARE(listing.countText(), QStringLiteral("3 Orders"));
        QCOMPARE(listing.totalText(dollar_), total);
    }

    // An order date another program left in another form: the customer's list shows the order
    // with its date named as damaged, counted and summed as before; the list of every day shows
    // it so named after the day's own orders, once, neither counted nor summed, wherever the
    // value's text sorts. An order without a date is in the customer's list with none, and in no
    // day's.
    void anOrderDateThatIsNoDateIsNamedOrLeftOutOfTheDays_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("dateShown"); // in the order's header row
        const QString damaged = QStringLiteral("damaged");
        // Null and empty text count as no date: the header starts with an empty date, and the
        // order appears in no day's list.
        QTest::newRow("Null") << QVariant() << QString();
        QTest::newRow("empty text") << QVariant(QString("")) << QString();
        // Every other value is shown as damaged, including a well-formed date without a time, one
        // with a T, a number and a byte array.
        QTest::newRow("a date alone") << QVariant("2005-03-05") << damaged;
        QTest::newRow("a T between, within its day's text")
            << QVariant("2005-03-05T09:15:00") << damaged;
        QTest::newRow("a one-digit month") << QVariant("2005-3-05 00:00:00") << damaged;
        QTest::newRow("a one-digit day") << QVariant("2005-03-5 00:00:00") << damaged;
        QTest::newRow("a letter O in the year") << QVariant("2OO5-03-05 00:00:00") << damaged;
        QTest::newRow("a leading blank") << QVariant(" 005-03-05 00:00:00") << damaged;
        QTest::newRow("a day the month lacks") << QVariant("2005-02-30 00:00:00") << damaged;
        QTest::newRow("a number") << QVariant(qint64(20050305)) << damaged;
        QTest::newRow("bytes") << QVariant(QByteArray("2005-03-05 00:00:00")) << damaged;
    }
    void anOrderDateThatIsNoDateIsNamedOrLeftOutOfTheDays() {
        QFETCH(QVariant, stored);
        QFETCH(QString, dateShown);
        db_->exec(QStringLiteral("UPDATE OrderHeader SET OrderDate = ? WHERE OrderNumber = 24"),
                  {stored});
        const QString header = dateShown + QStringLiteral("  Order# 24  Order Total $12.00");
        const OrderListing listing = OrdersOfCustomer(*db_, test::kSmithsonCo, dollar_);
        QVERIFY2(texts(listing).contains(header),
                 qPrintable(texts(listing).join(QLatin1Char('\n'))));
        // Whatever the date, Smithson's list still counts both orders and sums 12.00 + 1.00.
        QCOMPARE(listing.countText(), QStringLiteral("2 Orders"));
        QCOMPARE(listing.totalText(dollar_), QStringLiteral("$13.00"));
        // Each day's own orders, and what follows them when the date is damaged.
        const struct {
            QDate day;
            QStringList rows;
            const char* count;
            const char* total;
        } days[] = {
            {QDate(2005, 3, 4), {"NO ORDERS"}, "No Orders", "$0.00"},
            {QDate(2005, 3, 5),
             {"Cust# 1042 Bell Farm Supply, John Bell", "3/5/2005  Order# 21  Order Total $105.35",
              "      2 Wool Scarf           RED                 50.00",
              "        Shipped on Wednesday 3/9/2005", "        Shipping = 5.00      Tax = 0.35",
              " ", "Cust# ", "3/5/2005 2:30 PM  Order# 25  Order Total $3.00",
              "      1                                           3.00"},
             "2 Orders",
             "$108.35"},
            {QDate(2005, 3, 6),
             {"Cust# 250 Smithson Co, Mary Jones", "3/6/2005  Order# 26  Order Total $1.00",
              "  ORDER NOT PAID", "        NOT SHIPPED"},
             "1 Order",
             "$1.00"},
            {QDate(2005, 12, 1), {"NO ORDERS"}, "No Orders", "$0.00"},
        };
        // The appended block is a separator, Smithson's header, order 24's header with its damaged
        // date, and its ORDER NOT PAID row; it follows even a NO ORDERS row.
        const QStringList damagedOrder{" ", "Cust# 250 Smithson Co, Mary Jones", header,
                                       "  ORDER NOT PAID"};
        for (const auto& day : days) {
            const OrderListing ofDay = OrdersOfDay(*db_, day.day, {}, dollar_);
            // With no date shown, the day lists stay as they were; the count and total never
            // include the damaged order.
            QCOMPARE(texts(ofDay), dateShown.isEmpty() ? day.rows : day.rows + damagedOrder);
            QCOMPARE(ofDay.countText(), QString::fromLatin1(day.count));
            QCOMPARE(ofDay.totalText(dollar_), QString::fromLatin1(day.total));
            if (!dateShown.isEmpty()) {
                // The last three rows of the block belong to order 24, while the separator before
                // them carries 0.
                QCOMPARE(numbers(ofDay).mid(numbers(ofDay).size() - 3),
                         (QList<qint64>{24, 24, 24}));
            }
        }
    }

    // An order without a paid date is not paid, as one with the no-date marker.
    void anOrderWithoutAPaidDateIsNotPaid_data() {
        QTest::addColumn<QVariant>("paid");
        QTest::addColumn<QString>("row");
        QTest::newRow("Null") << QVariant() << "  NOT PAID - Invoice Number 1001";
        QTest::newRow("empty text") << QVariant(QString("")) << "  NOT PAID - Invoice Number 1001";
        // The 1953 value reads as not paid, the same as Null and empty text.
        QTest::newRow("the no-date marker")
            << QVariant("1953-05-22 00:00:00") << "  NOT PAID - Invoice Number 1001";
        QTest::newRow("a date") << QVariant("2005-03-02 00:00:00")
                                << "  Invoice Number 1001 Paid on 3/2/2005";
    }
    void anOrderWithoutAPaidDateIsNotPaid() {
        QFETCH(QVariant, paid);
        QFETCH(QString, row);
        // Order 23 is invoiced as 1001, so each case shows either the NOT PAID row or the Paid on
        // row for that invoice.
        db_->exec(QStringLiteral("UPDATE OrderHeader SET PaidDate = ? WHERE OrderNumber = 23"),
                  {paid});
        const QStringList rows = texts(OrdersOfCustomer(*db_, test::kBellFarm, dollar_));
        QVERIFY2(rows.contains(row), qPrintable(rows.join(QLatin1Char('\n'))));
    }

    // Smithson Co has orders 24 and 26: 12.00 + 1.00 gives $13.00.
    void twoOrders() {
        const OrderListing listing = OrdersOfCustomer(*db_, test::kSmithsonCo, dollar_);
        QCOMPARE(listing.countText(), QStringLiteral("2 Orders"));
        QCOMPARE(listing.totalText(dollar_), QStringLiteral("$13.00"));
    }
};

OVRA_TEST(OrderListingTest)
#include "OrderListingTest.moc"
