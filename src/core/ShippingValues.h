#pragma once

#include "platform/Currency.h"

#include <optional>

// The shipping tables' limits and charges, which the options hold as floating-point numbers, as
// money: the options window shows and reads them this way, and order pricing charges by them.
namespace ovra {

enum class ShippingValue { Charge, OrderTotalLimit, ItemCountLimit };

// The highest value each kind of box takes: charges 500.00, order totals 1,000,000.00 and item
// counts seven digits.
Currency highestShippingValue(ShippingValue kind);

// A stored limit or charge; nullopt when it is damaged: not a number, or outside 0 to the
// highest its box takes (an item count must also be whole).
std::optional<Currency> storedShippingValue(double stored, ShippingValue kind);

} // namespace ovra
