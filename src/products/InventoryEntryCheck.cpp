/*
 * Tests the inventory dialog's boxes in a fixed order and stops at the first refusal, whose check
 * the result names. Only a passing result carries the entry to save.
 */
#include "products/InventoryEntryCheck.h"

#include "core/DateFormatting.h"
#include "core/TextFormatting.h"
#include "platform/WallClock.h"

namespace ovra {

InventoryEntryResult checkInventoryEntry(const InventoryEntryTexts& texts, const QDate& today) {
    InventoryEntryResult result;
    // Returns a copy of the result so far, so a refusal after the date was read still carries
    // laterThanToday.
    const auto refuse = [&](InventoryEntryCheck check) {
        result.check = check;
        return result;
    };
    if (TrimBlanks(texts.date).isEmpty()) {
        return refuse(InventoryEntryCheck::NoDate);
    }
    const std::optional<QDateTime> date = ParseUserDate(texts.date);
    if (!date) {
        return refuse(InventoryEntryCheck::InvalidDate);
    }
    result.laterThanToday = *date > wallClockTime(today);
    if (TrimBlanks(texts.description).isEmpty()) {
        return refuse(InventoryEntryCheck::NoDescription);
    }
    if (!texts.cost.amount) {
        return refuse(InventoryEntryCheck::InvalidCost);
    }
    const Currency cost = *texts.cost.amount;
    // The limit is 1,000,000.00, so 999,999.99 passes and 1,000,000.00 is refused.
    if (cost >= kCostLimit) {
        return refuse(InventoryEntryCheck::CostTooHigh);
    }
    if (cost < Currency()) {
        return refuse(InventoryEntryCheck::NegativeCost);
    }
    // "", "-" and anything not a whole number count 0.
    const qint64 quantity = texts.quantity.toLongLong();
    if (quantity == 0) {
        return refuse(InventoryEntryCheck::ZeroQuantity);
    }
    // A negative quantity with a cost of 0 passes; -3 with a cost of 0.01 is refused.
    if (quantity < 0 && cost > Currency()) {
        return refuse(InventoryEntryCheck::CostNotZero);
    }
    result.entry = {*date, quantity, texts.description, cost};
    return result;
}

} // namespace ovra
