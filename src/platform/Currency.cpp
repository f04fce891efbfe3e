/*
 * Converts stored values, doubles and decimal text to Currency, and provides the rounding division
 * of money. The division works in 128 bits and narrows only a result that fits. The conversions
 * return nullopt for a value they refuse, and fromStoredVariant turns that into a
 * DamagedStoredValue.
 */
#include "platform/Currency.h"

#include "platform/DamagedAmounts.h"

#include <cmath>
#include <limits>

namespace ovra {

std::optional<qint64> divideRounded(WideInteger numerator, qint64 divisor, Rounding rule) {
    const bool negative = numerator < 0;
    const WideInteger magnitude = negative ? -numerator : numerator;
    WideInteger quotient = magnitude / divisor;
    const WideInteger twiceRest = 2 * (magnitude % divisor);
    // Rounds the magnitude and then restores the sign, so a half goes away from zero or to the
    // even quotient: 250/100 has quotient 2 and twiceRest 100 equal to the divisor, so HalfToEven
    // keeps 2 and HalfAwayFromZero gives 3; -250 gives -2 or -3.
    const bool halfUp = rule == Rounding::HalfAwayFromZero || quotient % 2 != 0;
    if (twiceRest > divisor || (twiceRest == divisor && halfUp)) {
        ++quotient;
    }
    const WideInteger rounded = negative ? -quotient : quotient;
    if (rounded < std::numeric_limits<qint64>::min() ||
        rounded > std::numeric_limits<qint64>::max()) {
        return std::nullopt;
    }
    return qint64(rounded);
}

qint64 divideRounded(qint64 value, qint64 divisor, Rounding rule) {
    // A qint64 divided by a positive divisor has a magnitude no greater than the value's, so this
    // quotient always fits and the dereference is never empty.
    return *divideRounded(WideInteger(value), divisor, rule);
}

void Currency::overflowed() {
    throw MoneyOverflow();
}

std::optional<Currency> Currency::checkedFromStored(const QVariant& value) {
    if (value.isNull()) {
        return Currency();
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Currency(value.toLongLong());
    case QMetaType::Double: {
        const double count = value.toDouble();
        // A real at or beyond kBeyondRealCount is refused before the cast to qint64; a smaller one
        // rounds with nearbyint in the current rounding mode, so 125000.4 gives 125000.
        if (!std::isfinite(count) || std::fabs(count) >= kBeyondRealCount) {
            return std::nullopt;
        }
        return Currency(qint64(std::nearbyint(count)));
    }
    default:
        // A money column turns any text that reads as a number into one; text (or bytes) kept as
        // such is no amount at all.
        return std::nullopt;
    }
}

Currency Currency::fromStoredVariant(const QVariant& value, const QString& owner) {
    const std::optional<Currency> amount = checkedFromStored(value);
    if (!amount) {
        throw DamagedStoredValue(damagedAmountText(owner, value));
    }
    return *amount;
}

std::optional<Currency> Currency::fromAmountDouble(double amount) {
    const double count = amount * double(kScale);
    if (!std::isfinite(count) || std::fabs(count) >= kBeyondRealCount) {
        return std::nullopt;
    }
    return Currency(qint64(std::nearbyint(count)));
}

std::optional<Currency> Currency::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    qsizetype at = 0;
    bool negative = false;
    if (trimmed[0] == QLatin1Char('-') || trimmed[0] == QLatin1Char('+')) {
        negative = trimmed[0] == QLatin1Char('-');
        at = 1;
    }
    qint64 whole = 0;
    qint64 fraction = 0; // in units of 10^-digits
    int digits = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; at < trimmed.size(); ++at) {
        const QChar c = trimmed[at];
        if (c == QLatin1Char('.')) {
            if (seenPoint) {
                return std::nullopt;
            }
            seenPoint = true;
            continue;
        }
        if (!c.isDigit()) {
            return std::nullopt;
        }
        seenDigit = true;
        const int d = c.digitValue();
        if (seenPoint) {
            // Digits past the ninth decimal are dropped, not rounded, which keeps the fraction
            // below 10^9.
            if (digits < 9) {
                fraction = fraction * 10 + d;
                ++digits;
            }
        } else {
            // Refuses before a digit could take whole * 10 + d above max / kScale.
            if (whole > (std::numeric_limits<qint64>::max() / kScale - 9) / 10) {
                return std::nullopt;
            }
            whole = whole * 10 + d;
        }
    }
    if (!seenDigit) {
        return std::nullopt;
    }
    qint64 scaledFraction = fraction;
    // Brings the fraction to ten-thousandths: "12.5" (fraction 5, one digit) gives 5000, and
    // "0.123456" (fraction 123456, six digits) is divided by 100 half to even, giving 1235.
    if (digits <= 4) {
        for (int i = digits; i < 4; ++i) {
            scaledFraction *= 10;
        }
    } else {
        qint64 divisor = 1;
        for (int i = 4; i < digits; ++i) {
            divisor *= 10;
        }
        scaledFraction = divideRounded(fraction, divisor, Rounding::HalfToEven);
    }
    const qint64 value = whole * kScale + scaledFraction;
    // The sign is applied to the combined count, so "-12.5" gives -125000.
    return Currency(negative ? -value : value);
}

QString Currency::toPlainText() const {
    // Rounds to cents half to even before formatting, so 125050 becomes 1250 cents and prints
    // "12.50".
    const qint64 cents = divideRounded(value_, 100, Rounding::HalfToEven);
    // The sign is written apart from the magnitude, so -25 cents keeps its minus although 25 / 100
    // is 0: "-0.25".
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

} // namespace ovra
