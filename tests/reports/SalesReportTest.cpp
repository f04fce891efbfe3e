/*
 * Checks the Sales report's rows and header totals on the SalesCompanyTest company for March 2005,
 * with a United States default locale, so days read like 3/15/2005 and money like $1,234.00. Every
 * report is built through one ReportFill kept for the whole class. The again helper makes another
 * view from a shown report's sums through salesSumsShown and salesReportAgain; it gives nothing
 * when those sums cannot serve the criteria or view asked for. Rows are compared as the '|'-joined
 * texts from reportLines. One test edits order 1001 and sets it back at its end.
 */
#include "reports/SalesReport.h"

#include "ReportFill.h"
#include "ReportLines.h"
#include "SalesCompanyTest.h"
#include "TestRegistry.h"

#include <QLocale>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

// The Sales report on the named orders of March 2005, day texts in the United States' form.
class SalesReportTest : public SalesCompanyTest {
    Q_OBJECT

    std::unique_ptr<ReportFill> fill_;
    // The three leading spaces match the indent that item and style rows carry in reportLines. The
    // colour text is read from the database rather than written into the test.
    QString mug_; // the items' descriptions: style and colour 1's description
    QString hat_;

    // A fresh set on each call, so a test that edits its copy changes nothing for the others.
    ReportCriteria march() const {
        ReportCriteria criteria;
        criteria.startDate = kMarchFirst;
        criteria.endDate = kMarchLast;
        return criteria;
    }
    // The report filled as the Sales window fills it, on one fill connection kept throughout,
    // as the window's is.
    ReportData build(const ReportCriteria& criteria, const SalesReportView& view = {}) {
        return (*fill_)(
            [&](Database& db) { return buildSalesReport(db, criteria, view, options_); });
    }
    // The sums are taken from shown in the lambda's capture, before run is called. The result is
    // whatever salesReportAgain returned: an empty optional when it declines.
    std::optional<ReportData> again(const ReportData& shown, const ReportCriteria& criteria,
                                    const SalesReportView& view) {
        std::optional<ReportData> made;
        fill_->run([&, sums = salesSumsShown(shown)](Database& db) {
            made = salesReportAgain(db, sums, criteria, view, options_);
        });
        return made;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        openSalesCompany();
        // Made after openSalesCompany because it is built on *db_.
        fill_ = std::make_unique<ReportFill>(*db_);
        const QString colour1 =
            db_->scalar("SELECT Description FROM Color WHERE ColorNumber = 1").toString();
        mug_ = "   Fixture Mugs " + colour1;
        hat_ = "   Old Hats " + colour1;
    }
    void cleanupTestCase() {
        // Reset before db_, because the fill was made from *db_.
        fill_.reset();
        db_.reset();
        QLocale::setDefault(QLocale::c());
    }

    // With caps excluded, each day row is followed by its item rows and a blank row, and then come
    // the item totals. For the mug, 4 + 1,234 = 1,238 units and 40.00 + 1,234.00 = 1,274.00. The
    // day row shows its quantity without grouping ("1234"), while the item row groups it
    // ("1,234").
    void daysGroupsAndTotalsWithAnOrderChargedOnce() {
        ReportCriteria criteria = march();
        criteria.excludedStyles = {keys_.caps};
        const ReportData data = build(criteria);
        QCOMPARE(reportLines(data),
                 QStringList({"3/15/2005  Tuesday|4|40.00", mug_ + "|4|40.00", "||",
                              "3/20/2005  Sunday|1234|1,234.00", mug_ + "|1,234|1,234.00", "||",
                              "3/25/2005  Friday|0|0.00", hat_ + "|0|0.00", "||",
                              "3/31/2005  Thursday|1|7.25", hat_ + "|1|7.25", "||", "||",
                              "Item Totals||", hat_ + "|1|7.25", mug_ + "|1,238|1,274.00"}));
        QCOMPARE(data.header.value("ReportTitle"), QStringLiteral("Sales"));
        QCOMPARE(data.header.value("DateRange"),
                 QStringLiteral("March 1st, 2005  to  March 31st, 2005"));
        // 1,238 mugs + 1 hat. Likewise TotalSales is 1,274.00 + 7.25 = 1,281.25.
        QCOMPARE(data.header.value("TotalQuantity"), QStringLiteral("1,239"));
        QCOMPARE(data.header.value("TotalSales"), QStringLiteral("$1,281.25"));
        // The name says each order's charges are counted once, even when its lines fall on several
        // day rows.
        QCOMPARE(data.header.value("TotalShipping"), QStringLiteral("Total Shipping: $5.00"));
        QCOMPARE(data.header.value("TotalTax"), QStringLiteral("Total Tax: $2.00"));
    }

