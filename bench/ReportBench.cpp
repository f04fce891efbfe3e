// Times the report layer on the benchmark company with 200,000 inventory transactions and a busy
// bookkeeping year of 100,000 more expense transactions: each report's fill (its criteria to the
// finished ReportData, warm, best of 15; the order reports over all five years, best of 5) beside
// the sqlite3 tool running the same statements with their values written in; the time from a
// finished report of 250,000 rows to its first page painted in the viewer; and the largest report
// painted into a PDF file, in pages per second.
//
// Usage: ReportBench [--statements]   (--statements prints the order reports' statements;
//        QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "SqliteTool.h"
#include "books/TransactionList.h"
#include "core/OptionsStore.h"
#include "platform/Database.h"
#include "reports/AccountTransactionList.h"
#include "reports/CustomersReport.h"
#include "reports/InventoryLayout.h"
#include "reports/InventoryReport.h"
#include "reports/ProfitLossReport.h"
#include "reports/ReceivablesReport.h"
#include "reports/ReportOutput.h"
#include "reports/ReportStyling.h"
#include "reports/SalesByMonthReport.h"
#include "reports/SalesByYearReport.h"
#include "reports/SalesReport.h"
#include "reports/ui/ReportViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

// The machines are shared and noisy: the best of many runs stands for what the code costs.
constexpr int kRuns = 15;
constexpr int kOrderReportRuns = 5;
constexpr qsizetype kLargestReportRows = 250'000;

// The best time from the criteria to the finished data; the data of a run is let go after it.
double bestFillMilliseconds(const std::function<ovra::ReportData()>& fill, ovra::ReportData& last,
                            int runs = kRuns) {
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        ovra::ReportData data = fill();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        last = std::move(data);
    }
    return best;
}

// The inventory report's rows repeated to the size of the largest report.
ovra::ReportData largestReport(const ovra::ReportData& inventory) {
    ovra::ReportData data = inventory;
    data.rows.clear();
    data.rows.reserve(kLargestReportRows);
    while (data.rows.size() < kLargestReportRows) {
        data.rows.append(inventory.rows.at(data.rows.size() % inventory.rows.size()));
    }
    return data;
}

QString scriptOf(const std::vector<ovra::ReportStatement>& statements) {
    QStringList script;
    for (const ovra::ReportStatement& statement : statements) {
        script << ovra::bench::sqlWithValues(statement.sql, statement.params);
    }
    return script.join(QLatin1Char('\n'));
}

void printFill(const char* what, const ovra::ReportData& data, double fillMs, double toolMs) {
    std::printf("  %-20s %6lld rows: %.1f ms beside sqlite3 %.1f ms: %.2fx\n", what,
                static_cast<long long>(data.rows.size()), fillMs, toolMs, fillMs / toolMs);
}

// The whole span of the company, in both arrangements.
void benchProfitLoss(ovra::Database& db, const QString& path,
                     const ovra::bench::BenchmarkCompany& company,
                     const ovra::OptionValues& options) {
    std::printf("Profit and Loss fill, %s to %s, gross sales from the orders by %s (best of %d, "
                "warm):\n",
                qPrintable(company.firstDay.toString(Qt::ISODate)),
                qPrintable(company.lastDay.toString(Qt::ISODate)),
                options.isGrossSalesByPaidDate ? "paid date" : "order date", kRuns);
    for (const bool withSubaccounts : {true, false}) {
        const auto fill = [&] {
            return ovra::buildProfitLoss(db, company.firstDay, company.lastDay, withSubaccounts,
                                         options);
        };
        ovra::ReportData data = fill();
        const double fillMs = bestFillMilliseconds(fill, data);
        const QString script = scriptOf(ovra::profitLossStatements(
            company.firstDay, company.lastDay, withSubaccounts, options));
        const double toolMs = ovra::bench::sqliteToolMilliseconds(path, script, kRuns);
        printFill(withSubaccounts ? "with subaccounts" : "without subaccounts", data, fillMs,
                  toolMs);
        if (withSubaccounts) {
            std::printf("  sqlite3 statements:\n%s\n", qPrintable(script));
        }
    }
}

