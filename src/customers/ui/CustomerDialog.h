#pragma once

#include "core/OwnedRecordLock.h"
#include "customers/CustomerNumbering.h"
#include "customers/CustomerSave.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ovra {

class AddressBlockControls;
class AppState;
enum class CustomerCheck;

// frmUpdateCustomer: adds, changes or copies one customer, by AppState::keys.editMode.
// keys.customerNumber names the customer to change or copy and, after a save, the customer saved;
// keys.isDialogCancelled is true from the load and false only when OK saved. An add holds its new
// number with a placeholder row under a record lock of its own.
class CustomerDialog : public QDialog {
    Q_OBJECT
public:
    CustomerDialog(AppState& state, QWidget* parent);

    // The load, by the edit mode, reading beside the window. False when the customer to change or
    // copy was deleted by another user meanwhile, or the read was refused; the user has been told
    // and the dialog must not show.
    bool load();

    void reject() override;

private:
    QLabel* label(const char* name, const char* caption, QWidget* parent);
    void buildControls();
    void loadAdd();
    // The customer to change or copy, and the number proposed to a copy.
    void showCustomer(const CustomerRecord& c, double copyProposal);
    void showProposal(double proposal);
    void okClicked();
    void refuse(CustomerCheck check);
    bool numberMayMove() const;
    CustomerRecord typedCustomer() const;

    AppState& state_;
    CustomerEditMode mode_ = CustomerEditMode::Add;
    double proposedDisplayNumber_ = 0;
    std::optional<CustomerPlaceholder> placeholder_;
    // The placeholder's lock: OK and Cancel end the add with it; on any other way out the
    // placeholder goes with the lock.
    OwnedRecordLock placeholderLock_;
    AddressBlockControls* address_;
    QWidgetList regularText_; // coloured RegularTextColor

    QLabel* lblCustomerNumber;
    QLineEdit* txtCustomerNumber;
    QCheckBox* chkWholesale;
    QCheckBox* chkTaxExempt;
    QGroupBox* fraStatus;
    QRadioButton* optStatus_0;
    QRadioButton* optStatus_1;
    QGroupBox* fraName;
    QLineEdit* txtFirstName;
    QLineEdit* txtLastName;
    QLineEdit* txtCompanyName;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QLineEdit* txtWorkPhone;
    QLineEdit* txtHomePhone;
    QLineEdit* txtCellPhone;
    QLineEdit* txtFaxNumber;
    QLineEdit* txtEmail;
    QCheckBox* chkContactByEmail;
    QPlainTextEdit* txtNotes;
    QGroupBox* fraDiscount;
    QLineEdit* txtDiscountInteger;
    QLineEdit* txtDiscountDecimal;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

// The Add, Change and Copy commands' way in: loads the dialog for keys.editMode and shows it
// with RunModal, unless the customer to change or copy has gone.
void ShowCustomerDialog(AppState& state, QWidget* parent);

} // namespace ovra
