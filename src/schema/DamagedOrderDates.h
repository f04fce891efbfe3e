#pragma once

#include "platform/BoundStatement.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The refusals that name an order, or an order line, whose stored date cannot be read
// (damagedDateTest), for the reads that take orders by a range of their dates. Such a read
// compares the dates' text in the engine, which places every date of the program's own form and
// leaves out, without a word, a date of another form that sorts outside the range: it first
// refuses when any order it could take holds one, or meets them in the same pass and refuses after.
namespace ovra {

class Database;

// What the user calls the date a column (or SQL reading it) holds: "paid date" for PaidDate,
// else "order date".
QString orderDateName(const QString& column);

// Throws DamagedStoredValue naming the order with the lowest number, among those `condition`
// (" AND ..." over OrderHeader, with `params`) lets through, whose date in `column` is damaged.
void refuseDamagedOrderDates(Database& db, const QString& column, const QString& condition = {},
                             const QVariantList& params = {});
// The same for a read that takes the orders from `firstDay` to `lastDay` (both whole) and reads
// each one's date itself (readOrderDay): the orders whose dates' text places them in that range
// are left to it, and only the others are looked at, through the dates' index.
void refuseDamagedOrderDatesOutside(Database& db, const QDate& firstDay, const QDate& lastDay,
                                    const QString& condition, const QVariantList& params);

// The test, over OrderHeader with its values, of a read that takes the orders from `firstDay` to
// `lastDay` (both whole) by their dates in `column` (OrderDate or PaidDate) and meets every date
// it lets through itself, so that no damaged date is left out, wherever its text sorts. The order
// dates have an index: those whose text sorts outside the range are looked at through it first
// (refuseDamagedOrderDatesOutside), and the test takes the range. The paid dates have none, so a
// read of them scans every order anyway: the test lets their damaged dates through in that pass,
// and the read meets them with the others.
BoundStatement ordersDatedWithin(Database& db, const QString& column, const QDate& firstDay,
                                 const QDate& lastDay);
// After a read under that test that met a damaged date in `column` (the value as met): refuses
// naming the order with the lowest number that holds one among those the test lets through, or,
// when it was mended since the read, the value met.
[[noreturn]] void refuseDamagedOrderDateMet(Database& db, const QString& column,
                                            const BoundStatement& within, const QVariant& value);
// The same for order lines: `statement` is "SELECT " + damagedLineColumns(column) + " FROM ...
// WHERE ...", its lines named OrderDetail; names the first damaged line by order and line number.
// `column` may be SQL reading a line's date (lineDate), its order's where the line has none.
QString damagedLineColumns(const QString& column);
void refuseDamagedLineDates(Database& db, const QString& column, const QString& statement,
                            const QVariantList& params);

// The refusal of an order's date that a read met: the order and the value as stored.
[[noreturn]] void refuseDamagedOrderDate(const QString& column, const QString& owner,
                                         const QVariant& value);

} // namespace ovra
