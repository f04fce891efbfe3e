/*
 * Lays a month's days onto the Sunday-first reminder grid, and words how far a reminder's day lies
 * from today for the two places that show it.
 */
#include "mailing/MonthCells.h"

#include <QDate>

namespace ovra {

MonthCells monthCells(int year, int month) {
    MonthCells cells{};
    const QDate first(year, month, 1);
    // Qt counts Monday as 1 and Sunday as 7; the grid starts on Sunday.
    const int firstCell = first.dayOfWeek() % 7;
    // A 31-day month that starts on a Saturday gives firstCell 6, so day 31 lands in cell 36, the
    // last of the 37.
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        cells[std::size_t(firstCell + day - 1)] = day;
    }
    return cells;
}

QString reminderDistanceText(qint64 days) {
    if (days == 0) {
        return QStringLiteral("TODAY");
    }
    if (days == 1) {
        return QStringLiteral("TOMORROW");
    }
    if (days == -1) {
        return QStringLiteral("YESTERDAY");
    }
    if (days < -1) {
        return QStringLiteral("PAST DATE - %1 Days Ago").arg(-days);
    }
    return QStringLiteral("%1 Days from Today").arg(days);
}

// Differs from reminderDistanceText only for days below -1, which lose the "PAST DATE - " prefix;
// every other value takes that function's text.
QString pickedDayDistanceText(qint64 days) {
    if (days == 1) {
        return QStringLiteral("TOMORROW");
    }
    if (days < -1) {
        return QStringLiteral("%1 Days Ago").arg(-days);
    }
    return reminderDistanceText(days);
}

} // namespace ovra
