#include "core/NumberFormatting.h"

#include <algorithm>

namespace ovra {

namespace {

constexpr int kCurrencyDecimals = 4;

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Digits with "," between each group of three.
QString groupedDigits(const QString& digits) {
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

qint64 powerOfTen(int exponent) {
    qint64 power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// What a format picture asks for.
struct NumberPicture {
    bool grouped = false;
    int minWholeDigits = 0; // the "0"s before the point
    int minDecimals = 0;    // the "0"s after it
    int maxDecimals = 0;    // every digit sign after it

    static NumberPicture parse(const QString& picture) {
        NumberPicture shape;
        const qsizetype point = picture.indexOf(QLatin1Char('.'));
        const QStringView whole = QStringView(picture).left(point < 0 ? picture.size() : point);
        shape.grouped = whole.contains(QLatin1Char(','));
        shape.minWholeDigits = int(whole.count(QLatin1Char('0')));
        if (point >= 0) {
            for (const QChar c : QStringView(picture).mid(point + 1)) {
                if (c == QLatin1Char('0')) {
                    ++shape.minDecimals;
                    ++shape.maxDecimals;
                } else if (c == QLatin1Char('#')) {
                    ++shape.maxDecimals;
                }
            }
        }
        return shape;
    }

    // The text of a rounded magnitude and its decimal digits (maxDecimals of them).
    QString format(bool negative, quint64 whole, QString decimals, const QString& prefix) const {
        while (decimals.size() > minDecimals && decimals.endsWith(QLatin1Char('0'))) {
            decimals.chop(1);
        }
        QString digits = whole == 0 && minWholeDigits == 0 ? QString() : QString::number(whole);
        if (digits.size() < minWholeDigits) {
            digits.prepend(QString(minWholeDigits - digits.size(), QLatin1Char('0')));
        }
        QString text = grouped ? groupedDigits(digits) : digits;
        if (!decimals.isEmpty()) {
            text += QLatin1Char('.') + decimals;
        }
        return (negative ? QStringLiteral("-") : QString()) + prefix + text;
    }
};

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

QString FormatPicture(Currency amount, const QString& picture, const QString& prefix) {
    const NumberPicture shape = NumberPicture::parse(picture);
    // Currency holds four decimals: a picture with more shows zeros beyond them.
    const int kept = std::min(shape.maxDecimals, kCurrencyDecimals);
    const qint64 divisor = powerOfTen(kCurrencyDecimals - kept);
    const qint64 rounded = divideRoundingHalfAwayFromZero(amount.stored(), divisor);
    const quint64 magnitude = magnitudeOf(rounded);
    const quint64 unit = quint64(powerOfTen(kept));
    QString decimals = kept == 0
                           ? QString()
                           : QStringLiteral("%1").arg(magnitude % unit, kept, 10, QLatin1Char('0'));
    decimals += QString(shape.maxDecimals - kept, QLatin1Char('0'));
    return shape.format(rounded < 0, magnitude / unit, decimals, prefix);
}

QString FormatPicture(qint64 value, const QString& picture, const QString& prefix) {
    const NumberPicture shape = NumberPicture::parse(picture);
    return shape.format(value < 0, magnitudeOf(value), QString(shape.maxDecimals, QLatin1Char('0')),
                        prefix);
}

QString FormatAmount(Currency amount) {
    return FormatPicture(amount, QStringLiteral("#,###,##0.00"));
}

QString FormatCount(qint64 count) {
    return FormatPicture(count, QStringLiteral("#,###,##0"));
}

} // namespace ovra
