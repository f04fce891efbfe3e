#pragma once

#include "core/OptionValues.h"
#include "core/ReportCriteria.h"
#include "platform/BoundStatement.h"
#include "reports/ReportData.h"

#include <vector>

namespace ovra {

class Database;

struct CustomersReport {
    ReportData data;
    // The listed orders' customers, each once, in the order they first appear.
    std::vector<qint64> customers;
};

// The orders with at least one line the criteria count, always by order date: each once, with
// its whole OrderTotal, by date and number, a blank row before each new date; then a blank row
// and the rows "$12,345.60 Total Amount", "2 Orders" and "1 Unique Customer". Orders of inactive
// customers only when they are included. Header fields: ReportTitle, DateRange, ReportSubtitle;
// detail fields: DateOrText, OrderNumber, Customer, OrderAmount.
CustomersReport buildCustomersReport(Database& db, const ReportCriteria& criteria,
                                     bool includeInactive, const OptionValues& options);

// Its statement; periodHoldsMostOrders chooses how the orders are tested (orderHasCountedLine).
BoundStatement customersReportStatement(const ReportCriteria& criteria, bool includeInactive,
                                        bool periodHoldsMostOrders);

// A customer as the report names it: "First Last" for a customer without a company (its
// CompanyName is its LastName), else the company, then ", First Last" when it has a name.
QString customerReportName(const QString& companyName, const QString& firstName,
                           const QString& lastName);

} // namespace ovra
