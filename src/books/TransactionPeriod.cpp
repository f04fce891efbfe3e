/*
 * Turns a year or one month of it (month 0 meaning the whole year) into its first and last days,
 * its caption and the periods on either side.
 */
#include "books/TransactionPeriod.h"

#include "core/DateFormatting.h"

namespace ovra {

QDate TransactionPeriod::firstDay() const {
    return QDate(year, isYear() ? 1 : month, 1);
}

QDate TransactionPeriod::lastDay() const {
    // The day count comes from the first of the last month, December for a year; February 2004 has
    // 29 days, so lastDay gives 29 February 2004.
    const QDate lastMonth(year, isYear() ? 12 : month, 1);
    return QDate(year, lastMonth.month(), lastMonth.daysInMonth());
}

QString TransactionPeriod::caption() const {
    const QString name = isYear() ? QString::number(year)
                                  : GetMonthName(month, QStringLiteral("L")) + QLatin1Char(' ') +
                                        QString::number(year);
    return name + QStringLiteral(" Transactions");
}

TransactionPeriod TransactionPeriod::next() const {
    if (isYear()) {
        return {year + 1, 0};
    }
    // Stepping past December or back before January crosses into the neighbouring year, while a
    // year period keeps month 0.
    return month == 12 ? TransactionPeriod{year + 1, 1} : TransactionPeriod{year, month + 1};
}

TransactionPeriod TransactionPeriod::previous() const {
    if (isYear()) {
        return {year - 1, 0};
    }
    return month == 1 ? TransactionPeriod{year - 1, 12} : TransactionPeriod{year, month - 1};
}

} // namespace ovra
