#include "platform/WallClock.h"

namespace ovra {

QDateTime wallClockTime(const QDate& date, const QTime& time) {
    return QDateTime(date, time, Qt::UTC);
}

QDateTime wallClockTime(const QDateTime& value) {
    // A local time inside a skipped hour is invalid but keeps its date and time.
    return wallClockTime(value.date(), value.time());
}

} // namespace ovra
