// Times the customer export of the File menu (every customer) on the benchmark company's
// 100,000 customers, beside the sqlite3 tool making a fresh file with the export's table and
// copying the same rows into it with one INSERT ... SELECT, the runs taken in turn (program,
// tool, program, tool, ...), and checks that both files hold the same rows.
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

// The export's own rows in SQL into a fresh file made with the export file's tables and indexes:
// display number, company left empty when it repeats the last name exactly, country as a name.
QString toolScript(const QString& target, const QString& schema) {
    return QStringLiteral(
               "ATTACH '%1' AS export;\n"
               "BEGIN;\n"
               "%2\n"
               "INSERT INTO export.Customer SELECT DisplayCustomerNumber, Status, DateAdded, "
               "DateChanged, CustomerType, CASE WHEN CompanyName = LastName COLLATE BINARY THEN '' "
               "ELSE CompanyName END, FirstName, LastName, Address1, Address2, city, State, CASE "
               "CountryNumber WHEN 1 THEN 'US' WHEN 2 THEN 'Canada' ELSE (SELECT Description FROM "
               "Country WHERE Country.CountryNumber = Customer.CountryNumber) END, zip, HomePhone, "
               "WorkPhone, CellPhone, FaxNumber, ContactByEmail, Email, TaxExempt, DiscountPct, "
               "Notes FROM Customer WHERE DisplayCustomerNumber <> 0;\n"
               "COMMIT;\n")
        .arg(target, schema);
}

// The statements that make the export file's tables and indexes, in the attached file.
QString exportSchema(const QString& exported) {
    QString schema = ovra::bench::sqliteToolRows(
                         exported, QStringLiteral("SELECT sql || ';' FROM sqlite_master WHERE sql"
                                                  " NOT NULL ORDER BY type = 'index';"))
                         .join(QLatin1Char('\n'));
    for (const QString& kind :
         {QStringLiteral("TABLE "), QStringLiteral("UNIQUE INDEX "), QStringLiteral("INDEX ")}) {
        schema.replace(QStringLiteral("CREATE ") + kind,
                       QStringLiteral("CREATE ") + kind + QStringLiteral("export."));
    }
    return schema;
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
    const QString toolTarget = folder.dataPath() + QStringLiteral("tool.mdb");
    int exported = 0;
    QString failure;
    QString schema;
    const ovra::bench::InterleavedBest best = ovra::bench::interleavedBest(
        kRuns,
        [&] {
            ovra::ExportResult result;
            const double ms = ovra::bench::milliseconds([&] {
                result = ovra::exportCustomers(folder.companyDatabasePath(),
                                               ovra::Database::kDefaultBusyTimeout, target,
                                               {std::nullopt, true});
            });
            failure = result.failure;
            exported = result.exported;
            if (schema.isEmpty()) {
                schema = exportSchema(target);
            }
            return ms;
        },
        [&] {
            QFile::remove(toolTarget);
            return ovra::bench::sqliteToolRunMilliseconds(folder.companyDatabasePath(),
                                                          toolScript(toolTarget, schema));
        });
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    db.reset();

    const QString rows = QStringLiteral("SELECT * FROM Customer;");
    ovra::bench::sameRows("export file", ovra::bench::sqliteToolRows(target, rows),
                          ovra::bench::sqliteToolRows(toolTarget, rows));
    std::printf("%lld customers, %d exported, best of %d runs (load %s)\n", company.customerCount,
                exported, kRuns, qPrintable(ovra::bench::loadAverages()));
    std::printf("export:      %8.1f ms\n", best.program);
    std::printf("sqlite3:     %8.1f ms\n", best.tool);
    std::printf("ratio:       %8.2fx\n", best.ratio());
    return 0;
}
