#pragma once

#include "core/AddressLines.h"
#include "core/Percentage.h"

#include <QString>
#include <optional>

namespace ovra {

class Database;

// The customer an order is sold to, as the order dialog shows and prices it.
struct OrderCustomer {
    qint64 customerNumber = 0;
    QString displayNumber; // the number users see
    AddressLines address;  // the region codes "A1" to "A4" shown as "AE"
    QString customerType;  // "R" retail, else wholesale
    bool taxExempt = false;
    Percentage taxRate;  // 0 when exempt, without a state, or outside countries 1 and 2
    Percentage discount; // the automatic discount off list prices
    // Stored values that are damaged, and so count 0: the state or province whose tax rate it is
    // ("Maine"), and the customer's discount.
    std::optional<QString> damagedTaxRateOf;
    bool damagedDiscount = false;

    bool isRetail() const { return customerType == QLatin1String("R"); }
};

// Nothing when the customer is gone.
std::optional<OrderCustomer> readOrderCustomer(Database& db, qint64 customerNumber,
                                               qint32 homeCountryNumber);

} // namespace ovra
