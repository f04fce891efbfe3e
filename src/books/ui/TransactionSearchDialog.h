#pragma once

#include <QDialog>
#include <QStringList>
#include <array>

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
// the bookkeeping state on OK for the transactions window's next load.
class TransactionSearchDialog final : public QDialog {
    Q_OBJECT
public:
    TransactionSearchDialog(AppState& state, const SearchWindowView& window, QWidget* parent);

private:
    bool isExpense() const;
    void loadPayees();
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
