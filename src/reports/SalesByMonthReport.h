#pragma once

#include "core/OptionValues.h"
#include "core/ReportCriteria.h"
#include "reports/ReportData.h"

#include <QStringList>

namespace ovra {

class Database;

struct SalesByMonthView {
    bool percents = false;  // Percents: each month's change from the month before
    bool itemLevel = false; // Item Level: a row per item, else per style or line
    // A year of the list is chosen: the criteria hold its January 1 to December 31, and the
    // date range reads the year alone.
    bool isYearChosen = false;
};

// The year list: this year and the nine before it, newest first.
QStringList salesByMonthYears(const QDate& today);
// The entry the window opens on: this year when the criteria hold this whole year, last year
// when they hold last year's, else none (-1).
int preselectedSalesByMonthYear(const ReportCriteria& criteria, const QDate& today);
// January 1 to December 31 of the year.
void chooseWholeYear(ReportCriteria& criteria, int year);

// The sales of the counted lines by calendar month, one row per item, style or line the criteria
// keep (inactive ones marked " (Inactive)", rows without sales too), the months' totals in the
// header. Only the month counts, so a range over a year end adds the same months of different
// years together. Amounts are whole currency units; percents compare each month with the one
// before ("N/A" for January). Header fields: ReportTitle, ReportSubtitle, DateRange,
// ColumnHeading, JanTotal to DecTotal (only JanTotal with the currency sign), GrandTotal (empty);
// detail fields: Description, JanText to DecText.
ReportData buildSalesByMonthReport(Database& db, const ReportCriteria& criteria,
                                   const SalesByMonthView& view, const OptionValues& options);

} // namespace ovra
