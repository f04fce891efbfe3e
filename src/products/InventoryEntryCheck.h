#pragma once

#include "core/NumberFormatting.h"
#include "products/InventoryLedger.h"

#include <QDate>
#include <QString>

namespace ovra {

// What the inventory transaction dialog's boxes hold when OK is pressed.
struct InventoryEntryTexts {
    QString date;
    QString quantity;
    QString description;
    BoxAmount cost; // a blank box is worth 0
};

// The dialog's refusals, in the order its tests run.
enum class InventoryEntryCheck {
    Passed,
    NoDate,
    InvalidDate,
    NoDescription,
    InvalidCost, // not an amount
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
    // Passed: the entry to save, the description as typed.
    InventoryEntry entry;
};

// The highest cost is below one million.
inline constexpr Currency kCostLimit = Currency::fromCents(100'000'000);

// Reads and tests the boxes: the date as the user's date settings read it (a time may follow),
// a description, a cost that is an amount below one million and not negative, a whole quantity
// other than 0 (the box takes nothing else), and no cost for a negative quantity.
InventoryEntryResult checkInventoryEntry(const InventoryEntryTexts& texts, const QDate& today);

} // namespace ovra
