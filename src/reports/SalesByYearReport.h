#pragma once

#include "core/OptionValues.h"
#include "core/ReportCriteria.h"
#include "reports/ReportData.h"

#include <QStringList>

namespace ovra {

class Database;

struct SalesByYearView {
    bool percents = false;  // Percents: each year's change from the year before
    bool itemLevel = false; // Item Level: a row per item, else per style or line
    // The entry of the period list the criteria's dates come from; -1 for none.
    int period = -1;
};

// "Entire Year", "Year-to-Date", "Month-to-Date", then "January" to "December".
QStringList salesByYearPeriods();
// The entry the window opens on: "Year-to-Date" when the criteria run from January 1 to today
// (also on December 31), else "Entire Year" for January 1 to December 31, else none (-1).
int preselectedSalesByYearPeriod(const ReportCriteria& criteria, const QDate& today);
// Writes the entry's dates, all in this year, into the criteria: the whole year, January 1 to
// today, the 1st of this month to today, or a whole month (February to the 29th only when this
// year has one; the report still counts every year's whole February).
void chooseSalesByYearPeriod(ReportCriteria& criteria, int period, const QDate& today);

// Whether the stretch from the start's month and day to the end's holds no day of any year: the
// years of the two dates play no part, since each column counts the stretch within its own year.
bool countsNoDay(const QDate& start, const QDate& end);

// The sales of the counted lines in the criteria's stretch of months and days (their years play
// no part), in each of the five years to this one, oldest first: one row per item, style or line
// the criteria keep, and the totals. By paid date, unpaid lines never count; lines dated after
// this year count nowhere. Header fields: ReportTitle, ReportSubtitle, DateRange ("January 1st
// to  March 15th", or a chosen month's name), ColumnHeading, Year1 to Year5, Year1Total to
// Year5Total; detail fields: Description, Year1Text to Year5Text.
ReportData buildSalesByYearReport(Database& db, const ReportCriteria& criteria,
                                  const SalesByYearView& view, const OptionValues& options,
                                  const QDate& today);

} // namespace ovra
