/*
 * Turns a pair of dates into the report's long range text and works out the range each quick
 * button stands for, counted from the given today.
 */
#include "reports/ReportDateRange.h"

#include "core/DateFormatting.h"

namespace ovra {

QString longDateRangeText(const QDate& start, const QDate& end) {
    return FormatLongDate(start) + QStringLiteral("  to  ") + FormatLongDate(end);
}

DateRange quickRange(QuickRange range, const QDate& today) {
    switch (range) {
    case QuickRange::YearToDate:
        return {QDate(today.year(), 1, 1), today};
    case QuickRange::MonthToDate:
        return {QDate(today.year(), today.month(), 1), today};
    case QuickRange::LastYear:
        return {QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)};
    case QuickRange::LastMonth:
        break;
    }
    // LastMonth falls through to here: stepping back a month from the 1st never overflows a short
    // month, and in January it gives December 1 of the year before, so January 17 yields December
    // 1 to December 31 of last year.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    return {first, QDate(first.year(), first.month(), first.daysInMonth())};
}

} // namespace ovra
