#pragma once

#include <QDate>
#include <optional>

namespace ovra {

struct OptionValues;

// Shipped status as stored (and the shipped box's position + 1).
enum class ShippedStatus { Yes = 1, No = 2, NotApplicable = 3 };

// What a new order starts with: the fields its header row is inserted with, and the choices the
// dialog presets from the options. Order type, payment, source and method stay 0 in the row
// until the order is closed.
struct NewOrderDefaults {
    QDate orderDate;
    std::optional<QDate> paidDate; // none: not paid
    int shippedStatus = 0;         // as stored; 0 selects nothing
    std::optional<QDate> shipDate; // none: not shipped

    bool retail = true;        // the Retail option, from the customer's type
    bool charge = true;        // the Charge option
    int sourceNumber = 0;      // preselected source, 0 none
    int orderMethodNumber = 0; // preselected order method, 0 none
};

NewOrderDefaults newOrderDefaults(const OptionValues& options, bool retailCustomer,
                                  const QDate& today);

} // namespace ovra
