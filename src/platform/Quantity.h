#pragma once

#include "platform/Database.h"
#include "platform/DatabaseError.h"

#include <QString>
#include <QVariant>
#include <optional>

// Counts of items as the company stores them (an order line's Quantity, an item's Inventory, an
// inventory transaction's Quantity: Longs of the data model), read and summed with the same care
// as money: a stored count that is no whole number within a Long is damaged, named to the user and
// never used, and a sum is never wrapped.
namespace ovra {

// The largest count a Long holds; the lowest is its negative less one.
inline constexpr qint64 kLargestStoredQuantity = 2147483647;

// The stored count, Null being 0; nullopt for text, a real or a whole number beyond a Long.
std::optional<qint64> checkedQuantity(const QVariant& stored);
// The same for a column of a row being read, which costs nothing for a count the engine holds as
// an integer.
std::optional<qint64> checkedQuantity(const StoredRow& row, int column);
// The same, refused with a DamagedStoredValue naming `owner` ("order 2, line 1").
qint64 quantityFromStored(const QVariant& stored, const QString& owner);

// The message for a damaged stored count; `owner` names the record holding it.
QString damagedQuantityText(const QString& owner, const QVariant& value);

// The stored count of a row being read, or a refusal naming its record by `owner()`, which only
// a refusal works out.
template <typename Owner> qint64 heldQuantity(const StoredRow& row, int column, Owner&& owner) {
    if (const std::optional<qint64> count = checkedQuantity(row, column)) {
        return *count;
    }
    throw DamagedStoredValue(damagedQuantityText(owner(), row.variant(column)));
}

// SQL that is 1 for a stored count checkedQuantity refuses and 0 for every other, cheap enough to
// be worked out for every line a report reads.
QString damagedQuantityTest(const QString& column);
// SQL that is 1 when `expression`, a whole number, is within a Long.
QString quantityRangeTest(const QString& expression);
// The message for a count that a change would take beyond the range of a Long; `owner` names the
// record holding it.
QString countBeyondRangeText(const QString& owner);

// The sum of two counts. Beyond 64 bits it throws MoneyOverflow (platform/DamagedAmounts.h), which
// withCheckedSums names as it names a sum of money: counts are priced and charged by.
qint64 addQuantities(qint64 sum, qint64 more);

} // namespace ovra
