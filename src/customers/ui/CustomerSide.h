#pragma once

#include "customers/AddressBlock.h"
#include "customers/CustomerLine.h"

#include <QSqlRecord>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace ovra {

class AppState;
class CustomerFindFrame;
class CustomerList;
class CustomerOrders;

// Order Entry's customer side: the customer list with its search box, count, sort and inactive
// customers, the Find frame, and the customer commands (Add, Change, Delete, Email, Clear, All;
// a click on the count copies the selected customer). Choosing a customer lists its orders.
class CustomerSide final : public QWidget {
    Q_OBJECT
public:
    CustomerSide(AppState& state, CustomerOrders& orders, QWidget* parent);

    CustomerList& list() { return *customerList_; }

    // The window's load: the options' Find frame and sort, then the list (or no list, by the
    // options), its first or last customer selected.
    void start(const AddressChoices& choices);

    // The selected line's customer; none when no line is selected.
    std::optional<qint64> selectedCustomer() const;
    bool isFindShown() const;
    void emptySearchBox();
    void clearFilters();
    // Empties the list: no customer is chosen, and no order listed.
    void clearList();
    // Lists the customers again and selects `customer`, else the first line; false when no line
    // is listed.
    bool listSelecting(qint64 customer);
    // The list and its commands, shown while the orders are listed by customer.
    void setListShown(bool shown);
    // The Find frame as the Show Find box says.
    void setFindFrame();

    QWidgetList regularTextControls() const;
    QWidgetList boldTextControls() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();

    CustomerSort sort() const;
    void loadCustomers();
    void displayCustomerCount();
    void selectCustomerRow(int row);
    void selectFirstOrLastCustomer();
    int selectedCustomerRow() const;
    void customerSelected();
    void searchTextChanged();
    void reloadAndReselect();
    void sortChosen();
    void inactiveClicked();
    void showFindClicked();
    void findClicked();
    void showAllClicked();
    void clearFilterClicked();

    void addCustomerClicked();
    void changeCustomerClicked();
    void copyCustomerClicked();
    void deleteCustomerClicked();
    void emailClicked();
    bool hasSelectedCustomer(const char* emptyListText);
    // The selected customer as the database holds it now, the search box emptied first; nothing
    // (the user told why) when the list is empty, none is selected or it has gone.
    std::optional<QSqlRecord> rereadSelectedCustomer(const char* emptyListText);
    void addCustomerLine(qint64 customerNumber);
    int insertCustomerLine(const CustomerLine& line);
    void removeCustomerLine(int row);

    AppState& state_;
    CustomerOrders& orders_;
    CustomerList* customerList_;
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
    CustomerFindFrame* fraFind;
};

} // namespace ovra
