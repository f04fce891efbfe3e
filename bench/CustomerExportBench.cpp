// Times the customer export of the File menu (every customer) on the benchmark company's
// 100,000 customers, beside the sqlite3 tool copying the same rows into the same table of an
// attached file in one transaction, and checks that both files hold the same rows.
//
// Usage: CustomerExportBench

#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "SqliteTool.h"
#include "customers/CustomerExport.h"
#include "platform/Database.h"
#include "schema/DataModel.h"
#include "schema/TableDefinition.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

constexpr int kRuns = 5;

// The export's own rows in SQL: display number, company left empty when it repeats the last
// name exactly, country as a name.
QString toolScript(const QString& target) {
    return QStringLiteral(
               "ATTACH '%1' AS export;\n"
               "BEGIN;\n"
               "DELETE FROM export.Customer;\n"
               "INSERT INTO export.Customer SELECT DisplayCustomerNumber, Status, DateAdded, "
               "DateChanged, CustomerType, CASE WHEN CompanyName = LastName COLLATE BINARY THEN '' "
               "ELSE CompanyName END, FirstName, LastName, Address1, Address2, city, State, CASE "
               "CountryNumber WHEN 1 THEN 'US' WHEN 2 THEN 'Canada' ELSE (SELECT Description FROM "
               "Country WHERE Country.CountryNumber = Customer.CountryNumber) END, zip, HomePhone, "
               "WorkPhone, CellPhone, FaxNumber, ContactByEmail, Email, TaxExempt, DiscountPct, "
               "Notes FROM Customer WHERE DisplayCustomerNumber <> 0;\n"
               "COMMIT;\n")
        .arg(target);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const ovra::bench::BenchmarkDataFolder folder;
    auto db = ovra::Database::open(folder.companyDatabasePath());
    ovra::bench::BenchmarkCompanyOptions options;
    options.orders = 1000;
    options.orderLines = 1000;
    options.inventoryTransactions = 1000;
    options.bookkeepingTransactions = 1000;
    const ovra::bench::BenchmarkCompany company = ovra::bench::fillBenchmarkCompany(*db, options);

    const QString target = folder.dataPath() + QStringLiteral("customers.mdb");
    double best = 1e12;
    int exported = 0;
    for (int run = 0; run < kRuns; ++run) {
        ovra::ExportResult result;
        best = std::min(best, ovra::bench::milliseconds([&] {
                            result = ovra::exportCustomers(*db, target, {std::nullopt, true});
                        }));
        if (!result.failure.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(result.failure));
            return 1;
        }
        exported = result.exported;
    }

    // The tool fills a file holding the export's table, made the way the export makes it.
    const QString toolTarget = folder.dataPath() + QStringLiteral("tool.mdb");
    QFile::copy(target, toolTarget);
    db.reset();
    const double tool =
        ovra::bench::sqliteToolMilliseconds(folder.companyDatabasePath(), toolScript(toolTarget));

    const QString rows = QStringLiteral("SELECT * FROM Customer;");
    ovra::bench::sameRows("export file", ovra::bench::sqliteToolRows(target, rows),
                          ovra::bench::sqliteToolRows(toolTarget, rows));
    std::printf("%lld customers, %d exported, best of %d runs (load %s)\n", company.customerCount,
                exported, kRuns, qPrintable(ovra::bench::loadAverages()));
    std::printf("export:      %8.1f ms\n", best);
    std::printf("sqlite3:     %8.1f ms\n", tool);
    std::printf("ratio:       %8.2fx\n", best / tool);
    return 0;
}
