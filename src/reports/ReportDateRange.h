#pragma once

#include <QDate>
#include <QString>

namespace ovra {

// A report's range of whole days, both ends included.
struct DateRange {
    QDate start;
    QDate end;

    bool operator==(const DateRange&) const = default;
};

// "January 1st, 2005  to  March 31st, 2005", two blanks on each side of "to".
QString longDateRangeText(const QDate& start, const QDate& end);

// The date range dialog's buttons.
enum class QuickRange {
    YearToDate,  // January 1 to today
    MonthToDate, // the 1st of this month to today
    LastYear,    // January 1 to December 31 of last year
    LastMonth,   // the whole month before this one, December of last year in January
};
DateRange quickRange(QuickRange range, const QDate& today);

} // namespace ovra
