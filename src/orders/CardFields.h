#pragma once

#include <QString>
#include <QStringList>

// The card fields of an order as the order dialog shows them.
namespace ovra {

// The card number as the header keeps it: "*" for every character but the last four
// ("************1111"); a number of four characters or fewer shows whole.
QString maskedCardNumber(const QString& number);

// The expiration years offered: "---", then last year to fifteen years ahead of the program's
// clock, and a stored year outside them in its place in the order, so that Close never blanks it.
QStringList expirationYearEntries(int currentYear, const QString& storedYear);

// "---", then "01" to "12".
QStringList expirationMonthEntries();

inline constexpr char kNoExpiration[] = "---";

} // namespace ovra
