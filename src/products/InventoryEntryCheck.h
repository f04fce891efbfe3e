#pragma once

#include "products/InventoryLedger.h"

#include <QDate>
#include <QString>

namespace ovra {

// What the inventory transaction dialog's boxes hold when OK is pressed.
struct InventoryEntryTexts {
    QString date;
    QString quantity;
    QString description;
    QString cost;
};

// The dialog's refusals, in the order its tests run.
enum class InventoryEntryCheck {
    Passed,
    NoDate,
    InvalidDate,
    NoDescription,
    CostTooHigh,
    NegativeCost,
    ZeroQuantity,
    CostNotZero // a negative quantity with a cost above 0
};

struct InventoryEntryResult {
    InventoryEntryCheck check = InventoryEntryCheck::Passed;
    // The date is later than today (a time on today counts): warned about, then saved. Only
    // known once the date was read, so false for the two date refusals.
    bool laterThanToday = false;
    // Passed: the entry to save, the description as typed, the cost to whole cents.
    InventoryEntry entry;
};

// The highest cost is below one million.
inline constexpr Currency kCostLimit = Currency::fromCents(100'000'000);

// Reads and tests the boxes: the date as the user's date settings read it (a time may follow),
// a description, a cost ("," ignored, empty is 0) below one million and not negative, a quantity
// other than 0, and no cost for a negative quantity. The cost and the quantity are worth the
// number their text starts with, 0 when it starts with none.
InventoryEntryResult checkInventoryEntry(const InventoryEntryTexts& texts, const QDate& today);

} // namespace ovra
