/*
 * Builds Customers by Order Date. customersReportStatement selects the orders holding a line the
 * criteria count, with each order's customer joined, by date and then number. buildCustomersReport
 * refuses damaged line dates first, then reads the orders once under a file mapping and a larger
 * page cache, adding a row per order and a blank row when readOrderDay returns true. It then adds
 * a blank row and three total rows in the first column, and fits the rows to the work tables.
 */
#include "reports/CustomersReport.h"

#include "core/AmountOwners.h"
#include "core/NumberFormatting.h"
#include "platform/DamagedAmounts.h"
#include "platform/Database.h"
#include "platform/ScopedFileMapping.h"
#include "platform/ScopedPageCache.h"
#include "reports/DamagedLineDates.h"
#include "reports/PackedRows.h"
#include "reports/ReportDateRange.h"
#include "reports/SalesLineSelection.h"
#include "reports/StoredDay.h"
#include "reports/WorkTableFit.h"

#include <QSet>

namespace ovra {

namespace {

const QString kInactive = QStringLiteral("I");
constexpr int kPageCacheMegabytes = 64;
const QString kOrderNumberPicture = QStringLiteral("#######0");
const QString kHeaderTable = QStringLiteral("CRCustomer");
const QString kDetailTable = QStringLiteral("CRCustomerDetail");
// Dates and the totals' lines share the first column.
const QStringList kFigures{QStringLiteral("DateOrText"), QStringLiteral("OrderNumber"),
                           QStringLiteral("OrderAmount")};

// Only a count of exactly 1 takes the singular; any other count, 0 included, takes the plural
// after FormatCount's text.
QString countText(qsizetype count, const QString& one, const QString& many) {
    if (count == 1) {
        return QStringLiteral("1 ") + one;
    }
    return FormatCount(count) + QLatin1Char(' ') + many;
}

} // namespace

QString customerReportName(const QString& companyName, const QString& firstName,
                           const QString& lastName) {
    const QString person = firstName + QLatin1Char(' ') + lastName;
    // A customer whose LastName equals its CompanyName is named "First Last"; with an empty first
    // name this leaves a leading blank.
    if (lastName == companyName) {
        return person;
    }
    // Only when both names are empty is the company shown alone: with a company C and a first name
    // F but no last name, the result is "C, F " with a trailing blank.
    if (firstName.isEmpty() && lastName.isEmpty()) {
        return companyName;
    }
    return companyName + QStringLiteral(", ") + person;
}

BoundStatement customersReportStatement(const ReportCriteria& criteria, bool includeInactive,
                                        bool periodHoldsMostOrders) {
    const SalesLineCondition lines =
        salesLineCondition(criteria, criteria.startDate, criteria.endDate, true);
    // The LEFT JOIN keeps orders that have no customer row; their Customer columns are Null, which
    // buildCustomersReport reads from column 8.
    BoundStatement statement{
        QStringLiteral("SELECT OrderHeader.OrderNumber, OrderHeader.CustomerNumber,"
                       " OrderHeader.OrderDate, OrderHeader.OrderTotal, Customer.Status,"
                       " Customer.CompanyName, Customer.FirstName, Customer.LastName,"
                       " Customer.CustomerNumber FROM OrderHeader LEFT JOIN Customer"
                       " ON Customer.CustomerNumber = OrderHeader.CustomerNumber WHERE") +
            orderHasCountedLine(lines, periodHoldsMostOrders),
        lines.params};
    if (!includeInactive) {
        // The IS NULL test keeps orders with no customer or no status, which `<>` alone would
        // drop, since a comparison with Null is never true.
        statement.sql += QStringLiteral(" AND (Customer.Status IS NULL OR Customer.Status <> ?)");
        statement.params << kInactive;
    }
    // Ordering by date keeps each day's orders together, and ordering by number sorts them within
    // the day.
    statement.sql += QStringLiteral(" ORDER BY OrderHeader.OrderDate, OrderHeader.OrderNumber");
    return statement;
}

CustomersReport buildCustomersReport(Database& db, const ReportCriteria& criteria,
                                     bool includeInactive, const OptionValues& options) {
    return withCheckedSums(reportOwner(QStringLiteral("Customers by Order Date")), [&] {
        CustomersReport report;
        ReportData& data = report.data;
        data.header = {
            {QStringLiteral("ReportTitle"), QStringLiteral("Customers by Order Date")},
            {QStringLiteral("DateRange"), longDateRangeText(criteria.startDate, criteria.endDate)},
            {QStringLiteral("ReportSubtitle"), criteria.subtitle}};
        data.detailFields = {QStringLiteral("DateOrText"), QStringLiteral("OrderNumber"),
                             QStringLiteral("Customer"), QStringLiteral("OrderAmount")};
        auto rows = std::make_shared<PackedRows>(
            workTableLengths(kDetailTable, data.detailFields, kFigures));
        // seen keeps report.customers free of repeats while the vector keeps the order in which
        // customers first appear.
        QSet<qint64> seen;
        Currency amount;
        qsizetype orders = 0;
        StoredDay day;
        // The lines' dates are compared as text in the engine: one that text cannot place is
        // refused first, wherever it sorts.
        refuseDamagedSalesLineDates(db, criteria, true);
        const BoundStatement statement = customersReportStatement(
            criteria, includeInactive, holdsMostOrders(db, criteria.startDate, criteria.endDate));
        // The orders and their customers are looked up once per order and then sorted, which goes
        // faster with the file's pages at hand and the sort in memory than with the engine's
        // default cache, where the sort spills to files.
        const ScopedFileMapping mapping(db);
        // Both scoped objects are made before the read and live until the builder returns, so the
        // whole read runs under the mapping and the 64 MB cache.
        const ScopedPageCache cache(db, kPageCacheMegabytes);
        db.forEachStored(statement.sql, statement.params, [&](const StoredRow& row) {
            // Columns 2 and 0 are the order's date and number; a true result puts a blank row
            // before this order.
            if (readOrderDay(day, row, 2, 0)) {
                rows->add({{}, {}, {}, {}});
            }
            ++orders;
            // Every order's whole OrderTotal goes into the total amount, however many of its lines
            // are counted.
            const Currency total = heldAmount(row, 3, [&] { return orderOwner(row.integer(0)); });
            amount += total;
            const qint64 customer = row.integer(1);
            if (!seen.contains(customer)) {
                seen.insert(customer);
                report.customers.push_back(customer);
            }
            // Column 8 is the joined Customer.CustomerNumber: Null means no customer row matched,
            // so the name is left empty.
            QString name = row.isNull(8)
                               ? QString()
                               : customerReportName(row.text(5), row.text(6), row.text(7));
            // An inactive customer reaches this point only when includeInactive is set, because
            // otherwise the statement filters them out.
            if (row.text(4) == kInactive) {
                name += QStringLiteral("   (Inactive)");
            }
            rows->add({day.text(), FormatPicture(row.integer(0), kOrderNumberPicture), name,
                       FormatAmount(total)});
        });
        // The totals follow a blank row and use only the first column, which the figures share
        // with dates.
        rows->add({{}, {}, {}, {}});
        rows->add({FormatPicture(amount, QStringLiteral("###,###,##0.00"), options.currencySymbol) +
                       QStringLiteral(" Total Amount"),
                   {},
                   {},
                   {}});
        rows->add(
            {countText(orders, QStringLiteral("Order"), QStringLiteral("Orders")), {}, {}, {}});
        rows->add({countText(qsizetype(report.customers.size()), QStringLiteral("Unique Customer"),
                             QStringLiteral("Unique Customers")),
                   {},
                   {},
                   {}});
        // The rows must be handed to the data before fitToWorkTables, which fits data to the work
        // tables.
        data.madeRows = std::move(rows);
        fitToWorkTables(data, kHeaderTable, kDetailTable, kFigures);
        return report;
    });
}

} // namespace ovra
