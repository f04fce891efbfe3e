#pragma once

#include "books/AccountTree.h"
#include "books/TransactionPeriod.h"
#include "core/ui/ChildWindow.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;

namespace ovra {

class Database;
class TransactionListModel;
struct TransactionList;
struct TransactionListSnapshot;

// frmTransactions: the income or expense transactions of a year or a month, with the daily gross
// sales of the orders among the income, their total, and the commands around them.
//
// Its reads of the company (the account box, a period's list, the search's payees) run beside the
// window through the program's reader, as a report's fill does: the window paints meanwhile and
// takes the user's input once the read is done, then shows what was read. A window closed during
// such a read stops there: each step that reads returns false, and its caller touches the window
// no more.
class TransactionsWindow final : public ChildWindow {
    Q_OBJECT
public:
    TransactionsWindow(AppState& state, ChildWindowHost& host);

protected:
    void loaded() override;
    void unloading() override;

private:
    // What the printable list shows of the window as it is now, but the list's rows.
    TransactionListSnapshot snapshot() const;
    TransactionPeriod period() const;
    bool loadCmbAccounts();
    // The list of the type, period and account chosen, its total and its period's caption. A
    // list that cannot be read leaves the window empty and Printable off until one can, so that
    // nothing is shown or printed under a choice it does not belong to.
    bool loadTransactions();
    void showTransactions(TransactionList list, const TransactionPeriod& shown);
    void showNoTransactions();
    void displayTotal();
    void setPayeeNotesLabel();
    void setAccountNumbersFromBox();
    void selectLine(int row);
    int selectedRow() const;
    void accountTypeClicked();
    void accountsClicked();
    void stepPeriod(bool forward);
    void listClicked();
    void addClicked();
    void changeClicked();
    void deleteClicked();
    void searchClicked();
    void allClicked();
    void printableClicked();
    void closeClicked();
    void runTransactionDialog();

    std::vector<AccountTreeEntry> accountEntries_; // one per entry of cmbAccounts after the first
    TransactionListModel* model_;

    QGroupBox* fraAccountType;
    QRadioButton* optAccountType_0;
    QRadioButton* optAccountType_1;
    QGroupBox* fraTimeFrame;
    QPushButton* cmdPrevious;
    QLabel* lblDateSelection;
    QPushButton* cmdNext;
    QRadioButton* optTimeFrame_0;
    QRadioButton* optTimeFrame_1;
    QLabel* lblDate;
    QLabel* lblPayee;
    QLabel* lblAccount;
    QLabel* lblSubaccount;
    QLabel* lblAmount;
    QListView* lstTransactions;
    QCheckBox* chkShowNotes;
    QLabel* lblTotalAmount;
    QPushButton* cmdAdd;
    QPushButton* cmdChange;
    QPushButton* cmdDelete;
    QPushButton* cmdPrintableReport;
    QLabel* lblAccounts;
    QComboBox* cmbAccounts;
    QPushButton* cmdSearch;
    QPushButton* cmdAll;
    QPushButton* cmdClose;
};

} // namespace ovra
