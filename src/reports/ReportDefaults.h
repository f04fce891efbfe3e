#pragma once

#include "core/ReportCriteria.h"
#include "core/WindowModes.h"
#include "reports/ReportDateRange.h"

namespace ovra {

// What a sales report command starts from: January 1 of this year to today (Sales by Month: to
// December 31), no subtitle, by style with nothing excluded, retail and wholesale, returns
// included, by order date.
ReportCriteria salesCriteriaDefaults(ReportKind kind, const QDate& today);

// The range a date range report's command starts from: to today from 1,095 days before
// (Accounts Receivable), 365 days before (Orders Not Shipped) or January 1 (Profit and Loss).
DateRange dateRangeDefaults(ReportKind kind, const QDate& today);

} // namespace ovra
