/*
 * Applies a four-decimal percentage to money in 128-bit integer arithmetic, so the product of an
 * amount and a rate cannot overflow before a single division rounds it.
 */
#include "orders/Percentage.h"

#include <cmath>

namespace ovra {

namespace {

__extension__ typedef __int128 Wide;

// numerator / divisor rounded to a whole number; divisor > 0.
qint64 divideRounded(Wide numerator, Wide divisor, bool halfToEven) {
    const bool negative = numerator < 0;
    const Wide magnitude = negative ? -numerator : numerator;
    Wide quotient = magnitude / divisor;
    const Wide twiceRest = 2 * (magnitude % divisor);
    // Rounding works on the magnitude, so it is symmetric about zero. For example, 5/2 gives
    // quotient 2 and twiceRest 2, which equals the divisor: half to even keeps 2 because 2 is
    // even, while the other mode gives 3.
    if (twiceRest > divisor || (twiceRest == divisor && (!halfToEven || quotient % 2 != 0))) {
        ++quotient;
    }
    return qint64(negative ? -quotient : quotient);
}

constexpr Wide kHundredPercent = 100 * Percentage::kScale;

} // namespace

Percentage Percentage::fromDouble(double percent) {
    return Percentage(std::llround(percent * double(kScale)));
}

Currency Percentage::of(Currency amount) const {
    return Currency::fromStored(
        divideRounded(Wide(amount.stored()) * value_, kHundredPercent, true));
}

Currency Percentage::ofInCents(Currency amount) const {
    constexpr Wide kTenThousandthsPerCent = Currency::kScale / 100;
    return Currency::fromCents(divideRounded(Wide(amount.stored()) * value_,
                                             kHundredPercent * kTenThousandthsPerCent, false));
}

} // namespace ovra
