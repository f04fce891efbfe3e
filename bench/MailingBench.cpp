// Times the mailing tools on the benchmark company (100,000 customers, 1,000,000 order lines):
// the e-mail list builder's order-line selection (one year of orders, every second style) and
// its direct selection, each beside the same statement run by the sqlite3 tool; and 10,000
// address labels built from a customer number range (beside the tool running the range's
// statement), written to the label sheet and exported to a PDF file of 334 sheets.
//
// Usage: MailingBench   (QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "SqliteTool.h"
#include "mailing/EmailListBuilder.h"
#include "mailing/LabelBuilder.h"
#include "mailing/LabelRows.h"
#include "mailing/LabelSheet.h"
#include "platform/Database.h"
#include "reports/ReportOutput.h"
#include "schema/DataModel.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRuns = 5;
constexpr int kLabelCount = 10'000;

void compare(const char* what, double programMs, double toolMs, qsizetype rows) {
    std::printf("%-34s %7lld rows: %7.0f ms beside sqlite3 %7.0f ms: %.2fx\n", what,
                static_cast<long long>(rows), programMs, toolMs, programMs / toolMs);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const ovra::bench::BenchmarkDataFolder folder;
    const QString path = folder.companyDatabasePath();
    auto db = ovra::Database::open(path);
    const ovra::bench::BenchmarkCompany company = ovra::bench::fillBenchmarkCompany(*db);
    ovra::schema::createConnectionWorkTables(*db);

    ovra::EmailListChoices choices;
    choices.toCustomer = ovra::highestDisplayCustomerNumber(*db);
    std::printf("E-mail list builder, best of %d:\n", kRuns);
    QStringList addresses;
    double ms = ovra::bench::bestMilliseconds(
        kRuns, [&] { addresses = ovra::selectEmailAddresses(*db, choices); });
    std::optional<ovra::EmailSelectionQuery> query = ovra::emailSelectionQuery(choices);
    compare("direct selection", ms,
            ovra::bench::sqliteToolMilliseconds(
                path, ovra::bench::sqlWithValues(query->sql, query->params), kRuns),
            addresses.size());

    choices.allOrderDates = false;
    choices.start = company.lastDay.addYears(-1).addDays(1);
    choices.end = company.lastDay;
    choices.allProducts = false;
    for (qint64 style = company.firstStyleNumber;
         style < company.firstStyleNumber + company.styleCount; style += 2) {
        choices.chosenStyles << style;
    }
    ms = ovra::bench::bestMilliseconds(
        kRuns, [&] { addresses = ovra::selectEmailAddresses(*db, choices); });
    query = ovra::emailSelectionQuery(choices);
    const QString orderLineScript = ovra::bench::sqlWithValues(query->sql, query->params);
    compare("order lines, one year, half styles", ms,
            ovra::bench::sqliteToolMilliseconds(path, orderLineScript, kRuns), addresses.size());

    const double first =
        db->scalar(QStringLiteral("SELECT DisplayCustomerNumber FROM Customer WHERE "
                                  "CustomerNumber = ?"),
                   {company.firstCustomerNumber})
            .toDouble();
    const double last = first + kLabelCount - 1;
    std::printf("Labels of a customer number range, best of %d:\n", kRuns);
    ovra::LabelBuilder builder(*db, 1);
    std::vector<ovra::LabelEntry> labels;
    ms = ovra::bench::bestMilliseconds(kRuns,
                                       [&] { labels = builder.customerRange(first, last, false); });
    const ovra::LabelQuery range = ovra::customerRangeQuery(first, last, false);
    const auto rows = std::get<std::vector<ovra::LabelRow>>(ovra::labelRowsOf(labels));
    compare("labels built", ms,
            ovra::bench::sqliteToolMilliseconds(
                path, ovra::bench::sqlWithValues(range.sql, range.params), kRuns),
            qsizetype(rows.size()));
    const double writeMs =
        ovra::bench::bestMilliseconds(kRuns, [&] { ovra::replaceLabelRows(*db, rows); });
    std::printf("%-34s %7zu rows: %7.0f ms\n", "label sheet written (RptLabels)", rows.size(),
                writeMs);

    ovra::ReportData sheet;
    const double readMs = ovra::bench::bestMilliseconds(
        kRuns, [&] { sheet = ovra::labelSheetData(ovra::loadLabelRows(*db)); });
    std::printf("%-34s %7lld rows: %7.0f ms\n", "label sheet read", sheet.rows.size(), readMs);
    const ovra::ReportLayout layout =
        ovra::labelSheetLayout(ovra::labelStockNamed(QStringLiteral("Address 30 per Sheet")),
                               {QStringLiteral("DejaVu Sans"), 10, false, false}, 0);
    QTemporaryDir pdfFolder;
    const QString pdfPath = pdfFolder.filePath(QStringLiteral("labels.pdf"));
    ovra::ReportOutcome pdf;
    const double pdfMs =
        ovra::bench::milliseconds([&] { pdf = ovra::exportReportPdf(layout, sheet, pdfPath); });
    std::printf("PDF of %d sheets: %.1f s, %.0f sheets/s, %lld bytes\n", pdf.pages, pdfMs / 1000,
                pdf.pages / (pdfMs / 1000), static_cast<long long>(QFileInfo(pdfPath).size()));
    std::printf("sqlite3 statement (order lines): %s\n", qPrintable(orderLineScript));
    return pdf.succeeded() ? 0 : 1;
}
