#include "BenchmarkCompany.h"
#include "DataFolderFixture.h"
#include "ReportFill.h"
#include "ReportLines.h"
#include "StoredOptions.h"
#include "TestRegistry.h"
#include "reports/SalesReport.h"

#include <QLocale>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

// The Sales report's other views made from a shown report's sums, on a small company made by the
// benchmarks' generator: many days, items, styles and lines, returns and both order types.
class SalesReportGeneratedTest : public QObject {
    Q_OBJECT

    DataFolderFixture fixture_;
    std::unique_ptr<Database> db_;
    OptionValues options_;
    ReportCriteria criteria_;

    // Another view of a shown report, made through the fill connection that read it.
    std::optional<ReportData> againFrom(ReportFill& fill, const ReportData& shown,
                                        const SalesReportView& view) {
        std::optional<ReportData> made;
        fill.run([&, sums = salesSumsShown(shown)](Database& db) {
            made = salesReportAgain(db, sums, criteria_, view, options_);
        });
        return made;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fixture_.installCompanyDatabase();
        db_ = fixture_.openCompany();
        bench::BenchmarkCompanyOptions small;
        small.customers = 200;
        small.orders = 600;
        small.orderLines = 2'400;
        small.years = 2;
        small.productLines = 3;
        small.stylesPerLine = 4;
        small.inventoryTransactions = 100;
        small.bookkeepingTransactions = 100;
        const bench::BenchmarkCompany company = bench::fillBenchmarkCompany(*db_, small);
        options_ = storedOptions(*db_);
        criteria_.startDate = company.firstDay;
        criteria_.endDate = company.lastDay;
    }
    void cleanupTestCase() {
        db_.reset();
        QLocale::setDefault(QLocale::c());
    }

    void theTotalsByGroupFromTheDaysAreTheOnesReadFromTheLines_data() {
        QTest::addColumn<bool>("itemLevel");
        QTest::newRow("items") << true;
        QTest::newRow("styles") << false;
    }
    void theTotalsByGroupFromTheDaysAreTheOnesReadFromTheLines() {
        QFETCH(bool, itemLevel);
        const SalesReportView byDay{true, true, itemLevel, true};
        const SalesReportView byGroup{false, true, itemLevel, true};
        // One fill connection throughout, as the Sales window keeps one.
        ReportFill fill(*db_);
        const ReportData shown =
            fill([&](Database& db) { return buildSalesReport(db, criteria_, byDay, options_); });
        QVERIFY(shown.rowCount() > 1000);
        const std::optional<ReportData> again = againFrom(fill, shown, byGroup);
        QVERIFY(again);
        const ReportData read =
            fill([&](Database& db) { return buildSalesReport(db, criteria_, byGroup, options_); });
        QVERIFY(read.rowCount() > 10);
        QCOMPARE(reportLines(*again), reportLines(read));
        QCOMPARE(again->header, read.header);
        // And ticked again, the days come back from the same sums.
        const std::optional<ReportData> days = againFrom(fill, *again, byDay);
        QVERIFY(days);
        QCOMPARE(reportLines(*days), reportLines(shown));
    }
};

OVRA_TEST(SalesReportGeneratedTest)
#include "SalesReportGeneratedTest.moc"
