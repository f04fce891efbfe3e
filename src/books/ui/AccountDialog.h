#pragma once

#include "books/AccountTree.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ovra {

class AppState;

// frmUpdateAccount: adds an account or subaccount, or changes one, including turning one into
// the other and moving a subaccount. Reads EditMode, CurrentAccountType, AccountLevel and the
// current account and subaccount; on a save leaves there the row saved.
class AccountDialog final : public QDialog {
    Q_OBJECT
public:
    AccountDialog(AppState& state, QWidget* parent);

    // Fills the accounts a subaccount may go under and, to change one, the row, read beside the
    // window. False when the dialog must not show: the read was refused (the user has been told)
    // or the row is missing.
    bool load();
    // The row to change was deleted by another user before the dialog opened.
    bool isRowMissing() const { return isRowMissing_; }

private:
    void showRow(const AccountRecord& row, bool isSubaccount);
    void subaccountOfClicked();
    void okClicked();

    AppState& state_;
    bool isRowMissing_ = false;

    QLabel* lblTitle;
    QLabel* lblName;
    QLineEdit* txtAccountName;
    QCheckBox* chkSubAccountOf;
    QComboBox* cmbAccounts;
    QLabel* lblNotes;
    QPlainTextEdit* txtNotes;
    QGroupBox* fraStatus;
    QRadioButton* optStatus_0;
    QRadioButton* optStatus_1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
