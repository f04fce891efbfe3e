#include "platform/Currency.h"

#include "platform/DatabaseError.h"

#include <cmath>
#include <limits>

namespace ovra {

namespace {

// Rounds value / divisor to the nearest integer, half to even; divisor > 0.
qint64 divideRoundingHalfToEven(qint64 value, qint64 divisor) {
    qint64 quotient = value / divisor;
    qint64 remainder = value % divisor;
    if (remainder < 0) {
        remainder += divisor;
        quotient -= 1;
    }
    const qint64 twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (quotient % 2) != 0)) {
        quotient += 1;
    }
    return quotient;
}

} // namespace

qint64 divideRoundingHalfAwayFromZero(qint64 value, qint64 divisor) {
    const qint64 quotient = value / divisor;
    const qint64 remainder = value % divisor;
    const qint64 twice = remainder < 0 ? -remainder * 2 : remainder * 2;
    if (twice >= divisor) {
        return value < 0 ? quotient - 1 : quotient + 1;
    }
    return quotient;
}

namespace {

// Beyond this many ten-thousandths a double no longer converts to a 64-bit count.
constexpr double kBeyondRange = 9.2e18;

} // namespace

std::optional<Currency> Currency::checkedFromStored(const QVariant& value) {
    if (value.isNull()) {
        return Currency();
    }
    if (value.typeId() == QMetaType::Double) {
        const double count = value.toDouble();
        if (!std::isfinite(count) || std::fabs(count) >= kBeyondRange) {
            return std::nullopt;
        }
        return Currency(qint64(std::nearbyint(count)));
    }
    return Currency(value.toLongLong());
}

Currency Currency::fromStoredVariant(const QVariant& value) {
    const std::optional<Currency> amount = checkedFromStored(value);
    if (!amount) {
        throw DatabaseError(QString(), QStringLiteral("A stored amount (%1) is damaged: it is not "
                                                      "a number or beyond the range of money.")
                                           .arg(value.toString()));
    }
    return *amount;
}

std::optional<Currency> Currency::fromAmountDouble(double amount) {
    const double count = amount * double(kScale);
    if (!std::isfinite(count) || std::fabs(count) >= kBeyondRange) {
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
            if (digits < 9) {
                fraction = fraction * 10 + d;
                ++digits;
            }
        } else {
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
    if (digits <= 4) {
        for (int i = digits; i < 4; ++i) {
            scaledFraction *= 10;
        }
    } else {
        qint64 divisor = 1;
        for (int i = 4; i < digits; ++i) {
            divisor *= 10;
        }
        scaledFraction = divideRoundingHalfToEven(fraction, divisor);
    }
    const qint64 value = whole * kScale + scaledFraction;
    return Currency(negative ? -value : value);
}

QString Currency::toPlainText() const {
    const qint64 cents = divideRoundingHalfToEven(value_, 100);
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

} // namespace ovra
