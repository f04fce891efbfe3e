#include "core/Percentage.h"

#include "platform/StoredValues.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace ovra {

namespace {

constexpr qint64 kHundredPercent = 100 * Percentage::kScale;
constexpr int kDecimals = 4;
// Far beyond any box, and within range once scaled.
constexpr int kMostWholeDigits = 9;

// amount x percentage / 100 in whole units of `unit` ten-thousandths, a half rounded by the rule.
// Every box holds a percentage below 100, whose share lies within the amount; a share beyond the
// range of money is refused before it is narrowed, never wrapped round.
qint64 shareOf(Currency amount, qint64 percentage, qint64 unit, Rounding rule) {
    const std::optional<qint64> units =
        divideRounded(WideInteger(amount.stored()) * percentage, kHundredPercent * unit, rule);
    if (!units || *units > std::numeric_limits<qint64>::max() / unit ||
        *units < std::numeric_limits<qint64>::min() / unit) {
        throw std::range_error("a percentage of an amount is beyond the range of money");
    }
    return *units;
}

// The digits of a box, blanks around them ignored; nullopt when anything else is in it.
std::optional<QString> digitsOf(const QString& box) {
    const QString digits = box.trimmed();
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    return digits;
}

} // namespace

std::optional<Percentage> Percentage::fromStored(double stored) {
    if (!std::isfinite(stored) || stored < 0 || stored >= 100) {
        return std::nullopt;
    }
    return Percentage(std::llround(stored * double(kScale)));
}

std::optional<Percentage> Percentage::fromStoredVariant(const QVariant& stored) {
    return fromStored(realFromStored(stored));
}

Currency Percentage::of(Currency amount) const {
    return Currency::fromStored(shareOf(amount, value_, 1, Rounding::HalfToEven));
}

Currency Percentage::ofInCents(Currency amount) const {
    constexpr qint64 kTenThousandthsPerCent = Currency::kScale / 100;
    return Currency::fromStored(
        shareOf(amount, value_, kTenThousandthsPerCent, Rounding::HalfAwayFromZero) *
        kTenThousandthsPerCent);
}

PercentTexts percentTexts(Percentage percent) {
    const qint64 value = percent.tenThousandths();
    PercentTexts texts{QString::number(value / Percentage::kScale), QStringLiteral("0")};
    if (const qint64 fraction = value % Percentage::kScale; fraction != 0) {
        QString decimals = QStringLiteral("%1").arg(fraction, kDecimals, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0'))) {
            decimals.chop(1);
        }
        texts.decimals = decimals;
    }
    return texts;
}

PercentTexts storedPercentTexts(double stored) {
    const std::optional<Percentage> percent = Percentage::fromStored(stored);
    return percent ? percentTexts(*percent) : PercentTexts{};
}

std::optional<Percentage> percentFromTexts(const QString& whole, const QString& decimals) {
    const std::optional<QString> wholeDigits = digitsOf(whole);
    const std::optional<QString> decimalDigits = digitsOf(decimals);
    if (!wholeDigits || !decimalDigits || decimalDigits->size() > kDecimals ||
        wholeDigits->size() > kMostWholeDigits) {
        return std::nullopt;
    }
    const qint64 wholePart = wholeDigits->isEmpty() ? 0 : wholeDigits->toLongLong();
    const qint64 fraction = decimalDigits->leftJustified(kDecimals, QLatin1Char('0')).toLongLong();
    return Percentage::fromTenThousandths(wholePart * Percentage::kScale + fraction);
}

} // namespace ovra
