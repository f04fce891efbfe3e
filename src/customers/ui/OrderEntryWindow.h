#pragma once

#include "core/ui/ChildWindow.h"
#include "customers/AddressBlock.h"
#include "customers/CustomerLine.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace ovra {

class CustomerList;
class DatePicker;
class FittingLabel;
class OrderList;
struct CustomerSearch;

// frmOrderEntry: the customer list with its find and filters on the left, the orders of the
// selected customer or of one day on the right, and the customer and order commands.
class OrderEntryWindow final : public ChildWindow {
    Q_OBJECT
public:
    OrderEntryWindow(AppState& state, ChildWindowHost& host);

    // The window keeps one size: hiding the Find frame gives its room to the customer list.
    QSize sizeHint() const override { return minimumSize(); }

    CustomerList& customers() { return *customerList_; }
    OrderList& orders() { return *orderList_; }

protected:
    void loaded() override;
    void unloading() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class OrderListMode { ByCustomer, ByDay };

    void buildControls();
    QWidget* buildCustomerSide();
    QWidget* buildFindFrame();
    QWidget* buildDateFrame();
    QWidget* buildOrderSide();
    void connectControls();
    void applyColors();

    // The customer side.
    CustomerSort sort() const;
    std::optional<CustomerSearch> findInputs() const;
    void loadCustomers();
    void displayCustomerCount();
    void selectCustomerRow(int row);
    void selectFirstOrLastCustomer();
    int selectedCustomerRow() const;
    void customerSelected();
    void emptySearchBox();
    void searchTextChanged();
    void reloadAndReselect();
    void sortChosen();
    void inactiveClicked();
    void showFindClicked();
    void setFindFrame();
    void clearFilters();
    void findClicked();
    void showAllClicked();
    void clearFilterClicked();
    void clearCustomersClicked();
    void countriesChosen();
    void loadCountries();
    void loadFilterStates();
    void loadFilterProvinces();
    void loadStateChoices(bool provinces);
    void closeClicked();

    // The customer commands.
    void addCustomerClicked();
    void changeCustomerClicked();
    void copyCustomerClicked();
    void deleteCustomerClicked();
    void emailClicked();
    bool hasSelectedCustomer(const char* emptyListText);
    void addCustomerLine(qint64 customerNumber);
    int insertCustomerLine(const CustomerLine& line);
    void removeCustomerLine(int row);

    // The order side.
    void showOrders();
    void selectOrderRow(int row);
    int selectedOrderRow() const;
    qint64 selectedOrderNumber() const;
    void byCustomerClicked();
    void byDateClicked();
    void dateChosen(const QDate& date);
    void setCustomerSideShown(bool shown);
    QString chosenStateCode() const;

    // The order commands.
    void addOrderClicked();
    void changeOrderClicked();
    void deleteOrderClicked();
    void receiptClicked();
    bool hasSelectedOrder(const char* emptyListText);
    void enableOrderCommands();
    void webMapClicked();

    CustomerList* customerList_;
    OrderList* orderList_;
    AddressChoices addressChoices_;
    std::vector<AddressChoice> provincesByName_;
    OrderListMode orderListMode_ = OrderListMode::ByCustomer;
    QDate selectedDate_;
    bool isFindActive_ = false;
    bool isEditingLines_ = false;
    qint64 foundOrderNumber_ = 0;

    QListView* lstCustomers;
    QLabel* lblFindLastName;
    QLineEdit* txtFindLastName;
    QLabel* lblCustomers;
    QCheckBox* chkInactive;
    QLabel* lblSort;
    QComboBox* cmbSort;
    QPushButton* cmdAddCustomer;
    QPushButton* cmdChangeCustomer;
    QPushButton* cmdDeleteCustomer;
    QPushButton* cmdEmail;
    QPushButton* cmdClearCustomers;
    QPushButton* cmdShowAll;
    QCheckBox* chkShowFind;
    QGroupBox* fraFind;
    QComboBox* cmbFind;
    QLineEdit* txtFind;
    QLabel* lblFilterLastName;
    QLineEdit* txtFilterLastName;
    QLabel* lblFilterFirstName;
    QLineEdit* txtFilterFirstName;
    QLabel* lblFilterCity;
    QLineEdit* txtFilterCity;
    QLabel* lblFilterZip;
    QLineEdit* txtFilterZip;
    QLabel* lblFilterStateProvince;
    QComboBox* cmbFilterState;
    QComboBox* cmbFilterProvince;
    QLabel* lblFilterStartCust;
    QLineEdit* txtFilterStartCust;
    QLabel* lblFilterPhoneNumber;
    QLineEdit* txtFilterPhoneNumber;
    QLabel* lblFilterNotes;
    QLineEdit* txtFilterNotes;
    QLabel* lblFilterCountry;
    QComboBox* cmbCountries;
    QCheckBox* chkFilterWholesale;
    QCheckBox* chkFilterRetail;
    QPushButton* cmdClearFilter;
    QPushButton* cmdFilter;
    QPushButton* cmdClose;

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
};

} // namespace ovra
