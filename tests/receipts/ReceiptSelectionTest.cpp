/*
 * Checks the receipt print selection functions against one fixed set of orders. It covers which
 * orders a number or date range picks and in what order, how the maximum count cuts the list, and
 * how the two typed number boxes become a pair. It also covers which range settings are refused
 * and with what title, and how an order's neighbours by number are found. initTestCase builds a
 * single company database for the whole class and adds orders 14 and 13 beside the receipt
 * fixture's orders. No test changes that database, so the rows can be shared. Each data-driven
 * test pairs a _data function with the slot of the same name that fetches its columns.
 */
#include "DataFolderFixture.h"
#include "ReceiptFixture.h"
#include "ReportFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "receipts/ReceiptBrowsing.h"
#include "receipts/ReceiptPrintRange.h"

#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::ReceiptFixture;
using ovra::test::ReportFixture;
using ovra::test::SignedInState;

// Both types must be declared as metatypes before QTest columns and QFETCH can carry them.
Q_DECLARE_METATYPE(std::vector<qint64>)
Q_DECLARE_METATYPE(ovra::ReceiptPrintRange)

namespace {

// Only the choice, the bounds and the direction are set. The shipped-status flags keep
// ReceiptPrintRange's defaults, which the "numbers" row shows let 5, 9, 12 and 14 through but not
// 13.
ReceiptPrintRange numbers(qint64 from, qint64 to, bool descending = false) {
    ReceiptPrintRange range;
    range.choice = PrintRangeChoice::OrderNumbers;
    range.fromOrder = from;
    range.toOrder = to;
    range.descending = descending;
    return range;
}

// The date counterpart of numbers(). The shipped-status flags again keep their defaults.
ReceiptPrintRange dates(const QDate& start, const QDate& end, bool descending = false) {
    ReceiptPrintRange range;
    range.choice = PrintRangeChoice::OrderDates;
    range.startDate = start;
    range.endDate = end;
    range.descending = descending;
    return range;
}

// Takes the range by value and returns the changed copy, so calls nest, as in
// onlyShipped(numbers(1, 100), ...).
ReceiptPrintRange onlyShipped(ReceiptPrintRange range, bool yes, bool no, bool na) {
    range.shippedYes = yes;
    range.shippedNo = no;
    range.shippedNA = na;
    return range;
}

} // namespace