    void theBoxesChooseTheRows_data() {
        QTest::addColumn<bool>("dates");
        QTest::addColumn<bool>("details");
        QTest::addColumn<QStringList>("rows");

        const QString style = "   Fixture Mugs";
        // With both boxes off there are no rows at all, not even blank separators.
        QTest::newRow("neither") << false << false << QStringList();
        QTest::newRow("dates only")
            << true << false
            << QStringList{"3/15/2005  Tuesday|4|40.00", "3/20/2005  Sunday|1234|1,234.00"};
        QTest::newRow("details only")
            << false << true << QStringList{"Style Totals||", style + "|1,238|1,274.00"};
        QTest::newRow("both") << true << true
                              << QStringList{"3/15/2005  Tuesday|4|40.00",
                                             style + "|4|40.00",
                                             "||",
                                             "3/20/2005  Sunday|1234|1,234.00",
                                             style + "|1,234|1,234.00",
                                             "||",
                                             "||",
                                             "Style Totals||",
                                             style + "|1,238|1,274.00"};
    }
    void theBoxesChooseTheRows() {
        QFETCH(bool, dates);
        QFETCH(bool, details);
        QFETCH(QStringList, rows);

        ReportCriteria criteria = march();
        criteria.excludedStyles = {keys_.caps, keys_.hats};
        // The third flag off gives style level ("Style Totals"). The fourth flag off leaves the
        // shipping and tax fields empty.
        const ReportData data = build(criteria, {dates, details, false, false});
        QCOMPARE(reportLines(data), rows);
        // The header total stays 1,238 whichever boxes are ticked, so it does not depend on the
        // rows shown.
        QCOMPARE(data.header.value("TotalQuantity"), QStringLiteral("1,238"));
        QCOMPARE(data.header.value("TotalShipping"), QString());
        QCOMPARE(data.header.value("TotalTax"), QString());
    }

    // Returns only, at line level: the single return line gives negative quantity and sales.
    // Shipping is still reported, because the fourth view flag is on.
    void returnsOnlyByLineGivesNegativeTotals() {
        ReportCriteria criteria = march();
        criteria.returns = ReturnsChoice::Only;
        criteria.productLevel = ProductLevel::Line;
        const ReportData data = build(criteria, {false, true, false, true});
        QCOMPARE(reportLines(data), QStringList({"Line Totals||", "   Fixture Line B|-2|-51.00"}));
        QCOMPARE(data.header.value("TotalQuantity"), QStringLiteral("-2"));
        QCOMPARE(data.header.value("TotalSales"), QStringLiteral("-$51.00"));
        QCOMPARE(data.header.value("TotalShipping"), QStringLiteral("Total Shipping: $5.00"));
    }

    // A paid-date range that reaches back to 22 May 1953 takes in the unpaid line. That line is
    // counted in the item totals but gets no day row, leaving only the blank separators before the
    // heading.
    void unpaidLinesByPaidDateCountWithoutADayRow() {
        ReportCriteria criteria = march();
        criteria.isByOrderDate = false;
        criteria.startDate = QDate(1953, 5, 22);
        criteria.endDate = QDate(2005, 3, 15);
        // Only order 1002 comes from the show; the sample business has unpaid orders too.
        for (const Row& source : db_->query("SELECT SourceNumber FROM Source")) {
            if (source.value(0).toLongLong() != keys_.show) {
                criteria.excludedSources << source.value(0).toLongLong();
            }
        }
        const ReportData data = build(criteria, {true, true, true, false});
        QCOMPARE(reportLines(data),
                 QStringList({"||", "||", "Item Totals||", "   Fixture Caps Red Large|1|25.50"}));
        QCOMPARE(data.header.value("TotalSales"), QStringLiteral("$25.50"));
    }

    // Each choice of the Dates and Details boxes made from the shown report's sums is the report
    // read from the lines for that choice.
    void anotherViewFromTheShownSumsIsTheOneReadFromTheLines_data() {
        QTest::addColumn<bool>("dates");
        QTest::addColumn<bool>("details");
        QTest::addColumn<bool>("taxAndShipping");
        QTest::newRow("by item") << false << true << true;
        QTest::newRow("days only") << true << false << true;
        QTest::newRow("neither") << false << false << false;
        QTest::newRow("both again") << true << true << true;
    }
    // Checks the rows, the header and the detail fields of a view made from the shown sums against
    // the same view read fresh from the lines.
    void anotherViewFromTheShownSumsIsTheOneReadFromTheLines() {
        QFETCH(bool, dates);
        QFETCH(bool, details);
        QFETCH(bool, taxAndShipping);
        const SalesReportView view{dates, details, true, taxAndShipping};
        const ReportData shown = build(march());
        const std::optional<ReportData> made = again(shown, march(), view);
        QVERIFY(made);
        const ReportData read = build(march(), view);
        QCOMPARE(reportLines(*made), reportLines(read));
        QCOMPARE(made->header, read.header);
        QCOMPARE(made->detailFields, read.detailFields);
    }

