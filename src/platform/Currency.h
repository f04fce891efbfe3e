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
    static constexpr Currency fromCents(qint64 cents) { return Currency(cents * 100); }
    // Reads a stored column value: an integer count of ten-thousandths (a floating-point one is
    // rounded to the nearest); Null gives 0. A value that is not a number or beyond what Currency
    // holds is refused with a DatabaseError naming it, never guessed.
    static Currency fromStoredVariant(const QVariant& value);
    // The same for a value the caller names to the user itself: nullopt when it is damaged.
    static std::optional<Currency> checkedFromStored(const QVariant& value);
    // An amount held as a floating-point number of currency units (12.5 is 12.50), as options and
    // older single-precision fields hold money, rounded half to even at the fourth decimal;
    // nullopt when it is not a number or beyond what Currency holds.
    static std::optional<Currency> fromAmountDouble(double amount);
    // Parses a plain decimal text such as "-12.5" or "1234.56"; more than four decimals are
    // rounded half to even, as every currency conversion of the program does. Empty or bad text:
    // nullopt.
    static std::optional<Currency> parse(const QString& text);

    constexpr qint64 stored() const { return value_; }
    double toDouble() const { return double(value_) / kScale; }
    QVariant toVariant() const { return QVariant::fromValue(*this); }

    // "1234.50", "-0.25": two decimals, point as separator, no grouping, no symbol.
    QString toPlainText() const;

    constexpr Currency operator+(Currency other) const { return Currency(value_ + other.value_); }
    constexpr Currency operator-(Currency other) const { return Currency(value_ - other.value_); }
    constexpr Currency operator-() const { return Currency(-value_); }
    Currency& operator+=(Currency other) {
        value_ += other.value_;
        return *this;
    }
    Currency& operator-=(Currency other) {
        value_ -= other.value_;
        return *this;
    }
    constexpr Currency operator*(qint64 quantity) const { return Currency(value_ * quantity); }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return value_ == 0; }

private:
    constexpr explicit Currency(qint64 value) : value_(value) {}
    qint64 value_ = 0;
};

// Rounds value / divisor to the nearest integer, half away from zero; divisor > 0. Shown amounts
// round this way.
qint64 divideRoundingHalfAwayFromZero(qint64 value, qint64 divisor);

} // namespace ovra

Q_DECLARE_METATYPE(ovra::Currency)
