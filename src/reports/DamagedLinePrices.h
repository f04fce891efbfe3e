#pragma once

#include "reports/SalesLineSelection.h"

#include <QVariant>
#include <optional>

namespace ovra {

class Database;
class StoredRow;

// The guard on the prices of the order lines a report reads one by one (selectOrderLinesAlone
// under a condition), and on the quantities they are summed by: each line's price and quantity
// come as stored, and are looked at in the row, where a value the engine keeps as a count costs
// nothing to check, rather than the statement working a guard out for every line. Only when a
// damaged price or quantity was met is the first order holding one in the lines looked up, by the
// same condition, to name it and the line.
class DamagedLinePrices {
public:
    explicit DamagedLinePrices(SalesLineCondition lines) : lines_(std::move(lines)) {}

    // The columns that a statement of the lines reads each line's price and quantity with, last
    // of its columns, for meet.
    static QString guardedColumns();

    // True when the price in the row's column, or the quantity in the column after it, is
    // damaged: the line's amount is summed nowhere.
    bool meet(const StoredRow& row, int column);
    // After the read: when a damaged price was met, refuses with the one damaged-value message,
    // naming the order with the lowest number that holds one and its first such line (or, when it
    // was mended since the read, the value met).
    void refuseIfMet(Database& db) const;

private:
    SalesLineCondition lines_;
    std::optional<QString> firstMet_; // the message naming the first damaged value met
};

} // namespace ovra
