#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

namespace ovra {

// A percentage held to four decimals as a whole number (7.25 % is 72500), so that applying it to
// money is exact integer arithmetic. Rates, discounts and the shipping percent are stored as
// floating-point values; they are taken to four places once, when they are read, and stored back
// as the double nearest that decimal, so a value reads back as it was shown.
class Percentage {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Percentage() = default;
    static constexpr Percentage fromTenThousandths(qint64 value) { return Percentage(value); }
    // A stored rate, discount or percent, rounded half away from zero to four decimals. Every box
    // for one holds two whole digits: a stored value that is not a number, infinite, negative or
    // 100 or more is damaged and gives nullopt.
    static std::optional<Percentage> fromStored(double stored);
    // The same for a column value: Null is 0, and text kept in the column is damaged too.
    static std::optional<Percentage> fromStoredVariant(const QVariant& stored);

    constexpr qint64 tenThousandths() const { return value_; }
    // The double nearest the four-decimal value: 12.36 is stored as the double nearest 12.36.
    double toStored() const { return double(value_) / kScale; }
    constexpr bool isZero() const { return value_ == 0; }
    // What is left of a whole: 15 % gives 85 %.
    constexpr Percentage remainder() const { return Percentage(100 * kScale - value_); }
    // The percentage as a number with four decimals, for the format pictures.
    constexpr Currency asNumber() const { return Currency::fromStored(value_); }

    // amount x percentage / 100 at four decimals, half to even, as every conversion to money.
    Currency of(Currency amount) const;
    // amount x percentage / 100 rounded once to whole cents, half away from zero.
    Currency ofInCents(Currency amount) const;
    // Both go through Currency's one rounding division, and throw std::range_error for a share
    // beyond the range of money, which only a percentage far beyond any box could give.

    constexpr auto operator<=>(const Percentage&) const = default;

private:
    constexpr explicit Percentage(qint64 value) : value_(value) {}
    qint64 value_ = 0;
};

// A percentage as the two boxes of a rate or discount show it and take it: the whole part, and
// the decimals after the point, as few as the value needs ("0" for none). 7.25 shows "7" and
// "25", 7.5 "7" and "5", 7.05 "7" and "05", 7 "7" and "0", 8.875 "8" and "875".
struct PercentTexts {
    QString whole;
    QString decimals;

    bool operator==(const PercentTexts&) const = default;
};
PercentTexts percentTexts(Percentage percent);
// The texts of a stored value; both empty when it is damaged, so that no guessed number is shown.
PercentTexts storedPercentTexts(double stored);

// The percentage the two boxes hold, read exactly: "7" and "25" give 7.25, "5" in the decimal
// box .5, "05" .05; an empty box counts 0 and blanks around the digits are ignored. A box holding
// anything but digits, or more than four decimals, gives nullopt.
std::optional<Percentage> percentFromTexts(const QString& whole, const QString& decimals);

} // namespace ovra
