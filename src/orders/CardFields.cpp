/*
 * Builds the card field texts the order dialog shows: the masked card number and the expiration
 * year and month lists, each list led by kNoExpiration.
 */
#include "orders/CardFields.h"

namespace ovra {

namespace {

constexpr int kShownDigits = 4;
constexpr int kYearsBack = 1;
constexpr int kYearsAhead = 15;

} // namespace

QString maskedCardNumber(const QString& number) {
    // The max with 0 keeps numbers of four or fewer characters whole: "123" gets no stars.
    const qsizetype hidden = std::max<qsizetype>(0, number.size() - kShownDigits);
    return QString(hidden, QLatin1Char('*')) + number.right(kShownDigits);
}

QStringList expirationYearEntries(int currentYear, const QString& storedYear) {
    QStringList years;
    // For a current year Y this gives Y-1 to Y+15, seventeen years.
    for (int year = currentYear - kYearsBack; year <= currentYear + kYearsAhead; ++year) {
        years << QString::number(year);
    }
    if (!storedYear.isEmpty() && !years.contains(storedYear)) {
        years << storedYear;
        // A text sort, which puts four-digit years in numeric order.
        years.sort();
    }
    return QStringList{QLatin1String(kNoExpiration)} + years;
}

QStringList expirationMonthEntries() {
    QStringList months{QLatin1String(kNoExpiration)};
    for (int month = 1; month <= 12; ++month) {
        // Zero-padded to two digits: 3 becomes "03".
        months << QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    }
    return months;
}

} // namespace ovra
