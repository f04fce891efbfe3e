#pragma once

#include "core/NumberFormatting.h"
#include "core/OptionValues.h"
#include "settings/MessageText.h"

#include <QString>
#include <array>
#include <optional>

namespace ovra {

// One of the two shipping charge tables: seven rows, each an upper limit (an order total or an
// item count) and the charge for values up to it. Indexed from 1, as the option globals are.
using ShippingColumn = std::array<double, OptionValues::kShippingBracketCount + 1>;

// Brings a table to its normal form: the rows in use among rows 2 to 7 stand together under
// row 1, and each positive limit is greater than the limit above it; a row out of order is
// dropped. Row 1 keeps its charge even with a limit of 0. Returns how many rows were dropped.
int NormalizeShippingTable(ShippingColumn& limits, ShippingColumn& charges);

enum class ShippingTableKind { ByOrderTotal, ByItemCount };

// One box of a table as the window shows it: its text, and the stored value behind it (none when
// the stored value is damaged: the box is then shown empty).
struct ShownShippingBox {
    QString text;
    std::optional<Currency> value;
};

// A table's boxes, rows 1 to 7 at positions 0 to 6: as the window shows them when it opens, and
// as they are read back when it closes.
template <typename Box> struct ShippingTableBoxes {
    std::array<Box, OptionValues::kShippingBracketCount> limits;
    std::array<Box, OptionValues::kShippingBracketCount> charges;
};

// The boxes' texts and values for a table's globals: charges "###,##0.00", order-total limits
// "#,###,##0.00", item counts as whole numbers.
ShippingTableBoxes<ShownShippingBox> ShownShippingTable(ShippingTableKind kind,
                                                        const OptionValues& options);

// How many decimals a table's limit and charge boxes take when typed.
int shippingLimitDecimals(ShippingTableKind kind);
inline constexpr int kShippingChargeDecimals = 2;

struct ShippingReadBack {
    int dropped = 0;          // rows dropped as out of order
    bool notAnAmount = false; // a typed box held no amount: its row kept its stored value
};

// Reads a table's boxes back into its option globals: charges 0 to 500.00, order-total limits
// 0 to 1,000,000.00, item counts as typed; a box that holds no amount leaves its value as it
// was; a later row without a limit loses its charge; then the table is normalised.
ShippingReadBack ReadBackShippingTable(ShippingTableKind kind,
                                       const ShippingTableBoxes<BoxAmount>& boxes,
                                       OptionValues& options);

// What the user is told when a table dropped rows.
MessageText DroppedRowsWarning(ShippingTableKind kind);
// What the user is told when a typed box held no amount.
MessageText NotAnAmountWarning(ShippingTableKind kind);

} // namespace ovra