// The busy year's expenses with their notes, as the transactions window hands them over.
void benchAccountTransactionList(ovra::Database& db, const QString& path,
                                 const ovra::bench::BenchmarkCompany& company,
                                 const ovra::OptionValues& options) {
    ovra::TransactionListRequest request;
    request.accountType = 2;
    request.period = {company.busyYear, 0};
    request.showNotes = true;
    ovra::TransactionListSnapshot shown;
    shown.accountType = request.accountType;
    shown.accountEntries = QStringList{QStringLiteral("All Expense Accounts")};
    shown.selectedAccountIndex = 0;
    shown.dateSelectionCaption = request.period.caption();
    shown.payeeCaption = QStringLiteral("Payee/Notes");
    shown.rows = ovra::TransactionListRows(ovra::LoadTransactionList(db, request));
    std::printf("Account transaction list fill, the expenses of %d with notes (best of %d, "
                "warm):\n",
                company.busyYear, kRuns);
    const auto fill = [&] { return ovra::buildAccountTransactionList(db, shown, options); };
    ovra::ReportData data = fill();
    const double fillMs = bestFillMilliseconds(fill, data);
    const ovra::ReportStatement statement = ovra::accountTransactionListStatement(shown);
    const double toolMs = ovra::bench::sqliteToolMilliseconds(
        path, ovra::bench::sqlWithValues(statement.sql, statement.params), kRuns);
    printFill("expense year", data, fillMs, toolMs);
}

// One order report's fill beside the sqlite3 tool running its statements one after the other.
struct OrderReportCase {
    const char* name;
    std::function<ovra::ReportData()> fill;
    std::vector<ovra::ReportStatement> statements;
};

void timeOrderReport(const QString& path, const OrderReportCase& report, bool showStatements) {
    ovra::ReportData data = report.fill();
    const double fillMs = bestFillMilliseconds(report.fill, data, kOrderReportRuns);
    const QString script = scriptOf(report.statements);
    const double toolMs = ovra::bench::sqliteToolMilliseconds(path, script, kOrderReportRuns);
    std::printf("  %-34s %7lld rows: %6.0f ms beside sqlite3 %6.0f ms: %.2fx\n", report.name,
                static_cast<long long>(data.rows.size()), fillMs, toolMs, fillMs / toolMs);
    if (showStatements) {
        std::printf("%s\n", qPrintable(script));
    }
}

