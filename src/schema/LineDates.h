#pragma once

#include <QString>

// The date an order line is read by. The lines hold copies of their order's dates, which every
// Close of the order rewrites; an older program saved lines without them. Where a line's copy is
// absent (Null or empty text) the line is read with its order's own date, so that it counts
// wherever its order counts; an order without the date lies in no period, with such lines.
namespace ovra {

// SQL for the date of the line whose copy is in `lineColumn`: the copy, or where it is absent the
// order's date in `orderColumn` (a column of the line's OrderHeader row joined in the statement).
// A damaged copy is the line's own and stays damaged.
QString lineDate(const QString& lineColumn, const QString& orderColumn);

// The same for a statement over the order lines alone (OrderDetail, unaliased), their `column`
// (OrderDate or PaidDate): the order's date is looked up by the line's order number, through the
// orders' key, only for a line whose copy is absent, within the one pass over the lines.
QString lineDateOfOrderLines(const QString& column);

} // namespace ovra
