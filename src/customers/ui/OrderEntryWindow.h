#pragma once

#include "core/ui/ChildWindow.h"

#include <optional>

namespace ovra {

class CustomerList;
class CustomerSide;
class OrderList;
class OrderSide;

// frmOrderEntry: the customer side (the customer list with its find and filters, and the
// customer commands) on the left, the order side (the orders of the chosen customer or of one
// day, and the order commands) on the right. The window passes the chosen customer from one side
// to the other and keeps the customer taken up in AppState, where the dialogs read it.
class OrderEntryWindow final : public ChildWindow {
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
    void connectSides();
    // The one writer of keys.customerNumber, which the dialogs read, for both sides; the order
    // side keeps the customer for By Customer itself.
    void takeUpCustomer(std::optional<qint64> customer);
    void customerChosen(std::optional<qint64> customer);

    void closeClicked();

    CustomerSide* customerSide_;
    OrderSide* orderSide_;
};

} // namespace ovra
