/*
 * Converts the automatic discount between its two text boxes, its stored double and the messages
 * shown after a save or on load, going through Percentage for the exact decimal.
 */
#include "customers/CustomerDiscount.h"

#include "core/NumberFormatting.h"

namespace ovra {

double discountFromTexts(const QString& whole, const QString& hundredths) {
    // The boxes take digits only, so every text they hold is a percent.
    return percentFromTexts(whole, hundredths).value_or(Percentage()).toStored();
}

QString discountWarningText(double discount) {
    const std::optional<Percentage> percent = Percentage::fromStored(discount);
    // A stored value that cannot be read as a percent gets no warning here, and neither does a
    // zero discount; damagedDiscountText reports the first case.
    if (!percent || percent->isZero()) {
        return {};
    }
    return QStringLiteral(
               "Warning:\n\nAll items ordered for this customer will be discounted at ") +
           FormatAmount(percent->asNumber()) + QStringLiteral("%.");
}

QString damagedDiscountText(double discount, const QString& customerNumber) {
    // Any readable value, zero included, gives the empty text.
    if (Percentage::fromStored(discount)) {
        return {};
    }
    return QStringLiteral("The Automatic Item Discount stored for customer %1 is damaged: its "
                          "boxes stand empty, and it is never used. Type it again to keep a "
                          "discount; saved with the boxes empty, the customer has none.")
        .arg(customerNumber);
}

} // namespace ovra
