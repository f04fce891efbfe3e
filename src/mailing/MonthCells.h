#pragma once

#include <QString>
#include <array>

namespace ovra {

// The day grid of the reminder calendars: 37 cells, cell i in column i mod 7 (Sunday first) and
// row i div 7, enough for a 31-day month that starts on a Saturday.
inline constexpr int kMonthCellCount = 37;
using MonthCells = std::array<int, kMonthCellCount>;

// The day number each cell shows for a month, 0 for the cells before its first day and after its
// last.
MonthCells monthCells(int year, int month);

// How far a reminder's day lies from today (days, positive ahead), as the reminders window says
// it: "TODAY", "TOMORROW", "12 Days from Today", "YESTERDAY", "PAST DATE - 12 Days Ago".
QString reminderDistanceText(qint64 days);
// The same as the reminder dialog says it: "TODAY", "TOMORROW", "12 Days from Today",
// "YESTERDAY", "12 Days Ago".
QString pickedDayDistanceText(qint64 days);

} // namespace ovra
