#pragma once

#include "platform/Currency.h"
#include "platform/Database.h"
#include "reports/SalesLineSelection.h"

#include <QVariant>
#include <optional>

namespace ovra {

// The guard on the prices of the order lines a report reads one by one (selectOrderLinesAlone
// under a condition), and on the quantities they are summed by: each line's quantity and price
// come as stored, are looked at in the row, where a value the engine keeps as a count costs
// nothing to check, and the line's amount is worked out from them, rather than the statement
// reading them beside their product or working a guard out for every line. Only when a damaged
// price or quantity was met is the first order holding one in the lines looked up, by the same
// condition, to name it and the line.
class DamagedLinePrices {
public:
    explicit DamagedLinePrices(SalesLineCondition lines) : lines_(std::move(lines)) {}

    // The columns that a statement of the lines reads each line's quantity and price with, in
    // that order, last of its columns, for meet.
    static QString guardedColumns();

    // True when the quantity in the row's column, or the price in the column after it, is
    // damaged: the line's amount is summed nowhere.
    bool meet(const StoredRow& row, int column);
    // The quantity of the line meet passed last, as checked.
    qint64 quantity() const { return quantity_; }
    // The amount of the line meet passed last, while its row is read: its quantity times its
    // price as the engine multiplies them (two counts as a count, a price kept as a real as
    // reals); an amount beyond the range of money is a MoneyOverflow, as the engine's product
    // beyond it is.
    Currency amount() const;
    // After the read: when a damaged price was met, refuses with the one damaged-value message,
    // naming the order with the lowest number that holds one and its first such line (or, when it
    // was mended since the read, the value met).
    void refuseIfMet(Database& db) const;

private:
    SalesLineCondition lines_;
    std::optional<QString> firstMet_; // the message naming the first damaged value met
    StoredRow row_{nullptr};
    int priceColumn_ = 0;
    qint64 quantity_ = 0;
    std::optional<qint64> priceCount_;
};

} // namespace ovra
