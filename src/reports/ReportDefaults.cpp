#include "reports/ReportDefaults.h"

namespace ovra {

ReportCriteria salesCriteriaDefaults(const QString& kind, const QDate& today) {
    ReportCriteria criteria;
    criteria.startDate = QDate(today.year(), 1, 1);
    criteria.endDate = kind == kSalesByMonthKind ? QDate(today.year(), 12, 31) : today;
    return criteria;
}

DateRange dateRangeDefaults(const QString& kind, const QDate& today) {
    if (kind == kReceivablesKind) {
        return {today.addDays(-1095), today};
    }
    if (kind == kNotShippedKind) {
        return {today.addDays(-365), today};
    }
    return {QDate(today.year(), 1, 1), today};
}

} // namespace ovra
