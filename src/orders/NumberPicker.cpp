#include "orders/NumberPicker.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"
#include "products/CatalogueQueries.h"

#include <cmath>

namespace ovra {

namespace {

constexpr double kBeyondAnyKey = 9.2e18;

} // namespace

NumberPickerFace numberPickerFace(NumberPickerKind kind) {
    switch (kind) {
    case NumberPickerKind::Order:
        return {QStringLiteral("Select Order Number"), QStringLiteral("Order Number:"), 10, 2740,
                true};
    case NumberPickerKind::Item:
        return {QStringLiteral("Select Item Number"), QStringLiteral("Item Number:"), 20, 3150,
                false};
    case NumberPickerKind::Other:
        break;
    }
    return {QStringLiteral("Select Order Number"), QStringLiteral("Order Number:"), 10, 0, true};
}

std::optional<qint64> findOrderByTypedNumber(Database& db, const QString& typed) {
    const double number = std::round(NumericValue(typed));
    // A number beyond any 64-bit key is no order, and must not overflow on the way there.
    if (!(number >= 1 && number < kBeyondAnyKey)) {
        return std::nullopt;
    }
    const auto orderNumber = qint64(number);
    const QVariant found = db.scalar(
        QStringLiteral("SELECT OrderNumber FROM OrderHeader WHERE OrderNumber = ?"), {orderNumber});
    if (found.isNull()) {
        return std::nullopt;
    }
    return orderNumber;
}

std::optional<qint64> findItemByTypedNumber(Database& db, const QString& typed) {
    const std::optional<ItemRecord> item = findItemByDisplayNumber(db, typed);
    if (!item) {
        return std::nullopt;
    }
    return item->itemNumber;
}

} // namespace ovra
