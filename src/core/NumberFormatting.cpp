/*
 * Turns typed text into Currency, and Currency or whole numbers into text by a format picture,
 * with "," and "." as the marks in every locale. A picture is parsed into a NumberPicture, which
 * rounds the stored value to the picture's decimals and writes the text into one string sized in
 * advance; FormatAmount and FormatCount keep their parsed picture in a function-local static.
 * Reading goes through the text once: a sign, the currency symbol, a sign again, then whole digits
 * with their group checks, then at most four decimals.
 */
#include "core/NumberFormatting.h"

#include <algorithm>
#include <limits>

namespace ovra {

namespace {

constexpr int kCurrencyDecimals = 4;
// More digits than any picture or 64-bit number needs.
constexpr int kMostDigits = 40;

quint64 magnitudeOf(qint64 value) {
    // The negation is done in unsigned arithmetic, so the lowest qint64 does not overflow: its
    // magnitude, 2^63, still fits in quint64.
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

    // For "#,##0.00" the whole part "#,##0" gives grouped and one minimum whole digit, and "00"
    // gives two minimum and two maximum decimals; a "#" after the point raises only the maximum.
    // Other characters after the point are skipped, and the counting stops at kMostDigits.
    static NumberPicture parse(const QString& picture) {
        NumberPicture shape;
        const qsizetype point = picture.indexOf(QLatin1Char('.'));
        const QStringView whole = QStringView(picture).left(point < 0 ? picture.size() : point);
        shape.grouped = whole.contains(QLatin1Char(','));
        shape.minWholeDigits = std::min(int(whole.count(QLatin1Char('0'))), kMostDigits);
        if (point >= 0) {
            for (const QChar c : QStringView(picture).mid(point + 1)) {
                if (shape.maxDecimals == kMostDigits) {
                    break;
                }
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

    QString format(Currency amount, const QString& prefix) const {
        // Currency holds four decimals: a picture with more shows zeros beyond them.
        const int kept = std::min(maxDecimals, kCurrencyDecimals);
        // Example with "#,##0.00" and a stored 12345678 (1234.5678): kept is 2, so it divides by
        // 100, rounding half away from zero, to 123457; that is whole 1234 and fraction 57, and
        // the text is "1,234.57".
        const qint64 rounded = divideRounded(amount.stored(), powerOfTen(kCurrencyDecimals - kept),
                                             Rounding::HalfAwayFromZero);
        const quint64 magnitude = magnitudeOf(rounded);
        const quint64 unit = quint64(powerOfTen(kept));
        // The sign is taken after rounding, so an amount that rounds to zero is printed without a
        // "-".
        return format(rounded < 0, magnitude / unit, magnitude % unit, kept, prefix);
    }

    // The text of a rounded magnitude: its whole part and its first `kept` decimals as one
    // number; decimals the picture shows beyond them are zeros.
    QString format(bool negative, quint64 whole, quint64 fraction, int kept,
                   const QString& prefix) const {
        char decimals[kMostDigits];
        for (int i = kept - 1; i >= 0; --i) {
            decimals[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        // Decimals the picture allows beyond the kept ones are zeros. Trailing zeros are then
        // dropped, but never below minDecimals, so "0.0#" shows 2.5000 as "2.5" and 2.0000 as
        // "2.0".
        std::fill(decimals + kept, decimals + maxDecimals, '0');
        int decimalCount = maxDecimals;
        while (decimalCount > minDecimals && decimals[decimalCount - 1] == '0') {
            --decimalCount;
        }
        char reversed[kMostDigits];
        int digitCount = 0;
        for (; whole > 0; whole /= 10) {
            reversed[digitCount++] = char('0' + whole % 10);
        }
        // Digits are collected from the right. A zero whole part writes no digit unless the
        // picture has "0"s before the point, so "#.00" shows 0.5 as ".50".
        while (digitCount < minWholeDigits) {
            reversed[digitCount++] = '0';
        }
        const int groups = grouped ? std::max(0, (digitCount - 1) / 3) : 0;
        QString text((negative ? 1 : 0) + prefix.size() + digitCount + groups +
                         (decimalCount > 0 ? 1 + decimalCount : 0),
                     Qt::Uninitialized);
        QChar* out = text.data();
        if (negative) {
            *out++ = QLatin1Char('-');
        }
        out = std::copy(prefix.cbegin(), prefix.cend(), out);
        for (int i = digitCount - 1; i >= 0; --i) {
            *out++ = QLatin1Char(reversed[i]);
            // i counts the digits still to come, so a comma follows each digit after which a
            // multiple of three digits remain: 1234567 becomes "1,234,567".
            if (grouped && i > 0 && i % 3 == 0) {
                *out++ = QLatin1Char(',');
            }
        }
        if (decimalCount > 0) {
            *out++ = QLatin1Char('.');
            for (int i = 0; i < decimalCount; ++i) {
                *out++ = QLatin1Char(decimals[i]);
            }
        }
        return text;
    }
};

} // namespace

std::optional<Currency> ReadTypedAmount(const QString& text, const QString& currencySymbol,
                                        int decimals) {
    QStringView rest = QStringView(text).trimmed();
    bool negative = false;
    bool signSeen = false;
    const auto takeSign = [&] {
        if (!signSeen && !rest.isEmpty() &&
            (rest.front() == QLatin1Char('-') || rest.front() == QLatin1Char('+'))) {
            signSeen = true;
            negative = rest.front() == QLatin1Char('-');
            rest = rest.mid(1);
        }
    };
    // A sign is taken at most once, either before the symbol or right after it, so "-$5" and "$-5"
    // both read; a second sign stays in the text and later fails as a non-digit.
    takeSign();
    if (!currencySymbol.isEmpty() && rest.startsWith(currencySymbol)) {
        rest = rest.mid(currencySymbol.size());
        takeSign();
    }
    const qsizetype point = rest.indexOf(QLatin1Char('.'));
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    // With no point, a single comma followed by one or two digits is the decimal mark: "12,50"
    // reads as 12.50. "1,234" keeps its comma as a thousands separator.
    const bool decimalComma = point < 0 && comma > 0 &&
                              comma == rest.lastIndexOf(QLatin1Char(',')) &&
                              rest.size() - comma - 1 >= 1 && rest.size() - comma - 1 <= 2;
    const qsizetype decimalMark = decimalComma ? comma : point;
    const QStringView whole = decimalMark < 0 ? rest : rest.left(decimalMark);
    const QStringView fraction = decimalMark < 0 ? QStringView() : rest.mid(decimalMark + 1);
    // Decimals above four count as four. With decimals 2, "1.234" is rejected here, and so is a
    // bare ".", which has neither part; "5." and ".5" both read.
    if (fraction.size() > std::min(decimals, kCurrencyDecimals) ||
        (whole.isEmpty() && fraction.isEmpty())) {
        return std::nullopt;
    }
    // The whole part's limit leaves room for the four decimals within Currency.
    constexpr qint64 kMostWhole = std::numeric_limits<qint64>::max() / Currency::kScale - 1;
    // Grouped digits lead with one to three of them, the first not a zero: "0,125" and
    // "1234,567" are no thousands, and a decimal comma takes at most two decimals.
    const qsizetype firstSeparator = whole.indexOf(QLatin1Char(','));
    if (firstSeparator > 3 || (firstSeparator > 0 && whole[0].digitValue() == 0)) {
        return std::nullopt;
    }
    qint64 units = 0;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const QChar c = whole[i];
        if (c == QLatin1Char(',')) {
            // A separator stands between a digit and a group of exactly three.
            const qsizetype groupEnd = whole.indexOf(QLatin1Char(','), i + 1);
            const qsizetype groupSize = (groupEnd < 0 ? whole.size() : groupEnd) - i - 1;
            if (i == 0 || !whole[i - 1].isDigit() || groupSize != 3) {
                return std::nullopt;
            }
            continue;
        }
        // The bound keeps units times ten plus the digit within kMostWhole, so the scaling below
        // cannot overflow. digitValue also gives the value of digits from other scripts.
        if (!c.isDigit() || units > (kMostWhole - c.digitValue()) / 10) {
            return std::nullopt;
        }
        units = units * 10 + c.digitValue();
    }
    qint64 tenThousandths = 0;
    for (int i = 0; i < kCurrencyDecimals; ++i) {
        const bool typed = i < fraction.size();
        if (typed && !fraction[i].isDigit()) {
            return std::nullopt;
        }
        tenThousandths = tenThousandths * 10 + (typed ? fraction[i].digitValue() : 0);
    }
    const Currency amount = Currency::fromStored(units * Currency::kScale + tenThousandths);
    return negative ? -amount : amount;
}

BoxAmount ReadTypedBox(const QString& text, const QString& currencySymbol, int decimals) {
    // A blank box reads as zero and is marked both typed and blank; any other text is marked typed
    // and carries ReadTypedAmount's result, nullopt included.
    if (text.trimmed().isEmpty()) {
        return {Currency(), true, true};
    }
    return {ReadTypedAmount(text, currencySymbol, decimals), true, false};
}

QString FormatPicture(Currency amount, const QString& picture, const QString& prefix) {
    return NumberPicture::parse(picture).format(amount, prefix);
}

QString FormatPicture(qint64 value, const QString& picture, const QString& prefix) {
    // A whole number has no fraction, so the picture's decimals come out as its minimum zeros:
    // "0.0#" shows 5 as "5.0".
    return NumberPicture::parse(picture).format(value < 0, magnitudeOf(value), 0, 0, prefix);
}

// Lists format two amounts on each of a hundred thousand rows: their picture is read once.
QString FormatAmount(Currency amount) {
    static const NumberPicture picture = NumberPicture::parse(QStringLiteral("#,###,##0.00"));
    return picture.format(amount, {});
}

QString FormatCount(qint64 count) {
    static const NumberPicture picture = NumberPicture::parse(QStringLiteral("#,###,##0"));
    return picture.format(count < 0, magnitudeOf(count), 0, 0, {});
}

QString FormatStoredCount(const std::optional<qint64>& count) {
    return count ? FormatCount(*count) : QString::fromLatin1(kDamagedValueShown);
}

} // namespace ovra
