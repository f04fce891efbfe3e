#pragma once

#include "core/Percentage.h"
#include "platform/Currency.h"
#include "platform/DatabaseError.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The prices of an order: its merchandise, shipping charge, tax, total and discounts. Every
// amount is Currency and every percentage a Percentage, so no value passes through floating
// point; shown amounts round half away from zero ("12.345" shows "12.35").
namespace ovra {

struct OptionValues;

// One stored order line as pricing sees it.
struct PricedLine {
    qint64 quantity = 0; // signed: negative for returned items
    Currency price;      // per unit; negative on an order-discount line
    bool taxable = false;
};

// The sum of price x quantity over the lines.
Currency merchandiseAmount(const std::vector<PricedLine>& lines);
// The sum of price x quantity over the taxable lines.
Currency taxableAmount(const std::vector<PricedLine>& lines);
// The items that count for shipping: the signed quantities of the lines, returns counting
// negative; an order-discount line (negative price) is no item. A count beyond 64 bits throws
// MoneyOverflow.
qint64 shippingItemCount(const std::vector<PricedLine>& lines);

// The shipping options. Tier limits and charges are money: each is taken to the cent once, so a
// limit of 50.01 holds an amount of 50.01.
struct ShippingRules {
    static constexpr int kTierCount = 7;
    enum class Method { Typed = 0, ByAmount = 1, ByItemCount = 2, Percent = 3 };

    int method = 0; // ShippingChargeMethod; other values charge nothing
    std::array<Currency, kTierCount> amountLimits{};
    std::array<Currency, kTierCount> amountCharges{};
    std::array<Currency, kTierCount> countLimits{};
    std::array<Currency, kTierCount> countCharges{};
    Percentage percent;
    // The method in use ("Shipping Charge by Order Total") when a stored value it charges by is
    // damaged: it then charges nothing.
    std::optional<QString> damaged;

    static ShippingRules fromOptions(const OptionValues& options);
};

// The shipping charge of the lines; nothing for the typed method, whose box keeps what the user
// typed. Without lines, or by damaged rules, the charge is 0.
std::optional<Currency> CalculateShipping(const ShippingRules& rules,
                                          const std::vector<PricedLine>& lines);

// The tax of the lines at the order's rate. While the rate is 0 a positive tax already in the box
// (typed, or made by Compute) stays. Without lines the tax is 0.
Currency CalculateTax(const std::vector<PricedLine>& lines, Percentage rate, Currency taxInBox);

// The order total as the order dialog shows it: the currency symbol before "#,###,##0.00"
// ("$1,234.50", "-$3.00", "1,234.50" without a symbol).
QString orderTotalText(Currency total, const QString& currencySymbol);

// The list price less the customer's automatic discount; a price of 0 or below is not discounted.
Currency customerPrice(Currency listPrice, Percentage customerDiscount);

// The item discount: the unit price left after the percentage, rounded to the cent.
Currency itemDiscountPrice(Currency retailPrice, Percentage discount);
// The order discount: the percentage of the order's merchandise, rounded to the cent. The price
// box shows it negated, "-0.00" included.
Currency orderDiscountAmount(Currency merchandise, Percentage discount);
QString orderDiscountPriceText(Currency discount);

// The one message about stored values an order cannot be priced by, each named with what it
// means for the order; empty when none is damaged. Shown under kDamagedValuesTitle.
QString damagedValuesText(const std::optional<QString>& taxRateOf, bool discount,
                          const std::optional<QString>& shippingMethod);

// The report after Compute changed the tax.
QString taxChangedText(Currency oldTax, Currency newTax, Percentage rate, bool isTaxExempt);
inline constexpr char kTaxChangedTitle[] = "Order Tax Changed";

} // namespace ovra
