#pragma once

#include <QDate>
#include <QDateTime>

namespace ovra {

class Database;

// The date into which a sample date of a new company database moves: its day of month in the
// current month, or in the month before while today is one of the first five days of a month.
// A day the target month lacks becomes that month's last day; the time of day is dropped.
QDate ShiftedSampleDate(const QDate& sampleDate, const QDate& today);

// Moves every dated sample row of a database just made from the template (inventory and
// bookkeeping transactions, orders and their lines) into the current month, all in one
// transaction. Empty dates (the no-date marker, or no value at all) stay as they are.
void MoveSampleDatesToCurrentMonth(Database& db, const QDate& today);

} // namespace ovra
