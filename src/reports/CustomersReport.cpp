#include "reports/CustomersReport.h"

#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "reports/ReportDateRange.h"
#include "reports/SalesLineSelection.h"
#include "reports/WorkTableFit.h"

#include <QSet>
#include <QSqlQuery>

namespace ovra {

namespace {

const QString kInactive = QStringLiteral("I");
const QString kOrderNumberPicture = QStringLiteral("#######0");
// "YYYY-MM-DD" of the stored "YYYY-MM-DD HH:MM:SS".
constexpr qsizetype kStoredDayLength = 10;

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
    if (lastName == companyName) {
        return person;
    }
    if (firstName.isEmpty() && lastName.isEmpty()) {
        return companyName;
    }
    return companyName + QStringLiteral(", ") + person;
}

ReportStatement customersReportStatement(const ReportCriteria& criteria, bool includeInactive) {
    const SalesLineCondition lines =
        salesLineCondition(criteria, criteria.startDate, criteria.endDate, true);
    ReportStatement statement{
        QStringLiteral("SELECT OrderHeader.OrderNumber, OrderHeader.CustomerNumber,"
                       " OrderHeader.OrderDate, OrderHeader.OrderTotal, Customer.Status,"
                       " Customer.CompanyName, Customer.FirstName, Customer.LastName,"
                       " Customer.CustomerNumber FROM OrderHeader LEFT JOIN Customer"
                       " ON Customer.CustomerNumber = OrderHeader.CustomerNumber"
                       " WHERE OrderHeader.OrderNumber IN (SELECT OrderDetail.OrderNumber") +
            kSalesLineSource + lines.where + QLatin1Char(')'),
        lines.params};
    if (!includeInactive) {
        statement.sql += QStringLiteral(" AND (Customer.Status IS NULL OR Customer.Status <> ?)");
        statement.params << kInactive;
    }
    statement.sql += QStringLiteral(" ORDER BY OrderHeader.OrderDate, OrderHeader.OrderNumber");
    return statement;
}

CustomersReport buildCustomersReport(Database& db, const ReportCriteria& criteria,
                                     bool includeInactive, const OptionValues& options) {
    CustomersReport report;
    ReportData& data = report.data;
    data.header = {
        {QStringLiteral("ReportTitle"), QStringLiteral("Customers by Order Date")},
        {QStringLiteral("DateRange"), longDateRangeText(criteria.startDate, criteria.endDate)},
        {QStringLiteral("ReportSubtitle"), criteria.subtitle}};
    data.detailFields = {QStringLiteral("DateOrText"), QStringLiteral("OrderNumber"),
                         QStringLiteral("Customer"), QStringLiteral("OrderAmount")};
    QSet<qint64> seen;
    Currency amount;
    qsizetype orders = 0;
    // Orders come by date: a day's text is made once, when its first order arrives.
    QString previousDay;
    QString dateText;
    const ReportStatement statement = customersReportStatement(criteria, includeInactive);
    db.forEach(statement.sql, statement.params, [&](const QSqlQuery& row) {
        const QVariant orderDate = row.value(2);
        const QString stored = orderDate.toString();
        if (orders == 0 || QStringView(stored).left(kStoredDayLength) != previousDay) {
            data.addRow({{}, {}, {}, {}});
            previousDay = stored.left(kStoredDayLength);
            dateText = FormatShortDate(dateTimeFromStored(orderDate).date());
        }
        ++orders;
        const Currency total = Currency::fromStoredVariant(row.value(3));
        amount += total;
        const qint64 customer = row.value(1).toLongLong();
        if (!seen.contains(customer)) {
            seen.insert(customer);
            report.customers.push_back(customer);
        }
        QString name = row.isNull(8)
                           ? QString()
                           : customerReportName(row.value(5).toString(), row.value(6).toString(),
                                                row.value(7).toString());
        if (row.value(4).toString() == kInactive) {
            name += QStringLiteral("   (Inactive)");
        }
        data.addRow({dateText, FormatPicture(row.value(0).toLongLong(), kOrderNumberPicture), name,
                     FormatAmount(total)});
    });
    data.addRow({{}, {}, {}, {}});
    data.addRow({FormatPicture(amount, QStringLiteral("###,###,##0.00"), options.currencySymbol) +
                     QStringLiteral(" Total Amount"),
                 {},
                 {},
                 {}});
    data.addRow({countText(orders, QStringLiteral("Order"), QStringLiteral("Orders")), {}, {}, {}});
    data.addRow({countText(qsizetype(report.customers.size()), QStringLiteral("Unique Customer"),
                           QStringLiteral("Unique Customers")),
                 {},
                 {},
                 {}});
    fitToWorkTables(data, QStringLiteral("CRCustomer"), QStringLiteral("CRCustomerDetail"));
    return report;
}

} // namespace ovra
