/*
 * Prices an order from its lines: sums of price x quantity give the merchandise and taxable
 * amounts, ShippingRules turns the stored shipping options into seven tiers or a percentage, and
 * CalculateShipping and CalculateTax apply them. The remaining functions price single items and
 * discounts and build the texts the order dialog shows. The rules come from fromOptions, since a
 * damaged table found there turns the shipping charge to 0.
 */
#include "orders/OrderPricing.h"

#include "core/NumberFormatting.h"
#include "core/OptionValues.h"
#include "core/ShippingValues.h"
#include "platform/Quantity.h"

namespace ovra {

namespace {

// The charge of the first tier whose limit holds the value; 0 when none does.
Currency tierCharge(const std::array<Currency, ShippingRules::kTierCount>& limits,
                    const std::array<Currency, ShippingRules::kTierCount>& charges,
                    Currency value) {
    // The first limit that holds wins: with limits 50.00 and 100.00, an amount of 50.00 takes the
    // first charge, 75.00 the second, and 150.00, above both, charges 0.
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
        // Discount lines are skipped, but returns add their negative quantity, so 3 sold and 3
        // returned count 0 items.
        if (line.price >= Currency()) {
            count = addQuantities(count, line.quantity);
        }
    }
    return count;
}

ShippingRules ShippingRules::fromOptions(const OptionValues& options) {
    using Method = ShippingRules::Method;
    ShippingRules rules;
    rules.method = options.shippingChargeMethod;
    // Whether every value of a table is sound; a damaged one counts 0 and is never charged by.
    const auto take = [](double stored, ShippingValue kind, Currency& value) {
        // Each stored double is checked by its kind; the value is set either way, and only the
        // result tells whether the table stays sound.
        const std::optional<Currency> sound = storedShippingValue(stored, kind);
        value = sound.value_or(Currency());
        return sound.has_value();
    };
    bool amountTableSound = true;
    bool countTableSound = true;
    for (int i = 0; i < kTierCount; ++i) {
        // The stored tables are read from entry 1, so tier i takes entry i + 1.
        amountTableSound &= take(options.shippingAmountLimits[i + 1],
                                 ShippingValue::OrderTotalLimit, rules.amountLimits[i]);
        amountTableSound &= take(options.shippingChargeByAmount[i + 1], ShippingValue::Charge,
                                 rules.amountCharges[i]);
        countTableSound &= take(options.shippingQuantityLimits[i + 1],
                                ShippingValue::ItemCountLimit, rules.countLimits[i]);
        countTableSound &= take(options.shippingChargeByQuantity[i + 1], ShippingValue::Charge,
                                rules.countCharges[i]);
    }
    const std::optional<Percentage> percent = Percentage::fromStored(options.shippingPercent);
    rules.percent = percent.value_or(Percentage());
    // Only the table of the method in use can mark the rules damaged; a damaged table of another
    // method is ignored.
    switch (Method(rules.method)) {
    case Method::ByAmount:
        if (!amountTableSound) {
            rules.damaged = QStringLiteral("Shipping Charge by Order Total");
        }
        break;
    case Method::ByItemCount:
        if (!countTableSound) {
            rules.damaged = QStringLiteral("Shipping Charge by Item Count");
        }
        break;
    case Method::Percent:
        if (!percent) {
            rules.damaged = QStringLiteral("Shipping Charge as % of Order Total");
        }
        break;
    default:
        break;
    }
    return rules;
}

std::optional<Currency> CalculateShipping(const ShippingRules& rules,
                                          const std::vector<PricedLine>& lines) {
    using Method = ShippingRules::Method;
    // The typed method returns nothing before the empty check, so the box keeps its value even
    // without lines.
    if (rules.method == int(Method::Typed)) {
        return std::nullopt;
    }
    if (lines.empty() || rules.damaged) {
        return Currency();
    }
    const Currency amount = merchandiseAmount(lines);
    const qint64 count = shippingItemCount(lines);
    switch (Method(rules.method)) {
    case Method::ByAmount:
        // A negative merchandise amount, as from returns, is not looked up in the tiers.
        return amount < Currency() ? Currency()
                                   : tierCharge(rules.amountLimits, rules.amountCharges, amount);
    case Method::ByItemCount:
        // The count is turned into money to compare with the Currency limits: 3 items compare as
        // 3.00.
        return count < 1 ? Currency()
                         : tierCharge(rules.countLimits, rules.countCharges,
                                      Currency::fromCents(100) * count);
    case Method::Percent:
        // The percentage applies to the whole merchandise amount, discounts and returns included,
        // once at least one item counts.
        return count < 1 ? Currency() : rules.percent.of(amount);
    default:
        return Currency();
    }
}

Currency CalculateTax(const std::vector<PricedLine>& lines, Percentage rate, Currency taxInBox) {
    if (lines.empty()) {
        return {};
    }
    // With rate 0 and 4.00 in the box, the 4.00 stays; with rate 0 and 0.00 in the box, the tax is
    // computed as 0; any nonzero rate recomputes.
    if (!rate.isZero() || taxInBox <= Currency()) {
        return rate.of(taxableAmount(lines));
    }
    return taxInBox;
}

QString orderTotalText(Currency total, const QString& currencySymbol) {
    return FormatPicture(total, QStringLiteral("#,###,##0.00"), currencySymbol);
}

Currency customerPrice(Currency listPrice, Percentage customerDiscount) {
    // Zero and negative prices, such as discount lines, pass through unchanged.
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
    // The minus is added to the text, so a discount of 0 shows -0.00.
    return QLatin1Char('-') + FormatPicture(discount, QStringLiteral("###,###,##0.00"));
}

QString damagedValuesText(const std::optional<QString>& taxRateOf, bool discount,
                          const std::optional<QString>& shippingMethod) {
    QStringList damaged;
    if (taxRateOf) {
        damaged
            << QStringLiteral("the Tax Rate of %1 in Options: the tax stays 0.00").arg(*taxRateOf);
    }
    if (discount) {
        damaged << QStringLiteral("the customer's Automatic Item Discount: items are priced "
                                  "without it");
    }
    if (shippingMethod) {
        damaged
            << QStringLiteral("the %1 in Options: the shipping stays 0.00").arg(*shippingMethod);
    }
    // Empty when nothing is damaged, rather than the bare heading.
    if (damaged.isEmpty()) {
        return {};
    }
    return QStringLiteral("These stored values are damaged and are not used on this order:\n\n") +
           damaged.join(QLatin1Char('\n')) + QStringLiteral("\n\nEnter them again to use them.");
}

QString taxChangedText(Currency oldTax, Currency newTax, Percentage rate, bool isTaxExempt) {
    QString text = QStringLiteral("Tax changed from ") + FormatAmount(oldTax) +
                   QStringLiteral(" to ") + FormatAmount(newTax) +
                   QStringLiteral("\n\nOrder taxed at ") +
                   FormatPicture(rate.asNumber(), QStringLiteral("#0.0#")) + QLatin1Char('%');
    // The warning is appended whenever the customer is exempt, whatever the rate.
    if (isTaxExempt) {
        text += QStringLiteral("\n\nWarning: Customer is Tax Exempt.");
    }
    return text;
}

} // namespace ovra
