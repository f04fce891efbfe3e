#pragma once

#include "platform/Currency.h"

#include <compare>

namespace ovra {

// A percentage held to four decimals as a whole number (7.25 % is 72500), so that applying it to
// money is exact integer arithmetic. Rates, discounts and the shipping percent are stored as
// single-precision values; they are taken to four places once, when they are read.
class Percentage {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Percentage() = default;
    static constexpr Percentage fromTenThousandths(qint64 value) { return Percentage(value); }
    // Rounded half away from zero to four decimals.
    static Percentage fromDouble(double percent);

    constexpr qint64 tenThousandths() const { return value_; }
    double toDouble() const { return double(value_) / kScale; }
    constexpr bool isZero() const { return value_ == 0; }
    // What is left of a whole: 15 % gives 85 %.
    constexpr Percentage remainder() const { return Percentage(100 * kScale - value_); }
    // The percentage as a number with four decimals, for the format pictures.
    constexpr Currency asNumber() const { return Currency::fromStored(value_); }

    // amount x percentage / 100 at four decimals, half to even, as every conversion to money.
    Currency of(Currency amount) const;
    // amount x percentage / 100 rounded once to whole cents, half away from zero.
    Currency ofInCents(Currency amount) const;

    constexpr auto operator<=>(const Percentage&) const = default;

private:
    constexpr explicit Percentage(qint64 value) : value_(value) {}
    qint64 value_ = 0;
};

} // namespace ovra
