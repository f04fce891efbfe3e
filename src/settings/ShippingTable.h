#pragma once

#include "core/OptionValues.h"
#include "settings/MessageText.h"

#include <QString>
#include <array>

namespace ovra {

// One of the two shipping charge tables: seven rows, each an upper limit (an order total or an
// item count) and the charge for values up to it. Indexed from 1, as the option globals are.
using ShippingColumn = std::array<double, OptionValues::kShippingBracketCount + 1>;

// Brings a table to its normal form: the rows in use among rows 2 to 7 stand together under
// row 1, and each positive limit is greater than the limit above it; a row out of order is
// dropped. Row 1 keeps its charge even with a limit of 0. Returns how many rows were dropped.
int NormalizeShippingTable(ShippingColumn& limits, ShippingColumn& charges);

enum class ShippingTableKind { ByOrderTotal, ByItemCount };

// The boxes of one table as typed, rows 1 to 7 at positions 0 to 6.
struct ShippingTableTexts {
    std::array<QString, OptionValues::kShippingBracketCount> limits;
    std::array<QString, OptionValues::kShippingBracketCount> charges;
};

// Reads a table's boxes back into its option globals: charges 0 to 500.00, order-total limits
// 0 to 1,000,000.00, item counts as typed; a later row without a limit loses its charge; then
// the table is normalised. Returns the number of rows dropped.
int ReadBackShippingTable(ShippingTableKind kind, const ShippingTableTexts& texts,
                          OptionValues& options);

// What the user is told when a table dropped rows.
MessageText DroppedRowsWarning(ShippingTableKind kind);

// A charge box read back: the typed amount, cut to two decimals, within 0 to 500.00.
double ShippingChargeFromText(const QString& typed);
// An order-total limit box read back: within 0 to 1,000,000.00.
double OrderTotalLimitFromText(const QString& typed);
// An item-count box read back: the leading whole number, 0 for none.
double ItemCountFromText(const QString& typed);

// The boxes' texts for a table's globals, as the window shows them when it opens.
ShippingTableTexts ShippingTableTextsOf(ShippingTableKind kind, const OptionValues& options);

} // namespace ovra