// Orders 5 (5 March 2024, shipped), 9 (9 March, not shipped), 12 (12 March, N/A) of the receipt
// fixture, and 14 and 13 on 9 March too, 13 with no shipped status.
class ReceiptSelectionTest : public QObject {
    Q_OBJECT
private:
    // user_ holds the open company built on this folder, so cleanupTestCase resets it before the
    // folder.
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;

private slots:
    void initTestCase() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        user_ = std::make_unique<SignedInState>(*fixture_);
        // Constructing the fixtures is enough to write their orders. The rows outlive these local
        // objects, because every test below reads them.
        ReceiptFixture receipts(user_->company());
        ReportFixture orders(user_->company());
        // The shipped-and-N/A filter picks order 14 and the not-shipped filter does not. Order 13
        // is picked by no filter at all, so it never appears in a selection, although it still
        // counts as a neighbour.
        for (const auto& [number, status] : {std::pair{14, 1}, std::pair{13, 0}}) {
            ovra::test::FixtureOrder order;
            order.number = number;
            order.customer = ReceiptFixture::kCustomer;
            order.orderDate = QDate(2024, 3, 9);
            order.shippedStatus = status;
            orders.addOrder(order);
        }
    }
    void cleanupTestCase() {
        user_.reset();
        fixture_.reset();
    }

    // The maximum caps how many orders are returned. The exceeds column says whether more orders
    // matched than the cap allowed.
    void selection_data() {
        QTest::addColumn<ReceiptPrintRange>("range");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<std::vector<qint64>>("orders");
        QTest::addColumn<bool>("exceeds");
        using V = std::vector<qint64>;
        QTest::newRow("numbers") << numbers(1, 100) << 100 << V{5, 9, 12, 14} << false;
        QTest::newRow("numbers descending")
            << numbers(1, 100, true) << 100 << V{14, 12, 9, 5} << false;
        QTest::newRow("both ends inclusive") << numbers(9, 12) << 100 << V{9, 12} << false;
        // Four orders match. A maximum of 4 returns all of them with exceeds false, while a
        // maximum of 3 keeps the first three in the chosen order and sets exceeds.
        QTest::newRow("exactly the maximum") << numbers(1, 100) << 4 << V{5, 9, 12, 14} << false;
        QTest::newRow("one more than the maximum") << numbers(1, 100) << 3 << V{5, 9, 12} << true;
        QTest::newRow("one more, descending") << numbers(1, 100, true) << 3 << V{14, 12, 9} << true;
        // A range from 0 to 0 matches nothing, and that is neither an error nor "exceeds".
        QTest::newRow("two empty boxes") << numbers(0, 0) << 100 << V{} << false;
        QTest::newRow("not shipped only")
            << onlyShipped(numbers(1, 100), false, true, false) << 100 << V{9} << false;
        QTest::newRow("shipped and N/A")
            << onlyShipped(numbers(1, 100), true, false, true) << 100 << V{5, 12, 14} << false;
        // Orders 9, 13 and 14 fall on 9 March. Order 13 drops out for its status, and 9 comes
        // before 14 because orders on the same date are ordered by number.
        QTest::newRow("one day, ties by number")
            << dates(QDate(2024, 3, 9), QDate(2024, 3, 9)) << 100 << V{9, 14} << false;
        // Descending by date also reverses the ties. Order 12 (12 March) comes first, then 14
        // before 9 on 9 March, then 5.
        QTest::newRow("dates descending, ties too")
            << dates(QDate(2024, 3, 1), QDate(2024, 3, 31), true) << 100 << V{12, 14, 9, 5}
            << false;
        // Orders on both the start day and the end day are included. The list is ordered by date,
        // so 14 (9 March) comes before 12 (12 March).
        QTest::newRow("dates, both ends inclusive")
            << dates(QDate(2024, 3, 5), QDate(2024, 3, 12)) << 100 << V{5, 9, 14, 12} << false;
        QTest::newRow("no order on those days")
            << dates(QDate(2024, 3, 6), QDate(2024, 3, 8)) << 100 << V{} << false;
    }
    void selection() {
        QFETCH(ReceiptPrintRange, range);
        QFETCH(int, maximum);
        QFETCH(std::vector<qint64>, orders);
        QFETCH(bool, exceeds);
        // Runs against the shared company with the row's range and maximum, then compares both the
        // order list and the flag.
        const ReceiptPrintSelection selected =
            selectReceiptsToPrint(user_->company(), range, maximum);
        QCOMPARE(selected.orders, orders);
        QCOMPARE(selected.exceedsMaximum, exceeds);
    }

    // orderNumberRange turns the typed boxes into an ascending pair. Reversed boxes are swapped
    // and an empty box counts as 0, so "7" and "" give (0, 7) after the swap.
    void typedNumberRanges_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::newRow("in order") << "10"
                                  << "20" << qint64(10) << qint64(20);
        QTest::newRow("backwards") << "20"
                                   << "10" << qint64(10) << qint64(20);
        QTest::newRow("empty from") << ""
                                    << "7" << qint64(0) << qint64(7);
        QTest::newRow("empty to") << "7"
                                  << "" << qint64(0) << qint64(7);
        QTest::newRow("both empty") << ""
                                    << "" << qint64(0) << qint64(0);
    }
    void typedNumberRanges() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QCOMPARE(orderNumberRange(from, to), std::pair(first, last));
    }

    // printRangeRefusal returns a message for a refused range. A default range is accepted even
    // with no shipped status ticked, so the status is only required for number and date ranges. A
    // single day is accepted, but a start after the end is not.
    void refusals_data() {
        QTest::addColumn<ReceiptPrintRange>("range");
        QTest::addColumn<QString>("title"); // empty: accepted
        QTest::newRow("displayed order, nothing chosen")
            << onlyShipped(ReceiptPrintRange{}, false, false, false) << "";
        QTest::newRow("start after end")
            << dates(QDate(2024, 3, 2), QDate(2024, 3, 1)) << "Invalid Date Range";
        QTest::newRow("same day") << dates(QDate(2024, 3, 2), QDate(2024, 3, 2)) << "";
        QTest::newRow("dates without a status")
            << onlyShipped(dates(QDate(2024, 3, 1), QDate(2024, 3, 2)), false, false, false)
            << "No Shipped Status";
        QTest::newRow("numbers without a status")
            << onlyShipped(numbers(1, 2), false, false, false) << "No Shipped Status";
        QTest::newRow("numbers with one") << onlyShipped(numbers(1, 2), false, false, true) << "";
    }
    void refusals() {
        QFETCH(ReceiptPrintRange, range);
        QFETCH(QString, title);
        const std::optional<MessageText> refusal = printRangeRefusal(range);
        QCOMPARE(refusal ? refusal->title : QString(), title);
    }

    // Both texts are compared exactly, and the count passed in appears twice in the question.
    void theQuestionAndTheNothingMessage() {
        QCOMPARE(maximumExceededQuestion(100).text,
                 QStringLiteral("Maximum print count of 100 exceeded.\n(the maximum can be "
                                "changed in Options)\n\nDo you want to print 100?"));
        QCOMPARE(nothingToPrintMessage(ReceiptKind::Receipt).text,
                 QStringLiteral("No receipts or invoices selected to print."));
        QCOMPARE(nothingToPrintMessage(ReceiptKind::PackingList).text,
                 QStringLiteral("No packing lists selected to print."));
    }

    // A neighbour that does not exist is reported as 0. Order 13 still counts as 14's predecessor
    // even though no filter ever selects it. Number 10, with no order of its own, still gets 9 and
    // 12.
    void neighboursByNumberAlone_data() {
        QTest::addColumn<qint64>("order");
        QTest::addColumn<qint64>("preceding");
        QTest::addColumn<qint64>("following");
        QTest::newRow("first") << qint64(5) << qint64(0) << qint64(9);
        QTest::newRow("between") << qint64(9) << qint64(5) << qint64(12);
        QTest::newRow("last") << qint64(14) << qint64(13) << qint64(0);
        QTest::newRow("a deleted order's number") << qint64(10) << qint64(9) << qint64(12);
    }
    void neighboursByNumberAlone() {
        QFETCH(qint64, order);
        QFETCH(qint64, preceding);
        QFETCH(qint64, following);
        const OrderNeighbours found = orderNeighbours(user_->company(), order);
        QCOMPARE(found.preceding, preceding);
        QCOMPARE(found.following, following);
        QCOMPARE(newestOrderNumber(user_->company()), qint64(14));
    }
};

// OVRA_TEST registers the class with the test runner. Including the .moc file is required because
// the Q_OBJECT class is defined in this .cpp file.
OVRA_TEST(ReceiptSelectionTest)
#include "ReceiptSelectionTest.moc"
