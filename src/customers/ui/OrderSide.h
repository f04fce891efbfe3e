#pragma once

#include "customers/AddressBlock.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;

namespace ovra {

class AppState;
class ChildWindowHost;
class CustomerListControls;
class DatePicker;
class FittingLabel;
class OrderList;

// Order Entry's order side: the orders of the customer it is given, or of one day (By Date, with
// its date and a state or province to filter by, in a frame shown over the customer list), their
// count and total, and the order commands (Add, Change, Delete, Receipt, Map).
class OrderSide final : public QWidget {
    Q_OBJECT
public:
    OrderSide(AppState& state, ChildWindowHost& host, CustomerListControls& customers,
              QWidget* parent);

    OrderList& list() { return *orderList_; }
    // The By Date frame, which the window lays over the customer list.
    QWidget* dateFrame() const;
    // The window's Close, at the end of the order commands.
    QPushButton* closeButton() const;

    // The window's load: the orders by customer, today as the day, the commands the user's
    // windows allow.
    void start(const AddressChoices& choices);

    // The customer chosen on the customer side: its orders listed afresh (none when no customer
    // is), the first row selected.
    void showOrdersOf(std::optional<qint64> customer);
    // While the customer list loads again: no customer, and no order listed.
    void clearOrders();
    void selectOrder(qint64 order);
    // Whether the customer side shows its Find frame, where the map looks for its customer.
    void setFindShown(bool shown);
    // A customer the window took up beside the order side (a customer command's): By Customer
    // looks for it when no order is selected.
    void noteCustomerTakenUp(std::optional<qint64> customer);

    QWidgetList regularTextControls() const;
    QWidgetList boldTextControls() const;

signals:
    // The customer an order command hands on to the dialog it opens, which reads it from AppState
    // (Add, Change, Map), or the one By Customer looks for in the customer list.
    void customerTakenUp(std::optional<qint64> customer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class OrderListMode { ByCustomer, ByDay };

    QWidget* buildDateFrame(QWidget* parent);
    void buildOrderList();
    void connectControls();

    // Reads the list beside the window, which paints meanwhile under the busy pointer. False when
    // the window may be gone by the read's end (closed meanwhile) or the read was cut short: the
    // caller then touches nothing of the window.
    bool showOrders();
    void selectOrderRow(int row);
    void takeUp(std::optional<qint64> customer);
    int selectedOrderRow() const;
    qint64 selectedOrderNumber() const;
    void byCustomerClicked();
    void byDateClicked();
    void dateChosen(const QDate& date);
    void setCustomerSideShown(bool shown);
    void loadStateChoices(bool provinces);

    void addOrderClicked();
    void changeOrderClicked();
    void deleteOrderClicked();
    void receiptClicked();
    bool hasSelectedOrder(const char* emptyListText);
    void enableOrderCommands();
    void webMapClicked();

    AppState& state_;
    ChildWindowHost& host_;
    CustomerListControls& customers_;
    // The customer whose orders the by-customer view lists: the one chosen on the customer side.
    std::optional<qint64> customer_;
    // The customer the window last took up, by either side: after a Change by day, the order's.
    std::optional<qint64> takenUp_;
    bool isFindShown_ = true;
    OrderList* orderList_;
    AddressChoices stateChoices_;
    OrderListMode orderListMode_ = OrderListMode::ByCustomer;
    QDate selectedDate_;

    QGroupBox* fraSelectDate;
    DatePicker* datePicker_;
    QGroupBox* fraFilterOrdersByState;
    QComboBox* cmbStates;
    QRadioButton* optStateProvince_0;
    QRadioButton* optStateProvince_1;
    QLabel* lblSelectToFilter;

    QListView* lstOrders;
    QLabel* lblOrdersByCustomerOrDate;
    QPushButton* cmdByCustomer;
    QPushButton* cmdByDate;
    QLabel* lblNumberOfOrders;
    FittingLabel* lblTotalAmount;
    QPushButton* cmdAddOrder;
    QPushButton* cmdChangeOrder;
    QPushButton* cmdDeleteOrder;
    QPushButton* cmdReceipt;
    QPushButton* cmdWebMap;
    QPushButton* cmdClose;
};

} // namespace ovra
