#pragma once

#include "platform/Currency.h"

#include <QtGlobal>
#include <optional>
#include <vector>

namespace ovra {

class Database;
class StoredRow;

// The tax and shipping of the orders that hold a counted line, from a read of the lines alone
// that met each counted line's order number: the orders are then read once in their table's
// order and summed where they are among those met, where the engine would look every order's own
// lines up again through the lines' key (two cursors and a walk of the index for each order: as
// long as the read of the lines itself). Only what the engine would sum alike is summed here:
// order numbers and charges kept as counts (or Null); anything else leaves the sums to the engine.
class CountedOrderCharges {
public:
    struct Sums {
        Currency shipping;
        Currency tax;
    };

    // A counted line's order number, in the row's column.
    void meet(const StoredRow& row, int column) {
        const std::optional<qint64> number = orderNumber(row, column);
        if (!number) {
            return;
        }
        if (numbers_.empty() || *number != numbers_.back()) {
            numbers_.push_back(*number);
        }
    }

    // After the lines: the shipping and tax of the orders met, each once, as the engine's sums
    // over them give them; nothing when a value met or read is one that the engine, not this
    // count, must sum or name (the caller then sums in the engine).
    std::optional<Sums> sum(Database& db);

private:
    // The row's order number when it is kept as a count; a Null one matches no order.
    std::optional<qint64> orderNumber(const StoredRow& row, int column);

    std::vector<qint64> numbers_; // as met, each run of one order's lines once
    bool isEngineWork_ = false;   // an order number met that is neither a count nor Null
};

} // namespace ovra
