#pragma once

#include "core/ui/ChildWindow.h"
#include "customers/ui/CustomerOrders.h"

namespace ovra {

class CustomerList;
class CustomerSide;
class OrderList;
class OrderSide;

// frmOrderEntry: the customer side (the customer list with its find and filters, and the
// customer commands) on the left, the order side (the orders of the selected customer or of one
// day, and the order commands) on the right.
class OrderEntryWindow final : public ChildWindow, private CustomerOrders {
    Q_OBJECT
public:
    OrderEntryWindow(AppState& state, ChildWindowHost& host);

    // The window keeps one size: hiding the Find frame gives its room to the customer list.
    QSize sizeHint() const override { return minimumSize(); }

    CustomerList& customers();
    OrderList& orders();

protected:
    void loaded() override;
    void unloading() override;

private:
    void showOrders() override;
    void clearOrders() override;
    void selectOrder(qint64 order) override;

    void closeClicked();

    CustomerSide* customerSide_;
    OrderSide* orderSide_;
};

} // namespace ovra
