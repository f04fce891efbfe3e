/*
 * Shows the transactions window's list, as that window handed it over, as a report that opens over
 * that window. The first fill moves the list out of the shared bookkeeping state into a snapshot
 * the window holds, so every rebuild reads the same rows. Unloading drops both the snapshot and
 * anything left in the shared state. Return makes the transactions window current again before
 * this report closes.
 */
#include "reports/ui/AccountTransactionListWindow.h"

#include "core/AppState.h"
#include "core/ui/ChildWindowHost.h"
#include "platform/ui/ReportingErrors.h"
#include "reports/AccountTransactionList.h"
#include "reports/AccountTransactionListLayout.h"
#include "reports/ui/ReportControls.h"

#include <QPushButton>

namespace ovra {

AccountTransactionListWindow::AccountTransactionListWindow(AppState& state, ChildWindowHost& host)
    : ReportWindow(state, host, WindowId::CRAccountTran, accountTransactionListLayout(),
                   Opening::OverAnother),
      cmdReturn_(makeReportButton(QStringLiteral("cmdReturn"), this, QStringLiteral("&Return"))) {
    setObjectName(QStringLiteral("frmCRAccountTran"));
    setWindowTitle(QStringLiteral("Account Transaction List"));
    setEscapeButton(cmdReturn_);
    addControl(cmdReturn_);
    connect(cmdReturn_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &AccountTransactionListWindow::returnClicked));
}

ReportWindow::Fill AccountTransactionListWindow::fill() {
    if (!shownList_) {
        // std::exchange leaves printableList empty, so the rows now live only in the snapshot. The
        // build function captures its own copy of the shared pointer, so it keeps the list alive
        // as long as it exists.
        shownList_ = std::make_shared<const TransactionListSnapshot>(
            std::exchange(state_.books.printableList, {}));
    }
    return {[shown = shownList_, options = state_.options](Database& db) {
                return buildAccountTransactionList(db, *shown, options);
            },
            {}};
}

// The handed-over list goes with the report: a year's list holds a quarter of a million rows.
void AccountTransactionListWindow::unloading() {
    // Any list handed over since the first fill is dropped here as well.
    state_.books.printableList = {};
    shownList_.reset();
    ReportWindow::unloading();
}

void AccountTransactionListWindow::returnClicked() {
    host_.disableReportCommands();
    // Both steps use this window's members, so they run before closeWindow.
    state_.windows.currentWindowIndex = int(WindowId::Transactions);
    closeWindow();
}

} // namespace ovra
