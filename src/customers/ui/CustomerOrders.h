#pragma once

#include <QtGlobal>

namespace ovra {

// What Order Entry's customer side asks of the orders listed beside it, as the customer chosen
// (keys.customerNumber) changes.
class CustomerOrders {
public:
    // Lists the chosen customer's orders afresh, the first one selected.
    virtual void showOrders() = 0;
    virtual void clearOrders() = 0;
    virtual void selectOrder(qint64 order) = 0;

protected:
    ~CustomerOrders() = default;
};

} // namespace ovra
