#include "products/InventoryEntryCheck.h"

#include "core/DateFormatting.h"
#include "core/TextFormatting.h"

#include <QRegularExpression>

namespace ovra {

namespace {

// The number a text starts with, leading blanks skipped, as a typed figure is read: "12abc" is
// worth 12, a text without a number 0.
Currency leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d*\\.?\\d*)"));
    return Currency::parse(number.match(text).captured(1)).value_or(Currency());
}

} // namespace

InventoryEntryResult checkInventoryEntry(const InventoryEntryTexts& texts, const QDate& today) {
    InventoryEntryResult result;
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
    result.laterThanToday = *date > QDateTime(today, QTime(0, 0));
    if (TrimBlanks(texts.description).isEmpty()) {
        return refuse(InventoryEntryCheck::NoDescription);
    }
    const QString costText = TrimBlanks(texts.cost);
    const Currency cost =
        costText.isEmpty() ? Currency() : leadingNumber(QString(costText).remove(QLatin1Char(',')));
    if (cost >= kCostLimit) {
        return refuse(InventoryEntryCheck::CostTooHigh);
    }
    if (cost < Currency()) {
        return refuse(InventoryEntryCheck::NegativeCost);
    }
    const Currency quantity = leadingNumber(texts.quantity);
    if (quantity.isZero()) {
        return refuse(InventoryEntryCheck::ZeroQuantity);
    }
    if (quantity < Currency() && cost > Currency()) {
        return refuse(InventoryEntryCheck::CostNotZero);
    }
    result.entry = {*date, divideRoundingHalfToEven(quantity.stored(), Currency::kScale),
                    texts.description,
                    Currency::fromCents(divideRoundingHalfAwayFromZero(cost.stored(), 100))};
    return result;
}

} // namespace ovra
