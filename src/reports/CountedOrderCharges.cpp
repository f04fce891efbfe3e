#include "reports/CountedOrderCharges.h"

#include "platform/Database.h"

#include <algorithm>

namespace ovra {

namespace {

// Adds a charge as the engine's sum() adds counts; false for a value that is neither a count nor
// Null (the engine sums it as a real, or names it damaged) and for a sum past 64 bits (which the
// engine refuses).
bool addCharge(const StoredRow& row, int column, qint64& sum) {
    if (const std::optional<qint64> charge = row.count(column)) {
        return !__builtin_add_overflow(sum, *charge, &sum);
    }
    return row.isNull(column);
}

} // namespace

std::optional<qint64> CountedOrderCharges::orderNumber(const StoredRow& row, int column) {
    const std::optional<qint64> number = row.count(column);
    if (!number && !row.isNull(column)) {
        isEngineWork_ = true;
    }
    return number;
}

std::optional<CountedOrderCharges::Sums> CountedOrderCharges::sum(Database& db) {
    if (isEngineWork_) {
        return std::nullopt;
    }
    if (numbers_.empty()) {
        return Sums{};
    }
    // The lines come in the order they were entered, each order's together: mostly in order.
    if (!std::is_sorted(numbers_.begin(), numbers_.end())) {
        std::sort(numbers_.begin(), numbers_.end());
    }
    numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
    qint64 shipping = 0;
    qint64 tax = 0;
    bool isCounted = true;
    // The orders come by their number: each finds its place from the last one's.
    auto next = numbers_.cbegin();
    db.forEachStored(QStringLiteral("SELECT OrderNumber, ShippingCharge, Tax FROM OrderHeader"), {},
                     [&](const StoredRow& row) {
                         if (!isCounted) {
                             return;
                         }
                         const std::optional<qint64> number = row.count(0);
                         if (!number) {
                             // A key that is not a count equals no line's.
                             isCounted = row.isNull(0);
                             return;
                         }
                         if (next != numbers_.cbegin() && *std::prev(next) >= *number) {
                             next = std::lower_bound(numbers_.cbegin(), numbers_.cend(), *number);
                         }
                         while (next != numbers_.cend() && *next < *number) {
                             ++next;
                         }
                         if (next != numbers_.cend() && *next == *number) {
                             isCounted = addCharge(row, 1, shipping) && addCharge(row, 2, tax);
                         }
                     });
    if (!isCounted) {
        return std::nullopt;
    }
    return Sums{Currency::fromStored(shipping), Currency::fromStored(tax)};
}

} // namespace ovra
