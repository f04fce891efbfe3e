#include "orders/NewOrderDefaults.h"

#include "core/OptionValues.h"

namespace ovra {

NewOrderDefaults newOrderDefaults(const OptionValues& options, bool retailCustomer,
                                  const QDate& today) {
    NewOrderDefaults defaults;
    defaults.orderDate = today;
    if (options.isNewOrderPaid) {
        defaults.paidDate = today;
    }
    defaults.shippedStatus = options.defaultShippedStatus;
    if (options.defaultShippedStatus == int(ShippedStatus::Yes)) {
        defaults.shipDate = today;
    }
    defaults.retail = retailCustomer;
    defaults.charge = options.defaultPaymentType == 1;
    defaults.sourceNumber = options.defaultSourceNumber;
    defaults.orderMethodNumber = options.defaultOrderMethod;
    return defaults;
}

} // namespace ovra