    // Sums made from one criteria set and view serve only that set and that level, Dates box and
    // tax-and-shipping choice. An empty report gives nothing as well.
    void theShownSumsServeOnlyTheirOwnCriteriaLevelAndBoxes() {
        const ReportData shown = build(march(), {false, true, true, false});
        ReportCriteria other = march();
        other.excludedStyles = {keys_.caps};
        QVERIFY(again(shown, march(), {false, true, true, false}));
        QVERIFY(!again(shown, other, {false, true, true, false}));
        QVERIFY(!again(shown, march(), {false, true, false, false}));
        QVERIFY(!again(shown, march(), {true, true, true, false}));
        QVERIFY(!again(shown, march(), {false, true, true, true}));
        QVERIFY(!again(ReportData{}, march(), {false, true, true, false}));
    }

    // The charges of the counted orders, each once, whatever form the engine keeps them in: a
    // count, a real that rounds to one, or nothing; and whatever order the orders are kept in.
    void theChargesAreEachCountedOrdersOnce_data() {
        QTest::addColumn<QVariant>("shipping");
        QTest::addColumn<bool>("renumbered");
        QTest::addColumn<QString>("total");
        QTest::newRow("a count") << QVariant(qint64(50000)) << false << "Total Shipping: $6.00";
        QTest::newRow("a real") << QVariant(50000.4) << false << "Total Shipping: $6.00";
        QTest::newRow("none") << QVariant() << false << "Total Shipping: $1.00";
        // Closing an order renumbers it in its place among the orders: those after it in the
        // table then come with lower numbers.
        QTest::newRow("an order renumbered at its close")
            << QVariant(qint64(50000)) << true << "Total Shipping: $6.00";
    }
    // Changes order 1001's shipping and, in one row, its number, then puts back both the number
    // and the fixture's 50000 so that later tests see the usual company.
    void theChargesAreEachCountedOrdersOnce() {
        QFETCH(QVariant, shipping);
        QFETCH(bool, renumbered);
        QFETCH(QString, total);
        const auto setShipping = [this](const QVariant& value) {
            db_->exec("UPDATE OrderHeader SET ShippingCharge = ? WHERE OrderNumber = 1001",
                      {value});
        };
        // Checks that exec reports exactly one changed row, so the renumbering hit the order it
        // meant to.
        const auto renumber = [this](qint64 from, qint64 to) {
            QCOMPARE(db_->exec("UPDATE OrderHeader SET OrderNumber = ? WHERE OrderNumber = ?",
                               {to, from}),
                     1);
        };
        setShipping(shipping);
        if (renumbered) {
            // 1100 gives the order a number above the others while it stays in its place in the
            // table, as a close renumbers it.
            renumber(1001, 1100);
        }
        // The charges must come out the same with day rows and without them.
        for (const bool dates : {false, true}) {
            const ReportData data = build(march(), {dates, true, true, true});
            QCOMPARE(data.header.value("TotalShipping"), total);
            QCOMPARE(data.header.value("TotalTax"), QStringLiteral("Total Tax: $2.00"));
        }
        if (renumbered) {
            renumber(1100, 1001);
        }
        setShipping(qint64(50000));
    }

    // A single day with no lines still gives the blank rows, the heading and zero totals in every
    // header field.
    void anEmptySelectionStillHasItsHeaderAndHeading() {
        ReportCriteria criteria = march();
        criteria.startDate = criteria.endDate = QDate(2005, 3, 2);
        const ReportData data = build(criteria);
        QCOMPARE(reportLines(data), QStringList({"||", "||", "Item Totals||"}));
        QCOMPARE(data.header.value("TotalQuantity"), QStringLiteral("0"));
        QCOMPARE(data.header.value("TotalSales"), QStringLiteral("$0.00"));
        QCOMPARE(data.header.value("TotalShipping"), QStringLiteral("Total Shipping: $0.00"));
        QCOMPARE(data.header.value("TotalTax"), QStringLiteral("Total Tax: $0.00"));
    }
};

OVRA_TEST(SalesReportTest)
#include "SalesReportTest.moc"
