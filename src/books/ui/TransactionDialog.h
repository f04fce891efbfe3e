#pragma once

#include "books/AccountTree.h"
#include "books/Payees.h"

#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace ovra {

class AppState;
struct TransactionRecord;

// frmUpdateTransaction: adds an income or expense transaction (EditMode::Add) or changes
// transaction CurrentTransactionNumber (BookkeepingState::currentTransaction, the number as the
// table keeps it); expenses carry a payee, kept through the payee dialog.
class TransactionDialog final : public QDialog {
    Q_OBJECT
public:
    TransactionDialog(AppState& state, QWidget* parent);

    // Reads the transaction to change, the accounts and the payees beside the window. False when
    // the dialog is not to show: the read was refused (the user was told), the program ended
    // meanwhile, or the transaction has gone (isRowMissing; the caller tells).
    bool load();
    // The transaction to change was deleted by another user before the dialog opened or before
    // it could be saved.
    bool isRowMissing() const { return isRowMissing_; }

private:
    bool isExpense() const;
    void showAccounts(const std::vector<AccountTreeEntry>& entries,
                      const std::optional<TransactionRecord>& changing);
    void selectRowLine(const TransactionRecord& record);
    // Lists the payees again, read beside the window; refused, the list shown stays.
    void loadPayees();
    void showPayees(std::vector<PayeeRow> payees);
    void selectPayee(qint64 payeeNumber);
    std::optional<qint64> selectedPayee() const;
    void displayDate();
    void stepDate(int days);
    void payeeSelected();
    void addPayeeClicked();
    void changePayeeClicked();
    void deletePayeeClicked();
    void afterPayeeDialog();
    void showInactiveClicked();
    void okClicked();

    AppState& state_;
    bool isAdding_;
    bool isRowMissing_ = false;
    std::vector<AccountTreeEntry> accounts_; // one per line of lstAccounts
    std::vector<PayeeRow> payees_;           // one per line of cmbPayee

    QLabel* lblAccounts;
    QListWidget* lstAccounts;
    QLabel* lblTransactionDate;
    QLineEdit* txtDate;
    // A damaged stored date, and what to do about it; shown only for such a date.
    QLabel* lblStoredDate;
    QLabel* lblTypeDate;
    QLabel* lblDisplayDate;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QLabel* lblAmount;
    QLineEdit* txtAmount;
    QLabel* lblPayee;
    QComboBox* cmbPayee;
    QPushButton* cmdAddPayee;
    QPushButton* cmdChangePayee;
    QPushButton* cmdDeletePayee;
    QCheckBox* chkInactive;
    QLabel* lblNotes;
    QPlainTextEdit* txtNotes;
    QLabel* lblOptional;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
