/*
 * Checks shipping limits and charges stored as doubles against each kind's range, giving them as
 * money.
 */
#include "core/ShippingValues.h"

namespace ovra {

Currency highestShippingValue(ShippingValue kind) {
    switch (kind) {
    case ShippingValue::Charge:
        return Currency::fromCents(500'00);
    case ShippingValue::OrderTotalLimit:
        return Currency::fromCents(1'000'000'00);
    case ShippingValue::ItemCountLimit:
        break;
    }
    // Item counts fall through to the seven-digit ceiling.
    return Currency::fromCents(9'999'999'00);
}

std::optional<Currency> storedShippingValue(double stored, ShippingValue kind) {
    const std::optional<Currency> value = Currency::fromAmountDouble(stored);
    if (!value || *value < Currency() || *value > highestShippingValue(kind)) {
        return std::nullopt;
    }
    // A remainder against kScale means a fraction, so an item count of 3.5 is refused while 3
    // passes.
    if (kind == ShippingValue::ItemCountLimit && value->stored() % Currency::kScale != 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace ovra
