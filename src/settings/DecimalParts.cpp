/*
 * Converts between a rate and its two boxes by rounding to hundredths, then splitting the shortest
 * decimal text at the point, and joins the boxes back by parsing "whole.decimal".
 */
#include "settings/DecimalParts.h"

#include "core/TextFormatting.h"

#include <QLocale>
#include <cmath>

namespace ovra {

DecimalParts SplitDecimal(double value) {
    // Rounding comes first, so 7.249 gives "7" and "25", and 7.999 becomes 8, giving "8" and "0".
    const double hundredths = std::round(value * 100) / 100;
    const double whole = std::floor(hundredths);
    DecimalParts parts{QString::number(qint64(whole)), QStringLiteral("0")};
    if (hundredths != whole) {
        // The shortest form drops trailing zeros: 7.50 prints as "7.5", giving "5", while 7.05
        // keeps "05".
        const QString shortest = QString::number(hundredths, 'f', QLocale::FloatingPointShortest);
        parts.decimal = shortest.mid(shortest.indexOf(QLatin1Char('.')) + 1);
    }
    return parts;
}

double JoinDecimal(const QString& whole, const QString& decimal) {
    // Non-digits are dropped and an empty part becomes "0", so "7a" and "" read as "7.0".
    const QString wholeDigits = KeepDigits(whole);
    const QString decimalDigits = KeepDigits(decimal);
    return QStringLiteral("%1.%2")
        .arg(wholeDigits.isEmpty() ? QStringLiteral("0") : wholeDigits,
             decimalDigits.isEmpty() ? QStringLiteral("0") : decimalDigits)
        .toDouble();
}

} // namespace ovra
