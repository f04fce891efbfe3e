#pragma once

#include "core/OptionValues.h"
#include "platform/Database.h"
#include "reports/ReportData.h"

#include <QDate>

namespace ovra {

// The profit and loss of the days from startDate to endDate, both whole days included. Header
// fields: ReportTitle, DateRange; detail fields TestField1 to TestField7, every one set in every
// row (labels in 1 to 4 by indent, amounts in 5 to 7 from the innermost level out; without
// subaccounts one level less, so 1 and 7 stay empty).
//
// Income: the gross sales of the orders dated in the range (by paid or by order date, as the
// options say), split into cash or check and charge sales, when gross sales come from order
// entry; then every income account with transactions in the range (the Gross Sales account left
// out when the orders give gross sales). Expense: every expense account with transactions. An
// account lists its own sum, then with subaccounts each subaccount's (in the order of its first
// transaction) and its total. Accounts follow their descriptions; status does not matter. A
// transaction whose account is missing or of the other type counts in its section's total only.
// The net income alone carries the currency sign. All sums are exact. An order the report could
// count, or a transaction of either section, whose date is damaged refuses the report
// (DamagedStoredValue naming it and its date as stored), wherever its text sorts.
ReportData buildProfitLoss(Database& db, const QDate& startDate, const QDate& endDate,
                           bool withSubaccounts, const OptionValues& options);

} // namespace ovra