void timeOrderReports(ovra::Database& db, const QString& path,
                      const ovra::bench::BenchmarkCompany& company,
                      const ovra::OptionValues& options, bool showStatements) {
    ovra::ReportCriteria criteria;
    criteria.startDate = company.firstDay;
    criteria.endDate = company.lastDay;
    const QDate today = company.lastDay;
    ovra::ReportCriteria wholeYear = criteria;
    ovra::chooseSalesByYearPeriod(wholeYear, 0, today);
    const ovra::SalesReportView sales;
    const ovra::SalesByMonthView byMonth;
    const ovra::SalesByYearView byYear{false, false, 0};
    const ovra::DateRange range{criteria.startDate, criteria.endDate};
    const ovra::ReceivablesView receivables;
    const OrderReportCase cases[] = {
        {"Sales, items by day, tax+shipping",
         [&] { return ovra::buildSalesReport(db, criteria, sales, options); },
         ovra::salesReportStatements(criteria, sales, true)},
        {"Sales by Month, by style",
         [&] { return ovra::buildSalesByMonthReport(db, criteria, byMonth, options); },
         ovra::salesByMonthStatements(criteria, byMonth)},
        {"Sales by Year, by style, entire year",
         [&] { return ovra::buildSalesByYearReport(db, wholeYear, byYear, options, today); },
         ovra::salesByYearStatements(wholeYear, byYear, today)},
        {"Customers by Order Date",
         [&] { return ovra::buildCustomersReport(db, criteria, true, options).data; },
         {ovra::customersReportStatement(criteria, true, true)}},
        {"Accounts Receivable",
         [&] {
             return ovra::buildReceivablesReport(db, ovra::ReceivablesKind::Unpaid, range,
                                                 receivables, options, today);
         },
         {ovra::receivablesStatement(ovra::ReceivablesKind::Unpaid, range)}},
        {"Orders Not Shipped",
         [&] {
             return ovra::buildReceivablesReport(db, ovra::ReceivablesKind::NotShipped, range,
                                                 receivables, options, today);
         },
         {ovra::receivablesStatement(ovra::ReceivablesKind::NotShipped, range)}},
    };
    std::printf("Order reports over %s to %s (best of %d, warm):\n",
                qPrintable(company.firstDay.toString(Qt::ISODate)),
                qPrintable(company.lastDay.toString(Qt::ISODate)), kOrderReportRuns);
    for (const OrderReportCase& report : cases) {
        timeOrderReport(path, report, showStatements);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const ovra::bench::BenchmarkDataFolder folder;
    ovra::bench::BenchmarkCompanyOptions companyOptions;
    companyOptions.inventoryTransactions = 200'000;
    const QString path = folder.companyDatabasePath();
    auto db = ovra::Database::open(path);
    companyOptions.busyYearExpenses = 100'000;
    const ovra::bench::BenchmarkCompany company =
        ovra::bench::fillBenchmarkCompany(*db, companyOptions);
    ovra::OptionValues options;
    ovra::OptionValues asStored;
    ovra::OptionsStore(*db, options, asStored).loadAll();

    std::printf("Inventory fill, every style by item number (best of %d, warm):\n", kRuns);
    ovra::ReportData inventory;
    for (const int basis : {0, 1, 2}) {
        const ovra::InventoryChoice choice{0, 0, basis};
        buildInventoryReport(*db, choice, options);
        const double fillMs = bestFillMilliseconds(
            [&] { return buildInventoryReport(*db, choice, options); }, inventory);
        const ovra::ReportStatement statement = ovra::inventoryReportStatement(choice);
        const QString script = ovra::bench::sqlWithValues(statement.sql, statement.params);
        const double toolMs = ovra::bench::sqliteToolMilliseconds(path, script, kRuns);
        std::printf("  %-9s %lld rows: %.0f ms beside sqlite3 %.0f ms: %.2fx\n",
                    qPrintable(inventory.header.value("ValueTitle")),
                    static_cast<long long>(inventory.rows.size()), fillMs, toolMs, fillMs / toolMs);
        if (basis == 2) {
            std::printf("  sqlite3 statement: %s\n", qPrintable(script));
        }
    }

    benchProfitLoss(*db, path, company, options);
    benchAccountTransactionList(*db, path, company, options);

    timeOrderReports(*db, path, company, options,
                     app.arguments().contains(QStringLiteral("--statements")));

    ovra::ReportLayout layout = ovra::inventoryLayout();
    ovra::applyReportFont(layout, QStringLiteral("DejaVu Sans"));
    ovra::applyReportColours(layout, options);
    const ovra::ReportData largest = largestReport(inventory);
    ovra::ReportViewer viewer;
    viewer.resize(1024, 700);
    viewer.setZoom(options.reportZoom);
    viewer.show();
    QApplication::processEvents();
    const double firstPageMs = ovra::bench::bestMilliseconds(kRuns, [&] {
        viewer.setReport(layout, largest);
        viewer.repaint();
    });
    std::printf("First page of a %lld-row report (%d pages) on screen: %.0f ms\n",
                static_cast<long long>(largest.rows.size()), viewer.pageCount(), firstPageMs);

    QTemporaryDir pdfFolder;
    QElapsedTimer timer;
    timer.start();
    const ovra::ReportOutcome pdf =
        exportReportPdf(layout, largest, pdfFolder.filePath(QStringLiteral("largest.pdf")));
    const double pdfSeconds = timer.nsecsElapsed() / 1e9;
    std::printf("PDF of the %d pages: %.1f s, %.0f pages/s, %lld bytes\n", pdf.pages, pdfSeconds,
                pdf.pages / pdfSeconds,
                static_cast<long long>(
                    QFileInfo(pdfFolder.filePath(QStringLiteral("largest.pdf"))).size()));
    return pdf.succeeded() ? 0 : 1;
}
