#include "core/NumberFormatting.h"

namespace ovra {

namespace {

constexpr qint64 kTenThousandthsPerCent = Currency::kScale / 100;

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The digits of a magnitude with "," between each group of three.
QString groupedDigits(quint64 magnitude) {
    const QString digits = QString::number(magnitude);
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += QLatin1Char(',');
        }
        grouped += digits[i];
    }
    return grouped;
}

quint64 magnitudeOf(qint64 value) {
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

} // namespace

std::optional<Currency> ParseAmountText(const QString& text, const QString& currencySymbol) {
    QString rest = text.trimmed();
    bool signSeen = false;
    bool negative = false;
    const auto takeSign = [&] {
        if (!signSeen && !rest.isEmpty() &&
            (rest[0] == QLatin1Char('-') || rest[0] == QLatin1Char('+'))) {
            signSeen = true;
            negative = rest[0] == QLatin1Char('-');
            rest.remove(0, 1);
        }
    };
    takeSign();
    if (!currencySymbol.isEmpty() && rest.startsWith(currencySymbol)) {
        rest.remove(0, currencySymbol.size());
        takeSign();
    }
    QString plain;
    plain.reserve(rest.size());
    bool pointSeen = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (c == QLatin1Char(',')) {
            // A separator stands between digits of the whole part, never first or doubled.
            if (pointSeen || i == 0 || !isAsciiDigit(rest[i - 1])) {
                return std::nullopt;
            }
            continue;
        }
        if (c == QLatin1Char('.')) {
            pointSeen = true;
        } else if (!isAsciiDigit(c)) {
            return std::nullopt;
        }
        plain += c;
    }
    if (rest.endsWith(QLatin1Char(','))) {
        return std::nullopt;
    }
    const std::optional<Currency> amount = Currency::parse(plain);
    if (!amount) {
        return std::nullopt;
    }
    return negative ? -*amount : *amount;
}

QString FormatAmount(Currency amount) {
    const qint64 cents = divideRoundingHalfAwayFromZero(amount.stored(), kTenThousandthsPerCent);
    const quint64 magnitude = magnitudeOf(cents);
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(groupedDigits(magnitude / 100))
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString FormatCount(qint64 count) {
    const QString digits = groupedDigits(magnitudeOf(count));
    return count < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace ovra
