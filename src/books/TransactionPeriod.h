#pragma once

#include <QDate>
#include <QString>

namespace ovra {

// The year, or one month of it, that the transactions window lists.
struct TransactionPeriod {
    int year = 0;
    int month = 0; // 1 to 12; 0 for the whole year

    bool isYear() const { return month == 0; }
    QDate firstDay() const;
    QDate lastDay() const;
    // "2004 Transactions", "January 2004 Transactions"
    QString caption() const;
    // One year on or back; a month after December is January of the next year.
    TransactionPeriod next() const;
    TransactionPeriod previous() const;

    bool operator==(const TransactionPeriod&) const = default;
};

} // namespace ovra
