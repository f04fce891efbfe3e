#include "customers/CustomerDiscount.h"

#include "core/NumberFormatting.h"

namespace ovra {

double discountFromTexts(const QString& whole, const QString& hundredths) {
    // The boxes take digits only, so every text they hold is a percent.
    return percentFromTexts(whole, hundredths).value_or(Percentage()).toStored();
}

QString discountWarningText(double discount) {
    const std::optional<Percentage> percent = Percentage::fromStored(discount);
    if (!percent || percent->isZero()) {
        return {};
    }
    return QStringLiteral(
               "Warning:\n\nAll items ordered for this customer will be discounted at ") +
           FormatAmount(percent->asNumber()) + QStringLiteral("%.");
}

} // namespace ovra
