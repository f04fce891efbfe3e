#include "books/AccountTypes.h"
#include "books/ui/AccountsWindow.h"
#include "books/ui/TransactionsWindow.h"
#include "core/AppState.h"
#include "shell/ui/MainWindow.h"

namespace ovra {

void MainWindow::registerBookkeepingWindows() {
    registerWindow(WindowId::Accounts, [this] {
        state_.books.currentAccountType = kExpenseType;
        // On the open window the menu item shows the expense accounts again, rather than leaving
        // the type shown and the type the account dialog writes apart.
        if (auto* open = qobject_cast<AccountsWindow*>(openChild(WindowId::Accounts))) {
            open->showAccountType();
        }
        showChild(new AccountsWindow(state_, *this));
    });
    registerWindow(WindowId::Transactions, [this] {
        state_.books.currentAccountType = kExpenseType;
        showChild(new TransactionsWindow(state_, *this));
    });
}

} // namespace ovra
