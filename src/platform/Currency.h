#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

namespace ovra {

// Money as a count of ten-thousandths, exactly as the company database stores it (12.50 is
// 125000). All money arithmetic, rounding, parsing and formatting happens here, never in double.
class Currency {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromStored(qint64 tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromCents(qint64 cents) {
        qint64 tenThousandths = 0;
        if (__builtin_mul_overflow(cents, 100, &tenThousandths)) {
            overflowed();
        }
        return Currency(tenThousandths);
    }
    // Reads a stored column value: an integer count of ten-thousandths (a floating-point one is
    // rounded to the nearest); Null gives 0. A value that is not a number (text such as 'abc' or
    // 'nan' included) or beyond what Currency holds is refused with a DamagedStoredValue naming
    // it, never guessed; `owner` ("order 1234") says whose amount it is.
    static Currency fromStoredVariant(const QVariant& value, const QString& owner = {});
    // The same for a value the caller names to the user itself: nullopt when it is damaged.
    static std::optional<Currency> checkedFromStored(const QVariant& value);
    // An amount held as a floating-point number of currency units (12.5 is 12.50), as options and
    // older single-precision fields hold money, rounded half to even at the fourth decimal;
    // nullopt when it is not a number or beyond what Currency holds.
    static std::optional<Currency> fromAmountDouble(double amount);
    // Parses a plain decimal text such as "-12.5" or "1234.56"; more than four decimals are
    // rounded half to even, as every conversion to money rounds. Empty or bad text: nullopt.
    static std::optional<Currency> parse(const QString& text);

    constexpr qint64 stored() const { return value_; }
    double toDouble() const { return double(value_) / kScale; }
    QVariant toVariant() const { return QVariant::fromValue(*this); }

    // "1234.50", "-0.25": two decimals, point as separator, no grouping, no symbol.
    QString toPlainText() const;

    // The arithmetic of money is checked: a result beyond the 64-bit count throws MoneyOverflow
    // (platform/DamagedAmounts.h), never wraps.
    constexpr Currency operator+(Currency other) const {
        qint64 sum = 0;
        if (__builtin_add_overflow(value_, other.value_, &sum)) {
            overflowed();
        }
        return Currency(sum);
    }
    constexpr Currency operator-(Currency other) const {
        qint64 difference = 0;
        if (__builtin_sub_overflow(value_, other.value_, &difference)) {
            overflowed();
        }
        return Currency(difference);
    }
    constexpr Currency operator-() const { return Currency() - *this; }
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }
    constexpr Currency operator*(qint64 quantity) const {
        qint64 product = 0;
        if (__builtin_mul_overflow(value_, quantity, &product)) {
            overflowed();
        }
        return Currency(product);
    }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return value_ == 0; }

    // A stored real of this size or more is no count of ten-thousandths that Currency holds.
    static constexpr double kBeyondRealCount = 9.2e18;

private:
    constexpr explicit Currency(qint64 value) : value_(value) {}
    [[noreturn]] static void overflowed();
    qint64 value_ = 0;
};

// How a division to a whole number rounds a half: to the even neighbour, as every conversion to
// money does, or away from zero, as shown amounts do.
enum class Rounding { HalfToEven, HalfAwayFromZero };

__extension__ typedef __int128 WideInteger;

// The one rounding division of money: numerator / divisor to the nearest whole number, a half by
// the rule; divisor > 0. Worked in 128 bits, so that an amount times a rate divides exactly;
// nullopt when the quotient is beyond 64 bits, before anything is narrowed.
std::optional<qint64> divideRounded(WideInteger numerator, qint64 divisor, Rounding rule);
// The same for a 64-bit value, whose quotient by a positive divisor always fits.
qint64 divideRounded(qint64 value, qint64 divisor, Rounding rule);

} // namespace ovra

Q_DECLARE_METATYPE(ovra::Currency)
