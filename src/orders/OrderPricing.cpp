#include "orders/OrderPricing.h"

#include "core/NumberFormatting.h"
#include "core/OptionValues.h"

#include <cmath>

namespace ovra {

namespace {

Currency inCents(double value) {
    return Currency::fromCents(std::llround(value * 100));
}

// The charge of the first tier whose limit holds the value; 0 when none does.
Currency tierCharge(const std::array<Currency, ShippingRules::kTierCount>& limits,
                    const std::array<Currency, ShippingRules::kTierCount>& charges,
                    Currency value) {
    for (std::size_t i = 0; i < limits.size(); ++i) {
        if (limits[i] >= value) {
            return charges[i];
        }
    }
    return {};
}

} // namespace

Currency merchandiseAmount(const std::vector<PricedLine>& lines) {
    Currency sum;
    for (const PricedLine& line : lines) {
        sum += line.price * line.quantity;
    }
    return sum;
}

Currency taxableAmount(const std::vector<PricedLine>& lines) {
    Currency sum;
    for (const PricedLine& line : lines) {
        if (line.taxable) {
            sum += line.price * line.quantity;
        }
    }
    return sum;
}

qint64 shippingItemCount(const std::vector<PricedLine>& lines) {
    qint64 count = 0;
    for (const PricedLine& line : lines) {
        if (line.price >= Currency()) {
            count += line.quantity;
        }
    }
    return count;
}

ShippingRules ShippingRules::fromOptions(const OptionValues& options) {
    ShippingRules rules;
    rules.method = options.shippingChargeMethod;
    for (int i = 0; i < kTierCount; ++i) {
        rules.amountLimits[i] = inCents(options.shippingAmountLimits[i + 1]);
        rules.amountCharges[i] = inCents(options.shippingChargeByAmount[i + 1]);
        rules.countLimits[i] = inCents(options.shippingQuantityLimits[i + 1]);
        rules.countCharges[i] = inCents(options.shippingChargeByQuantity[i + 1]);
    }
    rules.percent = Percentage::fromStored(options.shippingPercent).value_or(Percentage());
    return rules;
}

std::optional<Currency> CalculateShipping(const ShippingRules& rules,
                                          const std::vector<PricedLine>& lines) {
    using Method = ShippingRules::Method;
    if (rules.method == int(Method::Typed)) {
        return std::nullopt;
    }
    if (lines.empty()) {
        return Currency();
    }
    const Currency amount = merchandiseAmount(lines);
    const qint64 count = shippingItemCount(lines);
    switch (Method(rules.method)) {
    case Method::ByAmount:
        return amount < Currency() ? Currency()
                                   : tierCharge(rules.amountLimits, rules.amountCharges, amount);
    case Method::ByItemCount:
        return count < 1 ? Currency()
                         : tierCharge(rules.countLimits, rules.countCharges,
                                      Currency::fromCents(count * 100));
    case Method::Percent:
        return count < 1 ? Currency() : rules.percent.of(amount);
    default:
        return Currency();
    }
}

Currency CalculateTax(const std::vector<PricedLine>& lines, Percentage rate, Currency taxInBox) {
    if (lines.empty()) {
        return {};
    }
    if (!rate.isZero() || taxInBox <= Currency()) {
        return rate.of(taxableAmount(lines));
    }
    return taxInBox;
}

QString orderTotalText(Currency total, const QString& currencySymbol) {
    return FormatPicture(total, QStringLiteral("#,###,##0.00"), currencySymbol);
}

Currency customerPrice(Currency listPrice, Percentage customerDiscount) {
    if (listPrice <= Currency()) {
        return listPrice;
    }
    return customerDiscount.remainder().of(listPrice);
}

Currency itemDiscountPrice(Currency retailPrice, Percentage discount) {
    return discount.remainder().ofInCents(retailPrice);
}

Currency orderDiscountAmount(Currency merchandise, Percentage discount) {
    return discount.ofInCents(merchandise);
}

QString orderDiscountPriceText(Currency discount) {
    return QLatin1Char('-') + FormatPicture(discount, QStringLiteral("###,###,##0.00"));
}

QString taxChangedText(Currency oldTax, Currency newTax, Percentage rate, bool isTaxExempt) {
    QString text = QStringLiteral("Tax changed from ") + FormatAmount(oldTax) +
                   QStringLiteral(" to ") + FormatAmount(newTax) +
                   QStringLiteral("\n\nOrder taxed at ") +
                   FormatPicture(rate.asNumber(), QStringLiteral("#0.0#")) + QLatin1Char('%');
    if (isTaxExempt) {
        text += QStringLiteral("\n\nWarning: Customer is Tax Exempt.");
    }
    return text;
}

} // namespace ovra
