/*
 * Tests the Sales by Month and Sales by Year reports, and the criteria helpers that feed them,
 * against the sales company that SalesCompanyTest opens into db_, keys_ and options_. Each report
 * is built by passing ReportFill a lambda that receives a Database and calls the builder. The test
 * then reads the resulting ReportData through rowOf, fields and monthTotals. Expected month rows
 * are written with months(), which spells out only the months that differ from a default. Several
 * tests pin a fixed today so that the period lists and the year columns do not depend on the
 * clock.
 */
#include "ReportFill.h"
#include "SalesCompanyTest.h"
#include "TestRegistry.h"
#include "core/DateFormatting.h"
#include "reports/SalesByMonthReport.h"
#include "reports/SalesByYearReport.h"

#include <QTest>

using namespace ovra;
using namespace ovra::test;

// Sales by Month and Sales by Year on the named orders of 2003 to 2006.
class SalesComparisonReportTest : public SalesCompanyTest {
    Q_OBJECT

    QString colour1_;

    // Only the two dates are set and every other field keeps its default, so this also serves as
    // the expected value that criteria are compared against with QCOMPARE.
    static ReportCriteria range(QDate start, QDate end) {
        ReportCriteria criteria;
        criteria.startDate = start;
        criteria.endDate = end;
        return criteria;
    }
    // The texts after the description of the row that has it; empty when no row has.
    static QStringList rowOf(const ReportData& data, const QString& description) {
        // The first text of a row is its description, and only the first matching row counts.
        for (const QStringList& row : data.rows) {
            if (row.constFirst() == description) {
                return row.mid(1);
            }
        }
        return {};
    }
    // Reads the header keys the pattern gives for 1 to count. For example, "Year%1" with 5 gives
    // Year1 to Year5. A missing key adds an empty text.
    static QStringList fields(const ReportData& data, const QString& pattern, int count) {
        QStringList texts;
        for (int i = 1; i <= count; ++i) {
            texts << data.header.value(pattern.arg(i));
        }
        return texts;
    }
    // Reads the header keys JanTotal to DecTotal in calendar order, so index 0 is January.
    static QStringList monthTotals(const ReportData& data) {
        QStringList texts;
        for (const char* month :
             {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
            texts << data.header.value(QLatin1String(month) + QStringLiteral("Total"));
        }
        return texts;
    }
    // Builds twelve texts, all set to otherwise, then overwrites the listed months, which count
    // from 1. For example, months({{3, "-26"}}) gives eleven "0" texts with "-26" at index 2.
    static QStringList months(std::initializer_list<std::pair<int, const char*>> amounts,
                              const char* otherwise = "0") {
        QStringList texts(12, QString::fromLatin1(otherwise));
        for (const auto& [month, text] : amounts) {
            texts[month - 1] = QString::fromLatin1(text);
        }
        return texts;
    }

private slots:
    void initTestCase() {
        openSalesCompany();
        // Item rows append the description of colour 1 to the style's name, so the expected row
        // names are built from the value read here rather than written out.
        colour1_ = db_->scalar("SELECT Description FROM Color WHERE ColorNumber = 1").toString();
    }
    void cleanupTestCase() { db_.reset(); }

    void theYearListOpensOnAWholeYear_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("entry");
        QTest::newRow("this year") << QDate(2005, 1, 1) << QDate(2005, 12, 31) << 0;
        QTest::newRow("last year") << QDate(2004, 1, 1) << QDate(2004, 12, 31) << 1;
        QTest::newRow("year to date") << QDate(2005, 1, 1) << QDate(2005, 3, 20) << -1;
        QTest::newRow("two years back") << QDate(2003, 1, 1) << QDate(2003, 12, 31) << -1;
    }
    // The year list runs from today's year down to 1996. Only a whole calendar year for this year
    // (entry 0) or last year (entry 1) is preselected; 2003 is in the list, yet a whole 2003 still
    // gives -1, as does year to date.
    void theYearListOpensOnAWholeYear() {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, entry);
        const QDate today(2005, 3, 20);
        QCOMPARE(salesByMonthYears(today).first(), QStringLiteral("2005"));
        QCOMPARE(salesByMonthYears(today).last(), QStringLiteral("1996"));
        QCOMPARE(preselectedSalesByMonthYear(range(start, end), today), entry);
    }

    void monthsOfAChosenYearByStyle() {
        ReportCriteria criteria;
        chooseWholeYear(criteria, 2005);
        QCOMPARE(criteria, range(QDate(2005, 1, 1), QDate(2005, 12, 31)));
        const ReportData data = ReportFill(*db_)([&](Database& reader) {
            return buildSalesByMonthReport(reader, criteria, {false, false, true}, options_);
        });
        QCOMPARE(data.header.value("ReportTitle"), QStringLiteral("Sales by Month"));
        // A whole calendar year is shown simply as its number.
        QCOMPARE(data.header.value("DateRange"), QStringLiteral("2005"));
        QCOMPARE(data.header.value("ColumnHeading"), QStringLiteral("Style"));
        QCOMPARE(data.header.value("GrandTotal"), QString());
        QCOMPARE(rowOf(data, "Fixture Mugs"), months({{2, "10"}, {3, "1,274"}, {4, "10"}}));
        QCOMPARE(rowOf(data, "Fixture Caps"), months({{3, "-26"}}));
        QCOMPARE(rowOf(data, "Old Hats (Inactive)"), months({{3, "7"}}));
        QCOMPARE(rowOf(data, "Fixture Scarves"), months({}));
        // Month totals come from the summed amounts, not from the rounded rows. In March, 1,274 -
        // 26 + 7 would give 1,255, but the total reads 1,256 because the March sum is 1,255.75
        // (see the Sales by Year test). Only January's total carries the dollar sign.
        QCOMPARE(monthTotals(data), months({{1, "$0"}, {2, "10"}, {3, "1,256"}, {4, "10"}}));

        const ReportData percents = ReportFill(*db_)([&](Database& reader) {
            return buildSalesByMonthReport(reader, criteria, {true, false, true}, options_);
        });
        // Percent mode compares each month with the one before. January has no month before it, so
        // it shows N/A. A rise from 0 to 10, and from 10 to 1,274, is capped at +999%. The drop
        // from 1,274 to 10 shows as (-99.2%). From 10 to 0 shows (-100%), and 0 to 0 shows "-".
        QCOMPARE(
            rowOf(percents, "Fixture Mugs"),
            months({{1, "N/A"}, {2, "+999%"}, {3, "+999%"}, {4, "(-99.2%)"}, {5, "(-100%)"}}, "-"));
        QCOMPARE(rowOf(percents, "Fixture Scarves"), months({{1, "N/A"}}, "-"));
    }

    void monthsOfDifferentYearsMerge_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("mug");
        QTest::addColumn<QStringList>("hat");
        // Columns are calendar months whatever the year. Here December holds the 2004 mugs and
        // February the 2005 ones.
        QTest::newRow("November to February") << QDate(2004, 11, 1) << QDate(2005, 2, 28)
                                              << months({{2, "10"}, {12, "20"}}) << months({});
        // Over two years each month's column sums both years, so the hats' February 7 comes from
        // 2004 and their March 7 from 2005.
        QTest::newRow("two whole years") << QDate(2004, 1, 1) << QDate(2005, 12, 31)
                                         << months({{2, "10"}, {3, "1,274"}, {4, "10"}, {12, "20"}})
                                         << months({{2, "7"}, {3, "7"}});
    }
    void monthsOfDifferentYearsMerge() {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QStringList, mug);
        QFETCH(QStringList, hat);
        const ReportData data = ReportFill(*db_)([&](Database& reader) {
            return buildSalesByMonthReport(reader, range(start, end), {false, true, false},
                                           options_);
        });
        QCOMPARE(data.header.value("ColumnHeading"), QStringLiteral("Item"));
        // A range that is not a whole year is written as two long dates joined by two spaces, "to"
        // and two spaces.
        QCOMPARE(data.header.value("DateRange"),
                 QString(FormatLongDate(start) + "  to  " + FormatLongDate(end)));
        QCOMPARE(rowOf(data, "Fixture Mugs " + colour1_), mug);
        QCOMPARE(rowOf(data, "Old Hats " + colour1_), hat);
    }

    // By style, and by item (each line's item tested for its style as the lines are summed).
    void excludedStylesHaveNoRow_data() {
        QTest::addColumn<bool>("itemLevel");
        QTest::newRow("styles") << false;
        QTest::newRow("items") << true;
    }
    void excludedStylesHaveNoRow() {
        QFETCH(bool, itemLevel);
        ReportCriteria criteria = range(QDate(2005, 1, 1), QDate(2005, 12, 31));
        criteria.excludedStyles = {keys_.mugs};
        const ReportData data = ReportFill(*db_)([&](Database& reader) {
            return buildSalesByMonthReport(reader, criteria, {false, itemLevel, false}, options_);
        });
        // An excluded style has no row at either level, while other styles still do.
        QVERIFY(rowOf(data, itemLevel ? "Fixture Mugs " + colour1_ : "Fixture Mugs").isEmpty());
        QVERIFY(!rowOf(data, itemLevel ? "Fixture Caps Red Large" : "Fixture Caps").isEmpty());
        // March without mugs is 1,255.75 - 1,274.00 = -18.25, shown as -18.
        QCOMPARE(data.header.value("MarTotal"), QStringLiteral("-18"));
    }

    void thePeriodListOpensOnTheCriteria_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("entry");
        const QDate today(2005, 3, 20);
        // A range from 1 January to today is year to date, entry 1.
        QTest::newRow("year to date") << today << QDate(2005, 1, 1) << today << 1;
        QTest::newRow("entire year") << today << QDate(2005, 1, 1) << QDate(2005, 12, 31) << 0;
        // On 31 December the whole year is also year to date, and year to date wins.
        QTest::newRow("December 31: year to date")
            << QDate(2005, 12, 31) << QDate(2005, 1, 1) << QDate(2005, 12, 31) << 1;
        // Any other range matches no entry, so -1.
        QTest::newRow("another range") << today << QDate(2005, 3, 10) << QDate(2005, 4, 20) << -1;
    }
    void thePeriodListOpensOnTheCriteria() {
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, entry);
        QCOMPARE(preselectedSalesByYearPeriod(range(start, end), today), entry);
    }

    void eachPeriodWritesItsDates_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        const QDate today(2005, 3, 20);
        QTest::newRow("entire year") << today << 0 << QDate(2005, 1, 1) << QDate(2005, 12, 31);
        QTest::newRow("year to date") << today << 1 << QDate(2005, 1, 1) << today;
        // Entries 0, 1 and 2 are entire year, year to date and month to date. Months follow from
        // entry 3, so February is 4 and December is 14.
        QTest::newRow("month to date") << today << 2 << QDate(2005, 3, 1) << today;
        QTest::newRow("February") << today << 4 << QDate(2005, 2, 1) << QDate(2005, 2, 28);
        // February's end follows today's year, so it is the 29th in 2004.
        QTest::newRow("February, leap year")
            << QDate(2004, 3, 20) << 4 << QDate(2004, 2, 1) << QDate(2004, 2, 29);
        QTest::newRow("a month still to come")
            << today << 14 << QDate(2005, 12, 1) << QDate(2005, 12, 31);
    }
    void eachPeriodWritesItsDates() {
        QFETCH(QDate, today);
        QFETCH(int, period);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QCOMPARE(salesByYearPeriods().size(), 15);
        ReportCriteria criteria;
        chooseSalesByYearPeriod(criteria, period, today);
        QCOMPARE(criteria, range(start, end));
    }

    void fiveYearsOfAStretchOfTheYear() {
        const QDate today(2005, 3, 20);
        ReportCriteria criteria;
        chooseSalesByYearPeriod(criteria, 5, today);
        const ReportData data = ReportFill(*db_)([&](Database& reader) {
            // The last option is the period entry the criteria came from, here 5 (March). Year
            // columns end at today's year.
            return buildSalesByYearReport(reader, criteria, {false, false, 5}, options_, today);
        });
        QCOMPARE(data.header.value("ReportTitle"), QStringLiteral("Sales by Year"));
        QCOMPARE(data.header.value("DateRange"), QStringLiteral("March"));
        QCOMPARE(fields(data, "Year%1", 5), QStringList({"2001", "2002", "2003", "2004", "2005"}));
        // The mug of 5 March 2006 counts nowhere.
        QCOMPARE(rowOf(data, "Fixture Mugs"),
                 QStringList({"0.00", "0.00", "0.00", "0.00", "1,274.00"}));
        QCOMPARE(rowOf(data, "Fixture Scarves"),
                 QStringList({"0.00", "0.00", "5.00", "0.00", "0.00"}));
        QCOMPARE(rowOf(data, "Old Hats (Inactive)"),
                 QStringList({"0.00", "0.00", "0.00", "0.00", "7.25"}));
        QCOMPARE(fields(data, "Year%1Total", 5),
                 QStringList({"$0.00", "$0.00", "$5.00", "$0.00", "$1,255.75"}));

        const ReportData percents = ReportFill(*db_)([&](Database& reader) {
            return buildSalesByYearReport(reader, criteria, {true, false, 5}, options_, today);
        });
        // Percents compare each year with the one before: 0 → 5 shows +999%, 5 → 0 shows (-100%),
        // 0 → 0 shows "-", and the first year shows N/A.
        QCOMPARE(rowOf(percents, "Fixture Scarves"),
                 QStringList({"N/A", "-", "+999%", "(-100%)", "-"}));
        // The totals rise from $0.00 to $1,255.75 in 2005, which is again capped at +999%.
        QCOMPARE(fields(percents, "Year%1Total", 5),
                 QStringList({"N/A", "-", "+999%", "(-100%)", "+999%"}));
    }

    // The February entry counts every column's whole February, 29 February of a leap year
    // too, whether or not this year has one.
    void februaryCountsEveryYearsWholeMonth_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("hat");
        QTest::newRow("2005: with 29 February 2004")
            << QDate(2005, 3, 20) << QStringList({"0.00", "0.00", "0.00", "7.25", "0.00"});
        QTest::newRow("2004: with it")
            << QDate(2004, 3, 20) << QStringList({"0.00", "0.00", "0.00", "0.00", "7.25"});
    }
    void februaryCountsEveryYearsWholeMonth() {
        QFETCH(QDate, today);
        QFETCH(QStringList, hat);
        ReportCriteria criteria;
        chooseSalesByYearPeriod(criteria, 4, today);
        const ReportData data = ReportFill(*db_)([&](Database& reader) {
            return buildSalesByYearReport(reader, criteria, {false, true, 4}, options_, today);
        });
        QCOMPARE(data.header.value("DateRange"), QStringLiteral("February"));
        QCOMPARE(rowOf(data, "Old Hats " + colour1_), hat);
    }

    void byPaidDateUnpaidLinesNeverCount() {
        const QDate today(2005, 3, 20);
        ReportCriteria criteria = range(QDate(2005, 3, 1), QDate(2005, 3, 31));
        // By paid date, with an explicit range and period -1, the range is written as day
        // ordinals. Only paid lines count, so the caps show -51.00 in Year5.
        criteria.isByOrderDate = false;
        const ReportData data = ReportFill(*db_)([&](Database& reader) {
            return buildSalesByYearReport(reader, criteria, {false, false, -1}, options_, today);
        });
        QCOMPARE(data.header.value("DateRange"), QStringLiteral("March 1st  to  March 31st"));
        QCOMPARE(rowOf(data, "Fixture Caps"),
                 QStringList({"0.00", "0.00", "0.00", "0.00", "-51.00"}));
    }
};

OVRA_TEST(SalesComparisonReportTest)
#include "SalesComparisonReportTest.moc"
