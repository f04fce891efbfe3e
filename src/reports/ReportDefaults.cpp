/*
 * Works out the criteria and date ranges that report commands start from, each counted from the
 * given today.
 */
#include "reports/ReportDefaults.h"

namespace ovra {

ReportCriteria salesCriteriaDefaults(ReportKind kind, const QDate& today) {
    ReportCriteria criteria;
    criteria.startDate = QDate(today.year(), 1, 1);
    // Only Sales by Month ends on December 31, so it covers the year's remaining months.
    criteria.endDate = kind == ReportKind::SalesByMonth ? QDate(today.year(), 12, 31) : today;
    return criteria;
}

DateRange dateRangeDefaults(ReportKind kind, const QDate& today) {
    if (kind == ReportKind::Receivables) {
        return {today.addDays(-1095), today};
    }
    if (kind == ReportKind::NotShipped) {
        return {today.addDays(-365), today};
    }
    return {QDate(today.year(), 1, 1), today};
}

} // namespace ovra
