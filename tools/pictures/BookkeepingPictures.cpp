/*
 * Pictures of the bookkeeping windows and dialogs, each made in its own PictureSession on the
 * sample company. Window pictures run a menu command by its objectName and grab the shown child
 * window. Dialog pictures set the AppState fields that the dialog's load() reads, such as edit
 * mode, account type, account, transaction or payee number, then build the dialog over the main
 * window and grab it before cancelling. The damaged-date pictures first overwrite a stored date
 * with SQL, so that the window or dialog opens on that row.
 */
#include "PictureRegistry.h"
#include "PictureSession.h"
#include "books/AccountTypes.h"
#include "books/ui/AccountDialog.h"
#include "books/ui/PayeeDialog.h"
#include "books/ui/TransactionDialog.h"
#include "core/AppState.h"

#include <QCheckBox>

OVRA_PICTURE(accountsWindow, "accounts-window.png") {
    session.run(QStringLiteral("mnuAccounts"));
    return session.grabShownChild();
}

OVRA_PICTURE(transactionsWindow, "transactions-window.png") {
    session.run(QStringLiteral("mnuAccountTransactions"));
    // The checkbox belongs to the child window that the command opened, so it can only be clicked
    // after run(); clicking it, as a user would, turns the notes on for the picture.
    session.mainWindow().findChild<QCheckBox*>(QStringLiteral("chkShowNotes"))->click();
    return session.grabShownChild();
}

// The sample company's first expense as another program left its date: first in every period.
OVRA_PICTURE(transactionsWindowDamagedDate, "transactions-window-damaged-date.png") {
    // The update runs before the command, so the window reads the changed row when it opens.
    session.state().company().exec(
        QStringLiteral("UPDATE [Transaction] SET TransactionDate = ? WHERE TransactionNumber = 1"),
        {QStringLiteral("2OO6-02-01 00:00:00")});
    session.run(QStringLiteral("mnuAccountTransactions"));
    return session.grabShownChild();
}

namespace {

// The sample company's first expense: clay and glazes from its first payee, on Product Supplies.
constexpr qint64 kClayTransaction = 1;
constexpr qint64 kSuppliesAccount = 121;
constexpr qint64 kAdvertisingAccount = 102;
constexpr qint64 kClaySupplier = 1;

} // namespace

OVRA_PICTURE(accountDialog, "account-dialog.png") {
    ovra::AppState& state = session.state();
    // The account dialog opens in Change mode on expense account 102, at account level rather than
    // at a higher level.
    state.keys.editMode = ovra::EditMode::Change;
    state.books.currentAccountType = ovra::kExpenseType;
    state.books.accountLevel = ovra::AccountLevel::Account;
    state.keys.accountNumber = kAdvertisingAccount;
    ovra::AccountDialog dialog(state, &session.mainWindow());
    dialog.load();
    return session.grabAndCancel(dialog);
}

OVRA_PICTURE(transactionDialog, "transaction-dialog.png") {
    ovra::AppState& state = session.state();
    state.keys.editMode = ovra::EditMode::Change;
    state.books.currentAccountType = ovra::kExpenseType;
    // Account 121 together with transaction 1 picks out the clay expense, which is booked on
    // Product Supplies.
    state.keys.accountNumber = kSuppliesAccount;
    state.keys.transactionNumber = kClayTransaction;
    ovra::TransactionDialog dialog(state, &session.mainWindow());
    dialog.load();
    return session.grabAndCancel(dialog);
}

// The same transaction as another program left its date: named beside the empty date box.
OVRA_PICTURE(transactionDialogDamagedDate, "transaction-dialog-damaged-date.png") {
    ovra::AppState& state = session.state();
    // This is the same stored value as in the window picture, bound here through kClayTransaction
    // instead of a literal number.
    state.company().exec(
        QStringLiteral("UPDATE [Transaction] SET TransactionDate = ? WHERE TransactionNumber = ?"),
        {QStringLiteral("2OO6-02-01 00:00:00"), kClayTransaction});
    state.keys.editMode = ovra::EditMode::Change;
    state.books.currentAccountType = ovra::kExpenseType;
    state.keys.accountNumber = kSuppliesAccount;
    state.keys.transactionNumber = kClayTransaction;
    ovra::TransactionDialog dialog(state, &session.mainWindow());
    dialog.load();
    return session.grabAndCancel(dialog);
}

OVRA_PICTURE(payeeDialog, "payee-dialog.png") {
    ovra::AppState& state = session.state();
    state.keys.editMode = ovra::EditMode::Change;
    // The payee is chosen through books.currentPayeeNumber, not through a keys field as the other
    // dialogs use.
    state.books.currentPayeeNumber = kClaySupplier;
    ovra::PayeeDialog dialog(state, &session.mainWindow());
    dialog.load();
    return session.grabAndCancel(dialog);
}

OVRA_PICTURE(transactionSearchDialog, "transaction-search-dialog.png") {
    session.run(QStringLiteral("mnuAccountTransactions"));
    // The search button belongs to the transactions window, so that window must be shown first;
    // grabDialogOfButton returns a null image when no shown child has the button.
    return session.grabDialogOfButton(QStringLiteral("cmdSearch"));
}
