#include "core/Percentage.h"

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
    if (twiceRest > divisor || (twiceRest == divisor && (!halfToEven || quotient % 2 != 0))) {
        ++quotient;
    }
    return qint64(negative ? -quotient : quotient);
}

constexpr Wide kHundredPercent = 100 * Percentage::kScale;
constexpr int kDecimals = 4;
// Far beyond any box, and within range once scaled.
constexpr int kMostWholeDigits = 9;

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
    if (stored.isNull()) {
        return Percentage();
    }
    bool isNumber = false;
    const double value = stored.toDouble(&isNumber);
    return isNumber ? fromStored(value) : std::nullopt;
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
