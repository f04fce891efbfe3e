// Times the mailing tools on the benchmark company (100,000 customers, 1,000,000 order lines):
// the e-mail list builder's order-line selection (one year of orders, every second style) and
// its direct selection, each beside the SQL an engineer would write for the same addresses, run
// by the sqlite3 tool, the addresses compared one by one; and 10,000 address labels built from a
// customer number range (beside the tool reading the same addresses, the labels' lines compared),
// written to the label sheet and exported to a PDF file of 334 sheets.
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
#include "platform/StoredValues.h"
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
    std::printf("%-34s %7lld rows: %7.0f ms beside sqlite3 %7.0f ms: %.2fx (load %s)\n", what,
                static_cast<long long>(rows), programMs, toolMs, programMs / toolMs,
                qPrintable(ovra::bench::loadAverages()));
}

// The labels' texts, one label's lines after another, as the tool's address rows make them:
// CompanyName|FirstName|LastName|Address1|Address2|City|State|Zip|CountryNumber|Country.
QStringList labelTexts(const QStringList& printed, qint32 homeCountry) {
    QStringList texts;
    for (const QString& row : printed) {
        const QStringList fields = row.split(QLatin1Char('|'));
        ovra::AddressInput address{fields[0], fields[1], fields[2], fields[3],        fields[4],
                                   fields[5], fields[6], fields[7], fields[8].toInt()};
        const QString country = address.countryNumber == homeCountry ? QString() : fields[9];
        for (const ovra::LabelEntry& entry : ovra::composeLabel(address, country)) {
            texts << entry.text;
        }
    }
    return texts;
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
    std::printf("E-mail list builder, best of %d, beside the SQL an engineer would write for "
                "the same addresses (load %s):\n",
                kRuns, qPrintable(ovra::bench::loadAverages()));
    // The customers the builder's choices take: in the range, active, agreeing to e-mail.
    const QString chosenCustomers =
        QStringLiteral("c.Email <> '' AND c.DisplayCustomerNumber <> 0 AND c.DisplayCustomerNumber"
                       " BETWEEN 0 AND %1 AND c.Status %2 AND c.ContactByEmail <> 0")
            .arg(choices.toCustomer);
    QStringList addresses;
    double ms = ovra::bench::bestMilliseconds(
        kRuns, [&] { addresses = ovra::selectEmailAddresses(*db, choices); });
    const QString directSql = QStringLiteral("SELECT c.Email FROM Customer c WHERE ") +
                              chosenCustomers.arg(QStringLiteral("= 'A'")) +
                              QStringLiteral(" ORDER BY c.Email;");
    compare("direct selection", ms, ovra::bench::sqliteToolMilliseconds(path, directSql, kRuns),
            addresses.size());
    ovra::bench::sameRows("direct selection", addresses,
                          ovra::bench::sqliteToolRows(path, directSql));

    choices.allOrderDates = false;
    choices.start = company.lastDay.addYears(-1).addDays(1);
    choices.end = company.lastDay;
    choices.allProducts = false;
    QStringList styles;
    for (qint64 style = company.firstStyleNumber;
         style < company.firstStyleNumber + company.styleCount; style += 2) {
        choices.chosenStyles << style;
        styles << QString::number(style);
    }
    ms = ovra::bench::bestMilliseconds(
        kRuns, [&] { addresses = ovra::selectEmailAddresses(*db, choices); });
    // Each buyer once, placed by the first order in which they bought one of the styles.
    const QString orderLineSql =
        QStringLiteral("SELECT c.Email FROM Customer c JOIN (SELECT h.CustomerNumber,"
                       " min(d.OrderNumber) AS FirstOrder FROM OrderDetail d JOIN OrderHeader h"
                       " ON h.OrderNumber = d.OrderNumber JOIN Item i ON i.ItemNumber ="
                       " d.ItemNumber WHERE i.StyleNumber IN (%1) AND d.OrderDate >= '%2' AND"
                       " d.OrderDate < '%3' GROUP BY h.CustomerNumber) f ON f.CustomerNumber ="
                       " c.CustomerNumber WHERE %4 ORDER BY f.FirstOrder;")
            .arg(styles.join(QLatin1Char(',')), ovra::storedDate(choices.start),
                 ovra::storedDate(choices.end.addDays(1)),
                 chosenCustomers.arg(QStringLiteral("<> 'I'")));
    compare("order lines, one year, half styles", ms,
            ovra::bench::sqliteToolMilliseconds(path, orderLineSql, kRuns), addresses.size());
    ovra::bench::sameRows("order lines, one year, half styles", addresses,
                          ovra::bench::sqliteToolRows(path, orderLineSql));

    const double first =
        db->scalar(QStringLiteral("SELECT DisplayCustomerNumber FROM Customer WHERE "
                                  "CustomerNumber = ?"),
                   {company.firstCustomerNumber})
            .toDouble();
    const double last = first + kLabelCount - 1;
    std::printf("Labels of a customer number range, best of %d, beside the SQL an engineer "
                "would write for the same addresses:\n",
                kRuns);
    constexpr qint32 kHomeCountry = 1;
    ovra::LabelBuilder builder(*db, kHomeCountry);
    std::vector<ovra::LabelEntry> labels;
    ms = ovra::bench::bestMilliseconds(kRuns,
                                       [&] { labels = builder.customerRange(first, last, false); });
    const QString rangeSql =
        QStringLiteral("SELECT c.CompanyName, c.FirstName, c.LastName, c.Address1, c.Address2,"
                       " c.City, c.State, c.Zip, c.CountryNumber, n.Description FROM Customer c"
                       " LEFT JOIN Country n ON n.CountryNumber = c.CountryNumber WHERE"
                       " c.DisplayCustomerNumber BETWEEN %1 AND %2 AND c.DisplayCustomerNumber"
                       " <> 0 ORDER BY c.DisplayCustomerNumber, c.CustomerNumber;")
            .arg(qint64(first))
            .arg(qint64(last));
    const auto rows = std::get<std::vector<ovra::LabelRow>>(ovra::labelRowsOf(labels));
    compare("labels built", ms, ovra::bench::sqliteToolMilliseconds(path, rangeSql, kRuns),
            qsizetype(rows.size()));
    QStringList built;
    for (const ovra::LabelEntry& entry : labels) {
        built << entry.text;
    }
    ovra::bench::sameRows("labels built (their lines)", built,
                          labelTexts(ovra::bench::sqliteToolRows(path, rangeSql), kHomeCountry));
    const double writeMs =
        ovra::bench::bestMilliseconds(kRuns, [&] { ovra::replaceLabelRows(*db, rows); });
    std::printf("%-34s %7zu rows: %7.0f ms (load %s)\n", "label sheet written (RptLabels)",
                rows.size(), writeMs, qPrintable(ovra::bench::loadAverages()));

    ovra::ReportData sheet;
    const double readMs = ovra::bench::bestMilliseconds(
        kRuns, [&] { sheet = ovra::labelSheetData(ovra::loadLabelRows(*db)); });
    std::printf("%-34s %7lld rows: %7.0f ms (load %s)\n", "label sheet read", sheet.rows.size(),
                readMs, qPrintable(ovra::bench::loadAverages()));
    const ovra::ReportLayout layout =
        ovra::labelSheetLayout(ovra::labelStockNamed(QStringLiteral("Address 30 per Sheet")),
                               {QStringLiteral("DejaVu Sans"), 10, false, false}, 0);
    QTemporaryDir pdfFolder;
    const QString pdfPath = pdfFolder.filePath(QStringLiteral("labels.pdf"));
    ovra::ReportOutcome pdf;
    const double pdfMs =
        ovra::bench::milliseconds([&] { pdf = ovra::exportReportPdf(layout, sheet, pdfPath); });
    std::printf("PDF of %d sheets: %.1f s, %.0f sheets/s, %lld bytes (load %s)\n", pdf.pages,
                pdfMs / 1000, pdf.pages / (pdfMs / 1000),
                static_cast<long long>(QFileInfo(pdfPath).size()),
                qPrintable(ovra::bench::loadAverages()));
    std::printf("sqlite3 statement (order lines): %s\n", qPrintable(orderLineSql));
    return pdf.succeeded() ? 0 : 1;
}
