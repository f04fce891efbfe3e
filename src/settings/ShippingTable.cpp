#include "settings/ShippingTable.h"

#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "platform/Currency.h"

#include <algorithm>

namespace ovra {

namespace {

constexpr int kRows = OptionValues::kShippingBracketCount;

const Currency kHighestCharge = Currency::fromCents(500'00);
const Currency kHighestOrderTotal = Currency::fromCents(1'000'000'00);

double clampedAmount(const QString& typed, Currency highest) {
    const Currency amount = Currency::parse(CleanAmountText(typed)).value_or(Currency());
    return std::clamp(amount, Currency(), highest).toDouble();
}

// Moves each row in use up into the first unused row above it; row 1 is never filled from below.
void packRowsInUse(ShippingColumn& limits, ShippingColumn& charges) {
    for (int j = 2; j < kRows; ++j) {
        if (limits[j] != 0) {
            continue;
        }
        for (int k = j + 1; k <= kRows; ++k) {
            if (limits[k] > 0) {
                limits[j] = limits[k];
                charges[j] = charges[k];
                limits[k] = 0;
                charges[k] = 0;
                break;
            }
        }
    }
}

template <class Options> auto& limitsOf(ShippingTableKind kind, Options& options) {
    return kind == ShippingTableKind::ByOrderTotal ? options.shippingAmountLimits
                                                   : options.shippingQuantityLimits;
}

template <class Options> auto& chargesOf(ShippingTableKind kind, Options& options) {
    return kind == ShippingTableKind::ByOrderTotal ? options.shippingChargeByAmount
                                                   : options.shippingChargeByQuantity;
}

} // namespace

int NormalizeShippingTable(ShippingColumn& limits, ShippingColumn& charges) {
    int dropped = 0;
    for (;;) {
        packRowsInUse(limits, charges);
        int outOfOrder = 0;
        for (int j = 2; j <= kRows && outOfOrder == 0; ++j) {
            // Equal limits count as out of order: the lower of the two rows goes.
            if (limits[j] > 0 && limits[j] <= limits[j - 1]) {
                outOfOrder = j;
            }
        }
        if (outOfOrder == 0) {
            return dropped;
        }
        limits[outOfOrder] = 0;
        charges[outOfOrder] = 0;
        ++dropped;
    }
}

double ShippingChargeFromText(const QString& typed) {
    return clampedAmount(typed, kHighestCharge);
}

double OrderTotalLimitFromText(const QString& typed) {
    return clampedAmount(typed, kHighestOrderTotal);
}

double ItemCountFromText(const QString& typed) {
    const QString trimmed = typed.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed[digits].isDigit()) {
        ++digits;
    }
    return trimmed.left(digits).toDouble();
}

int ReadBackShippingTable(ShippingTableKind kind, const ShippingTableTexts& texts,
                          OptionValues& options) {
    ShippingColumn& limits = limitsOf(kind, options);
    ShippingColumn& charges = chargesOf(kind, options);
    for (int row = 1; row <= kRows; ++row) {
        const auto box = std::size_t(row - 1);
        charges[row] = ShippingChargeFromText(texts.charges[box]);
        limits[row] = kind == ShippingTableKind::ByOrderTotal
                          ? OrderTotalLimitFromText(texts.limits[box])
                          : ItemCountFromText(texts.limits[box]);
        if (row > 1 && limits[row] == 0) {
            charges[row] = 0;
        }
    }
    return NormalizeShippingTable(limits, charges);
}

MessageText DroppedRowsWarning(ShippingTableKind kind) {
    const QString range = kind == ShippingTableKind::ByOrderTotal ? QStringLiteral("Order Total")
                                                                  : QStringLiteral("Item Count");
    return {QStringLiteral("One or more Shipping Charges will be dropped because of an invalid "
                           "%1 Range.\n%1 Ranges must be in ascending order except for a value "
                           "of zero.\n\nCheck the Shipping Charges in Options. Press F1 on the "
                           "Options Screen for help.")
                .arg(range),
            QStringLiteral("Invalid %1 Range for Shipping Charges").arg(range)};
}

ShippingTableTexts ShippingTableTextsOf(ShippingTableKind kind, const OptionValues& options) {
    const ShippingColumn& limits = limitsOf(kind, options);
    const ShippingColumn& charges = chargesOf(kind, options);
    ShippingTableTexts texts;
    for (int row = 1; row <= kRows; ++row) {
        const auto box = std::size_t(row - 1);
        texts.charges[box] = FormatAmount(Currency::fromDouble(charges[row]));
        texts.limits[box] = kind == ShippingTableKind::ByOrderTotal
                                ? FormatAmount(Currency::fromDouble(limits[row]))
                                : QString::number(limits[row], 'f', 0);
    }
    return texts;
}

} // namespace ovra
