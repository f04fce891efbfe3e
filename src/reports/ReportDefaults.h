#pragma once

#include "core/ReportCriteria.h"
#include "reports/ReportDateRange.h"

#include <QString>

namespace ovra {

// ReportKind letters of the reports that take criteria.
inline const QString kSalesKind = QStringLiteral("S");
inline const QString kSalesByYearKind = QStringLiteral("Y");
inline const QString kSalesByMonthKind = QStringLiteral("X");
inline const QString kCustomersKind = QStringLiteral("C");
inline const QString kReceivablesKind = QStringLiteral("U");
inline const QString kNotShippedKind = QStringLiteral("O");
inline const QString kProfitLossKind = QStringLiteral("P");

// What a sales report command starts from: January 1 of this year to today (Sales by Month: to
// December 31), no subtitle, by style with nothing excluded, retail and wholesale, returns
// included, by order date.
ReportCriteria salesCriteriaDefaults(const QString& kind, const QDate& today);

// The range a date range report's command starts from: to today from 1,095 days before
// (Accounts Receivable), 365 days before (Orders Not Shipped) or January 1 (Profit and Loss).
DateRange dateRangeDefaults(const QString& kind, const QDate& today);

} // namespace ovra
