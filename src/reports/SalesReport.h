#pragma once

#include "core/OptionValues.h"
#include "core/ReportCriteria.h"
#include "reports/ReportData.h"

#include <memory>
#include <optional>

namespace ovra {

class Database;
struct SalesSums;

// The Sales report's four boxes.
struct SalesReportView {
    bool showDates = true;      // Dates: a day row for each day with counted lines
    bool showDetails = true;    // Details: group rows under each day, and the totals block
    bool itemLevel = true;      // Item Level: the groups are items, else styles or lines
    bool taxAndShipping = true; // Tax and Shipping: TotalTax and TotalShipping filled
};

// Quantity and sales of the lines the criteria count (line value: quantity times price, exact),
// by day and by item, style or product line. Header fields: ReportTitle, ReportSubtitle,
// DateRange, TotalQuantity, TotalSales, TotalShipping, TotalTax; detail fields: LineDescription,
// Quantity, Sales.
//
// Rows: per day with counted lines (never the no-date day of unpaid lines read by paid date,
// which still count in the totals) a day row, with Details its groups' rows and a blank row
// between days; with Details the totals block (after two blank rows when Dates shows days): its
// heading and a row per group with counted lines. Each order with a counted line adds its whole
// tax and shipping once. The rows are kept as the read's sums, their texts made as pages ask.
ReportData buildSalesReport(Database& db, const ReportCriteria& criteria,
                            const SalesReportView& view, const OptionValues& options);

// The sums a shown report was read with, when it is a Sales report (its rows are kept as numbers
// and keys); nothing otherwise.
std::shared_ptr<const SalesSums> salesSumsShown(const ReportData& shown);

// The report for another choice of the boxes, made from the sums a shown report was read with,
// without reading the lines again: unticking Dates sums the day rows already read by item. Nothing
// when there are no sums, or they were not read for these criteria and this level, were read
// without what the view shows, or were read before the company changed (in this program or
// another) or through another connection than `db`.
std::optional<ReportData> salesReportAgain(Database& db,
                                           const std::shared_ptr<const SalesSums>& read,
                                           const ReportCriteria& criteria,
                                           const SalesReportView& view,
                                           const OptionValues& options);

// Tax and Shipping turned off: the two totals emptied in the shown report.
void clearTaxAndShipping(ReportData& data);

} // namespace ovra
