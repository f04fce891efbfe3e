#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Every date and time the program holds is the reading of a wall clock, as the company stores it
// ("2024-03-10 00:00:00"), never an instant: a computer in another time zone may have written it,
// and a clock change may skip or repeat it where this one runs. Qt makes a local time inside an
// hour the clock skips invalid, with no text at all, so these are kept in UTC, which has no clock
// changes: each reads back as the date and time it was made of, in every time zone.
namespace ovra {

QDateTime wallClockTime(const QDate& date, const QTime& time = QTime(0, 0));
// The same reading of a date and time made in any zone (the system's clock gives local ones).
QDateTime wallClockTime(const QDateTime& value);

} // namespace ovra
