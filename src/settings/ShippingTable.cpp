/*
 * Moves the two shipping charge tables between the option values and the window's boxes. Each
 * table pairs a limit column, by order total or by item count, with a charge column indexed 1 to
 * kRows, and ShippingTableKind picks the pair. Showing formats stored values with picture strings.
 * Reading back clamps typed amounts into range, clears the charges of unused rows, then packs used
 * rows upward and drops rows whose limits do not rise. The result's counts tell the caller whether
 * to show DroppedRowsWarning or NotAnAmountWarning.
 */
#include "settings/ShippingTable.h"

#include "core/NumberFormatting.h"
#include "core/ShippingValues.h"
#include "platform/Currency.h"

#include <algorithm>

namespace ovra {

namespace {

// Columns are indexed 1..kRows, while the box arrays are indexed from 0, hence the row - 1
// conversions below.
constexpr int kRows = OptionValues::kShippingBracketCount;

ShippingValue limitKind(ShippingTableKind kind) {
    return kind == ShippingTableKind::ByOrderTotal ? ShippingValue::OrderTotalLimit
                                                   : ShippingValue::ItemCountLimit;
}

// A box read back into its global: a typed value out of range is brought within it, as the
// table has always done; a box that holds no amount leaves the global as it was.
bool readBack(const BoxAmount& box, ShippingValue kind, double& global) {
    // When the box has no amount, the global keeps its old value. The result is false only when
    // box.typed is set, and that false sets notAnAmount.
    if (!box.amount) {
        return !box.typed;
    }
    // Typed amounts are clamped between a zero Currency and the kind's highest value, so a typed
    // -5 is stored as 0.
    global = std::clamp(*box.amount, Currency(), highestShippingValue(kind)).toDouble();
    return true;
}

ShownShippingBox shown(double stored, ShippingValue kind, const QString& picture) {
    // When storedShippingValue gives nothing, the box shows empty text and carries no value.
    const std::optional<Currency> value = storedShippingValue(stored, kind);
    return {value ? FormatPicture(*value, picture) : QString(), value};
}

// Moves each row in use up into the first unused row above it; row 1 is never filled from below.
void packRowsInUse(ShippingColumn& limits, ShippingColumn& charges) {
    // Example over five rows: limits 10, 0, 0, 30, 40 become 10, 30, 40, 0, 0, with each charge
    // moving along with its limit. The last row has nothing below it, so j stops short of kRows.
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

// Deducing the reference type lets one selector serve both const and non-const OptionValues.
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
    // Each pass packs the rows, then drops the first row whose limit fails to rise. Because every
    // drop zeroes a positive limit, the loop ends. Example: limits 10, 5, 20 drop row 2 (5 <= 10),
    // pack to 10, 20, and return 1.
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

int shippingLimitDecimals(ShippingTableKind kind) {
    // Order-total limits have as many decimals as the charges; item counts are whole numbers.
    return kind == ShippingTableKind::ByOrderTotal ? kShippingChargeDecimals : 0;
}

ShippingReadBack ReadBackShippingTable(ShippingTableKind kind,
                                       const ShippingTableBoxes<BoxAmount>& boxes,
                                       OptionValues& options) {
    ShippingColumn& limits = limitsOf(kind, options);
    ShippingColumn& charges = chargesOf(kind, options);
    ShippingReadBack result;
    // Both boxes of a row are always read, so every box without an amount is noticed. A zero limit
    // clears the charge of rows 2 and up, but row 1 keeps its charge even with a zero limit.
    for (int row = 1; row <= kRows; ++row) {
        const auto box = std::size_t(row - 1);
        const bool chargeRead = readBack(boxes.charges[box], ShippingValue::Charge, charges[row]);
        const bool limitRead = readBack(boxes.limits[box], limitKind(kind), limits[row]);
        result.notAnAmount = result.notAnAmount || !chargeRead || !limitRead;
        if (row > 1 && limits[row] == 0) {
            charges[row] = 0;
        }
    }
    // Normalizing runs after every row is read, so the drop test sees the clamped values.
    result.dropped = NormalizeShippingTable(limits, charges);
    return result;
}

MessageText DroppedRowsWarning(ShippingTableKind kind) {
    // The range name fills both %1 places in the text and the one in the title.
    const QString range = kind == ShippingTableKind::ByOrderTotal ? QStringLiteral("Order Total")
                                                                  : QStringLiteral("Item Count");
    return {QStringLiteral("One or more Shipping Charges will be dropped because of an invalid "
                           "%1 Range.\n%1 Ranges must be in ascending order except for a value "
                           "of zero.\n\nCheck the Shipping Charges in Options. Press F1 on the "
                           "Options Screen for help.")
                .arg(range),
            QStringLiteral("Invalid %1 Range for Shipping Charges").arg(range)};
}

MessageText NotAnAmountWarning(ShippingTableKind kind) {
    const QString table = kind == ShippingTableKind::ByOrderTotal
                              ? QStringLiteral("Shipping Charge by Order Total")
                              : QStringLiteral("Shipping Charge by Item Count");
    // The shared kEnterAnAmountText follows as the message's second paragraph.
    return {QStringLiteral("A box of the %1 table holds no amount: its row keeps the value it "
                           "had.\n\n%2")
                .arg(table, QLatin1String(kEnterAnAmountText)),
            QStringLiteral("Invalid Shipping Charges")};
}

ShippingTableBoxes<ShownShippingBox> ShownShippingTable(ShippingTableKind kind,
                                                        const OptionValues& options) {
    const ShippingColumn& limits = limitsOf(kind, options);
    const ShippingColumn& charges = chargesOf(kind, options);
    // Order totals show with thousands separators and two decimals; item counts show as whole
    // numbers.
    const QString limitPicture = kind == ShippingTableKind::ByOrderTotal
                                     ? QStringLiteral("#,###,##0.00")
                                     : QStringLiteral("######0");
    ShippingTableBoxes<ShownShippingBox> table;
    for (int row = 1; row <= kRows; ++row) {
        const auto box = std::size_t(row - 1);
        // Charges always use the two-decimal money picture, in both tables.
        table.charges[box] =
            shown(charges[row], ShippingValue::Charge, QStringLiteral("###,##0.00"));
        table.limits[box] = shown(limits[row], limitKind(kind), limitPicture);
    }
    return table;
}

} // namespace ovra
