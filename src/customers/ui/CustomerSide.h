#pragma once

#include "customers/AddressBlock.h"
#include "customers/CustomerLine.h"
#include "customers/ui/CustomerListControls.h"

#include <QSqlRecord>
#include <QWidget>
#include <functional>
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
class Database;
class CustomerList;

// Order Entry's customer side: the customer list with its search box, count, sort and inactive
// customers, the Find frame, and the customer commands (Add, Change, Delete, Email, Clear, All;
// a click on the count copies the selected customer). It announces the customer chosen, whose
// orders the window lists beside it.
class CustomerSide final : public QWidget, public CustomerListControls {
    Q_OBJECT
public:
    CustomerSide(AppState& state, QWidget* parent);

    CustomerList& list() { return *customerList_; }

    // The window's load: the options' Find frame and sort, then the list (or no list, by the
    // options), its first or last customer selected.
    void start(const AddressChoices& choices);

    void emptySearchBox() override;
    void setListShown(bool shown) override;
    void clearList() override;
    bool listSelecting(std::optional<qint64> customer) override;

    QWidgetList regularTextControls() const;
    QWidgetList boldTextControls() const;

signals:
    // The customer whose orders are to be listed: the line selected (again, when it is pressed
    // while selected), or none when the list is cleared or its selection goes.
    void customerChosen(std::optional<qint64> customer);
    // The customer a customer command opens the customer dialog on, which reads it from AppState.
    void customerTakenUp(std::optional<qint64> customer);
    // The list is loaded afresh: no customer is chosen until one of its lines is selected.
    void listReloading();
    // A find by order, invoice or PO number found this order of the customer it selected.
    void orderFound(qint64 order);
    // The Find frame was shown or hidden.
    void findShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();

    std::optional<qint64> selectedCustomer() const;
    void setFindFrame();
    void clearFilters();

    // The functions below that read the company, or hand a choice on to a window that reads it,
    // say false when the window may be gone by the read's end (closed meanwhile) or the read was
    // cut short: their caller then touches nothing of the window.
    CustomerSort sort() const;
    // Reads the list beside the window, which paints meanwhile under the busy pointer.
    bool loadCustomers();
    void displayCustomerCount();
    bool selectCustomerRow(int row);
    // After a command took the selected line out: the line at `row`, or no customer chosen when
    // there is none.
    bool selectCustomerRowOrNone(int row);
    bool selectFirstOrLastCustomer();
    int selectedCustomerRow() const;
    bool customerSelected();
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
    // The selected customer as the database holds it now, read beside the window with what else
    // the command reads first (`alsoRead`), the search box emptied first; nothing (the user told
    // why) when the list is empty, none is selected or it has gone, or when the window is not to
    // go on.
    std::optional<QSqlRecord>
    rereadSelectedCustomer(const char* emptyListText,
                           const std::function<void(Database&)>& alsoRead = {});
    // The customer's line as the database holds it now, read beside the window; nothing when the
    // window is not to go on.
    std::optional<std::optional<CustomerLine>> readCustomerLine(qint64 customerNumber);
    void addCustomerLine(qint64 customerNumber);
    int insertCustomerLine(const CustomerLine& line);
    void removeCustomerLine(int row);

    AppState& state_;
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
