#pragma once

#include "core/ReportCriteria.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace ovra {

class Database;

// The order lines whose item exists, each with its item's style and product line, as a FROM
// clause, for a statement that tests the lines' items in the engine (the orders with a counted
// line). No index of the lines serves a report's period (their dates have none), so every report
// reads them all, in the table's order: walking them by item for a grouping costs a random read
// per line, over ten times as long as reading them in order.
QString salesLineSource();

// SQL for a line's report date: its order date, or its paid date (the no-date marker while
// unpaid), each the line's copy or, where the line has none, its order's (lineDateOfOrderLines).
QString salesDate(bool byOrderDate);

// The condition that lets through exactly the lines the criteria count, as " WHERE ..." with its
// values in order:
// - the report date from the first day's midnight to before the midnight after the last day, so
//   both days count whole, whatever time a line carries;
// - not of an excluded style (ProductLevel::Style) or product line (ProductLevel::Line), source
//   or order method;
// - retail (OrderType 1) and wholesale (2) lines only when included; any other type passes;
// - by the sign of its quantity as the returns choice says (0 counts as a sale).
// Sales by Year passes its own bounds; the other reports the criteria's dates.
struct SalesLineCondition {
    QString where;
    QVariantList params;
};
SalesLineCondition salesLineCondition(const ReportCriteria& criteria, const QDate& firstDay,
                                      const QDate& lastDay, bool byOrderDate);
SalesLineCondition salesLineCondition(const ReportCriteria& criteria);
// The same condition without its tests of the line's item (an excluded style or product line),
// for a caller that reads the lines alone and tests each line's item itself, and reads each
// line's report date itself (DamagedLineDates): a line whose report date is damaged comes through
// too, whatever the period, so that the read meets it rather than leaving it out. `withinPeriod`
// (" AND ..." with its values) tests the dates in the period further.
SalesLineCondition salesLineConditionOnLines(const ReportCriteria& criteria, const QDate& firstDay,
                                             const QDate& lastDay, bool byOrderDate,
                                             const SalesLineCondition& withinPeriod = {});
// The lines that condition lets through whose report date is damaged, whatever the period.
SalesLineCondition salesLinesWithDamagedDates(const ReportCriteria& criteria, bool byOrderDate);

// For a statement over OrderHeader, the test that lets an order through when it has a line the
// condition counts: " EXISTS (...)" or " OrderHeader.OrderNumber IN (...)", taking the
// condition's values. Over a period that holds most of the orders each order looks its own lines
// up by its key, which spares making and searching a list of nearly every order (a quarter to a
// third of the time over five years); over a shorter period the period's lines are read once for
// the list of their orders, rather than every order of every year looked at (half the time over
// one month).
QString orderHasCountedLine(const SalesLineCondition& lines, bool periodHoldsMostOrders);
// Whether at least half of the company's orders are dated in the period, both days whole.
bool holdsMostOrders(Database& db, const QDate& firstDay, const QDate& lastDay);

// What a counted line adds to at a level of grouping: its item, its item's style or product line.
enum class GroupLevel { Item, Style, Line };
// Styles or lines by the criteria's product level; items when asked for.
GroupLevel groupLevelOf(const ReportCriteria& criteria, bool itemLevel);

// A statement over the order lines alone up to its FROM clause, "SELECT columns FROM ...", in the
// table's order, for a caller that holds every item by its key (ItemGroups) and drops the lines of
// an item that is gone or excluded, as salesLineSource() under salesLineCondition would: each line
// is then read without its item being looked up. With salesLineConditionOnLines.
QString selectOrderLinesAlone(const QString& columns);

} // namespace ovra
