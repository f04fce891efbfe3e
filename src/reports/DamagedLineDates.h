#pragma once

#include "reports/SalesLineSelection.h"

#include <QVariant>
#include <optional>

namespace ovra {

class Database;
class StoredDay;
class StoredRow;

// The guard on the report dates of the order lines a report reads one by one (selectOrderLinesAlone
// under a salesLineConditionOnLines, which lets every line with a damaged date through): each
// line's date is read with the line (StoredDay), and a line whose date is damaged counts nowhere.
// Only when one was met is the first line holding one looked up, by the same condition, to name it.
// A read that shows no day reads the damaged date alone (damagedOnlyColumn), so that the dates are
// still met without being returned.
class DamagedLineDates {
public:
    DamagedLineDates(SalesLineCondition lines, bool byOrderDate)
        : lines_(std::move(lines)), byOrderDate_(byOrderDate) {}

    // SQL for a column that holds the line's report date where it is damaged, and Null where it is
    // a date or absent.
    static QString damagedOnlyColumn(bool byOrderDate);

    // True when the day read from the row's `column` is damaged: the line is summed nowhere.
    bool meet(const StoredDay& day, const StoredRow& row, int column);
    // The same for the row's damagedOnlyColumn in `column`: true when it holds a value.
    bool meetDamagedOnly(const StoredRow& row, int column);
    // After the read: when a damaged date was met, refuses naming the order and line with the
    // lowest numbers that hold one (or, when it was mended since the read, the value met).
    void refuseIfMet(Database& db) const;

private:
    // Keeps the first damaged value met; true.
    bool remember(const StoredRow& row, int column);

    SalesLineCondition lines_;
    bool byOrderDate_;
    std::optional<QVariant> firstMet_;
};

// Before a read that tests the lines' report dates in the engine alone (the orders of Customers by
// Order Date): refuses naming the first line the criteria could count whose date is damaged.
void refuseDamagedSalesLineDates(Database& db, const ReportCriteria& criteria, bool byOrderDate);

} // namespace ovra
