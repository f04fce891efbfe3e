/*
 * Checks which order lines the Sales report's line condition lets through for each change to a
 * March criteria set, with a German locale set as the default. Each data row pairs a lambda that
 * edits the criteria with the expected "order/line" texts. The test builds the condition with
 * salesLineCondition, runs it against the SalesFixture company, and compares the sorted results.
 * The database and the fixture keys are made once in initTestCase. No row writes to the database,
 * so the rows do not depend on the order they run in.
 */
#include "reports/SalesLineSelection.h"

#include "DataFolderFixture.h"
#include "SalesFixture.h"
#include "TestRegistry.h"

#include <QLocale>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test;

using CriteriaChange = std::function<void(ReportCriteria&, const SalesFixture&)>;
// Registers the std::function type so that QTest::addColumn and QFETCH can carry each row's lambda
// as data.
Q_DECLARE_METATYPE(CriteriaChange)

// The lines of the named fixture orders each choice lets through, read under a day-first locale.
class SalesLineSelectionTest : public QObject {
    Q_OBJECT

    DataFolderFixture fixture_;
    std::unique_ptr<Database> db_;
    // The keys that SalesFixture::add returned. Each lambda receives them so that it can name
    // fixture styles, lines, sources and order methods by their numbers.
    SalesFixture keys_;

    // Appends " AND ..." directly to condition.where, so it relies on that text already opening a
    // WHERE clause. The "> 1000" filter leaves out lower-numbered orders; every expected list
    // holds only orders 1001 and up. ORDER BY 1, 2 sorts by order and then by line, which is the
    // order the expected lists are written in.
    QStringList selectedLines(const ReportCriteria& criteria) {
        const SalesLineCondition condition = salesLineCondition(criteria);
        QStringList lines;
        for (const Row& row :
             db_->query(QStringLiteral("SELECT OrderDetail.OrderNumber, OrderDetail.LineNumber") +
                            salesLineSource() + condition.where +
                            QStringLiteral(" AND OrderDetail.OrderNumber > 1000"
                                           " ORDER BY 1, 2"),
                        condition.params)) {
            lines << row.value(0).toString() + '/' + row.value(1).toString();
        }
        return lines;
    }

private slots:
    void initTestCase() {
        // Set before the company is installed or read. cleanupTestCase puts back the C locale so
        // that tests run later do not inherit day-first dates.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        fixture_.installCompanyDatabase();
        db_ = fixture_.openCompany();
        keys_ = SalesFixture::add(*db_);
    }
    void cleanupTestCase() {
        db_.reset();
        QLocale::setDefault(QLocale::c());
    }

    void theCriteriaChooseTheLines_data() {
        QTest::addColumn<CriteriaChange>("change");
        QTest::addColumn<QStringList>("lines");

        // The lines that the unchanged March criteria choose. Orders 1004 to 1006 do not appear;
        // the first row's name puts this down to days just outside March and to a gone item.
        const QStringList march{"1001/1", "1001/2", "1001/3", "1002/1",
                                "1003/1", "1007/1", "1008/1"};
        QTest::newRow("both end days count whole; the days around and a gone item do not")
            << CriteriaChange([](ReportCriteria&, const SalesFixture&) {}) << march;
        // Only 1001/2, the return, drops out. The row name notes that a line of quantity 0 still
        // counts as a sale.
        QTest::newRow("returns left out: quantity 0 is a sale")
            << CriteriaChange([](ReportCriteria& c, const SalesFixture&) {
                   c.returns = ReturnsChoice::Exclude;
               })
            << QStringList{"1001/1", "1001/3", "1002/1", "1003/1", "1007/1", "1008/1"};
        // The complement of the row above: only the return line.
        QTest::newRow("returns only") << CriteriaChange([](ReportCriteria& c, const SalesFixture&) {
            c.returns = ReturnsChoice::Only;
        }) << QStringList{"1001/2"};
        // With both order types off, 1003/1 still passes; the row name gives its order type as 0.
        QTest::newRow("retail and wholesale off: order type 0 passes")
            << CriteriaChange([](ReportCriteria& c, const SalesFixture&) {
                   c.isRetailIncluded = false;
                   c.isWholesaleIncluded = false;
               })
            << QStringList{"1003/1"};
        // Only 1002/1 drops out, so order 1002 is the one wholesale order in March.
        QTest::newRow("wholesale off")
            << CriteriaChange(
                   [](ReportCriteria& c, const SalesFixture&) { c.isWholesaleIncluded = false; })
            << QStringList{"1001/1", "1001/2", "1001/3", "1003/1", "1007/1", "1008/1"};
        // At the default style level, excluded lines are ignored and the result equals the
        // baseline.
        QTest::newRow("by style, excluded lines do not apply")
            << CriteriaChange([](ReportCriteria& c, const SalesFixture& k) {
                   c.excludedLines = {k.lineA, k.lineB};
               })
            << march;
        // At line level, lineA's lines drop out while the excluded styles are ignored: caps and
        // hats stay in.
        QTest::newRow("by line") << CriteriaChange([](ReportCriteria& c, const SalesFixture& k) {
            c.productLevel = ProductLevel::Line;
            c.excludedLines = {k.lineA};
            c.excludedStyles = {k.caps, k.hats};
        }) << QStringList{"1001/2", "1002/1", "1003/1", "1008/1"};
        QTest::newRow("two styles excluded")
            << CriteriaChange([](ReportCriteria& c, const SalesFixture& k) {
                   c.excludedStyles = {k.caps, k.hats};
               })
            << QStringList{"1001/1", "1001/3", "1007/1"};
        // Only orders 1002 and 1007 come from a source other than web.
        QTest::newRow("a source excluded")
            << CriteriaChange(
                   [](ReportCriteria& c, const SalesFixture& k) { c.excludedSources = {k.web}; })
            << QStringList{"1002/1", "1007/1"};
        QTest::newRow("an order method excluded")
            << CriteriaChange([](ReportCriteria& c, const SalesFixture& k) {
                   c.excludedOrderMethods = {k.phone};
               })
            << QStringList{"1002/1"};
        // Dated by paid date, 1002/1 and 1003/1 fall outside March.
        QTest::newRow("by paid date") << CriteriaChange([](ReportCriteria& c, const SalesFixture&) {
            c.isByOrderDate = false;
        }) << QStringList{"1001/1", "1001/2", "1001/3", "1007/1", "1008/1"};
        // A range of the single day 22 May 1953 by paid date picks out only 1002/1, the line the
        // row name calls unpaid.
        QTest::newRow("by paid date, unpaid lines only in a range holding 22 May 1953")
            << CriteriaChange([](ReportCriteria& c, const SalesFixture&) {
                   c.isByOrderDate = false;
                   c.startDate = QDate(1953, 5, 22);
                   c.endDate = QDate(1953, 5, 22);
               })
            << QStringList{"1002/1"};
    }
    void theCriteriaChooseTheLines() {
        QFETCH(CriteriaChange, change);
        QFETCH(QStringList, lines);

        // Every row starts from the whole of March, so each lambda states only how it differs from
        // that.
        ReportCriteria criteria;
        criteria.startDate = kMarchFirst;
        criteria.endDate = kMarchLast;
        change(criteria, keys_);
        QCOMPARE(selectedLines(criteria), lines);
    }
};

OVRA_TEST(SalesLineSelectionTest)
#include "SalesLineSelectionTest.moc"
