#pragma once

#include "books/Payees.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ovra {

class AppState;

// What the search dialog copies from the transactions window.
struct SearchWindowView {
    bool isYearShown = true;    // the window's "Year" option is on
    QStringList accountEntries; // its account box, line by line
    int selectedAccount = 0;
};

// frmSearchTrans: the criteria of one search (year, month, account, amount, payee), written into
// the bookkeeping state on OK for the transactions window's next load. Its payee list is read
// beside the window: the first by the window before the dialog opens (`payees`, for expenses:
// the active payees, or all while Show Inactive Payees is kept ticked), again by the dialog as
// the box is ticked or cleared.
class TransactionSearchDialog final : public QDialog {
    Q_OBJECT
public:
    TransactionSearchDialog(AppState& state, const SearchWindowView& window,
                            std::vector<PayeeRow> payees, QWidget* parent);

private:
    bool isExpense() const;
    void showPayees(const std::vector<PayeeRow>& payees);
    void selectPayee(qint64 payeeNumber);
    void setAmountFields();
    void showInactiveClicked();
    void allClicked();
    void okClicked();

    AppState& state_;

    QLabel* lblMonth;
    QComboBox* cmbMonths;
    QLabel* lblYear;
    QComboBox* cmbYears;
    QLabel* lblAccounts;
    QComboBox* cmbAccounts;
    QLabel* lblPayees;
    QComboBox* cmbPayees;
    QCheckBox* chkInactive;
    QGroupBox* fraAmount;
    std::array<QRadioButton*, 3> optMode;
    std::array<QLineEdit*, 2> txtAmount;
    QLabel* lblTo;
    QPushButton* cmdAll;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
